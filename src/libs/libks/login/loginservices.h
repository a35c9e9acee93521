#pragma once

#include "libks/login/chatlogin.h"
#include "libks/login/siplogin.h"
#include "libks/login/vpbxlogin.h"

#include <functional>

#include <libks/libks_export.h>

class QNetworkAccessManager;

namespace ks::login {

class ILoginHost;

/// What the login object is built from: the application around it, the process-wide network
/// access manager and the makers of the three back ends (the service hub passes the real
/// ones, tests their stand-ins).
struct LIBKS_EXPORT LoginServices
{
    ILoginHost *host = nullptr;
    QNetworkAccessManager *network = nullptr;
    VpbxLogin::SessionFactory createVpbxSession;
    ChatLogin::SessionFactory createChatSession;
    SipLogin::EngineLoginSource engineLogin;
    /// Runs the login's start (its back ends and the automatic sign-in) when the application
    /// is ready for it; empty: from the event loop, right after construction.
    std::function<void(std::function<void()> start)> scheduleStart;
};

} // namespace ks::login
