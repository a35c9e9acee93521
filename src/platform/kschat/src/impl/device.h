/*
 * Exposes a device whose text fields are looked up in the kept JSON on each call, so a new JSON
 * given to Apply shows at once. Missing or non-string fields read as an empty string.
 */
#pragma once

#include "impl/devicestatus.h"
#include "kschat/idevice.h"

#include <QtCore/QJsonObject>

namespace ks::chat::impl {

class Device final : public IDevice
{
    Q_OBJECT

public:
    Device(const QJsonObject &json, const QString &currentId);
    bool Apply(const QJsonObject &json);

    QString GetId() const override { return Text("id"); }
    QString GetName() const override { return Text("name"); }
    QString GetModel() const override { return Text("model"); }
    QString GetAddress() const override { return Text("address"); }
    QString GetLocation() const override { return Text("location"); }
    bool IsCurrent() const override { return m_current; }
    IDeviceStatusPtr GetStatus() const override { return m_status; }

private:
    QString Text(const char *key) const { return m_json.value(QLatin1String(key)).toString(); }

    QJsonObject m_json;
    // Decided once in the constructor; Apply does not compare the id again.
    bool m_current;
    // The same object is updated in place, so pointers handed out by GetStatus stay current.
    QSharedPointer<DeviceStatus> m_status;
};

} // namespace ks::chat::impl
