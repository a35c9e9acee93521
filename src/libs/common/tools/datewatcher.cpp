#include "common/tools/datewatcher.h"

#include <QtCore/QTimer>

#include "common/tools/sleepwatcher.h"

namespace tools {

namespace {
// A new day, a changed zone or a clock that jumped is seen within this interval.
constexpr int CheckIntervalMs = 3000;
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
    m_timer->setInterval(CheckIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &DateWatcher::OnTimerTimeout);
    m_timer->start();
    // Opening the laptop in the morning: the new day is seen at the wake-up, not a tick later.
    connect(SleepWatcher::instance(), &SleepWatcher::wake, this, &DateWatcher::Check);

    m_julianDay = LocalToday().toJulianDay();
    m_offset = GetCurrentOffsetFromUTC();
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
