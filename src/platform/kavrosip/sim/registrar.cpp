/*
 * Runs the registration state of an account, from Unregistered through Registering to Registered
 * and back through Unregistering. Register and Unregister change the state at once and queue a
 * state callback. Server answers go through Answer, which queues a step that changes the state and
 * collects events when it runs. Controller methods check the state twice, once when called and
 * again in the step, because other queued work can change it in between. The world mutex guards
 * the state and is released before an answer's callbacks are delivered.
 */
#include "sim/registrar.h"

#include <functional>

#include "KavroSIP/codes.h"
#include "KavroSIP/smartreference.h"
#include "sim/dispatcher.h"
#include "sim/simaccount.h"
#include "sim/simcore.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

namespace {

using Step = std::function<bool(AccountData &, std::vector<AccountEvent> &)>;

/// Queues a server answer: it applies to the account's state when its turn comes and
/// delivers its callbacks right then, so they see the state they report.
void Answer(SimAccount &account, Step step)
{
    // The smart reference keeps the account alive until the task has run; the plain pointer gives
    // access to the SimAccount methods that IAccount does not have.
    CSmartReference<IAccount> keep(&account);
    SimAccount *target = &account;
    Dispatcher::Instance().Post([keep, target, step = std::move(step)] {
        std::vector<AccountEvent> events;
        {
            // The lock ends before Deliver, which takes the handler mutex. Holding the world mutex
            // there would reverse the order of handler lock first, world lock second.
            std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
            // A step returns false when the state it was meant for has passed, and then nothing is
            // changed or delivered.
            if (!step(target->Data(), events))
                return;
        }
        target->Deliver(events);
    });
}

AccountEvent Event(AccountEvent::Kind kind, int code = 0, const std::string &text = {})
{
    AccountEvent event;
    event.kind = kind;
    event.code = code;
    event.first = text;
    return event;
}

// The result describes only this moment, so it serves as an early refusal and does not replace the
// check inside the queued step.
bool InState(SimAccount &account, int state)
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return account.Data().regState == state;
}

void SetStatus(AccountData &d, int state, int code, const std::string &text)
{
    d.regState = state;
    d.lastStatusCode = code;
    d.statusText = text;
}

} // namespace

int Registrar::Register(SimAccount &account)
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    AccountData &d = account.Data();
    // A user name is required, and either a registrar or a domain, since Aor needs a host.
    if (d.userName.empty() || (d.registrar.empty() && d.domain.empty()))
        return Result::InvalidUri;
    // A request already under way is not started again: the call succeeds without a new count,
    // trace or callback.
    if (d.regState == RegState::Registering)
        return Result::Ok;
    ++d.registers;
    SetStatus(d, RegState::Registering, 0, "Registering");
    account.Core()->PostTrace(3, "REGISTER " + account.Aor());
    // Queued before the automatic answer, so the Registering notice is placed ahead of the result.
    account.Post({ Event(AccountEvent::RegState) });
    AutoAnswer(account);
    return Result::Ok;
}

int Registrar::Refresh(SimAccount &account)
{
    {
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        if (account.Data().regState != RegState::Registered)
            return Result::InvalidState;
    }
    // Register accepts the Registered state, so a refresh moves the account back to Registering
    // until an answer arrives.
    return Register(account);
}

void Registrar::AutoAnswer(SimAccount &account)
{
    const WorldScript &script = World::Get().Script();
    if (script.registrarMode != Test::ServerMode::Auto)
        return;
    Answer(account, [](AccountData &d, std::vector<AccountEvent> &events) {
        if (d.regState != RegState::Registering)
            return false;
        // Credentials and password are compared when the answer runs, so a change made after
        // Register still counts.
        const auto &credentials = World::Get().Script().credentials;
        auto expected = credentials.find(d.userName);
        // Only a listed user with a different password is refused. If the script lists only
        // "1001", then "1002" is accepted with any password.
        if (expected != credentials.end() && expected->second != d.password) {
            SetStatus(d, RegState::Unregistered, 403, "Forbidden");
            events.push_back(Event(AccountEvent::RegisterFailed, 403, "Forbidden"));
        } else {
            SetStatus(d, RegState::Registered, 200, "OK");
        }
        // Both outcomes change the state, so this notice follows in either case, after the failure
        // event if there is one.
        events.push_back(Event(AccountEvent::RegState));
        return true;
    });
}

