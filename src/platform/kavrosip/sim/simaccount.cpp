/*
 * Implements one account of the simulated stack: it stores the settings, checks requests and
 * passes the work to Registrar, Messaging and CallEngine. Most operations first go through Check,
 * which refuses them when the core is not running or a failure is scripted. Events come back
 * through Post, are queued on the dispatcher and reach the handler in Deliver. The world mutex
 * guards the account data, and a separate mutex guards the handler pointers. Where both are
 * needed, the handler mutex is taken first.
 */
#include "sim/simaccount.h"

#include "KavroSIP/callinfo.h"
#include "KavroSIP/codes.h"
#include "KavroSIP/records.h"
#include "base/text.h"
#include "handlerversions.h"
#include "sim/callengine.h"
#include "sim/deviceslot.h"
#include "sim/dispatcher.h"
#include "sim/messaging.h"
#include "sim/registrar.h"
#include "sim/simcore.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

IAccount *SimAccount::Create(SimCore *core, const AccountRecord &record)
{
    auto *account = new SimAccount(core, record);
    // The account is added only after its constructor has finished, so the World does not get a
    // half-built object.
    World::Get().Add(account);
    core->PostTrace(3, "account created for " + account->Aor());
    return static_cast<IAccount *>(account);
}

SimAccount::SimAccount(SimCore *core, const AccountRecord &record)
    : RefObject("Account")
    , m_core(core)
{
    {
        // The world lock ends before SetHandler takes the handler mutex, which keeps the lock
        // order.
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        Apply(record);
    }
    SetHandler(record.handler);
}

SimAccount::~SimAccount()
{
    World::Get().Remove(this);
}

// The caller must hold the world mutex. Both the constructor and Update come here, so each record
// replaces all the settings copied below.
void SimAccount::Apply(const AccountRecord &r)
{
    AccountData &d = m_data;
    d.userName = Trim(ReadText(r.userName));
    // Unlike the names and addresses, the password and the display text keep their outer spaces.
    d.password = ReadText(r.password);
    d.registrar = Trim(ReadText(r.registrar));
    d.domain = Trim(ReadText(r.domain));
    d.outboundProxy = Trim(ReadText(r.outboundProxy));
    d.displayText = ReadText(r.displayText);
    d.registrationExpires = r.registrationExpires;
    d.secondTimerValue = r.secondTimerValue;
    d.thirdTimerValue = r.thirdTimerValue;
    d.keepAliveInterval = r.keepAliveInterval;
    d.secondOptionOff = r.secondOptionOff;
    d.transportOptionOff = r.transportOptionOff;
    d.localPortFirst = r.localPortFirst;
    d.localPortCount = r.localPortCount;
    // Non-zero reserved fields do not make the record fail; the result is only remembered for the
    // snapshot.
    d.reservedZero = r.reserved16 == 0 && r.reserved64 == 0 && r.reserved80 == 0 &&
        r.reserved106[0] == 0 && r.reserved106[1] == 0;
    for (uint8_t byte : r.reserved112)
        d.reservedZero = d.reservedZero && byte == 0;
    // The record holds an "off" switch while the live option is an "on" value, so 0 becomes 1 and
    // any other value becomes 0.
    d.transportOption = r.transportOptionOff ? 0 : 1;
    // The live range starts again from the record, so an Update discards what SetLocalPortRange
    // set before.
    d.livePortFirst = r.localPortFirst;
    d.livePortCount = r.localPortCount;
    ++d.records;
}

void SimAccount::SetHandler(IEventHandler *handler)
{
    std::lock_guard<std::recursive_mutex> guard(m_handlerMutex);
    // The same pointer is not asked for its versions again, so the newer interfaces found the
    // first time stay in use.
    if (handler == m_handler)
        return;
    // The four pointers change together under the handler mutex, so a delivery on another thread
    // does not see a mix of old and new handlers.
    m_handler = handler;
    // The stack uses the newest callbacks the handler admits to.
    const HandlerVersions versions = AskHandlerVersions(handler);
    m_handler2 = versions.v2;
    m_handler3 = versions.v3;
    m_handler4 = versions.v4;
}

