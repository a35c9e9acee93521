/*
 * Links a headset with the phone's calls in both directions. Button clicks become request signals
 * that are bound to the current call, and changes of that call go back to the headset as a new
 * state. A new incoming call becomes current and the one before it is kept as previous, to take
 * over when the current call ends. BindCallSignals moves the connections from one call to the
 * next, and UpdateHeadsetState picks the state to send.
 */
#include "libks/call/headsetmanager.h"

#include "common/logger/logger.h"
#include "kshid/hiddevicemanager.h"

KS_LOG_CATEGORY("libks.callcard");

namespace ks::gui::callcard {

using ks::phone::ICall;

HeadSetManager::HeadSetManager(ks::hid::HidDeviceManager *device, QObject *parent)
    : QObject(parent)
{
    using ks::hid::HidDeviceManager;
    // Without a device the calls are still tracked, but nothing connects them to a headset.
    if (!device)
        return;
    connect(device, &HidDeviceManager::click, this, &HeadSetManager::onClick);
    connect(device, &HidDeviceManager::clickMute, this, &HeadSetManager::onClickMute);
    connect(device, &HidDeviceManager::clickReject, this, &HeadSetManager::onClickReject);
    connect(this, &HeadSetManager::callMuted, device, &HidDeviceManager::onCallMuted);
    connect(this, &HeadSetManager::callUnmuted, device, &HidDeviceManager::onCallUnmuted);
    connect(this, &HeadSetManager::callIncome, device, &HidDeviceManager::onCallIncome);
    connect(this, &HeadSetManager::callHold, device, &HidDeviceManager::onCallHold);
    connect(this, &HeadSetManager::callHoldMuted, device, &HidDeviceManager::onCallHoldMuted);
    connect(this, &HeadSetManager::callEnd, device, &HidDeviceManager::onCallEnd);
}

// The device connections still work in this body, because QObject removes them only in its own
// destructor.
HeadSetManager::~HeadSetManager()
{
    LOG_DEBUG() << "HeadSetManager::~HeadSetManager(void)";
    // The headset leaves call mode with the client.
    if (!m_calls.isEmpty())
        emit callEnd();
}

void HeadSetManager::onCallIncome(ICall *call)
{
    SetCurrentCall(call);
    m_calls.append(call);
}

void HeadSetManager::onCallEnd(ICall *call)
{
    m_calls.removeAll(nullptr);
    m_calls.removeAll(call);
    if (m_calls.isEmpty())
        emit callEnd();
    // With A previous and B current, the end of B clears the current call and makes A current
    // again; clearing first keeps B from being saved as previous. The end of A only clears the
    // previous call.
    if (m_previousCall != call) {
        if (m_currentCall == call)
            m_currentCall = nullptr;
        SetCurrentCall(m_previousCall);
    } else {
        m_previousCall = nullptr;
    }
}

void HeadSetManager::onClickReject()
{
    if (!m_currentCall)
        return;
    // HOLD is not among these states, so reject leaves a held call alone, while onClick resumes
    // it.
    switch (m_currentCall->GetState()) {
    case ICall::RINGING:
    case ICall::PROCEEDING:
    case ICall::ALERTING:
    case ICall::CONNECTED:
        emit dropCall();
        break;
    default:
        break;
    }
}

void HeadSetManager::onClickMute()
{
    if (!m_currentCall)
        return;
    // The request goes to the call first; the headset gets its new state when the call reports
    // muteChanged.
    if (m_currentCall->IsMuted())
        emit turnMicOn();
    else
        emit turnMicOff();
}

void HeadSetManager::onClick()
{
    if (!m_currentCall)
        return;
    switch (m_currentCall->GetState()) {
    case ICall::RINGING:
        emit answerCall(false);
        break;
    case ICall::PROCEEDING:
    case ICall::ALERTING:
    case ICall::CONNECTED:
        emit dropCall();
        break;
    case ICall::HOLD:
        emit unholdCall();
        break;
    default:
        break;
    }
}

void HeadSetManager::onCallStateChanged()
{
    UpdateHeadsetState(qobject_cast<ICall *>(sender()));
}

void HeadSetManager::SetCurrentCall(ICall *call)
{
    // Setting the same call again would otherwise make it its own previous call.
    if (call == m_currentCall)
        return;
    BindCallSignals(call);
    m_previousCall = m_currentCall;
    m_currentCall = call;
    if (m_currentCall)
        UpdateHeadsetState(call);
}

void HeadSetManager::BindCallSignals(ICall *call)
{
    // Without this, one click would also act on the call that was current before.
    for (const QMetaObject::Connection &connection : std::as_const(m_callConnections))
        disconnect(connection);
    m_callConnections.clear();
    if (!call)
        return;
    m_callConnections = {
        connect(this, &HeadSetManager::dropCall, call, [call] { call->Drop(); }),
        connect(this, &HeadSetManager::answerCall, call, &ICall::Answer),
        connect(this, &HeadSetManager::unholdCall, call, &ICall::UnHold),
        connect(this, &HeadSetManager::turnMicOn, call, &ICall::UnMute),
        connect(this, &HeadSetManager::turnMicOff, call, &ICall::Mute),
        connect(call, &ICall::muteChanged, this, &HeadSetManager::onCallStateChanged),
        connect(call, &ICall::holding, this, &HeadSetManager::onCallStateChanged),
        connect(call, &ICall::connected, this, &HeadSetManager::onCallStateChanged),
    };
}

void HeadSetManager::UpdateHeadsetState(ICall *call)
{
    if (!m_currentCall || m_currentCall != call)
        return;
    const ICall::CallState state = call->GetState();
    // The order decides: a call in one of these three states is sent as incoming even when muted,
    // and a call both held and muted gives callHoldMuted, not callMuted.
    if (state == ICall::RINGING || state == ICall::DIALING || state == ICall::MAKING_CONFERENCE) {
        emit callIncome();
    } else if (call->IsHeld()) {
        if (call->IsMuted())
            emit callHoldMuted();
        else
            emit callHold();
    } else if (call->IsMuted()) {
        emit callMuted();
    } else {
        emit callUnmuted();
    }
}

} // namespace ks::gui::callcard
