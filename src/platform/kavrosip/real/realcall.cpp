/*
 * Keeps the state of one call and translates between the application's requests and the
 * CallSession that speaks SIP on the stack thread. Requests check the state under m_mutex and post
 * work to the session; the session reports back through methods such as Progress, Established and
 * Ended, which change the state and then call the handler. An outgoing call runs from Trying
 * through Connecting to Connected, an incoming one from Offered through Answering. State changes
 * come before their callbacks, and m_mutex is released in between, because handlers may call the
 * getters, which lock it.
 */
#include "real/realcall.h"

#include <cstring>

#include "KavroSIP/codes.h"
#include "KavroSIP/mediaseam.h"
#include "base/text.h"
#include "real/callsession.h"
#include "real/realaccount.h"
#include "real/realcore.h"
#include "real/sipreading.h"

namespace KavroSIP::Real {

namespace {

bool In(int state, std::initializer_list<int> states)
{
    for (int s : states) {
        if (s == state)
            return true;
    }
    return false;
}

} // namespace

// Starts an outgoing call and returns before anything is sent. Failure to post gives null; a
// failure inside the job reaches the handler as a normal end with code 500, since the caller
// already holds the call by then.
RealCall *RealCall::Dial(
    RealCore *core, RealAccount *account, ICall::IEventHandler *handler, const DialTarget &target)
{
    auto *call = new RealCall(core, account, CallDirection::Outgoing, CallState::Trying);
    // Fields are set without locks here, as no other thread knows the call yet.
    call->m_handler = handler;
    call->m_target = target.uri;
    call->m_facts.remoteUri = target.uri;
    call->m_facts.localUri = target.fromAor;
    std::shared_ptr<Link<RealCall>> link = call->m_link;
    const uint64_t id = call->Id();
    // Keeps the call alive until the job has run, even if the caller releases it at once.
    CSmartReference<ICall> self(static_cast<ICall *>(call));
    core->Trace(3, "INVITE " + target.uri);
    const bool posted = core->Post([core, link, id, self, target] {
        auto *me = static_cast<RealCall *>(self.Get());
        // Reports Trying before the session dials, so this callback comes ahead of any progress
        // from the far end.
        me->Deliver(Callback::StateChanged);
        const int err = core->Part<CallSession>(
                                id, [core, link, id] { return new CallSession(*core, link, id); })
                            .Dial(target);
        if (err)
            me->Ended(500);
    });
    if (!posted) {
        // Gives back the reference the caller would have received; the object goes when self
        // leaves scope too.
        call->ReleaseObject();
        return nullptr;
    }
    return call;
}

// Only records the facts. RealAccount::Incoming attaches the session and announces the call, and
// the application then sets a handler with SetEventHandler.
RealCall *RealCall::Offered(RealCore *core, RealAccount *account, const CallFacts &facts)
{
    auto *call = new RealCall(core, account, CallDirection::Incoming, CallState::Offered);
    call->m_facts = facts;
    return call;
}

RealCall::RealCall(RealCore *core, RealAccount *account, int direction, int state)
    : RefObject("Call")
    , m_core(core)
    , m_coreReference(static_cast<ICore *>(core))
    , m_account(static_cast<IAccount *>(account))
    , m_link(std::make_shared<Link<RealCall>>())
    , m_direction(direction)
    , m_state(state)
{
    // The session is given this link instead of a bare pointer, and the destructor clears it.
    m_link->owner = this;
}

RealCall::~RealCall()
{
    // Cleared first so that the session does not call into a call being destroyed. The posted job
    // then carries only the core and the id, as this object is gone when it runs.
    m_link->Clear();
    RealCore *core = m_core;
    const uint64_t id = Id();
    core->Post([core, id] { core->DropPart(id); });
}

IReference *RealCall::QueryInterface(const char *iid)
{
    if (SameIid(iid, Iid::Call2))
        return Give<ICall2>();
    if (SameIid(iid, Iid::Call3))
        return Give<ICall3>();
    if (SameIid(iid, Iid::Call4))
        return Give<ICall4>();
    if (SameIid(iid, Iid::Call5))
        return Give<ICall5>();
    if (SameIid(iid, Iid::Call6))
        return Give<ICall6>();
    // Ids the call does not know itself are offered to the media provider, if one is set, so media
    // interfaces can be asked for through the call.
    if (IMediaProvider *provider = GetMediaProvider())
        return provider->QueryCallInterface(static_cast<ICall *>(this), iid);
    return nullptr;
}

int RealCall::Alive()
{
    return m_core->Running() ? Result::Ok : Result::NotRunning;
}

int RealCall::Text(char *buffer, uint32_t size, const std::string &text)
{
    return WriteText(buffer, size, text);
}

// Runs work on the stack thread with this call's session, holding a reference to the call
// meanwhile. The session is only looked up, not created: if it is gone, the work is skipped
// without a word. True means that the job was queued, not that it did anything.
bool RealCall::ToSession(std::function<void(CallSession &)> work)
{
    RealCore *core = m_core;
    const uint64_t id = Id();
    CSmartReference<ICall> self(static_cast<ICall *>(this));
    return core->Post([core, id, self, work = std::move(work)] {
        if (CallSession *session = core->FindPart<CallSession>(id))
            work(*session);
    });
}

// Does not check whether the step is allowed; that is up to the caller. The result tells whether
// callbacks are due.
bool RealCall::SetState(int state)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == state)
        return false;
    m_state = state;
    return true;
}

