#include "app/analytics.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QSysInfo>

#include "app/constants.h"
#include "appsettings/appsettings.h"
#include "common/logger/logger.h"
#include "ksdiagnost/isysteminfo.h"

KS_LOG_CATEGORY("app");

namespace ks::watchdog {

namespace {
constexpr int kSendIntervalMs = 100;
} // namespace

Analytics::Analytics(TrackerFactory factory, SystemInfoFactory systemInfo)
    : m_factory(std::move(factory))
    , m_systemInfo(std::move(systemInfo))
{
}

Analytics::~Analytics() = default;

TrackerConfig Analytics::MakeTrackerConfig(const QString &apiKey)
{
    TrackerConfig config;
    config.apiKey = apiKey;
    config.applicationId = AnalyticsApplicationId();
    config.timeZoneOffset = QDateTime::currentDateTime().offsetFromUtc();
    config.locale = QLocale::system().name();
    return config;
}

TrackerState Analytics::LoadState(const AnalyticsSettings &settings)
{
    TrackerState state;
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

void Analytics::SaveTrackerState(AppSettings &settings, const TrackerState &state)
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

void Analytics::Setup(QNetworkAccessManager *manager, const QString &apiKey, AppSettings *settings)
{
    if (apiKey.isEmpty()) {
        LOG_WARN() << "Skip AppMetrica watchdog tracker creation: api key is empty";
        return;
    }
    if (!m_factory) {
        LOG_NOTICE() << "Skip AppMetrica watchdog tracker creation: no analytics in this build";
        return;
    }
    const TrackerState state = settings ? LoadState(*settings->analytics()) : TrackerState();
    // The settings may go before the tracker's last report of its state.
    QPointer<AppSettings> stored(settings);
    m_tracker =
        m_factory(manager, MakeTrackerConfig(apiKey), state, [stored](const TrackerState &changed) {
            if (stored)
                SaveTrackerState(*stored, changed);
        });
    if (!m_tracker)
        return;
    m_tracker->SetSystemInfo(ProductShortName(), ProductVersion(), QSysInfo::productType(),
        QSysInfo::productVersion(), QSysInfo::currentCpuArchitecture());
    if (m_systemInfo) {
        QString model;
        QString manufacturer;
        const QSharedPointer<diagnost::ISystemInfo> info = m_systemInfo();
        if (info && info->GetComputerInfo(model, manufacturer))
            m_tracker->SetDeviceInfo(model, manufacturer);
    }
    m_tracker->SetSendInterval(kSendIntervalMs);
}

void Analytics::SendAppCrashEvent()
{
    if (!m_tracker)
        return;
    TrackerEvent event;
    event.category = QStringLiteral("main");
    event.action = QStringLiteral("appCrash");
    m_tracker->SendEvent(event);
}

} // namespace ks::watchdog
