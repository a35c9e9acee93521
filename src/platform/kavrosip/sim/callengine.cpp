/*
 * Drives simulated calls as a state machine over CallData, guarded by the world's recursive mutex.
 * Most local operations check and change the state under the lock, collect events, and post them
 * once it is released. Changes by the far end are Step functions: Network tries one on a copy of
 * the call and, if it fits, Queue hands it to the dispatcher, to run on the real data and deliver
 * its events. A remote script feeds steps through that queue, each queuing its successor. Since a
 * step may run twice, one that queues further work first checks that it has the real data.
 */
#include "sim/callengine.h"

#include <cstring>

#include "KavroSIP/codes.h"
#include "base/text.h"
#include "sim/dispatcher.h"
#include "sim/simaccount.h"
#include "sim/simcall.h"
#include "sim/simcore.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

namespace {

using Events = CallEngine::Events;
using Lock = std::lock_guard<std::recursive_mutex>;

CallEvent Ev(CallEvent::Kind kind)
{
    CallEvent event;
    event.kind = kind;
    return event;
}

// The flags give the media directions as they stand after the change, not what changed: early
// media is (true, false), a held call (false, false).
CallEvent Audio(bool rx, bool tx)
{
    CallEvent event = Ev(CallEvent::AudioActive);
    event.rx = rx;
    event.tx = tx;
    return event;
}

bool In(int state, std::initializer_list<int> states)
{
    for (int s : states) {
        if (s == state)
            return true;
    }
    return false;
}

// Transferring is deliberately outside this set, so a second transfer, a replacement or a received
// digit is refused while a transfer is pending.
bool Established(const CallData &d)
{
    return In(d.state, { CallState::Connected, CallState::Hold, CallState::OnHold });
}

bool Outgoing(const CallData &d)
{
    return d.direction == CallDirection::Outgoing;
}

// The generic StateChanged is queued here, and most callers append their specific event
// afterwards, so Accept for example yields StateChanged and then Ringing.
void SetState(CallData &d, Events &events, int state)
{
    d.state = state;
    events.push_back(Ev(CallEvent::StateChanged));
}

// Clearing the script stops a remote script in progress, because its queued step then finds
// nothing to run. The audio flags drop without an AudioActive event, so Disconnected also marks
// the end of media.
void End(CallData &d, Events &events, int code)
{
    d.disconnectCode = code;
    d.audioRx = d.audioTx = false;
    d.transferring = false;
    d.script.clear();
    SetState(d, events, CallState::Disconnected);
    events.push_back(Ev(CallEvent::Disconnected));
}

// Media flows both ways unless either side holds the call.
void UpdateAudio(CallData &d, Events &events)
{
    // The event is raised only on a real change. If the local side holds first, audio goes from on
    // to off and one event is sent; when the far end then holds too, flowing is still false and
    // nothing is sent.
    const bool flowing = !d.localHold && !d.remoteHold;
    if (d.audioRx != flowing || d.audioTx != flowing) {
        d.audioRx = d.audioTx = flowing;
        events.push_back(Audio(flowing, flowing));
    }
}

void Connect(CallData &d, Events &events)
{
    // Set here and not cleared by later holds or transfers, so Drop can tell a call that was once
    // connected (BYE) from an outgoing one that never was (CANCEL). Early media does not set it.
    d.mediaUp = true;
    SetState(d, events, CallState::Connected);
    events.push_back(Ev(CallEvent::Connected));
    // Assigned directly rather than through UpdateAudio, so that AudioActive is raised every time,
    // also when early media has already set audioRx.
    d.audioRx = d.audioTx = true;
    events.push_back(Audio(true, true));
}

// Derives the remote fields from one target while keeping the text as given in target. For
// "<sip:100@host>" the URI becomes sip:100@host, the name 100, the host "host" and the contact
// <sip:100@host:5060>.
void SetRemote(CallData &d, const std::string &target)
{
    std::string uri = Trim(target);
    if (!uri.empty() && uri.front() == '<')
        uri = uri.substr(1, uri.size() - 2);
    d.target = target;
    d.remoteUri = uri;
    d.remoteName = UserOf(uri);
    d.remoteHost = HostOf(uri);
    d.remoteContact = "<sip:" + d.remoteName + "@" + d.remoteHost + ":5060>";
}

} // namespace

