/*
 * Drives the virtual PBX session for several ways of signing in and turns its signals into a login
 * state and signals of its own. initialize() has to come first: it creates the session and the
 * browser sign-in, and without a session the login methods start nothing. They record the login
 * type, which confirmCode() and loginWithTokens() read later, while the state itself follows the
 * session's signals. The browser sign-in ends in loginWithTokens(), which also serves direct token
 * logins.
 */
#include "libks/login/vpbxlogin.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include "common/logger/logger.h"
#include "ksidentity/identity.h"
#include "libks/login/ssologin.h"

KS_LOG_CATEGORY("libks.vpbxlogin");

namespace ks::login {

using ks::vpbx::IVPBX;

const QString VpbxLogin::kChatDomain = QStringLiteral("chat.ksolvek.ru");

namespace {
const QString kAppName = QStringLiteral(KS_PRODUCT_NAME);
const QString kUserAgent = QStringLiteral(KS_PRODUCT_NAME "/" KS_CLIENT_VERSION);
} // namespace

VpbxLogin::VpbxLogin(SessionFactory createSession, QNetworkAccessManager *network, QObject *parent)
    : BaseServiceLogin(parent)
    , m_createSession(std::move(createSession))
    , m_network(network)
{
}

VpbxLogin::~VpbxLogin() = default;

void VpbxLogin::initialize()
{
    // Once a session exists a second call changes nothing; if the factory returned null, a later
    // call tries again.
    if (m_session || !m_createSession)
        return;
    m_session = m_createSession();
    if (!m_session)
        return;
    if (!m_wsabApiUrl.isEmpty())
        m_session->SetAddressBookApiUrl(m_wsabApiUrl);
    if (!m_clientApiUrl.isEmpty())
        m_session->SetClientApiUrl(m_clientApiUrl);
    if (!m_authApiUrl.isEmpty())
        m_session->SetAuthApiUrl(m_authApiUrl);
    m_ssoLogin = new SsoLogin(m_network, this);
    // Read back after the setters above, so the browser sign-in uses the address the session
    // reports, also when no URL was given here.
    m_ssoLogin->setAuthUrl(m_session->GetAuthApiUrl());
    m_ssoLogin->setDeviceId(m_session->GetDeviceId());
    connect(m_ssoLogin, &SsoLogin::finished, this,
        [this](
            const SsoLogin::SipList &sips, const QString &authToken, const QString &refreshToken) {
            // The accounts go out before the token login starts, so listeners of sipAuthReceived
            // have them before the session begins to register.
            onSipListReceived(sips);
            loginWithTokens(authToken, refreshToken);
        });
    connect(m_ssoLogin, &SsoLogin::failed, this, &VpbxLogin::oidcAuthFailed);
    m_session->SetUserAgent(kUserAgent);
    m_session->SetApp(kAppName);
    // Connected before the session is announced, so signals caused by a listener of
    // vpbxSessionReady are not missed.
    connectSession();
    emit vpbxSessionReady(m_session.data());
}

void VpbxLogin::connectSession()
{
    IVPBX *session = m_session.data();
    connect(session, &IVPBX::registering, this, [this] { setState(kRegistering); });
    // For a token login, registration completes it. Other login types wait for the authorization
    // parameters, and onAuthParamsReceived() then sets the state.
    connect(session, &IVPBX::registered, this, [this] {
        m_vpbxRegistered = true;
        if (m_tokenLogin)
            setState(kRegistered);
    });
    connect(session, &IVPBX::unregistered, this, [this] {
        m_vpbxRegistered = false;
        setState(kUnregistered);
    });
    connect(session, &IVPBX::authParamsReceived, this, &VpbxLogin::onAuthParamsReceived);
    connect(session, &IVPBX::passwordChanged, this, &VpbxLogin::passwordChanged);
    connect(session, &IVPBX::productIdReceived, this, &VpbxLogin::productIdReceived);
    connect(session, &IVPBX::twoFactorAuthParamsReceived, this,
        &VpbxLogin::twoFactorAuthParamsReceived);
    connect(session, &IVPBX::waiting, this, &VpbxLogin::codeSent);
    connect(session, &IVPBX::sipListReceived, this, &VpbxLogin::onSipListReceived);
    connect(session, &IVPBX::ssoProvidersReceived, this, &VpbxLogin::onSsoProvidersReceived);
    connect(session, &IVPBX::ssoAuthorized, this, &VpbxLogin::ssoAuthorized);
    connect(session, &IVPBX::ssoUrlReceived, this, [this](const QString &url, const QString &) {
        // The identity provider's page is where the user types a password: never over
        // plain HTTP. The sign-on then ends, said, rather than wait for a page never opened.
        const QUrl address(url);
        if (address.scheme() != QLatin1String("https")) {
            LOG_WARN() << "vpbx.login: refused to open a sign-on page "
                          "that is not https";
            emit ssoAuthFailed(0, tr("Страница входа через SSO не защищена: вход отменён"));
            if (m_session)
                m_session->CancelSsoLogin();
            return;
        }
        QDesktopServices::openUrl(address);
    });
    connect(session, &IVPBX::authTokenChanged, this, &VpbxLogin::authTokenChanged);
    connect(session, &IVPBX::refreshTokenChanged, this, &VpbxLogin::refreshTokenChanged);
    connect(session, &IVPBX::unauthorized, this, &VpbxLogin::unauthorized);
    connect(session, &IVPBX::failed, this, &VpbxLogin::failed);
    connect(session, &IVPBX::ldapFailed, this, &VpbxLogin::ldapAuthFailed);
    connect(session, &IVPBX::ldapAuthorized, this, &VpbxLogin::ldapAuthorized);
    connect(session, &IVPBX::ssoFailed, this, &VpbxLogin::ssoAuthFailed);
}

// The chat account is the abonentId, an at sign and kChatDomain. It is emitted before the state
// can change to registered, so listeners of the state already know the account. A productId of 0
// is not announced.
void VpbxLogin::onAuthParamsReceived(const IVPBX::AuthorizationParams &params)
{
    emit accountReceived(QStringLiteral("%1@%2").arg(params.abonentId).arg(kChatDomain));
    if (params.productId != 0)
        emit productIdReceived(QString::number(params.productId));
    if (m_vpbxRegistered)
        setState(kRegistered);
}

void VpbxLogin::onSipListReceived(const IVPBX::SipAccounts &sips)
{
    AuthDataList list;
    list.reserve(sips.size());
    for (const auto &sip : sips)
        list.append(AuthData { sip.first, sip.second });
    emit sipAuthReceived(list);
}

void VpbxLogin::onSsoProvidersReceived(const QList<IVPBX::SsoProvider> &providers)
{
    QList<SsoProvider> list;
    for (const auto &provider : providers) {
        // Inactive and nameless providers are not offered. The number becomes decimal text here, 7
        // turning into "7", while selectSsoProvider() takes it as a number again.
        if (!provider.active || provider.providerName.isEmpty())
            continue;
        list.append(SsoProvider { QString::number(provider.providerId), provider.providerName });
    }
    emit ssoProvidersReceived(list);
}

void VpbxLogin::logBadState(const char *operation) const
{
    LOG_ERROR() << QStringLiteral("vpbx.login %1: bad state for %2")
                       .arg(GetStateName(), QString::fromLatin1(operation));
}

void VpbxLogin::loginWithPassword(const QString &login, const QString &password)
{
    // A call during another login is logged and dropped before setLoginType(), so the type that
    // confirmCode() relies on stays that of the running login.
    if (GetState() != kUnregistered || !m_session)
        return logBadState("loginWithPassword");
    setLoginType(kPassword);
    m_session->Login(login, password);
}

void VpbxLogin::loginWithCode(const QString &login)
{
    setLoginType(kCode);
    if (m_session)
        m_session->Login(login);
}

void VpbxLogin::loginWithLdap()
{
    if (GetState() != kUnregistered || !m_session)
        return logBadState("loginWithLdap");
    setLoginType(kLDAP);
    m_session->LoginWithLdap();
}

void VpbxLogin::loginWithSso(const QString &productUuid)
{
    if (GetState() != kUnregistered || !m_session)
        return logBadState("loginWithSso");
    setLoginType(kSSO);
    m_session->LoginWithSso(productUuid);
}

void VpbxLogin::loginWithOidc()
{
    if (GetState() != kUnregistered || !m_session)
        return logBadState("loginWithOidc");
    // The state stays unregistered while the user is in the browser, and that is what lets
    // loginWithTokens() pass its own state check when the sign-in finishes.
    setLoginType(kOIDC);
    m_ssoLogin->login();
}

bool VpbxLogin::isOidcLoginInProgress() const
{
    return m_ssoLogin && m_ssoLogin->isInProgress();
}

// Switching it off makes a later redirect be dropped. Switching it on without a sign-in under way
// gains nothing: the redirect then fails on the empty challenge.
void VpbxLogin::setOidcLoginInProgress(bool on)
{
    if (m_ssoLogin)
        m_ssoLogin->setInProgress(on);
}

void VpbxLogin::processOidcRedirect(const QUrl &url)
{
    // Only a sign-in this process started may be continued by a link.
    if (isOidcLoginInProgress())
        m_ssoLogin->processRedirect(url);
}

void VpbxLogin::loginWithTokens(const QString &authToken, const QString &refreshToken)
{
    if (GetState() != kUnregistered || !m_session)
        return logBadState("loginWithTokens");
    // Tokens from the browser sign-in keep the type kOIDC and do not set m_tokenLogin, so that
    // login waits for the authorization parameters. A direct token login counts as registered as
    // soon as the session does.
    if (GetLoginType() != kOIDC) {
        setLoginType(kToken);
        m_tokenLogin = true;
    }
    m_session->LoginWithTokens(authToken, refreshToken);
}

void VpbxLogin::confirmCode(const QString &code)
{
    if (!m_session)
        return;
    // The type recorded by the login call picks the operation: a code login confirms its one-time
    // code, a password login its second factor.
    switch (GetLoginType()) {
    case kCode:
        m_session->ConfirmCode(code);
        break;
    case kPassword:
        m_session->Confirm2FaCode(code);
        break;
    default:
        LOG_ERROR() << QStringLiteral("vpbx.login %1: bad login type for code confirmation: %2")
                           .arg(GetStateName())
                           .arg(int(GetLoginType()));
        break;
    }
}

void VpbxLogin::selectSsoProvider(int id)
{
    // A provider is chosen in the middle of a login, so this needs kRegistering where the login
    // methods need kUnregistered.
    if (GetState() != kRegistering || !m_session)
        return logBadState("selectSsoProvider");
    m_session->SelectSsoProvider(id);
}

void VpbxLogin::cancelSsoLogin()
{
    if (m_session)
        m_session->CancelSsoLogin();
}

void VpbxLogin::logout()
{
    if (GetState() == kUnregistered || !m_session)
        return logBadState("logout");
    // Cleared so that a following password login waits for its authorization parameters again.
    m_tokenLogin = false;
    m_session->Logout();
}

} // namespace ks::login