IReference *SimAccount::QueryInterface(const char *iid)
{
    if (World::Get().IsHidden(iid))
        return nullptr;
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

bool SimAccount::CoreRunning() const
{
    return m_core && m_core->Running();
}

// Gives the result an operation should return before doing its work. A stopped core is reported
// first, so TakeFailure is not asked in that case. The operation name selects the scripted
// failure.
int SimAccount::Check(const char *operation)
{
    if (!CoreRunning())
        return Result::NotRunning;
    int code = 0;
    if (World::Get().TakeFailure(operation, &code))
        return code;
    return Result::Ok;
}

std::string SimAccount::Aor() const
{
    // The domain is preferred and the registrar is the fallback: user "1001" with no domain and
    // registrar "host" gives "sip:1001@host".
    const std::string &host = m_data.domain.empty() ? m_data.registrar : m_data.domain;
    return "sip:" + m_data.userName + "@" + host;
}

int SimAccount::SetEventHandler(IEventHandler *handler)
{
    SetHandler(handler);
    return Result::Ok;
}

int SimAccount::Update(const AccountRecord *record)
{
    // The record is refused before Check, so a wrong size does not use up a call to TakeFailure.
    if (!record || record->size != sizeof(AccountRecord))
        return Result::InvalidArgument;
    const int result = Check("account.update");
    if (result != Result::Ok)
        return result;
    {
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        Apply(*record);
        ++m_data.updates;
    }
    // Called after the world lock has ended, for the same lock order as in the constructor. A null
    // handler in the record removes the current one.
    SetHandler(record->handler);
    return Result::Ok;
}

int SimAccount::Register()
{
    // The entry lives until the method returns and so spans both the check and the registrar's
    // work, including the callbacks it queues.
    Dispatcher::Entry entry;
    const int result = Check("account.register");
    return result != Result::Ok ? result : Registrar::Register(*this);
}

int SimAccount::UnRegister()
{
    Dispatcher::Entry entry;
    const int result = Check("account.unregister");
    return result != Result::Ok ? result : Registrar::Unregister(*this);
}

int SimAccount::RefreshRegistration()
{
    Dispatcher::Entry entry;
    // Shares the failure name of Register, so a failure scripted for "account.register" can hit
    // either method.
    const int result = Check("account.register");
    return result != Result::Ok ? result : Registrar::Refresh(*this);
}

int SimAccount::GetRegState()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.regState;
}

int SimAccount::GetLastStatusCode()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.lastStatusCode;
}

int SimAccount::GetStatusText(char *buffer, uint32_t size)
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return WriteText(buffer, size, m_data.statusText);
}

uint32_t SimAccount::GetStackValue()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.stackValue;
}

ICall *SimAccount::MakeCall(
    ICall::IEventHandler *handler, const char *target, bool flagA, bool flagB)
{
    Dispatcher::Entry entry;
    // The method returns a pointer, so the failure code is lost and the caller sees only null.
    if (Check("account.makeCall") != Result::Ok)
        return nullptr;
    OutgoingRequest request;
    request.handler = handler;
    request.target = ReadText(target);
    request.flagA = flagA;
    request.flagB = flagB;
    return CallEngine::PlaceOutgoing(*this, request);
}

ICall *SimAccount::MakeCall(const MakeCallRequest *request)
{
    Dispatcher::Entry entry;
    // A non-zero reserved field refuses the call here, unlike in an account record, where it is
    // only noted.
    if (!request || request->size != sizeof(MakeCallRequest) || request->reserved16 != 0 ||
        request->reserved32 != 0)
        return nullptr;
    if (Check("account.makeCall") != Result::Ok)
        return nullptr;
    OutgoingRequest placed;
    placed.handler = request->handler;
    placed.target = ReadText(request->target);
    // Marks the request form, the one that carries textA and textB; the other overload carries the
    // two flags instead.
    placed.byRequest = true;
    placed.textA = ReadText(request->textA);
    placed.textB = ReadText(request->textB);
    return CallEngine::PlaceOutgoing(*this, placed);
}

IReference *SimAccount::GetVideoCaptureDevice()
{
    return ReadDevice(m_data.videoCaptureDevice);
}

