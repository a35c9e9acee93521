#include "libks/login/permissions.h"

#include <QtCore/QMetaEnum>

#include <kschat/ipermissions.h>

namespace ks::login {

Permissions::Permissions(const QSharedPointer<ks::chat::IPermissions> &set)
    : m_set(set)
{
}

Permissions::~Permissions() = default;

QString Permissions::Name(Permission permission)
{
    return QString::fromLatin1(QMetaEnum::fromType<Permission>().valueToKey(permission));
}

bool Permissions::HasPermission(Permission permission) const
{
    return m_set && m_set->HasPermission(Name(permission));
}

} // namespace ks::login
