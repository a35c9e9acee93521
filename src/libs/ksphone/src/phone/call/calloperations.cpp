// The operations and accessors of a call, and the handlers that act on the user-agent call
// when the state machine lets an operation through.
#include <QtCore/QRegularExpression>

#include "common/contact/icontactcontext.h"
#include "phone/account/iaccount.h"
#include "phone/call/call.h"
#include "phone/call/calllog.h"
#include "phone/core/icore.h"
#include "phone/iphone.h"
#include "phone/membersadd.h"
#include "useragent/call/icall.h"

namespace ks::phone::call {

namespace {

// OnDial compares this with the digits handed to the user agent that OnDialed has not yet reported
// back.
constexpr int DigitsInFlightLimit = 25;
// The user agent's answer to a mute asked before the call has audio.
constexpr int MuteBeforeAudio = 200008;
constexpr int RecordStartFlags = 1;
// The user agent's answer when the stack call offers no server-side recording at all.
constexpr int StackWithoutRecording = 200010;
// The recording service's own code for "the service is not connected".
constexpr int RecordServiceMissing = 502;

// DTMF digits are what a user types into voice menus (PINs, account numbers): the log
// keeps their count, not the digits.
QString Masked(const QString &digits)
{
    return QString(digits.size(), QLatin1Char('*'));
}

} // namespace

// ---- Accessors ------------------------------------------------------------------------

ICall::CallState Call::GetState() const
{
    return m_state;
}

int Call::GetDirection() const
{
    const int direction = m_call->GetDirection();
    // Folds other values into 0, so a 3 from the user agent reads as unknown.
    return (direction == 1 || direction == 2) ? direction : 0;
}

int Call::GetDuration() const
{
    return static_cast<int>(m_call->GetConnectedDuration());
}

ContactContextPtr Call::GetContactContext() const
{
    return m_contact;
}

bool Call::IsActive() const
{
    return m_active;
}

QString Call::GetCallID() const
{
    return m_call->GetCallID();
}

int Call::GetUserAgentNumber() const
{
    return m_call->GetUserAgentNumber();
}

int Call::GetTone() const
{
    return int(m_tone);
}

QString Call::GetDialedDTMF() const
{
    return m_dialedDigits;
}

QString Call::GetReceivedDTMF() const
{
    return m_call->GetReceivedDTMF();
}

bool Call::WasConnected() const
{
    return m_wasConnected;
}

bool Call::IsHeld() const
{
    return m_held;
}

bool Call::IsMuted() const
{
    // A mute waiting for audio already counts as muted, so the user sees the wish at once, before
    // the user agent has carried it out.
    return m_mutePending || m_call->IsMuted();
}

bool Call::IsCameraOn() const
{
    return m_call->IsVideoTxActive();
}

QObject *Call::GetAccountObject() const
{
    return m_account.data();
}

bool Call::IsRecording() const
{
    return m_recording;
}

QDateTime Call::GetCreateTime() const
{
    return m_call->GetCreateTime();
}

int Call::GetDisconnectCode() const
{
    return m_call->GetDisconnectCode();
}

int Call::GetRecordDuration() const
{
    // Whole seconds since the latest start notice: 1999 ms gives 1. A timer that was not started
    // is invalid and gives 0.
    return m_recordTimer.isValid() ? static_cast<int>(m_recordTimer.elapsed() / 1000) : 0;
}

bool Call::IsRecordRequested() const
{
    return m_recordRequested;
}

QString Call::GetUserAgentInfo() const
{
    return m_call->GetUserAgentInfo();
}

QString Call::GetUserAgentInfo2() const
{
    return m_call->GetUserAgentInfo2();
}

QString Call::GetSwitchCallID() const
{
    return m_call->GetSwitchCallID();
}

QString Call::GetContextID() const
{
    return m_call->GetContextID();
}

// Joins the first part of the switch identifier to the context identifier and encodes the pair in
// Base64. With switch identifier "ab:cd" and context "7" the text is "ab:7" and the answer
// "YWI6Nw==".
QString Call::GetSessionID() const
{
    const QStringList parts = GetSwitchCallID().split(QLatin1Char(':'));
    const QString switchPart = parts.isEmpty() ? QString() : parts.constFirst();
    return QString::fromLatin1(
        QStringLiteral("%1:%2").arg(switchPart, GetContextID()).toUtf8().toBase64());
}

QString Call::GetUserAgentInfo3() const
{
    return m_call->GetUserAgentInfo3();
}

QString Call::GetAudioConferenceID() const
{
    return m_call->GetAudioConferenceID();
}

QString Call::GetVideoConferenceID() const
{
    return {};
}

bool Call::IsReservedFlag() const
{
    return false;
}

// A fixed answer, like the other video and reserved accessors around it: ICall declares them pure
// virtual, so they need a body here.
bool Call::IsVideoCall() const
{
    return false;
}

bool Call::IsVideoConference() const
{
    return false;
}

QObject *Call::GetReservedObject() const
{
    return nullptr;
}

QStringList Call::GetReservedListA() const
{
    return {};
}

QStringList Call::GetReservedListB() const
{
    return {};
}

void Call::ReservedActionA() { }
void Call::ReservedActionB() { }
void Call::ReservedActionC() { }
void Call::ReservedActionD() { }

bool Call::Repeate() const
{
    return m_repeate;
}

QString Call::GetCodecName() const
{
    return m_call->GetCodecName();
}

int Call::GetQuality() const
{
    // Keeps the low eight bits only, while qualityChanged carries the full int: a stored -1 reads
    // as 255 here.
    return static_cast<quint8>(m_lastQuality);
}

void Call::ReplaceContact(ContactContextPtr contact)
{
    // A null contact or the one already set is refused with an error line and no signal, so
    // listeners refresh only for a real change.
    if (!contact || contact == m_contact) {
        CALL_ERROR() << "ReplaceContact(): bad contact!";
        return;
    }
    m_contact = std::move(contact);
    emit stateChanged();
}

// ---- Operations -----------------------------------------------------------------------

void Call::Activate()
{
    if (m_active)
        return;
    CALL_DEBUG() << "activating...";
    emit activating();
    // Set between the two signals: a listener of activating() still sees IsActive() false, a
    // listener of activated() sees it true.
    m_active = true;
    // A call without audio yet is still marked active; OnAudioActivated reads that flag and
    // connects the audio once it exists.
    if (m_call->CanConnectAudio())
        m_call->ConnectAudio();
    CALL_DEBUG() << "activated.";
    emit activated();
}

void Call::Deactivate()
{
    if (!m_active)
        return;
    CALL_DEBUG() << "deactivating...";
    emit deactivating();
    // Cleared before the audio is cut, so an OnAudioActivated that comes later does not connect
    // the audio of an inactive call again.
    m_active = false;
    m_call->DisconnectAudio();
    CALL_DEBUG() << "deactivated.";
    emit deactivated();
}

void Call::Accept()
{
    CALL_DEBUG() << "Call::Accept()";
    // Only a signal leaves here; the user-agent call is touched in OnAccept. Answer, Hold, UnHold,
    // Drop, Dial and the transfers take the same path, so their return says nothing about the
    // outcome.
    emit accept();
}

void Call::Answer(bool video)
{
    CALL_DEBUG() << "Call::Answer()";
    emit answer(video ? 1 : 0);
}

void Call::Hold()
{
    CALL_DEBUG() << "Call::Hold()";
    emit hold();
}

void Call::UnHold()
{
    CALL_DEBUG() << "Call::UnHold()";
    emit unhold();
}

void Call::Drop(int code)
{
    CALL_DEBUG() << "Call::Drop() with code=" << code << ".";
    emit drop(code);
}

void Call::Mute()
{
    CALL_DEBUG() << "Call::Mute()";
    // Muting emits no request signal: it goes straight to SetMute, which copes itself with a call
    // that has no audio yet.
    SetMute(true, false);
}

void Call::UnMute()
{
    CALL_DEBUG() << "Call::UnMute()";
    SetMute(false, false);
}

void Call::StartVideo()
{
    CALL_DEBUG() << "Call::StartVideo()";
}

void Call::StopVideo()
{
    CALL_DEBUG() << "Call::StopVideo()";
}

void Call::Dial(QChar dtmf)
{
    CALL_DEBUG() << "Call::Dial(QChar&), dtmf='" << Masked(QString(dtmf)) << "'.";
    emit predial(QString(dtmf));
}

void Call::Dial(const QString &dtmf)
{
    CALL_DEBUG() << "Call::Dial(QString&), dtmf='" << Masked(dtmf) << "'.";
    emit predial(dtmf);
}

void Call::BlindTransfer(const QString &number)
{
    CALL_DEBUG() << "Call::BlindTransfer(), number='" << number << "'.";
    emit blindTransfer(number);
}

void Call::Transfer()
{
    const ICallPtr active = GetActiveCall();
    // The phone's current call may be this very one, which cannot be the far end of its own
    // transfer. A null current call passes this test and is refused in TransferTo.
    if (active.data() == this) {
        CALL_ERROR() << "Call::Transfer(): can't transfer to self!";
        return;
    }
    TransferTo(active);
}

void Call::TransferTo(ICallPtr call)
{
    if (!call) {
        CALL_ERROR() << "Call::TransferTo(): call is NULL!";
        return;
    }
    CALL_DEBUG() << "Call::TransferTo(): call='" << call->GetCallID() << "'.";
    emit transfer(call);
}

void Call::StartRecord()
{
    emit startRecord();
}

bool Call::AddToConference(const QStringList &members)
{
    IPhone *phone = GetPhone();
    if (!phone) {
        // The failed request is answered by the signal as well as by the return value, so a
        // listener waiting for a response is not left hanging.
        emit addToConferenceFinished(AddToConferenceResponse());
        return false;
    }
    const QStringList parts = GetSwitchCallID().split(QLatin1Char(':'));
    const QString switchPart = parts.isEmpty() ? QString() : parts.constFirst();
    const QString session = GetSessionID();
    CALL_DEBUG() << "Add members to call, switch id=" << switchPart
                 << ", context ID = " << GetContextID() << ", session ID = " << session;
    // Success is the service's to say: the response follows its answer.
    AwaitMembersAdd(phone, this, session, [this](bool success) {
        AddToConferenceResponse response;
        response.success = success;
        emit addToConferenceFinished(response);
    });
    // Sent only after the wait is set up, so that even an immediate answer finds its handler.
    phone->AddMembersToCall(session, members);
    // True means the request went out, not that members joined; addToConferenceFinished tells
    // that.
    return true;
}

bool Call::Hide()
{
    if (m_hidden)
        return true;
    m_hidden = true;
    // Relies on the order of CallState: RINGING (2) goes on to silence its tones, HOLD (9) stops
    // here. Hiding does not end the call in either case.
    if (m_state >= CONNECTED)
        return true;
    StopTones();
    if (const auto core = GetPhoneCore())
        core->RestoreVolume();
    return true;
}

bool Call::IsHidden()
{
    return m_hidden;
}

void Call::SetRepeate(bool repeate)
{
    m_repeate = repeate;
    emit stateChanged();
}

// Asks the user agent to mute or unmute, and remembers a mute that comes too early in
// m_mutePending. The forced form is the retry from OnAudioActivated: IsMuted() is already true
// through the pending flag then, so without forced the call would return before reaching the user
// agent.
void Call::SetMute(bool mute, bool forced)
{
    const bool before = IsMuted();
    if (before == mute && !forced)
        return;
    // Dropped before the request, so an unmute also cancels a mute still waiting for audio.
    m_mutePending = false;
    const int result = m_call->Mute(mute);
    if (result == 0) {
        if (IsMuted() != before)
            emit muteChanged();
        return;
    }
    // Only a mute is worth remembering. A first try is kept for OnAudioActivated; a forced one
    // that gets the same answer is logged and not kept, so it is not retried endlessly.
    if (result == MuteBeforeAudio && mute) {
        if (!forced) {
            CALL_INFO() << "ICall::Mute() must be muted after connect!";
            m_mutePending = true;
        } else {
            CALL_ERROR() << "forced ICall::Mute() failed with error=" << result << ".";
        }
    } else {
        CALL_ERROR() << "ICall::Mute() failed with error=" << result << ".";
    }
    // Compares what callers see, not the result code. Muting before audio turns IsMuted() from
    // false to true and is signalled; the later successful retry finds it true before and after
    // and stays silent. If the retry fails, the pending flag is gone and the change back to false
    // is signalled.
    if (IsMuted() != before)
        emit muteChanged();
}

// ---- Handlers -------------------------------------------------------------------------

void Call::OnAccept()
{
    CALL_DEBUG() << "Call::OnAccept()";
    const int result = m_call->Accept();
    if (result != 0)
        CALL_ERROR() << "ICall::Accept() failed with error=" << result << ".";
}

void Call::OnAnswer(int video)
{
    CALL_DEBUG() << "Call::OnAnswer(), video is " << video;
    const int result = m_call->Answer(video != 0);
    if (result != 0)
        CALL_ERROR() << "ICall::Answer() failed with error=" << result << ".";
}

void Call::OnHold()
{
    CALL_DEBUG() << "Call::OnHold()";
    const int result = m_call->Hold();
    if (result != 0)
        CALL_ERROR() << "ICall::Hold() failed with error=" << result << ".";
}

void Call::OnUnHold()
{
    CALL_DEBUG() << "Call::OnUnHold()";
    const int result = m_call->UnHold();
    if (result != 0)
        CALL_ERROR() << "ICall::UnHold() failed with error=" << result << ".";
}

void Call::OnDrop(int code)
{
    CALL_DEBUG() << "Call::OnDrop() with code=" << code;
    const int result = m_call->Drop(code);
    // callDisconnecting must not follow a refused drop, since the user agent has not begun to end
    // the call.
    if (result != 0) {
        CALL_ERROR() << "ICall::Drop() failed with error=" << result << ".";
        return;
    }
    emit callDisconnecting();
}

void Call::OnDialingHold()
{
    CALL_DEBUG() << "Call::OnDialingHold()";
    // Nothing can be held while dialing, so the wish is only noted; OnDialingUnHold takes it back.
    m_holdPending = true;
}

void Call::OnDialingUnHold()
{
    CALL_DEBUG() << "Call::OnDialingUnHold()";
    m_holdPending = false;
    Activate();
}

void Call::OnRingingHold()
{
    CALL_DEBUG() << "Call::OnRingingHold()";
    m_holdPending = true;
    // A ringing call has to be answered before it can be held. The wish is noted first, so it is
    // already in place when the answer signal is handled.
    Answer(false);
}

void Call::OnRingingUnHold()
{
    CALL_DEBUG() << "Call::OnRingingUnHold()";
    m_holdPending = false;
}

void Call::OnPreDial(const QString &dtmf)
{
    CALL_DEBUG() << "Call::OnPreDial(), dtmf='" << Masked(dtmf) << "'.";
    // Gathers digits without sending them; OnDial is the step that hands digits to the user agent.
    m_pendingDigits += dtmf;
}

void Call::OnDial(const QString &dtmf)
{
    CALL_DEBUG() << "Call::OnDial(), dtmf='" << Masked(dtmf) << "'.";
    // Tests the count before the new digits are added: with 24 in flight a string of ten still
    // goes out, and with 25 the whole string is ignored, not cut.
    if (m_digitsInFlight >= DigitsInFlightLimit) {
        CALL_ERROR() << "Call::OnDial() too many DTMF. Current dial will be ignored!";
        return;
    }
    static const QRegularExpression notDtmf(QStringLiteral("[^0-9a-fA-F*#,]+"));
    QString cleaned = dtmf;
    // Strips what is not a DTMF character, such as the spaces and dashes of a pasted number:
    // "12-34 #" becomes "1234#".
    cleaned.remove(notDtmf);
    const int result = m_call->Dial(cleaned, GetDTMFMode(), -1);
    if (result != 0) {
        CALL_ERROR() << "ICall::Dial() failed with error=" << result << ".";
        return;
    }
    // Commas are sent but not counted as digits in flight: "1,2#" adds 3.
    cleaned.remove(QLatin1Char(','));
    m_digitsInFlight += cleaned.size();
}

void Call::OnDialed(int ascii, int mode, int error)
{
    // A failed digit has left the queue too, so the count falls before the error test; otherwise
    // failures would add up until OnDial refuses everything. The zero test keeps a stray report
    // from driving it negative.
    if (m_digitsInFlight != 0)
        --m_digitsInFlight;
    const QChar digit(ascii);
    if (error != 0) {
        CALL_ERROR() << "Call::OnDialed() failed with error=" << error << ", mode=" << mode;
        return;
    }
    CALL_DEBUG() << "Call::OnDialed(), dtmf='*', mode=" << mode;
    // Only digits reported without error get here, so GetDialedDTMF shows what was dialed, not
    // what was asked for.
    m_dialedDigits.append(digit);
    emit dtmfDialed(digit);
}

void Call::OnDTMF(int ascii)
{
    CALL_DEBUG() << "Call::OnDTMF(), dtmf='*'.";
    emit dtmfReceived(QChar(ascii));
}

int Call::GetDTMFMode() const
{
    const auto core = GetPhoneCore();
    if (!core) {
        CALL_ERROR() << "Call::GetDTMFMode(): failed to get phone object!";
        return 2;
    }
    const int mode = core->GetDialMode();
    // Modes 0 and 1 pass unchanged; other values become 2, the same answer as without a core, so
    // dialing goes on either way.
    return (mode == 0 || mode == 1) ? mode : 2;
}

void Call::OnBlindTransfer(const QString &number)
{
    CALL_DEBUG() << "Call::OnBlindTransfer(), number='" << number << "'.";
    const int result = m_call->BlindTransfer(number);
    if (result != 0) {
        CALL_ERROR() << "ICall::BlindTransfer() failed with error=" << result << ".";
        return;
    }
    // The user agent has taken the request, no more; the result arrives through the other transfer
    // handlers.
    emit callTransferRequested();
}

void Call::OnTransfer(ICallPtr call)
{
    if (!call) {
        CALL_CRIT() << "Call::OnTransfer(): call is null!";
        return;
    }
    CALL_DEBUG() << "Call::OnTransfer(): call='" << call->GetCallID() << "'.";
    // ICall is also implemented by other call classes, while CompleteTransfer needs the user-agent
    // call that only a Call can give.
    auto *other = qobject_cast<Call *>(call.data());
    if (!other) {
        CALL_ERROR() << "ICall::CompleteTransfer(): can't transfer this call - incompatible "
                        "types of call instances.";
        return;
    }
    const int result = m_call->CompleteTransfer(other->UserAgentCall());
    if (result != 0) {
        CALL_ERROR() << "ICall::CompleteTransfer() failed with error=" << result << ".";
        return;
    }
    emit callTransferRequested();
}

void Call::OnReplaced()
{
    CALL_DEBUG() << "Call::OnReplaced()";
    // A transfer carried the call on with someone else: from now on it names them.
    if (common::contact::Retarget(m_party, m_call->GetRemoteName(), m_call->GetRemoteHost(),
            m_call->GetRemoteDisplayName()))
        emit stateChanged();
    // Emitted after the party has been updated, so listeners that read the call now find the new
    // name.
    emit callReplaced();
}

void Call::OnTransferring()
{
    CALL_DEBUG() << "Call::OnTransferring()";
    emit callTransferring();
}

void Call::OnTransferred()
{
    CALL_DEBUG() << "Call::OnTransferred()";
    emit callTransferred();
}

void Call::OnRedirection(const QString &targetURI)
{
    CALL_DEBUG() << "Call::OnRedirection(), targetURI='" << targetURI << "'.";
    emit callRedirection(targetURI);
}

void Call::OnTransferAccepted()
{
    CALL_DEBUG() << "Call::OnTransferAccepted()";
    emit callTransferAccepted();
}

void Call::OnTransferUnavailable()
{
    CALL_DEBUG() << "Call::OnTransferUnavailable()";
    emit callTransferUnavailable();
}

void Call::OnTransferComplete()
{
    CALL_DEBUG() << "Call::OnTransferComplete()";
    emit callTransferComplete();
}

void Call::OnTransferFail()
{
    CALL_DEBUG() << "Call::OnTransferFail()";
    emit callTransferFailed();
}

void Call::OnTransferWaitTimeout()
{
    CALL_DEBUG() << "Call::OnTransferWaitTimeout()";
    // Listeners hear of the failure before the drop is requested, and so before any signal that
    // the drop brings about.
    emit callTransferFailed();
    Drop(0);
}

void Call::OnTransferCompleteTimeout()
{
    CALL_DEBUG() << "Call::OnTransferCompleteTimeout() - drop call!";
    Drop(0);
}

// Catches up on what had to wait for audio: the progress tones end, the audio is connected if the
// call is active, and a pending mute is applied last.
void Call::OnAudioActivated(bool rx, bool tx)
{
    CALL_DEBUG() << "Call::OnAudioActivated(), rx=" << rx << ", tx=" << tx << ".";
    StopTones();
    if (m_active)
        m_call->ConnectAudio();
    if (m_mutePending)
        SetMute(true, true);
}

void Call::OnVideoActivated(bool rx, bool tx)
{
    CALL_DEBUG() << "Call::OnVideoActivated(), rx=" << rx << ", tx=" << tx << ".";
}

void Call::OnStartRecord()
{
    if (!m_recording) {
        const int result = m_call->StartRecord(RecordStartFlags);
        if (result != 0) {
            CALL_ERROR() << "Call::OnStartRecord(): Can't start call recording"
                         << QString(34, QLatin1Char(' ')) << "for call" << GetCallID()
                         << ", due to underline failed";
            // The request never reached the recording service, so no notice of it will come:
            // the user hears of the failure now and may ask again.
            m_recordRequested = false;
            emit recordFailed(
                result == StackWithoutRecording ? RecordServiceMissing : result, true);
            return;
        }
        // Marks a request, not a recording: m_recording changes only when OnRecordNotify gets the
        // start notice. The flag also decides which notices are accepted there.
        m_recordRequested = true;
    }
}

// Follows the recording service's notices: event 1 is a start, 2 a stop and 3 a failure. The
// executor is weighed against m_recordRequested, so a start or failure that does not match how the
// recording was asked for is ignored.
void Call::OnRecordNotify(QSharedPointer<KUA::ICallRecordInfo> info)
{
    // Notices may concern another call, so the identifier is compared before anything changes.
    if (!info || info->GetCallID() != GetCallID())
        return;
    CALL_DEBUG() << "Call::OnRecordNotify(): record-info >>>>";
    const auto map = info->ToMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        CALL_DEBUG() << "'" << it.key() << "' : '" << it.value() << "'.";
    CALL_DEBUG() << "Call::OnRecordNotify(): record-info <<<<<";

    const int event = info->GetRecordState();
    const int executor = info->GetExecutor();
    auto start = [this] {
        m_recording = true;
        m_recordTimer.start();
        emit recordStarted();
    };
    auto fail = [this, &info] {
        // A recording that is already running is no failure: the state stays and no signal goes
        // out.
        if (info->GetErrorText() == QLatin1String("rmrAlreadyStarted"))
            return;
        m_recording = false;
        emit recordFailed(info->GetErrorCode(), m_recordRequested);
    };
    switch (event) {
    case 1:
        if (m_recordRequested) {
            // After a request from this side only executor 1 counts; a start notice from 2 or 3
            // changes nothing.
            if (executor == 1)
                start();
        } else if (executor == 2) {
            start();
        } else if (executor == 3) {
            CALL_INFO() << "Setting record request by DTMF command!";
            // Set before start(), so listeners of recordStarted already see the recording as
            // requested.
            m_recordRequested = true;
            start();
        }
        break;
    case 2:
        // A stop is accepted from any executor, and clearing both flags lets the next recording
        // begin afresh.
        m_recording = false;
        m_recordRequested = false;
        emit recordStopped();
        break;
    case 3:
        // Mirrors the start rules for executors 1 and 2: a requested recording with executor 2 is
        // skipped.
        if ((m_recordRequested && executor == 1) || (!m_recordRequested && executor == 2))
            fail();
        break;
    default:
        break;
    }
}

void Call::CheckQuality()
{
    const int quality = m_call->GetQuality();
    // Signals changes only, so repeated checks with the same value stay quiet.
    if (quality == m_lastQuality)
        return;
    m_lastQuality = quality;
    emit qualityChanged(quality);
}

// ---- The phone, through the account ---------------------------------------------------

IPhone *Call::GetPhone() const
{
    // The account is kept as a plain QObject. The cast gives null for a missing account as well as
    // for one of another class, and callers must be ready for a null phone.
    auto *account = qobject_cast<IAccount *>(m_account.data());
    if (!account) {
        CALL_ERROR() << "Call::GetPhone(): failed to get account object!";
        return nullptr;
    }
    IPhone *phone = account->GetPhone();
    if (!phone)
        CALL_ERROR() << "Call::GetPhone(): failed to get phone object!";
    return phone;
}

QSharedPointer<ICore> Call::GetPhoneCore() const
{
    IPhone *phone = GetPhone();
    return phone ? phone->GetCore() : QSharedPointer<ICore>();
}

ICallPtr Call::GetActiveCall() const
{
    IPhone *phone = GetPhone();
    if (!phone) {
        CALL_ERROR() << "GetActiveCall(): failed to get phone object!";
        return {};
    }
    // Null when the phone has no current call, so callers test the answer.
    return phone->GetCurrentCall();
}

} // namespace ks::phone::call