int RealCall::SetEventHandler(IEventHandler *handler)
{
    std::lock_guard<std::recursive_mutex> guard(m_handlerMutex);
    m_handler = handler;
    return Result::Ok;
}

// Ends the call in whatever way its stage asks for. An incoming call not yet answered is refused
// with the given code, or 603 if none: Drop(486) while ringing ends with 486, Drop(0) with 603. An
// outgoing call that was never established ends with 487, and an established one with 200.
int RealCall::Drop(int code)
{
    if (!m_core->Running())
        return Result::NotRunning;
    int reason = 200; // BYE
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (In(m_state, { CallState::Disconnected, CallState::Unknown }))
            return Result::InvalidState;
        const bool incoming = m_direction == CallDirection::Incoming;
        if (incoming &&
            In(m_state, { CallState::Offered, CallState::Ringing, CallState::Answering }))
            reason = code > 0 ? code : 603;
        else if (!incoming && !m_mediaUp)
            reason = 487; // CANCEL
    }
    m_core->Trace(3, reason == 200 ? "BYE" : "CANCEL/" + std::to_string(reason));
    // The session gets the caller's own code, not the reason worked out above, which is for the
    // trace and the handler.
    ToSession([code](CallSession &session) { session.Hangup(code); });
    CSmartReference<ICall> self(static_cast<ICall *>(this));
    // Posted apart from the session's work, so the call ends for the handler even when no session
    // exists. A second Drop before this runs does no harm, as Ended acts only once.
    m_core->Post([self, reason] { static_cast<RealCall *>(self.Get())->Ended(reason); });
    return Result::Ok;
}

// Starts ringing; it does not answer the call. Only a freshly offered incoming call qualifies, so
// ringing is not started twice once the state has moved on.
int RealCall::Accept()
{
    if (!m_core->Running())
        return Result::NotRunning;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_direction != CallDirection::Incoming || m_state != CallState::Offered)
            return Result::InvalidState;
    }
    CSmartReference<ICall> self(static_cast<ICall *>(this));
    ToSession([self](CallSession &session) {
        session.Ring();
        auto *me = static_cast<RealCall *>(self.Get());
        if (me->SetState(CallState::Ringing)) {
            me->Deliver(Callback::StateChanged);
            me->Deliver(Callback::Ringing);
        }
    });
    return Result::Ok;
}

// May follow Accept or come straight after the offer, so ringing first is not required.
int RealCall::Answer(bool)
{
    if (!m_core->Running())
        return Result::NotRunning;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_direction != CallDirection::Incoming ||
            !In(m_state, { CallState::Offered, CallState::Ringing }))
            return Result::InvalidState;
    }
    CSmartReference<ICall> self(static_cast<ICall *>(this));
    ToSession([self](CallSession &session) {
        auto *me = static_cast<RealCall *>(self.Get());
        // Must come before session.Answer: Established accepts an incoming call only in state
        // Answering and would otherwise leave it unconnected.
        if (me->SetState(CallState::Answering)) {
            me->Deliver(Callback::StateChanged);
            me->Deliver(Callback::Answering);
        }
        session.Answer();
    });
    return Result::Ok;
}

