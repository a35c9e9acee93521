/*
 * Implements one simulated call as a thin layer over CallEngine: operations check that the core
 * runs, pass the work on or record it in m_data, and getters read m_data under the world lock.
 * Events travel the other way, through Post to the Dispatcher and then through Deliver to the
 * handler. The handler pointer and running callbacks have their own mutex, m_handlerMutex. A
 * callback may call getters that take the world lock, so code that holds the world lock must not
 * go on to take the handler mutex.
 */
#include "sim/simcall.h"

#include "KavroSIP/codes.h"
#include "KavroSIP/mediaseam.h"
#include "base/text.h"
#include "sim/callengine.h"
#include "sim/deviceslot.h"
#include "sim/dispatcher.h"
#include "sim/simaccount.h"
#include "sim/simcore.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

// Builds a call in two steps: fill in its identity from the account, then make it known to the
// world. With Id 7 and host h, the call id becomes "call-7@h" and the tags "lt7" and "rt7", so
// these texts differ between calls as long as the ids do.
SimCall *SimCall::New(SimAccount &account, int direction)
{
    auto *call = new SimCall(account);
    {
        // One lock covers both records used here, the account's data being read and the call's
        // data being written.
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        CallData &d = call->m_data;
        const AccountData &a = account.Data();
        const std::string id = std::to_string(call->Id());
        // The domain wins when set; an account without one falls back to its registrar, the same
        // rule as SimAccount::Aor.
        const std::string host = a.domain.empty() ? a.registrar : a.domain;
        d.direction = direction;
        d.callId = "call-" + id + "@" + host;
        d.localUri = "sip:" + a.userName + "@" + host;
        d.localContact = "<sip:" + a.userName + "@127.0.0.1:5080>";
        d.localName = a.userName;
        d.localHost = host;
        d.localTag = "lt" + id;
        d.remoteTag = "rt" + id;
        d.userAgentInfo = "SimPhone/1.0";
    }
    // Comes after the block above, so whoever finds the call through the world sees its identity
    // filled in.
    World::Get().Add(call);
    return call;
}

SimCall::SimCall(SimAccount &account)
    : RefObject("Call")
    , m_account(&account)
{
    // Paired with the Release in the destructor. m_account is a plain pointer, so this count is
    // what keeps the account alive for the life of the call.
    m_account->AddRef();
}

SimCall::~SimCall()
{
    // Has to come first: once the call has left the world, nobody can look it up there while its
    // members are being torn down.
    World::Get().Remove(this);
    {
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        // Reset by hand, because the member's own destructor would run only after this block and
        // drop the device without the world lock.
        m_data.videoCaptureDevice.Reset();
    }
    // Last, since this may destroy the account; nothing after it uses the pointer.
    m_account->Release();
}

IReference *SimCall::QueryInterface(const char *iid)
{
    // Asked before anything else, so a hidden interface is refused even if the call implements it
    // or the media provider could answer for it.
    if (World::Get().IsHidden(iid))
        return nullptr;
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
    if (SameIid(iid, Iid::CallRecording))
        return Give<ICallRecording>();
    // Ids the call does not know itself go to the media provider, if there is one; otherwise the
    // answer is null.
    if (IMediaProvider *provider = GetMediaProvider())
        return provider->QueryCallInterface(AsCall(), iid);
    return nullptr;
}

bool SimCall::CoreRunning() const
{
    return m_account->CoreRunning();
}

// A stopped core answers before TakeFailure is asked, so no failure is taken for an operation that
// could not run anyway. The operation name is the key for that lookup and has to match the name
// the failure was set under. The code is handed back as it is, and callers go on only when it
// equals Ok.
int SimCall::Check(const char *operation)
{
    if (!CoreRunning())
        return Result::NotRunning;
    int code = 0;
    if (World::Get().TakeFailure(operation, &code))
        return code;
    return Result::Ok;
}

int SimCall::SetEventHandler(IEventHandler *handler)
{
    // Waits for a callback under way on another thread, so the old handler may go.
    std::lock_guard<std::recursive_mutex> guard(m_handlerMutex);
    // Null removes the handler. The mutex is recursive, so a callback may also swap handlers; the
    // rest of its batch then goes to the new one, because DeliverOne reads m_handler again for
    // each event.
    m_handler = handler;
    return Result::Ok;
}

// Sets the pattern for the engine operations below: the Entry is created first and lives until the
// result is known, and a failed check returns its code without touching the engine.
int SimCall::Drop(int code)
{
    Dispatcher::Entry entry;
    const int result = Check("call.drop");
    return result != Result::Ok ? result : CallEngine::Drop(*this, code);
}

int SimCall::Accept()
{
    Dispatcher::Entry entry;
    const int result = Check("call.accept");
    return result != Result::Ok ? result : CallEngine::Accept(*this);
}

