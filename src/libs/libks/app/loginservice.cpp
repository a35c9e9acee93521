/*
 * Puts the client's sign-in behind ILoginService: questions go on to Login, and Login's signals
 * come out again as the signals of the interface. Two flags are kept here, both driven by those
 * signals: whether ready has been emitted, and whether a product sign-on waits for the browser.
 * The constructor makes all the connections, so the flags follow Login from the start.
 */
#include "libks/app/loginservice.h"

#include <QtCore/QUrl>

#include "common/logger/logger.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "libks/login/login.h"
#include "vpbx/ivpbx.h"

KS_LOG_CATEGORY("libks.login");

namespace ks::app {

using ks::login::Login;

LoginService::LoginService(const ks::login::LoginServices &services, QObject *parent)
    : ILoginService(parent)
    , m_login(new Login(services, this))
{
    connect(m_login, &Login::ready, this, [this] {
        // Set before the signal goes out, so a slot that asks IsReady gets true.
        m_ready = true;
        emit ready();
    });
    connect(m_login, &Login::registered, this, [this] {
        LOG_INFO() << "Signed in: virtual PBX, chat and SIP registered as " << SipIdentity();
        emit registered();
    });
    connect(m_login, &Login::unregistered, this, &ILoginService::unregistered);
    connect(m_login, &Login::anyUnregistered, this, &ILoginService::anyUnregistered);
    connect(m_login, &Login::chatRegistered, this, &ILoginService::chatRegistered);
    connect(m_login, &Login::chatAuthorized, this, &ILoginService::chatAuthorized);
    connect(m_login, &Login::chatUnauthorized, this, &ILoginService::chatUnauthorized);
    connect(m_login, &Login::passwordLoginStarted, this, &ILoginService::passwordLoginStarted);
    connect(m_login, &Login::ldapAuthorized, this, &ILoginService::ldapAuthorized);
    connect(m_login, &Login::userChanged, this, &LoginService::userChanged);
    // A product sign-on waits for the browser from its start until it ends either way.
    connect(m_login, &Login::loginWithSsoStarted, this, [this] { m_ssoWaiting = true; });
    // The braced list takes only signals of one and the same pointer type; a signal with other
    // parameters has to be connected on its own.
    for (auto ended : { &Login::ssoAuthorized, &Login::registered, &Login::unregistered })
        connect(m_login, ended, this, [this] { m_ssoWaiting = false; });
    connect(m_login, &Login::ssoAuthFailed, this, [this] { m_ssoWaiting = false; });
}

// Login is deleted as a Qt child by the QObject destructor, which cuts the connections first, so
// the lambdas above do not run on a half-destroyed object.
LoginService::~LoginService() = default;

bool LoginService::IsRegistered() const
{
    return m_login->IsRegistered();
}

bool LoginService::IsSipRegistered() const
{
    return m_login->IsSipRegistered();
}

bool LoginService::IsChatRegistered() const
{
    return m_login->IsChatRegistered();
}

bool LoginService::IsVpbxRegistered() const
{
    return m_login->IsVpbxRegistered();
}

bool LoginService::IsAutoLogin() const
{
    return m_login->IsAutoLogin();
}

QString LoginService::CurrentAccount() const
{
    return m_login->GetAccount();
}

QString LoginService::SipIdentity() const
{
    return m_login->GetCache().sipId();
}

QString LoginService::UserLogin() const
{
    return m_login->GetCache().name();
}

QString LoginService::UserId() const
{
    // Without a session or a profile, or with user id 0, the answer is an empty string, not "0".
    const auto session = m_login->GetChatSession();
    const auto profile = session ? session->GetProfile() : nullptr;
    if (!profile || profile->GetUserId() == 0)
        return QString();
    return QString::number(profile->GetUserId());
}

QString LoginService::ProductId() const
{
    return m_login->GetProductId();
}

QString LoginService::AuthApiUrl() const
{
    const auto vpbx = m_login->GetVpbxSession();
    return vpbx ? vpbx->GetAuthApiUrl() : QString();
}

QSharedPointer<ks::chat::ISession> LoginService::GetChatSession() const
{
    return m_login->GetChatSession();
}

ks::phone::IACSFactory *LoginService::GetCallControlFactory() const
{
    // The raw pointer carries no ownership: it is good only while the session lives, so callers
    // should ask again rather than keep it.
    return m_login->GetVpbxSession().data();
}

bool LoginService::IsWaitingForSsoRedirect() const
{
    // Two kinds of sign-in wait for a browser: the product sign-on, followed by the flag, and the
    // OIDC sign-in, whose state Login keeps.
    return m_ssoWaiting || m_login->isLoggingInWithOidc();
}

void LoginService::HandleSsoRedirect(const QUrl &url)
{
    // The login drops a redirect no browser sign-in of ours waits for.
    m_login->vpbx()->processOidcRedirect(url);
}

void LoginService::LoginWithSso(const QString &productId)
{
    m_login->loginWithSso(productId);
}

} // namespace ks::app
