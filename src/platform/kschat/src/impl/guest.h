/*
 * Presents a visitor from a JSON object that Apply can replace, with the account and source read
 * from it on each call. Contact and presence are null pointers here, so callers must test them
 * before use.
 */
#pragma once

#include "kschat/iguest.h"

#include <QtCore/QJsonObject>

namespace ks::chat::impl {

/// The visitor of a customer-inquiry conversation, as the conversation's JSON names it.
class Guest final : public IGuest
{
    Q_OBJECT

public:
    explicit Guest(const QJsonObject &json)
        : m_json(json)
    {
    }

    void Apply(const QJsonObject &json)
    {
        // Applying equal JSON again stays silent, so changed() means that something really
        // differs.
        if (json == m_json)
            return;
        m_json = json;
        emit changed();
    }

    QString GetAccount() const override
    {
        return m_json.value(QStringLiteral("account")).toString();
    }
    IContactPtr GetChatContact() const override { return {}; }
    IPresencePtr GetPresence() const override { return {}; }
    QString GetSource() const override { return m_json.value(QStringLiteral("source")).toString(); }

private:
    QJsonObject m_json;
};

} // namespace ks::chat::impl
