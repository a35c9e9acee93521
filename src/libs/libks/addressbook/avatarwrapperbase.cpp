/*
 * Joins a picture source with the drawing for avatar wrappers. A handler supplies the picture,
 * which is cut round, or initials on the current colour stand in when there is none. Subclasses
 * supply the name and the chat avatar and call UpdateAvatar when the avatar may have changed.
 */
#include "libks/addressbook/avatarwrapperbase.h"

#include "kschat/iavatar.h"
#include "libks/addressbook/avatarhandler.h"
#include "libks/addressbook/avatarimages.h"

namespace ks::addressbook {

AvatarWrapperBase::AvatarWrapperBase(const QColor &color)
    : m_handler(new AvatarHandler)
    , m_color(color)
{
    // The parent deletes the handler, so the raw pointer needs no cleanup.
    m_handler->setParent(this);
    connect(m_handler, &IAvatarHandler::avatarChanged, this, &IAvatarWrapper::avatarChanged);
    connect(m_handler, &IAvatarHandler::avatarUpdated, this, &IAvatarWrapper::avatarUpdated);
    // An avatarUpdated from the handler reaches avatarChanged by two routes, so listeners must
    // cope with repeats.
    connect(this, &IAvatarWrapper::avatarUpdated, this, &IAvatarWrapper::avatarChanged);
}

AvatarWrapperBase::~AvatarWrapperBase() = default;

void AvatarWrapperBase::UpdateAvatar()
{
    // ChatAvatar is pure virtual here, so this must not be called from the base constructor.
    m_handler->SetAvatar(ChatAvatar());
}

void AvatarWrapperBase::OnAvatarChanged()
{
    UpdateAvatar();
    QImage image;
    m_handler->GetAvatar(image);
}

QImage &AvatarWrapperBase::HandlerAvatar(QImage &image) const
{
    return m_handler->GetAvatar(image);
}

void AvatarWrapperBase::SetAvatarColor(const QColor &color)
{
    // No signal is raised; images already drawn keep the old colour until they are requested
    // again.
    m_color = color;
}

QColor AvatarWrapperBase::GetAvatarColor() const
{
    return m_color;
}

QImage &AvatarWrapperBase::GetAvatar(QImage &image)
{
    m_handler->GetAvatar(image);
    image = image.isNull() ? CreateInitialsAvatar(Name(), m_color) : MakeRoundAvatar(image);
    return image;
}

QString AvatarWrapperBase::GetAvatarPath() const
{
    return m_handler->GetAvatarPath();
}

bool AvatarWrapperBase::IsAvatarExist() const
{
    return m_handler->IsAvatarExist();
}

bool AvatarWrapperBase::IsEmpty() const
{
    return Name().isEmpty();
}

} // namespace ks::addressbook
