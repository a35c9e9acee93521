/*
 * Turns calls on the session into triggers of a login state machine and relays what the flows
 * report. An operation stores its values in the shared SessionData, then emits a trigger or calls
 * a flow directly. The flows' signals either go out as IVPBX signals or come back as triggers that
 * move the machine on. SessionData also keeps the name of the state entered last, by which
 * OnUnauthorized decides what a refusal by the web API means.
 */
#include "vpbx/vpbx.h"

#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtStateMachine/QState>
#include <QtStateMachine/QStateMachine>

#include "common/logger/logger.h"
#include "vpbx/api/api.h"
#include "vpbx/audio/acsprovider.h"
#include "vpbx/codesignin.h"
#include "vpbx/domainsignin.h"
#include "vpbx/errorcode.h"
#include "vpbx/loginstatemachine.h"
#include "vpbx/passwordsignin.h"
#include "vpbx/sessiondata.h"
#include "vpbx/sessionupkeep.h"
#include "vpbx/ssosignin.h"
#include "vpbx/tools/ldaphelper.h"

KS_LOG_CATEGORY("ksvpbx.session");

namespace ks::vpbx {

namespace {

// Takes a copy, so the caller's options stay as they are. A directory already set is kept;
// otherwise sessions share the process-wide one and with it the cached object GUID.
SessionOptions WithDirectory(SessionOptions options)
{
    if (!options.directory)
        options.directory = tools::DefaultDomainDirectory();
    return options;
}

/// The states in which a refused authorisation ends the session (or the password sign-in).
bool IsAuthorisedState(const QString &state)
{
    // These must equal the object names of the machine's states, letter for letter: a state
    // renamed there would drop out of the set here and have its refusals reported as plain
    // failures.
    static const QStringList states { QStringLiteral("AUTHORIZING"), QStringLiteral("AUTHORIZED"),
        QStringLiteral("REGISTERED"), QStringLiteral("CHECKTOKEN"), QStringLiteral("GETSIPLIST"),
        QStringLiteral("SUCCESSED") };
    return states.contains(state);
}

bool IsSignInState(const QString &state)
{
    return state == QLatin1String("AUTHORIZING") || state == QLatin1String("AUTHORIZED");
}

} // namespace

QSharedPointer<IVPBX> CreateInstance(QNetworkAccessManager *manager)
{
    return CreateInstance(manager, SessionOptions());
}

QSharedPointer<IVPBX> CreateInstance(QNetworkAccessManager *manager, const SessionOptions &options)
{
    return QSharedPointer<IVPBX>(new VPBX(manager, options));
}

// Members are initialised in the order the header declares them, so m_options already has its
// directory, and m_data and m_api exist, when the flows receive them. Moving those declarations
// below the flows would hand out uninitialised pointers.
VPBX::VPBX(QNetworkAccessManager *manager, const SessionOptions &options)
    : m_options(WithDirectory(options))
    , m_data(new SessionData(this))
    , m_api(new api::API(manager, this, m_options.timings))
    , m_password(new PasswordSignIn(m_api, m_data, m_options.timings.maxRetries, this))
    , m_code(new CodeSignIn(m_api, m_data, this))
    , m_domain(new DomainSignIn(m_api, m_data, m_options.directory, this))
    , m_sso(new SsoSignIn(m_api, m_data, m_options.timings.ssoPollIntervalMs, this))
    , m_upkeep(new SessionUpkeep(m_api, m_data, m_options.timings.maxRetries, this))
{
    qRegisterMetaType<ks::vpbx::IVPBX::AuthorizationParams>();
    qRegisterMetaType<ks::vpbx::IVPBX::SsoProvider>();
    connect(m_api, &api::API::unauthorized, this, &VPBX::OnUnauthorized);
    connect(this, &IVPBX::authorized, m_api, &api::API::authorized);
    connect(m_api, &api::API::requestStarted, this, &IVPBX::requestStarted);
    connect(m_api, &api::API::requestFinished, this, &IVPBX::requestFinished);
    // The flows are connected before the machine starts, so that nothing a state's entry action
    // reports is lost. start() only schedules the first state, which is entered from the event
    // loop.
    ConnectFlows();
    m_machine = LoginStateMachine::Create(this);
    m_machine->start();
    LOG_INFO() << "created.";
}

VPBX::~VPBX()
{
    LOG_INFO() << "destroyed.";
    // The machine goes first, so that nothing it does on the way reaches a half-gone session.
    delete m_machine;
    delete m_api;
}

void VPBX::ConnectFlows()
{
    connect(m_data, &SessionData::authTokenChanged, this, &IVPBX::authTokenChanged);
    connect(m_data, &SessionData::refreshTokenChanged, this, &IVPBX::refreshTokenChanged);
    connect(this, &VPBX::stateExited, m_data, &SessionData::stateExited);

    // A rejected input is judged by the same rules as a refusal from the API, whereas
    // `insufficientFunds` below goes straight out as `unauthorized`, whatever the state or code.
    connect(m_password, &PasswordSignIn::inputRejected, this, &VPBX::OnUnauthorized);
    connect(m_password, &PasswordSignIn::authSuccessed, this, &VPBX::authSuccessed);
    connect(m_password, &PasswordSignIn::authFailed, this, &VPBX::authFailed);
    connect(m_password, &SessionStep::failed, this, &IVPBX::failed);
    connect(m_password, &PasswordSignIn::insufficientFunds, this, &IVPBX::unauthorized);
    connect(m_password, &PasswordSignIn::twoFactorAuthParamsReceived, this,
        &IVPBX::twoFactorAuthParamsReceived);
    connect(m_password, &PasswordSignIn::productIdReceived, this, &IVPBX::productIdReceived);
    connect(m_password, &PasswordSignIn::confirm2FaCode, this, &VPBX::confirm2FaCode);

    connect(m_code, &CodeSignIn::authCodeRequested, this, &VPBX::authCodeRequested);
    connect(m_code, &CodeSignIn::authCodeConfirmed, this, &VPBX::authCodeConfirmed);
    connect(m_code, &SessionStep::failed, this, &IVPBX::failed);

    connect(m_domain, &DomainSignIn::ldapInitFinished, this, &VPBX::ldapInitFinished);
    connect(m_domain, &DomainSignIn::ldapProcessFinished, this, &VPBX::ldapProcessFinished);
    connect(m_domain, &DomainSignIn::ldapAuthorized, this, &IVPBX::ldapAuthorized);
    connect(m_domain, &DomainSignIn::ldapFailed, this, &IVPBX::ldapFailed);
    connect(m_domain, &DomainSignIn::availableChanged, this, &IVPBX::ldapAvailableChanged);

    connect(m_sso, &SsoSignIn::ssoProvidersReceived, this, &IVPBX::ssoProvidersReceived);
    connect(m_sso, &SsoSignIn::ssoUrlReceived, this, &IVPBX::ssoUrlReceived);
    connect(m_sso, &SsoSignIn::ssoAuthorized, this, &IVPBX::ssoAuthorized);
    connect(m_sso, &SsoSignIn::ssoFailed, this, &IVPBX::ssoFailed);

    connect(m_upkeep, &SessionUpkeep::sipListReceived, this, &IVPBX::sipListReceived);
    connect(m_upkeep, &SessionUpkeep::getSipListFailed, this, &VPBX::getSipListFailed);
    connect(m_upkeep, &SessionUpkeep::authParamsReceived, this, &IVPBX::authParamsReceived);
    connect(m_upkeep, &SessionUpkeep::authParamsReceivedJson, this, &IVPBX::authParamsReceivedJson);
    connect(m_upkeep, &SessionUpkeep::checkTokenFailed, this, &VPBX::checkTokenFailed);
    connect(m_upkeep, &SessionUpkeep::authTokenPairRefreshed, this, &IVPBX::authTokenPairRefreshed);
    connect(m_upkeep, &SessionUpkeep::authorized, this, &IVPBX::authorized);
    connect(m_upkeep, &SessionUpkeep::refreshTokenFailed, this, &VPBX::refreshTokenFailed);
    connect(m_upkeep, &SessionUpkeep::unauthorizeSuccessed, this, &VPBX::unauthorizeSuccessed);
    connect(m_upkeep, &SessionUpkeep::unauthorizeFailed, this, &VPBX::unauthorizeFailed);
    connect(m_upkeep, &SessionUpkeep::passwordChanged, this, &IVPBX::passwordChanged);
    connect(m_upkeep, &SessionUpkeep::authTicketReceived, this, &IVPBX::authTicketReceived);
    connect(m_upkeep, &SessionUpkeep::unauthorized, this, &IVPBX::unauthorized);
    connect(m_upkeep, &SessionStep::failed, this, &IVPBX::failed);
}

// --- Machine ------------------------------------------------------------------------------------

void VPBX::OnStateEnter()
{
    // Relies on sender(), so this works only as a slot called by a state's own signal. The object
    // name stored here is what OnUnauthorized and GetState go by.
    if (const auto *state = qobject_cast<const QAbstractState *>(sender()))
        m_data->stateName = state->objectName();
    if (m_data->stateName == QLatin1String("UNREGISTERED"))
        m_forgetting = true;
    LOG_DEBUG() << m_data->stateName << " entered state.";
}

void VPBX::OnStateExit()
{
    LOG_DEBUG() << "exited state " << m_data->stateName;
}

// Clears the old session, then puts back the tokens a listener passed to LoginWithTokens
// meanwhile; restored any earlier, they would be cleared too. For example, entering UNREGISTERED
// sets m_forgetting, a listener signs in with tokens A and R, ClearSession forgets them, and the
// kept list {A, R} restores both.
void VPBX::OnUnregistered()
{
    m_data->ClearSession();
    m_forgetting = false;
    // A token sign-in started by a listener of `unregistered` runs next: it must not find
    // its tokens forgotten.
    if (!m_tokensToKeep.isEmpty()) {
        m_data->SetAuthToken(m_tokensToKeep.at(0));
        m_data->SetRefreshToken(m_tokensToKeep.at(1));
        m_tokensToKeep.clear();
    }
}

// Each test that applies ends the handling. Outside the listed states a refusal is only a failure;
// an expired token becomes a trigger, and listeners of `unauthorized` hear nothing; what is left
// is announced as `unauthorized`. COUNT_LIMIT_EXCEEDED, for example, ends in `failed` in a state
// not listed, is only logged in REGISTERED, and reaches `unauthorized` in AUTHORIZING.
void VPBX::OnUnauthorized(int error, const QString &status)
{
    const QString &state = m_data->stateName;
    if (!IsAuthorisedState(state)) {
        Failed(error, status);
        return;
    }
    if (error == ErrorCode::TOKEN_EXPITED) {
        LOG_ERROR() << QStringLiteral("user is not unauthorized (%1/'%2')").arg(error).arg(status);
        LOG_DEBUG() << "token expired...";
        emit tokenExpired();
        return;
    }
    if (error == ErrorCode::COUNT_LIMIT_EXCEEDED && !IsSignInState(state)) {
        // The service asks to slow down: the request has backed off and reports its own
        // failure; the session stays signed in.
        LOG_WARN()
            << QStringLiteral("rate limited (%1/'%2'); the session is kept").arg(error).arg(status);
        return;
    }
    LOG_ERROR() << QStringLiteral("unauthorized error (%1/'%2')").arg(error).arg(status);
    LOG_DEBUG() << "reset authorization...";
    emit unauthorized(error, status);
}

void VPBX::Failed(int error, const QString &status)
{
    LOG_ERROR() << QStringLiteral("Failed (%1/'%2')").arg(error).arg(status);
    emit failed(error, status);
}

// --- Operations ---------------------------------------------------------------------------------

void VPBX::Login(const QString &username)
{
    LOG_DEBUG() << QStringLiteral("Login('%1')").arg(username);
    m_data->username = username;
    // Drops a password left from an earlier sign-in; it has no part in a code sign-in.
    m_data->password.clear();
    emit requestAuthCode();
}

void VPBX::Login(const QString &username, const QString &password)
{
    LOG_DEBUG() << QStringLiteral("Login('%1')").arg(username);
    m_data->username = username;
    m_data->password = password;
    // The values are stored and the flow restarted before the trigger, since the state it leads to
    // may start the flow, which works on m_data.
    m_password->Restart();
    emit authorize();
}

void VPBX::LoginWithLdap()
{
    LOG_DEBUG() << "LoginWithLdap()";
    emit loginWithLdap();
}

void VPBX::LoginWithAuthCode()
{
    m_upkeep->GetSipList();
}

void VPBX::LoginWithSso(const QString &productUuid)
{
    LOG_DEBUG() << "LoginWithSso()";
    m_data->productUuid = productUuid;
    emit loginWithSso();
}

void VPBX::LoginWithTokens(const QString &authToken, const QString &refreshToken)
{
    LOG_DEBUG() << "LoginWithTokens()";
    m_data->SetAuthToken(authToken);
    m_data->SetRefreshToken(refreshToken);
    // ClearSession is still to come in this case, so the pair is kept a second time. The auth
    // token goes first, as OnUnregistered reads by position; a repeated call replaces the pair, so
    // the last one wins.
    if (m_forgetting)
        m_tokensToKeep = QStringList { authToken, refreshToken };
    emit loginWithTokens();
}

void VPBX::ConfirmCode(const QString &confirmation)
{
    // Stored before the trigger, because the trigger itself does not carry the code.
    SetConfirmationCode(confirmation);
    emit confirmAuthCode();
}

// No trigger is emitted here: the password flow takes the code and raises its own
// `confirm2FaCode`, which ConnectFlows forwards to the machine.
void VPBX::Confirm2FaCode(const QString &confirmation)
{
    m_password->Confirm2FaCode(confirmation);
}

void VPBX::ChangePassword(const QString &password)
{
    m_upkeep->ChangePassword(password);
}

void VPBX::Logout()
{
    LOG_DEBUG() << "Logout()";
    emit logout();
}

void VPBX::RequestAuthTicket()
{
    m_upkeep->RequestAuthTicket();
}

void VPBX::CheckSipList(const QString &currentSip)
{
    if (!currentSip.isEmpty())
        m_upkeep->GetSipList(currentSip);
}

// Raises the same trigger as an expired token reported by the API, so a renewal on request takes
// the same path; unlike there, neither the state nor an error code is checked first.
void VPBX::RequestAuthToken()
{
    emit tokenExpired();
}

void VPBX::SelectSsoProvider(int providerId)
{
    m_sso->SelectSsoProvider(providerId);
}

void VPBX::CancelSsoLogin()
{
    LOG_DEBUG() << "CancelSsoLogin()";
    // A cancellation reaches listeners as an ordinary failure; -1 and the empty status are set
    // here and do not come from the service.
    emit ssoFailed(-1, QString());
}

void VPBX::Cancel2FaLogin()
{
    LOG_DEBUG() << "Cancel2FaLogin()";
    // Emitted directly, not through Failed(), so a cancellation is not logged as an error.
    emit failed(-1, QString());
}

// --- Values -------------------------------------------------------------------------------------

void VPBX::SetAuthApiUrl(const QString &url)
{
    m_api->SetAuthApiUrl(url);
}

QString VPBX::GetAuthApiUrl() const
{
    return m_api ? m_api->AuthApiUrl() : QString();
}

void VPBX::SetClientApiUrl(const QString &url)
{
    m_api->SetClientApiUrl(url);
}

void VPBX::SetAddressBookApiUrl(const QString &url)
{
    m_api->SetAddressBookApiUrl(url);
}

void VPBX::SetUserAgent(const QString &userAgent)
{
    m_api->SetUserAgent(userAgent);
}

QString VPBX::GetUsername() const
{
    return m_data->username;
}

// Only stores the value; no trigger follows, so the machine stays where it is. SetPassword, SetApp
// and SetConfirmationCode do the same.
void VPBX::SetUsername(const QString &username)
{
    m_data->username = username;
}

QString VPBX::GetPassword() const
{
    return m_data->password;
}

void VPBX::SetPassword(const QString &password)
{
    m_data->password = password;
}

QString VPBX::GetApp() const
{
    return m_data->app;
}

void VPBX::SetApp(const QString &app)
{
    m_data->app = app;
}

QString VPBX::GetConfirmationCode() const
{
    return m_data->confirmationCode;
}

void VPBX::SetConfirmationCode(const QString &code)
{
    m_data->confirmationCode = code;
}

IVPBX::SipAccounts VPBX::GetSipAccounts() const
{
    return m_data->sipAccounts;
}

IVPBX::AuthorizationParams VPBX::GetAuthorizationParams() const
{
    return m_data->authParams;
}

QString VPBX::GetAuthToken() const
{
    return m_data->AuthToken();
}

QString VPBX::GetRefreshToken() const
{
    return m_data->RefreshToken();
}

bool VPBX::IsLdapAvailable() const
{
    return m_domain->IsAvailable();
}

QString VPBX::GetDeviceId() const
{
    return m_api->DeviceId();
}

bool VPBX::SetClientCertificate(const QString &bundlePath, const QString &passPhrase)
{
    return m_api->SetClientCertificate(bundlePath, passPhrase);
}

// The name of the state entered last. OnStateExit leaves it alone, so between two states it is
// still the old one.
QString VPBX::GetState() const
{
    return m_data->stateName;
}

QSharedPointer<ks::phone::IACSProvider> VPBX::CreateACSProvider()
{
    return QSharedPointer<ks::phone::IACSProvider>(new audio::ACSProvider(this));
}

} // namespace ks::vpbx
