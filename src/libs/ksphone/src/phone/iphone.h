#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "phone/call/icall.h"
#include "phone/ksphoneexport.h"
#include "phone/phonetypes.h"
#include "phone/sms/isms.h"

class QWidget;

namespace ks::phone {

class IACSFactory;
class IAccount;
class ICore;
class ILogin;
class IToneGenerator;

/// The telephony engine's entry: one SIP account, its calls and SMS, media devices and
/// call control through the web API. Used on the GUI thread only.
class KSPHONE_EXPORT IPhone : public QObject
{
    Q_OBJECT

public:
    enum CallError : int {
        /// No SIP account to place the call or SMS on.
        CE_NO_ACCOUNT = 2,
        /// The account or the user agent refused to create the call or SMS.
        CE_FAILED = 3,
        /// The engine places no native video calls.
        CE_NO_VIDEO = 4,
    };
    Q_ENUM(CallError)

    IPhone();
    ~IPhone() override;

    virtual QSharedPointer<ICore> GetCore() = 0;
    virtual QSharedPointer<ILogin> GetLogin() = 0;
    /// The calls held, in the order they were added.
    virtual QList<ICallPtr> GetCalls() = 0;
    virtual ICallPtr GetCurrentCall() = 0;
    virtual QSharedPointer<IToneGenerator> GetToneGenerator() = 0;
    virtual QSharedPointer<IAccount> GetAccount() = 0;
    virtual int GetCallCount() = 0;
    virtual int GetCoreParameter() = 0;
    /// The next start asks the user agent for TCP.
    virtual void UseTcpTransport() = 0;
    /// Stores the call-control factory; not owned.
    virtual void SetACSFactory(IACSFactory *factory) = 0;
    virtual IACSFactory *GetACSFactory() = 0;
    /// When set, offered calls are left to the client.
    virtual void SetClientFlag(bool flag) = 0;
    virtual bool GetClientFlag() = 0;
    /// Turns encryption of SIP media on for the phone's account, also for an account made
    /// later; nothing turns it off again in this process.
    virtual void EnableSrtp() = 0;
    virtual bool IsSrtpEnabled() = 0;
    /// Kept for the phone's users: the client sets it while the chat user's status asks for it.
    virtual void SetStatusFlag(bool flag) = 0;
    virtual bool GetStatusFlag() = 0;
    virtual bool IsVideoSupported() = 0;
    virtual bool IsScreenShareSupported() = 0;
    virtual QWidget *previewWidget() = 0;
    virtual QWidget *videoWidget() = 0;
    virtual QSharedPointer<IAudioInputDevice> GetAudioInputDevice() = 0;
    /// 0 when selected; -1 for a device of another kind or without a call manager;
    /// else the user agent's code. The same for the two other setters.
    virtual int SetAudioInputDevice(IDevicePtr device) = 0;
    virtual QSharedPointer<IAudioOutputDevice> GetAudioOutputDevice() = 0;
    virtual int SetAudioOutputDevice(IDevicePtr device) = 0;
    /// The second output, for ringing.
    virtual QSharedPointer<IAudioOutputDevice> GetSecondaryAudioOutputDevice() = 0;
    virtual int SetSecondaryAudioOutputDevice(IDevicePtr device) = 0;
    virtual int SetCameraDevice(IVideoCaptureDevicePtr device) = 0;
    virtual bool SubscribeToPresence(const QString &sipId) = 0;
    virtual void UnsubscribeFromPresence(const QString &sipId) = 0;
    /// The first held call in state CONNECTED, or null.
    virtual ICallPtr GetConnectedCall() = 0;
    /// Which remaining call becomes current when one ends: the newest if set, else the oldest.
    virtual void SetActivateLastCall(bool activateLast) = 0;

public slots:
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void MakeCall(const QString &number, bool video = false, bool parseNumber = true,
        bool repeate = false) = 0;
    virtual void SendSMS(const QString &number, const QString &text) = 0;
    virtual void MakeAudioConference(const QString &number, const QStringList &members) = 0;
    virtual void AddMembersToCall(const QString &sessionId, const QStringList &members) = 0;
    virtual void Callback(const QString &from, const QString &to) = 0;
    /// Adopts a call made by the client.
    virtual void OnCtiCall(ks::phone::ICallPtr call) = 0;
    virtual void Hangup(const QString &sessionId, int callId) = 0;
    virtual void Hold(const QString &sessionId, int callId) = 0;
    virtual void Connect(const QString &sessionId, int callId, int otherCallId) = 0;
    virtual void Transfer(const QString &sessionId, const QString &method, int callId,
        const QString &number, qulonglong contextId) = 0;
    virtual void RecordingStart(const QString &sessionId, int callId) = 0;

signals:
    void starting();
    void started();
    void stopping();
    void stopped();
    void failed(int error);
    void callCreated(ks::phone::ICallPtr call);
    void callRemoved(ks::phone::ICallPtr call);
    void callFailed(QString number, ks::phone::IPhone::CallError error);
    void smsCreated(ks::phone::ISMSPtr sms);
    void smsFailed(QString number, ks::phone::IPhone::CallError error);
    void userStatus(QString user, int status);
    void callbackStarted(QString from, QString to);
    void transferCallSuccess();
    void transferCallFailed(int code, QString error);
    /// The service's answer to AddMembersToCall for the call of sessionId: the members were
    /// invited, or the conference could not be made (then callFailed says so as well).
    void membersAddFinished(QString sessionId, bool success);
};

/// A new phone. The first flag has no effect; the second asks for TCP transport.
KSPHONE_EXPORT QSharedPointer<IPhone> CreateInstance(bool first, bool useTcp);

} // namespace ks::phone
