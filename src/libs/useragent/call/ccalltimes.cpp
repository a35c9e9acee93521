/*
 * Records when a call started, connected and ended, and measures its lengths. Wall-clock stamps
 * are kept for display, while durations come from m_clock, so a change of the system time does not
 * distort them. Stamp() is fed the call states as they occur, and the getters may be used before,
 * during and after the call.
 */
#include "useragent/call/ccalltimes.h"

#include <QtCore/QElapsedTimer>

#include "KavroSIP/codes.h"

namespace KUA {

namespace {

qint64 SteadyMilliseconds()
{
    // Started on first use, so readings begin near 0; that is why -1 and not 0 marks a missing
    // stamp.
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

} // namespace

CCallTimes::CCallTimes(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(&SteadyMilliseconds))
    , m_create(QDateTime::currentDateTimeUtc())
{
}

void CCallTimes::StampOnce(QDateTime &time)
{
    if (time.isNull())
        time = QDateTime::currentDateTimeUtc();
}

void CCallTimes::Stamp(int state)
{
    using namespace KavroSIP::CallState;
    switch (state) {
    case Disconnected:
        if (m_end.isNull()) {
            StampOnce(m_end);
            const qint64 now = m_clock();
            if (m_startClock >= 0)
                m_totalLength = now - m_startClock;
            if (m_connectClock >= 0)
                m_connectedLength = now - m_connectClock;
        }
        break;
    case Connected:
        if (m_connect.isNull()) {
            StampOnce(m_connect);
            m_connectClock = m_clock();
        }
        // A call that connects without an earlier state still gets its start stamp.
        [[fallthrough]];
    case Proceeding:
    case Alerting:
    case Connecting:
    case Ringing:
    case Answering:
        if (m_start.isNull()) {
            StampOnce(m_start);
            m_startClock = m_clock();
        }
        break;
    default:
        break;
    }
}

quint64 CCallTimes::Seconds(qint64 frozen, qint64 since, qint64 now)
{
    if (since < 0)
        return 0;
    // For example, since 1000 and now 3500 give 2500 ms, reported as 2 whole seconds.
    const qint64 length = frozen != 0 ? frozen : now - since;
    return length > 0 ? static_cast<quint64>(length / 1000) : 0;
}

quint64 CCallTimes::TotalSeconds() const
{
    return Seconds(m_totalLength, m_startClock, m_clock());
}

quint64 CCallTimes::ConnectedSeconds() const
{
    return Seconds(m_connectedLength, m_connectClock, m_clock());
}

QTime CCallTimes::AsTime(quint64 seconds)
{
    // A QTime holds less than a day, so 90000 seconds show as 01:00:00.
    return QTime(0, 0).addSecs(static_cast<int>(seconds % 86400));
}

} // namespace KUA
