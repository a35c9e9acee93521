/*
 * Declares a simulated SIP account: one object that answers for five account interfaces over a
 * single AccountData record, plus the event type it sends to its handler. Settings and state in
 * the record belong to the world lock, while callbacks run under a separate recursive mutex.
 * Deliver must be entered without the world lock, because a callback on another thread may hold
 * the handler mutex while it waits for that lock. A call keeps a pointer to its account and asks
 * it whether the core is running.
 */
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "KavroSIP/account.h"
#include "KavroSIP/smartreference.h"
#include "KavroSIP/test.h"
#include "base/object.h"

namespace KavroSIP::Sim {

class SimCore;

/// Something that happens to an account, delivered to its handler.
struct AccountEvent
{
    enum Kind {
        RegState,
        RegisterError,
        RegisterFailed,
        UnRegisterError,
        UnRegisterFailed,
        IncomingCall,
        CallInfo,
        CallRecord,
        MessageReceived,
        MessageStatus,
        Presence
    };
    Kind kind = RegState;
    int code = 0;
    std::string first; // status text, number
    std::string second; // message text
    // Copied along with the event and not freed by it, so ownership stays outside the event.
    void *userData = nullptr;
    // A counted reference keeps the object alive while the event waits between posting and
    // delivery.
    CSmartReference<IReference> object; // call or notification
};

/// What a simulated account knows; guarded by the world lock.
struct AccountData
{
    std::string userName, password, registrar, domain, outboundProxy, displayText;
    uint32_t registrationExpires = 0, secondTimerValue = 0, thirdTimerValue = 0;
    uint32_t keepAliveInterval = 0;
    uint8_t secondOptionOff = 0, transportOptionOff = 0;
    uint16_t localPortFirst = 0, localPortCount = 0;
    bool reservedZero = true;
    int records = 0, updates = 0;

    uint8_t transportOption = 1;
    uint16_t livePortFirst = 0, livePortCount = 0;
    uint8_t option = 0;
    int regState = 0;
    int lastStatusCode = 0;
    std::string statusText;
    int registers = 0, unregisters = 0;
    uint32_t stackValue = 0;
    std::vector<std::string> subscriptions;
    std::vector<Test::SentMessage> messages;
    CSmartReference<IReference> videoCaptureDevice, videoRenderDevice;
};

/// One SIP account of a simulated core.
class SimAccount final
    : public RefObject<IAccount, IAccountTransport, IAccountOption, IPresence, IAccountCalls>
{
public:
    // The constructor is private, so code outside the class gets its accounts here.
    static IAccount *Create(SimCore *core, const AccountRecord &record);
    ~SimAccount() override;

    IReference *QueryInterface(const char *iid) override;

    int SetEventHandler(IEventHandler *handler) override;
    int Update(const AccountRecord *record) override;
    int Register() override;
    int UnRegister() override;
    int GetRegState() override;
    int GetLastStatusCode() override;
    int GetStatusText(char *buffer, uint32_t size) override;
    uint32_t GetStackValue() override;
    ICall *MakeCall(
        ICall::IEventHandler *handler, const char *target, bool flagA, bool flagB) override;
    int RefreshRegistration() override;
    IReference *GetVideoCaptureDevice() override;
    int SetVideoCaptureDevice(IReference *device) override;
    IReference *GetVideoRenderDevice() override;
    int SetVideoRenderDevice(IReference *device) override;
    int SendTextMessage(const char *uri, const char *text, void *userData) override;

    int SetTransportOption(uint8_t option) override;
    uint8_t GetTransportOption() override;
    int SetLocalPortRange(uint16_t first, uint16_t count) override;
    int GetLocalPortRange(uint16_t *first, uint16_t *count) override;

    uint8_t GetOption() override;
    int SetOption(uint8_t option) override;

    uint8_t Subscribe(const char *target) override;
    int Unsubscribe(const char *target) override;

    ICall *MakeCall(const MakeCallRequest *request) override;

    // Borrowed pointer backed by the account's own reference in m_core, so use it only while the
    // account is alive.
    SimCore *Core() const { return m_core.Get(); }
    // SimCall::CoreRunning forwards here, so this answer also gates call operations and the
    // delivery of call events.
    bool CoreRunning() const;
    /// Guarded by the world lock.
    AccountData &Data() { return m_data; }
    /// "sip:user@domain" (the registrar when there is no domain).
    std::string Aor() const;
    // Takes the list by value, so a caller can move it in and need not keep its own copy alive.
    void Post(std::vector<AccountEvent> events);
    /// Delivers at once on the calling thread; the world lock must not be held.
    void Deliver(const std::vector<AccountEvent> &events);
    Test::AccountSnapshot Snapshot();

private:
    SimAccount(SimCore *core, const AccountRecord &record);
    void Apply(const AccountRecord &record);
    void SetHandler(IEventHandler *handler);
    int Check(const char *operation);
    void DeliverOne(const AccountEvent &event);

    // Calls add a reference to their account, so a living call keeps the account alive, and
    // through this member the core too.
    CSmartReference<SimCore> m_core;
    AccountData m_data;

    // Recursive, so a callback can enter account methods that take this mutex on the same thread
    // without blocking itself.
    std::recursive_mutex m_handlerMutex; // held while a callback runs
    IEventHandler *m_handler = nullptr;
    IEventHandler2 *m_handler2 = nullptr;
    IEventHandler3 *m_handler3 = nullptr;
    IEventHandler4 *m_handler4 = nullptr;
};

} // namespace KavroSIP::Sim
