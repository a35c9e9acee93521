#pragma once

#include "impl/link.h"
#include "impl/presence.h"
#include "impl/vcard.h"
#include "kschat/iuser.h"

#include <QtCore/QPointer>

namespace ks::chat::impl {

/// A company user, built from the service's user JSON.
class User final : public IUser
{
    Q_OBJECT

public:
    static QSharedPointer<User> Create(Link *link, const QJsonObject &json);

    /// Takes the new JSON; emits changed, statusChanged and avatarChanged as they apply.
    void Update(const QJsonObject &json);
    void UpdateStatus(const QJsonObject &status);
    QJsonObject ToJson() const;
    /// The service's record of the user, without the presence ToJson puts in (shared).
    QJsonObject Record() const { return m_json; }
    QJsonObject PresenceJson() const { return m_presence->ToJson(); }
    QSharedPointer<VCard> Card() const { return m_vcard; }

    qint64 GetId() const override { return m_id; }
    QString GetAccount() const override { return m_account; }
    QString GetName() const override { return m_vcard->GetName(); }
    IVCardPtr GetVCard() const override { return m_vcard; }
    IPresencePtr GetPresence() const override { return m_presence; }
    int GetStatus() const override { return m_presence->GetStatus(); }
    bool IsChatAvailable() const override { return m_chatAvailable; }
    bool IsFavorite() const override { return m_favorite; }
    bool SetFavorite(bool favorite) override;
    bool IsDeleted() const override { return m_deleted; }
    IAvatarPtr GetAvatar(int size) const override { return m_vcard->GetAvatar(size); }

private:
    explicit User(Link *link);

    QPointer<Link> m_link;
    QSharedPointer<VCard> m_vcard;
    QSharedPointer<Presence> m_presence;
    QJsonObject m_json;
    qint64 m_id = 0;
    QString m_account;
    bool m_chatAvailable = false;
    bool m_favorite = false;
    bool m_deleted = false;
};

} // namespace ks::chat::impl
