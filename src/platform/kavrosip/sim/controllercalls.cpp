// The controller's call operations: the far end of every call.
#include "KavroSIP/test.h"

#include "sim/callengine.h"
#include "sim/dispatcher.h"
#include "sim/held.h"
#include "sim/simaccount.h"
#include "sim/simcall.h"
#include "sim/world.h"

namespace KavroSIP::Test {

using namespace Sim;
using Lock = std::lock_guard<std::recursive_mutex>;

// Plays the far end of a call for a test: most operations find the call by id and hand it to
// CallEngine, while the setters for DTMF, details, values and flags write straight into its data.
// OnCall is the common path for the engine steps; it opens a Dispatcher entry, takes a reference
// through Held and gives false when the id names no live call. The direct setters post no
// callback, so they skip the entry and lock the world's mutex around the write instead. Remote
// scripts live in the world, keyed by user.
void SetRemoteScript(const std::string &user, std::vector<RemoteStep> steps)
{
    Lock lock(World::Get().Mutex());
    auto &scripts = World::Get().Script().remoteScripts;
    // An empty list removes the user's entry rather than storing an empty script, so the user
    // counts as having none; erasing an unknown user does nothing.
    if (steps.empty())
        scripts.erase(user);
    else
        scripts[user] = std::move(steps);
}

uint64_t LastCall()
{
    Lock lock(World::Get().Mutex());
    return World::Get().Last("Call");
}

std::vector<uint64_t> Calls()
{
    Lock lock(World::Get().Mutex());
    return World::Get().Ids("Call");
}

CallSnapshot Call(uint64_t call)
{
    Held<SimCall> held(call);
    // An unknown id, or the id of an object that is no call, gives a default snapshot, whose
    // exists is false.
    return held ? held->Snapshot() : CallSnapshot();
}

namespace {

template<class F>
bool OnCall(uint64_t id, F f)
{
    // The entry must be declared before held: destructors run in reverse, so the reference is
    // dropped first and inline tasks run after that, when the outermost entry closes.
    Dispatcher::Entry entry;
    Held<SimCall> held(id);
    // The test of held comes first, so f never gets a null call; false therefore means either no
    // such call or a step the engine refused.
    return held && f(*held);
}

} // namespace

bool Proceed(uint64_t call)
{
    return OnCall(call, [](SimCall &c) { return CallEngine::Proceed(c); });
}

bool Alert(uint64_t call, bool earlyMedia)
{
    return OnCall(call, [=](SimCall &c) { return CallEngine::Alert(c, earlyMedia); });
}

bool Answer(uint64_t call)
{
    return OnCall(call, [](SimCall &c) { return CallEngine::AnswerRemote(c); });
}

bool Refuse(uint64_t call, int code)
{
    return OnCall(call, [=](SimCall &c) { return CallEngine::Refuse(c, code); });
}

bool Redirect(uint64_t call, const std::string &target)
{
    // Capturing target by reference is enough, because OnCall runs the lambda before it returns.
    return OnCall(call, [&](SimCall &c) { return CallEngine::Redirect(c, target); });
}

bool Hangup(uint64_t call, int code)
{
    return OnCall(call, [=](SimCall &c) { return CallEngine::Hangup(c, code); });
}

uint64_t OfferIncoming(uint64_t account, const IncomingOffer &offer)
{
    Dispatcher::Entry entry;
    Held<SimAccount> held(account);
    // The id here names an account, so OnCall does not fit; 0 stands for no call.
    return held ? CallEngine::OfferIncoming(*held, offer) : 0;
}

bool Abandon(uint64_t call)
{
    return OnCall(call, [](SimCall &c) { return CallEngine::Abandon(c); });
}

bool RemoteHold(uint64_t call)
{
    return OnCall(call, [](SimCall &c) { return CallEngine::RemoteHold(c); });
}

bool RemoteResume(uint64_t call)
{
    return OnCall(call, [](SimCall &c) { return CallEngine::RemoteResume(c); });
}

bool FinishTransfer(uint64_t call, TransferOutcome outcome)
{
    return OnCall(call, [=](SimCall &c) { return CallEngine::FinishTransfer(c, outcome); });
}

bool Replace(uint64_t call)
{
    return OnCall(call, [](SimCall &c) { return CallEngine::Replace(c); });
}

bool SetDtmfBusy(uint64_t call, int times)
{
    Held<SimCall> held(call);
    if (!held)
        return false;
    // Declared after held, so the mutex is unlocked before held gives up its reference.
    Lock lock(World::Get().Mutex());
    held->Data().dtmfBusy = times;
    return true;
}

bool ReceiveDtmf(uint64_t call, char digit)
{
    return OnCall(call, [=](SimCall &c) { return CallEngine::ReceiveDtmf(c, digit); });
}

bool SetVideo(uint64_t call, bool rx, bool tx)
{
    return OnCall(call, [=](SimCall &c) { return CallEngine::SetVideo(c, rx, tx); });
}

bool SendAttribute(uint64_t call, int kind, const std::string &value)
{
    return OnCall(call, [&](SimCall &c) { return CallEngine::SendAttribute(c, kind, value); });
}

bool SetDetail(uint64_t call, Detail detail, const std::string &value)
{
    Held<SimCall> held(call);
    if (!held)
        return false;
    Lock lock(World::Get().Mutex());
    CallData &d = held->Data();
    // Each Detail has a case of its own. A new enumerator needs one too, or the call would return
    // true with nothing stored.
    switch (detail) {
    case Detail::UserAgentInfo:
        d.userAgentInfo = value;
        break;
    case Detail::UserAgentInfo2:
        d.userAgentInfo2 = value;
        break;
    case Detail::UserAgentInfo3:
        d.userAgentInfo3 = value;
        break;
    case Detail::Text1:
        d.text1 = value;
        break;
    case Detail::LocalName:
        d.localName = value;
        break;
    case Detail::LocalHost:
        d.localHost = value;
        break;
    case Detail::RemoteHost:
        d.remoteHost = value;
        break;
    case Detail::RemoteName:
        d.remoteName = value;
        break;
    case Detail::RemoteDisplayName:
        d.remoteDisplayName = value;
        break;
    case Detail::AudioConferenceId:
        d.audioConferenceId = value;
        break;
    case Detail::CodecName:
        d.codecName = value;
        break;
    case Detail::CallId:
        d.callId = value;
        break;
    }
    return true;
}

bool SetValue(uint64_t call, Value value, int number)
{
    Held<SimCall> held(call);
    if (!held)
        return false;
    Lock lock(World::Get().Mutex());
    CallData &d = held->Data();
    // The number is stored as given, without a range check.
    switch (value) {
    case Value::Value1:
        d.value1 = number;
        break;
    case Value::Value2:
        d.value2 = number;
        break;
    case Value::UserAgentNumber:
        d.userAgentNumber = number;
        break;
    case Value::Quality:
        d.quality = number;
        break;
    }
    return true;
}

bool SetFlag(uint64_t call, int flag, bool on)
{
    Held<SimCall> held(call);
    // The range is checked before the flag is used as an index; 0 and 6 are refused.
    if (!held || flag < 1 || flag > 5)
        return false;
    Lock lock(World::Get().Mutex());
    // Flags count from 1 but the array from 0, so flag 5 lands in flags[4].
    held->Data().flags[flag - 1] = on;
    return true;
}

} // namespace KavroSIP::Test
