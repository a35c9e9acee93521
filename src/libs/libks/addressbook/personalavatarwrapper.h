#pragma once

#include "libks/addressbook/avatarwrapperbase.h"

namespace ks::chat {
class IContact;
}

namespace ks::addressbook {

/// The avatar of a personal contact over the chat service's contact object.
class LIBKS_EXPORT PersonalAvatarWrapper : public AvatarWrapperBase
{
    Q_OBJECT

public:
    PersonalAvatarWrapper();
    ~PersonalAvatarWrapper() override;

    bool SetAvatar(const QString &path) override;
    bool RemoveAvatar() override;
    /// Personal avatars cannot be cancelled: always false.
    bool CancelAvatar() override;
    virtual void SetChatContact(const QSharedPointer<ks::chat::IContact> &contact);

protected:
    QString Name() const override;
    QSharedPointer<ks::chat::IAvatar> ChatAvatar() const override;

private:
    QSharedPointer<ks::chat::IContact> m_contact;
};

} // namespace ks::addressbook
