#pragma once

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QObject>

#include "desktop/desktop_export.h"
#include "desktop/sleepnotifications.h"

namespace desktop {

/// Suspend and resume from the login manager's PrepareForSleep signal on the system bus.
/// Events are delivered on the thread that first asked for the notifications.
class KSDESKTOP_EXPORT LogindSleepNotifications final : public QObject, public ISleepNotifications
{
    Q_OBJECT
public:
    /// The process-wide instance, made on first use and kept until exit.
    static LogindSleepNotifications *instance();

    bool IsAvailable() override;
    unsigned long Register(const PowerSubscription *subscription, PowerHandle *handle) override;
    unsigned long Unregister(PowerHandle handle) override;

private slots:
    void onPrepareForSleep(bool start);

private:
    LogindSleepNotifications() = default;
    bool connectSignal(bool on);

    QMutex m_mutex;
    QList<const PowerSubscription *> m_subscriptions;
};

} // namespace desktop