int SimAccount::SetVideoCaptureDevice(IReference *device)
{
    // The outcome of Check is passed along with the slot and the device, so WriteDevice decides
    // what to do about a failure.
    return WriteDevice(Check("account.videoDevice"), m_data.videoCaptureDevice, device);
}

IReference *SimAccount::GetVideoRenderDevice()
{
    return ReadDevice(m_data.videoRenderDevice);
}

int SimAccount::SetVideoRenderDevice(IReference *device)
{
    return WriteDevice(Check("account.videoDevice"), m_data.videoRenderDevice, device);
}

int SimAccount::SendTextMessage(const char *uri, const char *text, void *userData)
{
    Dispatcher::Entry entry;
    const int result = Check("account.message");
    return result != Result::Ok ? result
                                : Messaging::Send(*this, ReadText(uri), ReadText(text), userData);
}

int SimAccount::SetTransportOption(uint8_t option)
{
    const int result = Check("account.transportOption");
    // The option changes only after a successful check, so a scripted failure leaves the old value
    // readable.
    if (result == Result::Ok) {
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        m_data.transportOption = option;
    }
    return result;
}

uint8_t SimAccount::GetTransportOption()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.transportOption;
}

int SimAccount::SetLocalPortRange(uint16_t first, uint16_t count)
{
    // The sum is taken in 32 bits so that it cannot wrap. With first 65000, a count of 535 gives
    // 65535 and passes, while 536 is refused.
    if (uint32_t(first) + count > 65535)
        return Result::InvalidArgument;
    const int result = Check("account.localPorts");
    if (result == Result::Ok) {
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        // Only the live pair changes; the pair from the account record stays as it was and is what
        // the snapshot shows.
        m_data.livePortFirst = first;
        m_data.livePortCount = count;
    }
    return result;
}

int SimAccount::GetLocalPortRange(uint16_t *first, uint16_t *count)
{
    // Both pointers are required, and nothing is written if either is null.
    if (!first || !count)
        return Result::InvalidArgument;
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    *first = m_data.livePortFirst;
    *count = m_data.livePortCount;
    return Result::Ok;
}

uint8_t SimAccount::GetOption()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return m_data.option;
}

int SimAccount::SetOption(uint8_t option)
{
    const int result = Check("account.option");
    if (result == Result::Ok) {
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        m_data.option = option;
    }
    return result;
}

uint8_t SimAccount::Subscribe(const char *target)
{
    // The result is a yes or no value, so a stopped core, a scripted failure and a refused target
    // all look the same to the caller.
    if (Check("presence.subscribe") != Result::Ok)
        return 0;
    return Messaging::Subscribe(*this, ReadText(target)) ? 1 : 0;
}

int SimAccount::Unsubscribe(const char *target)
{
    // Only the core is checked here, so no failure can be scripted for this operation.
    if (!CoreRunning())
        return Result::NotRunning;
    return Messaging::Unsubscribe(*this, ReadText(target));
}

void SimAccount::Post(std::vector<AccountEvent> events)
{
    if (events.empty())
        return;
    // The reference is captured by the task and keeps the account alive until its events have been
    // delivered, even if the caller releases it meanwhile.
    CSmartReference<IAccount> self(this);
    Dispatcher::Instance().Post([this, self, events = std::move(events)] { Deliver(events); });
}

void SimAccount::Deliver(const std::vector<AccountEvent> &events)
{
    // Checked at delivery time, so events queued before the core stopped are dropped. For a
    // registrar answer the state change has already been made by then.
    if (!CoreRunning())
        return;
    // Held for the whole batch, so a handler change from another thread waits until the batch is
    // done. The mutex is recursive, so a callback may call SetEventHandler itself; the remaining
    // events then go to the new handler.
    std::lock_guard<std::recursive_mutex> guard(m_handlerMutex);
    for (const AccountEvent &event : events)
        DeliverOne(event);
}

