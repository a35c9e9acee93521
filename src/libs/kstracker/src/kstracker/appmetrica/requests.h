#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include "kstracker/appmetrica/queuedevent.h"
#include "kstracker/kstracker_export.h"

namespace ks::tracker {
struct AppMetricaConfig;
struct AppMetricaState;
} // namespace ks::tracker

// Addresses and headers of the two requests the tracker makes. `environment` is the completed
// one (CompleteEnvironment).
namespace ks::tracker::appmetrica {

/// The start-up endpoint under the configured host, with its 36 query items in order.
KSTRACKER_EXPORT QUrl BuildStartupUrl(const AppMetricaConfig &config, const AppMetricaState &state,
    const EnvironmentInfo &environment);

/// "report" under the state's report host, with its 33 query items in order.
KSTRACKER_EXPORT QUrl BuildReportUrl(const AppMetricaConfig &config, const AppMetricaState &state,
    const EnvironmentInfo &environment);

KSTRACKER_EXPORT QString UserAgent(
    const AppMetricaConfig &config, const EnvironmentInfo &environment);

/// Shortest of fixed or exponent notation with 6 significant digits: 2.625 stays "2.625".
KSTRACKER_EXPORT QString FormatScaleFactor(double scaleFactor);

} // namespace ks::tracker::appmetrica
