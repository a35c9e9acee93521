#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "KavroSIP/account.h"
#include "KavroSIP/core.h"
#include "KavroSIP/smartreference.h"
#include "base/object.h"
#include "real/registration.h"

struct sip_msg;

namespace KavroSIP::Real {

class RealCore;
struct DialTarget;
template<class T>
struct Link;

/// A SIP account over the network: the account record, the registration state the
/// stack thread reports, and the handler callbacks.
class RealAccount final
    : public RefObject<IAccount, IAccountTransport, IAccountOption, IPresence, IAccountCalls>
{
public:
    static IAccount *Create(RealCore *core, const AccountRecord &record);
    ~RealAccount() override;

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

    /// Where a call or message to target goes; false when target cannot be dialled.
    bool Destination(const std::string &target, DialTarget *dial);

    /// Stack thread: what the registrar answered.
    void OnRegistration(Registration::Event event, int code, const std::string &text);
    /// Stack thread: an INVITE for this account.
    void Incoming(const struct sip_msg *msg);
    /// Stack thread: a MESSAGE for this account, and the status of one we sent.
    void MessageReceived(const std::string &number, const std::string &text);
    void MessageStatus(void *userData, const std::string &uri, int code, const std::string &text);
    /// Stack thread: whether a watched target is on a call (1) or not (0).
    void PresenceUpdated(const std::string &target, int state);

private:
    RealAccount(RealCore *core, const AccountRecord &record);
    void Apply(const AccountRecord &record);
    void SetHandler(IEventHandler *handler);
    /// Sets the state and status; answers whether the state changed.
    bool SetStatus(int state, int code, const std::string &text);
    /// Sends the REGISTER for the current record after telling the handler it started.
    int StartRegistration();
    /// The registrar target of the current record; false when it names none.
    bool Target(RegistrationTarget *target, std::string *firstHop) const;
    ICall *Place(ICall::IEventHandler *handler, const std::string &target);
    enum class Callback {
        RegState,
        RegisterError,
        RegisterFailed,
        UnRegisterError,
        UnRegisterFailed
    };
    void Deliver(Callback callback, int code = 0, const std::string &text = {});

    RealCore *m_core;
    CSmartReference<ICore> m_coreReference;
    std::shared_ptr<Link<RealAccount>> m_link;

    mutable std::mutex m_mutex;
    std::string m_userName, m_password, m_registrar, m_domain, m_outboundProxy, m_displayText;
    uint32_t m_registrationExpires = 0, m_retrySeconds = 0, m_keepAliveInterval = 0;
    uint8_t m_transportOption = 1, m_option = 0;
    uint16_t m_portFirst = 0, m_portCount = 0;
    int m_regState = 0;
    int m_lastStatusCode = 0;
    std::string m_statusText;
    CSmartReference<IReference> m_videoCapture, m_videoRender;

    std::recursive_mutex m_handlerMutex; // held while a callback runs
    IEventHandler *m_handler = nullptr;
    IEventHandler2 *m_handler2 = nullptr;
    IEventHandler3 *m_handler3 = nullptr;
    IEventHandler4 *m_handler4 = nullptr;
};

} // namespace KavroSIP::Real