// Only asks for the hold. State and m_localHold change in LocalHoldDone. OnHold is allowed too, so
// a call the far end holds can also be held from this side.
int RealCall::Hold()
{
    if (!m_core->Running())
        return Result::NotRunning;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!In(m_state, { CallState::Connected, CallState::OnHold }) || m_localHold)
            return Result::InvalidState;
    }
    ToSession([](CallSession &session) { session.Hold(true); });
    return Result::Ok;
}

int RealCall::UnHold()
{
    if (!m_core->Running())
        return Result::NotRunning;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Depends on our own hold alone; a hold by the far end cannot be lifted from here.
        if (!m_localHold)
            return Result::InvalidState;
    }
    ToSession([](CallSession &session) { session.Hold(false); });
    return Result::Ok;
}

RealAccount *RealCall::Account()
{
    // Null when the stored account is not a RealAccount, so callers test it before use.
    return dynamic_cast<RealAccount *>(m_account.Get());
}

// Sends the other party to target without a consultation call. The lock is dropped before
// resolving the target and StartTransfer takes it again, so StartTransfer repeats the state check
// in case the call changed in between.
int RealCall::BlindTransfer(const char *target)
{
    if (!m_core->Running())
        return Result::NotRunning;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_transferring ||
            !In(m_state, { CallState::Connected, CallState::Hold, CallState::OnHold }))
            return Result::InvalidState;
    }
    DialTarget dial;
    if (!Account() || !Account()->Destination(ReadText(target), &dial))
        return Result::InvalidUri;
    return StartTransfer("<" + dial.uri + ">", {});
}

// Places an ordinary call on the same account while this one is up. The two are not tied together
// here; CompleteTransfer joins them when given the new call.
ICall *RealCall::MakeChildCall(const char *target, IEventHandler *handler)
{
    if (!m_core->Running() || !Account())
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!In(m_state, { CallState::Connected, CallState::Hold, CallState::OnHold }))
            return nullptr;
    }
    return Account()->MakeCall(handler, target, false, false);
}

// Connects the other party of this call with the one of the consultation call. That call must be a
// different one, of this class and on the same core, and both must be established.
int RealCall::CompleteTransfer(ICall *other)
{
    if (!m_core->Running())
        return Result::NotRunning;
    auto *peer = dynamic_cast<RealCall *>(other);
    if (!peer || peer == this || peer->m_core != m_core)
        return Result::InvalidArgument;
    CallFacts facts;
    int peerState = 0;
    {
        // The peer's data is copied and its lock released before our own is taken. Holding both
        // could deadlock if the two calls were completed towards each other at once.
        std::lock_guard<std::mutex> lock(peer->m_mutex);
        facts = peer->m_facts;
        peerState = peer->m_state;
    }
    const std::initializer_list<int> talking = { CallState::Connected, CallState::Hold,
        CallState::OnHold };
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_transferring || !In(m_state, talking))
            return Result::InvalidState;
    }
    // Both tags are needed to name the dialog to be replaced.
    if (!In(peerState, talking) || facts.localTag.empty() || facts.remoteTag.empty())
        return Result::InvalidState;
    // The target sees the consultation dialog from its side: its tag is our remote one.
    const std::string replaces =
        facts.callId + ";to-tag=" + facts.remoteTag + ";from-tag=" + facts.localTag;
    return StartTransfer(
        "<" + facts.remoteUri + "?Replaces=" + SipReading::UriEscaped(replaces) + ">",
        CSmartReference<ICall>(other));
}

