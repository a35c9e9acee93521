/*
 * Declares a simulated call: the event it sends, the record of what it knows, and the class that
 * exposes both through the call and recording interfaces. Many methods are one-line adapters that
 * name a field, a flag index or an operation and leave the locking to a few private helpers.
 * Requests are written into CallData, where Snapshot copies much of it out for tests. Events are
 * queued with Post or run directly with Deliver, which uses the handler mutex instead of the world
 * lock.
 */
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "KavroSIP/call.h"
#include "KavroSIP/smartreference.h"
#include "KavroSIP/test.h"
#include "base/object.h"

namespace KavroSIP::Sim {

class SimAccount;

/// Something that happens to a call, delivered to its handler.
struct CallEvent
{
    // A new kind also needs a case in SimCall::DeliverOne, which has no default branch and would
    // drop it silently.
    enum Kind {
        StateChanged,
        Disconnected,
        Proceeding,
        Alerting,
        Ringing,
        Answering,
        Connecting,
        Connected,
        Replaced,
        Transferring,
        Transferred,
        Redirection,
        PutOnHold,
        Resumed,
        Holded,
        UnHolded,
        TransferAccepted,
        TransferUnavailable,
        TransferComplete,
        TransferFail,
        AudioActive,
        VideoActive,
        Dtmf,
        Attribute
    };
    Kind kind = StateChanged;
    // Passed on for AudioActive and VideoActive; delivery ignores them for other kinds.
    bool rx = false, tx = false;
    // The digit for Dtmf and the first argument of OnAttribute for Attribute; other kinds leave it
    // unread at delivery.
    int value = 0;
    // Read for Redirection and Attribute only.
    std::string text;
};

/// What a simulated call knows; guarded by the world lock.
struct CallData
{
    int state = 0;
    int direction = 0;
    int disconnectCode = 0;
    // An id and not a reference, so a child does not keep its parent alive.
    uint64_t parent = 0;
    std::string callId, switchCallId, contextId, participantUuid;
    std::string localUri, localContact, localName, localHost, localTag;
    std::string remoteUri, remoteContact, remoteName, remoteDisplayName, remoteHost, remoteTag;
    std::string userAgentInfo, userAgentInfo2, userAgentInfo3, text1, audioConferenceId;
    // Empty lets GetCodecName fall back to its default once the call has been connected.
    std::string codecName;
    std::string target;
    bool flagA = false, flagB = false, byRequest = false;
    std::string textA, textB;
    bool answeredWithVideo = false;
    bool mediaUp = false; // the call has been connected
    bool muted = false;
    bool localHold = false, remoteHold = false;
    bool audioRx = false, audioTx = false, videoRx = false, videoTx = false;
    // Set by the connect and disconnect requests of the client. They are separate from audioRx and
    // audioTx, which CanConnectAudio consults, so linking audio does not change whether audio
    // counts as active.
    bool audioInput = false, audioOutput = false;
    std::vector<std::pair<char, int>> digits;
    int dtmfBusy = 0;
    bool transferring = false;
    int stateBeforeTransfer = 0;
    std::string transferTarget;
    uint64_t transferWith = 0;
    // Starts at -1, which stays distinct from the 0 that DeliverOne reports when no handler gives
    // an answer.
    int redirectAnswer = -1;
    // Successful calls of Action1 to Action5, in slots 0 to 4.
    int actions[5] = {};
    // Slot 0 lists the partners of PairAction1 and slot 1 those of PairAction2, as call ids in
    // order of request.
    std::vector<uint64_t> pairActions[2];
    // One entry of flags for each successful StartRecording; closing adds to recordingCloses and
    // removes nothing here.
    std::vector<int> recordings;
    int recordingActions = 0, recordingCloses = 0;
    // A negative quality means none is set, and GetQuality then works one out from the state of
    // the call.
    int value1 = 0, value2 = 0, userAgentNumber = 0, quality = -1;
    bool flags[5] = {};
    // Holds a reference; the destructor of SimCall drops it under the world lock.
    CSmartReference<IReference> videoCaptureDevice;
    std::deque<Test::RemoteStep> script;
};

/// One call of a simulated account.
class SimCall final : public RefObject<ICall6, ICallRecording>
{
public:
    /// A new call with the creator's reference, known to the controller.
    static SimCall *New(SimAccount &account, int direction);
    ~SimCall() override;

    IReference *QueryInterface(const char *iid) override;

