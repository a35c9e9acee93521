#include "vpbx/loginstatemachine.h"

#include <QtCore/QTimer>
#include <QtStateMachine/QState>
#include <QtStateMachine/QStateMachine>

#include "common/logger/logger.h"
#include "vpbx/codesignin.h"
#include "vpbx/domainsignin.h"
#include "vpbx/errorcode.h"
#include "vpbx/passwordsignin.h"
#include "vpbx/sessionupkeep.h"
#include "vpbx/ssosignin.h"
#include "vpbx/vpbx.h"

KS_LOG_CATEGORY("vpbx");

namespace ks::vpbx {

namespace {

const QString TimedOutText = QStringLiteral("Sign-in timed out");

/// Makes the states and their timers; every state logs its entry and exit through the
/// session, which then announces the exit.
class Builder
{
public:
    using Slot = void (VPBX::*)();

    Builder(VPBX *session, QStateMachine *machine, Slot onEnter, Slot onExit)
        : m_session(session)
        , m_machine(machine)
        , m_onEnter(onEnter)
        , m_onExit(onExit)
    {
    }

    QState *State(const char *name, QState *parent)
    {
        auto *state = new QState(parent ? parent : m_machine);
        state->setObjectName(QLatin1String(name));
        QObject::connect(state, &QState::entered, m_session, m_onEnter);
        QObject::connect(state, &QState::exited, m_session, m_onExit);
        QObject::connect(state, &QState::exited, m_session, &VPBX::stateExited);
        return state;
    }

    /// The state's interface signal, emitted on entry after the state is recorded.
    template<typename Signal>
    void Announce(QState *state, Signal signal)
    {
        QObject::connect(state, &QState::entered, m_session, signal);
    }

    /// A single-shot timer that runs while the state is active.
    QTimer *StepTimer(QState *state, int intervalMs)
    {
        auto *timer = new QTimer(state);
        timer->setSingleShot(true);
        timer->setInterval(intervalMs);
        QObject::connect(state, &QState::entered, timer, qOverload<>(&QTimer::start));
        QObject::connect(state, &QState::exited, timer, &QTimer::stop);
        return timer;
    }

    /// A sign-in state that gives up after `intervalMs` by emitting `failure` of the session.
    template<typename Failure>
    void SignInTimeout(QState *state, int intervalMs, Failure failure, int error)
    {
        QTimer *timer = StepTimer(state, intervalMs);
        VPBX *session = m_session;
        QObject::connect(timer, &QTimer::timeout, session, [session, state, failure, error] {
            LOG_WARN() << state->objectName() << " timed out.";
            emit(session->*failure)(error, TimedOutText);
        });
    }