int SimCall::Answer(bool video)
{
    Dispatcher::Entry entry;
    const int result = Check("call.answer");
    return result != Result::Ok ? result : CallEngine::Answer(*this, video);
}

int SimCall::Hold()
{
    Dispatcher::Entry entry;
    const int result = Check("call.hold");
    return result != Result::Ok ? result : CallEngine::Hold(*this);
}

int SimCall::UnHold()
{
    Dispatcher::Entry entry;
    const int result = Check("call.unhold");
    return result != Result::Ok ? result : CallEngine::UnHold(*this);
}

int SimCall::BlindTransfer(const char *target)
{
    Dispatcher::Entry entry;
    const int result = Check("call.blindTransfer");
    return result != Result::Ok ? result : CallEngine::BlindTransfer(*this, ReadText(target));
}

// Places a second call on the same account with this call as its parent. A failed check and a
// wrong state both give null, so the caller cannot tell the reason from the result.
ICall *SimCall::MakeChildCall(const char *target, IEventHandler *handler)
{
    Dispatcher::Entry entry;
    if (Check("call.childCall") != Result::Ok)
        return nullptr;
    {
        // The block ends before PlaceOutgoing, so this method does not carry the world lock into
        // the engine.
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        const int state = m_data.state;
        // Only an established call, talking or held, may have a child; one that is still ringing
        // or already ended is refused.
        if (state != CallState::Connected && state != CallState::Hold && state != CallState::OnHold)
            return nullptr;
    }
    OutgoingRequest request;
    request.handler = handler;
    request.target = ReadText(target);
    request.parent = this;
    return CallEngine::PlaceOutgoing(*m_account, request);
}

int SimCall::CompleteTransfer(ICall *other)
{
    Dispatcher::Entry entry;
    const int result = Check("call.completeTransfer");
    if (result != Result::Ok)
        return result;
    // The cast gives null both for a null argument and for an ICall that is not a SimCall. A call
    // cannot be transferred to itself either. The check has run by now, so a stopped core is
    // reported ahead of a bad argument.
    auto *simOther = dynamic_cast<SimCall *>(other);
    if (!simOther || simOther == this)
        return Result::InvalidArgument;
    return CallEngine::CompleteTransfer(*this, *simOther);
}

int SimCall::SendDtmf(const char *digit, int mode)
{
    Dispatcher::Entry entry;
    // Tests only the core and does not go through Check, so TakeFailure is not asked for this
    // operation here.
    if (!CoreRunning())
        return Result::NotRunning;
    return CallEngine::SendDtmf(*this, ReadText(digit), mode);
}

int SimCall::Mute(bool mute)
{
    const int result = Check("call.mute");
    if (result != Result::Ok)
        return result;
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    // Both tests are needed: mediaUp says the call has been connected at some time, and the state
    // catches a call that has ended since.
    if (!m_data.mediaUp || m_data.state == CallState::Disconnected)
        return Result::NotConnected;
    m_data.muted = mute;
    return Result::Ok;
}

int SimCall::AudioLink(const char *operation, bool input, bool connect)
{
    const int result = Check(operation);
    if (result != Result::Ok)
        return result;
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    // Connecting on an ended call is refused, but disconnecting still succeeds, so a client can
    // undo its links after the call is over.
    if (m_data.state == CallState::Disconnected && connect)
        return Result::InvalidState;
    (input ? m_data.audioInput : m_data.audioOutput) = connect;
    return Result::Ok;
}

// Counts a successful request and does nothing else. The number runs from 1 to 5 and the array
// from 0, so Action5 adds to actions[4]; a failed check leaves the counter alone.
int SimCall::Action(int number)
{
    const int result = Check("call.action");
    if (result == Result::Ok) {
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        ++m_data.actions[number - 1];
    }
    return result;
}

// Records which call was paired with this one, in the list for index 0 or 1. Only the id is
// stored, so the other call is not kept alive, and repeated pairs are listed again. The argument
// is tested before Check, so a bad one does not ask for a failure.
int SimCall::PairAction(int index, ICall *other)
{
    auto *simOther = dynamic_cast<SimCall *>(other);
    if (!simOther)
        return Result::InvalidArgument;
    const int result = Check("call.pairAction");
    if (result == Result::Ok) {
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        m_data.pairActions[index].push_back(simOther->Id());
    }
    return result;
}

IAccount *SimCall::GetAccount()
{
    // The caller gets a reference of its own and has to release it; Account() returns the same
    // object without one.
    m_account->AddRef();
    return static_cast<IAccount *>(m_account);
}

int SimCall::GetState()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.state;
}

int SimCall::GetDisconnectCode()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.disconnectCode;
}

