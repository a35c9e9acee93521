#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include "phone/call/icall.h"
#include "useragent/callinfo/icallrecordinfo.h"

class QAbstractState;
class QState;
class QStateMachine;
class QTimer;

namespace KUA {
class ICall;
}

namespace ks::phone {
class ICore;
class IPhone;
} // namespace ks::phone

namespace ks::phone::call {

/// A SIP call: the user-agent call's events drive a state machine with named states,
/// call-progress tones and timed ends; operations go through the machine, so each acts only
/// in the states where it makes sense.
class Call final : public ICall
{
    Q_OBJECT

public:
    /// Null (and an error logged) for a null user-agent call.
    static Call *CreateInstance(
        QObject *account, QSharedPointer<KUA::ICall> call, const QString &digits, bool repeate);
    ~Call() override;

    QSharedPointer<KUA::ICall> UserAgentCall() const { return m_call; }
    /// The name of the state last entered.
    QString StateName() const { return m_stateName; }

    CallState GetState() const override;
    int GetDirection() const override;
    int GetDuration() const override;
    ContactContextPtr GetContactContext() const override;
    bool IsActive() const override;
    QString GetCallID() const override;
    int GetUserAgentNumber() const override;
    int GetTone() const override;
    QString GetDialedDTMF() const override;
    QString GetReceivedDTMF() const override;
    bool WasConnected() const override;
    bool IsHeld() const override;
    bool IsMuted() const override;
    bool IsCameraOn() const override;
    QObject *GetAccountObject() const override;
    bool IsRecording() const override;
    QDateTime GetCreateTime() const override;
    int GetDisconnectCode() const override;
    int GetRecordDuration() const override;
    bool IsRecordRequested() const override;
    QString GetUserAgentInfo() const override;
    QString GetUserAgentInfo2() const override;
    QString GetSwitchCallID() const override;
    QString GetContextID() const override;
    QString GetSessionID() const override;
    QString GetUserAgentInfo3() const override;
    QString GetAudioConferenceID() const override;
    QString GetVideoConferenceID() const override;
    bool IsReservedFlag() const override;
    bool IsVideoCall() const override;
    bool IsVideoConference() const override;
    QObject *GetReservedObject() const override;
    QStringList GetReservedListA() const override;
    QStringList GetReservedListB() const override;
    void ReservedActionA() override;
    void ReservedActionB() override;
    void ReservedActionC() override;
    void ReservedActionD() override;
    bool Repeate() const override;
    QString GetCodecName() const override;
    void ReplaceContact(ks::phone::ContactContextPtr contact) override;
    int GetQuality() const override;

public slots:
    void Activate() override;
    void Deactivate() override;
    void Accept() override;
    void Answer(bool video) override;
    void Hold() override;
    void UnHold() override;
    void Drop(int code = 0) override;
    void Mute() override;
    void UnMute() override;
    void StartVideo() override;
    void StopVideo() override;
    void Dial(QChar dtmf) override;
    void Dial(const QString &dtmf) override;
    void BlindTransfer(const QString &number) override;
    void Transfer() override;
    void TransferTo(ks::phone::ICallPtr call) override;
    void StartRecord() override;
    bool AddToConference(const QStringList &members) override;
    bool Hide() override;
    bool IsHidden() override;
    void SetRepeate(bool repeate) override;

signals:
    // Operations carried into the machine.
    void drop(int code);
    void accept();
    void answer(int video);
    void hold();
    void unhold();
    void predial(QString dtmf);
    void dial(QString dtmf);
    void blindTransfer(QString number);
    void transfer(ks::phone::ICallPtr call);
    void startRecord();
    // The user-agent call's events, and the ends of the call.
    void callProceeding();
    void callRinging();
    void callAlerting();
    void callConnecting();
    void callAnswering();
    void callConnected();
    void callPutOnHold();
    void callResumed();
    void callHolded();
    void callUnHolded();
    void callReplaced();
    void callTransferring();
    void callTransferred();
    void callRedirection(QString targetURI);
    void callTransferRequested();
    void callTransferAccepted();
    void callTransferUnavailable();
    void callTransferComplete();
    void callTransferFailed();
    void callDisconnecting();
    void callDisconnected();
    void callEnded();
    void callEndedAfterTransfer();
    void callFailed();
    void callCanceled();
    void callDropped();
    void callDropTimeout();
    void callContextChanged();

protected slots:
    void OnStateEnter();
    void OnStateExit();
    void OnDialingEntered();
    void OnProceedingEntered();
    void OnAlertingEntered();
    void OnConnectingEntered();
    void OnOfferedEntered();
    void OnRingingEntered();
    void OnAnsweringEntered();
    void OnTalkEntered();
    void OnConnectedEntered();
    void OnTransferEntered();
    void OnDisconnectingEntered();
    void OnDisconnectedEntered();
    void OnHoldEntered();
    void OnOnHoldEntered();
    void OnDrop(int code);
    void OnAccept();
    void OnAnswer(int video);
    void OnHold();
    void OnUnHold();
    void OnBlindTransfer(const QString &number);
    void OnTransfer(ks::phone::ICallPtr call);
    void OnPreDial(const QString &dtmf);
    void OnDial(const QString &dtmf);
    void OnDialed(int ascii, int mode, int error);
    void OnDTMF(int ascii);
    void OnStartRecord();
    void OnReplaced();
    void OnTransferring();
    void OnTransferred();
    void OnRedirection(const QString &targetURI);
    void OnTransferAccepted();
    void OnTransferUnavailable();
    void OnTransferComplete();
    void OnTransferFail();
    void OnTransferWaitTimeout();
    void OnTransferCompleteTimeout();
    void OnAudioActivated(bool rx, bool tx);
    void OnVideoActivated(bool rx, bool tx);
    void OnEnded();
    void OnEndedAfterTransfer();
    void OnFailed();
    void OnCanceled();
    void OnDropped();
    void OnFinished();
    void OnDropTimeout();
    void OnRecordNotify(QSharedPointer<KUA::ICallRecordInfo> info);
    void OnDialingHold();
    void OnDialingUnHold();
    void OnRingingHold();
    void OnRingingUnHold();
    void CheckQuality();

private:
    Call(QObject *account, QSharedPointer<KUA::ICall> call, const QString &digits, bool repeate);
    void WireUserAgentCall();
    void BuildStateMachine();
    QState *MakeState(const char *name, QState *parent);
    void BuildWaiting(QState *waiting, QState *talk, QState *disconnecting, QState *disconnected);
    void BuildTalk(QState *talk, QState *transfer, QState *disconnecting, QState *disconnected);
    void BuildTransfer(
        QState *transfer, QAbstractState *history, QState *disconnecting, QState *disconnected);
    void AddRecordTransition(QState *state);
    void SetState(CallState state);
    void StartTone(Tones tone);
    void StopTones();
    Tones GetDisconnectTone() const;
    void SetMute(bool mute, bool forced);
    int GetDTMFMode() const;
    IPhone *GetPhone() const;
    QSharedPointer<ICore> GetPhoneCore() const;
    ICallPtr GetActiveCall() const;
    void PrintCallInfo() const;
    void StopTimers();

    QPointer<QObject> m_account;
    QSharedPointer<KUA::ICall> m_call;
    CallState m_state = NONE;
    ContactContextPtr m_contact;
    /// The plain context made from the far end's identity, which m_contact may wrap.
    ContactContextPtr m_party;
    Tones m_tone = Tones::NONE;
    bool m_active = false;
    QString m_dialedDigits;
    QString m_pendingDigits;
    int m_digitsInFlight = 0;
    bool m_holdPending = false;
    bool m_mutePending = false;
    QString m_stateName = QStringLiteral("UNKNOWN");
    bool m_recording = false;
    QElapsedTimer m_recordTimer;
    bool m_recordRequested = false;
    bool m_wasConnected = false;
    bool m_held = false;
    int m_lastQuality = -1;
    bool m_hidden = false;
    bool m_repeate = false;

    QStateMachine *m_machine = nullptr;
    QTimer *m_qualityTimer = nullptr;
    QTimer *m_transferWaitTimer = nullptr;
    QTimer *m_transferCompleteTimer = nullptr;
    QTimer *m_dropTimer = nullptr;
    QTimer *m_shortEndTimer = nullptr;
    QTimer *m_longEndTimer = nullptr;
};

} // namespace ks::phone::call
