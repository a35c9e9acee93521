/*
 * Carries out a SIP account's public calls and passes the network's answers to its event handler.
 * Calls that need the network copy what they use under m_mutex, then post a job to the core's
 * stack thread, where the AccountEndpoint stored under this account's Id() does the work. Answers
 * return through methods such as OnRegistration and MessageStatus, and reach the handler with
 * m_handlerMutex held. m_mutex is not recursive and is let go before a handler runs, since
 * handlers may call the getters, which lock it again.
 */
#include "real/realaccount.h"

#include <re.h>

#include "KavroSIP/codes.h"
#include "KavroSIP/records.h"
#include "base/text.h"
#include "handlerversions.h"
#include "real/accountendpoint.h"
#include "real/callsession.h"
#include "real/realcall.h"
#include "real/realcore.h"
#include "real/sipreading.h"

namespace KavroSIP::Real {

namespace {

/// Drops a "sip:" or "sips:" scheme and surrounding angle brackets.
std::string WithoutScheme(std::string uri)
{
    // Brackets go first because the scheme sits inside them: "<sip:host>" becomes "sip:host" here
    // and "host" below.
    if (!uri.empty() && uri.front() == '<' && uri.back() == '>')
        uri = uri.substr(1, uri.size() - 2);
    for (const char *scheme : { "sip:", "sips:" }) {
        const size_t length = std::char_traits<char>::length(scheme);
        if (uri.compare(0, length, scheme) == 0)
            return uri.substr(length);
    }
    return uri;
}

// Keeps host and port and cuts URI parameters: "sip:host:5060;transport=tcp" gives "host:5060".
// Without a ';' find answers npos and substr keeps the whole text.
std::string HostPort(const std::string &uri)
{
    const std::string bare = WithoutScheme(uri);
    return bare.substr(0, bare.find(';'));
}

// Groups the two states in which the account wants to be registered, so that OnRegistration can
// sort answers to a wanted REGISTER from those to an abandoned one.
bool Registering(int state)
{
    return state == RegState::Registering || state == RegState::Registered;
}

} // namespace

IAccount *RealAccount::Create(RealCore *core, const AccountRecord &record)
{
    auto *account = new RealAccount(core, record);
    return static_cast<IAccount *>(account);
}

RealAccount::RealAccount(RealCore *core, const AccountRecord &record)
    : RefObject("Account")
    , m_core(core)
    , m_coreReference(static_cast<ICore *>(core))
    , m_link(std::make_shared<Link<RealAccount>>())
{
    // Stack-side parts are given this link instead of a bare pointer, which lets the destructor
    // cut their way back to the account.
    m_link->owner = this;
    Apply(record);
    SetHandler(record.handler);
}

RealAccount::~RealAccount()
{
    // Cut before anything else is torn down, so that a part still at work on the stack thread does
    // not call into a half-destroyed account.
    m_link->Clear();
    RealCore *core = m_core;
    // The job can run after this object is gone, so it captures the id and the core pointer, not
    // this.
    const uint64_t id = Id();
    // The stack side goes on the stack thread; a stopped core has dropped it already.
    core->Post([core, id] { core->DropPart(id); });
}

// Replaces the settings as one step under the lock, so Target sees either the old record or the
// new one, not a mix. It leaves the registration state alone and sends nothing: new settings reach
// the registrar with the next StartRegistration.
void RealAccount::Apply(const AccountRecord &r)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_userName = Trim(ReadText(r.userName));
    m_password = ReadText(r.password);
    m_registrar = Trim(ReadText(r.registrar));
    m_domain = Trim(ReadText(r.domain));
    m_outboundProxy = Trim(ReadText(r.outboundProxy));
    m_displayText = ReadText(r.displayText);
    m_registrationExpires = r.registrationExpires;
    m_retrySeconds = r.secondTimerValue;
    m_keepAliveInterval = r.keepAliveInterval;
    // The record's flag is inverted: transportOptionOff set stores 0, clear stores 1.
    m_transportOption = r.transportOptionOff ? 0 : 1;
    m_portFirst = r.localPortFirst;
    m_portCount = r.localPortCount;
}