// Shared reader behind the plain string getters; the member pointer picks the field. The copy into
// the buffer happens under the world lock, so the text cannot change halfway through.
int SimCall::Text(char *buffer, uint32_t size, std::string CallData::*member)
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return WriteText(buffer, size, m_data.*member);
}

// The index counts from 0 and must be below 5, so GetFlag4 asks for 3.
bool SimCall::Flag(int index)
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.flags[index];
}

int SimCall::GetValue1()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.value1;
}

int SimCall::GetValue2()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.value2;
}

bool SimCall::CanConnectAudio()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    // One active direction is enough. The state is tested as well, so an ended call answers false
    // even if its rx or tx flag is still set.
    return m_data.state != CallState::Disconnected && (m_data.audioRx || m_data.audioTx);
}

bool SimCall::IsAudioRxActive()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.audioRx;
}

bool SimCall::IsAudioTxActive()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.audioTx;
}

bool SimCall::IsVideoRxActive()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.videoRx;
}

bool SimCall::IsVideoTxActive()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.videoTx;
}

bool SimCall::IsMuted()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.muted;
}

IReference *SimCall::GetVideoCaptureDevice()
{
    return ReadDevice(m_data.videoCaptureDevice);
}

int SimCall::SetVideoCaptureDevice(IReference *device)
{
    // The result of Check is passed along with the slot instead of being tested here.
    return WriteDevice(Check("call.videoDevice"), m_data.videoCaptureDevice, device);
}

IReference *SimCall::GetVideoWindow()
{
    // Without a media provider there is no window, and the answer is null.
    IMediaProvider *provider = GetMediaProvider();
    return provider ? provider->GetCallVideoWindow(AsCall()) : nullptr;
}

int SimCall::GetLocalSdp(char *buffer, uint32_t size)
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    // Gives only the version and origin lines, with the call's id as session number; there are no
    // media lines to parse.
    return WriteText(
        buffer, size, "v=0\r\no=- " + std::to_string(Id()) + " 1 IN IP4 127.0.0.1\r\n");
}

int SimCall::GetRemoteSdp(char *buffer, uint32_t size)
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    // Empty until the call has been connected. The state is not asked, so an ended call still
    // gives the text as long as mediaUp is set.
    return WriteText(buffer, size, m_data.mediaUp ? "v=0\r\no=- 0 1 IN IP4 192.0.2.1\r\n" : "");
}

int SimCall::GetDirection()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.direction;
}

// Loss and jitter are optional outputs and are set to 0. A stored quality of 0 or more wins, so a
// stored 0 is reported as 0. With the default of -1 the result follows the call: 4 while it is
// connected or held, 0 before media is up or after the end.
int SimCall::GetQuality(int *loss, int *jitter)
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    if (loss)
        *loss = 0;
    if (jitter)
        *jitter = 0;
    if (m_data.quality >= 0)
        return m_data.quality;
    return m_data.mediaUp && m_data.state != CallState::Disconnected ? 4 : 0;
}

int SimCall::GetCodecName(char *buffer, uint32_t size)
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    std::string codec = m_data.codecName;
    // A stored name wins; the default appears only once media is up, so an unconnected call
    // without a stored name reports an empty one.
    if (codec.empty() && m_data.mediaUp)
        codec = "PCMA/8000/1";
    return WriteText(buffer, size, codec);
}

int SimCall::GetUserAgentNumber()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.userAgentNumber;
}

// Only counts the request: it ignores its argument, works in any state and leaves the entries in
// recordings as they are.
int SimCall::Close(int)
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    ++m_data.recordingCloses;
    return Result::Ok;
}

int SimCall::StartRecording(int flags)
{
    const int result = Check("call.startRecording");
    if (result != Result::Ok)
        return result;
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    const int state = m_data.state;
    if (state != CallState::Connected && state != CallState::Hold && state != CallState::OnHold)
        return Result::InvalidState;
    // Each successful start appends its flags, so the list keeps the order of starts and repeated
    // values.
    m_data.recordings.push_back(flags);
    return Result::Ok;
}

int SimCall::RecordingAction()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    ++m_data.recordingActions;
    return Result::Ok;
}

void SimCall::Post(std::vector<CallEvent> events)
{
    // Avoids queuing a task that would deliver nothing.
    if (events.empty())
        return;
    // The task uses the raw this pointer, so it carries a reference as well; without it the call
    // could be destroyed before the dispatcher gets to the task.
    CSmartReference<ICall> self(AsCall());
    Dispatcher::Instance().Post([this, self, events = std::move(events)] { Deliver(events); });
}

void SimCall::Deliver(const std::vector<CallEvent> &events)
{
    // Asked at delivery, not when posting, so events still queued when the core stops are dropped.
    // It is asked once for the whole list.
    if (!CoreRunning())
        return;
    // Held over the whole list, so batches from two threads do not mix and SetEventHandler on
    // another thread waits until the last event is out.
    std::lock_guard<std::recursive_mutex> guard(m_handlerMutex);
    for (const CallEvent &event : events)
        DeliverOne(event);
}

