/*
 * Asks the kernel for the effective user ids at both ends of a local socket, which LocalPeer
 * compares.
 */
#include "singleapplication/peercredentials.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace singleapp {

qint64 PeerCredentials::UserIdOf(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return -1;
    struct ucred credentials = {};
    socklen_t length = sizeof(credentials);
    // The kernel records these ids when the peer connects or starts listening.
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
            &length) != 0 ||
        length != sizeof(credentials))
        return -1;
    return static_cast<qint64>(credentials.uid);
}

uint PeerCredentials::CurrentUserId()
{
    return static_cast<uint>(::geteuid());
}

} // namespace singleapp
