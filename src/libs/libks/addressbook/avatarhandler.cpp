/*
 * Supplies the picture file of a chat avatar and starts the download when the file is missing.
 * While a replacement is on its way, a copy of the previous picture is served. The signals tell
 * the owner when to ask again, and avatarUpdated always brings avatarChanged with it.
 */
#include "libks/addressbook/avatarhandler.h"

#include "kschat/iavatar.h"

namespace ks::addressbook {

AvatarHandler::AvatarHandler()
{
    connect(this, &IAvatarHandler::avatarUpdated, this, &IAvatarHandler::avatarChanged);
}

AvatarHandler::~AvatarHandler() = default;

QImage &AvatarHandler::GetAvatar(QImage &image)
{
    // Asking for the picture is what starts the download. The state is read again below, so the
    // call that starts it can already return the cached picture.
    if (m_avatar && !m_avatar->IsExists() && !m_avatar->IsDownloading())
        m_avatar->Download();
    if (m_avatar && m_avatar->IsDownloading() && !m_cached.isNull())
        image = m_cached;
    else if (!IsAvatarExist())
        image = QImage();
    else
        image = QImage(m_avatar->FileName());
    return image;
}

QString AvatarHandler::GetAvatarPath() const
{
    return m_avatar ? m_avatar->FileName() : QString();
}

bool AvatarHandler::IsAvatarExist() const
{
    return m_avatar && m_avatar->IsExists();
}

void AvatarHandler::SetAvatar(const QSharedPointer<chat::IAvatar> &avatar)
{
    if (avatar == m_avatar)
        return;
    if (m_avatar)
        m_avatar->disconnect(this);
    if (avatar) {
        connect(
            avatar.data(), &chat::IAvatar::downloaded, this, &AvatarHandler::OnAvatarDownloaded);
        // A download error keeps the old picture; the next request tries again.
    }
    // The old picture stays on screen while the new one downloads.
    if (IsAvatarExist() && avatar && !avatar->IsExists()) {
        QImage current;
        // This has to run before m_avatar is replaced, because GetAvatar reads the file of the
        // current avatar.
        m_cached = GetAvatar(current);
    }
    m_avatar = avatar;
    if (avatar)
        emit avatarChanged();
    else
        emit avatarUpdated();
}

void AvatarHandler::OnAvatarDownloaded()
{
    // The copy is dropped before the signal, so a listener that asks at once can't be given the
    // old picture.
    m_cached = QImage();
    emit avatarUpdated();
}

} // namespace ks::addressbook