// Swaps all the handler pointers together under the lock that is held during callbacks. A call
// from another thread therefore waits for a running callback to finish, while a handler may
// replace itself from inside its own callback because the mutex is recursive.
void RealAccount::SetHandler(IEventHandler *handler)
{
    std::lock_guard<std::recursive_mutex> guard(m_handlerMutex);
    m_handler = handler;
    // The stack uses the newest callbacks the handler admits to.
    const HandlerVersions versions = AskHandlerVersions(handler);
    // Each versioned pointer is tested before use, so an older handler misses the newer callbacks
    // but still gets the basic ones.
    m_handler2 = versions.v2;
    m_handler3 = versions.v3;
    m_handler4 = versions.v4;
}

// An unknown id answers null. A new interface needs a branch here as well as a place in the
// RefObject base list.
IReference *RealAccount::QueryInterface(const char *iid)
{
    if (SameIid(iid, Iid::AccountTransport))
        return Give<IAccountTransport>();
    if (SameIid(iid, Iid::AccountOption))
        return Give<IAccountOption>();
    if (SameIid(iid, Iid::Presence))
        return Give<IPresence>();
    if (SameIid(iid, Iid::AccountCalls))
        return Give<IAccountCalls>();
    return nullptr;
}

int RealAccount::SetEventHandler(IEventHandler *handler)
{
    SetHandler(handler);
    return Result::Ok;
}

// Takes a new record and handler while the account lives. The size must match exactly, which turns
// away callers built against another record layout before any field is read.
int RealAccount::Update(const AccountRecord *record)
{
    if (!record || record->size != sizeof(AccountRecord))
        return Result::InvalidArgument;
    if (!m_core->Running())
        return Result::NotRunning;
    Apply(*record);
    SetHandler(record->handler);
    return Result::Ok;
}

// Turns the stored settings into what a REGISTER needs. It reads the fields without locking, so
// the caller must hold m_mutex. It fails without a user name, or when registrar and domain are
// both empty; one of the two is enough, as each stands in for the other.
bool RealAccount::Target(RegistrationTarget *target, std::string *firstHop) const
{
    if (m_userName.empty() || (m_registrar.empty() && m_domain.empty()))
        return false;
    const std::string registrar = m_registrar.empty() ? m_domain : m_registrar;
    // With registrar "sip:pbx:5070;transport=tcp" and no domain, the domain becomes "pbx:5070", so
    // the address of record carries no transport parameter.
    const std::string domain = m_domain.empty() ? HostPort(registrar) : HostPort(m_domain);
    // The core's transport applies unless the registrar or proxy names its own.
    std::string transport;
    if (WithoutScheme(registrar).find(";transport=") == std::string::npos) {
        // 1 selects TCP and 2 TLS; with other numbers no parameter is added. The same suffix goes
        // on the registrar and on the outbound proxy route.
        const uint32_t number = m_core->Transport();
        transport = number == 1 ? ";transport=tcp" : number == 2 ? ";transport=tls" : "";
    }
    target->registrarUri = "sip:" + WithoutScheme(registrar) + transport;
    target->aor = "sip:" + m_userName + "@" + domain;
    target->displayName = m_displayText;
    target->contactUser = m_userName;
    target->route = m_outboundProxy.empty() ? std::string()
                                            : "sip:" + WithoutScheme(m_outboundProxy) + transport;
    target->authUser = m_userName;
    target->password = m_password;
    // Zero in the record means unset: the registration then asks for 3600 seconds and retries
    // after 15.
    target->expires = m_registrationExpires ? m_registrationExpires : 3600;
    target->retrySeconds = m_retrySeconds ? m_retrySeconds : 15;
    *firstHop = HostPort(m_outboundProxy.empty() ? registrar : m_outboundProxy);
    return true;
}

// Code and text are stored even when the state stays the same, so the getters show the latest
// answer. The result lets the caller skip a state callback that would report nothing new.
bool RealAccount::SetStatus(int state, int code, const std::string &text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool changed = m_regState != state;
    m_regState = state;
    m_lastStatusCode = code;
    m_statusText = text;
    return changed;
}

