/*
 * Binds a user's chat card, and optionally a profile with its upload operations, to the avatar
 * drawing of the base class. The base pulls the name and the avatar object through the two
 * overrides, signals of the card cause a refresh, and the profile's upload signals are passed on.
 * Binding a profile also replaces the card.
 */
#include "libks/addressbook/avatarwrapper.h"

#include "kschat/iavatar.h"
#include "kschat/iprofile.h"
#include "kschat/iuser.h"
#include "kschat/ivcard.h"
#include "libks/addressbook/avatarimages.h"

namespace ks::addressbook {

AvatarWrapper::AvatarWrapper()
    : AvatarWrapperBase(QColor(0, 204, 120))
{
}

AvatarWrapper::~AvatarWrapper() = default;

QString AvatarWrapper::Name() const
{
    const auto user = m_vcard ? m_vcard->GetUser() : chat::IUserPtr();
    return user ? user->GetName() : QString();
}

QSharedPointer<chat::IAvatar> AvatarWrapper::ChatAvatar() const
{
    return m_vcard ? m_vcard->GetAvatar(GetAvatarSize()) : chat::IAvatarPtr();
}

void AvatarWrapper::SetVCard(const QSharedPointer<chat::IVCard> &vcard)
{
    // Without this the previous card would go on triggering refreshes here.
    if (m_vcard)
        m_vcard->disconnect(this);
    if (vcard) {
        connect(vcard.data(), &chat::IVCard::changed, this, &IAvatarWrapper::avatarUpdated);
        connect(vcard.data(), &chat::IVCard::avatarChanged, this, &AvatarWrapper::OnAvatarChanged);
    }
    // The card is stored first because UpdateAvatar reads it through ChatAvatar. The signal comes
    // last, so listeners find the new name and avatar.
    m_vcard = vcard;
    UpdateAvatar();
    emit avatarUpdated();
}

void AvatarWrapper::SetProfile(const QSharedPointer<chat::IProfile> &profile)
{
    if (m_profile)
        m_profile->disconnect(this);
    if (profile) {
        SetVCard(profile->GetVCard());
        using P = chat::IProfile;
        connect(profile.data(), &P::avatarUploadFailed, this, &IAvatarWrapper::avatarUploadFailed);
        connect(profile.data(), &P::avatarUploaded, this, &IAvatarWrapper::avatarUploaded);
        connect(profile.data(), &P::avatarUploadCancelled, this,
            &IAvatarWrapper::avatarUploadCancelled);
        connect(
            profile.data(), &P::avatarUploadProgress, this, &IAvatarWrapper::avatarUploadProgress);
    } else {
        SetVCard({});
    }
    m_profile = profile;
}

bool AvatarWrapper::SetAvatar(const QString &path)
{
    // False means that no profile is bound or that it didn't accept the file; avatarUploading is
    // raised only for an accepted upload.
    if (!m_profile || !m_profile->UploadAvatar(path))
        return false;
    emit avatarUploading(path);
    return true;
}

bool AvatarWrapper::RemoveAvatar()
{
    if (m_profile) {
        m_profile->RemoveAvatar();
        emit avatarRemoving();
    }
    // True is returned without a profile too, so the result doesn't tell whether a removal was
    // requested.
    return true;
}

bool AvatarWrapper::CancelAvatar()
{
    if (m_profile)
        m_profile->CancelAvatarUpload();
    return true;
}

} // namespace ks::addressbook
