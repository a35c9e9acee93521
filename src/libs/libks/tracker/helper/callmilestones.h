#pragma once

#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "libks/libks_export.h"

namespace ks::phone {
class ICall;
}

// The call milestones of the event catalogue: every fifth internal and tenth external call of
// each direction, and every tenth answered call, carry the seconds talked since the last one.
namespace ks::tracker::helper {

/// Call types as the milestones count them.
enum CallType { UnknownCall = 0, InternalCall = 1, ExternalCall = 2 };

/// A foreign SIP address or a short phone number (fewer than six characters) is internal, a
/// longer phone number external; the product's own SIP accounts and Skype names are unknown.
LIBKS_EXPORT int DetectCallType(const QString &address);

/// Seconds of finished calls per (direction, call type) and of incoming calls, kept in memory
/// for the process between the milestones that report them. GUI thread only.
class LIBKS_EXPORT CallDurations
{
public:
    static CallDurations &Instance();

    void Add(int direction, int callType, int seconds);
    /// The pair's seconds, which start again from 0.
    int Take(int direction, int callType);
    /// The incoming calls' seconds, which start again from 0.
    int TakeReceived();
    void Clear();

private:
    CallDurations();

    QMap<QPair<int, int>, int> m_seconds;
    int m_received = 0;
};

struct LIBKS_EXPORT CallMilestone
{
    /// Empty when this call reaches no milestone.
    QString name;
    /// The pair's seconds when a milestone is reached, else invalid.
    QVariant value;
};

/// Counts the call of that direction and type; the milestone it reaches, if any.
LIBKS_EXPORT CallMilestone CheckCallMilestone(int direction, int callType);

/// A new call: the video-call events, or the call milestone of its direction and type.
LIBKS_EXPORT void SendEventMakeCall(const ks::phone::ICall *call);
/// An answered call: the video-call event, or every tenth answered call with the seconds of the
/// incoming calls since the last one.
LIBKS_EXPORT void SendEventAnsweredCall(const ks::phone::ICall *call);
/// A finished call: its seconds join the durations of its pair (and of the incoming calls).
LIBKS_EXPORT void UpdateCallDuration(const ks::phone::ICall *call);

} // namespace ks::tracker::helper
