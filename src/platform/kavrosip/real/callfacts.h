#pragma once

#include <string>

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// What the SIP dialog tells of a call, as the stack thread last saw it.
struct KVSIP_API CallFacts
{
    std::string callId;
    std::string localUri, localContact, localTag;
    std::string remoteUri, remoteContact, remoteDisplay, remoteTag;
    std::string localSdp, remoteSdp;
    std::string codec;
    std::string userAgent;
};

} // namespace KavroSIP::Real
