/*
 * Gives the base avatar wrapper the name and picture of a chat contact and passes picture edits on
 * to that contact. SetChatContact ties the two together: it moves the signal connections to the
 * new object, refreshes the avatar and then announces it. Without a chat contact the name is empty
 * and SetAvatar returns false.
 */
#include "libks/addressbook/personalavatarwrapper.h"

#include "kschat/iavatar.h"
#include "kschat/icontact.h"
#include "libks/addressbook/avatarimages.h"

namespace ks::addressbook {

PersonalAvatarWrapper::PersonalAvatarWrapper()
    : AvatarWrapperBase(QColor())
{
}

PersonalAvatarWrapper::~PersonalAvatarWrapper() = default;

QString PersonalAvatarWrapper::Name() const
{
    if (!m_contact)
        return {};
    // The outer trim drops the joining space when one half is empty: "Anna" and "" give "Anna".
    return (
        m_contact->GetFirstName().trimmed() + QLatin1Char(' ') + m_contact->GetLastName().trimmed())
        .trimmed();
}

QSharedPointer<chat::IAvatar> PersonalAvatarWrapper::ChatAvatar() const
{
    return m_contact ? m_contact->GetAvatar(GetAvatarSize()) : chat::IAvatarPtr();
}

void PersonalAvatarWrapper::SetChatContact(const QSharedPointer<chat::IContact> &contact)
{
    // Cut first even when the same contact comes again, since connecting twice would double each
    // update.
    if (m_contact)
        m_contact->disconnect(this);
    if (contact) {
        connect(contact.data(), &chat::IContact::changed, this, &IAvatarWrapper::avatarUpdated);
        connect(contact.data(), &chat::IContact::added, this, &IAvatarWrapper::avatarUpdated);
        connect(contact.data(), &chat::IContact::avatarChanged, this,
            &PersonalAvatarWrapper::OnAvatarChanged);
    }
    m_contact = contact;
    UpdateAvatar();
    emit avatarUpdated();
}

bool PersonalAvatarWrapper::SetAvatar(const QString &path)
{
    return m_contact && m_contact->SetAvatar(path);
}

bool PersonalAvatarWrapper::RemoveAvatar()
{
    if (m_contact)
        m_contact->RemoveAvatar();
    return true;
}

bool PersonalAvatarWrapper::CancelAvatar()
{
    return false;
}

} // namespace ks::addressbook
