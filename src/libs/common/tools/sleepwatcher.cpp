#include "common/tools/sleepwatcher.h"

#include <QtCore/QCoreApplication>

#include "common/logger/logger.h"
#include "desktop/sleepnotifications.h"

KS_LOG_CATEGORY("common.sleepwatcher");

namespace tools {

static unsigned long powerChangeNotify(void *context, unsigned long type, void *setting);

namespace {
// Handed to the system, so they live as long as the process.
desktop::PowerSubscription g_subscription { &powerChangeNotify, nullptr };
desktop::PowerHandle g_handle = nullptr;
} // namespace

// Runs on whichever thread the system delivers on: it only logs and emits, and every
// connection to the signals is automatic, so receivers get them queued on their own threads.
static unsigned long powerChangeNotify(void *context, unsigned long type, void *)
{
    auto *watcher = static_cast<SleepWatcher *>(context);
    switch (type) {
    case desktop::PowerEventSuspend:
        LOG_DEBUG() << "PC sleep!";
        if (watcher)
            emit watcher->sleep();
        break;
    case desktop::PowerEventResumeSuspend:
        LOG_DEBUG() << "PC wake!";
        if (watcher)
            emit watcher->wake();
        break;
    default:
        break;
    }
    return 0;
}

SleepWatcher *SleepWatcher::instance()
{
    static SleepWatcher watcher;
    return &watcher;
}

SleepWatcher::SleepWatcher()
{
    // Connected before registering, so that an event arriving at once still sets the flag.
    connect(this, &SleepWatcher::sleep, this, [this] { m_sleeping = true; });
    connect(this, &SleepWatcher::wake, this, [this] { m_sleeping = false; });
    init();
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &SleepWatcher::deinit);
}

SleepWatcher::~SleepWatcher()
{
    if (m_inited) {
        deinit();
        m_inited = false;
    }
}

bool SleepWatcher::isSleeping() const
{
    return m_sleeping;
}

bool SleepWatcher::isInited() const
{
    return m_inited;
}

void SleepWatcher::init()
{
    desktop::ISleepNotifications *notifications = desktop::SleepNotifications();
    if (!notifications || !notifications->IsAvailable()) {
        // Not every system tells of sleep and wake; the watcher then stays idle.
        LOG_INFO() << "no sleep notifications on this system";
        return;
    }
    // A second registration would deliver every event twice.
    if (g_handle)
        return;
    if (!g_subscription.context)
        g_subscription.context = this;
    if (notifications->Register(&g_subscription, &g_handle) != 0) {
        g_handle = nullptr;
        LOG_ERROR() << "failed to initialize";
        return;
    }
    m_inited = true;
}

void SleepWatcher::deinit()
{
    if (!g_handle)
        return;
    desktop::ISleepNotifications *notifications = desktop::SleepNotifications();
    if (!notifications || !notifications->IsAvailable()) {
        LOG_ERROR() << "failed to resolve PowerUnregisterSuspendResumeNotification method";
        return;
    }
    notifications->Unregister(g_handle);
    g_handle = nullptr;
}

} // namespace tools
