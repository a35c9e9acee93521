/*
 * Presents the login object as the window's session by relaying its signals and answering
 * questions from its current state. Nothing is copied except the flag for a sign-in from the
 * stored data, which is read once at construction and falls at the first event that settles that
 * sign-in. The chat session is a separate object that can appear later, so its status signal is
 * connected again each time the login reports ready. Without a login object the queries give
 * false, empty or zero values.
 */
#include "qmlapp/services/loginwindowsession.h"

#include "kschat/isession.h"
#include "libks/login/login.h"

using ks::login::BaseServiceLogin;
using ks::login::Login;

namespace {

// Gives null both without a login and for a value outside the enum, so callers test the result
// once.
BaseServiceLogin *ServiceLogin(const Login *login, IWindowSession::Service service)
{
    if (!login)
        return nullptr;
    switch (service) {
    case IWindowSession::Service::Chat:
        return login->chat();
    case IWindowSession::Service::Vpbx:
        return login->vpbx();
    case IWindowSession::Service::Sip:
        return login->sip();
    }
    return nullptr;
}

} // namespace

LoginWindowSession::LoginWindowSession(Login *login, QObject *parent)
    : IWindowSession(parent)
    , m_login(login)
{
    if (!login)
        return;
    // The new chat session is followed before ready goes out, so a status change made by a
    // listener of ready is already relayed.
    connect(login, &Login::ready, this, [this] {
        followChatSession();
        emit ready();
    });
    connect(login, &Login::authorized, this, &IWindowSession::authorized);
    connect(login, &Login::registered, this, &IWindowSession::registered);
    connect(login, &Login::unauthorized, this, &IWindowSession::unauthorized);
    connect(login, &Login::unregistering, this, &IWindowSession::unregistering);
    connect(login, &Login::unregistered, this, &IWindowSession::unregistered);
    connect(login, &Login::userChanged, this, &IWindowSession::userChanged);
    for (Service service : { Service::Chat, Service::Vpbx, Service::Sip })
        if (BaseServiceLogin *serviceLogin = ServiceLogin(login, service))
            connect(serviceLogin, &BaseServiceLogin::stateChanged, this,
                &IWindowSession::serviceStateChanged);
    // The session is made when the login initialises, which may have happened already.
    followChatSession();
    // The stored sign-in holds until it is answered, either way, or the person takes over.
    m_fromCache = login->SignsInFromCache();
    if (!m_fromCache)
        return;
    // These are connected after the relays above, and Qt calls slots in connection order. On
    // authorized, for example, the window hears of the sign-in first and only then that the stored
    // one is over, so it does not see a gap between the two. A braced list must hold pointers of
    // one type, so signals with other parameters need a connect of their own.
    for (const auto ends : { &Login::authorized, &Login::registered, &Login::unauthorized,
             &Login::unregistered, &Login::passwordLoginStarted, &Login::loginWithSsoStarted,
             &Login::registeringByAuthCode, &Login::ssoAuthorized })
        connect(login, ends, this, &LoginWindowSession::endSignInFromCache);
    connect(login, &Login::authFailed, this, &LoginWindowSession::endSignInFromCache);
    connect(login, &Login::registerFailed, this, &LoginWindowSession::endSignInFromCache);
    connect(login, &Login::ssoAuthFailed, this, &LoginWindowSession::endSignInFromCache);
    connect(login, &Login::requestSelectSipId, this, &LoginWindowSession::endSignInFromCache);
    connect(login, &Login::requestSelectSsoProvider, this, &LoginWindowSession::endSignInFromCache);
    connect(
        login, &Login::twoFactorAuthParamsReceived, this, &LoginWindowSession::endSignInFromCache);
}

// One sign-in can raise several of the connected signals, such as authorized and then registered;
// only the first one changes the flag and is announced.
void LoginWindowSession::endSignInFromCache()
{
    if (!m_fromCache)
        return;
    m_fromCache = false;
    emit signingInFromCacheChanged();
}

void LoginWindowSession::followChatSession()
{
    // The constructor and a later ready may both find the same session. Without this disconnect
    // each status change would then be relayed twice. Disconnecting an empty connection does no
    // harm on the first call.
    disconnect(m_statusConnection);
    if (const ks::chat::ISessionPtr session = m_login ? m_login->GetChatSession() : nullptr)
        m_statusConnection = connect(session.data(), &ks::chat::ISession::statusChanged, this,
            &IWindowSession::statusChanged);
}

// Looks at the state right now, so it turns false while a service reconnects; wasRegistered is the
// one to ask whether the sign-in had completed.
bool LoginWindowSession::isRegistered(Service service) const
{
    const BaseServiceLogin *login = ServiceLogin(m_login, service);
    return login && login->GetState() == BaseServiceLogin::kRegistered;
}

bool LoginWindowSession::wasRegistered(Service service) const
{
    const BaseServiceLogin *login = ServiceLogin(m_login, service);
    return login && login->WasRegistered();
}

bool LoginWindowSession::isLogoutByUser() const
{
    return m_login && m_login->IsLogoutByUser();
}

QString LoginWindowSession::account() const
{
    return m_login ? m_login->GetAccount() : QString();
}

QString LoginWindowSession::sipId() const
{
    return m_login ? m_login->GetCache().sipId() : QString();
}

bool LoginWindowSession::chatAccessAllowed() const
{
    return m_login && m_login->HasAccessRight(ks::login::AccessRight::ChatAccess);
}

bool LoginWindowSession::smsAccessAllowed() const
{
    return m_login && m_login->HasAccessRight(ks::login::AccessRight::SmsMailingAccess);
}

// The 0 given without a session differs from DoNotDisturbStatus, so a missing session does not
// read as do-not-disturb.
int LoginWindowSession::userStatus() const
{
    const ks::chat::ISessionPtr session = m_login ? m_login->GetChatSession() : nullptr;
    return session ? session->GetStatus() : 0;
}

QDateTime LoginWindowSession::doNotDisturbUntil() const
{
    const ks::chat::ISessionPtr session = m_login ? m_login->GetChatSession() : nullptr;
    return session ? session->GetOccupiedUntil() : QDateTime();
}

void LoginWindowSession::logout(bool byUser, bool unauthorize)
{
    if (m_login)
        m_login->logout(byUser, unauthorize);
}