    /// A single-shot timer of the session, started by `trigger` and stopped when any state is
    /// left.
    template<typename Trigger>
    QTimer *RetryTimer(Trigger trigger, int intervalMs)
    {
        auto *timer = new QTimer(m_session);
        timer->setSingleShot(true);
        timer->setInterval(intervalMs);
        QObject::connect(m_session, trigger, timer, qOverload<>(&QTimer::start));
        QObject::connect(m_session, &VPBX::stateExited, timer, &QTimer::stop);
        return timer;
    }

private:
    VPBX *m_session;
    QStateMachine *m_machine;
    Slot m_onEnter;
    Slot m_onExit;
};

} // namespace

QStateMachine *LoginStateMachine::Create(VPBX *s)
{
    auto *machine = new QStateMachine(s);
    const Timings &t = s->m_options.timings;
    Builder b(s, machine, &VPBX::OnStateEnter, &VPBX::OnStateExit);
    using Failure = void (IVPBX::*)(int, const QString &);
    const Failure failed = &IVPBX::failed;
    const Failure ldapFailed = &IVPBX::ldapFailed;
    const Failure ssoFailed = &IVPBX::ssoFailed;
    const int serviceGone = ErrorCode::SERVICE_PROVIDER_UNAVAILABLE;
    const int userGone = -1; // an attempt nobody finished counts as cancelled

    QState *unregistered = b.State("UNREGISTERED", nullptr);
    b.Announce(unregistered, &IVPBX::unregistered);
    QObject::connect(unregistered, &QState::entered, s, &VPBX::OnUnregistered);

    QState *registering = b.State("REGISTERING", nullptr);
    b.Announce(registering, &IVPBX::registering);
    QState *registered = b.State("REGISTERED", nullptr);
    b.Announce(registered, &IVPBX::registered);

    QState *unregistering = b.State("UNREGISTERING", nullptr);
    b.Announce(unregistering, &IVPBX::unregistering);
    QTimer *logoutTimer = b.StepTimer(unregistering, t.logoutTimeoutMs);
    QObject::connect(logoutTimer, &QTimer::timeout, s, &VPBX::unauthorizeFailed);
    QObject::connect(unregistering, &QState::entered, s->m_upkeep, &SessionUpkeep::Unauthorize);

    // Sign-in.
    QState *authorizing = b.State("AUTHORIZING", registering);
    b.Announce(authorizing, &IVPBX::authorizing);
    QObject::connect(authorizing, &QState::entered, s->m_password, &PasswordSignIn::Authorize);
    QState *authorized = b.State("AUTHORIZED", registering);
    b.Announce(authorized, &IVPBX::authorized);

    QState *requesting = b.State("REQUESTING", registering);
    b.Announce(requesting, &IVPBX::requesting);
    b.SignInTimeout(requesting, t.signInStepTimeoutMs, failed, serviceGone);
    QObject::connect(requesting, &QState::entered, s->m_code, &CodeSignIn::RequestConfirmation);
    QState *waiting = b.State("WAITING", registering);
    b.Announce(waiting, &IVPBX::waiting);
    b.SignInTimeout(waiting, t.userWaitTimeoutMs, failed, userGone);
    QState *confirming = b.State("CONFIRMING", registering);
    b.Announce(confirming, &IVPBX::confirming);
    b.SignInTimeout(confirming, t.signInStepTimeoutMs, failed, serviceGone);
    QObject::connect(confirming, &QState::entered, s->m_code, &CodeSignIn::ConfirmCode);
    QState *confirmed = b.State("CONFIRMED", registering);
    b.Announce(confirmed, &IVPBX::confirmed);

    QState *confirming2Fa = b.State("CONFIRMING2FA", registering);
    b.SignInTimeout(confirming2Fa, t.userWaitTimeoutMs, failed, userGone);
    QObject::connect(
        confirming2Fa, &QState::entered, s->m_password, &PasswordSignIn::OnConfirming2Fa);

    QState *ldapInit = b.State("LDAPINIT", registering);
    b.SignInTimeout(ldapInit, t.signInStepTimeoutMs, ldapFailed, serviceGone);
    QObject::connect(ldapInit, &QState::entered, s->m_domain, &DomainSignIn::OnLdapInit);
    QState *ldapProcess = b.State("LDAPPROCESS", registering);
    b.SignInTimeout(ldapProcess, t.signInStepTimeoutMs, ldapFailed, serviceGone);
    QObject::connect(ldapProcess, &QState::entered, s->m_domain, &DomainSignIn::OnLdapProcess);
    QState *ldapFinal = b.State("LDAPFINAL", registering);
    b.SignInTimeout(ldapFinal, t.signInStepTimeoutMs, ldapFailed, serviceGone);
    QObject::connect(ldapFinal, &QState::entered, s->m_domain, &DomainSignIn::OnLdapFinal);

    QState *ssoGetProviders = b.State("SSOGETPROVIDERS", registering);
    b.SignInTimeout(ssoGetProviders, t.signInStepTimeoutMs, ssoFailed, serviceGone);
    QObject::connect(ssoGetProviders, &QState::entered, s->m_sso, &SsoSignIn::OnSsoGetProviders);
    QState *ssoSelectProvider = b.State("SSOSELECTPROVIDER", registering);
    b.SignInTimeout(ssoSelectProvider, t.userWaitTimeoutMs, ssoFailed, userGone);
    QState *ssoWaitForAuth = b.State("SSOWAITFORAUTH", registering);
    b.SignInTimeout(ssoWaitForAuth, t.userWaitTimeoutMs, ssoFailed, userGone);
    QObject::connect(ssoWaitForAuth, &QState::entered, s->m_sso, &SsoSignIn::OnSsoWaitForAuth);

    // Registered.
    QState *getSipList = b.State("GETSIPLIST", registered);
    QTimer *getSipListTimer = b.StepTimer(getSipList, t.stepTimeoutMs);
    QObject::connect(getSipList, &QState::entered, s->m_upkeep, [s] { s->m_upkeep->GetSipList(); });
    QState *checkToken = b.State("CHECKTOKEN", registered);
    QTimer *checkTokenTimer = b.StepTimer(checkToken, t.stepTimeoutMs);
    QObject::connect(checkToken, &QState::entered, s->m_upkeep, &SessionUpkeep::CheckToken);
    QState *successed = b.State("SUCCESSED", registered);
    QState *tokenRefreshing = b.State("TOKENREFRESHING", registered);
    b.Announce(tokenRefreshing, &IVPBX::tokenRefreshing);
    QTimer *refreshTimer = b.StepTimer(tokenRefreshing, t.stepTimeoutMs);
    QObject::connect(tokenRefreshing, &QState::entered, s->m_upkeep, &SessionUpkeep::RefreshToken);
    registered->setInitialState(getSipList);

    QTimer *authRetry = b.RetryTimer(&VPBX::authFailed, t.retryIntervalMs);
    QTimer *sipListRetry = b.RetryTimer(&VPBX::getSipListFailed, t.retryIntervalMs);
    QObject::connect(
        sipListRetry, &QTimer::timeout, s->m_upkeep, [s] { s->m_upkeep->GetSipList(); });
    QTimer *checkTokenRetry = b.RetryTimer(&VPBX::checkTokenFailed, t.retryIntervalMs);
    QObject::connect(checkTokenRetry, &QTimer::timeout, s->m_upkeep, &SessionUpkeep::CheckToken);
    QTimer *refreshRetry = b.RetryTimer(&VPBX::refreshTokenFailed, t.retryIntervalMs);
    QObject::connect(refreshRetry, &QTimer::timeout, s->m_upkeep, &SessionUpkeep::RefreshToken);

    unregistered->addTransition(s, &VPBX::authorize, authorizing);
    unregistered->addTransition(s, &VPBX::requestAuthCode, requesting);
    unregistered->addTransition(s, &VPBX::confirmAuthCode, confirming);
    unregistered->addTransition(s, &VPBX::confirm2FaCode, confirming2Fa);
    unregistered->addTransition(s, &VPBX::loginWithLdap, ldapInit);
    unregistered->addTransition(s, &VPBX::loginWithSso, ssoGetProviders);
    // Stored tokens skip the SIP list: straight to the token check.
    unregistered->addTransition(s, &VPBX::loginWithTokens, checkToken);

    registering->addTransition(s, &IVPBX::unauthorized, unregistered);
    registering->addTransition(s, &VPBX::logout, unregistered);
    registering->addTransition(s, &IVPBX::authorized, registered);

    authorizing->addTransition(s, &VPBX::authSuccessed, authorized);
    authorizing->addTransition(s, &IVPBX::failed, unregistered);
    authorizing->addTransition(s, &IVPBX::unauthorized, unregistered);
    authorizing->addTransition(s, &IVPBX::twoFactorAuthParamsReceived, confirming2Fa);
    authorizing->addTransition(authRetry, &QTimer::timeout, authorizing);
    confirming2Fa->addTransition(s, &VPBX::authSuccessed, authorized);
    confirming2Fa->addTransition(s, &IVPBX::failed, unregistered);

    requesting->addTransition(s, &VPBX::authCodeRequested, waiting);
    waiting->addTransition(s, &VPBX::requestAuthCode, requesting);
    waiting->addTransition(s, &VPBX::confirmAuthCode, confirming);
    confirming->addTransition(s, &VPBX::authCodeConfirmed, confirmed);
    confirmed->addTransition(authorized);
    for (QState *state : { requesting, waiting, confirming, confirmed })
        state->addTransition(s, &IVPBX::failed, unregistered);

    ldapInit->addTransition(s, &VPBX::ldapInitFinished, ldapProcess);
    ldapProcess->addTransition(s, &VPBX::ldapProcessFinished, ldapFinal);
    ldapFinal->addTransition(s, &IVPBX::ldapAuthorized, authorized);
    for (QState *state : { ldapInit, ldapProcess, ldapFinal })
        state->addTransition(s, &IVPBX::ldapFailed, unregistered);

    ssoGetProviders->addTransition(s, &IVPBX::ssoProvidersReceived, ssoSelectProvider);
    ssoSelectProvider->addTransition(s, &IVPBX::ssoUrlReceived, ssoWaitForAuth);
    ssoWaitForAuth->addTransition(s, &IVPBX::ssoAuthorized, authorized);
    for (QState *state : { ssoGetProviders, ssoSelectProvider, ssoWaitForAuth })
        state->addTransition(s, &IVPBX::ssoFailed, unregistered);

    registered->addTransition(s, &IVPBX::unauthorized, unregistered);
    registered->addTransition(s, &VPBX::logout, unregistering);
    registered->addTransition(s, &VPBX::tokenExpired, tokenRefreshing);
    getSipList->addTransition(s, &IVPBX::sipListReceived, checkToken);
    getSipList->addTransition(s, &IVPBX::unauthorized, unregistered);
    getSipList->addTransition(getSipListTimer, &QTimer::timeout, unregistered);
    checkToken->addTransition(s, &IVPBX::authParamsReceived, successed);
    checkToken->addTransition(checkTokenTimer, &QTimer::timeout, unregistered);
    tokenRefreshing->addTransition(s, &IVPBX::authorized, successed);
    tokenRefreshing->addTransition(refreshTimer, &QTimer::timeout, unregistered);

    unregistering->addTransition(s, &VPBX::unauthorizeSuccessed, unregistered);
    unregistering->addTransition(s, &VPBX::unauthorizeFailed, unregistered);

    machine->setInitialState(unregistered);
    return machine;
}

} // namespace ks::vpbx
