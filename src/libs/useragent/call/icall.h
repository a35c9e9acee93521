/*
 * Defines the abstract call that the rest of the user agent works with, independent of the stack
 * behind it. Operations go in through virtual methods and mostly answer with a result code, while
 * progress comes back through Qt signals. The signals do not say which call sent them, so a
 * receiver such as the call manager takes sender() and asks GetSelf() for the shared pointer.
 * Calls are passed around as ICallPtr, and the objects a call creates are returned as shared
 * pointers too.
 */
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <QtCore/QUuid>

#include "useragent/iunknown.h"
#include "useragent/media/mediaoptions.h"
#include "useragent/media/mediatypes.h"

namespace KUA {

// Forward declarations are enough here, because these types appear only inside QSharedPointer;
// including their headers could make the headers depend on each other.
class IAccount;
class ICore;
class ICall;
using ICallPtr = QSharedPointer<ICall>;

/// The disconnect code of a call the stack ended because nothing came from the far end.
constexpr int NoMediaDisconnectCode = 200029;

/// One SIP call. Int results: 0, 200010 without a stack call, 200002 for an argument of
/// another implementation, otherwise the stack's code.
class KUA_EXPORT ICall : public IUnknown
{
    Q_OBJECT

public:
    ICall();
    ~ICall() override;

