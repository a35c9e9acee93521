#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <kstracker/kstracker_export.h>

namespace ks::tracker::appmetrica {

/// One event waiting in the tracker's queue.
struct KSTRACKER_EXPORT QueuedEvent
{
    QString name; // may be empty
    QByteArray value; // the payload: compact JSON, or a serialized profile
    QDateTime time; // UTC
    quint32 type = 0; // a report event type: 4 for events and screen views, 20 for profiles
    /// Position in the order of queueing, so that a reply removes exactly what it carried
    /// even when overflow dropped events from the front meanwhile.
    quint64 sequence = 0;
};

/// What the tracker knows about the application and the device.
struct KSTRACKER_EXPORT EnvironmentInfo
{
    QString appVersion;
    QString osVersion;
    QString model;
    QString manufacturer;
};

} // namespace ks::tracker::appmetrica
