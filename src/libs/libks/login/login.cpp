/*
 * Signs the user in to the virtual PBX, the chat and SIP and folds their three states into one.
 * initialize() connects and starts the services; once all are unregistered, CheckInitialized emits
 * ready() and AutoLogin tries the stored sign-in. The virtual PBX delivers the SIP accounts,
 * selectSipId caches the chosen one, and m_order starts the other services with it. Each service's
 * state change passes through CheckInitialized, UpdateState and CheckConnectionLost, which finish
 * a sign-in or logout or begin a reconnect. m_cache holds the tokens and account that these steps
 * share.
 */
#include "libks/login/login.h"

#include <QtCore/QDateTime>
#include <QtCore/QMetaEnum>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <utility>

#include "common/logger/logger.h"
#include "common/shell/devinfo.h"
#include "common/tools/sleepwatcher.h"
#include "libks/login/appuseraccessrights.h"
#include "libks/login/loginhost.h"
#include "libks/login/srtpsettingsmonitor.h"
#include "libks/login/storedaccounts.h"

#include <kschat/isession.h>

KS_LOG_CATEGORY("libks.login");

namespace ks::login {

namespace {

// These path helpers give an empty string when there is no host.
QString settingsFile(const ILoginHost *host)
{
    return host ? host->settingsFolder() + QStringLiteral("/settings.ini") : QString();
}

QString cacheFile(const ILoginHost *host)
{
    return host ? host->cacheFolder() + QStringLiteral("/logincache.dat") : QString();
}

QString oldAccountsFile(const ILoginHost *host)
{
    return host ? host->cacheFolder() + QStringLiteral("/sipcache.dat") : QString();
}

} // namespace

// Calls stateKey(), so it works only inside Login's methods and in lambdas that capture this.
#define LOGIN_LOG(level)                                                                           \
    KS_LOG_TO(ks_logCategory, ::common::logger::level) << "app.login [" << stateKey() << "]: "

// The migration of old accounts works on the same cache and settings paths that m_cache opens.
// Which of the two runs first follows from the order of the members in the class, not from this
// list, so moving those members can change what m_cache finds.
Login::Login(const LoginServices &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_carriedOverPassword(migrateStoredAccounts(
          oldAccountsFile(services.host), cacheFile(services.host), settingsFile(services.host)))
    , m_cache(settingsFile(services.host), cacheFile(services.host))
{
    // The three logins are children of this object and are deleted with it. They have to exist
    // before DeclareOrder, which stores their pointers.
    m_sip = new SipLogin(m_services.engineLogin, this);
    m_chat = new ChatLogin(m_services.createChatSession, m_services.network, m_services.host, this);
    m_vpbx = new VpbxLogin(m_services.createVpbxSession, m_services.network, this);
    DeclareOrder();
    m_registerTimer = new QTimer(this);
    // Created without a QObject parent, so the shared pointer alone decides its lifetime.
    m_accessRights = QSharedPointer<AppUserAccessRights>::create(m_services.host);

    qRegisterMetaType<SipLogin *>("SipLogin");
    qRegisterMetaType<ChatLogin *>("ChatLogin");
    qRegisterMetaType<VpbxLogin *>("VpbxLogin");

    // The addresses must be set before initialize(): ChatLogin, for one, merely stores them and
    // passes them on when it creates its session.
    m_vpbx->SetAuthApiUrl(m_cache.vpbxAuthApiUrl());
    m_vpbx->SetWsabApiUrl(m_cache.vpbxWsabApiUrl());
    m_vpbx->SetClientApiUrl(m_cache.vpbxClientApiUrl());
    m_chat->SetApiUrl(m_cache.chatApiUrl());
    m_chat->SetFilesApiUrl(m_cache.chatFilesApiUrl());
    m_chat->SetVcsApiUrl(m_cache.chatVcsApiUrl());
    if (m_services.host)
        common::shell::DeviceInfo::SetAlternativeDeviceId(m_services.host->alternativeDeviceId());

    // Waits for the event loop, so the host is not called back while this object is still being
    // constructed.
    QTimer::singleShot(0, this, [this] {
        if (m_services.host && !m_cache.chatWebUrl().isEmpty())
            m_services.host->setKsWebUrl(m_cache.chatWebUrl());
    });
    // The scheduler may keep the callback longer than this object lives, hence the QPointer.
    // Without a scheduler the call is queued, which gives the creator time to connect its slots
    // before the first signals.
    if (m_services.scheduleStart)
        m_services.scheduleStart([self = QPointer<Login>(this)] {
            if (self)
                self->initialize();
        });
    else
        QMetaObject::invokeMethod(this, &Login::initialize, Qt::QueuedConnection);
}

Login::~Login() = default;

// The virtual PBX stage has a recover callback but no start or end, because its sign-in needs
// tokens or user input rather than a SIP account. The chat and SIP stages get the account as an
// argument.
void Login::DeclareOrder()
{
    // The virtual PBX first: the user or the automatic login starts it, and it hands out the
    // SIP account. The chat starts as soon as that account is chosen; SIP once the virtual PBX
    // and the chat are registered.
    ServiceOrder::Stage vpbx;
    vpbx.name = QStringLiteral("VPBX");
    vpbx.service = m_vpbx;
    vpbx.recover = [this] { RecoverVpbx(); };

    ServiceOrder::Stage chat;
    chat.name = QStringLiteral("Chat");
    chat.service = m_chat;
    chat.start = [this](
                     const AuthData &account) { m_chat->login(account.sipId, account.password); };
    chat.end = [this] { m_chat->logout(false); };
    chat.startsOnAccountChoice = true;

    ServiceOrder::Stage sip;
    sip.name = QStringLiteral("SIP");
    sip.service = m_sip;
    sip.start = [this](const AuthData &account) { m_sip->login(account.sipId, account.password); };
    sip.end = [this] { m_sip->logout(); };

    m_order.Declare({ vpbx, chat, sip });
}

// With a cached user, a run that has not yet been registered goes to AutoLogin. After a
// registration that path needs m_vpbxLost, which CheckConnectionLost sets. Every other case ends
// in logout(false, true), which also forgets the cached user.
void Login::RecoverVpbx()
{
    // Stored tokens sign in again at start, and after the session was lost; otherwise the
    // sign-in is over.
    if (m_cache.hasUser() && (!m_registeredOnce || m_vpbxLost))
        AutoLogin();
    else
        logout(false, true);
}

// Reads the cache at the time of the call, so a service started late still gets the account that
// selectSipId stored.
AuthData Login::CachedAccount() const
{
    return AuthData { m_cache.sipId(), m_cache.sipPassword() };
}

// sender() is set just while a slot runs for a signal; in a plain call this gives an empty string.
QString Login::senderName() const
{
    const QObject *from = sender();
    return from ? QString::fromLatin1(from->metaObject()->className()) : QString();
}

QString Login::stateKey() const
{
    return QString::fromLatin1(QMetaEnum::fromType<State>().valueToKey(int(m_state)));
}

// The connections come before the services' own initialize(), because CheckInitialized depends on
// seeing their first state changes.
void Login::initialize()
{
    // The timer is not made single-shot, so it goes on firing at this interval until setState or a
    // step that waits for the user stops it.
    m_registerTimer->setInterval(kRegisterTimeoutMs);
    connect(m_registerTimer, &QTimer::timeout, this, &Login::onRegisterTimeout);

    connect(m_accessRights.data(), &IAccessRights::changed, this, &Login::userChanged);
    // A direct connection: AutoLogin runs inside emit ready(), before CheckInitialized goes on to
    // UpdateAuthorization.
    connect(this, &Login::ready, this, &Login::AutoLogin, Qt::DirectConnection);
    connect(m_vpbx, &VpbxLogin::loginTypeChanged, this, &Login::loggingInWithOidcChanged);
    connect(m_vpbx, &VpbxLogin::stateChanged, this, &Login::onVpbxStateChanged);
    connect(m_sip, &SipLogin::stateChanged, this, &Login::onSipStateChanged);
    connect(m_chat, &ChatLogin::stateChanged, this, &Login::onChatStateChanged);
    connectVpbxLogin();
    // After sleep the network and the registrar may have changed: nobody could call us.
    connect(tools::SleepWatcher::instance(), &tools::SleepWatcher::wake, this, [this] {
        // In other states a sign-in or logout is under way or there is no registration to renew.
        if (m_state == State::kRegistered)
            m_sip->refreshRegistration();
    });

    connect(m_chat, &ChatLogin::passwordSettingsReceived, this, &Login::passwordSettingsReceived);
    connect(m_chat, &ChatLogin::passwordSettingsFailed, this, &Login::passwordSettingsFailed);
    // The casts give the list one element type, since the three pointers differ.
    for (BaseServiceLogin *service : { static_cast<BaseServiceLogin *>(m_vpbx),
             static_cast<BaseServiceLogin *>(m_chat), static_cast<BaseServiceLogin *>(m_sip) }) {
        connect(service, &BaseServiceLogin::unauthorized, this, &Login::onAuthFailed);
        connect(service, &BaseServiceLogin::failed, this, &Login::onRegisterFailed);
    }

    m_sip->initialize();
    m_chat->initialize();
    m_vpbx->initialize();
    // Both sessions are created by the initialize() calls above, so they can be linked only from
    // here on.
    linkChatAndVpbxSessions();
    emit userLoginListUpdated(m_cache.users());
}

void Login::connectVpbxLogin()
{
    // The product ID may arrive after the interface has asked for the password settings; such a
    // request was left as a flag and is sent now.
    connect(m_vpbx, &VpbxLogin::productIdReceived, this, [this](const QString &productId) {
        m_productId = productId;
        m_chat->setProductId(productId);
        if (m_passwordSettingsPending) {
            m_passwordSettingsPending = false;
            m_chat->requestPasswordSettings(productId);
        }
    });
    connect(m_vpbx, &VpbxLogin::sipAuthReceived, this, &Login::onVpbxSipAuthReceived);
    // During a logout, token changes must not touch the cache: one that keeps the user needs the
    // old tokens for the next start, and one that forgets the user must not get them back.
    connect(m_vpbx, &VpbxLogin::authTokenChanged, this, [this](const QString &token) {
        if (m_state != State::kUnregistering)
            m_cache.setAuthToken(token);
    });
    connect(m_vpbx, &VpbxLogin::refreshTokenChanged, this, [this](const QString &token) {
        if (m_state != State::kUnregistering)
            m_cache.setRefreshToken(token);
    });
    // The flag has to fall first, because onVpbxSipAuthReceived stops early while it is set. The
    // account list held back during the change is then replayed, which lets a waiting sign-in go
    // on.
    connect(m_vpbx, &VpbxLogin::passwordChanged, this, [this] {
        m_changingPassword = false;
        emit passwordChanged();
        onVpbxSipAuthReceived(m_sipAuthList);
    });
    connect(m_vpbx, &VpbxLogin::accountReceived, this, &Login::setAccount);
    connect(m_vpbx, &VpbxLogin::ssoProvidersReceived, this, &Login::requestSelectSsoProvider);
    connect(m_vpbx, &VpbxLogin::ssoAuthorized, this, &Login::ssoAuthorized);
    connect(m_vpbx, &VpbxLogin::ldapAuthorized, this, &Login::ldapAuthorized);
    connect(m_vpbx, &VpbxLogin::ssoAuthFailed, this, &Login::ssoAuthFailed);
    connect(m_vpbx, &VpbxLogin::ldapAuthFailed, this, [this] { logout(false, true); });
    connect(m_vpbx, &VpbxLogin::codeSent, this, &Login::oneTimeCodeSent);
    connect(m_vpbx, &VpbxLogin::twoFactorAuthParamsReceived, this,
        [this](int codeLength, int timegate, const QStringList &sms, const QStringList &email) {
            // The user now has to type a code, and a retry must not interrupt that.
            m_registerTimer->stop();
            emit twoFactorAuthParamsReceived(codeLength, timegate, sms, email);
        });
    // The logout comes first, so a receiver of oidcAuthFailed does not find the sign-in still
    // running.
    connect(m_vpbx, &VpbxLogin::oidcAuthFailed, this, [this](const QString &status) {
        logout(false, true);
        emit oidcAuthFailed(status);
    });
}

// Lets the chat ask for a fresh token and receive it: vcsLinkAuthTokenExpired leads to
// RequestAuthToken, and the authTokenChanged that follows leads to SetAuthToken. Does nothing if
// either session is missing.
void Login::linkChatAndVpbxSessions()
{
    const ks::chat::ISessionPtr session = m_chat->GetSession();
    const QSharedPointer<ks::vpbx::IVPBX> vpbx = m_vpbx->GetSession();
    if (!session || !vpbx)
        return;
    // Weak pointers, so these connections do not keep either session alive.
    QPointer<ks::vpbx::IVPBX> vpbxGuard(vpbx.data());
    connect(session.data(), &ks::chat::ISession::vcsLinkAuthTokenExpired, this, [vpbxGuard] {
        if (vpbxGuard)
            vpbxGuard->RequestAuthToken();
    });
    QPointer<ks::chat::ISession> sessionGuard(session.data());
    connect(vpbx.data(), &ks::vpbx::IVPBX::authTokenChanged, this,
        [sessionGuard](const QString &token) {
            if (sessionGuard)
                sessionGuard->SetAuthToken(token);
        });
}

QString Login::ssoProductUuid() const
{
    return m_services.host ? m_services.host->ssoProductUuid() : QString();
}

// The login type outlives the sign-in that set it, so the state has to be checked as well.
bool Login::isLoggingInWithSso() const
{
    return m_state == State::kRegistering && m_vpbx->GetLoginType() == BaseServiceLogin::kSSO;
}

bool Login::isLoggingInWithOidc() const
{
    return m_state == State::kRegistering && m_vpbx->GetLoginType() == BaseServiceLogin::kOIDC;
}

ks::chat::ISessionPtr Login::GetChatSession() const
{
    return m_chat->GetSession();
}

QSharedPointer<ks::vpbx::IVPBX> Login::GetVpbxSession() const
{
    return m_vpbx->GetSession();
}

bool Login::IsChatRegistered() const
{
    return m_chat->GetState() == BaseServiceLogin::kRegistered;
}

bool Login::IsSipRegistered() const
{
    return m_sip->GetState() == BaseServiceLogin::kRegistered;
}

bool Login::IsVpbxRegistered() const
{
    return m_vpbx->GetState() == BaseServiceLogin::kRegistered;
}

bool Login::IsRegistered() const
{
    return allServices(BaseServiceLogin::kRegistered);
}

bool Login::HasAccessRight(AccessRight right) const
{
    return m_accessRights && m_accessRights->HasAccessRight(right);
}

bool Login::allServices(BaseServiceLogin::LoginState state) const
{
    return m_order.All(state);
}

// Stores the state and stops the timer before any signal, so slots see the new state. Setting the
// current state again does nothing, and in particular does not restart the timer.
void Login::setState(State state)
{
    if (state == m_state)
        return;
    const QMetaEnum names = QMetaEnum::fromType<State>();
    LOGIN_LOG(Debug) << "state changed: " << names.valueToKey(int(m_state)) << " -> "
                     << names.valueToKey(int(state));
    m_state = state;
    m_registerTimer->stop();
    switch (state) {
    case State::kRegistered:
        // These two flags steer RecoverVpbx: from now on stored tokens are used again only if the
        // virtual PBX itself is lost.
        m_registeredOnce = true;
        m_vpbxLost = false;
        emit registered();
        break;
    case State::kRegistering:
        // A password change may wait on the user and the service, so no retry timer runs beside
        // it. Sign-ins that wait for the user stop the timer themselves, after this call.
        if (!m_changingPassword)
            m_registerTimer->start();
        emit registering();
        break;
    case State::kUnregistered:
        emit unregistered();
        break;
    case State::kUnregistering:
        emit unregistering();
        break;
    default:
        break;
    }
    // isLoggingInWithOidc depends on m_state as well as the login type, so a new state may change
    // its answer.
    emit loggingInWithOidcChanged();
}

// Gets past its first check once, when all services have reached kUnregistered for the first time;
// until then UpdateState does nothing.
void Login::CheckInitialized()
{
    if (m_initialized || !allServices(BaseServiceLogin::kUnregistered))
        return;
    setState(State::kUnregistered);
    // Set before ready(): the sign-in started there changes service states, and these come back
    // here and to UpdateState, which needs the flag.
    m_initialized = true;
    // The chat session exists by now. Its permissions are handed over before ready(), so the
    // rights are in place when the sign-in begins.
    if (auto *rights = qobject_cast<AppUserAccessRights *>(m_accessRights.data())) {
        const ks::chat::ISessionPtr session = m_chat->GetSession();
        rights->SetPermissions(session ? session->GetPermissions() : ks::chat::IPermissionsPtr());
    }
    emit ready();
    UpdateAuthorization();
}

// Compares the cache with what was last announced and emits just the differences. With an account
// but no SIP ID, chatAuthorized goes out alone; once selectSipId has stored the ID and password,
// authorized follows. Repeated calls are silent, so it can be called after any change to the
// cache.
void Login::UpdateAuthorization()
{
    if (!m_initialized || m_changingPassword)
        return;
    if (m_cache.account().isEmpty() && m_chatAuthorizedSent) {
        m_chatAuthorizedSent = false;
        emit chatUnauthorized();
    } else if (!m_cache.account().isEmpty() && !m_chatAuthorizedSent) {
        m_chatAuthorizedSent = true;
        emit chatAuthorized();
    }
    const bool complete = !m_cache.sipId().isEmpty() && !m_cache.sipPassword().isEmpty() &&
        !m_cache.account().isEmpty();
    if (complete && !m_authorizedSent) {
        m_authorizedSent = true;
        emit authorized();
    } else if (!complete && m_authorizedSent) {
        m_authorizedSent = false;
        emit unauthorized();
    }
}

// Tries the stored sign-ins in a fixed order: a password carried over from the old accounts file,
// cached tokens, LDAP, then SSO. A configured SSO product rules out the password and LDAP but not
// the tokens. If none applies, the state stays as it is and the user has to sign in.
void Login::AutoLogin()
{
    const QString ssoProduct = m_services.host ? m_services.host->ssoProductUuid() : QString();
    const auto vpbx = m_vpbx->GetSession();
    if (m_cache.hasCredentials() && !m_carriedOverPassword.isEmpty() && ssoProduct.isEmpty()) {
        m_autoLogin = true;
        m_cache.setRemember(true);
        setState(State::kRegistering);
        // Gives the chat session its account at once instead of waiting for the virtual PBX to
        // send it.
        setAccount(m_cache.account());
        m_vpbx->loginWithPassword(m_cache.name(), m_carriedOverPassword);
        // Used once; a later AutoLogin falls through to the cached tokens.
        m_carriedOverPassword.clear();
    } else if (m_cache.hasUser()) {
        m_autoLogin = true;
        m_cache.setRemember(true);
        setState(State::kRegistering);
        setAccount(m_cache.account());
        m_vpbx->loginWithTokens(m_cache.authToken(), m_cache.refreshToken());
    } else if (vpbx && vpbx->IsLdapAvailable() && ssoProduct.isEmpty()) {
        m_autoLogin = true;
        m_cache.setRemember(true);
        setState(State::kRegistering);
        m_vpbx->loginWithLdap();
    } else if (!ssoProduct.isEmpty()) {
        m_autoLogin = true;
        m_cache.setRemember(true);
        // This branch leaves the state alone, because loginWithSso refuses to start unless it is
        // kUnregistered and sets kRegistering itself.
        loginWithSso(ssoProduct);
    }
}

// Covers the carried-over password and the tokens. A sign-in by LDAP or SSO with nothing in the
// cache gives false.
bool Login::SignsInFromCache() const
{
    if (!m_autoLogin || (m_state != State::kInitializing && m_state != State::kRegistering))
        return false;
    return m_cache.hasUser() || (m_cache.hasCredentials() && !m_carriedOverPassword.isEmpty());
}

// Switching on merely sets the flags, and the user is saved when UpdateState reaches kRegistered.
// Switching off forgets the current user and saves at once.
void Login::setAutoLogin(bool on)
{
    m_autoLogin = on;
    m_cache.setRemember(on);
    if (on)
        return;
    m_cache.forgetCurrentUser();
    m_cache.save(true);
    emit userLoginListUpdated(m_cache.users());
}

void Login::loginWithPassword(const QString &login, const QString &password)
{
    if (m_state != State::kUnregistered) {
        LOGIN_LOG(Error) << "loginWithPassword state error";
        return;
    }
    setState(State::kRegistering);
    m_cache.setName(login);
    emit passwordLoginStarted();
    m_vpbx->loginWithPassword(login, password);
}

// A call during kRegistering is accepted too: setState then does nothing, and the new login name
// is used.
void Login::loginWithCode(const QString &login)
{
    setState(State::kRegistering);
    // setState has just started the timer, so the stop must come after it; the user still has to
    // receive and enter the code.
    m_registerTimer->stop();
    m_cache.setName(login);
    m_vpbx->loginWithCode(login);
}

void Login::loginWithSso(const QString &productUuid)
{
    if (m_state != State::kUnregistered) {
        LOGIN_LOG(Error) << "loginWithSso state error";
        return;
    }
    setState(State::kRegistering);
    m_vpbx->loginWithSso(productUuid);
    emit loginWithSsoStarted();
    m_registerTimer->stop();
}

void Login::loginWithOidc()
{
    if (m_state != State::kUnregistered) {
        LOGIN_LOG(Error) << "loginWithOidc state error";
        return;
    }
    setState(State::kRegistering);
    // Signing in this way always remembers the user; there is no choice to pass in.
    m_autoLogin = true;
    m_cache.setRemember(true);
    m_vpbx->loginWithOidc();
    m_registerTimer->stop();
}

void Login::confirmCode(const QString &code)
{
    if (m_state == State::kRegistering)
        m_vpbx->confirmCode(code);
}

void Login::selectSsoProvider(const QString &id)
{
    if (m_state != State::kRegistering) {
        LOGIN_LOG(Error) << "selectSsoProvider state error";
        return;
    }
    // The ID arrives as text: "12" gives 12, and text that is not a number gives 0.
    m_vpbx->selectSsoProvider(id.toInt());
}

void Login::cancelSsoLogin()
{
    m_vpbx->cancelSsoLogin();
}

// Keeps the list even during a password change, when the passwordChanged handler passes it in
// again. A single account is chosen at once; an empty list or one with several goes out by signal,
// with the timer stopped while the user decides.
void Login::onVpbxSipAuthReceived(const AuthDataList &authList)
{
    m_sipAuthList = authList;
    if (m_changingPassword)
        return;
    if (authList.size() == 1) {
        selectSipId(authList.first().sipId);
        return;
    }
    m_registerTimer->stop();
    emit requestSelectSipId(authList);
}

void Login::selectSipId(const QString &sipId)
{
    const auto found = std::find_if(m_sipAuthList.cbegin(), m_sipAuthList.cend(),
        [&sipId](const AuthData &auth) { return auth.sipId == sipId; });
    // An unknown ID is reported with -1 and does not log out, so another choice can follow.
    if (found == m_sipAuthList.cend()) {
        const QString text = QStringLiteral("Failed to find sip auth for SIP ID: %1").arg(sipId);
        LOGIN_LOG(Error) << text;
        emit authFailed(-1, text);
        return;
    }
    if (m_state != State::kRegistering)
        return;
    // A copy, because the calls below may lead to a logout or a new list, which would invalidate
    // the iterator.
    const AuthData auth = *found;
    // Cached before StartNext, since services started later take the account from CachedAccount.
    m_cache.setSip(auth.sipId, auth.password);
    UpdateAuthorization();
    if (!m_changingPassword)
        m_order.StartNext(ServiceOrder::Cause::AccountChosen, auth);
}

// Before the product ID is known the request is kept as a flag, so several early calls lead to one
// request.
void Login::requestPasswordSettings()
{
    if (!m_productId.isEmpty())
        m_chat->requestPasswordSettings(m_productId);
    else
        m_passwordSettingsPending = true;
}

void Login::setChangingPassword(bool on)
{
    m_changingPassword = on;
    if (on)
        m_registerTimer->stop();
}

// From kUnregistered it first signs in with the current password, and onVpbxStateChanged sends the
// new one once the virtual PBX is registered. If already signed in, it sends the change directly.
// In any other situation the new password is dropped and registerFailed(0, "") reports it.
void Login::changePassword(
    const QString &login, const QString &password, const QString &newPassword)
{
    m_newPassword = newPassword;
    if (m_state == State::kUnregistered) {
        // Must precede loginWithPassword, where setState reads the flag to decide whether to start
        // the timer.
        setChangingPassword(true);
        loginWithPassword(login, password);
        return;
    }
    const bool vpbxSignedIn = m_vpbx->GetState() == BaseServiceLogin::kRegistered;
    // Signed in, the services go on as they are: nothing waits for the change.
    if (vpbxSignedIn &&
        (m_state == State::kRegistered || (m_state == State::kRegistering && m_changingPassword))) {
        SendNewPassword();
        return;
    }
    LOGIN_LOG(Error) << "changePassword state error";
    m_newPassword.clear();
    emit registerFailed(0, QString());
}

void Login::SendNewPassword()
{
    const QSharedPointer<ks::vpbx::IVPBX> session = m_vpbx->GetSession();
    // This may run from the event queue after a logout has already cleared the password.
    if (m_newPassword.isEmpty() || !session)
        return;
    // The session drops a request when it changes state: the change waits until it rests
    // signed in, never half-way there.
    if (session->GetState() != QLatin1String("SUCCESSED")) {
        LOGIN_LOG(Error) << "changePassword: the session is not at rest but in "
                         << session->GetState();
        m_newPassword.clear();
        emit registerFailed(0, QString());
        return;
    }
    // The exchange empties the member before the call, so the password is sent once and not kept.
    session->ChangePassword(std::exchange(m_newPassword, QString()));
}

// Passes the account to the chat session and the cache; an empty string clears it.
void Login::setAccount(const QString &account)
{
    if (account == m_account)
        return;
    const ks::chat::ISessionPtr session = m_chat->GetSession();
    if (!m_account.isEmpty()) {
        if (m_chat->GetState() == BaseServiceLogin::kUnregistered) {
            if (session)
                session->ResetAccount();
        } else {
            // The session is still in use, so its reset waits until onChatStateChanged sees
            // kUnregistered. This is the usual case in logout(), where the chat may still be
            // sending its statistics.
            m_sessionResetPending = true;
        }
    }
    m_account = account;
    m_cache.setAccount(account);
    if (!account.isEmpty() && session) {
        // The folder for this account's profiles is set before the account itself, so the session
        // has it when the account arrives.
        if (m_services.host)
            session->SetProfileCacheFolder(m_services.host->profileCachePath(account));
        session->SetAccount(account);
    }
    UpdateAuthorization();
}

// Moves the overall state forward after a service has changed. While signing in it starts the next
// service, and when all are registered it completes the sign-in; in a logout it finishes when the
// last service is out. Losses in kRegistered are left to CheckConnectionLost.
void Login::UpdateState()
{
    if (!m_initialized || m_state == State::kRegistered)
        return;
    // A password change holds the other services back; the passwordChanged handler lets them go
    // on.
    if (m_state == State::kRegistering && !m_changingPassword)
        m_order.StartNext(ServiceOrder::Cause::ServiceChanged, CachedAccount());
    if (allServices(BaseServiceLogin::kRegistered)) {
        setState(State::kRegistered);
        // Saved here and not earlier, so the cache file gets a user whose sign-in has succeeded.
        // m_autoLogin says whether to remember them.
        m_cache.save(m_autoLogin);
        emit userLoginListUpdated(m_cache.users());
        // Made anew after each completed sign-in; assigning it destroys the previous monitor.
        m_srtpMonitor = std::make_unique<SRTPSettingsMonitor>(
            m_chat->GetSession(), m_sip->GetEngineLogin(), m_services.host);
        if (m_services.host)
            m_services.host->loggedIn();
        // The connection is back: the registrar may have lost our binding meanwhile.
        if (std::exchange(m_reconnecting, false))
            m_sip->refreshRegistration();
    } else if (m_state != State::kRegistering && allServices(BaseServiceLogin::kUnregistered)) {
        // kRegistering is excluded above because a sign-in begins with all services unregistered
        // and would otherwise end at once.
        FinishLogout();
    }
    UpdateAuthorization();
}

void Login::onVpbxStateChanged(BaseServiceLogin::LoginState state)
{
    if (state == BaseServiceLogin::kUnregistered)
        emit anyUnregistered();
    // The virtual PBX comes first, so if it drops out and nothing else is up, the sign-in has
    // failed and the user can try again.
    if (m_state == State::kRegistering && allServices(BaseServiceLogin::kUnregistered))
        setState(State::kUnregistered);
    // A sign-in that changes the password on its way: the session signed in with the
    // current one. Its machine settles after this signal.
    if (state == BaseServiceLogin::kRegistered && m_changingPassword && !m_newPassword.isEmpty())
        QMetaObject::invokeMethod(this, &Login::SendNewPassword, Qt::QueuedConnection);
    // The order matters: UpdateState returns early until CheckInitialized has set m_initialized,
    // and CheckConnectionLost acts just in the kRegistered state that UpdateState may have set.
    // The chat and SIP handlers follow the same order.
    CheckInitialized();
    UpdateState();
    CheckConnectionLost();
}

void Login::onChatStateChanged(BaseServiceLogin::LoginState state)
{
    if (state == BaseServiceLogin::kUnregistered) {
        // Carries out the reset that setAccount put off, before chatUnregistered tells others that
        // the session is free.
        if (m_sessionResetPending) {
            m_sessionResetPending = false;
            if (const auto session = m_chat->GetSession())
                session->ResetAccount();
        }
        emit chatUnregistered();
        emit anyUnregistered();
    } else if (state == BaseServiceLogin::kRegistered) {
        emit chatRegistered();
    }
    CheckInitialized();
    UpdateState();
    CheckConnectionLost();
}

void Login::onSipStateChanged(BaseServiceLogin::LoginState state)
{
    if (state == BaseServiceLogin::kUnregistered)
        emit anyUnregistered();
    CheckInitialized();
    UpdateState();
    CheckConnectionLost();
}

// Turns the loss of one service in kRegistered into a new kRegistering. The services that are
// still up are left alone.
void Login::CheckConnectionLost()
{
    if (m_state != State::kRegistered)
        return;
    const ServiceOrder::Stage *lost = m_order.FirstIn(BaseServiceLogin::kUnregistered);
    if (!lost)
        return;
    LOGIN_LOG(Info) << lost->name << " connection lost";
    // Lets RecoverVpbx use the stored tokens again instead of signing out.
    if (lost->service == m_vpbx)
        m_vpbxLost = true;
    // Makes UpdateState renew the SIP registration when all services are back.
    m_reconnecting = true;
    setState(State::kRegistering);
    emit connectionLost(lost->name);
    // Retries at once if the last retry is at least one interval old, otherwise the timer started
    // by setState does it. With an interval of 10000 ms and the last retry at 50000, a loss at
    // 61000 is retried immediately and one at 55000 waits, so an unstable connection does not
    // cause a storm of retries.
    if (QDateTime::currentMSecsSinceEpoch() - m_lastTimeout >= kRegisterTimeoutMs)
        QMetaObject::invokeMethod(this, &Login::onRegisterTimeout, Qt::QueuedConnection);
}

void Login::onRegisterTimeout()
{
    // A queued call from CheckConnectionLost may arrive after logout() has begun, and the services
    // being stopped must not be retried.
    if (m_state == State::kUnregistering)
        return;
    LOGIN_LOG(Debug) << "Register timeout";
    m_lastTimeout = QDateTime::currentMSecsSinceEpoch();
    m_order.Retry(CachedAccount(), [this](const QString &what) { LOGIN_LOG(Debug) << what; });
}

// unauth decides what is kept. With false the services stop but the tokens, account and cached
// user stay for the next start; with true the virtual PBX signs out and the user is forgotten.
// byUser with unauth also emits userChange, and byUser lets FinishLogout begin a new SSO sign-in.
void Login::logout(bool byUser, bool unauth)
{
    LOGIN_LOG(Info) << "logout(byUser=" << int(byUser) << ", unauth=" << int(unauth) << ")";
    if (m_state == State::kUnregistered) {
        LOGIN_LOG(Error) << "Failed to logout: is unregistered already";
        return;
    }
    m_changingPassword = false;
    m_newPassword.clear();
    m_registeredOnce = false;
    m_vpbxLost = false;
    m_reconnecting = false;
    if (byUser && unauth)
        emit userChange();
    m_logoutByUser = byUser;
    // Set before the services are stopped: the token handlers then leave the cache alone, and
    // UpdateState can finish the logout when the last service reports kUnregistered.
    setState(State::kUnregistering);
    if (m_vpbx->GetState() != BaseServiceLogin::kUnregistered) {
        if (unauth)
            m_vpbx->logout();
        else
            m_vpbx->setState(BaseServiceLogin::kUnregistered);
    }
    // A registered chat is logged out with force, one still connecting without. It may stay up
    // until its statistics are sent, so the logout often ends later, through onChatStateChanged.
    if (m_chat->GetState() != BaseServiceLogin::kUnregistered)
        m_chat->logout(m_chat->GetState() == BaseServiceLogin::kRegistered);
    if (m_sip->GetState() != BaseServiceLogin::kUnregistered)
        m_sip->logout();
    m_vpbx->setOidcLoginInProgress(false);
    if (unauth) {
        m_passwordSettingsPending = false;
        m_productId.clear();
        m_sipAuthList.clear();
        // Runs while m_account is still set, so the chat session is reset now or marked for it;
        // the cached user is removed afterwards.
        setAccount(QString());
        m_cache.forgetCurrentUser();
        m_cache.save(true);
    }
    UpdateAuthorization();
    // If no service was up, no state change will come to finish the logout.
    if (allServices(BaseServiceLogin::kUnregistered))
        FinishLogout();
}

// The state must be kUnregistered before loginWithSso, which refuses any other.
void Login::FinishLogout()
{
    setState(State::kUnregistered);
    m_vpbx->ResetWasRegistered();
    m_chat->ResetWasRegistered();
    m_sip->ResetWasRegistered();
    const QString ssoProduct = m_services.host ? m_services.host->ssoProductUuid() : QString();
    const bool restartSso = m_logoutByUser && !ssoProduct.isEmpty();
    // Cleared before the new sign-in starts, so a later logout does not inherit it.
    m_logoutByUser = false;
    if (restartSso)
        loginWithSso(ssoProduct);
}

// Refused credentials end the whole sign-in and forget the user, whichever service refused them.
// The logout comes before the signal, so its receivers do not find a sign-in in progress.
void Login::onAuthFailed(int error, const QString &status)
{
    LOGIN_LOG(Error) << senderName() << " authFailed " << error << " " << status;
    logout(false, true);
    emit authFailed(error, status);
}

// Unlike refused credentials, a failed connection is just reported: tokens and account stay, and a
// timer running in kRegistering can still bring a retry.
void Login::onRegisterFailed(int error, const QString &status)
{
    LOGIN_LOG(Error) << senderName() << " registerFailed " << error << " " << status;
    emit registerFailed(error, status);
}

} // namespace ks::login