// Runs under the handler mutex taken by Deliver. An event whose handler version is missing is
// dropped without a substitute call. Text pointers come from the event's own strings, so a handler
// that needs them after the callback must copy them.
void SimAccount::DeliverOne(const AccountEvent &e)
{
    IAccount *self = this;
    const char *first = e.first.c_str();
    switch (e.kind) {
    case AccountEvent::RegState:
        if (m_handler)
            m_handler->OnRegStateChanged(self);
        break;
    case AccountEvent::IncomingCall:
        // The casts of the event object are unchecked, so the kind must match the type stored with
        // it: a call here, call information or a call record in the cases below.
        if (m_handler)
            m_handler->OnIncomingCall(self, static_cast<ICall *>(e.object.Get()));
        break;
    case AccountEvent::CallInfo:
        if (m_handler)
            m_handler->OnCallNotify(self, static_cast<ICallInfo *>(e.object.Get()));
        break;
    case AccountEvent::MessageReceived:
        if (m_handler)
            m_handler->OnMessageReceived(self, first, e.second.c_str());
        break;
    case AccountEvent::MessageStatus:
        if (m_handler)
            m_handler->OnMessageStatus(self, e.userData, first, e.code, e.second.c_str());
        break;
    case AccountEvent::CallRecord:
        // Call records need the second handler version, the four registration errors the third and
        // presence the fourth; the other kinds use the basic handler.
        if (m_handler2)
            m_handler2->OnCallRecordNotify(self, static_cast<ICallRecordInfo *>(e.object.Get()));
        break;
    case AccountEvent::RegisterError:
        if (m_handler3)
            m_handler3->OnRegisterError(self, e.code, first);
        break;
    case AccountEvent::RegisterFailed:
        if (m_handler3)
            m_handler3->OnRegisterFailed(self, e.code, first);
        break;
    case AccountEvent::UnRegisterError:
        if (m_handler3)
            m_handler3->OnUnRegisterError(self, e.code, first);
        break;
    case AccountEvent::UnRegisterFailed:
        if (m_handler3)
            m_handler3->OnUnRegisterFailed(self, e.code, first);
        break;
    case AccountEvent::Presence:
        if (m_handler4)
            m_handler4->OnPresenceUpdated(self, first, e.code);
        break;
    }
}

Test::AccountSnapshot SimAccount::Snapshot()
{
    Test::AccountSnapshot s;
    {
        // The handler lock comes before the world lock, as in every callback.
        std::lock_guard<std::recursive_mutex> guard(m_handlerMutex);
        s.handlerSet = m_handler != nullptr;
        // The highest version present wins: with m_handler4 set the result is 4, with only
        // m_handler set it is 1, and without a handler 0.
        s.handlerVersion = m_handler4 ? 4 : m_handler3 ? 3 : m_handler2 ? 2 : m_handler ? 1 : 0;
    }
    // The handler lock has already ended, so the two locks are not nested, and the handler fields
    // may describe a slightly earlier moment than the rest.
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    const AccountData &d = m_data;
    s.exists = true;
    // An account without a core reports 0 here.
    s.core = m_core ? m_core->Id() : 0;
    s.userName = d.userName;
    s.password = d.password;
    s.registrar = d.registrar;
    s.domain = d.domain;
    s.outboundProxy = d.outboundProxy;
    s.displayText = d.displayText;
    s.registrationExpires = d.registrationExpires;
    s.secondTimerValue = d.secondTimerValue;
    s.thirdTimerValue = d.thirdTimerValue;
    s.keepAliveInterval = d.keepAliveInterval;
    s.secondOptionOff = d.secondOptionOff;
    s.transportOptionOff = d.transportOptionOff;
    s.localPortFirst = d.localPortFirst;
    s.localPortCount = d.localPortCount;
    s.reservedZero = d.reservedZero;
    s.records = d.records;
    s.updates = d.updates;
    s.transportOption = d.transportOption;
    s.option = d.option;
    s.regState = d.regState;
    s.lastStatusCode = d.lastStatusCode;
    s.statusText = d.statusText;
    s.registers = d.registers;
    s.unregisters = d.unregisters;
    s.stackValue = d.stackValue;
    // Only whether a device is set is reported, so the snapshot holds no reference to it.
    s.videoCaptureDevice = !d.videoCaptureDevice.IsNull();
    s.videoRenderDevice = !d.videoRenderDevice.IsNull();
    s.subscriptions = d.subscriptions;
    s.messages = d.messages;
    return s;
}

} // namespace KavroSIP::Sim
