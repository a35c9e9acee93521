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

KS_LOG_CATEGORY("ksvpbx.session");

namespace ks::vpbx {

namespace {

const QString TimedOutText = QStringLiteral("Sign-in timed out");

} // namespace

/// Makes the states and their timers; every state logs its entry and exit through the
/// session, which then announces the exit.
class LoginStateMachine::Builder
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

    /// A sign-in state without an interface signal: it times out, and runs `action` on entry.
    template<typename Failure, typename Receiver, typename Action>
    QState *SignInStep(const char *name, QState *parent, int intervalMs, Failure failure, int error,
        Receiver *receiver, Action action)
    {
        QState *state = State(name, parent);
        SignInTimeout(state, intervalMs, failure, error);
        QObject::connect(state, &QState::entered, receiver, action);
        return state;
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

struct LoginStateMachine::States
{
    QState *unregistered, *registering, *registered, *unregistering;
    QState *authorizing, *authorized, *requesting, *waiting, *confirming, *confirmed,
        *confirming2Fa, *ldapInit, *ldapProcess, *ldapFinal, *ssoGetProviders, *ssoSelectProvider,
        *ssoWaitForAuth;
    QState *getSipList, *checkToken, *successed, *tokenRefreshing;
    QTimer *getSipListTimer, *checkTokenTimer, *refreshTimer;
};

namespace {
using Failure = void (IVPBX::*)(int, const QString &);
const Failure Failed = &IVPBX::failed;
const Failure LdapFailed = &IVPBX::ldapFailed;
const Failure SsoFailed = &IVPBX::ssoFailed;
const int ServiceGone = ErrorCode::SERVICE_PROVIDER_UNAVAILABLE;
const int UserGone = -1; // an attempt nobody finished counts as cancelled
} // namespace

QStateMachine *LoginStateMachine::Create(VPBX *s)
{
    auto *machine = new QStateMachine(s);
    Builder b(s, machine, &VPBX::OnStateEnter, &VPBX::OnStateExit);
    States st {};
    CreateOuterStates(s, b, st);
    CreateSignInStates(s, b, st);
    CreateRegisteredStates(s, b, st);
    AddSignInTransitions(s, b, st);
    AddSessionTransitions(s, st);
    machine->setInitialState(st.unregistered);
    return machine;
}

void LoginStateMachine::CreateOuterStates(VPBX *s, Builder &b, States &st)
{
    const Timings &t = s->m_options.timings;
    st.unregistered = b.State("UNREGISTERED", nullptr);
    b.Announce(st.unregistered, &IVPBX::unregistered);
    QObject::connect(st.unregistered, &QState::entered, s, &VPBX::OnUnregistered);

    st.registering = b.State("REGISTERING", nullptr);
    b.Announce(st.registering, &IVPBX::registering);
    st.registered = b.State("REGISTERED", nullptr);
    b.Announce(st.registered, &IVPBX::registered);

    st.unregistering = b.State("UNREGISTERING", nullptr);
    b.Announce(st.unregistering, &IVPBX::unregistering);
    QTimer *logoutTimer = b.StepTimer(st.unregistering, t.logoutTimeoutMs);
    QObject::connect(logoutTimer, &QTimer::timeout, s, &VPBX::unauthorizeFailed);
    QObject::connect(st.unregistering, &QState::entered, s->m_upkeep, &SessionUpkeep::Unauthorize);
}

void LoginStateMachine::CreateSignInStates(VPBX *s, Builder &b, States &st)
{
    const Timings &t = s->m_options.timings;
    st.authorizing = b.State("AUTHORIZING", st.registering);
    b.Announce(st.authorizing, &IVPBX::authorizing);
    QObject::connect(st.authorizing, &QState::entered, s->m_password, &PasswordSignIn::Authorize);
    st.authorized = b.State("AUTHORIZED", st.registering);
    b.Announce(st.authorized, &IVPBX::authorized);

    st.requesting = b.State("REQUESTING", st.registering);
    b.Announce(st.requesting, &IVPBX::requesting);
    b.SignInTimeout(st.requesting, t.signInStepTimeoutMs, Failed, ServiceGone);
    QObject::connect(st.requesting, &QState::entered, s->m_code, &CodeSignIn::RequestConfirmation);
    st.waiting = b.State("WAITING", st.registering);
    b.Announce(st.waiting, &IVPBX::waiting);
    b.SignInTimeout(st.waiting, t.userWaitTimeoutMs, Failed, UserGone);
    st.confirming = b.State("CONFIRMING", st.registering);
    b.Announce(st.confirming, &IVPBX::confirming);
    b.SignInTimeout(st.confirming, t.signInStepTimeoutMs, Failed, ServiceGone);
    QObject::connect(st.confirming, &QState::entered, s->m_code, &CodeSignIn::ConfirmCode);
    st.confirmed = b.State("CONFIRMED", st.registering);
    b.Announce(st.confirmed, &IVPBX::confirmed);

    st.confirming2Fa = b.SignInStep("CONFIRMING2FA", st.registering, t.userWaitTimeoutMs, Failed,
        UserGone, s->m_password, &PasswordSignIn::OnConfirming2Fa);

    st.ldapInit = b.SignInStep("LDAPINIT", st.registering, t.signInStepTimeoutMs, LdapFailed,
        ServiceGone, s->m_domain, &DomainSignIn::OnLdapInit);
    st.ldapProcess = b.SignInStep("LDAPPROCESS", st.registering, t.signInStepTimeoutMs, LdapFailed,
        ServiceGone, s->m_domain, &DomainSignIn::OnLdapProcess);
    st.ldapFinal = b.SignInStep("LDAPFINAL", st.registering, t.signInStepTimeoutMs, LdapFailed,
        ServiceGone, s->m_domain, &DomainSignIn::OnLdapFinal);

    st.ssoGetProviders = b.SignInStep("SSOGETPROVIDERS", st.registering, t.signInStepTimeoutMs,
        SsoFailed, ServiceGone, s->m_sso, &SsoSignIn::OnSsoGetProviders);
    st.ssoSelectProvider = b.State("SSOSELECTPROVIDER", st.registering);
    b.SignInTimeout(st.ssoSelectProvider, t.userWaitTimeoutMs, SsoFailed, UserGone);
    st.ssoWaitForAuth = b.SignInStep("SSOWAITFORAUTH", st.registering, t.userWaitTimeoutMs,
        SsoFailed, UserGone, s->m_sso, &SsoSignIn::OnSsoWaitForAuth);
}

void LoginStateMachine::CreateRegisteredStates(VPBX *s, Builder &b, States &st)
{
    const Timings &t = s->m_options.timings;
    st.getSipList = b.State("GETSIPLIST", st.registered);
    st.getSipListTimer = b.StepTimer(st.getSipList, t.stepTimeoutMs);
    QObject::connect(
        st.getSipList, &QState::entered, s->m_upkeep, [s] { s->m_upkeep->GetSipList(); });
    st.checkToken = b.State("CHECKTOKEN", st.registered);
    st.checkTokenTimer = b.StepTimer(st.checkToken, t.stepTimeoutMs);
    QObject::connect(st.checkToken, &QState::entered, s->m_upkeep, &SessionUpkeep::CheckToken);
    st.successed = b.State("SUCCESSED", st.registered);
    st.tokenRefreshing = b.State("TOKENREFRESHING", st.registered);
    b.Announce(st.tokenRefreshing, &IVPBX::tokenRefreshing);
    st.refreshTimer = b.StepTimer(st.tokenRefreshing, t.stepTimeoutMs);
    QObject::connect(
        st.tokenRefreshing, &QState::entered, s->m_upkeep, &SessionUpkeep::RefreshToken);
    st.registered->setInitialState(st.getSipList);
}

/// The sign-in transitions, and the retry timers: one of them re-enters AUTHORIZING.
void LoginStateMachine::AddSignInTransitions(VPBX *s, Builder &b, States &st)
{
    const Timings &t = s->m_options.timings;
    QTimer *authRetry = b.RetryTimer(&VPBX::authFailed, t.retryIntervalMs);
    QTimer *sipListRetry = b.RetryTimer(&VPBX::getSipListFailed, t.retryIntervalMs);
    QObject::connect(
        sipListRetry, &QTimer::timeout, s->m_upkeep, [s] { s->m_upkeep->GetSipList(); });
    QTimer *checkTokenRetry = b.RetryTimer(&VPBX::checkTokenFailed, t.retryIntervalMs);
    QObject::connect(checkTokenRetry, &QTimer::timeout, s->m_upkeep, &SessionUpkeep::CheckToken);
    QTimer *refreshRetry = b.RetryTimer(&VPBX::refreshTokenFailed, t.retryIntervalMs);
    QObject::connect(refreshRetry, &QTimer::timeout, s->m_upkeep, &SessionUpkeep::RefreshToken);

    st.unregistered->addTransition(s, &VPBX::authorize, st.authorizing);
    st.unregistered->addTransition(s, &VPBX::requestAuthCode, st.requesting);
    st.unregistered->addTransition(s, &VPBX::confirmAuthCode, st.confirming);
    st.unregistered->addTransition(s, &VPBX::confirm2FaCode, st.confirming2Fa);
    st.unregistered->addTransition(s, &VPBX::loginWithLdap, st.ldapInit);
    st.unregistered->addTransition(s, &VPBX::loginWithSso, st.ssoGetProviders);
    // Stored tokens skip the SIP list: straight to the token check.
    st.unregistered->addTransition(s, &VPBX::loginWithTokens, st.checkToken);

    st.registering->addTransition(s, &IVPBX::unauthorized, st.unregistered);
    st.registering->addTransition(s, &VPBX::logout, st.unregistered);
    st.registering->addTransition(s, &IVPBX::authorized, st.registered);

    st.authorizing->addTransition(s, &VPBX::authSuccessed, st.authorized);
    st.authorizing->addTransition(s, &IVPBX::failed, st.unregistered);
    st.authorizing->addTransition(s, &IVPBX::unauthorized, st.unregistered);
    st.authorizing->addTransition(s, &IVPBX::twoFactorAuthParamsReceived, st.confirming2Fa);
    st.authorizing->addTransition(authRetry, &QTimer::timeout, st.authorizing);
    st.confirming2Fa->addTransition(s, &VPBX::authSuccessed, st.authorized);
    st.confirming2Fa->addTransition(s, &IVPBX::failed, st.unregistered);

    st.requesting->addTransition(s, &VPBX::authCodeRequested, st.waiting);
    st.waiting->addTransition(s, &VPBX::requestAuthCode, st.requesting);
    st.waiting->addTransition(s, &VPBX::confirmAuthCode, st.confirming);
    st.confirming->addTransition(s, &VPBX::authCodeConfirmed, st.confirmed);
    st.confirmed->addTransition(st.authorized);
    for (QState *state : { st.requesting, st.waiting, st.confirming, st.confirmed })
        state->addTransition(s, &IVPBX::failed, st.unregistered);

    st.ldapInit->addTransition(s, &VPBX::ldapInitFinished, st.ldapProcess);
    st.ldapProcess->addTransition(s, &VPBX::ldapProcessFinished, st.ldapFinal);
    st.ldapFinal->addTransition(s, &IVPBX::ldapAuthorized, st.authorized);
    for (QState *state : { st.ldapInit, st.ldapProcess, st.ldapFinal })
        state->addTransition(s, &IVPBX::ldapFailed, st.unregistered);

    st.ssoGetProviders->addTransition(s, &IVPBX::ssoProvidersReceived, st.ssoSelectProvider);
    st.ssoSelectProvider->addTransition(s, &IVPBX::ssoUrlReceived, st.ssoWaitForAuth);
    st.ssoWaitForAuth->addTransition(s, &IVPBX::ssoAuthorized, st.authorized);
    for (QState *state : { st.ssoGetProviders, st.ssoSelectProvider, st.ssoWaitForAuth })
        state->addTransition(s, &IVPBX::ssoFailed, st.unregistered);
}

void LoginStateMachine::AddSessionTransitions(VPBX *s, const States &st)
{
    st.registered->addTransition(s, &IVPBX::unauthorized, st.unregistered);
    st.registered->addTransition(s, &VPBX::logout, st.unregistering);
    st.registered->addTransition(s, &VPBX::tokenExpired, st.tokenRefreshing);
    st.getSipList->addTransition(s, &IVPBX::sipListReceived, st.checkToken);
    st.getSipList->addTransition(s, &IVPBX::unauthorized, st.unregistered);
    st.getSipList->addTransition(st.getSipListTimer, &QTimer::timeout, st.unregistered);
    st.checkToken->addTransition(s, &IVPBX::authParamsReceived, st.successed);
    st.checkToken->addTransition(st.checkTokenTimer, &QTimer::timeout, st.unregistered);
    st.tokenRefreshing->addTransition(s, &IVPBX::authorized, st.successed);
    st.tokenRefreshing->addTransition(st.refreshTimer, &QTimer::timeout, st.unregistered);

    st.unregistering->addTransition(s, &VPBX::unauthorizeSuccessed, st.unregistered);
    st.unregistering->addTransition(s, &VPBX::unauthorizeFailed, st.unregistered);
}

} // namespace ks::vpbx
