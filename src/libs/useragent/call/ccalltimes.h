#pragma once

#include <functional>

#include <QtCore/QDateTime>
#include <QtCore/QTime>

#include "useragent/kuaexport.h"

namespace KUA {

/// The creation, start, connect and end times of a call and its two durations. Each
/// time keeps its first stamp; the durations run from the start and connect stamps and
/// freeze at the end stamp.
class KUA_EXPORT CCallTimes
{
public:
    /// Monotonic milliseconds; the default is the process's steady clock.
    using Clock = std::function<qint64()>;

    explicit CCallTimes(Clock clock = Clock());

    /// Stamps what the call state calls for (1 end; 2, 3, 4, 6, 7 start; 8 connect and start).
    void Stamp(int state);

    QDateTime CreateTime() const { return m_create; }
    QDateTime StartTime() const { return m_start; }
    QDateTime ConnectTime() const { return m_connect; }
    QDateTime EndTime() const { return m_end; }
    quint64 TotalSeconds() const;
    quint64 ConnectedSeconds() const;
    /// Midnight plus the seconds.
    static QTime AsTime(quint64 seconds);

private:
    static void StampOnce(QDateTime &time);
    static quint64 Seconds(qint64 frozen, qint64 since, qint64 now);

    Clock m_clock;
    QDateTime m_create;
    QDateTime m_start;
    QDateTime m_connect;
    QDateTime m_end;
    qint64 m_startClock = -1; // clock value at the start stamp, -1 before it
    qint64 m_connectClock = -1;
    qint64 m_totalLength = 0; // frozen at the end stamp
    qint64 m_connectedLength = 0;
};

} // namespace KUA