ICall *CallEngine::PlaceOutgoing(SimAccount &account, const OutgoingRequest &request)
{
    // Checked before the call object exists, so a refused target leaves nothing to release.
    if (!IsDialableUri(request.target))
        return nullptr;
    SimCall *call = SimCall::New(account, CallDirection::Outgoing);
    std::string uri;
    {
        Lock lock(World::Get().Mutex());
        CallData &d = call->Data();
        // The state is written directly, without SetState, because its event has to wait until the
        // handler is attached below.
        d.state = CallState::Trying;
        SetRemote(d, request.target);
        d.flagA = request.flagA;
        d.flagB = request.flagB;
        d.byRequest = request.byRequest;
        d.textA = request.textA;
        d.textB = request.textB;
        // The parent is kept by id, with 0 for none, so the call holds no pointer to it.
        d.parent = request.parent ? request.parent->Id() : 0;
        LoadScript(d, request.target);
        uri = d.remoteUri;
    }
    // The handler must be in place before the first Post, or it would miss the initial
    // StateChanged. The script starts last, so the far end's reactions are queued after that
    // event.
    call->SetEventHandler(request.handler);
    account.Core()->PostTrace(3, "INVITE " + uri);
    call->Post({ Ev(CallEvent::StateChanged) });
    RunScript(*call);
    return call->AsCall();
}

// Returns the new call's id, or 0 when the account's core is not running. The application learns
// of the call through the account's IncomingCall event, not through a call event.
uint64_t CallEngine::OfferIncoming(SimAccount &account, const Test::IncomingOffer &offer)
{
    if (!account.CoreRunning())
        return 0;
    SimCall *call = SimCall::New(account, CallDirection::Incoming);
    {
        Lock lock(World::Get().Mutex());
        CallData &d = call->Data();
        d.state = CallState::Offered;
        SetRemote(d, "sip:" + offer.user + "@" + offer.host);
        // SetRemote has just filled target with the caller's address; an incoming call has no
        // dialled target, so it is emptied again.
        d.target.clear();
        d.remoteDisplayName = offer.displayName;
    }
    account.Core()->PostTrace(3, "INVITE from sip:" + offer.user + "@" + offer.host);
    AccountEvent event;
    event.kind = AccountEvent::IncomingCall;
    event.object = CSmartReference<IReference>(call->AsCall());
    account.Post({ event });
    // Read before the release, since the call may no longer exist afterwards.
    const uint64_t id = call->Id();
    call->Release(); // the queued event keeps it until the account's handler has it
    return id;
}

int CallEngine::Drop(SimCall &call, int code)
{
    Events events;
    {
        Lock lock(World::Get().Mutex());
        CallData &d = call.Data();
        if (d.state == CallState::Disconnected || d.state == CallState::Unknown)
            return Result::InvalidState;
        // The caller's code counts only for an unanswered incoming call: 486 is used as it is, 0
        // becomes 603. An outgoing call that was never connected ends with 487 whatever code was
        // passed, and any other call with 200.
        int reason = 200; // BYE
        if (!Outgoing(d) &&
            In(d.state, { CallState::Offered, CallState::Ringing, CallState::Answering }))
            reason = code > 0 ? code : 603;
        else if (Outgoing(d) && !d.mediaUp)
            reason = 487; // CANCEL
        End(d, events, reason);
        call.Account()->Core()->PostTrace(
            3, reason == 200 ? "BYE" : "CANCEL/" + std::to_string(reason));
    }
    call.Post(std::move(events));
    return Result::Ok;
}

