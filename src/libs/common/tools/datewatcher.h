#pragma once

#include <atomic>
#include <functional>

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QTimeZone>

#include "common/kscommon_export.h"

class QTimer;

namespace tools {

/// Notices when the local date rolls over and when the local offset from UTC changes
/// (zone change or daylight-saving switch), checking every 3 seconds and at once when the
/// workstation wakes from sleep.
class KSCOMMON_EXPORT DateWatcher : public QObject
{
    Q_OBJECT
public:
    /// The process's watcher, made on first use on the calling thread.
    static QSharedPointer<DateWatcher> GetDateWatcher();
    /// Local date last seen by the process's watcher.
    static QDate CurrentDate();
    /// Fixed-offset zone of the local offset last seen by the process's watcher.
    static QTimeZone CurrentTimeZone();
    /// The offset from UTC (seconds) of that zone, without making a zone.
    static qint32 CurrentOffsetFromUtc();

    QDate GetCurrentDate();
    QTimeZone GetTimeZone() const;

signals:
    void currentDateChanged();
    void currentTimeZoneChanged();

protected:
    /// The current instant.
    using Clock = std::function<QDateTime()>;

    explicit DateWatcher(QObject *parent = nullptr);
    /// For watchers driven by a clock of their own.
    DateWatcher(Clock clock, QObject *parent);

private slots:
    void OnTimerTimeout();
    void Check();

private:
    qint32 GetCurrentOffsetFromUTC() const;
    QDate LocalToday() const;

    Clock m_clock;
    // Read from any thread by the static accessors while the timer's thread writes them.
    std::atomic<qint64> m_julianDay;
    std::atomic<qint32> m_offset { 0 };
    QPointer<QTimer> m_timer;
};

} // namespace tools
