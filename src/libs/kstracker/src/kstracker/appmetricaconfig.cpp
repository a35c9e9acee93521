#include "kstracker/appmetricaconfig.h"

namespace ks::tracker {

AppMetricaConfig::AppMetricaConfig() = default;
AppMetricaConfig::AppMetricaConfig(const AppMetricaConfig &other) = default;
AppMetricaConfig::AppMetricaConfig(AppMetricaConfig &&other) noexcept = default;
AppMetricaConfig &AppMetricaConfig::operator=(const AppMetricaConfig &other) = default;
AppMetricaConfig &AppMetricaConfig::operator=(AppMetricaConfig &&other) noexcept = default;
AppMetricaConfig::~AppMetricaConfig() = default;

} // namespace ks::tracker