// Checks and marks the transfer under one lock, so two transfers cannot both begin. The previous
// state is kept for TransferStep to restore if the transfer fails.
int RealCall::StartTransfer(const std::string &referTo, CSmartReference<ICall> with)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_transferring ||
            !In(m_state, { CallState::Connected, CallState::Hold, CallState::OnHold }))
            return Result::InvalidState;
        m_transferring = true;
        m_stateBeforeTransfer = m_state;
        // Changed at once rather than in the job, so Hold, SendDtmf and a second transfer are
        // refused from now on.
        m_state = CallState::Transferring;
        // Keeps the consultation call alive until the transfer is settled or this call ends.
        m_transferWith = std::move(with);
    }
    m_core->Trace(3, "REFER " + referTo);
    CSmartReference<ICall> self(static_cast<ICall *>(this));
    const bool posted = ToSession([self, referTo](CallSession &session) {
        auto *me = static_cast<RealCall *>(self.Get());
        me->Deliver(Callback::StateChanged);
        me->Deliver(Callback::Transferring);
        session.Refer(referTo);
    });
    return posted ? Result::Ok : Result::NotRunning;
}

// Sends one digit, only while Connected, so not during a hold or transfer. Telephone events that
// are switched off make an explicit Rfc2833 request fail, while InBand falls back to Info.
int RealCall::SendDtmf(const char *digit, int mode)
{
    if (!m_core->Running())
        return Result::NotRunning;
    const std::string text = ReadText(digit);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state != CallState::Connected)
            return Result::InvalidState;
    }
    // The length test must come first: strchr also finds the terminating zero, so an empty string
    // would pass as a digit.
    if (text.size() != 1 || !std::strchr("0123456789*#ABCDabcd", text[0]))
        return Result::InvalidArgument;
    // The range test relies on Rfc2833 being the lowest mode and InBand the highest.
    if (mode < DtmfMode::Rfc2833 || mode > DtmfMode::InBand)
        return Result::InvalidArgument;
    if (mode == DtmfMode::Rfc2833 && !m_core->IsEnabled())
        return Result::NotSupported;
    // No tones are mixed into the sent audio: an in-band digit goes as a telephone event in
    // the same RTP stream, or as INFO where telephone events are off, so it still arrives.
    if (mode == DtmfMode::InBand)
        mode = m_core->IsEnabled() ? DtmfMode::Rfc2833 : DtmfMode::Info;
    const char sent = text[0];
    if (mode == DtmfMode::Info)
        ToSession([sent](CallSession &session) { session.SendInfoDigit(sent); });
    else
        ToSession([sent](CallSession &session) { session.SendEventDigit(sent); });
    return Result::Ok;
}

int RealCall::Mute(bool mute)
{
    if (!m_core->Running())
        return Result::NotRunning;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_mediaUp || m_state == CallState::Disconnected)
            return Result::NotConnected;
        // Stored at once, so IsMuted shows the wish before the session has acted on it.
        m_muted = mute;
    }
    ToSession([mute](CallSession &session) { session.Mute(mute); });
    return Result::Ok;
}

int RealCall::PairAction1(ICall *)
{
    return m_core->Running() ? Result::NotSupported : Result::NotRunning;
}

int RealCall::PairAction2(ICall *)
{
    return m_core->Running() ? Result::NotSupported : Result::NotRunning;
}

IAccount *RealCall::GetAccount()
{
    // The copy passes its reference on through Detach, so the caller has to release the account.
    CSmartReference<IAccount> account = m_account;
    return account.Detach();
}

int RealCall::GetState()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

int RealCall::GetDisconnectCode()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_disconnectCode;
}

// Defines a getter that evaluates its expression under the lock, so the text cannot change while
// it is being copied out. Names and hosts are worked out from the URIs at each call and so follow
// the new party after Replaced.
#define KAVROSIP_CALL_TEXT(Getter, expression)                                                     \
    int RealCall::Getter(char *buffer, uint32_t size)                                              \
    {                                                                                              \
        std::lock_guard<std::mutex> lock(m_mutex);                                                 \
        return Text(buffer, size, expression);                                                     \
    }

