#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "libks/libks_export.h"
#include "settings/appsettings/analyticssettings.h"

class AppSettings;
class QTimer;

namespace ks::tracker::helper {

/// The occurrence counters of the milestone events in the "Analytics" group of the global
/// settings. Counting is immediate; the group is written at most once a second and when the
/// counters go (at quit), so a burst of messages costs one settings write.
class LIBKS_EXPORT MilestoneCounters : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCommitDelayMs = 1000;

    explicit MilestoneCounters(AppSettings *settings, QObject *parent = nullptr);
    ~MilestoneCounters() override;

    /// True on every threshold-th occurrence of the kind.
    bool Count(AnalyticsSettings::Analytics kind, int threshold);
    /// Writes pending counts now.
    void Commit();

private:
    QPointer<AppSettings> m_settings;
    QTimer *m_commitTimer;
};

/// The counters the catalogue's milestone functions use; without them no milestone is sent.
LIBKS_EXPORT void SetMilestoneCounters(MilestoneCounters *counters);
/// Counts an occurrence on the counters set above; false without them.
LIBKS_EXPORT bool CountMilestone(AnalyticsSettings::Analytics kind, int threshold);

} // namespace ks::tracker::helper
