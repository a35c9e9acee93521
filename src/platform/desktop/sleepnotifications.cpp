#include "desktop/sleepnotifications.h"

#include <atomic>

#include "desktop/sleeplogind.h"

namespace desktop {

namespace {
std::atomic<ISleepNotifications *> g_substitute { nullptr };
} // namespace

ISleepNotifications *SleepNotifications()
{
    if (ISleepNotifications *substitute = g_substitute.load())
        return substitute;
    return LogindSleepNotifications::instance();
}

ISleepNotifications *SetSleepNotifications(ISleepNotifications *notifications)
{
    return g_substitute.exchange(notifications);
}

} // namespace desktop
