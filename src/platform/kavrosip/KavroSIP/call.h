#pragma once

#include <cstdint>

#include "KavroSIP/ids.h"
#include "KavroSIP/reference.h"

#include <KavroSIP/export.h>

namespace KavroSIP {

class IAccount;

/// One SIP call of the stack. Text operations write a zero-terminated UTF-8 text of at
/// most size bytes and answer 0, or a code when the buffer is missing.
class KVSIP_API ICall : public IReference
{
public:
    /// Per-call callbacks, called on the stack's own threads.
    class IEventHandler : public IReference
    {
    public:
        virtual void OnStateChanged(ICall *call) = 0;
        virtual void OnDisconnected(ICall *call) = 0;
        virtual void OnProceeding(ICall *call) = 0;
        virtual void OnAlerting(ICall *call) = 0;
        virtual void OnRinging(ICall *call) = 0;
        virtual void OnAnswering(ICall *call) = 0;
        virtual void OnConnecting(ICall *call) = 0;
        virtual void OnConnected(ICall *call) = 0;
        virtual void OnReplaced(ICall *call) = 0;
        virtual void OnTransferring(ICall *call) = 0;
        virtual void OnTransferred(ICall *call) = 0;
        /// The handler writes its decision into answer (codes.h: RedirectFollow follows the
        /// target, RedirectDontFollow leaves it to the application).
        virtual void OnRedirection(ICall *call, const char *target, int32_t *answer) = 0;
        virtual void OnPutOnHold(ICall *call) = 0;
        virtual void OnResumed(ICall *call) = 0;
        virtual void OnHolded(ICall *call) = 0;
        virtual void OnUnHolded(ICall *call) = 0;
        virtual void OnTransferAccepted(ICall *call) = 0;
        virtual void OnTransferUnavailable(ICall *call) = 0;
        virtual void OnTransferComplete(ICall *call) = 0;
        virtual void OnTransferFail(ICall *call) = 0;
        virtual void OnAudioActive(ICall *call, bool rx, bool tx) = 0;
        virtual void OnVideoActive(ICall *call, bool rx, bool tx) = 0;
        virtual void OnDtmfDigit(ICall *call, int ascii) = 0;
        /// kind: CallAttribute (switch call id, context id, participant id).
        virtual void OnAttribute(ICall *call, int kind, const char *value) = 0;

    protected:
        ~IEventHandler() = default;
    };

