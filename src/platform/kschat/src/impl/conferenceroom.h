/*
 * Gives read access to a conference room over the JSON kept in m_json. The getters look their key
 * up at each call and cache nothing, so they show new JSON as soon as it is in place.
 */
#pragma once

#include "impl/jsonbacked.h"
#include "kschat/iconferenceroom.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace ks::chat::impl {

class ConferenceRoom final : public JsonBacked<IConferenceRoom>
{
    Q_OBJECT

public:
    explicit ConferenceRoom(const QJsonObject &json)
        : JsonBacked(json)
    {
    }

    QString GetAccount() const override { return Text("account"); }
    QString GetName() const override { return Text("name"); }
    QString GetNumber() const override { return Text("number"); }
    int GetParticipants() const override
    {
        // A missing value, or one that is not a whole number, reads as 0.
        return m_json.value(QStringLiteral("participants")).toInt();
    }
    int GetAccessMode() const override
    {
        return m_json.value(QStringLiteral("accessMode")).toInt();
    }
    int GetPinMode() const override { return m_json.value(QStringLiteral("pinMode")).toInt(); }
    QString GetCreator() const override { return Text("creator"); }
    QStringList GetMembersInRoom() const override
    {
        QStringList members;
        // An entry that is not a string becomes an empty string, so the result is as long as the
        // stored array.
        for (const QJsonValue &value : m_json.value(QStringLiteral("members")).toArray())
            members.append(value.toString());
        return members;
    }

private:
    // A missing key gives an empty string, not an error.
    QString Text(const char *key) const { return m_json.value(QLatin1String(key)).toString(); }
};

} // namespace ks::chat::impl
