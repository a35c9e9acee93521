#pragma once

// A call of the telephony engine's call interface whose answers its user sets: for code that
// observes or steers calls without a SIP stack. State changes emit what the engine's calls
// emit; the operations record that they ran, as "Answer(false)", "Drop(0)" ... in
// `operations`. The demo's phone and the tests use it.
//
// No Q_OBJECT here: a header alone, it has no moc of its own. The slots and signals are
// ICall's; a user that needs signals of its own derives a Q_OBJECT class in its source file.

#include "phone/call/icall.h"

#include <QtCore/QStringList>

namespace ks::phone::scripted {

class ScriptedCall : public ks::phone::ICall
{
public:
    CallState state = NONE;
    int direction = 1;
    bool active = false;
    bool held = false;
    bool muted = false;
    bool hidden = false;
    /// The auto-answer indicator the user agent sent; negative without one.
    int autoAnswer = -1;
    int duration = 0;
    QString id = QStringLiteral("scripted");
    QString switchCallId;
    QString contextId;
    QString sessionId;
    QString audioConference;
    bool videoConference = false;
    ks::phone::ContactContextPtr contact;
    QDateTime created = QDateTime::currentDateTimeUtc();
    /// Drop also ends the call (DISCONNECTED), as the engine's calls do; off, it only
    /// records, for tests that look at what the code under test asked for.
    bool dropEnds = false;
    QStringList operations;

    /// Moves to the state and emits stateChanged, the state's own signal and, at
    /// DISCONNECTED, finished.
    void SetState(CallState next)
    {
        if (next == state)
            return;
        state = next;
        emit stateChanged();
        switch (next) {
        case RINGING:
            emit ringing();
            break;
        case CONNECTED:
            emit connected();
            break;
        case HOLD:
            emit holding();
            break;
        case DISCONNECTED:
            emit disconnected();
            emit finished();
            break;
        default:
            break;
        }
    }
    void SetMuted(bool on)
    {
        muted = on;
        emit muteChanged();
    }

    CallState GetState() const override { return state; }
    int GetDirection() const override { return direction; }
    int GetDuration() const override { return duration; }
    ks::phone::ContactContextPtr GetContactContext() const override { return contact; }
    bool IsActive() const override { return active; }
    QString GetCallID() const override { return id; }
    int GetUserAgentNumber() const override { return autoAnswer; }
    int GetTone() const override { return int(Tones::NONE); }
    QString GetDialedDTMF() const override { return {}; }
    QString GetReceivedDTMF() const override { return {}; }
    bool WasConnected() const override { return state >= CONNECTED; }
    bool IsHeld() const override { return held; }
    bool IsMuted() const override { return muted; }
    bool IsCameraOn() const override { return false; }
    QObject *GetAccountObject() const override { return nullptr; }
    bool IsRecording() const override { return false; }
    QDateTime GetCreateTime() const override { return created; }
    int GetDisconnectCode() const override { return 0; }
    int GetRecordDuration() const override { return 0; }
    bool IsRecordRequested() const override { return false; }
    QString GetUserAgentInfo() const override { return {}; }
    QString GetUserAgentInfo2() const override { return {}; }
    QString GetSwitchCallID() const override { return switchCallId; }
    QString GetContextID() const override { return contextId; }
    QString GetSessionID() const override { return sessionId; }
    QString GetUserAgentInfo3() const override { return {}; }
    QString GetAudioConferenceID() const override { return audioConference; }
    QString GetVideoConferenceID() const override { return {}; }
    bool IsReservedFlag() const override { return false; }
    bool IsVideoCall() const override { return false; }
    bool IsVideoConference() const override { return videoConference; }
    QObject *GetReservedObject() const override { return nullptr; }
    QStringList GetReservedListA() const override { return {}; }
    QStringList GetReservedListB() const override { return {}; }
    void ReservedActionA() override { }
    void ReservedActionB() override { }
    void ReservedActionC() override { }
    void ReservedActionD() override { }
    void ReplaceContact(ks::phone::ContactContextPtr next) override { contact = next; }
    int GetQuality() const override { return 100; }

    void Activate() override
    {
        operations.append(QStringLiteral("Activate"));
        active = true;
        emit activated();
    }
    void Deactivate() override
    {
        operations.append(QStringLiteral("Deactivate"));
        active = false;
        emit deactivated();
    }
    void Accept() override { operations.append(QStringLiteral("Accept")); }
    void Answer(bool video) override
    {
        operations.append(QStringLiteral("Answer(%1)").arg(video ? "true" : "false"));
    }
    void Hold() override { operations.append(QStringLiteral("Hold")); }
    void UnHold() override { operations.append(QStringLiteral("UnHold")); }
    void Drop(int code = 0) override
    {
        operations.append(QStringLiteral("Drop(%1)").arg(code));
        if (dropEnds)
            SetState(DISCONNECTED);
    }
    void Mute() override { operations.append(QStringLiteral("Mute")); }
    void UnMute() override { operations.append(QStringLiteral("UnMute")); }
    void StartVideo() override { }
    void StopVideo() override { }
    void Dial(QChar) override { }
    void Dial(const QString &) override { }
    void BlindTransfer(const QString &number) override
    {
        operations.append(QStringLiteral("BlindTransfer(%1)").arg(number));
    }
    void Transfer() override { }
    void TransferTo(ks::phone::ICallPtr) override { }
    void StartRecord() override { }
    bool AddToConference(const QStringList &) override { return false; }
    bool Hide() override
    {
        operations.append(QStringLiteral("Hide"));
        hidden = true;
        return true;
    }
    bool IsHidden() override { return hidden; }
    void SetRepeate(bool) override { }
};

} // namespace ks::phone::scripted
