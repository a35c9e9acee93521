/*
 * Free functions that forward to one process-wide LdapDirectory, so the cached object GUID is
 * shared between them and the callers of DefaultDomainDirectory.
 */
#include "vpbx/tools/ldaphelper.h"

#include "vpbx/tools/ldapdirectory.h"

namespace ks::vpbx::tools {

namespace {

QSharedPointer<LdapDirectory> DefaultLdapDirectory()
{
    // Built on first use; C++ guarantees that concurrent first callers get the same instance.
    static const QSharedPointer<LdapDirectory> directory(new LdapDirectory());
    return directory;
}

} // namespace

QSharedPointer<IDomainDirectory> DefaultDomainDirectory()
{
    return DefaultLdapDirectory();
}

bool IsLdapConnectionAvailable(bool ssl)
{
    return DefaultLdapDirectory()->IsConnectionAvailable(ssl);
}

QString GetCurrentUserObjectGuid()
{
    return DefaultLdapDirectory()->LookUpCurrentUserObjectGuid();
}

QString CurrentUserObjectGuid()
{
    return DefaultLdapDirectory()->CurrentUserObjectGuid();
}

} // namespace ks::vpbx::tools