    virtual int SetEventHandler(IEventHandler *handler) = 0;
    virtual int Drop(int code) = 0;
    virtual int Action1() = 0;
    virtual int Accept() = 0;
    virtual int Answer(bool video) = 0;
    virtual int Hold() = 0;
    virtual int UnHold() = 0;
    virtual int Action2() = 0;
    virtual int BlindTransfer(const char *target) = 0;
    /// A consultation call placed from this one; referenced, or null.
    virtual ICall *MakeChildCall(const char *target, IEventHandler *handler) = 0;
    virtual int CompleteTransfer(ICall *other) = 0;
    /// digit: one character and a zero byte.
    virtual int SendDtmf(const char *digit, int mode) = 0;
    virtual int Mute(bool mute) = 0;
    virtual int ConnectAudioInput() = 0;
    virtual int ConnectAudioOutput() = 0;
    virtual int DisconnectAudioInput() = 0;
    virtual int DisconnectAudioOutput() = 0;
    virtual int Action3() = 0;
    virtual int Action4() = 0;
    virtual int PairAction1(ICall *other) = 0;
    virtual int PairAction2(ICall *other) = 0;
    /// The account the call belongs to, referenced.
    virtual IAccount *GetAccount() = 0;
    virtual int GetState() = 0;
    virtual int GetDisconnectCode() = 0;
    virtual int GetUserAgentInfo(char *buffer, uint32_t size) = 0;
    virtual int GetCallId(char *buffer, uint32_t size) = 0;
    virtual int GetSwitchCallId(char *buffer, uint32_t size) = 0;
    virtual int GetLocalUri(char *buffer, uint32_t size) = 0;
    virtual int GetLocalContact(char *buffer, uint32_t size) = 0;
    virtual int GetRemoteUri(char *buffer, uint32_t size) = 0;
    virtual int GetRemoteContact(char *buffer, uint32_t size) = 0;
    virtual int GetRemoteName(char *buffer, uint32_t size) = 0;
    virtual int GetRemoteDisplayName(char *buffer, uint32_t size) = 0;
    virtual int GetLocalTag(char *buffer, uint32_t size) = 0;
    virtual int GetRemoteTag(char *buffer, uint32_t size) = 0;
    virtual int GetValue1() = 0;
    virtual int GetValue2() = 0;
    virtual bool GetFlag1() = 0;
    virtual bool GetFlag2() = 0;
    virtual bool CanConnectAudio() = 0;
    virtual bool IsAudioRxActive() = 0;
    virtual bool IsAudioTxActive() = 0;
    virtual bool GetFlag4() = 0;
    virtual bool IsVideoRxActive() = 0;
    virtual bool IsVideoTxActive() = 0;
    virtual bool IsMuted() = 0;
    virtual bool GetFlag3() = 0;
    /// Referenced device object, or null.
    virtual IReference *GetVideoCaptureDevice() = 0;
    virtual int SetVideoCaptureDevice(IReference *device) = 0;
    /// The video window (the media side's window interface), referenced, or null.
    virtual IReference *GetVideoWindow() = 0;
    virtual int GetLocalSdp(char *buffer, uint32_t size) = 0;
    virtual int GetRemoteSdp(char *buffer, uint32_t size) = 0;
    virtual int GetDirection() = 0;

protected:
    ~ICall() = default;
};

class KVSIP_API ICall2 : public ICall
{
public:
    static constexpr const char *IID = Iid::Call2;
    virtual int GetContextId(char *buffer, uint32_t size) = 0;
    virtual int GetText1(char *buffer, uint32_t size) = 0;
    virtual int GetLocalName(char *buffer, uint32_t size) = 0;
    virtual int GetLocalHost(char *buffer, uint32_t size) = 0;
    virtual int GetRemoteHost(char *buffer, uint32_t size) = 0;

protected:
    ~ICall2() = default;
};

class KVSIP_API ICall3 : public ICall2
{
public:
    static constexpr const char *IID = Iid::Call3;
    virtual int GetUserAgentInfo2(char *buffer, uint32_t size) = 0;
    virtual int GetRemoteTarget(char *buffer, uint32_t size) = 0;

protected:
    ~ICall3() = default;
};

class KVSIP_API ICall4 : public ICall3
{
public:
    static constexpr const char *IID = Iid::Call4;
    virtual bool GetFlag5() = 0;
    virtual int GetUserAgentInfo3(char *buffer, uint32_t size) = 0;
    /// Empty unless the call is an audio conference.
    virtual int GetAudioConferenceId(char *buffer, uint32_t size) = 0;

protected:
    ~ICall4() = default;
};

class KVSIP_API ICall5 : public ICall4
{
public:
    static constexpr const char *IID = Iid::Call5;
    virtual int Action5() = 0;
    /// Quality 0 (none) to 5; the two outputs, when given, receive loss and jitter.
    virtual int GetQuality(int *loss, int *jitter) = 0;
    virtual int GetCodecName(char *buffer, uint32_t size) = 0;

protected:
    ~ICall5() = default;
};

class KVSIP_API ICall6 : public ICall5
{
public:
    static constexpr const char *IID = Iid::Call6;
    virtual int GetUserAgentNumber() = 0;

protected:
    ~ICall6() = default;
};

/// Server-side recording of a call.
class KVSIP_API ICallRecording : public IReference
{
public:
    static constexpr const char *IID = Iid::CallRecording;
    /// Called by the owner when it lets go of the interface.
    virtual int Close(int flags) = 0;
    virtual int StartRecording(int flags) = 0;
    virtual int RecordingAction() = 0;

protected:
    ~ICallRecording() = default;
};

} // namespace KavroSIP
