#pragma once

#include <QtCore/QMap>

#include "libks/libks_export.h"

class AppSettings;
class ProfileSettings;

namespace ks::tracker {
class ITrackerService;
}

namespace ks::app {

/// The feature numbers the service switches the client's update and provisioning with.
enum RemoteFeature : int {
    AutoUpdateOn = 0,
    AutoUpdateOff = 1,
    AutoProvisionOn = 2,
    AutoProvisionOff = 3,
};

/// Applies the service's feature flags: an "off" flag that is set wins over the "on" one;
/// a pair absent from the map changes nothing. Auto-update follows the service only when it
/// differs; auto-provisioning only while the user has not chosen it himself. The profile
/// and the tracker may be null.
LIBKS_EXPORT void ApplyRemoteFeatures(const QMap<int, bool> &features, AppSettings *appSettings,
    ProfileSettings *profileSettings, ks::tracker::ITrackerService *tracker);

} // namespace ks::app