int CallEngine::Accept(SimCall &call)
{
    Events events;
    {
        Lock lock(World::Get().Mutex());
        CallData &d = call.Data();
        // Ringing can be entered only once and only from Offered, so a repeated Accept gets
        // InvalidState.
        if (Outgoing(d) || d.state != CallState::Offered)
            return Result::InvalidState;
        SetState(d, events, CallState::Ringing);
        events.push_back(Ev(CallEvent::Ringing));
    }
    call.Post(std::move(events));
    return Result::Ok;
}

// Answering takes two stages: the call goes to Answering at once and to Connected when the queued
// ACK has its turn. Ringing may be skipped by answering straight from Offered.
int CallEngine::Answer(SimCall &call, bool video)
{
    Events events;
    {
        Lock lock(World::Get().Mutex());
        CallData &d = call.Data();
        if (Outgoing(d) || !In(d.state, { CallState::Offered, CallState::Ringing }))
            return Result::InvalidState;
        d.answeredWithVideo = video;
        SetState(d, events, CallState::Answering);
        events.push_back(Ev(CallEvent::Answering));
    }
    call.Post(std::move(events));
    // The caller's ACK.
    Queue(call, [](SimCall &, CallData &d, Events &ack) {
        // The call may have been dropped or abandoned before the ACK's turn; without this check it
        // would come back to life as Connected.
        if (d.state != CallState::Answering)
            return false;
        Connect(d, ack);
        return true;
    });
    return Result::Ok;
}

int CallEngine::Hold(SimCall &call)
{
    Events events;
    {
        Lock lock(World::Get().Mutex());
        CallData &d = call.Data();
        // OnHold is accepted as well, so both sides can hold at the same time. The state then
        // shows Hold, and remoteHold alone remembers the far end's hold.
        if (d.localHold || !In(d.state, { CallState::Connected, CallState::OnHold }))
            return Result::InvalidState;
        d.localHold = true;
        SetState(d, events, CallState::Hold);
        events.push_back(Ev(CallEvent::PutOnHold));
        UpdateAudio(d, events);
    }
    call.Post(std::move(events));
    return Result::Ok;
}

int CallEngine::UnHold(SimCall &call)
{
    Events events;
    {
        Lock lock(World::Get().Mutex());
        CallData &d = call.Data();
        if (!d.localHold || d.state != CallState::Hold)
            return Result::InvalidState;
        d.localHold = false;
        // If the far end still holds, the call falls back to OnHold rather than Connected, and
        // UpdateAudio sends nothing because media stays stopped.
        SetState(d, events, d.remoteHold ? CallState::OnHold : CallState::Connected);
        events.push_back(Ev(CallEvent::Resumed));
        UpdateAudio(d, events);
    }
    call.Post(std::move(events));
    return Result::Ok;
}

// Only starts the transfer: the call stays in Transferring until FinishTransfer reports an outcome
// or the call ends. The state is checked before the target, so a bad target on an unsuitable call
// gives InvalidState, not InvalidUri.
int CallEngine::BlindTransfer(SimCall &call, const std::string &target)
{
    Events events;
    {
        Lock lock(World::Get().Mutex());
        CallData &d = call.Data();
        if (d.transferring || !Established(d))
            return Result::InvalidState;
        if (!IsDialableUri(target))
            return Result::InvalidUri;
        d.transferring = true;
        // Kept so that a failed transfer can put a held call back to Hold or OnHold instead of
        // Connected.
        d.stateBeforeTransfer = d.state;
        d.transferTarget = target;
        // Zero marks a transfer without a second call; it also overwrites the id left by an
        // earlier attended attempt.
        d.transferWith = 0;
        SetState(d, events, CallState::Transferring);
        events.push_back(Ev(CallEvent::Transferring));
        call.Account()->Core()->PostTrace(3, "REFER " + target);
    }
    call.Post(std::move(events));
    return Result::Ok;
}

