#pragma once

#include <QtCore/QSharedPointer>

#include "vpbx/timings.h"

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx {

namespace tools {
class IDomainDirectory;
}

/// What a session is made with besides its network manager.
struct KSVPBX_EXPORT SessionOptions
{
    Timings timings;
    /// Where the Windows-domain sign-in finds the user's directory object; null: the
    /// workstation's domain over LDAP, looked up once per process.
    QSharedPointer<tools::IDomainDirectory> directory;
};

} // namespace ks::vpbx
