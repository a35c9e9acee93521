#pragma once

#include <QtCore/QMap>
#include <QtCore/QSharedPointer>

#include "libks/login/iaccessrights.h"

namespace ks::chat {
class IPermissions;
}

namespace ks::login {

class ILoginHost;

/// The access rights of the signed-in user, from the chat session's permission set. The chat
/// and SMS-mailing rights keep their last known value in the settings, so the client can
/// decide before the service has answered.
class LIBKS_EXPORT AppUserAccessRights : public IAccessRights
{
    Q_OBJECT

public:
    explicit AppUserAccessRights(ILoginHost *host, QObject *parent = nullptr);
    ~AppUserAccessRights() override;

    bool HasAccessRight(AccessRight right) const override;
    void SetPermissions(const QSharedPointer<ks::chat::IPermissions> &permissions);
    /// Writes the rights to the log.
    virtual void Print() const;

private slots:
    void OnPermissionsChanged();
    void OnServiceAvailabilityChanged();

private:
    QMap<int, bool> defaultRights() const;
    QMap<int, bool> rightsFromPermissions() const;

    ILoginHost *m_host = nullptr;
    QMap<int, bool> m_rights;
    QSharedPointer<ks::chat::IPermissions> m_permissions;
};

} // namespace ks::login
