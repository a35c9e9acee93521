#include "kstracker/trackerfactory.h"

#include "kstracker/appmetrica/appmetricatracker.h"

namespace ks::tracker {

QSharedPointer<ITracker> CreateAppMetricaTracker(QNetworkAccessManager *manager,
    const AppMetricaConfig &config, const AppMetricaState &state, StateCallback callback)
{
    return QSharedPointer<ITracker>(
        new appmetrica::AppMetricaTracker(manager, config, state, std::move(callback)));
}

} // namespace ks::tracker