// Transfers call to the party at the other end of other. Only call changes state here; other keeps
// its own until FinishTransfer completes and ends both.
int CallEngine::CompleteTransfer(SimCall &call, SimCall &other)
{
    Events events;
    {
        Lock lock(World::Get().Mutex());
        if (call.Account()->Core() != other.Account()->Core())
            return Result::InvalidArgument;
        CallData &d = call.Data();
        if (d.transferring || !Established(d) || !Established(other.Data()))
            return Result::InvalidState;
        d.transferring = true;
        d.stateBeforeTransfer = d.state;
        d.transferTarget = other.Data().remoteUri;
        // The second call is remembered by id rather than by pointer, so it may disappear before
        // the transfer finishes.
        d.transferWith = other.Id();
        SetState(d, events, CallState::Transferring);
        events.push_back(Ev(CallEvent::Transferring));
        call.Account()->Core()->PostTrace(3, "REFER " + d.transferTarget + " (replaces)");
    }
    call.Post(std::move(events));
    return Result::Ok;
}

int CallEngine::SendDtmf(SimCall &call, const std::string &digit, int mode)
{
    Lock lock(World::Get().Mutex());
    CallData &d = call.Data();
    // Stricter than Established: digits are refused while either side holds the call.
    if (d.state != CallState::Connected)
        return Result::InvalidState;
    if (digit.size() != 1 || !std::strchr("0123456789*#ABCDabcd", digit[0]))
        return Result::InvalidArgument;
    if (mode < DtmfMode::Rfc2833 || mode > DtmfMode::InBand)
        return Result::InvalidArgument;
    if (mode == DtmfMode::Rfc2833 && !call.Account()->Core()->IsEnabled())
        return Result::NotSupported;
    // Checked last, so only an otherwise valid digit uses up a busy answer. With dtmfBusy at 2,
    // two sends return Busy and the third is recorded.
    if (d.dtmfBusy > 0) {
        --d.dtmfBusy;
        return Result::Busy;
    }
    d.digits.emplace_back(digit[0], mode);
    call.Account()->Core()->PostTrace(5, "DTMF " + digit);
    return Result::Ok;
}

// Runs the step later, in dispatcher order, against the call as it is by then. The result of the
// step is not reported back; a step that no longer fits simply vanishes without events.
void CallEngine::Queue(SimCall &call, Step step)
{
    // The lambda carries this reference along with the raw pointer, so the call stays alive until
    // the step has run.
    CSmartReference<ICall> keep(call.AsCall());
    SimCall *target = &call;
    Dispatcher::Instance().Post([keep, target, step = std::move(step)] {
        Events events;
        {
            Lock lock(World::Get().Mutex());
            if (!step(*target, target->Data(), events))
                return;
        }
        // Delivered after the lock's scope has closed, so this function does not hold the world
        // lock while handlers run.
        target->Deliver(events);
    });
}

// True means that the step fitted and was queued, not that it has taken effect. The call can
// change before its turn, and for that reason Queue lets the step check again.
bool CallEngine::Network(SimCall &call, Step step)
{
    // A dry run on a copy tells whether the step fits the call as it is now.
    {
        Lock lock(World::Get().Mutex());
        // The step works on the copy, but still receives the real call. A step can therefore
        // recognise the dry run by comparing the address of its data with call.Data().
        CallData copy = call.Data();
        Events ignored;
        if (!step(call, copy, ignored))
            return false;
    }
    Queue(call, std::move(step));
    return true;
}

// Looks the script up by the target's user part and falls back to the entry with an empty user,
// which serves as the default. The steps are copied, since running them consumes the call's list.
void CallEngine::LoadScript(CallData &d, const std::string &target)
{
    const auto &scripts = World::Get().Script().remoteScripts;
    auto it = scripts.find(UserOf(target));
    if (it == scripts.end())
        it = scripts.find(std::string());
    d.script.clear();
    if (it != scripts.end())
        d.script.assign(it->second.begin(), it->second.end());
}

