#pragma once

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSharedPointer>

#include "phone/iphone.h"
#include "phone/phonetypes.h"
#include "useragent/core/iloggerhandler.h"

class QState;
class QStateMachine;

namespace KUA {
class ICore;
}

namespace ks::phone {

class IACSProvider;

namespace call {
class CallManager;
}

/// The telephony engine's entry: owns the user agent and everything built on it, orders its
/// start and stop, carries the stack's trace lines into the log, and keeps the calls.
class Phone final : public IPhone, public KUA::ILoggerHandler
{
    Q_OBJECT

public:
    /// Automatic redials in a row for one number before the phone gives up.
    static constexpr int MaxRedials = 3;

    explicit Phone(bool useTcp);
    ~Phone() override;

    QSharedPointer<ICore> GetCore() override;
    QSharedPointer<ILogin> GetLogin() override;
    QList<ICallPtr> GetCalls() override;
    ICallPtr GetCurrentCall() override;
    QSharedPointer<IToneGenerator> GetToneGenerator() override;
    QSharedPointer<IAccount> GetAccount() override;
    int GetCallCount() override;
    int GetCoreParameter() override;
    void UseTcpTransport() override;
    void SetACSFactory(IACSFactory *factory) override;
    IACSFactory *GetACSFactory() override;
    void SetClientFlag(bool flag) override;
    bool GetClientFlag() override;
    void EnableSrtp() override;
    bool IsSrtpEnabled() override { return m_srtp; }
    void SetStatusFlag(bool flag) override { m_statusFlag = flag; }
    bool GetStatusFlag() override { return m_statusFlag; }
    bool IsVideoSupported() override;
    bool IsScreenShareSupported() override;
    QWidget *previewWidget() override;
    QWidget *videoWidget() override;
    QSharedPointer<IAudioInputDevice> GetAudioInputDevice() override;
    int SetAudioInputDevice(IDevicePtr device) override;
    QSharedPointer<IAudioOutputDevice> GetAudioOutputDevice() override;
    int SetAudioOutputDevice(IDevicePtr device) override;
    QSharedPointer<IAudioOutputDevice> GetSecondaryAudioOutputDevice() override;
    int SetSecondaryAudioOutputDevice(IDevicePtr device) override;
    int SetCameraDevice(IVideoCaptureDevicePtr device) override;
    bool SubscribeToPresence(const QString &sipId) override;
    void UnsubscribeFromPresence(const QString &sipId) override;
    ICallPtr GetConnectedCall() override;
    void SetActivateLastCall(bool activateLast) override;

    /// The stack's trace line, on the thread the stack logs from: only formats and logs.
    void OnTraceMessage(int level, QString text) override;

public slots:
    void Start() override;
    void Stop() override;
    void MakeCall(const QString &number, bool video = false, bool parseNumber = true,
        bool repeate = false) override;
    void SendSMS(const QString &number, const QString &text) override;
    void MakeAudioConference(const QString &number, const QStringList &members) override;
    void AddMembersToCall(const QString &sessionId, const QStringList &members) override;
    void Callback(const QString &from, const QString &to) override;
    void OnCtiCall(ks::phone::ICallPtr call) override;
    void Hangup(const QString &sessionId, int callId) override;
    void Hold(const QString &sessionId, int callId) override;
    void Connect(const QString &sessionId, int callId, int otherCallId) override;
    void Transfer(const QString &sessionId, const QString &method, int callId,
        const QString &number, qulonglong contextId) override;
    void RecordingStart(const QString &sessionId, int callId) override;

signals:
    void initialize();
    void shutdown();

private slots:
    void OnInitialize();
    void OnShutdown();
    void OnStarted();
    void OnCoreStateEntered();
    void OnCoreStateExited();
    void OnIncomingCall(ks::phone::ICallPtr call);
    void OnIncomingSMS(ks::phone::ISMSPtr sms);
    void OnCallRemoved(ks::phone::ICallPtr call);
    void OnCallActivating();
    void OnCallActivated();
    void OnCallDeactivating();
    void OnCallDeactivated();
    void OnCallOffered();
    void OnCallRinging();
    void OnCallDialing();
    void OnCallFinished();
    void OnAccountRegistered();
    void OnAccountUnregistered();
    void OnConferenceFailed(int code, const QString &text);
    void OnCallbackFailed(int code, const QString &text);
    void OnConferenceStarted(ks::phone::AudioConfIdent confIdent);
    void OnMembersAdded(ks::phone::AudioConfIdent confIdent);
    void OnMembersAddFailed(int code, const QString &text);
    void OnCallStateChanged();

private:
    void BuildCoreStateMachine();
    void RequestTransition(void (Phone::*request)());
    void PlaceCall(const QString &number, bool video, bool parseNumber, bool repeate);
    void Redial(const ICallPtr &call);
    void AppendCall(const ICallPtr &call);
    void RemoveCall(const ICallPtr &call);
    void LogCallList(const char *action, const ICallPtr &call) const;
    ICallPtr GetCall(QObject *sender) const;
    bool CreateAcsProvider();
    /// The provider, or null after logging notSet (and the factory text when no factory).
    IACSProvider *Provider(const char *notSet);
    void ReportProviderRefusal(const char *failure, const char *word);
    void OnCallStarted(const ICallPtr &call, bool outgoing);
    QString NormalizeNumber(const QString &number) const;
    static QString SwitchCallIdTail(const QString &switchCallId);
    ICallPtr FindCallBySession(const QString &sessionId) const;
    void BindPendingConference(const ICallPtr &call);
    /// Ends the oldest member invitation still waiting for the service's answer.
    void FinishMembersAdd(const QString &sessionId, bool success);

    QSharedPointer<KUA::ICore> m_uaCore;
    QSharedPointer<ICore> m_core;
    QSharedPointer<IAccount> m_account;
    QSharedPointer<ILogin> m_login;
    ICallPtr m_currentCall;
    QList<ICallPtr> m_calls;
    QMap<QString, AudioConfIdent> m_conferences;
    call::CallManager *m_callManager = nullptr;
    int m_stackParameter = 6;
    bool m_useTcp = false;
    QSharedPointer<IToneGenerator> m_toneGenerator;
    bool m_clientFlag = false;
    bool m_srtp = false;
    bool m_statusFlag = false;
    IACSFactory *m_acsFactory = nullptr;
    QSharedPointer<IACSProvider> m_acsProvider;
    AudioConfIdent m_pendingConference;
    /// Sessions whose members are being invited, oldest first: the service answers in order.
    QStringList m_memberAdds;
    bool m_lastParseNumber = false;
    QString m_ignoredTransferContext;
    bool m_activateLastCall = false;
    // Automatic redials made in a row, by number; a placed or connected call resets it.
    QHash<QString, int> m_redials;
    // A stop asked for while starting; carried out once started.
    bool m_stopPending = false;
    QStateMachine *m_machine = nullptr;
};

} // namespace ks::phone
