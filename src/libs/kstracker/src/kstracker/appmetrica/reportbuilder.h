#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include "kstracker/appmetrica/queuedevent.h"
#include "kstracker/kstracker_export.h"

namespace ks::tracker {
struct AppMetricaConfig;
struct AppMetricaState;
} // namespace ks::tracker

namespace ks::tracker::appmetrica {

/// The counters that number events across reports. A report advances them; they become the
/// tracker's only once the service has accepted that report.
struct KSTRACKER_EXPORT EventNumbering
{
    qint64 globalEventNumber = 0; // last number given, continued across runs
    quint64 numberInSession = 0; // next number within this tracker's session
    bool sessionEventsSent = false; // the session-opening events went out
};

/// Everything a report says besides its events.
struct KSTRACKER_EXPORT ReportContext
{
    const AppMetricaConfig &config;
    const AppMetricaState &state;
    EnvironmentInfo environment; // completed
    qint64 sessionStartSecs = 0;
};

/// Builds the protocol-buffer messages of the analytics service.
class KSTRACKER_EXPORT ReportBuilder
{
public:
    /// Serializes one report of `batch`, preceded by the three session-opening events while
    /// `numbering` says they were not sent; advances `numbering` past the events it numbered.
    static bool BuildReportMessage(const QList<QueuedEvent> &batch, const ReportContext &context,
        EventNumbering &numbering, QByteArray &serialized, QString &error);

    /// A serialized profile holding one string attribute.
    static QByteArray SerializeStringProfile(const QString &key, const QString &value);
};

} // namespace ks::tracker::appmetrica