// Queues one script step at a time instead of the whole list, so that steps queued by a running
// step, local operations and the end of the call can come in between.
void CallEngine::RunScript(SimCall &call)
{
    {
        Lock lock(World::Get().Mutex());
        if (call.Data().script.empty())
            return;
    }
    Queue(call, [](SimCall &c, CallData &d, Events &events) {
        if (d.script.empty())
            return false;
        // Taken by value, because pop_front destroys the element.
        const Test::RemoteStep step = d.script.front();
        d.script.pop_front();
        // Cleared before the step runs, so the RunScript call below finds nothing to do. The
        // script goes on only when Redirected has loaded the one for the new target.
        if (step.kind == Test::RemoteStep::Redirect)
            d.script.clear(); // the new target brings its own script
        // A step that does not fit abandons the rest of the script, as later steps build on
        // earlier ones: an Answer for an already connected call, for example, also cancels the
        // Hangup after it.
        if (!ScriptStep(step)(c, d, events)) {
            d.script.clear();
            return false;
        }
        // Queued after whatever the step queued (the ACK of an answer).
        RunScript(c);
        return true;
    });
}

CallEngine::Step CallEngine::ScriptStep(const Test::RemoteStep &step)
{
    switch (step.kind) {
    case Test::RemoteStep::Proceed:
        return ProceedStep();
    case Test::RemoteStep::Alert:
        return AlertStep(false);
    case Test::RemoteStep::AlertWithEarlyMedia:
        return AlertStep(true);
    case Test::RemoteStep::Answer:
        return AnswerStep();
    case Test::RemoteStep::Refuse:
        return EndStep(step.code, true);
    case Test::RemoteStep::Hangup:
        return EndStep(step.code > 0 ? step.code : 200, false);
    case Test::RemoteStep::Redirect:
        return RedirectStep(step.target);
    }
    // A kind not handled above yields a step that never fits, which makes RunScript drop the
    // remaining script.
    return [](SimCall &, CallData &, Events &) { return false; };
}

CallEngine::Step CallEngine::ProceedStep()
{
    return [](SimCall &, CallData &d, Events &events) {
        if (!Outgoing(d) || d.state != CallState::Trying)
            return false;
        SetState(d, events, CallState::Proceeding);
        events.push_back(Ev(CallEvent::Proceeding));
        return true;
    };
}

CallEngine::Step CallEngine::AlertStep(bool earlyMedia)
{
    return [earlyMedia](SimCall &, CallData &d, Events &events) {
        if (!Outgoing(d) || !In(d.state, { CallState::Trying, CallState::Proceeding }))
            return false;
        SetState(d, events, CallState::Alerting);
        events.push_back(Ev(CallEvent::Alerting));
        // Early media is heard only: audioTx stays false until Connect opens both directions.
        if (earlyMedia) {
            d.audioRx = true;
            events.push_back(Audio(true, false));
        }
        return true;
    };
}

CallEngine::Step CallEngine::AnswerStep()
{
    return [](SimCall &c, CallData &d, Events &events) {
        if (!Outgoing(d) ||
            !In(d.state, { CallState::Trying, CallState::Proceeding, CallState::Alerting }))
            return false;
        SetState(d, events, CallState::Connecting);
        events.push_back(Ev(CallEvent::Connecting));
        // The dry run must not queue anything, or an extra ACK would stand in the queue ahead of
        // the answer itself.
        if (&d == &c.Data()) {
            // Our ACK, one step later.
            Queue(c, [](SimCall &, CallData &ack, Events &connected) {
                if (ack.state != CallState::Connecting)
                    return false;
                Connect(ack, connected);
                return true;
            });
        }
        return true;
    };
}

// With outgoingBeforeAnswer the step is a refusal and fits only an outgoing call not yet
// connected, Connecting included. Without it the step ends a call in any state but Disconnected
// and Unknown.
CallEngine::Step CallEngine::EndStep(int code, bool outgoingBeforeAnswer)
{
    return [code, outgoingBeforeAnswer](SimCall &, CallData &d, Events &events) {
        if (d.state == CallState::Disconnected || d.state == CallState::Unknown)
            return false;
        if (outgoingBeforeAnswer &&
            (!Outgoing(d) ||
                !In(d.state,
                    { CallState::Trying, CallState::Proceeding, CallState::Alerting,
                        CallState::Connecting })))
            return false;
        End(d, events, code);
        return true;
    };
}