// Shared by Register and RefreshRegistration. The target is copied under the lock and the job
// works on that copy, so a later Update cannot change a request already queued.
int RealAccount::StartRegistration()
{
    RegistrationTarget target;
    std::string firstHop;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!Target(&target, &firstHop))
            return Result::InvalidUri;
        // Set before the job is posted, so a second Register finds the request under way and does
        // not queue another.
        m_regState = RegState::Registering;
        m_lastStatusCode = 0;
        m_statusText = "Registering";
    }
    m_core->Trace(3, "REGISTER " + target.aor);
    RealCore *core = m_core;
    const uint64_t id = Id();
    std::shared_ptr<Link<RealAccount>> link = m_link;
    // Holds a reference to the account until the job has run, even if the application lets go of
    // it in the meantime.
    CSmartReference<IAccount> self(this);
    const bool posted = core->Post([core, id, link, self, target, firstHop] {
        // Delivered before the endpoint starts, so the handler hears of Registering before any
        // answer to the request. The endpoint is made on first use, here on the stack thread.
        static_cast<RealAccount *>(self.Get())->Deliver(Callback::RegState);
        core->Part<AccountEndpoint>(id, [core, link] { return new AccountEndpoint(*core, link); })
            .Register(target, firstHop);
    });
    return posted ? Result::Ok : Result::NotRunning;
}

// Succeeds without a new request while one is under way. An account already registered registers
// again.
int RealAccount::Register()
{
    if (!m_core->Running())
        return Result::NotRunning;
    {
        // The lock ends with this block because StartRegistration takes it again; holding on to it
        // would deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_regState == RegState::Registering)
            return Result::Ok;
    }
    return StartRegistration();
}

// Unlike Register, this asks for a finished registration and refuses in all other states. The
// state goes back to Registering until the answer arrives.
int RealAccount::RefreshRegistration()
{
    if (!m_core->Running())
        return Result::NotRunning;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_regState != RegState::Registered)
            return Result::InvalidState;
    }
    return StartRegistration();
}

// Works from both Registering and Registered, so an attempt still under way can be called off.
// Repeating it while Unregistering is harmless and answers Ok, but an account that is already
// Unregistered gets InvalidState.
int RealAccount::UnRegister()
{
    if (!m_core->Running())
        return Result::NotRunning;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_regState == RegState::Unregistering)
            return Result::Ok;
        if (m_regState == RegState::Unregistered)
            return Result::InvalidState;
        // From here on OnRegistration ignores late answers to the REGISTER.
        m_regState = RegState::Unregistering;
        m_lastStatusCode = 0;
        m_statusText = "Unregistering";
    }
    RealCore *core = m_core;
    const uint64_t id = Id();
    std::shared_ptr<Link<RealAccount>> link = m_link;
    CSmartReference<IAccount> self(this);
    const bool posted = core->Post([core, id, link, self] {
        static_cast<RealAccount *>(self.Get())->Deliver(Callback::RegState);
        core->Part<AccountEndpoint>(id, [core, link] { return new AccountEndpoint(*core, link); })
            .Unregister();
    });
    return posted ? Result::Ok : Result::NotRunning;
}

// Turns the registrar's answer into a state, a stored status and callbacks. The status is stored
// first, so a handler that asks for state or text inside the callback gets the new values.
void RealAccount::OnRegistration(Registration::Event event, int code, const std::string &text)
{
    using Event = Registration::Event;
    const bool unregistering = event == Event::Unregistered || event == Event::UnRegisterError ||
        event == Event::UnRegisterFailed;
    {
        // An answer to a request the account has since given up on changes nothing.
        std::lock_guard<std::mutex> lock(m_mutex);
        // Equal values mean that answer and wish do not match. A Registered event in state
        // Unregistering compares false with false and is dropped; an Unregistered event in that
        // state compares false with true and goes on.
        if (Registering(m_regState) == unregistering)
            return;
    }
    switch (event) {
    case Event::Registered:
    case Event::Refreshed:
        // A periodic refresh finds the state already Registered, so only code and text are updated
        // and the handler is not disturbed.
        if (SetStatus(RegState::Registered, code, text))
            Deliver(Callback::RegState);
        break;
    case Event::Unregistered:
        if (SetStatus(RegState::Unregistered, code, text))
            Deliver(Callback::RegState);
        break;
    case Event::RegisterError: {
        // An error is not final: the account goes on as Registering. The state callback follows
        // only if it was Registered before, while the error itself is reported each time.
        const bool changed = SetStatus(RegState::Registering, code, text);
        Deliver(Callback::RegisterError, code, text);
        if (changed)
            Deliver(Callback::RegState);
        break;
    }
    case Event::RegisterFailed:
        // The result is not needed: the check above lets this event through only from Registering
        // or Registered, so the state surely changes.
        SetStatus(RegState::Unregistered, code, text);
        Deliver(Callback::RegisterFailed, code, text);
        Deliver(Callback::RegState);
        break;
    case Event::UnRegisterError:
        SetStatus(RegState::Unregistering, code, text);
        Deliver(Callback::UnRegisterError, code, text);
        break;
    case Event::UnRegisterFailed:
        SetStatus(RegState::Unregistered, code, text);
        Deliver(Callback::UnRegisterFailed, code, text);
        Deliver(Callback::RegState);
        break;
    }
}

