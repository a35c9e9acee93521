#include "desktop/sleeplogind.h"

#include <cerrno>

#include <QtCore/QCoreApplication>
#include <QtDBus/QDBusConnection>

namespace desktop {

namespace {
const QString Service = QStringLiteral("org.freedesktop.login1");
const QString Path = QStringLiteral("/org/freedesktop/login1");
const QString Interface = QStringLiteral("org.freedesktop.login1.Manager");
const QString Signal = QStringLiteral("PrepareForSleep");
} // namespace

LogindSleepNotifications *LogindSleepNotifications::instance()
{
    // Never deleted: a registration may still be live while statics are destroyed.
    static LogindSleepNotifications *notifications = new LogindSleepNotifications();
    return notifications;
}

bool LogindSleepNotifications::IsAvailable()
{
    // D-Bus needs the application object; without it (or at exit) there is nothing to deliver.
    return QCoreApplication::instance() && QDBusConnection::systemBus().isConnected();
}

bool LogindSleepNotifications::connectSignal(bool on)
{
    if (!QCoreApplication::instance())
        return !on;
    QDBusConnection bus = QDBusConnection::systemBus();
    return on
        ? bus.connect(Service, Path, Interface, Signal, this, SLOT(onPrepareForSleep(bool)))
        : bus.disconnect(Service, Path, Interface, Signal, this, SLOT(onPrepareForSleep(bool)));
}

unsigned long LogindSleepNotifications::Register(
    const PowerSubscription *subscription, PowerHandle *handle)
{
    if (!subscription || !subscription->callback || !handle)
        return EINVAL;
    QMutexLocker lock(&m_mutex);
    if (m_subscriptions.contains(subscription))
        return EEXIST;
    if (m_subscriptions.isEmpty() && !connectSignal(true))
        return ENOTCONN;
    m_subscriptions.append(subscription);
    *handle = const_cast<PowerSubscription *>(subscription);
    return 0;
}

unsigned long LogindSleepNotifications::Unregister(PowerHandle handle)
{
    QMutexLocker lock(&m_mutex);
    if (!m_subscriptions.removeOne(static_cast<const PowerSubscription *>(handle)))
        return EINVAL;
    if (m_subscriptions.isEmpty())
        connectSignal(false);
    return 0;
}

void LogindSleepNotifications::onPrepareForSleep(bool start)
{
    QList<const PowerSubscription *> subscriptions;
    {
        QMutexLocker lock(&m_mutex);
        subscriptions = m_subscriptions;
    }
    const unsigned long event = start ? PowerEventSuspend : PowerEventResumeSuspend;
    for (const PowerSubscription *subscription : subscriptions)
        subscription->callback(subscription->context, event, nullptr);
}

} // namespace desktop