// Leaves the call parked in Redirection with the remote address unchanged. Redirected moves it on,
// to Trying or to Disconnected, once the answer is known.
CallEngine::Step CallEngine::RedirectStep(const std::string &target)
{
    return [target](SimCall &, CallData &d, Events &events) {
        if (!Outgoing(d) ||
            !In(d.state, { CallState::Trying, CallState::Proceeding, CallState::Alerting }))
            return false;
        SetState(d, events, CallState::Redirection);
        CallEvent redirection = Ev(CallEvent::Redirection);
        redirection.text = target;
        events.push_back(redirection);
        return true;
    };
}

bool CallEngine::Proceed(SimCall &call)
{
    return Network(call, ProceedStep());
}

bool CallEngine::Alert(SimCall &call, bool earlyMedia)
{
    return Network(call, AlertStep(earlyMedia));
}

bool CallEngine::AnswerRemote(SimCall &call)
{
    return Network(call, AnswerStep());
}

bool CallEngine::Refuse(SimCall &call, int code)
{
    return Network(call, EndStep(code, true));
}

bool CallEngine::Redirect(SimCall &call, const std::string &target)
{
    return Network(call, RedirectStep(target));
}

bool CallEngine::Hangup(SimCall &call, int code)
{
    return Network(call, EndStep(code > 0 ? code : 200, false));
}

bool CallEngine::Abandon(SimCall &call)
{
    return Network(call, [](SimCall &, CallData &d, Events &events) {
        // Covers Answering too: until the queued ACK has run, the caller can still give up, and
        // the ACK then finds the call Disconnected.
        if (Outgoing(d) ||
            !In(d.state, { CallState::Offered, CallState::Ringing, CallState::Answering }))
            return false;
        End(d, events, 487);
        return true;
    });
}

bool CallEngine::RemoteHold(SimCall &call)
{
    return Network(call, [](SimCall &, CallData &d, Events &events) {
        if (d.remoteHold || !In(d.state, { CallState::Connected, CallState::Hold }))
            return false;
        d.remoteHold = true;
        // A call already in Hold keeps that state; only the flag and the Holded event record the
        // far end's hold, and UnHold later turns the flag into OnHold.
        if (d.state == CallState::Connected)
            SetState(d, events, CallState::OnHold);
        events.push_back(Ev(CallEvent::Holded));
        UpdateAudio(d, events);
        return true;
    });
}

bool CallEngine::RemoteResume(SimCall &call)
{
    return Network(call, [](SimCall &, CallData &d, Events &events) {
        if (!d.remoteHold || !In(d.state, { CallState::OnHold, CallState::Hold }))
            return false;
        d.remoteHold = false;
        // While the local side still holds, the state stays Hold and media stays off, so UnHolded
        // arrives without an AudioActive event.
        if (d.state == CallState::OnHold)
            SetState(d, events, CallState::Connected);
        events.push_back(Ev(CallEvent::UnHolded));
        UpdateAudio(d, events);
        return true;
    });
}

// Accepted is an interim report that leaves the transfer open, so another outcome can follow.
// Unavailable and Fail restore the earlier state, and Complete ends the call.
bool CallEngine::FinishTransfer(SimCall &call, Test::TransferOutcome outcome)
{
    return Network(call, [outcome](SimCall &c, CallData &d, Events &events) {
        if (!d.transferring || d.state != CallState::Transferring)
            return false;
        switch (outcome) {
        case Test::TransferOutcome::Accepted:
            events.push_back(Ev(CallEvent::TransferAccepted));
            return true;
        case Test::TransferOutcome::Unavailable:
        case Test::TransferOutcome::Fail:
            d.transferring = false;
            SetState(d, events, d.stateBeforeTransfer);
            events.push_back(
                Ev(outcome == Test::TransferOutcome::Fail ? CallEvent::TransferFail
                                                          : CallEvent::TransferUnavailable));
            return true;
        case Test::TransferOutcome::Complete:
            break;
        }
        d.transferring = false;
        events.push_back(Ev(CallEvent::TransferComplete));
        SetState(d, events, CallState::Transferred);
        events.push_back(Ev(CallEvent::Transferred));
        if (&d != &c.Data())
            return true; // a dry run
        // Both dialogs end once the transfer target has taken over.
        Queue(c, EndStep(200, false));
        // Queue takes its own reference to the other call, so the one from Find can be released
        // straight away. A second call that has meanwhile ended is left alone by EndStep's own
        // check.
        if (Object *found = World::Get().Find(d.transferWith)) {
            if (auto *other = dynamic_cast<SimCall *>(found))
                Queue(*other, EndStep(200, false));
            found->ReleaseObject();
        }
        return true;
    });
}

