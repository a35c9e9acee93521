// The controller's general, core, registrar, account and message operations.
#include "KavroSIP/test.h"

#include <sstream>

#include "sim/dispatcher.h"
#include "sim/held.h"
#include "sim/media/mediaworld.h"
#include "sim/messaging.h"
#include "sim/registrar.h"
#include "sim/simaccount.h"
#include "sim/simcore.h"
#include "sim/world.h"

namespace KavroSIP::Test {

using namespace Sim;
using Lock = std::lock_guard<std::recursive_mutex>;

void SetDelivery(Delivery delivery)
{
    // Anything other than Thread selects inline delivery.
    Dispatcher::Instance().SetMode(
        delivery == Delivery::Thread ? Dispatcher::Mode::Thread : Dispatcher::Mode::Inline);
}

Delivery GetDelivery()
{
    return Dispatcher::Instance().GetMode() == Dispatcher::Mode::Thread ? Delivery::Thread
                                                                        : Delivery::Inline;
}

void WaitIdle()
{
    Dispatcher::Instance().WaitIdle();
}

bool OnStackThread()
{
    return Dispatcher::Instance().OnStackThread();
}

void Reset()
{
    World::Get().Reset();
    ResetMedia();
}

int64_t LiveObjects()
{
    return Object::LiveCount();
}

std::string LiveObjectReport()
{
    std::ostringstream out;
    // The separator depends on the write position, so it goes between entries but not before the
    // first. Two kinds with counts 2 and 1 give "kind=2 kind=1", and no live objects give an empty
    // text.
    for (const auto &[kind, count] : Object::LiveByKind())
        out << (out.tellp() > 0 ? " " : "") << kind << "=" << count;
    return out.str();
}

void FailNext(const std::string &operation, int code, int times)
{
    World::Get().FailNext(operation, code, times);
}

void HideInterface(const std::string &iid, bool hidden)
{
    World::Get().SetHidden(iid, hidden);
}

void SetVersion(uint32_t major, uint32_t minor, uint32_t build, uint32_t revision)
{
    // All four parts are written under one lock, so a reader that also takes it never sees a mix
    // of two versions.
    Lock lock(World::Get().Mutex());
    uint32_t *version = World::Get().Script().version;
    version[0] = major;
    version[1] = minor;
    version[2] = build;
    version[3] = revision;
}

uint64_t LastCore()
{
    Lock lock(World::Get().Mutex());
    return World::Get().Last("Core");
}

CoreSnapshot Core(uint64_t core)
{
    Held<SimCore> held(core);
    // An id that no longer leads to a core is not an error: the caller gets a default-constructed
    // snapshot.
    return held ? held->Snapshot() : CoreSnapshot();
}

CoreConfig LastCoreConfig()
{
    Lock lock(World::Get().Mutex());
    return World::Get().LastCoreConfig();
}

bool Trace(uint64_t core, int level, const std::string &text)
{
    // Declared before held, so it is destroyed after it: held lets go of the object while the
    // entry is still in place. The other operations that use both keep the same order.
    Dispatcher::Entry entry;
    Held<SimCore> held(core);
    if (!held)
        return false;
    held->PostTrace(level, text);
    return true;
}

void SetRegistrarMode(ServerMode mode)
{
    // The mode is part of the shared world script, so it is not tied to one account and must be
    // changed under the world lock.
    Lock lock(World::Get().Mutex());
    World::Get().Script().registrarMode = mode;
}

void SetUnregisterMode(ServerMode mode)
{
    Lock lock(World::Get().Mutex());
    World::Get().Script().unregisterMode = mode;
}

void SetCredentials(const std::string &user, const std::string &password)
{
    Lock lock(World::Get().Mutex());
    auto &credentials = World::Get().Script().credentials;
    // An empty password removes the user, so a user with an empty password cannot be stored.
    // Removing an unknown user does nothing.
    if (password.empty())
        credentials.erase(user);
    else
        credentials[user] = password;
}

bool AcceptRegistration(uint64_t account)
{
    Dispatcher::Entry entry;
    Held<SimAccount> held(account);
    // False covers two cases: the id leads to no account, or the registrar turned the operation
    // down. The test of held comes first so that it is not dereferenced when empty.
    return held && Registrar::Accept(*held);
}

bool RejectRegistration(uint64_t account, int code, const std::string &text, bool final)
{
    Dispatcher::Entry entry;
    Held<SimAccount> held(account);
    return held && Registrar::Reject(*held, code, text, final);
}

bool LoseRegistration(uint64_t account, int code, const std::string &text)
{
    Dispatcher::Entry entry;
    Held<SimAccount> held(account);
    return held && Registrar::Lose(*held, code, text);
}

bool CompleteUnregistration(uint64_t account)
{
    Dispatcher::Entry entry;
    Held<SimAccount> held(account);
    return held && Registrar::CompleteUnregistration(*held);
}

bool RejectUnregistration(uint64_t account, int code, const std::string &text, bool final)
{
    Dispatcher::Entry entry;
    Held<SimAccount> held(account);
    return held && Registrar::RejectUnregistration(*held, code, text, final);
}

uint64_t LastAccount()
{
    Lock lock(World::Get().Mutex());
    return World::Get().Last("Account");
}

std::vector<uint64_t> Accounts()
{
    Lock lock(World::Get().Mutex());
    return World::Get().Ids("Account");
}

AccountSnapshot Account(uint64_t account)
{
    Held<SimAccount> held(account);
    return held ? held->Snapshot() : AccountSnapshot();
}

bool SetStackValue(uint64_t account, uint32_t value)
{
    Held<SimAccount> held(account);
    if (!held)
        return false;
    // Taken only after the account is found; being declared later, the lock is also released
    // before held lets the account go. The value is set silently, without an event.
    Lock lock(World::Get().Mutex());
    held->Data().stackValue = value;
    return true;
}

bool NotifyCallInfo(uint64_t account, const CallInfoData &info)
{
    Dispatcher::Entry entry;
    Held<SimAccount> held(account);
    return held && Messaging::NotifyCallInfo(*held, info);
}

bool NotifyCallRecord(uint64_t account, const CallRecordData &record)
{
    Dispatcher::Entry entry;
    Held<SimAccount> held(account);
    return held && Messaging::NotifyCallRecord(*held, record);
}

void SetMessageMode(ServerMode mode, int code, const std::string &text)
{
    // Mode, code and text belong together and change under one lock, so a message is not judged by
    // the new mode with the old code. They stay in force until set again or the script is
    // replaced.
    Lock lock(World::Get().Mutex());
    WorldScript &script = World::Get().Script();
    script.messageMode = mode;
    script.messageCode = code;
    script.messageText = text;
}

bool ReportMessage(uint64_t account, size_t index, int code, const std::string &text)
{
    Dispatcher::Entry entry;
    Held<SimAccount> held(account);
    // The index goes to Messaging unchecked by this function, and its verdict is returned as it
    // is.
    return held && Messaging::Report(*held, index, code, text);
}

bool ReceiveMessage(uint64_t account, const std::string &from, const std::string &text)
{
    Dispatcher::Entry entry;
    Held<SimAccount> held(account);
    return held && Messaging::Receive(*held, from, text);
}

bool PublishPresence(uint64_t account, const std::string &number, int state)
{
    Dispatcher::Entry entry;
    Held<SimAccount> held(account);
    // As with the other account operations, an unknown id gives false without reaching Messaging.
    return held && Messaging::Publish(*held, number, state);
}

} // namespace KavroSIP::Test
