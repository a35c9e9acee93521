#include "common/idle/idlewatcher.h"

#include <QtCore/QTimer>

#include "common/idle/idlewatcherprivate.h"

namespace common {

namespace {
constexpr int ActivePollMs = 3000;
constexpr int IdlePollMs = 1000;
constexpr int SecondsPerMinute = 60;
} // namespace

QSharedPointer<IdleWatcher> IdleWatcher::instance()
{
    return QSharedPointer<IdleWatcher>(new IdleWatcher());
}

IdleWatcher::IdleWatcher()
    : d(std::make_unique<IdleWatcherPrivate>())
{
    d->m_backend = IdleWatcherPrivate::createIdleBackend();
    connect(d->m_timer.get(), &QTimer::timeout, this, &IdleWatcher::checkIdleState);
    d->m_timer->start(ActivePollMs);
}

IdleWatcher::~IdleWatcher() = default;

IdleWatcherPrivate *IdleWatcher::idleWatcherPrivate() const
{
    return d.get();
}

void IdleWatcher::checkIdleState()
{
    if (!d->m_backend)
        return;

    const int seconds = d->m_backend->getSeconds();
    const int previous = d->m_previousSeconds;
    d->m_previousSeconds = seconds;

    if (seconds < previous && previous >= SecondsPerMinute) {
        d->m_timer->setInterval(ActivePollMs);
        emit active();
    } else if (seconds / SecondsPerMinute > previous / SecondsPerMinute) {
        // Once a whole minute has passed, poll every second so each minute is reported on time.
        d->m_timer->setInterval(IdlePollMs);
        emit idle(seconds);
    }
}

} // namespace common
