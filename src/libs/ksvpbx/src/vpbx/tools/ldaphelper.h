#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "vpbx/ksvpbx_export.h"

namespace ks::vpbx::tools {

class IDomainDirectory;

/// The directory of the workstation's own domain, one per process, so that the user's object
/// GUID is looked up once.
KSVPBX_EXPORT QSharedPointer<IDomainDirectory> DefaultDomainDirectory();

/// Whether a domain controller of the workstation's domain accepts an LDAP connection, on
/// port 389 or, with `ssl`, 636. Blocks for up to the network time-out per controller.
KSVPBX_EXPORT bool IsLdapConnectionAvailable(bool ssl);
/// The object GUID of the current user, looked up anew (blocks); empty when unknown.
KSVPBX_EXPORT QString GetCurrentUserObjectGuid();
/// The same, looked up on the first call and kept for the life of the process.
KSVPBX_EXPORT QString CurrentUserObjectGuid();

} // namespace ks::vpbx::tools