KAVROSIP_CALL_TEXT(GetUserAgentInfo, m_facts.userAgent)
KAVROSIP_CALL_TEXT(GetCallId, m_facts.callId)
KAVROSIP_CALL_TEXT(GetLocalUri, m_facts.localUri)
KAVROSIP_CALL_TEXT(GetLocalContact, m_facts.localContact)
KAVROSIP_CALL_TEXT(GetRemoteUri, m_facts.remoteUri)
KAVROSIP_CALL_TEXT(GetRemoteContact, m_facts.remoteContact)
KAVROSIP_CALL_TEXT(GetRemoteName, UserOf(m_facts.remoteUri))
KAVROSIP_CALL_TEXT(GetRemoteDisplayName, m_facts.remoteDisplay)
KAVROSIP_CALL_TEXT(GetLocalTag, m_facts.localTag)
KAVROSIP_CALL_TEXT(GetRemoteTag, m_facts.remoteTag)
KAVROSIP_CALL_TEXT(GetLocalSdp, m_facts.localSdp)
KAVROSIP_CALL_TEXT(GetRemoteSdp, m_facts.remoteSdp)
KAVROSIP_CALL_TEXT(GetLocalName, UserOf(m_facts.localUri))
KAVROSIP_CALL_TEXT(GetLocalHost, HostOf(m_facts.localUri))
KAVROSIP_CALL_TEXT(GetRemoteHost, HostOf(m_facts.remoteUri))
KAVROSIP_CALL_TEXT(GetRemoteTarget, m_target)
KAVROSIP_CALL_TEXT(GetCodecName, m_facts.codec)

#undef KAVROSIP_CALL_TEXT

bool RealCall::CanConnectAudio()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Both tests are needed: m_mediaUp is not reset when the call ends.
    return m_mediaUp && m_state != CallState::Disconnected;
}

bool RealCall::IsAudioRxActive()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_audioRx;
}

bool RealCall::IsAudioTxActive()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_audioTx;
}

bool RealCall::IsMuted()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_muted;
}

IReference *RealCall::GetVideoWindow()
{
    IMediaProvider *provider = GetMediaProvider();
    return provider ? provider->GetCallVideoWindow(static_cast<ICall *>(this)) : nullptr;
}

int RealCall::GetDirection()
{
    // Needs no lock, as the direction is set in the constructor and stays the same.
    return m_direction;
}

int RealCall::GetQuality(int *loss, int *jitter)
{
    if (loss)
        *loss = 0;
    if (jitter)
        *jitter = 0;
    return 0;
}

// Merges news from the session. An empty field means nothing new and keeps the old value, so
// partial reports can arrive in any order; it also means a fact cannot be cleared this way.
void RealCall::Facts(const CallFacts &facts)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto take = [](std::string &mine, const std::string &news) {
        if (!news.empty())
            mine = news;
    };
    take(m_facts.callId, facts.callId);
    take(m_facts.localUri, facts.localUri);
    take(m_facts.localContact, facts.localContact);
    take(m_facts.localTag, facts.localTag);
    take(m_facts.remoteUri, facts.remoteUri);
    take(m_facts.remoteContact, facts.remoteContact);
    take(m_facts.remoteDisplay, facts.remoteDisplay);
    take(m_facts.remoteTag, facts.remoteTag);
    take(m_facts.localSdp, facts.localSdp);
    take(m_facts.remoteSdp, facts.remoteSdp);
    take(m_facts.codec, facts.codec);
    take(m_facts.userAgent, facts.userAgent);
}

// Moves an outgoing call forward only. Once Alerting, a later Proceeding is ignored, as is a
// repeat of the current state, so the handler does not see ringing go backwards.
void RealCall::Progress(int state, bool)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!In(m_state, { CallState::Trying, CallState::Proceeding }) || m_state == state)
            return;
        m_state = state;
    }
    Deliver(Callback::StateChanged);
    Deliver(state == CallState::Alerting ? Callback::Alerting : Callback::Proceeding);
}

// The outgoing side's step between ringing and talking. Late or repeated answers find another
// state and do nothing.
void RealCall::Answered()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!In(m_state, { CallState::Trying, CallState::Proceeding, CallState::Alerting }))
            return;
        m_state = CallState::Connecting;
    }
    Deliver(Callback::StateChanged);
    Deliver(Callback::Connecting);
}

// Both directions meet here: outgoing calls arrive from Connecting, incoming ones from Answering.
void RealCall::Established()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!In(m_state, { CallState::Connecting, CallState::Answering }))
            return;
        m_state = CallState::Connected;
        // From now on Drop ends an outgoing call with 200 instead of 487, and Mute and
        // CanConnectAudio work.
        m_mediaUp = true;
    }
    Deliver(Callback::StateChanged);
    Deliver(Callback::Connected);
}

