#pragma once

#include "libks/login/chatlogin.h"
#include "libks/login/siplogin.h"
#include "libks/login/vpbxlogin.h"

class QNetworkAccessManager;

namespace ks::login {

class ILoginHost;

/// What the login object is built from: the application around it, the process-wide network
/// access manager and the makers of the three back ends (the service hub passes the real
/// ones, tests their stand-ins).
struct LoginServices
{
    ILoginHost *host = nullptr;
    QNetworkAccessManager *network = nullptr;
    VpbxLogin::SessionFactory createVpbxSession;
    ChatLogin::SessionFactory createChatSession;
    SipLogin::EngineLoginSource engineLogin;
};

} // namespace ks::login
