#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "kstracker/appmetrica/queuedevent.h"
#include "kstracker/kstracker_export.h"

namespace ks::tracker {
struct AppMetricaConfig;
}

// Texts the tracker derives from its inputs.
namespace ks::tracker::appmetrica {

/// An event's payload: compact JSON of the label, the value and the parameters, the
/// parameters winning over "label" and "value".
KSTRACKER_EXPORT QByteArray MakeEventValue(
    const QString &label, const QVariant &value, const QMap<QString, QVariant> &params);

/// Lower-case letters, digits and dots, runs of separators folded into one "_";
/// "unknown" when nothing is left.
KSTRACKER_EXPORT QString NormalizeToken(const QString &text);

/// "macos", "windows" or the normalized OS type.
KSTRACKER_EXPORT QString PlatformName(const QString &osType);

/// The value of the profile attribute "os", e.g. "windows_10_x86_64".
KSTRACKER_EXPORT QString OsAttributeValue(
    const QString &osType, const QString &osVersion, const QString &cpuArchitecture);

/// SHA-256 (lower-case hex) of "appId:apiKey:platform", which ties a stored state to the
/// configuration it was obtained with.
KSTRACKER_EXPORT QString StartupStateKeyHash(const AppMetricaConfig &config);

/// SHA-1 of the application id as upper-case hex pairs joined by ":".
KSTRACKER_EXPORT QString AppIdFingerprint(const QString &appId);

/// The stored environment with the gaps filled from the running system.
KSTRACKER_EXPORT EnvironmentInfo CompleteEnvironment(const EnvironmentInfo &stored);

} // namespace ks::tracker::appmetrica
