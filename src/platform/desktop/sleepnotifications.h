#pragma once

#include "desktop/desktop_export.h"

namespace desktop {

/// Power events as sleep notifications report them.
enum PowerEvent : unsigned long {
    PowerEventSuspend = 4,
    PowerEventResumeSuspend = 7,
    // A resume without user presence; reported by systems that tell the two apart.
    PowerEventResumeAutomatic = 18,
};

/// Receives one power event; may be called on any thread. The result is ignored.
using PowerCallback = unsigned long (*)(void *context, unsigned long type, void *setting);

/// What a registration hands to the system; it must outlive the registration.
struct KSDESKTOP_EXPORT PowerSubscription
{
    PowerCallback callback = nullptr;
    void *context = nullptr;
};

using PowerHandle = void *;

/// The system's suspend and resume notifications.
class KSDESKTOP_EXPORT ISleepNotifications
{
public:
    virtual ~ISleepNotifications() = default;
    /// Whether the system can deliver the notifications at all.
    virtual bool IsAvailable() = 0;
    /// Starts delivering events to the subscription. 0 on success, else an error code.
    virtual unsigned long Register(const PowerSubscription *subscription, PowerHandle *handle) = 0;
    /// Stops a registration; an unknown handle gives an error code and changes nothing.
    virtual unsigned long Unregister(PowerHandle handle) = 0;
};

/// The notifications in use: the system's own unless a substitute was installed.
KSDESKTOP_EXPORT ISleepNotifications *SleepNotifications();
/// Installs a substitute, kept by the caller (null puts the system's own back); returns the
/// previous substitute.
KSDESKTOP_EXPORT ISleepNotifications *SetSleepNotifications(ISleepNotifications *notifications);

} // namespace desktop
