#pragma once

#include "libks/addressbook/avatarwrapperbase.h"

namespace ks::chat {
class IProfile;
class IVCard;
} // namespace ks::chat

namespace ks::addressbook {

/// The avatar of a user known to the server (an employee, the user's own profile) over the
/// chat card; with the profile bound, the user's own avatar can also be uploaded.
class LIBKS_EXPORT AvatarWrapper : public AvatarWrapperBase
{
    Q_OBJECT

public:
    AvatarWrapper();
    ~AvatarWrapper() override;

    bool SetAvatar(const QString &path) override;
    bool RemoveAvatar() override;
    bool CancelAvatar() override;
    virtual void SetVCard(const QSharedPointer<ks::chat::IVCard> &vcard);
    virtual void SetProfile(const QSharedPointer<ks::chat::IProfile> &profile);

protected:
    QString Name() const override;
    QSharedPointer<ks::chat::IAvatar> ChatAvatar() const override;

private:
    QSharedPointer<ks::chat::IProfile> m_profile;
    QSharedPointer<ks::chat::IVCard> m_vcard;
};

} // namespace ks::addressbook
