#pragma once

#include <QtCore/QString>

#include "vpbx/ksvpbx_export.h"

namespace ks::vpbx::tools {

/// The Windows domain of the user running the client, as the domain sign-in needs it. The
/// network operations block: callers run them on a worker thread. Implementations are
/// thread-safe.
class KSVPBX_EXPORT IDomainDirectory
{
public:
    virtual ~IDomainDirectory();

    /// The DNS domain, lower case; empty outside a domain. Does not touch the network.
    virtual QString Domain() const = 0;
    /// Whether a domain controller accepts an LDAP connection, on the plain or the TLS port.
    virtual bool IsConnectionAvailable(bool ssl) = 0;
    /// The object GUID of the user's directory entry, lower case without braces, or empty.
    /// Looked up on the first call and kept, an empty answer too.
    virtual QString CurrentUserObjectGuid() = 0;
};

} // namespace ks::vpbx::tools
