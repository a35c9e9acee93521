#pragma once

#include <cstdint>

#include "KavroSIP/call.h"
#include "KavroSIP/ids.h"
#include "KavroSIP/reference.h"

#include <KavroSIP/export.h>

namespace KavroSIP {

class ICallInfo;
class ICallRecordInfo;
struct AccountRecord;
struct MakeCallRequest;

/// One SIP account of a core: registration, calls and text messages.
class KVSIP_API IAccount : public IReference
{
public:
    /// Account callbacks, called on the stack's own threads. The stack asks the handler
    /// for the later versions by identifier and uses what it answers.
    class IEventHandler : public IReference
    {
    public:
        virtual void OnRegStateChanged(IAccount *account) = 0;
        virtual void OnIncomingCall(IAccount *account, ICall *call) = 0;
        virtual void OnCallNotify(IAccount *account, ICallInfo *info) = 0;
        virtual void OnMessageReceived(IAccount *account, const char *number, const char *text) = 0;
        virtual void OnMessageStatus(IAccount *account, void *userData, const char *number,
            int code, const char *status) = 0;

    protected:
        ~IEventHandler() = default;
    };

    class IEventHandler2 : public IEventHandler
    {
    public:
        static constexpr const char *IID = Iid::AccountEventHandler2;
        virtual void OnCallRecordNotify(IAccount *account, ICallRecordInfo *info) = 0;

    protected:
        ~IEventHandler2() = default;
    };

    class IEventHandler3 : public IEventHandler2
    {
    public:
        static constexpr const char *IID = Iid::AccountEventHandler3;
        /// Transient: the stack keeps trying.
        virtual void OnRegisterError(IAccount *account, int error, const char *status) = 0;
        /// Final: the account is unregistered.
        virtual void OnRegisterFailed(IAccount *account, int error, const char *status) = 0;
        virtual void OnUnRegisterError(IAccount *account, int error, const char *status) = 0;
        virtual void OnUnRegisterFailed(IAccount *account, int error, const char *status) = 0;

    protected:
        ~IEventHandler3() = default;
    };

    class IEventHandler4 : public IEventHandler3
    {
    public:
        static constexpr const char *IID = Iid::AccountEventHandler4;
        virtual void OnPresenceUpdated(IAccount *account, const char *number, int state) = 0;

    protected:
        ~IEventHandler4() = default;
    };

    /// The newest handler version.
    using IEventHandlerEx = IEventHandler4;

    virtual int SetEventHandler(IEventHandler *handler) = 0;
    virtual int Update(const AccountRecord *record) = 0;
    virtual int Register() = 0;
    virtual int UnRegister() = 0;
    /// RegState.
    virtual int GetRegState() = 0;
    virtual int GetLastStatusCode() = 0;
    virtual int GetStatusText(char *buffer, uint32_t size) = 0;
    virtual uint32_t GetStackValue() = 0;
    /// Places a call to target (Latin-1 URI); referenced, or null.
    virtual ICall *MakeCall(
        ICall::IEventHandler *handler, const char *target, bool flagA, bool flagB) = 0;
    /// Sends a fresh REGISTER at once.
    virtual int RefreshRegistration() = 0;
    virtual IReference *GetVideoCaptureDevice() = 0;
    virtual int SetVideoCaptureDevice(IReference *device) = 0;
    virtual IReference *GetVideoRenderDevice() = 0;
    virtual int SetVideoRenderDevice(IReference *device) = 0;
    /// MESSAGE to uri (Latin-1) with a UTF-8 text; the status comes back with userData.
    virtual int SendTextMessage(const char *uri, const char *text, void *userData) = 0;

protected:
    ~IAccount() = default;
};

class KVSIP_API IAccountTransport : public IReference
{
public:
    static constexpr const char *IID = Iid::AccountTransport;
    virtual int SetTransportOption(uint8_t option) = 0;
    virtual uint8_t GetTransportOption() = 0;
    virtual int SetLocalPortRange(uint16_t first, uint16_t count) = 0;
    virtual int GetLocalPortRange(uint16_t *first, uint16_t *count) = 0;

protected:
    ~IAccountTransport() = default;
};

/// The account option. The network back end reads a non-zero value as "calls of this
/// account require SRTP" (keys exchanged in the SDP); the simulation only stores it.
class KVSIP_API IAccountOption : public IReference
{
public:
    static constexpr const char *IID = Iid::AccountOption;
    virtual uint8_t GetOption() = 0;
    virtual int SetOption(uint8_t option) = 0;

protected:
    ~IAccountOption() = default;
};

class KVSIP_API IPresence : public IReference
{
public:
    static constexpr const char *IID = Iid::Presence;
    /// target: UTF-8. Answers 1 when the subscription was sent.
    virtual uint8_t Subscribe(const char *target) = 0;
    virtual int Unsubscribe(const char *target) = 0;

protected:
    ~IPresence() = default;
};

class KVSIP_API IAccountCalls : public IReference
{
public:
    static constexpr const char *IID = Iid::AccountCalls;
    /// Referenced call, or null.
    virtual ICall *MakeCall(const MakeCallRequest *request) = 0;

protected:
    ~IAccountCalls() = default;
};

} // namespace KavroSIP
