#pragma once

#include "kschat/iservicestatus.h"

#include <QtCore/QJsonObject>

namespace ks::chat::impl {

class ServiceStatus final : public IServiceStatus
{
    Q_OBJECT

public:
    bool Apply(const QJsonObject &json);
    QJsonObject ToJson() const { return m_json; }

    int GetStatus(const QString &service) const override { return m_json.value(service).toInt(); }
    QStringList GetServices() const override { return m_json.keys(); }

private:
    QJsonObject m_json;
};

} // namespace ks::chat::impl
