#include "kstrackerhost/trackerhost.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QPointer>

#include "kstracker/trackerfactory.h"
#include "settings/appsettings/analyticssettings.h"
#include "settings/appsettings/appsettings.h"

namespace ks::trackerhost {

tracker::AppMetricaConfig MakeConfig(
    const QString &apiKey, const QString &applicationId, const ServiceEndpoint &endpoint)
{
    tracker::AppMetricaConfig config;
    config.apiKey = apiKey;
    config.appId = applicationId;
    config.locale = QLocale::system().name();
    config.timeZoneOffset = QDateTime::currentDateTime().offsetFromUtc();
    config.startupHost = endpoint.startupHost;
    config.startupKey = endpoint.startupKey;
    config.reportPublicKey = endpoint.reportPublicKey;
    return config;
}

bool OverrideFromSettings(
    const AnalyticsSettings &settings, QString &apiKey, ServiceEndpoint &endpoint)
{
    ServiceEndpoint given;
    given.startupHost = settings.serviceStartupHost();
    given.startupKey = settings.serviceStartupKey().toUtf8();
    given.reportPublicKey = settings.serviceReportPublicKey();
    const QString givenKey = settings.serviceApiKey();
    // Half a set would mix this deployment's service with the build's keys.
    if (givenKey.isEmpty() || given.startupHost.isEmpty() || given.startupKey.isEmpty() ||
        given.reportPublicKey.isEmpty())
        return false;
    apiKey = givenKey;
    endpoint = given;
    return true;
}

tracker::AppMetricaState LoadState(const AnalyticsSettings &settings)
{
    tracker::AppMetricaState state;
    state.startupStateKeyHash = settings.appMetricaStartupStateKeyHash();
    state.uuid = settings.appMetricaUuid();
    state.deviceId = settings.appMetricaDeviceId();
    state.reportHost = settings.appMetricaReportHost();
    state.startupUpdatedAt = settings.appMetricaStartupUpdatedAt();
    state.requestId = settings.appMetricaRequestId();
    state.sessionId = settings.appMetricaSessionId();
    state.globalEventNumber = settings.appMetricaGlobalEventNumber();
    return state;
}

void StoreState(AppSettings &settings, const tracker::AppMetricaState &state)
{
    AnalyticsSettings *analytics = settings.analytics();
    analytics->setAppMetricaStartupStateKeyHash(state.startupStateKeyHash);
    analytics->setAppMetricaUuid(state.uuid);
    analytics->setAppMetricaDeviceId(state.deviceId);
    analytics->setAppMetricaReportHost(state.reportHost);
    analytics->setAppMetricaStartupUpdatedAt(state.startupUpdatedAt);
    analytics->setAppMetricaRequestId(state.requestId);
    analytics->setAppMetricaSessionId(state.sessionId);
    analytics->setAppMetricaGlobalEventNumber(state.globalEventNumber);
    settings.commitSection(AppSettings::Analytics);
}

QSharedPointer<tracker::ITracker> CreateTracker(
    QNetworkAccessManager *manager, const tracker::AppMetricaConfig &config, AppSettings *settings)
{
    const tracker::AppMetricaState state =
        settings ? LoadState(*settings->analytics()) : tracker::AppMetricaState();
    QPointer<AppSettings> stored(settings);
    return tracker::CreateAppMetricaTracker(
        manager, config, state, [stored](const tracker::AppMetricaState &changed) {
            if (stored)
                StoreState(*stored, changed);
        });
}

} // namespace ks::trackerhost