// Tracks audio flow apart from the call state and reports changes only. The values are handed to
// Deliver as arguments, since the fields may change again once the lock is gone.
void RealCall::Media(bool rx, bool tx)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == CallState::Disconnected || (m_audioRx == rx && m_audioTx == tx))
            return;
        m_audioRx = rx;
        m_audioTx = tx;
    }
    Deliver(Callback::AudioActive, 0, rx, tx);
}

void RealCall::RemoteHold(bool held)
{
    int state = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_remoteHold == held || m_state == CallState::Disconnected)
            return;
        m_remoteHold = held;
        // Our own hold wins in the visible state. If both sides hold, the state stays Hold while
        // m_remoteHold remembers the other, and the callbacks still tell the handler.
        if (!m_localHold)
            m_state = held ? CallState::OnHold : CallState::Connected;
        state = m_state;
    }
    (void)state;
    Deliver(Callback::StateChanged);
    Deliver(held ? Callback::Holded : Callback::UnHolded);
}

void RealCall::LocalHoldDone(bool held)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_localHold == held || m_state == CallState::Disconnected)
            return;
        m_localHold = held;
        // Lifting our hold does not always mean talking: if the far end still holds, the state
        // goes from Hold to OnHold, otherwise to Connected.
        m_state = held ? CallState::Hold : m_remoteHold ? CallState::OnHold : CallState::Connected;
    }
    Deliver(Callback::StateChanged);
    Deliver(held ? Callback::PutOnHold : Callback::Resumed);
}

// The single way into Disconnected. Drop and the session may both report the end; the first one
// sets the code and later ones are ignored.
void RealCall::Ended(int code)
{
    bool media = false;
    CSmartReference<ICall> consultation; // let go of outside the lock
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == CallState::Disconnected)
            return;
        m_state = CallState::Disconnected;
        m_disconnectCode = code;
        m_transferring = false;
        // Moved out so that its release, which may destroy the other call, happens after the lock
        // is gone. That call is only let go of here, not hung up.
        consultation = std::move(m_transferWith);
        media = m_audioRx || m_audioTx;
        m_audioRx = m_audioTx = false;
    }
    m_core->Trace(3, "call ended with " + std::to_string(code));
    // Audio is reported as stopped before the end of the call, and only if it was running.
    // Disconnected comes last.
    if (media)
        Deliver(Callback::AudioActive, 0, false, false);
    Deliver(Callback::StateChanged);
    Deliver(Callback::Disconnected);
}

void RealCall::Dtmf(char digit)
{
    // The digit travels as its character code: '5' reaches the handler as 53.
    Deliver(Callback::Dtmf, digit);
}

// Follows the transfer as the far end reports on it. Steps arriving when no transfer is under way
// are ignored. Accepted leaves the transfer open, Complete settles it, and both kinds of failure
// bring back the state from before, for example Hold.
void RealCall::TransferStep(Transfer step)
{
    CSmartReference<ICall> with;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_transferring || m_state != CallState::Transferring)
            return;
        if (step == Transfer::Accepted) {
            // Stays transferring.
        } else if (step == Transfer::Complete) {
            m_transferring = false;
            m_state = CallState::Transferred;
            // Taken out before Drop below, because Ended would let go of the reference and the
            // consultation call could no longer be hung up.
            with = std::move(m_transferWith);
        } else {
            m_transferring = false;
            m_state = m_stateBeforeTransfer;
            with = std::move(m_transferWith);
        }
    }
    switch (step) {
    case Transfer::Accepted:
        Deliver(Callback::TransferAccepted);
        return;
    case Transfer::Unavailable:
    case Transfer::Fail:
        Deliver(Callback::StateChanged);
        Deliver(step == Transfer::Fail ? Callback::TransferFail : Callback::TransferUnavailable);
        return;
    case Transfer::Complete:
        break;
    }
    // Delivered before the calls are dropped, so the handler learns of the success ahead of the
    // disconnect. Drop locks m_mutex itself and must run outside the block above.
    Deliver(Callback::TransferComplete);
    Deliver(Callback::StateChanged);
    Deliver(Callback::Transferred);
    // The target has taken over: our dialogs with both parties end.
    Drop(0);
    if (with)
        with->Drop(0);
}

