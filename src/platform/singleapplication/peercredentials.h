#pragma once

#include <QtCore/QtGlobal>

#include "singleapplication/singleapplication_export.h"

namespace singleapp {

/// Who is at the other end of a connected local socket.
class SINGLEAPPLICATION_EXPORT PeerCredentials
{
public:
    /// The effective user id of the peer of a connected Unix-domain socket, or -1 when
    /// the system cannot tell.
    static qint64 UserIdOf(qintptr socketDescriptor);
    /// The effective user id of this process.
    static uint CurrentUserId();
};

} // namespace singleapp
