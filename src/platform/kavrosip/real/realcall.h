#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "KavroSIP/call.h"
#include "KavroSIP/core.h"
#include "KavroSIP/smartreference.h"
#include "base/object.h"
#include "real/callfacts.h"
#include "real/link.h"

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

class RealAccount;
class CallSession;
class RealCore;
struct DialTarget;

/// A call over the network as the stack's interface shows it: the state the stack thread
/// reports, the dialog's facts, and the handler callbacks. Operations hand the SIP work to
/// the call's session on the stack thread.
class KVSIP_API RealCall final : public RefObject<ICall6>
{
public:
    /// An outgoing call, its INVITE on the way; null when target cannot be dialled.
    static RealCall *Dial(RealCore *core, RealAccount *account, ICall::IEventHandler *handler,
        const DialTarget &target);
    /// An incoming call (stack thread); the session is made by the caller.
    static RealCall *Offered(RealCore *core, RealAccount *account, const CallFacts &facts);
    ~RealCall() override;

    std::shared_ptr<Link<RealCall>> CallLink() const { return m_link; }

    IReference *QueryInterface(const char *iid) override;

    int SetEventHandler(IEventHandler *handler) override;
    int Drop(int code) override;
    int Action1() override { return Alive(); }
    int Accept() override;
    int Answer(bool video) override;
    int Hold() override;
    int UnHold() override;
    int Action2() override { return Alive(); }
    int BlindTransfer(const char *target) override;
    ICall *MakeChildCall(const char *target, IEventHandler *handler) override;
    int CompleteTransfer(ICall *other) override;
    int SendDtmf(const char *digit, int mode) override;
    int Mute(bool mute) override;
    int ConnectAudioInput() override { return Alive(); }
    int ConnectAudioOutput() override { return Alive(); }
    int DisconnectAudioInput() override { return Alive(); }
    int DisconnectAudioOutput() override { return Alive(); }
    int Action3() override { return Alive(); }
    int Action4() override { return Alive(); }
    int PairAction1(ICall *other) override;
    int PairAction2(ICall *other) override;
    IAccount *GetAccount() override;
    int GetState() override;
    int GetDisconnectCode() override;
    int GetUserAgentInfo(char *buffer, uint32_t size) override;
    int GetCallId(char *buffer, uint32_t size) override;
    int GetSwitchCallId(char *buffer, uint32_t size) override { return Text(buffer, size, {}); }
    int GetLocalUri(char *buffer, uint32_t size) override;
    int GetLocalContact(char *buffer, uint32_t size) override;
    int GetRemoteUri(char *buffer, uint32_t size) override;
    int GetRemoteContact(char *buffer, uint32_t size) override;
    int GetRemoteName(char *buffer, uint32_t size) override;
    int GetRemoteDisplayName(char *buffer, uint32_t size) override;
    int GetLocalTag(char *buffer, uint32_t size) override;
    int GetRemoteTag(char *buffer, uint32_t size) override;
    int GetValue1() override { return 0; }
    int GetValue2() override { return 0; }
    bool GetFlag1() override { return false; }
    bool GetFlag2() override { return false; }
    bool CanConnectAudio() override;
    bool IsAudioRxActive() override;
    bool IsAudioTxActive() override;
    bool GetFlag4() override { return false; }
    bool IsVideoRxActive() override { return false; }
    bool IsVideoTxActive() override { return false; }
    bool IsMuted() override;
    bool GetFlag3() override { return false; }
    IReference *GetVideoCaptureDevice() override { return nullptr; }
    int SetVideoCaptureDevice(IReference *) override { return Alive(); }
    IReference *GetVideoWindow() override;
    int GetLocalSdp(char *buffer, uint32_t size) override;
    int GetRemoteSdp(char *buffer, uint32_t size) override;
    int GetDirection() override;

    int GetContextId(char *buffer, uint32_t size) override { return Text(buffer, size, {}); }
    int GetText1(char *buffer, uint32_t size) override { return Text(buffer, size, {}); }
    int GetLocalName(char *buffer, uint32_t size) override;
    int GetLocalHost(char *buffer, uint32_t size) override;
    int GetRemoteHost(char *buffer, uint32_t size) override;
    int GetUserAgentInfo2(char *buffer, uint32_t size) override { return Text(buffer, size, {}); }
    int GetRemoteTarget(char *buffer, uint32_t size) override;
    bool GetFlag5() override { return false; }
    int GetUserAgentInfo3(char *buffer, uint32_t size) override { return Text(buffer, size, {}); }
    int GetAudioConferenceId(char *buffer, uint32_t size) override
    {
        return Text(buffer, size, {});
    }
    int Action5() override { return Alive(); }
    int GetQuality(int *loss, int *jitter) override;
    int GetCodecName(char *buffer, uint32_t size) override;
    int GetUserAgentNumber() override { return 0; }

    // Stack thread: what the session saw.
    void Facts(const CallFacts &facts);
    void Progress(int state, bool earlyMedia);
    void Answered(); // 200 OK to our INVITE
    void Established(); // ACK exchanged
    void Media(bool rx, bool tx);
    void RemoteHold(bool held);
    void LocalHoldDone(bool held);
    void Ended(int code);
    void Dtmf(char digit);
    /// How the far end is getting on with a transfer we asked of it.
    enum class Transfer { Accepted, Unavailable, Complete, Fail };
    void TransferStep(Transfer step);
    /// The call goes on over another dialog (a transfer that reached us), with these facts.
    void Replaced(const CallFacts &facts);
    /// Where a transfer that reached us sends this call; false when it cannot be dialled.
    bool ReferredDestination(const std::string &uri, DialTarget *dial);

private:
    RealCall(RealCore *core, RealAccount *account, int direction, int state);
    /// Ok while the core runs, else NotRunning.
    int Alive();
    int Text(char *buffer, uint32_t size, const std::string &text);
    /// Hands work to the call's session on the stack thread.
    bool ToSession(std::function<void(CallSession &)> work);
    bool SetState(int state);
    RealAccount *Account();
    /// Puts the call in the transferring state and sends the REFER.
    int StartTransfer(const std::string &referTo, CSmartReference<ICall> with);
    enum class Callback {
        StateChanged,
        Disconnected,
        Proceeding,
        Alerting,
        Ringing,
        Answering,
        Connecting,
        Connected,
        PutOnHold,
        Resumed,
        Holded,
        UnHolded,
        AudioActive,
        Dtmf,
        Replaced,
        Transferring,
        Transferred,
        TransferAccepted,
        TransferUnavailable,
        TransferComplete,
        TransferFail
    };
    void Deliver(Callback callback, int value = 0, bool rx = false, bool tx = false);

    RealCore *m_core;
    CSmartReference<ICore> m_coreReference;
    CSmartReference<IAccount> m_account;
    std::shared_ptr<Link<RealCall>> m_link;
    const int m_direction;

    mutable std::mutex m_mutex;
    int m_state;
    int m_disconnectCode = 0;
    CallFacts m_facts;
    std::string m_target;
    bool m_audioRx = false, m_audioTx = false;
    bool m_muted = false;
    bool m_localHold = false, m_remoteHold = false;
    bool m_mediaUp = false;
    bool m_transferring = false;
    int m_stateBeforeTransfer = 0;
    CSmartReference<ICall> m_transferWith; // the consultation call of an attended transfer

    std::recursive_mutex m_handlerMutex; // held while a callback runs
    IEventHandler *m_handler = nullptr;
};

} // namespace KavroSIP::Real