// The call carries on with another party after its dialog was replaced. Unlike Facts, empty values
// overwrite here, so nothing of the old party's name or tags lingers; only the local contact is
// kept when no new one is given.
void RealCall::Replaced(const CallFacts &facts)
{
    bool stateChanged = false, unheld = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == CallState::Disconnected)
            return;
        m_facts.callId = facts.callId;
        m_facts.localTag = facts.localTag;
        m_facts.remoteUri = facts.remoteUri;
        m_facts.remoteContact = facts.remoteContact;
        if (!facts.localContact.empty())
            m_facts.localContact = facts.localContact;
        m_facts.remoteDisplay = facts.remoteDisplay;
        m_facts.remoteTag = facts.remoteTag;
        m_target = facts.remoteUri;
        // Holds belonged to the old dialog and end with it. The old value is remembered so that a
        // handler told of the far end's hold also hears that it is over.
        unheld = m_remoteHold;
        m_remoteHold = m_localHold = false;
        stateChanged = m_state != CallState::Connected;
        m_state = CallState::Connected;
    }
    m_core->Trace(3, "call goes on with " + facts.remoteUri);
    Deliver(Callback::Replaced);
    if (stateChanged)
        Deliver(Callback::StateChanged);
    if (unheld)
        Deliver(Callback::UnHolded);
}

// Resolves a referred address as if the user had dialled it on this account, with the same route
// and credentials.
bool RealCall::ReferredDestination(const std::string &uri, DialTarget *dial)
{
    return Account() && Account()->Destination(uri, dial);
}

// Runs one callback with the handler lock held, so SetEventHandler on another thread waits until
// it is over, while a handler may call it from inside a callback. Callers must not hold m_mutex.
// The value is used for Dtmf only, rx and tx for AudioActive only.
void RealCall::Deliver(Callback callback, int value, bool rx, bool tx)
{
    if (!m_core->Running())
        return;
    std::lock_guard<std::recursive_mutex> guard(m_handlerMutex);
    if (!m_handler)
        return;
    ICall *self = this;
    switch (callback) {
    case Callback::StateChanged:
        m_handler->OnStateChanged(self);
        break;
    case Callback::Disconnected:
        m_handler->OnDisconnected(self);
        break;
    case Callback::Proceeding:
        m_handler->OnProceeding(self);
        break;
    case Callback::Alerting:
        m_handler->OnAlerting(self);
        break;
    case Callback::Ringing:
        m_handler->OnRinging(self);
        break;
    case Callback::Answering:
        m_handler->OnAnswering(self);
        break;
    case Callback::Connecting:
        m_handler->OnConnecting(self);
        break;
    case Callback::Connected:
        m_handler->OnConnected(self);
        break;
    case Callback::PutOnHold:
        m_handler->OnPutOnHold(self);
        break;
    case Callback::Resumed:
        m_handler->OnResumed(self);
        break;
    case Callback::Holded:
        m_handler->OnHolded(self);
        break;
    case Callback::UnHolded:
        m_handler->OnUnHolded(self);
        break;
    case Callback::AudioActive:
        m_handler->OnAudioActive(self, rx, tx);
        break;
    case Callback::Dtmf:
        m_handler->OnDtmfDigit(self, value);
        break;
    case Callback::Replaced:
        m_handler->OnReplaced(self);
        break;
    case Callback::Transferring:
        m_handler->OnTransferring(self);
        break;
    case Callback::Transferred:
        m_handler->OnTransferred(self);
        break;
    case Callback::TransferAccepted:
        m_handler->OnTransferAccepted(self);
        break;
    case Callback::TransferUnavailable:
        m_handler->OnTransferUnavailable(self);
        break;
    case Callback::TransferComplete:
        m_handler->OnTransferComplete(self);
        break;
    case Callback::TransferFail:
        m_handler->OnTransferFail(self);
        break;
    }
}

} // namespace KavroSIP::Real