void SimCall::DeliverOne(const CallEvent &e)
{
    ICall *self = AsCall();
    IEventHandler *h = m_handler;
    // Handled ahead of the null test, because the engine must hear an answer even when nobody
    // listens. With no handler, or one that leaves the value alone, Redirected gets 0.
    if (e.kind == CallEvent::Redirection) {
        int32_t answer = 0;
        if (h)
            h->OnRedirection(self, e.text.c_str(), &answer);
        CallEngine::Redirected(*this, e.text, answer);
        return;
    }
    if (!h)
        return;
    switch (e.kind) {
    case CallEvent::StateChanged:
        h->OnStateChanged(self);
        break;
    case CallEvent::Disconnected:
        h->OnDisconnected(self);
        break;
    case CallEvent::Proceeding:
        h->OnProceeding(self);
        break;
    case CallEvent::Alerting:
        h->OnAlerting(self);
        break;
    case CallEvent::Ringing:
        h->OnRinging(self);
        break;
    case CallEvent::Answering:
        h->OnAnswering(self);
        break;
    case CallEvent::Connecting:
        h->OnConnecting(self);
        break;
    case CallEvent::Connected:
        h->OnConnected(self);
        break;
    case CallEvent::Replaced:
        h->OnReplaced(self);
        break;
    case CallEvent::Transferring:
        h->OnTransferring(self);
        break;
    case CallEvent::Transferred:
        h->OnTransferred(self);
        break;
    // Already dealt with above; the case is listed so that the switch names each Kind.
    case CallEvent::Redirection:
        break;
    case CallEvent::PutOnHold:
        h->OnPutOnHold(self);
        break;
    case CallEvent::Resumed:
        h->OnResumed(self);
        break;
    case CallEvent::Holded:
        h->OnHolded(self);
        break;
    case CallEvent::UnHolded:
        h->OnUnHolded(self);
        break;
    case CallEvent::TransferAccepted:
        h->OnTransferAccepted(self);
        break;
    case CallEvent::TransferUnavailable:
        h->OnTransferUnavailable(self);
        break;
    case CallEvent::TransferComplete:
        h->OnTransferComplete(self);
        break;
    case CallEvent::TransferFail:
        h->OnTransferFail(self);
        break;
    case CallEvent::AudioActive:
        h->OnAudioActive(self, e.rx, e.tx);
        break;
    case CallEvent::VideoActive:
        h->OnVideoActive(self, e.rx, e.tx);
        break;
    case CallEvent::Dtmf:
        h->OnDtmfDigit(self, e.value);
        break;
    case CallEvent::Attribute:
        // The text belongs to the event, so a handler that needs it after the callback has to copy
        // it.
        h->OnAttribute(self, e.value, e.text.c_str());
        break;
    }
}

Test::CallSnapshot SimCall::Snapshot()
{
    Test::CallSnapshot s;
    {
        // Taken and released before the world lock, so the two are not nested here. It waits for a
        // callback running on another thread.
        std::lock_guard<std::recursive_mutex> guard(m_handlerMutex);
        s.handlerSet = m_handler != nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    const CallData &d = m_data;
    s.exists = true;
    s.account = m_account->Id();
    s.parent = d.parent;
    s.state = d.state;
    s.direction = d.direction;
    s.disconnectCode = d.disconnectCode;
    s.target = d.target;
    s.remoteUri = d.remoteUri;
    s.flagA = d.flagA;
    s.flagB = d.flagB;
    s.placedByRequest = d.byRequest;
    s.textA = d.textA;
    s.textB = d.textB;
    s.answeredWithVideo = d.answeredWithVideo;
    s.muted = d.muted;
    s.localHold = d.localHold;
    s.remoteHold = d.remoteHold;
    s.audioRx = d.audioRx;
    s.audioTx = d.audioTx;
    s.audioInput = d.audioInput;
    s.audioOutput = d.audioOutput;
    s.digits = d.digits;
    s.transferTarget = d.transferTarget;
    s.transferWith = d.transferWith;
    s.redirectAnswer = d.redirectAnswer;
    // The bound has to match the size of actions in CallData.
    for (int i = 0; i < 5; ++i)
        s.actions[i] = d.actions[i];
    s.pairActions[0] = d.pairActions[0];
    s.pairActions[1] = d.pairActions[1];
    s.recordings = d.recordings;
    s.recordingActions = d.recordingActions;
    s.recordingCloses = d.recordingCloses;
    // Reports only whether a device is set, so the snapshot holds no reference to it.
    s.videoCaptureDevice = !d.videoCaptureDevice.IsNull();
    return s;
}

} // namespace KavroSIP::Sim
