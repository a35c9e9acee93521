/*
 * Feeds ServerContact from a profile: the getters here supply the user, card, presence and
 * picture, and the base builds the id, name, numbers and status from them. Without a profile these
 * sources are null, so the contact has no id or name.
 */
#include "libks/addressbook/profilecontact.h"

#include "kschat/iavatar.h"
#include "kschat/iprofile.h"
#include "kschat/iuser.h"
#include "libks/addressbook/avatarimages.h"

namespace ks::addressbook {

ProfileContact::ProfileContact(const QSharedPointer<chat::IProfile> &profile, QObject *parent)
    : ServerContact(parent)
    , m_profile(profile)
{
    if (m_profile)
        RelayChanges(m_profile.data());
    // Called here and not in the base constructor, where the virtual GetAvatarObject would not yet
    // reach this class's override; m_profile must be set before it.
    ResetAvatar();
}

ProfileContact::~ProfileContact() = default;

IContactPtr ProfileContact::Create(const QSharedPointer<chat::IProfile> &profile)
{
    return IContactPtr(new ProfileContact(profile));
}

int ProfileContact::GetType() const
{
    return Profile;
}

QColor ProfileContact::GetAvatarColor() const
{
    // Fixed for the profile, while the base derives the colour from the id.
    return QColor(0, 204, 120, 255);
}

QSharedPointer<chat::IUser> ProfileContact::GetChatUser() const
{
    return m_profile ? m_profile->GetUser() : QSharedPointer<chat::IUser>();
}

QSharedPointer<chat::IVCard> ProfileContact::GetVCard() const
{
    return m_profile ? m_profile->GetVCard() : QSharedPointer<chat::IVCard>();
}

QSharedPointer<chat::IPresence> ProfileContact::GetPresence() const
{
    return m_profile ? m_profile->GetPresence() : QSharedPointer<chat::IPresence>();
}

QSharedPointer<chat::IProfile> ProfileContact::GetProfile() const
{
    return m_profile;
}

QSharedPointer<chat::IAvatar> ProfileContact::GetAvatarObject() const
{
    return m_profile ? m_profile->GetAvatar(GetAvatarSize()) : QSharedPointer<chat::IAvatar>();
}

} // namespace ks::addressbook
