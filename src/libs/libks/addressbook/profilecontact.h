#pragma once

#include "libks/addressbook/servercontact.h"

namespace ks::chat {
class IProfile;
}

namespace ks::addressbook {

/// The signed-in user's own profile as a contact, so the user's numbers, avatar and
/// presence appear wherever contacts do.
class LIBKS_EXPORT ProfileContact : public ServerContact
{
    Q_OBJECT

public:
    explicit ProfileContact(
        const QSharedPointer<chat::IProfile> &profile, QObject *parent = nullptr);
    ~ProfileContact() override;

    static IContactPtr Create(const QSharedPointer<chat::IProfile> &profile);

    int GetType() const override;
    QColor GetAvatarColor() const override;
    QSharedPointer<chat::IUser> GetChatUser() const override;
    QSharedPointer<chat::IVCard> GetVCard() const override;
    QSharedPointer<chat::IPresence> GetPresence() const override;
    QSharedPointer<chat::IProfile> GetProfile() const;

protected:
    QSharedPointer<chat::IAvatar> GetAvatarObject() const override;

private:
    QSharedPointer<chat::IProfile> m_profile;
};

} // namespace ks::addressbook