int Registrar::Unregister(SimAccount &account)
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    AccountData &d = account.Data();
    if (d.regState == RegState::Unregistering)
        return Result::Ok;
    // Only Registering and Registered get past these checks. Leaving Registering this way also
    // makes a queued registration answer void, as its step no longer finds that state.
    if (d.regState == RegState::Unregistered)
        return Result::InvalidState;
    ++d.unregisters;
    SetStatus(d, RegState::Unregistering, 0, "Unregistering");
    account.Core()->PostTrace(3, "REGISTER " + account.Aor() + " (expires 0)");
    account.Post({ Event(AccountEvent::RegState) });
    // CompleteUnregistration locks the world mutex again on this thread, which works because the
    // mutex is recursive.
    if (World::Get().Script().unregisterMode == Test::ServerMode::Auto)
        CompleteUnregistration(account);
    return Result::Ok;
}

// True means that the answer was queued, not that it took effect. If Accept and Reject are both
// queued while registering, both return true, but a final answer that runs first cancels the
// other.
bool Registrar::Accept(SimAccount &account)
{
    if (!InState(account, RegState::Registering))
        return false;
    Answer(account, [](AccountData &d, std::vector<AccountEvent> &events) {
        if (d.regState != RegState::Registering)
            return false;
        SetStatus(d, RegState::Registered, 200, "OK");
        events.push_back(Event(AccountEvent::RegState));
        return true;
    });
    return true;
}

bool Registrar::Reject(SimAccount &account, int code, const std::string &text, bool final)
{
    if (!InState(account, RegState::Registering))
        return false;
    Answer(account, [=](AccountData &d, std::vector<AccountEvent> &events) {
        if (d.regState != RegState::Registering)
            return false;
        if (final) {
            SetStatus(d, RegState::Unregistered, code, text);
            events.push_back(Event(AccountEvent::RegisterFailed, code, text));
            events.push_back(Event(AccountEvent::RegState));
        } else {
            // A temporary error keeps the account Registering, so a later Accept or Reject still
            // applies. The state does not change, so no state event is added.
            SetStatus(d, RegState::Registering, code, text);
            events.push_back(Event(AccountEvent::RegisterError, code, text));
        }
        return true;
    });
    return true;
}

// A lost registration goes to Registering, not Unregistered, and no automatic answer is queued;
// the controller settles it with Accept or Reject.
bool Registrar::Lose(SimAccount &account, int code, const std::string &text)
{
    if (!InState(account, RegState::Registered))
        return false;
    Answer(account, [=](AccountData &d, std::vector<AccountEvent> &events) {
        if (d.regState != RegState::Registered)
            return false;
        SetStatus(d, RegState::Registering, code, text);
        events.push_back(Event(AccountEvent::RegisterError, code, text));
        events.push_back(Event(AccountEvent::RegState));
        return true;
    });
    return true;
}

bool Registrar::CompleteUnregistration(SimAccount &account)
{
    if (!InState(account, RegState::Unregistering))
        return false;
    // The step repeats the state check, so two completions queued together produce one state
    // callback.
    Answer(account, [](AccountData &d, std::vector<AccountEvent> &events) {
        if (d.regState != RegState::Unregistering)
            return false;
        SetStatus(d, RegState::Unregistered, 200, "OK");
        events.push_back(Event(AccountEvent::RegState));
        return true;
    });
    return true;
}

bool Registrar::RejectUnregistration(
    SimAccount &account, int code, const std::string &text, bool final)
{
    if (!InState(account, RegState::Unregistering))
        return false;
    Answer(account, [=](AccountData &d, std::vector<AccountEvent> &events) {
        if (d.regState != RegState::Unregistering)
            return false;
        if (final) {
            // The binding is gone on this side whatever the server said.
            SetStatus(d, RegState::Unregistered, code, text);
            events.push_back(Event(AccountEvent::UnRegisterFailed, code, text));
            events.push_back(Event(AccountEvent::RegState));
        } else {
            // The account stays Unregistering here, and another rejection or
            // CompleteUnregistration can still finish it.
            SetStatus(d, RegState::Unregistering, code, text);
            events.push_back(Event(AccountEvent::UnRegisterError, code, text));
        }
        return true;
    });
    return true;
}

} // namespace KavroSIP::Sim
