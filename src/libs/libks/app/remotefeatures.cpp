#include "libks/app/remotefeatures.h"

#include "common/logger/logger.h"
#include "libks/tracker/itrackerservice.h"
#include "settings/appsettings/appsettings.h"
#include "settings/profilesettings/profilesettings.h"

KS_LOG_CATEGORY("libks.services");

namespace ks::app {

namespace {

// The value of an on/off pair; *present tells whether either flag is in the map.
bool PairValue(const QMap<int, bool> &features, int off, int on, bool *present)
{
    *present = features.contains(off) || features.contains(on);
    if (features.value(off, false))
        return false;
    return features.value(on, false);
}

void ApplyAutoUpdate(bool value, AppSettings *appSettings, ks::tracker::ITrackerService *tracker)
{
    LaunchSettings *launch = appSettings->launch();
    if (value == launch->allowUpdate()) {
        LOG_DEBUG() << "Ignore remote apply auto update feature value: " << value;
        return;
    }
    LOG_DEBUG() << "Remote apply auto update feature value: " << value;
    launch->setAllowUpdate(value);
    launch->setAutoUpdateEnabled(value);
    appSettings->commitSection(AppSettings::Launch);
    if (tracker)
        tracker->SendEvent(QStringLiteral("autoupdate"),
            value ? QStringLiteral("autoupdate_enabled_from_flag")
                  : QStringLiteral("autoupdate_disabled_from_flag"));
}

void ApplyAutoProvision(bool value, AppSettings *appSettings, ProfileSettings *profileSettings,
    ks::tracker::ITrackerService *tracker)
{
    if (appSettings->autoprovision()->autoprovisionByUser() != 0) {
        LOG_DEBUG() << "Ignore remote apply auto provision feature value: " << value;
        return;
    }
    LOG_DEBUG() << "Remote apply autoprovision feature value: " << value;
    appSettings->autoprovision()->setAutoProvisionPowerOn(value ? 1 : 0);
    appSettings->commitSpecificSettings({ QStringLiteral("Autoprovision/AutoprovisionPowerOn") });
    if (profileSettings) {
        profileSettings->sound()->setAutoProvisionForCodecs(value);
        profileSettings->commitSpecificSettings({ QStringLiteral("Sound/AutoprovisionForCodecs") });
    }
    if (tracker)
        tracker->SendEvent(QStringLiteral("autoprovision"),
            value ? QStringLiteral("Autoprovison_enabled_from_flag")
                  : QStringLiteral("Autoprovison_disabled_from_flag"));
}

} // namespace

void ApplyRemoteFeatures(const QMap<int, bool> &features, AppSettings *appSettings,
    ProfileSettings *profileSettings, ks::tracker::ITrackerService *tracker)
{
    if (!appSettings)
        return;
    bool present = false;
    const bool update = PairValue(features, AutoUpdateOff, AutoUpdateOn, &present);
    if (present)
        ApplyAutoUpdate(update, appSettings, tracker);
    const bool provision = PairValue(features, AutoProvisionOff, AutoProvisionOn, &present);
    if (present)
        ApplyAutoProvision(provision, appSettings, profileSettings, tracker);
}

} // namespace ks::app
