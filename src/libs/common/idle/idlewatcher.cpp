#include "common/idle/idlewatcher.h"

#include <QtCore/QTimer>

#include "common/idle/idlewatcherprivate.h"

namespace common {

namespace {
constexpr int AwayPollMs = 3000;
constexpr int SecondsPerMinute = 60;
constexpr int MsPerSecond = 1000;

/// Until the idle time reaches its next whole minute, the first moment a report can fall due.
int MsToNextMinute(int seconds)
{
    return (SecondsPerMinute - qMax(0, seconds) % SecondsPerMinute) * MsPerSecond;
}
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
    d->m_timer->start(MsToNextMinute(0));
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

    // While the person works nothing can be due before the idle time reaches a whole
    // minute: the timer sleeps until then. Once away, their return is noticed by the system
    // where it can tell, and otherwise looked for every few seconds; the timer still wakes at
    // each whole minute to report it on time.
    const bool away = seconds >= SecondsPerMinute;
    const bool noticed = away && d->m_backend->notifyNextInput([this] { checkIdleState(); });
    d->m_timer->setInterval(
        away && !noticed ? qMin(AwayPollMs, MsToNextMinute(seconds)) : MsToNextMinute(seconds));
    if (seconds < previous && previous >= SecondsPerMinute)
        emit active();
    else if (seconds / SecondsPerMinute > previous / SecondsPerMinute)
        emit idle(seconds);
}

} // namespace common
