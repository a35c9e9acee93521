#pragma once

#include "ksdiagnost/iclientinfo.h"

#include <ksdiagnost/ksdiagnost_export.h>

namespace ks::diagnost::adapters {

/// What the channel's server adapter reports to the crash server that owns it.
class KSDIAGNOST_EXPORT ICrashGenerationServerCallback
{
public:
    virtual ~ICrashGenerationServerCallback() = default;
    virtual void ClientConnected(const IClientInfoPtr &client) = 0;
    /// The client may be empty: a connection that closed before its process id arrived.
    virtual void ClientExited(const IClientInfoPtr &client) = 0;
};

/// The server side's adapter over the local server.
class KSDIAGNOST_EXPORT ICrashGenerationServer
{
public:
    virtual ~ICrashGenerationServer() = default;
    virtual bool Listen() = 0;
};

} // namespace ks::diagnost::adapters
