/*
 * Keeps the list of current calls, decides which of them is active and has the audio, and plays
 * the tone that fits the situation. Calls enter through MakeCall(), MakeCallFrom() or an account's
 * incoming call, all by way of AppendCall(), which connects their signals. From then on the slots
 * drive everything: they find their call with Sender(), switch the active call, refresh the tones
 * and finally hand an ended call to RemoveCall(). UpdateTones() derives the tone from the current
 * state each time, so it can be called after any change. Tones need an audio output device to be
 * set first, since that creates the generator.
 */
#include "useragent/callmanager/ccallmanager.h"

#include <QtCore/QDebug>

#include "KavroSIP/codes.h"
#include "useragent/callinfo/icallinfo.h"
#include "useragent/callmanager/ccalltimer.h"
#include "useragent/logging.h"
#include "useragent/media/iaudioinputdevice.h"
#include "useragent/media/iaudiooutputdevice.h"
#include "useragent/media/idevicemanager.h"
#include "useragent/media/imediaadapter.h"
#include "useragent/media/itonegenerator.h"

namespace KUA {

namespace {

// Tone table entries by what they stand for.
enum ToneEntry {
    // The values are indexes into m_tones and the same numbers that GetTone() and SetTone() take,
    // so renumbering an entry changes which tone a caller configures.
    ToneProceeding = 0,
    ToneRinging = 1,
    ToneAlerting = 2,
    ToneCallWaiting = 3,
    ToneOnHold = 4,
    ToneBusy = 5,
    ToneServerError = 6,
    ToneNotReachable = 7,
    ToneFlag3 = 8
};

// A call is held by the manager when it deactivates it only if it may be held.
constexpr int CapabilityHold = 3;

} // namespace

// Without a core or media adapter the manager still handles calls, but is not told about changes
// of the device lists.
CCallManager::CCallManager(const ICorePtr &core)
    : m_core(core)
{
    const IMediaAdapterPtr media = m_core ? m_core->GetMediaAdapter() : IMediaAdapterPtr();
    if (!media)
        return;
    m_audioDeviceManager = media->GetAudioDeviceManager();
    if (m_audioDeviceManager)
        connect(m_audioDeviceManager.data(), &IDeviceManager::deviceListChanged, this,
            &CCallManager::OnAudioDeviceListChanged);
    m_videoDeviceManager = media->GetVideoDeviceManager();
    if (m_videoDeviceManager)
        connect(m_videoDeviceManager.data(), &IDeviceManager::deviceListChanged, this,
            &CCallManager::OnVideoDeviceListChanged);
}

CCallManager::~CCallManager() = default;

ICallPtr CCallManager::GetActiveCall()
{
    return m_activeCall;
}

QList<ICallPtr> CCallManager::GetCalls()
{
    // The returned list is a copy; changing it does not affect the manager.
    return m_calls;
}

QList<ICallPtr> CCallManager::GetEndedCalls()
{
    return m_endedCalls;
}

// Takes a call into the list and connects its signals. It refuses a null pointer, a call already
// listed and a call beyond the maximum: with a maximum of 2, the third call is turned down.
// Callers must stop on false, as none of the slots will run for that call.
bool CCallManager::AppendCall(const ICallPtr &call)
{
    if (!call || m_calls.contains(call)) {
        qCCritical(lcUaCallManager) << "CCallManager::AppendCall(): call already in list!";
        return false;
    }
    if (m_calls.size() >= m_maximumCalls) {
        qCWarning(lcUaCallManager) << "CCallManager::AppendCall(): calls count exceeds limit!";
        return false;
    }
    m_calls.append(call);
    ICall *c = call.data();
    // No connection carries the call itself; the slots recover it with Sender(). All of these
    // connections are cut together by a single disconnect when the call leaves the list.
    connect(c, &ICall::stateChanged, this, &CCallManager::OnCallStateChanged);
    connect(c, &ICall::disconnected, this, &CCallManager::OnCallDisconnected);
    connect(c, &ICall::proceeding, this, &CCallManager::OnCallProceeding);
    connect(c, &ICall::alerting, this, &CCallManager::OnCallAlerting);
    connect(c, &ICall::ringing, this, &CCallManager::OnCallRinging);
    connect(c, &ICall::answering, this, &CCallManager::OnCallAnswering);
    connect(c, &ICall::connecting, this, &CCallManager::OnCallConnecting);
    connect(c, &ICall::connected, this, &CCallManager::OnCallConnected);
    connect(c, &ICall::replaced, this, &CCallManager::OnCallReplaced);
    connect(c, &ICall::transferring, this, &CCallManager::OnCallTransferring);
    connect(c, &ICall::transferred, this, &CCallManager::OnCallTransferred);
    connect(c, &ICall::redirection, this, &CCallManager::OnCallRedirection);
    connect(c, &ICall::putOnHold, this, &CCallManager::OnCallPutOnHold);
    connect(c, &ICall::resumed, this, &CCallManager::OnCallResumed);
    connect(c, &ICall::holded, this, &CCallManager::OnCallHolded);
    connect(c, &ICall::unHolded, this, &CCallManager::OnCallUnHolded);
    connect(c, &ICall::transferAccepted, this, &CCallManager::OnCallTransferAccepted);
    connect(c, &ICall::transferUnavailable, this, &CCallManager::OnCallTransferUnavailable);
    connect(c, &ICall::transferComplete, this, &CCallManager::OnCallTransferComplete);
    connect(c, &ICall::transferFail, this, &CCallManager::OnCallTransferFail);
    connect(c, &ICall::audioActive, this, &CCallManager::OnCallAudioActive);
    connect(c, &ICall::videoActive, this, &CCallManager::OnCallVideoActive);
    connect(c, &ICall::dtmfDigit, this, &CCallManager::OnCallDtmfDigit);
    connect(c, &ICall::digitDialed, this, &CCallManager::OnCallDigitDialed);
    connect(c, &ICall::switchCallIdChanged, this, &CCallManager::OnCallSwitchCallIdChanged);
    return true;
}

// Makes the call the active one, taking the audio from the previous call first so that two calls
// are not connected at once. Activating the call that is already active changes nothing and emits
// no signal.
bool CCallManager::ActivateCall(const ICallPtr &call)
{
    if (!call)
        return false;
    if (m_activeCall && m_activeCall != call)
        DeactivateCall();
    if (m_activeCall == call)
        return true;
    m_activeCall = call;
    call->ConnectAudio();
    // The tones follow the active call, so they are recomputed after the switch and before
    // listeners hear of it.
    UpdateTones();
    emit callActivated(call);
    return true;
}

// Takes the audio from the active call and puts it on hold if it can be held. Does nothing without
// an active call.
void CCallManager::DeactivateCall()
{
    const ICallPtr old = m_activeCall;
    // Cleared before the call is touched, so a slot that runs during the steps below already sees
    // no active call. The local copy keeps the call alive for them.
    m_activeCall.reset();
    if (!old)
        return;
    old->DisconnectAudio();
    if (old->IsCapable(CapabilityHold))
        old->Hold();
    StopTones();
    emit callDeactivated(old);
}

// Only accounts added with AddAccount() may be used. On success listeners get callCreated before
// callActivated.
ICallPtr CCallManager::MakeCall(const IAccountPtr &account, const QString &target, bool flag)
{
    if (!account || !m_accounts.contains(account))
        return {};
    const ICallPtr call = account->MakeCall(target, flag, true);
    // This also catches a null pointer from the account, as AppendCall() refuses it.
    if (!AppendCall(call))
        return {};
    emit callCreated(call);
    ActivateCall(call);
    return call;
}

ICallPtr CCallManager::MakeCallFrom(const ICallPtr &from, const QString &target)
{
    // The originating call must still be listed; one that has moved to the ended calls cannot
    // start another.
    if (!from || !m_calls.contains(from))
        return {};
    const ICallPtr call = from->MakeChildCall(target);
    if (!AppendCall(call))
        return {};
    emit callCreated(call);
    ActivateCall(call);
    return call;
}

QList<IAccountPtr> CCallManager::GetAccounts()
{
    return m_accounts;
}

// Connects the account's signals, which is what lets its incoming calls reach the manager. Null
// and an account already present are refused, since a second round of connections would run each
// slot twice.
bool CCallManager::AddAccount(const IAccountPtr &account)
{
    if (!account || m_accounts.contains(account))
        return false;
    m_accounts.append(account);
    IAccount *a = account.data();
    connect(a, &IAccount::regStateChanged, this, &CCallManager::OnAccountRegStateChanged);
    connect(a, &IAccount::incomingCall, this, &CCallManager::OnAccountIncomingCall);
    connect(a, &IAccount::callNotify, this, &CCallManager::OnAccountCallNotify);
    connect(a, &IAccount::smsReceived, this, &CCallManager::OnAccountSMSReceived);
    connect(a, &IAccount::smsDeliveryStatus, this, &CCallManager::OnAccountSMSDeliveryStatus);
    return true;
}

bool CCallManager::RemoveAccount(const IAccountPtr &account)
{
    // removeAll() returns the number of entries removed, so 0 means the account was not known.
    if (!account || m_accounts.removeAll(account) == 0)
        return false;
    // Cuts every connection from the account to the manager. Calls made through the account stay
    // in the list.
    disconnect(account.data(), nullptr, this, nullptr);
    return true;
}

IAudioInputDevicePtr CCallManager::GetAudioInputDevice()
{
    return m_audioInputDevice;
}

IAudioOutputDevicePtr CCallManager::GetAudioOutputDevice()
{
    return m_audioOutputDevice;
}

IAudioOutputDevicePtr CCallManager::GetSecondaryAudioOutputDevice()
{
    return m_secondaryAudioOutputDevice;
}

// Makes the device the default input and remembers it only once the device has accepted. A null
// device just clears the choice, and a device that is not an input gives WrongDeviceKind. On an
// error the previous choice stays in place.
int CCallManager::SetAudioInputDevice(const IDevicePtr &device)
{
    // Choosing the current device again succeeds without calling SetDefault() a second time.
    if (device.data() == static_cast<IDevice *>(m_audioInputDevice.data()) && device)
        return KavroSIP::Result::Ok;
    if (!device) {
        m_audioInputDevice.reset();
        return KavroSIP::Result::Ok;
    }
    const auto input = qSharedPointerDynamicCast<IAudioInputDevice>(device);
    if (!input)
        return KavroSIP::Result::WrongDeviceKind;
    const int result = input->SetDefault();
    if (result != KavroSIP::Result::Ok) {
        qCCritical(lcUaCallManager) << "CCallManager::SetAudioInputDevice(): Can't set device"
                                    << input->GetName() << "as defaul! Error=" << result;
        return result;
    }
    m_audioInputDevice = input;
    return KavroSIP::Result::Ok;
}

// Works like SetAudioInputDevice(), but also moves the tones to the new device.
int CCallManager::SetAudioOutputDevice(const IDevicePtr &device)
{
    if (device.data() == static_cast<IDevice *>(m_audioOutputDevice.data()) && device)
        return KavroSIP::Result::Ok;
    if (!device) {
        m_audioOutputDevice.reset();
        return KavroSIP::Result::Ok;
    }
    const auto output = qSharedPointerDynamicCast<IAudioOutputDevice>(device);
    if (!output)
        return KavroSIP::Result::WrongDeviceKind;
    const int result = output->SetDefault();
    if (result != KavroSIP::Result::Ok) {
        qCCritical(lcUaCallManager) << "CCallManager::SetAudioOutputDevice(): Can't set device"
                                    << output->GetName() << "as defaul! Error=" << result;
        return result;
    }
    m_audioOutputDevice = output;
    // The generator belongs to the output device, so a new device needs a new one; UpdateTones()
    // then starts the tone due at this moment on it.
    m_toneGenerator = output->CreateToneGenerator();
    UpdateTones();
    return KavroSIP::Result::Ok;
}

// Sets the secondary default only. Tones keep coming from the generator of the main output device.
int CCallManager::SetSecondaryAudioOutputDevice(const IDevicePtr &device)
{
    if (device.data() == static_cast<IDevice *>(m_secondaryAudioOutputDevice.data()) && device)
        return KavroSIP::Result::Ok;
    if (!device) {
        m_secondaryAudioOutputDevice.reset();
        return KavroSIP::Result::Ok;
    }
    const auto output = qSharedPointerDynamicCast<IAudioOutputDevice>(device);
    if (!output)
        return KavroSIP::Result::WrongDeviceKind;
    const int result = output->SetSecondaryDefault();
    if (result != KavroSIP::Result::Ok) {
        qCCritical(lcUaCallManager)
            << "CCallManager::SetSecondaryAudioOutputDevice(): Can't set device"
            << output->GetName() << "as defaul! Error=" << result;
        return result;
    }
    m_secondaryAudioOutputDevice = output;
    return KavroSIP::Result::Ok;
}

quint32 CCallManager::GetTone(int index)
{
    return index >= 0 && index < int(m_tones.size()) ? m_tones[index] : 0;
}

// Replaces a table entry and returns the old value. A tone already playing is not changed; the new
// value is used the next time UpdateTones() picks the entry. An index outside the table changes
// nothing and returns 0.
quint32 CCallManager::SetTone(int index, quint32 tone)
{
    if (index < 0 || index >= int(m_tones.size()))
        return 0;
    const quint32 previous = m_tones[index];
    m_tones[index] = tone;
    return previous;
}

int CCallManager::GetEndedCallsLimit()
{
    return m_endedCallsLimit;
}

int CCallManager::SetEndedCallsLimit(int limit)
{
    const int previous = m_endedCallsLimit;
    m_endedCallsLimit = limit;
    // The oldest calls go first: with five ended calls, a limit of 2 drops the first three. A
    // limit of 0 or less empties the list.
    if (limit > 0) {
        while (m_endedCalls.size() > limit)
            m_endedCalls.removeFirst();
    } else {
        m_endedCalls.clear();
    }
    return previous;
}

int CCallManager::GetMaximumCalls()
{
    return m_maximumCalls;
}

int CCallManager::SetMaximumCalls(int maximum)
{
    const int previous = m_maximumCalls;
    // Checked only when a call is added, so lowering it does not end calls that are already
    // listed.
    m_maximumCalls = maximum;
    return previous;
}

int CCallManager::GetDisconnectDelay()
{
    return m_disconnectDelay;
}

int CCallManager::SetDisconnectDelay(int milliseconds)
{
    const int previous = m_disconnectDelay;
    // Applies to calls that disconnect from now on; timers already running keep their time. With 0
    // or less a call is removed at once.
    m_disconnectDelay = milliseconds;
    return previous;
}

// Requires a generator. UpdateTones() checks for it before calling; StopTones() makes its own
// check.
void CCallManager::PlayTone(int entry)
{
    m_toneGenerator->PlayTone(static_cast<int>(m_tones[entry]));
}

void CCallManager::StopTones()
{
    if (m_toneGenerator)
        m_toneGenerator->Stop();
}

// Chooses the tone from the state of the active call, and once that call is past its setup, from
// the states of the listed calls. It keeps no memory of the tone last played.
void CCallManager::UpdateTones()
{
    if (!m_toneGenerator)
        return;
    using namespace KavroSIP::CallState;
    // Without an active call the state is 0, which lies below Disconnected and so ends in silence.
    const int state = m_activeCall ? m_activeCall->GetState() : 0;
    if (state < Disconnected || state > Redirection) {
        StopTones();
        return;
    }
    switch (state) {
    case Disconnected: {
        const int code = m_activeCall->GetDisconnectCode();
        // The flag goes before the code. After it, 404 gives the not-reachable tone, 503 the
        // server-error tone, and codes in neither group, such as 486, the busy tone.
        if (m_activeCall->GetStackCallFlag3())
            PlayTone(ToneFlag3);
        else if (code == 301 || code == 302 || code == 404 || code == 406 || code == 408)
            PlayTone(ToneNotReachable);
        else if (code >= 500 && code <= 599)
            PlayTone(ToneServerError);
        else
            PlayTone(ToneBusy);
        return;
    }
    case Proceeding:
        PlayTone(ToneProceeding);
        return;
    case Alerting:
        // OnCallAudioActive() calls this method again, so the tone stops when audio arrives while
        // the call is still alerting.
        if (m_activeCall->IsAudioRxActive())
            StopTones(); // early media plays instead
        else
            PlayTone(ToneAlerting);
        return;
    case Ringing:
        PlayTone(ToneRinging);
        return;
    case Connecting:
    case Offered:
    case Answering:
        StopTones();
        return;
    default:
        break;
    }
    // Talking, held or being transferred: tell about another call waiting or on hold.
    auto anyIn = [this](int wanted) {
        // The active call is not skipped, so its own hold counts as well. as_const keeps the loop
        // from detaching the shared list.
        for (const ICallPtr &call : std::as_const(m_calls)) {
            if (call->GetState() == wanted)
                return true;
        }
        return false;
    };
    // A ringing call takes precedence over a held one. Setting the call-waiting entry to 0 turns
    // that tone off, and the check for held calls then decides.
    if (anyIn(Ringing) && m_tones[ToneCallWaiting] != 0)
        PlayTone(ToneCallWaiting);
    else if (anyIn(Hold))
        PlayTone(ToneOnHold);
    else
        StopTones();
}

// Finds the call whose signal is being handled. It works only while a slot runs, including in
// helpers called from that slot; otherwise the result is null. Going through GetSelf() yields a
// pointer that shares ownership with the entries in m_calls.
ICallPtr CCallManager::Sender() const
{
    auto *call = qobject_cast<ICall *>(sender());
    return call ? call->GetSelf() : ICallPtr();
}

// Moves a call from the current list to the ended ones and passes the audio on. Listeners get
// callDeactivated before callRemoved, and callActivated for the next call last.
void CCallManager::RemoveCall(const ICallPtr &call)
{
    if (!call || !m_calls.contains(call))
        return; // a call reported disconnected twice is removed once
    if (call == m_activeCall)
        DeactivateCall();
    m_calls.removeAll(call);
    // From here on late signals of the call no longer reach the manager.
    disconnect(call.data(), nullptr, this, nullptr);
    emit callRemoved(call);
    if (!m_endedCalls.contains(call)) {
        // Makes room by dropping the oldest entry: at a limit of 2 with two entries, one goes and
        // the new one is added. With a limit of 0 nothing is dropped or added.
        if (m_endedCalls.size() >= m_endedCallsLimit && !m_endedCalls.isEmpty())
            m_endedCalls.removeFirst();
        if (m_endedCalls.size() < m_endedCallsLimit)
            m_endedCalls.append(call);
    }
    // The call that has been listed longest takes over. The active call is tested again because a
    // listener of callRemoved may already have activated one.
    if (!m_activeCall && !m_calls.isEmpty())
        ActivateCall(m_calls.first());
}

void CCallManager::OnAccountRegStateChanged(int, int, QString) { }

// Lists the call, announces it and then accepts it. It becomes active only if no other call is, so
// a conversation in progress keeps its audio.
void CCallManager::OnAccountIncomingCall(KUA::ICallPtr call)
{
    if (!AppendCall(call))
        return;
    emit callCreated(call);
    if (!m_activeCall)
        ActivateCall(call);
    // Accepted only after AppendCall() has connected the signals, so state changes that this
    // causes reach the slots.
    const int result = call->Accept();
    if (result != KavroSIP::Result::Ok) {
        qCCritical(lcUaCallManager)
            << "CCallManager::OnAccountIncomingCall(): call->Accept() fails with error" << result;
        m_calls.removeAll(call);
        disconnect(call.data(), nullptr, this, nullptr);
        emit callRemoved(call);
        return;
    }
    // The call already active may now need the call-waiting tone.
    if (m_activeCall != call)
        UpdateTones();
}

// Only writes the notification to the debug log; the call list is not touched.
void CCallManager::OnAccountCallNotify(KUA::ICallInfoPtr info)
{
    if (!info)
        return;
    qCDebug(lcUaCallManager) << "CCallManager::OnAccountCallNotify(): switchCallID="
                             << info->GetSwitchID() << ", state=" << info->GetCallStateName();
    const QMap<QString, QString> map = info->ToMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        qCDebug(lcUaCallManager) << QString(it.key() + QLatin1Char('=') + it.value());
}

void CCallManager::OnAccountSMSReceived(QString, QString) { }

void CCallManager::OnAccountSMSDeliveryStatus(void *, QString, int, QString) { }

void CCallManager::OnCallStateChanged()
{
    const ICallPtr call = Sender();
    if (call) {
        qCDebug(lcUaCallManager) << "CCallManager::OnCallStateChanged(): call=" << call->GetCallID()
                                 << ", state=" << call->GetStateName();
        qCDebug(lcUaCallManager) << "VideoTX=" << call->IsVideoTxActive()
                                 << ", VideoRX=" << call->IsVideoRxActive();
    }
    // Done for each call and not just the active one, because a call ringing or held in the
    // background can change the tone as well.
    UpdateTones();
}

// Removes the call, at once or after the disconnect delay. During the delay it stays listed and,
// if active, stays active, so the busy or error tone can be heard; RemoveCall() stops it.
void CCallManager::OnCallDisconnected()
{
    const ICallPtr call = Sender();
    if (!call)
        return;
    if (m_disconnectDelay > 0) {
        // The timer carries the call to OnCallDisconnectTimeout(), so several calls can wait at
        // the same time. As a child of the manager it is deleted along with it.
        auto *timer = new CCallTimer(call, this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &CCallManager::OnCallDisconnectTimeout);
        timer->start(m_disconnectDelay);
        return;
    }
    RemoveCall(call);
}

void CCallManager::OnCallDisconnectTimeout()
{
    auto *timer = qobject_cast<CCallTimer *>(sender());
    if (!timer)
        return;
    const ICallPtr call = timer->Call();
    // Deleted later and not directly, because the timer is still emitting the signal that runs
    // this slot.
    timer->deleteLater();
    RemoveCall(call);
}

// These states need no work of their own here; tones are handled in OnCallStateChanged().
void CCallManager::OnCallProceeding() { }
void CCallManager::OnCallAlerting() { }
void CCallManager::OnCallRinging() { }
void CCallManager::OnCallAnswering() { }
void CCallManager::OnCallConnecting() { }

// A call that connects takes over the audio. If call A is active when call B connects, A loses its
// audio, is held if it can be, and B becomes active.
void CCallManager::OnCallConnected()
{
    const ICallPtr call = Sender();
    if (call && call != m_activeCall)
        ActivateCall(call);
}

// Shared by the slots that only log. It must be called from within a slot, as it relies on
// Sender(); the name passed in becomes part of the message.
void CCallManager::LogCallEvent(const char *slot)
{
    const ICallPtr call = Sender();
    if (call)
        qCDebug(lcUaCallManager) << (QStringLiteral("CCallManager::") + QLatin1String(slot) +
                                        QStringLiteral("(): call="))
                                 << call->GetCallID() << ", state=" << call->GetStateName();
}

void CCallManager::OnCallReplaced()
{
    LogCallEvent("OnCallReplaced");
}

void CCallManager::OnCallTransferring()
{
    LogCallEvent("OnCallTransferring");
}

void CCallManager::OnCallTransferred()
{
    LogCallEvent("OnCallTransferred");
}

void CCallManager::OnCallRedirection(QString targetURI)
{
    const ICallPtr call = Sender();
    // Logged here and not through LogCallEvent(), because the message includes the target.
    if (call)
        qCDebug(lcUaCallManager) << "CCallManager::OnCallRedirection(" << targetURI
                                 << "): call=" << call->GetCallID()
                                 << ", state=" << call->GetStateName();
}

void CCallManager::OnCallPutOnHold() { }
void CCallManager::OnCallResumed() { }
void CCallManager::OnCallHolded() { }
void CCallManager::OnCallUnHolded() { }

void CCallManager::OnCallTransferAccepted()
{
    LogCallEvent("OnCallTransferAccepted");
}

void CCallManager::OnCallTransferUnavailable()
{
    LogCallEvent("OnCallTransferUnavailable");
}

void CCallManager::OnCallTransferComplete()
{
    LogCallEvent("OnCallTransferComplete");
}

void CCallManager::OnCallTransferFail()
{
    LogCallEvent("OnCallTransferFail");
}

// Reacts to a change of the audio streams. If no call is active this one becomes so, while a
// change on a background call is ignored.
void CCallManager::OnCallAudioActive(bool, bool)
{
    const ICallPtr call = Sender();
    if (!call)
        return;
    if (!m_activeCall)
        ActivateCall(call);
    if (call != m_activeCall)
        return;
    UpdateTones();
    // Repeated even after ActivateCall(), which may have run before the call had any audio to
    // connect.
    const int result = m_activeCall->ConnectAudio();
    if (result != KavroSIP::Result::Ok)
        qCCritical(lcUaCallManager)
            << "CCallManager::OnCallAudioActive(): activeCall_->ConnectAudio(), error=" << result;
}

void CCallManager::OnCallVideoActive(bool, bool) { }
void CCallManager::OnCallDtmfDigit(int) { }
void CCallManager::OnCallDigitDialed(int, int, int) { }
void CCallManager::OnCallSwitchCallIdChanged(QString) { }

// Forgets the chosen devices, since one of them may be gone. The getters return null until a
// device is set again.
void CCallManager::OnAudioDeviceListChanged()
{
    m_audioInputDevice.reset();
    m_audioOutputDevice.reset();
    m_secondaryAudioOutputDevice.reset();
}

void CCallManager::OnVideoDeviceListChanged() { }

} // namespace KUA
