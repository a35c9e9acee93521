#include "common/tools/datewatcher.h"

#include <QtCore/QTimer>

namespace tools {

namespace {
// Past midnight or a zone's switch by this much, so the check sees the new day or offset.
constexpr qint64 MarginMs = 500;
// A changed system zone or a clock that jumped (a resume) is seen within this wait.
constexpr qint64 LongestWaitMs = 10 * 60 * 1000;
} // namespace

QSharedPointer<DateWatcher> DateWatcher::GetDateWatcher()
{
    static const QSharedPointer<DateWatcher> watcher(new DateWatcher());
    return watcher;
}

QDate DateWatcher::CurrentDate()
{
    return GetDateWatcher()->GetCurrentDate();
}

QTimeZone DateWatcher::CurrentTimeZone()
{
    return GetDateWatcher()->GetTimeZone();
}

qint32 DateWatcher::CurrentOffsetFromUtc()
{
    return GetDateWatcher()->m_offset.load();
}

DateWatcher::DateWatcher(QObject *parent)
    : DateWatcher([] { return QDateTime::currentDateTimeUtc(); }, parent)
{
}

DateWatcher::DateWatcher(Clock clock, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_julianDay(QDate().toJulianDay())
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &DateWatcher::OnTimerTimeout);

    m_julianDay = LocalToday().toJulianDay();
    m_offset = GetCurrentOffsetFromUTC();
    ArmTimer();
}

void DateWatcher::ArmTimer()
{
    // Nothing changes between midnights and the zone's switches: the timer sleeps until the
    // next of them instead of polling.
    const QDateTime now = m_clock();
    const QDateTime local = now.toLocalTime();
    qint64 wait =
        qMin(LongestWaitMs, local.msecsTo(local.date().addDays(1).startOfDay(Qt::LocalTime)));
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (zone.hasTransitions()) {
        const QTimeZone::OffsetData next = zone.nextTransition(now);
        if (next.atUtc.isValid())
            wait = qMin(wait, now.msecsTo(next.atUtc));
    }
    m_timer->start(int(qBound<qint64>(0, wait, LongestWaitMs) + MarginMs));
}

QDate DateWatcher::GetCurrentDate()
{
    qint64 day = m_julianDay.load();
    if (!QDate::fromJulianDay(day).isValid()) {
        const qint64 today = LocalToday().toJulianDay();
        m_julianDay.compare_exchange_strong(day, today);
        day = m_julianDay.load();
    }
    return QDate::fromJulianDay(day);
}

QTimeZone DateWatcher::GetTimeZone() const
{
    return QTimeZone(m_offset.load());
}

void DateWatcher::OnTimerTimeout()
{
    Check();
    ArmTimer();
}

void DateWatcher::Check()
{
    const qint32 offset = GetCurrentOffsetFromUTC();
    if (offset != m_offset.load()) {
        m_offset = offset;
        m_julianDay = LocalToday().toJulianDay();
        // The date may have moved with the zone; listeners re-read both on this signal.
        emit currentTimeZoneChanged();
        return;
    }
    const qint64 today = LocalToday().toJulianDay();
    if (today != m_julianDay.load()) {
        m_julianDay = today;
        emit currentDateChanged();
    }
}

qint32 DateWatcher::GetCurrentOffsetFromUTC() const
{
    // The offset in force now, so a daylight-saving switch is seen on the next check.
    return m_clock().toLocalTime().offsetFromUtc();
}

QDate DateWatcher::LocalToday() const
{
    return m_clock().toLocalTime().date();
}

} // namespace tools