// Calls the handler on the current thread with m_handlerMutex held. Callers must have released
// m_mutex. Nothing is delivered once the core has stopped. The text pointer is good only during
// the callback.
void RealAccount::Deliver(Callback callback, int code, const std::string &text)
{
    if (!m_core->Running())
        return;
    std::lock_guard<std::recursive_mutex> guard(m_handlerMutex);
    IAccount *self = this;
    switch (callback) {
    case Callback::RegState:
        if (m_handler)
            m_handler->OnRegStateChanged(self);
        break;
    case Callback::RegisterError:
        if (m_handler3)
            m_handler3->OnRegisterError(self, code, text.c_str());
        break;
    case Callback::RegisterFailed:
        if (m_handler3)
            m_handler3->OnRegisterFailed(self, code, text.c_str());
        break;
    case Callback::UnRegisterError:
        if (m_handler3)
            m_handler3->OnUnRegisterError(self, code, text.c_str());
        break;
    case Callback::UnRegisterFailed:
        if (m_handler3)
            m_handler3->OnUnRegisterFailed(self, code, text.c_str());
        break;
    }
}

// Like the other getters, this answers from stored values and also works after the core has
// stopped.
int RealAccount::GetRegState()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_regState;
}

int RealAccount::GetLastStatusCode()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastStatusCode;
}

int RealAccount::GetStatusText(char *buffer, uint32_t size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return WriteText(buffer, size, m_statusText);
}

uint32_t RealAccount::GetStackValue()
{
    return 0;
}

ICall *RealAccount::MakeCall(ICall::IEventHandler *handler, const char *target, bool, bool)
{
    return Place(handler, ReadText(target));
}

ICall *RealAccount::MakeCall(const MakeCallRequest *request)
{
    // Only a request of exactly this size is read; null or another size gives no call.
    if (!request || request->size != sizeof(MakeCallRequest))
        return nullptr;
    return Place(request->handler, ReadText(request->target));
}

// Resolves what the user typed into a full dial target, for calls, messages, presence and
// transfers alike. " 100 " on domain "pbx" becomes "sip:100@pbx", and "<sips:200@other>" becomes
// "sip:200@other". On false, dial may be partly filled and must not be used.
bool RealAccount::Destination(const std::string &target, DialTarget *dial)
{
    std::string uri = Trim(target);
    if (!uri.empty() && uri.front() == '<' && uri.back() == '>')
        uri = uri.substr(1, uri.size() - 2);
    RegistrationTarget registration;
    std::string firstHop;
    {
        // Held only while the settings are copied; the rest works on local values.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!Target(&registration, &firstHop))
            return false;
        dial->srtpRequired = m_option != 0;
    }
    // A bare number is dialled in the account's own domain.
    if (uri.find('@') == std::string::npos)
        uri = WithoutScheme(uri) + "@" + HostOf(registration.aor);
    uri = "sip:" + WithoutScheme(uri);
    if (!IsDialableUri(uri))
        return false;
    dial->uri = uri;
    dial->fromAor = registration.aor;
    dial->displayName = registration.displayName;
    dial->contactUser = registration.contactUser;
    // Requests go through the outbound proxy, or the registrar, which knows the bindings.
    dial->route = registration.route.empty() ? registration.registrarUri : registration.route;
    dial->firstHop = firstHop;
    dial->authUser = registration.authUser;
    dial->password = registration.password;
    return true;
}

// Null means a stopped core, a target that cannot be dialled, or a job that could not be posted. A
// call that fails later still returns a pointer here and reports its end through the handler.
ICall *RealAccount::Place(ICall::IEventHandler *handler, const std::string &target)
{
    DialTarget dial;
    if (!m_core->Running() || !Destination(target, &dial))
        return nullptr;
    RealCall *call = RealCall::Dial(m_core, this, handler, dial);
    return call ? static_cast<ICall *>(call) : nullptr;
}

