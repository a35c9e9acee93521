#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "kstracker/appmetricaconfig.h"
#include "kstracker/appmetricastate.h"
#include "kstracker/itracker.h"
#include "kstrackerhost/serviceendpoint.h"

class AnalyticsSettings;
class AppSettings;
class QNetworkAccessManager;

namespace ks::trackerhost {

/// The tracker configuration of a program: its key and application id, the service
/// endpoint, the system locale ("ru_RU") and the local time's offset from UTC now.
tracker::AppMetricaConfig MakeConfig(
    const QString &apiKey, const QString &applicationId, const ServiceEndpoint &endpoint);

/// Takes the key and endpoint the Analytics settings give in place of the build's, when they
/// give all four; true then.
bool OverrideFromSettings(
    const AnalyticsSettings &settings, QString &apiKey, ServiceEndpoint &endpoint);

/// The tracker's state as the Analytics group of the global settings holds it.
tracker::AppMetricaState LoadState(const AnalyticsSettings &settings);
/// Stores the state in the Analytics group and writes that group.
void StoreState(AppSettings &settings, const tracker::AppMetricaState &state);

/// Creates the tracker from the state stored in the settings and keeps every later state
/// there. The settings may be null (nothing stored) and may go before the tracker.
QSharedPointer<tracker::ITracker> CreateTracker(
    QNetworkAccessManager *manager, const tracker::AppMetricaConfig &config, AppSettings *settings);

} // namespace ks::trackerhost
