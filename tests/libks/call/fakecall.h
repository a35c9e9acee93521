/*
 * Stands in for an engine call and is driven from two sides. The test sets the public fields,
 * which the getters return, and uses Reach and SetMuted when listeners must hear of a change. The
 * code under test calls the command slots, which mostly just append a line to the command list. A
 * command such as Answer or Hold therefore leaves the state as it was, and the test has to follow
 * it with Reach if the call is to move on.
 */
#pragma once

#include <QtCore/QStringList>

#include "call/icall.h"

namespace calltest {

/// A call whose state, ids and flags the test sets; the commands it receives are recorded
/// as "Answer(false)", "Drop(0)" ... in `commands`.
class FakeCall : public ks::phone::ICall
{
    Q_OBJECT

public:
    // Assigning this field directly changes what GetState returns without any signal, which suits
    // setting up a call before anyone listens.
    CallState state = NONE;
    int direction = 1;
    bool active = false;
    // Independent of the state: Reach(HOLD) does not set it, so a test that needs IsHeld to be
    // true sets it as well.
    bool held = false;
    bool muted = false;
    bool hidden = false;
    // Read through GetUserAgentNumber; no getter carries the field's own name.
    int autoAnswer = -1;
    int duration = 0;
    QString callId = QStringLiteral("fake-1");
    QString switchCallId;
    QString contextId;
    QString sessionId;
    QString conferenceId;
    bool videoConference = false;
    ks::phone::ContactContextPtr contact;
    QStringList commands;

    /// Moves to the state and says so, as the engine's calls do.
    void Reach(CallState next)
    {
        // The state is stored before any signal goes out, so a slot that calls GetState sees the
        // new value. The general stateChanged comes first, then the signal of that state.
        // DISCONNECTED gives two, disconnected and then finished; states not listed here give
        // stateChanged alone.
        state = next;
        emit stateChanged();
        if (next == RINGING)
            emit ringing();
        else if (next == CONNECTED)
            emit connected();
        else if (next == HOLD)
            emit holding();
        else if (next == DISCONNECTED) {
            emit disconnected();
            emit finished();
        }
    }
    // Emits even when the value stays the same. The Mute and UnMute slots only record themselves,
    // so the flag follows them only if the test calls this.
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
    QString GetCallID() const override { return callId; }
    int GetUserAgentNumber() const override { return autoAnswer; }
    int GetTone() const override { return int(Tones::NONE); }
    QString GetDialedDTMF() const override { return {}; }
    QString GetReceivedDTMF() const override { return {}; }
    // Worked out from the numeric order of CallState, not remembered: whatever state lies at or
    // above CONNECTED counts, even if the call never passed through CONNECTED.
    bool WasConnected() const override { return state >= CONNECTED; }
    bool IsHeld() const override { return held; }
    bool IsMuted() const override { return muted; }
    bool IsCameraOn() const override { return false; }
    QObject *GetAccountObject() const override { return nullptr; }
    bool IsRecording() const override { return false; }
    QDateTime GetCreateTime() const override { return {}; }
    int GetDisconnectCode() const override { return 0; }
    int GetRecordDuration() const override { return 0; }
    bool IsRecordRequested() const override { return false; }
    QString GetUserAgentInfo() const override { return {}; }
    QString GetUserAgentInfo2() const override { return {}; }
    QString GetSwitchCallID() const override { return switchCallId; }
    QString GetContextID() const override { return contextId; }
    QString GetSessionID() const override { return sessionId; }
    QString GetUserAgentInfo3() const override { return {}; }
    QString GetAudioConferenceID() const override { return conferenceId; }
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
    // Swaps the contact silently; no signal tells listeners about it.
    void ReplaceContact(ks::phone::ContactContextPtr next) override { contact = next; }
    int GetQuality() const override { return 100; }

public slots:
    // Unlike most commands this one takes effect: the flag changes before the signal, so a slot
    // that asks IsActive gets the new answer.
    void Activate() override
    {
        commands.append(QStringLiteral("Activate"));
        active = true;
        emit activated();
    }
    void Deactivate() override
    {
        commands.append(QStringLiteral("Deactivate"));
        active = false;
        emit deactivated();
    }
    void Accept() override { commands.append(QStringLiteral("Accept")); }
    void Answer(bool video) override
    {
        commands.append(QStringLiteral("Answer(%1)").arg(video ? "true" : "false"));
    }
    void Hold() override { commands.append(QStringLiteral("Hold")); }
    void UnHold() override { commands.append(QStringLiteral("UnHold")); }
    // With the default argument a plain Drop() is recorded as "Drop(0)".
    void Drop(int code = 0) override { commands.append(QStringLiteral("Drop(%1)").arg(code)); }
    void Mute() override { commands.append(QStringLiteral("Mute")); }
    void UnMute() override { commands.append(QStringLiteral("UnMute")); }
    // The empty slots leave nothing in the command list, so a test cannot tell from it that they
    // were called.
    void StartVideo() override { }
    void StopVideo() override { }
    void Dial(QChar) override { }
    void Dial(const QString &) override { }
    void BlindTransfer(const QString &number) override
    {
        commands.append(QStringLiteral("BlindTransfer(%1)").arg(number));
    }
    void Transfer() override { }
    void TransferTo(ks::phone::ICallPtr) override { }
    void StartRecord() override { }
    bool AddToConference(const QStringList &) override { return false; }
    // Reports success and keeps the flag, which IsHidden then returns; nothing here sets it back.
    bool Hide() override
    {
        commands.append(QStringLiteral("Hide"));
        hidden = true;
        return true;
    }
    bool IsHidden() override { return hidden; }
    void SetRepeate(bool) override { }
};

} // namespace calltest
