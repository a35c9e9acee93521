/*
 * Keeps a device's JSON and feeds its status and timestamp into a separate status object,
 * signalling field and status changes independently.
 */
#include "impl/device.h"

namespace ks::chat::impl {

Device::Device(const QJsonObject &json, const QString &currentId)
    : m_json(json)
    , m_current(json.value(QStringLiteral("id")).toString() == currentId)
    , m_status(QSharedPointer<DeviceStatus>::create())
{
    // m_json already equals json here, so this call only fills in the status.
    Apply(json);
}

bool Device::Apply(const QJsonObject &json)
{
    // Compared before m_json is overwritten, otherwise no change would ever show.
    const bool fields = json != m_json;
    m_json = json;
    const bool status = m_status->Apply(json.value(QStringLiteral("status")).toInt(-1),
        QDateTime::fromMSecsSinceEpoch(
            qint64(json.value(QStringLiteral("timestamp")).toDouble()), Qt::UTC));
    if (fields)
        emit changed();
    if (status)
        emit statusChanged();
    return fields || status;
}

} // namespace ks::chat::impl
