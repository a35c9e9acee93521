#pragma once

#include <QtCore/QSharedPointer>

#include <functional>

#include "kstracker/appmetricaconfig.h"
#include "kstracker/appmetricastate.h"
#include "kstracker/itracker.h"
#include "kstracker/kstracker_export.h"

class QNetworkAccessManager;

namespace ks::tracker {

/// Called with the tracker's whole state whenever it is worth storing.
using StateCallback = std::function<void(const AppMetricaState &)>;

/// Creates the analytics tracker. `manager` is borrowed and must outlive the tracker; when it
/// is null the tracker disables itself at its first send attempt. The callback runs once
/// before this function returns, so the host must be ready to store a state by then.
KSTRACKER_EXPORT QSharedPointer<ITracker> CreateAppMetricaTracker(QNetworkAccessManager *manager,
    const AppMetricaConfig &config, const AppMetricaState &state, StateCallback callback);

} // namespace ks::tracker