// Builds the call and its session directly, without posting, because it already runs on the stack
// thread. The session judges the offer first, so the handler hears only of calls that can be
// taken.
void RealAccount::Incoming(const struct sip_msg *msg)
{
    // The parser's strings are pointer and length into the message, without a terminator. They are
    // copied because the call outlives the message; a null pointer is swapped for "" since
    // std::string must not be built from null.
    auto text = [](const struct pl &value) { return std::string(value.p ? value.p : "", value.l); };
    CallFacts facts;
    facts.callId = text(msg->callid);
    facts.localUri = text(msg->to.auri);
    facts.remoteUri = text(msg->from.auri);
    facts.remoteDisplay = text(msg->from.dname);
    facts.remoteTag = text(msg->from.tag);
    facts.remoteContact = SipReading::ContactOf(msg);
    std::string contactUser;
    bool srtpRequired = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        contactUser = m_userName;
        srtpRequired = m_option != 0;
    }
    // The call comes with a reference that belongs to this method and is released at the end, on
    // both paths.
    RealCall *call = RealCall::Offered(m_core, this, facts);
    std::shared_ptr<Link<RealCall>> link = call->CallLink();
    RealCore *core = m_core;
    const uint64_t id = call->Id();
    CallSession &session =
        core->Part<CallSession>(id, [core, link, id] { return new CallSession(*core, link, id); });
    const int err = session.Take(msg, contactUser, srtpRequired);
    if (err) {
        // Refused before it rings: an offer we cannot carry, or no means to take it.
        const auto refusal = session.Refusal(err);
        m_core->Trace(2,
            "INVITE from " + facts.remoteUri + " refused: " + std::to_string(refusal.first) + " " +
                refusal.second);
        // The refusal needs the session, so the part is dropped only afterwards.
        session.Refuse(msg, err);
        core->DropPart(id);
    } else {
        m_core->Trace(3, "INVITE from " + facts.remoteUri);
        // Keeps the handler from being replaced while it is told of the call.
        std::lock_guard<std::recursive_mutex> guard(m_handlerMutex);
        if (m_core->Running() && m_handler)
            m_handler->OnIncomingCall(this, static_cast<ICall *>(call));
    }
    // The handler took its own reference if it keeps the call.
    call->ReleaseObject();
}

// The local copy passes its reference on through Detach, so the caller receives one of its own and
// must release it.
IReference *RealAccount::GetVideoCaptureDevice()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CSmartReference<IReference> device = m_videoCapture;
    return device.Detach();
}

int RealAccount::SetVideoCaptureDevice(IReference *device)
{
    if (!m_core->Running())
        return Result::NotRunning;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_videoCapture = CSmartReference<IReference>(device);
    return Result::Ok;
}

IReference *RealAccount::GetVideoRenderDevice()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CSmartReference<IReference> device = m_videoRender;
    return device.Detach();
}

int RealAccount::SetVideoRenderDevice(IReference *device)
{
    if (!m_core->Running())
        return Result::NotRunning;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_videoRender = CSmartReference<IReference>(device);
    return Result::Ok;
}

// Resolves the address like a call and queues a MESSAGE. Ok means queued, not delivered; the
// outcome comes later through MessageStatus, with userData handed back untouched.
int RealAccount::SendTextMessage(const char *uri, const char *text, void *userData)
{
    if (!m_core->Running())
        return Result::NotRunning;
    DialTarget dial;
    if (!Destination(ReadText(uri), &dial))
        return Result::InvalidUri;
    OutgoingMessage::Request request;
    request.uri = dial.uri;
    // The text as the caller wrote it travels beside the resolved address.
    request.given = ReadText(uri);
    request.fromAor = dial.fromAor;
    request.displayName = dial.displayName;
    request.route = dial.route;
    request.authUser = dial.authUser;
    request.password = dial.password;
    request.text = ReadText(text);
    m_core->Trace(3, "MESSAGE " + dial.uri);
    RealCore *core = m_core;
    const uint64_t id = Id();
    std::shared_ptr<Link<RealAccount>> link = m_link;
    // All strings are captured as copies, since the caller's buffers need not outlive this call.
    const bool posted = core->Post([core, id, link, request, userData] {
        core->Part<AccountEndpoint>(id, [core, link] { return new AccountEndpoint(*core, link); })
            .SendMessage(request, userData);
    });
    return posted ? Result::Ok : Result::NotRunning;
}

