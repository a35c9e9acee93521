#pragma once

#include <QtCore/QSharedPointer>

#include "kschat/types.h"
#include "libks/call/nomediacall.h"

class QTimer;

namespace ks::phone {
class IAccount;
class IPhone;
} // namespace ks::phone

namespace ks::call {

/// A call that the PBX carries on another device of the user and reports as a call message
/// of the recent-calls list. Its state follows the message's switch events; hold, resume,
/// drop, transfer, recording and conference requests go to the phone's call control.
/// Media operations do nothing. GUI thread only.
class LIBKS_EXPORT Call : public NoMediaCall
{
    Q_OBJECT

public:
    /// A hold or resume request blocks the next one until the state changes or this passes.
    static constexpr int RequestGuardMs = 5000;

    Call(QSharedPointer<ks::phone::IAccount> account, ks::chat::IMessagePtr message);
    ~Call() override;

    CallState GetState() const override;
    int GetDirection() const override;
    int GetDuration() const override;
    ks::phone::ContactContextPtr GetContactContext() const override;
    /// The PBX's call id, in decimal.
    QString GetCallID() const override;
    int GetTone() const override;
    bool WasConnected() const override;
    bool IsHeld() const override;
    QObject *GetAccountObject() const override;
    bool IsRecording() const override;
    QDateTime GetCreateTime() const override;
    int GetDisconnectCode() const override;
    /// Seconds talked: from the answer to the end, or to now while the call goes on.
    int GetRecordDuration() const override;
    bool IsRecordRequested() const override;
    QString GetSwitchCallID() const override;
    QString GetContextID() const override;
    QString GetSessionID() const override;
    bool IsVideoCall() const override;
    bool IsVideoConference() const override;

    /// Applies a new version of the call's message: its switch events after the last one
    /// applied. Sends nothing to the PBX.
    void UpdateCall(const ks::chat::IMessagePtr &message);
    /// The same with the message the call holds.
    void UpdateCall();
    /// Ends the call here without asking the PBX.
    void Disconnect();
    /// Ends the call without asking the PBX; nothing for a call that has ended.
    void DropSilently();

public slots:
    void Hold() override;
    void UnHold() override;
    void Drop(int code = 0) override;
    void BlindTransfer(const QString &number) override;
    void Transfer() override;
    void TransferTo(ks::phone::ICallPtr call) override;
    void StartRecord() override;
    bool AddToConference(const QStringList &members) override;
    bool Hide() override;

private slots:
    void SetState(ks::phone::ICall::CallState state);

private:
    ks::phone::IPhone *Phone() const;
    bool IsOutgoing() const;
    int SecondCallId() const;
    void ClearPendingRequest();
    void StartPendingRequest();
    void ApplyEvents();

    QSharedPointer<ks::phone::IAccount> m_account;
    ks::chat::IMessagePtr m_message;
    QTimer *m_pendingTimer;
    CallState m_state = NONE;
    bool m_conferencePending = false;
    bool m_recording = false;
    bool m_recordRequested = false;
    bool m_requestPending = false;
    int m_lastSequence = -1;
};

} // namespace ks::call
