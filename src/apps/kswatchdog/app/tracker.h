#pragma once

#include <functional>
#include <memory>

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

#include "kstrackerhost/serviceendpoint.h"

class QNetworkAccessManager;

namespace ks::tracker {
struct AppMetricaState;
}

namespace ks::watchdog {

/// One analytics event, sent under "<category>_<action>".
struct TrackerEvent
{
    QString category;
    QString action;
    QString label;
    QVariant value;
    QVariantMap parameters;
};

/// What the watchdog sets of the analytics tracker's configuration.
struct TrackerConfig
{
    QString apiKey;
    QString applicationId;
    QString locale;
    int timeZoneOffset = 0;
};

/// The tracker's state carried from one start to the next (the global settings' Analytics
/// group).
struct TrackerState
{
    QString startupStateKeyHash;
    QString uuid;
    QString deviceId;
    QString reportHost;
    qint64 startupUpdatedAt = 0;
    qint64 requestId = 0;
    qint64 sessionId = 0;
    qint64 globalEventNumber = 0;
};

/// The analytics tracker as the watchdog uses it.
class ITracker
{
public:
    virtual ~ITracker() = default;
    virtual void SendEvent(const TrackerEvent &event) = 0;
    virtual void SetSystemInfo(const QString &applicationName, const QString &applicationVersion,
        const QString &osType, const QString &osVersion, const QString &architecture) = 0;
    virtual void SetDeviceInfo(const QString &model, const QString &manufacturer) = 0;
    virtual void SetSendInterval(int milliseconds) = 0;
    virtual void FlushAndFinish(int milliseconds) = 0;
};

using TrackerStateCallback = std::function<void(const TrackerState &)>;
/// Makes the tracker; an empty factory, or one that returns null, means no analytics.
using TrackerFactory = std::function<std::shared_ptr<ITracker>(QNetworkAccessManager *,
    const TrackerConfig &, const TrackerState &, const TrackerStateCallback &)>;

/// The analytics library's tracker, reporting to the endpoint.
TrackerFactory ProgramTrackerFactory(
    const trackerhost::ServiceEndpoint &endpoint = trackerhost::ServiceEndpoint::FromBuild());

tracker::AppMetricaState ToAppMetricaState(const TrackerState &state);
TrackerState FromAppMetricaState(const tracker::AppMetricaState &state);

} // namespace ks::watchdog