    virtual int Drop(int code) = 0;
    virtual int StackCallAction1() = 0;
    virtual int Accept() = 0;
    virtual int Answer(bool video) = 0;
    virtual int Hold() = 0;
    virtual int UnHold() = 0;
    // The mode goes to the stack unchanged, and the pause is the number of milliseconds to wait
    // after a digit.
    virtual int Dial(const QString &dtmf, int mode, int pause) = 0;
    virtual void StopDial() = 0;
    virtual int StackCallAction2() = 0;
    virtual int BlindTransfer(const QString &target) = 0;
    // The call manager takes a null result as failure and neither lists nor activates anything.
    virtual ICallPtr MakeChildCall(const QString &target) = 0;
    virtual int CompleteTransfer(const ICallPtr &other) = 0;
    virtual int Mute(bool mute) = 0;
    virtual int ConnectAudio() = 0;
    virtual int ConnectAudioInput() = 0;
    virtual int ConnectAudioOutput() = 0;
    virtual int DisconnectAudio() = 0;
    virtual int DisconnectAudioInput() = 0;
    virtual int DisconnectAudioOutput() = 0;
    virtual int StackCallPairAction1(const ICallPtr &other) = 0;
    virtual int StackCallPairAction2(const ICallPtr &other) = 0;
    virtual int StackCallAction3() = 0;
    virtual int StackCallAction4() = 0;
    virtual IDevicePtr GetVideoCaptureDevice() = 0;
    virtual int SetVideoCaptureDevice(const IDevicePtr &device) = 0;
    virtual IWindowPtr GetVideoWindow() = 0;
    virtual IRecorderPtr CreateRecorder() = 0;
    virtual IRecorderPtr StartRecording(const QString &file, const RecordOptions *options) = 0;
    virtual IPlayerPtr CreatePlayer() = 0;
    virtual IPlayerPtr StartPlaying(const QString &file, const PlayOptions *options) = 0;
    virtual IPlayerPtr StartPlaying(const QStringList &files, const PlayOptions *options) = 0;
    virtual IToneGeneratorPtr CreateToneGenerator() = 0;
    virtual QSharedPointer<IAccount> GetAccount() = 0;
    virtual QSharedPointer<ICore> GetCore() = 0;
    virtual ICallPtr GetParentCall() = 0;
    virtual QUuid GetUuid() = 0;
    // The call manager plays tones by this number and keeps silent for values outside the range
    // from Disconnected to Redirection.
    virtual int GetState() = 0;
    virtual QString GetStateName() = 0;
    virtual int GetDirection() = 0;
    virtual int GetUserAgentNumber() = 0;
    virtual QString GetStackCallText1() = 0;
    virtual QString GetLocalURI() = 0;
    virtual QString GetLocalContact() = 0;
    virtual QString GetRemoteURI() = 0;
    virtual QString GetRemoteContact() = 0;
    virtual QString GetRemoteName() = 0;
    virtual QString GetRemoteDisplayName() = 0;
    virtual QString GetCallID() = 0;
    virtual QString GetSwitchCallID() = 0;
    virtual QString GetContextID() = 0;
    virtual QString GetUserAgentInfo() = 0;
    // Read by the call manager once the call is disconnected, to choose the tone: 404 gives the
    // not-reachable tone, 503 the server-error tone and 486 the busy tone.
    virtual int GetDisconnectCode() = 0;
    virtual quint64 GetConnectedDuration() = 0;
    virtual quint64 GetTotalDuration() = 0;
    virtual int GetStackCallValue1() = 0;
    virtual int GetStackCallValue2() = 0;
    virtual QTime GetConnectedDurationTime() = 0;
    virtual QTime GetTotalDurationTime() = 0;
    virtual QDateTime GetCreateTime() = 0;
    virtual QDateTime GetStartTime() = 0;
    virtual QDateTime GetConnectTime() = 0;
    virtual QDateTime GetEndTime() = 0;
    virtual QString GetReceivedDTMF() = 0;
    virtual bool GetStackCallFlag1() = 0;
    virtual bool GetStackCallFlag2() = 0;
    virtual bool GetStackCallFlag3() = 0;
    virtual bool IsMuted() = 0;
    virtual bool CanConnectAudio() = 0;
    virtual bool IsAudioRxActive() = 0;
    virtual bool IsAudioTxActive() = 0;
    virtual bool GetStackCallFlag4() = 0;
    virtual bool IsVideoRxActive() = 0;
    virtual bool IsVideoTxActive() = 0;
    virtual quint32 GetCapabilities() = 0;
    // The call manager asks for 3 before it holds a call that it deactivates.
    virtual bool IsCapable(int bit) = 0;
    // Gives back the shared pointer that already owns this call. Wrapping a raw pointer from
    // sender() in a new QSharedPointer would create a second owner and delete the call twice.
    virtual ICallPtr GetSelf() = 0;
    // Takes flags and answers a result code, unlike StartRecording(), which takes a file and
    // returns a recorder.
    virtual int StartRecord(int flags) = 0;
    virtual int StackRecordingAction() = 0;
    virtual QString GetLocalName() = 0;
    virtual QString GetLocalHost() = 0;
    virtual QString GetRemoteHost() = 0;
    virtual QString GetUserAgentInfo2() = 0;
    virtual bool GetStackCallFlag5() = 0;
    virtual QString GetUserAgentInfo3() = 0;
    virtual QString GetAudioConferenceID() = 0;
    virtual int StackCallAction5() = 0;
    virtual int GetQuality() = 0;
    virtual QString GetCodecName() = 0;

signals:
    // The call manager recomputes its tones on this signal, whichever call sends it.
    void stateChanged();
    // The call manager removes the call on this signal, at once or after its disconnect delay; a
    // repeated signal is harmless there.
    void disconnected();
    void proceeding();
    void alerting();
    void ringing();
    void answering();
    void connecting();
    void connected();
    void replaced();
    void transferring();
    void transferred();
    void redirection(QString targetURI);
    void putOnHold();
    void resumed();
    void holded();
    void unHolded();
    void transferAccepted();
    void transferUnavailable();
    void transferComplete();
    void transferFail();
    // The call manager connects the audio of the active call again on this signal, whatever the
    // two flags say.
    void audioActive(bool rx, bool tx);
    void videoActive(bool rx, bool tx);
    void dtmfDigit(int ascii);
    void digitDialed(int ascii, int mode, int error);
    void switchCallIdChanged(QString switchCallID);
    void contextIdChanged(QString contextID);
    void videoCaptureDeviceChanged();
};

} // namespace KUA
