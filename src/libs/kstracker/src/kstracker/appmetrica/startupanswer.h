#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "kstracker/kstracker_export.h"

namespace ks::tracker::appmetrica {

/// What the tracker takes from the service's start-up answer; everything else is ignored.
struct KSTRACKER_EXPORT StartupAnswer
{
    enum class Outcome {
        Complete, // both values found
        NotJson, // not JSON, or not an object
        Incomplete, // JSON without a device id or a report host
    };

    /// Reads the device id ("device_id" "value", else "hash") and the first report host
    /// ("query_hosts" "list" "report" "urls"). `jsonError` describes a NotJson outcome.
    static Outcome Parse(const QByteArray &plain, StartupAnswer &answer, QString &jsonError);

    QString deviceId;
    QString reportHost;
};

} // namespace ks::tracker::appmetrica