bool CallEngine::Replace(SimCall &call)
{
    return Network(call, [](SimCall &c, CallData &d, Events &events) {
        if (!Established(d))
            return false;
        SetState(d, events, CallState::Replaced);
        events.push_back(Ev(CallEvent::Replaced));
        // Replaced is only a passing state: the real run queues the normal end with 200, which the
        // dry run has to leave out.
        if (&d == &c.Data())
            Queue(c, EndStep(200, false));
        return true;
    });
}

bool CallEngine::ReceiveDtmf(SimCall &call, char digit)
{
    return Network(call, [digit](SimCall &, CallData &d, Events &events) {
        if (!Established(d))
            return false;
        CallEvent event = Ev(CallEvent::Dtmf);
        // The cast keeps a character above 127 from becoming a negative value where char is
        // signed.
        event.value = static_cast<unsigned char>(digit);
        events.push_back(event);
        return true;
    });
}

bool CallEngine::SetVideo(SimCall &call, bool rx, bool tx)
{
    return Network(call, [rx, tx](SimCall &, CallData &d, Events &events) {
        // Video flags are independent of call progress and holds, so every state but Disconnected
        // accepts them, and the event is sent even if nothing changed.
        if (d.state == CallState::Disconnected)
            return false;
        d.videoRx = rx;
        d.videoTx = tx;
        CallEvent event = Ev(CallEvent::VideoActive);
        event.rx = rx;
        event.tx = tx;
        events.push_back(event);
        return true;
    });
}

// Fits a call in any state. The three known kinds are also stored on the call; any other kind is
// passed on in the event alone.
bool CallEngine::SendAttribute(SimCall &call, int kind, const std::string &value)
{
    return Network(call, [kind, value](SimCall &, CallData &d, Events &events) {
        if (kind == CallAttribute::SwitchCallId)
            d.switchCallId = value;
        else if (kind == CallAttribute::ContextId)
            d.contextId = value;
        else if (kind == CallAttribute::ParticipantUuid)
            d.participantUuid = value;
        CallEvent event = Ev(CallEvent::Attribute);
        event.value = kind;
        event.text = value;
        events.push_back(event);
        return true;
    });
}

void CallEngine::Redirected(SimCall &call, const std::string &target, int answer)
{
    Events events;
    {
        Lock lock(World::Get().Mutex());
        CallData &d = call.Data();
        // Recorded even when the call has left Redirection in the meantime, for instance because
        // it was dropped while the callback was deciding.
        d.redirectAnswer = answer;
        if (d.state != CallState::Redirection)
            return;
        // Following starts over from Trying with the new target's address and script. A declined
        // redirection, or a target that cannot be dialled, ends the call with 302.
        if (answer == RedirectFollow && IsDialableUri(target)) {
            SetRemote(d, target);
            SetState(d, events, CallState::Trying);
            LoadScript(d, target);
            call.Account()->Core()->PostTrace(3, "INVITE " + d.remoteUri);
        } else {
            End(d, events, 302);
        }
    }
    call.Post(std::move(events));
    // Does nothing after the 302 branch, because End has emptied the script.
    RunScript(call);
}

} // namespace KavroSIP::Sim
