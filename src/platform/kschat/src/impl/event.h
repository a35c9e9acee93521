/*
 * Carries an event's JSON unchanged and reads the type from it on demand.
 */
#pragma once

#include "kschat/ievent.h"

namespace ks::chat::impl {

class Event final : public IEvent
{
public:
    explicit Event(const QJsonObject &json)
        : m_json(json)
    {
    }

    int GetType() const override
    {
        const QJsonValue type = m_json.value(QStringLiteral("type"));
        // "12" gives 12, a non-numeric string 0, and a missing type -1.
        return type.isString() ? type.toString().toInt() : type.toInt(-1);
    }
    QJsonObject GetJson() const override { return m_json; }

private:
    QJsonObject m_json;
};

} // namespace ks::chat::impl
