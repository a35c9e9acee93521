/*
 * Creates the watchdog's AppMetrica tracker and sends the crash event through it. Setup() loads
 * the stored state, hands it to the injected factory with a callback that saves later changes,
 * then describes the system and device to the new tracker. Until Setup() has succeeded, m_tracker
 * is null and SendAppCrashEvent() does nothing.
 */
#include "app/analytics.h"

#include <QtCore/QPointer>
#include <QtCore/QSysInfo>

#include "app/constants.h"
#include "common/logger/logger.h"
#include "ksdiagnost/isysteminfo.h"
#include "kstracker/appmetricastate.h"
#include "kstrackerhost/trackerhost.h"
#include "settings/appsettings/appsettings.h"

KS_LOG_CATEGORY("kswatchdog.app");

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

// The common values come from the trackerhost helper and are copied field by field into the
// watchdog's own type; the default endpoint passed here is not carried over.
TrackerConfig Analytics::MakeTrackerConfig(const QString &apiKey)
{
    const tracker::AppMetricaConfig common =
        trackerhost::MakeConfig(apiKey, AnalyticsApplicationId(), {});
    TrackerConfig config;
    config.apiKey = common.apiKey;
    config.applicationId = common.appId;
    config.timeZoneOffset = common.timeZoneOffset;
    config.locale = common.locale;
    return config;
}

TrackerState Analytics::LoadState(const AnalyticsSettings &settings)
{
    return FromAppMetricaState(trackerhost::LoadState(settings));
}

void Analytics::SaveTrackerState(AppSettings &settings, const TrackerState &state)
{
    trackerhost::StoreState(settings, ToAppMetricaState(state));
}

void Analytics::Setup(QNetworkAccessManager *manager, const QString &apiKey, AppSettings *settings)
{
    if (apiKey.isEmpty()) {
        LOG_WARN() << "Skip AppMetrica watchdog tracker creation: api key is empty";
        return;
    }
    // An empty std::function throws when called, so a build without a factory must leave here.
    if (!m_factory) {
        LOG_NOTICE() << "Skip AppMetrica watchdog tracker creation: no analytics in this build";
        return;
    }
    // The state has to be read before the factory runs, because the tracker receives it at
    // creation. With null settings it starts from a default state.
    const TrackerState state = settings ? LoadState(*settings->analytics()) : TrackerState();
    // The settings may go before the tracker's last report of its state.
    QPointer<AppSettings> stored(settings);
    // The callback captures only the guarded pointer and not this object, so it can still run
    // after Analytics is gone.
    m_tracker =
        m_factory(manager, MakeTrackerConfig(apiKey), state, [stored](const TrackerState &changed) {
            if (stored)
                SaveTrackerState(*stored, changed);
        });
    if (!m_tracker)
        return;
    m_tracker->SetSystemInfo(ProductShortName(), ProductVersion(), QSysInfo::productType(),
        QSysInfo::productVersion(), QSysInfo::currentCpuArchitecture());
    // The system information is made only once a tracker exists to receive it, and it may be
    // absent at both levels: no factory, or a factory that returns null.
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