    int SetEventHandler(IEventHandler *handler) override;
    int Drop(int code) override;
    int Action1() override { return Action(1); }
    int Accept() override;
    int Answer(bool video) override;
    int Hold() override;
    int UnHold() override;
    int Action2() override { return Action(2); }
    int BlindTransfer(const char *target) override;
    ICall *MakeChildCall(const char *target, IEventHandler *handler) override;
    int CompleteTransfer(ICall *other) override;
    int SendDtmf(const char *digit, int mode) override;
    int Mute(bool mute) override;
    // Connecting and disconnecting share one operation name, so a failure set for
    // "call.audioInput" can hit either of them.
    int ConnectAudioInput() override { return AudioLink("call.audioInput", true, true); }
    int ConnectAudioOutput() override { return AudioLink("call.audioOutput", false, true); }
    int DisconnectAudioInput() override { return AudioLink("call.audioInput", true, false); }
    int DisconnectAudioOutput() override { return AudioLink("call.audioOutput", false, false); }
    int Action3() override { return Action(3); }
    int Action4() override { return Action(4); }
    // The index here counts from 0, while Action takes a number that counts from 1.
    int PairAction1(ICall *other) override { return PairAction(0, other); }
    int PairAction2(ICall *other) override { return PairAction(1, other); }
    IAccount *GetAccount() override;
    int GetState() override;
    int GetDisconnectCode() override;
    int GetUserAgentInfo(char *b, uint32_t n) override
    {
        return Text(b, n, &CallData::userAgentInfo);
    }
    int GetCallId(char *b, uint32_t n) override { return Text(b, n, &CallData::callId); }
    int GetSwitchCallId(char *b, uint32_t n) override
    {
        return Text(b, n, &CallData::switchCallId);
    }
    int GetLocalUri(char *b, uint32_t n) override { return Text(b, n, &CallData::localUri); }
    int GetLocalContact(char *b, uint32_t n) override
    {
        return Text(b, n, &CallData::localContact);
    }
    int GetRemoteUri(char *b, uint32_t n) override { return Text(b, n, &CallData::remoteUri); }
    int GetRemoteContact(char *b, uint32_t n) override
    {
        return Text(b, n, &CallData::remoteContact);
    }
    int GetRemoteName(char *b, uint32_t n) override { return Text(b, n, &CallData::remoteName); }
    int GetRemoteDisplayName(char *b, uint32_t n) override
    {
        return Text(b, n, &CallData::remoteDisplayName);
    }
    int GetLocalTag(char *b, uint32_t n) override { return Text(b, n, &CallData::localTag); }
    int GetRemoteTag(char *b, uint32_t n) override { return Text(b, n, &CallData::remoteTag); }
    int GetValue1() override;
    int GetValue2() override;
    bool GetFlag1() override { return Flag(0); }
    bool GetFlag2() override { return Flag(1); }
    bool CanConnectAudio() override;
    bool IsAudioRxActive() override;
    bool IsAudioTxActive() override;
    bool GetFlag4() override { return Flag(3); }
    bool IsVideoRxActive() override;
    bool IsVideoTxActive() override;
    bool IsMuted() override;
    bool GetFlag3() override { return Flag(2); }
    IReference *GetVideoCaptureDevice() override;
    int SetVideoCaptureDevice(IReference *device) override;
    IReference *GetVideoWindow() override;
    int GetLocalSdp(char *buffer, uint32_t size) override;
    int GetRemoteSdp(char *buffer, uint32_t size) override;
    int GetDirection() override;

    int GetContextId(char *b, uint32_t n) override { return Text(b, n, &CallData::contextId); }
    int GetText1(char *b, uint32_t n) override { return Text(b, n, &CallData::text1); }
    int GetLocalName(char *b, uint32_t n) override { return Text(b, n, &CallData::localName); }
    int GetLocalHost(char *b, uint32_t n) override { return Text(b, n, &CallData::localHost); }
    int GetRemoteHost(char *b, uint32_t n) override { return Text(b, n, &CallData::remoteHost); }
    int GetUserAgentInfo2(char *b, uint32_t n) override
    {
        return Text(b, n, &CallData::userAgentInfo2);
    }
    // Reads target, a separate field from the remoteUri behind GetRemoteUri.
    int GetRemoteTarget(char *b, uint32_t n) override { return Text(b, n, &CallData::target); }
    bool GetFlag5() override { return Flag(4); }
    int GetUserAgentInfo3(char *b, uint32_t n) override
    {
        return Text(b, n, &CallData::userAgentInfo3);
    }
    int GetAudioConferenceId(char *b, uint32_t n) override
    {
        return Text(b, n, &CallData::audioConferenceId);
    }
    int Action5() override { return Action(5); }
    int GetQuality(int *loss, int *jitter) override;
    int GetCodecName(char *buffer, uint32_t size) override;
    int GetUserAgentNumber() override;

    int Close(int flags) override;
    int StartRecording(int flags) override;
    int RecordingAction() override;

    // Borrowed pointer with no added reference, valid while the call lives; GetAccount is the
    // variant that adds one.
    SimAccount *Account() const { return m_account; }
    bool CoreRunning() const;
    /// Guarded by the world lock.
    CallData &Data() { return m_data; }
    // Names the ICall6 base and lets it convert to ICall. References, media provider calls and
    // callbacks use this pointer, so they see the call under the same address.
    ICall *AsCall() { return static_cast<ICall6 *>(this); }
    void Post(std::vector<CallEvent> events);
    /// Delivers at once on the calling thread; the world lock must not be held.
    void Deliver(const std::vector<CallEvent> &events);
    Test::CallSnapshot Snapshot();

private:
    // Private, so outside code has to use New, which also fills in the identity and adds the call
    // to the world.
    explicit SimCall(SimAccount &account);
    // The member must be a std::string of CallData; a new text getter needs only the pointer to
    // its field.
    int Text(char *buffer, uint32_t size, std::string CallData::*member);
    bool Flag(int index);
    /// Common start of a local operation: the result to answer, or Ok to go on.
    int Check(const char *operation);
    int Action(int number);
    int PairAction(int index, ICall *other);
    int AudioLink(const char *operation, bool input, bool connect);
    void DeliverOne(const CallEvent &event);

    // Set in the constructor and not changed afterwards, so it is read without a lock.
    SimAccount *m_account; // referenced
    CallData m_data;

    // Recursive, so a callback can call SetEventHandler on its own call. A thread that needs both
    // locks has to take this one before the world lock.
    std::recursive_mutex m_handlerMutex; // held while a callback runs
    // Not referenced: whoever sets a handler keeps it alive until it has been replaced or cleared.
    IEventHandler *m_handler = nullptr;
};

} // namespace KavroSIP::Sim