void RealAccount::MessageReceived(const std::string &number, const std::string &text)
{
    std::lock_guard<std::recursive_mutex> guard(m_handlerMutex);
    if (m_core->Running() && m_handler)
        m_handler->OnMessageReceived(this, number.c_str(), text.c_str());
}

// The strings are lent to the handler for the length of the callback; one that needs them later
// must copy them.
void RealAccount::MessageStatus(
    void *userData, const std::string &uri, int code, const std::string &text)
{
    std::lock_guard<std::recursive_mutex> guard(m_handlerMutex);
    if (m_core->Running() && m_handler)
        m_handler->OnMessageStatus(this, userData, uri.c_str(), code, text.c_str());
}

int RealAccount::SetTransportOption(uint8_t option)
{
    if (!m_core->Running())
        return Result::NotRunning;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transportOption = option;
    return Result::Ok;
}

uint8_t RealAccount::GetTransportOption()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_transportOption;
}

int RealAccount::SetLocalPortRange(uint16_t first, uint16_t count)
{
    // The sum may reach 65535 but not pass it: first 65000 with count 535 is accepted, with 536
    // refused. This is checked before the core, so a bad range is reported even when the core is
    // stopped.
    if (uint32_t(first) + count > 65535)
        return Result::InvalidArgument;
    if (!m_core->Running())
        return Result::NotRunning;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_portFirst = first;
    m_portCount = count;
    return Result::Ok;
}

int RealAccount::GetLocalPortRange(uint16_t *first, uint16_t *count)
{
    // Both values are written or neither.
    if (!first || !count)
        return Result::InvalidArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    *first = m_portFirst;
    *count = m_portCount;
    return Result::Ok;
}

uint8_t RealAccount::GetOption()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_option;
}

int RealAccount::SetOption(uint8_t option)
{
    if (!m_core->Running())
        return Result::NotRunning;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_option = option;
    return Result::Ok;
}

// Answers 1 or 0, not a Result code, and 1 only says that the request was queued. The target is
// handed over both as given and resolved; Unsubscribe passes only the given text, so use the same
// spelling in both.
uint8_t RealAccount::Subscribe(const char *target)
{
    // The far end's call state ("dialog" events): 1 while it is on a call.
    const std::string given = ReadText(target);
    DialTarget dial;
    if (!m_core->Running() || !Destination(given, &dial))
        return 0;
    PresenceWatch::Request request;
    request.uri = dial.uri;
    request.fromAor = dial.fromAor;
    request.displayName = dial.displayName;
    request.route = dial.route;
    request.contactUser = dial.contactUser;
    request.authUser = dial.authUser;
    request.password = dial.password;
    m_core->Trace(3, "SUBSCRIBE " + dial.uri);
    RealCore *core = m_core;
    const uint64_t id = Id();
    std::shared_ptr<Link<RealAccount>> link = m_link;
    const bool posted = core->Post([core, id, link, given, request] {
        core->Part<AccountEndpoint>(id, [core, link] { return new AccountEndpoint(*core, link); })
            .Watch(given, request);
    });
    return posted ? 1 : 0;
}

int RealAccount::Unsubscribe(const char *target)
{
    if (!m_core->Running())
        return Result::NotRunning;
    RealCore *core = m_core;
    const uint64_t id = Id();
    const std::string given = ReadText(target);
    const bool posted = core->Post([core, id, given] {
        // Only looks the endpoint up and does not create one: without an endpoint nothing is being
        // watched, and the call still answers Ok.
        if (AccountEndpoint *endpoint = core->FindPart<AccountEndpoint>(id))
            endpoint->Unwatch(given);
    });
    return posted ? Result::Ok : Result::NotRunning;
}

// Reaches only handlers that offer the fourth callback version.
void RealAccount::PresenceUpdated(const std::string &target, int state)
{
    std::lock_guard<std::recursive_mutex> guard(m_handlerMutex);
    if (m_core->Running() && m_handler4)
        m_handler4->OnPresenceUpdated(this, target.c_str(), state);
}

} // namespace KavroSIP::Real
