/*
 * Drives one SIP registration with a state machine fed from three sides: the phone's start, stop
 * and failure, the client's login and logout, and the user agent's registration events. Requests
 * do not change the state themselves; they call the user agent, whose events then move the
 * machine. Each entry to READY creates a fresh user-agent account, and calls, messages and
 * presence all go through it, so most methods first check that it exists. Failures found here and
 * failures the user agent reports leave through the same handler, which also clears the password.
 */
#include "phone/account/account.h"

#include <QtStateMachine/QSignalTransition>
#include <QtStateMachine/QState>
#include <QtStateMachine/QStateMachine>

#include "common/logger/logger.h"
#include "common/tools/sipid.h"
#include "phone/account/loginsignaltransition.h"
#include "phone/call/call.h"
#include "phone/iphone.h"
#include "phone/namedstate.h"
#include "phone/sms/sms.h"
#include "useragent/account/iaccount.h"
#include "useragent/core/icore.h"

KS_LOG_CATEGORY("ksphone.account")

// Every line starts with the state last entered.
#define ACCOUNT_LOG(level) KS_LOG_TO(ks_logCategory, level) << m_stateName << ": "

namespace ks::phone::account {

namespace {
// Codes the user agent answers Register with for a target it cannot form.
constexpr int AccountNotCreatedCode = 200018;
constexpr int BadUriCode = 171039;
// Reported when the phone has no account or failed to start without a code of its own.
constexpr int NoAccountCode = 701;
} // namespace

// Construction takes two steps: the machine is built only once the object is complete and owned by
// the shared pointer. The cast is sound because the object was created as an Account one line
// earlier.
QSharedPointer<IAccount> Account::Create(QObject *phone, QSharedPointer<KUA::ICore> core)
{
    QSharedPointer<IAccount> account(new Account(phone, std::move(core)));
    static_cast<Account *>(account.data())->BuildStateMachine();
    return account;
}

Account::Account(QObject *phone, QSharedPointer<KUA::ICore> core)
    : m_phone(phone)
    , m_core(std::move(core))
{
}

Account::~Account()
{
    // The machine is a child; stop it before the members it reaches go.
    if (m_machine)
        m_machine->stop();
    // QObject's own destructor would drop these connections too, but only after the members are
    // gone, so the signals are cut here first.
    if (m_account)
        m_account->disconnect(this);
}

// Builds the state tree and its transitions, then starts the machine. READY holds the registration
// states and REGISTERED holds STABLE and LOST, so a transition placed on a parent applies in
// whichever child is current. An event with no transition in the current states is ignored: a
// login while REGISTERING or a logout while UNREGISTERED has no effect.
void Account::BuildStateMachine()
{
    m_machine = new QStateMachine(this);
    // A null parent means a top-level state. The enter and exit slots read the state's name from
    // the sender, so states have to be made here for the log prefix and StateName() to stay right.
    auto makeState = [this](const char *name, QState *parent) {
        return MakeNamedState(
            name, parent ? parent : m_machine, this, &Account::OnStateEnter, &Account::OnStateExit);
    };
    QState *unknown = makeState("UNKNOWN", nullptr);
    QState *ready = makeState("READY", nullptr);
    QState *unregistered = makeState("UNREGISTERED", ready);
    QState *registering = makeState("REGISTERING", ready);
    QState *canceling = makeState("CANCELING", ready);
    QState *registeredState = makeState("REGISTERED", ready);
    QState *stable = makeState("STABLE", registeredState);
    QState *lost = makeState("LOST", registeredState);
    QState *unregistering = makeState("UNREGISTERING", ready);
    QState *failedState = makeState("FAILED", nullptr);
    ready->setInitialState(unregistered);
    registeredState->setInitialState(stable);
    m_machine->setInitialState(unknown);

    // These transitions are the only way out of UNKNOWN, so without an IPhone the machine stays
    // there and no user-agent account is created.
    if (IPhone *phone = qobject_cast<IPhone *>(m_phone.data())) {
        unknown->addTransition(phone, &IPhone::started, ready);
        unknown->addTransition(phone, &IPhone::failed, failedState);
        // Set on READY rather than on its children, so a stopping phone ends a registration from
        // any of its stages.
        ready->addTransition(phone, &IPhone::stopping, unknown);
        // A later successful start makes login possible again.
        failedState->addTransition(phone, &IPhone::started, ready);
        connect(phone, &IPhone::failed, this, &Account::OnPhoneFailed);
    }

    // The login runs OnLogin while the state is still UNREGISTERED; only the user agent's
    // registering event moves on to REGISTERING. A login refused before that event therefore
    // leaves the machine where it can take the next attempt.
    auto *loginTransition = new LoginSignalTransition(this, &Account::login, unregistered);
    connect(loginTransition, &LoginSignalTransition::login, this, &Account::OnLogin);
    unregistered->addTransition(this, &Account::accountRegistering, registering);

    // Targetless: the logout runs and the state follows the user agent's events.
    auto *logoutRegistering = new QSignalTransition(this, &Account::logout, registering);
    connect(logoutRegistering, &QAbstractTransition::triggered, this, &Account::OnLogout);
    registering->addTransition(this, &Account::accountRegistered, registeredState);
    registering->addTransition(this, &Account::accountUnregistered, unregistered);
    // Unregistering before the registration completed leads to CANCELING, not UNREGISTERING. The
    // user agent may still report success there, which leads to REGISTERED after all.
    registering->addTransition(this, &Account::accountUnregistering, canceling);
    canceling->addTransition(this, &Account::accountRegistered, registeredState);
    canceling->addTransition(this, &Account::accountUnregistered, unregistered);

    auto *logoutRegistered = new QSignalTransition(this, &Account::logout, registeredState);
    connect(logoutRegistered, &QAbstractTransition::triggered, this, &Account::OnLogout);
    registeredState->addTransition(this, &Account::accountUnregistering, unregistering);
    registeredState->addTransition(this, &Account::accountUnregistered, unregistered);
    // A registering event while already registered means the binding is being made anew. The move
    // to LOST and back stays inside REGISTERED, so clients see registerLost and registerRecovered
    // but no second registered signal.
    stable->addTransition(this, &Account::accountRegistering, lost);
    auto *recovered = lost->addTransition(this, &Account::accountRegistered, stable);
    connect(recovered, &QAbstractTransition::triggered, this, &Account::registerRecovered);
    unregistering->addTransition(this, &Account::accountUnregistered, unregistered);

    // In FAILED there is no user agent to ask, so a login is answered with an error at once
    // instead of being ignored.
    auto *loginFailed = new LoginSignalTransition(this, &Account::login, failedState);
    connect(loginFailed, &LoginSignalTransition::login, this, &Account::OnLoginFail);

    connect(unknown, &QState::entered, this, &Account::initializing);
    connect(unregistered, &QState::entered, this, &Account::OnUnregisteredEntered);
    connect(failedState, &QState::entered, this, &Account::unregistered);
    // Covers a phone that stops: leaving READY emits unregistered before the entry to UNKNOWN
    // emits initializing, because states are exited before new ones are entered.
    connect(ready, &QState::exited, this, &Account::unregistered);
    connect(registering, &QState::entered, this, &Account::registering);
    connect(registeredState, &QState::entered, this, &Account::registered);
    connect(unregistering, &QState::entered, this, &Account::unregistering);
    connect(lost, &QState::entered, this, &Account::registerLost);
    // A parent state is entered before its initial child, so OnReady has tried to create the
    // account before UNREGISTERED is entered and the client hears unregistered.
    connect(ready, &QState::entered, this, &Account::OnReady);

    // Starting is asynchronous: UNKNOWN is entered from the event loop, and the machine reacts to
    // signals only from then on.
    m_machine->start();
}

// Entering a parent and its child calls this twice, and the child comes last: REGISTERED is
// overwritten by STABLE. The stored name is therefore that of the innermost state, which
// RefreshRegistration relies on.
void Account::OnStateEnter()
{
    if (sender())
        m_stateName = sender()->objectName();
    ACCOUNT_LOG(common::logger::Debug) << "entered state.";
}

void Account::OnStateExit()
{
    ACCOUNT_LOG(common::logger::Debug)
        << "exited state " << (sender() ? sender()->objectName() : QString());
}

// Keeps the phone's error so that later logins can report the actual cause instead of the general
// NoAccountCode.
void Account::OnPhoneFailed(int err)
{
    ACCOUNT_LOG(common::logger::Critical) << "Phone failed with error=" << err << ".";
    m_lastPhoneError = err;
}

// Runs on each entry to READY, so a restarted phone gets a new user-agent account that carries the
// intervals last set here. If creation fails, the machine still goes on to UNREGISTERED and
// OnLogin reports the missing account.
void Account::OnReady()
{
    KUA::AccountParams params;
    params.registrationExpires = static_cast<quint32>(m_registrationExpires);
    params.keepAliveInterval = static_cast<quint32>(m_keepAliveInterval);
    params.secondTimerValue = 15;
    params.thirdTimerValue = 5;
    params.transportOption = 1;
    // Cuts off the account of the previous run before it is replaced, so it can no longer drive
    // this machine.
    if (m_account)
        m_account->disconnect(this);
    // The waiting messages were sent through the old account, whose delivery reports no longer
    // arrive here.
    m_pendingSms.clear();
    m_account = m_core->CreateAccount(params);
    if (!m_account) {
        ACCOUNT_LOG(common::logger::Critical) << "Failed to create account!";
        return;
    }
    ConnectUserAgentAccount();
    if (m_accountOption)
        m_account->SetAccountOption(1);
}

void Account::ConnectUserAgentAccount()
{
    KUA::IAccount *ua = m_account.data();
    // Queued: a stack that answers inside Register() would otherwise report "registered"
    // before the machine has entered the state that listens for it.
    const auto queued = Qt::QueuedConnection;
    connect(ua, &KUA::IAccount::registering, this, &Account::accountRegistering, queued);
    connect(ua, &KUA::IAccount::registered, this, &Account::accountRegistered, queued);
    connect(ua, &KUA::IAccount::unregistering, this, &Account::accountUnregistering, queued);
    connect(ua, &KUA::IAccount::unregistered, this, &Account::accountUnregistered, queued);
    // These use the default connection, so on the same thread a failure is handled inside the user
    // agent's call, ahead of the queued state signals above.
    connect(ua, &KUA::IAccount::registerError, this, &Account::OnRegisterError);
    connect(ua, &KUA::IAccount::registerFailed, this, &Account::OnRegisterFailed);
    connect(ua, &KUA::IAccount::incomingCall, this, &Account::OnIncomingCall);
    connect(ua, &KUA::IAccount::smsReceived, this, &Account::OnIncomingSMS);
    connect(ua, &KUA::IAccount::smsDeliveryStatus, this, &Account::OnDeliveryStatus);
    connect(ua, &KUA::IAccount::callRecordNotify, this, &Account::callRecordNotify);
    connect(ua, &KUA::IAccount::presenceUpdated, this, &Account::OnPresenceUpdated);
}

// Hands the credentials to the user-agent account, checks them and registers. They are stored
// before the checks, so every refusal has to go through ReportFailure, which clears the password
// again. A zero result from Register() only means the attempt has begun; its outcome arrives as
// events.
void Account::OnLogin(const QString &sipID, const QString &password)
{
    if (!m_account) {
        ACCOUNT_LOG(common::logger::Critical) << "OnLoginRequest(): failed with no account!";
        ReportFailure(m_lastPhoneError ? m_lastPhoneError : NoAccountCode,
            QStringLiteral("Account is not created"));
        return;
    }
    const int at = sipID.indexOf(QLatin1Char('@'));
    const QString user = at < 0 ? sipID : sipID.left(at);
    const QString domain = at < 0 ? sipID : sipID.mid(at + 1).toLower();
    m_account->SetPassword(password);
    m_account->SetUserName(user);
    m_account->SetRegistrar(domain);
    m_account->SetDomain(domain);
    // An outbound proxy set earlier takes effect here, at the next login; without one the domain
    // is used.
    m_account->SetOutboundProxy(m_outboundProxy.isEmpty() ? domain : m_outboundProxy);

    if (tools::sip::SipId::Check(sipID) != tools::sip::SipId::NoError) {
        ACCOUNT_LOG(common::logger::Error) << "Bad SIP ID or password!";
        ReportFailure(403, QStringLiteral("Bad SIP ID"));
        return;
    }
    if (password.isEmpty()) {
        ACCOUNT_LOG(common::logger::Error) << "Bad SIP ID or password!";
        ReportFailure(403, QStringLiteral("Bad password"));
        return;
    }
    if (user.isEmpty() || domain.isEmpty()) {
        ACCOUNT_LOG(common::logger::Error) << "Bad SIP ID!";
        ReportFailure(403, QStringLiteral("Bad SIP ID"));
        return;
    }
    const int result = m_account->Register();
    if (result == 0)
        return;
    ACCOUNT_LOG(common::logger::Error)
        << "OnLoginRequest(): IAccount->Register() failed with error " << result << "!";
    // An address the user agent cannot use is reported as 403, like the local checks above, so the
    // client gets authFailed. Other results keep their own code.
    if (result == AccountNotCreatedCode || result == BadUriCode)
        ReportFailure(403, QStringLiteral("Bad URI"));
    else
        ReportFailure(result, QStringLiteral("Failed to register"));
}

void Account::OnLoginFail()
{
    ACCOUNT_LOG(common::logger::Info) << "OnLoginFail(): request in failed state!";
    ReportFailure(
        m_lastPhoneError ? m_lastPhoneError : NoAccountCode, QStringLiteral("Phone start failed!"));
}

// Lets a refusal found here take the same path as one from the user agent. The zero fills the
// state argument, which OnRegisterFailed does not read.
void Account::ReportFailure(int code, const QString &status)
{
    OnRegisterFailed(0, code, status);
}

void Account::OnLogout()
{
    if (!m_account) {
        ACCOUNT_LOG(common::logger::Error) << "OnLogout(): failed with no account!";
        return;
    }
    // A failed request is only logged: no event follows from here, so the state stays as it was
    // and the client can ask again.
    const int result = m_account->UnRegister();
    if (result != 0) {
        ACCOUNT_LOG(common::logger::Error)
            << "OnLogout(): IAccount::UnRegister() failed with error " << result << "!";
    }
}

// Passes the error on but, unlike OnRegisterFailed, leaves the password in place, so the attempt
// can continue.
void Account::OnRegisterError(int, int error, const QString &status)
{
    ACCOUNT_LOG(common::logger::Warning)
        << "registration error " << error << ", status='" << status << "'.";
    emit registerError(error, status);
}

void Account::OnRegisterFailed(int, int error, const QString &status)
{
    ACCOUNT_LOG(common::logger::Error)
        << "registration failed with error " << error << ", status='" << status << "'.";
    // A refused login keeps no password around.
    ClearPassword();
    // 403 is SIP's Forbidden and is also the code OnLogin gives to bad credentials, so one signal
    // tells the client to ask for them again.
    if (error == 403)
        emit authFailed(error, status);
    else
        emit registerFailed(error, status);
}

void Account::OnUnregisteredEntered()
{
    // The registration is over (logged out, refused or given up): forget the password.
    ClearPassword();
    emit unregistered();
}

// Writes only when there is something to clear, so repeated calls, such as a refusal followed by
// the entry to UNREGISTERED, cost nothing more.
void Account::ClearPassword()
{
    if (m_account && !m_account->GetPassword().isEmpty())
        m_account->SetPassword(QString());
}

// Wraps the user agent's call in the phone's own type before announcing it. If that fails, the
// client hears nothing about the call.
void Account::OnIncomingCall(const QSharedPointer<KUA::ICall> &call)
{
    ACCOUNT_LOG(common::logger::Info) << "Incoming call...";
    ICallPtr created(call::Call::CreateInstance(this, call, QString(), false));
    if (!created) {
        ACCOUNT_LOG(common::logger::Error) << "Failed to create call  instance!";
        return;
    }
    emit incomingCall(created);
}

void Account::OnIncomingSMS(const QString &uri, const QString &text)
{
    ACCOUNT_LOG(common::logger::Info) << "Incoming SMS...";
    const ISMSPtr created = sms::SMS::Create(this, 1, uri, text);
    if (!created) {
        ACCOUNT_LOG(common::logger::Error) << "Failed to create sms instance!";
        return;
    }
    emit incomingSMS(created);
}

void Account::OnDeliveryStatus(
    void *userData, const QString &number, int code, const QString &status)
{
    // The pointer is a number in disguise and must never be dereferenced. Unknown tokens are
    // dropped, including those from before the last entry to READY.
    const auto token = reinterpret_cast<quintptr>(userData);
    const auto found = m_pendingSms.constFind(token);
    if (found == m_pendingSms.constEnd())
        return;
    // Copied before the erase below, which invalidates the iterator. With token 1, a report of 202
    // keeps the entry, a following 200 is passed on and removes it, and any further report for 1
    // is ignored.
    const QString smsId = found.value();
    // 202 is provisional; anything else is the final word on the message.
    if (code != 202)
        m_pendingSms.erase(found);
    emit smsDeliveryStatus(smsId, number, code, status);
}

void Account::OnPresenceUpdated(const QString &sipID, int state)
{
    ACCOUNT_LOG(common::logger::Info) << "Presence updated...";
    // Uses find rather than operator[], so an update for an address that was not subscribed to
    // does not create an entry. The signal is emitted either way. The address must be spelled
    // exactly as it was when subscribing for its state to be stored.
    const auto found = m_presence.find(sipID);
    if (found != m_presence.end())
        found.value() = state;
    emit presenceUpdated(sipID, state);
}

// Only raises the signal; whether anything happens depends on the current state, as UNREGISTERED
// and FAILED are the ones that listen for it.
void Account::Login(const QString &user, const QString &password)
{
    emit login(user, password);
}

void Account::Logout()
{
    emit logout();
}

void Account::RefreshRegistration()
{
    // Only a held binding: one being made or lost is retried by the user agent already.
    if (!m_account || m_stateName != QLatin1String("STABLE"))
        return;
    ACCOUNT_LOG(common::logger::Info) << "registering again";
    // If the user agent reports registering during this refresh, the machine passes through LOST
    // and clients see registerLost, then registerRecovered once it succeeds.
    const int result = m_account->RefreshRegistration();
    if (result != 0)
        ACCOUNT_LOG(common::logger::Warning) << "cannot register again: " << result;
}

QString Account::GetSipID() const
{
    if (!m_account)
        return {};
    return m_account->GetUserName() + QLatin1Char('@') + m_account->GetDomain();
}

QString Account::GetPassword() const
{
    return m_account ? m_account->GetPassword() : QString();
}

// Null once the phone has been destroyed, because the QPointer clears itself, and also when the
// object is not an IPhone.
IPhone *Account::GetPhone() const
{
    return qobject_cast<IPhone *>(m_phone.data());
}

void Account::DialNumber(const QString &number, QString &target, QString &postDial) const
{
    QString user, host, scheme;
    if (!tools::sip::SipId::ParseURIEx(number, user, host, scheme, postDial)) {
        ACCOUNT_LOG(common::logger::Error)
            << "Failed to parse destination number='" << number << "'.";
        target = user;
        return;
    }
    target = host.isEmpty() ? user : user + QLatin1Char('@') + host;
}

ICallPtr Account::MakeCall(const QString &number, bool video, bool parseNumber, bool repeate)
{
    ACCOUNT_LOG(common::logger::Debug) << "Make call to '" << number << "', video=" << video;
    if (!m_account) {
        ACCOUNT_LOG(common::logger::Error) << "MakeCall(): account is not created!";
        return {};
    }
    QString target = number;
    QString postDial;
    // Without parsing, the number goes to the user agent unchanged and there are no post-dial
    // digits.
    if (parseNumber)
        DialNumber(number, target, postDial);
    const auto call = MakeUserAgentCall(target, false, parseNumber);
    return ICallPtr(call::Call::CreateInstance(this, call, postDial, repeate));
}

QSharedPointer<KUA::ICall> Account::MakeUserAgentCall(const QString &target, bool flagA, bool flagB)
{
    return m_account ? m_account->MakeCall(target, flagA, flagB) : QSharedPointer<KUA::ICall>();
}

ISMSPtr Account::SendSMS(const QString &number, const QString &text)
{
    if (!m_account) {
        ACCOUNT_LOG(common::logger::Error) << "SendSMS(): account is not created!";
        return {};
    }
    QString target, postDial;
    DialNumber(number, target, postDial);
    const QString uri = m_account->BuildUri(target);
    const ISMSPtr sms = sms::SMS::Create(this, 2, uri, text);
    // Tokens start at 1, so the first does not look like a null pointer to the user agent.
    const quintptr token = m_nextSmsToken++;
    // Registered before sending, because a report that arrives during SendSMS() must already find
    // its token. If sending fails, the entry is removed again, since no report is expected.
    m_pendingSms.insert(token, sms->GetID());
    const int result = m_account->SendSMS(uri, text, reinterpret_cast<void *>(token));
    if (result != 0) {
        m_pendingSms.remove(token);
        ACCOUNT_LOG(common::logger::Error)
            << "IAccount::SendSMS() failed with error=" << result << ".";
        // The caller still receives the message object and learns of the failure from its code,
        // not from a null result.
        sms->SetCode(result);
    }
    return sms;
}

QString Account::BuildUri(const QString &number)
{
    return m_account ? m_account->BuildUri(number) : number;
}

// The live account's value wins; the member serves until an account exists.
int Account::GetKeepAliveInterval() const
{
    return m_account ? static_cast<int>(m_account->GetKeepAliveInterval()) : m_keepAliveInterval;
}

// Stores the value only after the account has accepted it, so repeating a failed call tries again
// instead of stopping at the equality check. Without an account, the value waits for the next
// OnReady.
bool Account::SetKeepAliveInterval(int seconds)
{
    if (seconds == m_keepAliveInterval)
        return true;
    if (m_account) {
        m_account->SetKeepAliveInterval(static_cast<quint32>(seconds));
        const int result = m_account->Update();
        if (result != 0) {
            ACCOUNT_LOG(common::logger::Error)
                << "SetKeepAliveInterval() failed with error=" << result << ".";
            return false;
        }
    }
    m_keepAliveInterval = seconds;
    return true;
}

int Account::GetRegistrationExpires() const
{
    return m_account ? static_cast<int>(m_account->GetRegistrationExpires())
                     : m_registrationExpires;
}

// Follows the same order as SetKeepAliveInterval: the account is updated first, and the member
// changes only on success.
bool Account::SetRegistrationExpires(int seconds)
{
    if (seconds == m_registrationExpires)
        return true;
    if (m_account) {
        m_account->SetRegistrationExpires(static_cast<quint32>(seconds));
        const int result = m_account->Update();
        if (result != 0) {
            ACCOUNT_LOG(common::logger::Error)
                << "SetRegistrationExpires() failed with error=" << result << ".";
            return false;
        }
    }
    m_registrationExpires = seconds;
    return true;
}

bool Account::SetOutboundProxy(const QString &proxy)
{
    m_outboundProxy = proxy;
    return true;
}

QString Account::GetOutboundProxy() const
{
    return m_account ? m_account->GetOutboundProxy() : m_outboundProxy;
}

QString Account::SipForm(const QString &sipId)
{
    return sipId.startsWith(QLatin1String("sip:")) ? sipId : QStringLiteral("sip:%1").arg(sipId);
}

void Account::UnsubscribeFromAllPresence()
{
    for (auto it = m_presence.cbegin(); it != m_presence.cend(); ++it) {
        if (m_account)
            m_account->UnsubscribeFromPresence(SipForm(it.key()));
    }
    // Cleared after the loop, as the loop reads its keys, and also without an account, when there
    // is nobody to tell.
    m_presence.clear();
}

bool Account::SubscribeToPresence(const QString &sipId)
{
    if (!m_account)
        return false;
    if (tools::sip::SipId::Check(sipId) != tools::sip::SipId::NoError) {
        ACCOUNT_LOG(common::logger::Error) << "SubscribeToPresence: Bad SIP ID: " << sipId;
        return false;
    }
    if (m_presence.contains(sipId)) {
        ACCOUNT_LOG(common::logger::Info) << "SubscribeToPresence: already subscribed to " << sipId;
        return true;
    }
    // Inserted before the request so that an update arriving during the call is stored; a failed
    // request takes the entry out again.
    m_presence.insert(sipId, 0);
    if (!m_account->SubscribeToPresence(SipForm(sipId))) {
        m_presence.remove(sipId);
        ACCOUNT_LOG(common::logger::Debug)
            << "SubscribeToPresence: failed to subscribe to " << sipId;
        return false;
    }
    return true;
}

void Account::UnsubscribeFromPresence(const QString &sipId)
{
    if (tools::sip::SipId::Check(sipId) != tools::sip::SipId::NoError) {
        ACCOUNT_LOG(common::logger::Error) << "UnsubscribeFromPresence: Bad SIP ID: " << sipId;
        return;
    }
    if (!m_presence.contains(sipId)) {
        ACCOUNT_LOG(common::logger::Debug)
            << "UnsubscribeFromPresence: not subscribed to " << sipId;
        return;
    }
    if (m_account)
        m_account->UnsubscribeFromPresence(SipForm(sipId));
    // The entry goes even without an account, so a later subscription to the address is not taken
    // for an existing one.
    m_presence.remove(sipId);
}

// Zero stands both for an address without a subscription and for one with no update yet.
int Account::GetPresenceState(const QString &sipId) const
{
    return m_presence.value(sipId, 0);
}

bool Account::GetAccountOption() const
{
    return m_account && m_account->GetAccountOption() != 0;
}

// The flag is kept as well as applied, so accounts created on later entries to READY get the
// option too.
void Account::EnableAccountOption()
{
    m_accountOption = true;
    if (m_account)
        m_account->SetAccountOption(1);
}

} // namespace ks::phone::account
