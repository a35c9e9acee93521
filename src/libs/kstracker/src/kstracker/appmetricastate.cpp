#include "kstracker/appmetricastate.h"

namespace ks::tracker {

AppMetricaState::AppMetricaState() = default;
AppMetricaState::AppMetricaState(const AppMetricaState &other) = default;
AppMetricaState::AppMetricaState(AppMetricaState &&other) noexcept = default;
AppMetricaState &AppMetricaState::operator=(const AppMetricaState &other) = default;
AppMetricaState &AppMetricaState::operator=(AppMetricaState &&other) noexcept = default;
AppMetricaState::~AppMetricaState() = default;

} // namespace ks::tracker
