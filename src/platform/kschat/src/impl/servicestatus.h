/*
 * Answers status lookups from a JSON object keyed by service name; a missing or non-numeric entry
 * reads as 0.
 */
#pragma once

#include "impl/jsonbacked.h"
#include "kschat/iservicestatus.h"

#include <QtCore/QJsonObject>

namespace ks::chat::impl {

class ServiceStatus final : public JsonBacked<IServiceStatus>
{
    Q_OBJECT

public:
    int GetStatus(const QString &service) const override { return m_json.value(service).toInt(); }
    QStringList GetServices() const override { return m_json.keys(); }
};

} // namespace ks::chat::impl
