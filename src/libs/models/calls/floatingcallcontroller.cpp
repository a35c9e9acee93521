/*
 * Decides whether one call's floating window is visible and which of two placement managers holds
 * it. Call signals arrive in onCallChanged, which compares the new state with m_lastState, first
 * moves the window between managers, then works out visibility, and stores the new state last. The
 * focus, occupancy and current-call setters rerun only the visibility step. Nothing is evaluated
 * until both a call and a positioner are set, in either order. Visibility decisions go out through
 * timers, and a show is checked again when its timer fires.
 */
#include "models/calls/floatingcallcontroller.h"

#include <QtCore/QTimer>
#include <QtGui/QWindow>

#include "ksgui/gui/ext/widgetactivator.h"
#include "libks/call/floatingwidgetdisposer.h"
#include "models/calls/floatingcallposition.h"
#include "models/glue/uiglue.h"

namespace Models {

using ks::phone::ICall;

namespace {

bool FloatingIsRinging(int state)
{
    return state == ICall::RINGING || state == ICall::ANSWERING;
}

bool FloatingIsInTalk(int state)
{
    return state == ICall::CONNECTED || state == ICall::HOLD || state == ICall::ONHOLD;
}

bool FloatingIsEnding(int state)
{
    return state == ICall::DISCONNECTING || state == ICall::DISCONNECTED;
}

// States in which the call card does not yet (or no longer) show a conversation.
bool FloatingIsTransitional(int state)
{
    switch (state) {
    case ICall::RINGING:
    case ICall::ANSWERING:
    case ICall::DIALING:
    case ICall::PROCEEDING:
    case ICall::ALERTING:
    case ICall::CONNECTING:
    case ICall::DISCONNECTING:
    case ICall::DISCONNECTED:
    case ICall::MAKING_CONFERENCE:
    case ICall::ENTERING_CONFERENCE:
        return true;
    default:
        return false;
    }
}

} // namespace

FloatingCallController::FloatingCallController(
    Placement placement, Glue::UiGlue *ui, QObject *parent)
    : QObject(parent)
    , m_placement(std::move(placement))
{
    if (ui)
        connect(ui, &Glue::UiGlue::activeWindowChanged, this,
            &FloatingCallController::updateVisibility);
}

FloatingCallController::~FloatingCallController()
{
    // Dropping the call also detaches the positioner from both placement managers.
    setCall({});
}

void FloatingCallController::setCall(const ks::phone::ICallPtr &call)
{
    // The call is held weakly; one that is already destroyed has no connections left to cut.
    if (const auto previous = m_call.toStrongRef())
        disconnect(previous.data(), nullptr, this, nullptr);
    m_call = call;
    if (call) {
        ICall *raw = call.data();
        connect(raw, &ICall::stateChanged, this, &FloatingCallController::onCallChanged);
        connect(raw, &ICall::finished, this, [this] { setCall({}); });
        // Activation reaches the visibility through onCallChanged, once.
        for (auto change :
            { &ICall::activated, &ICall::deactivated, &ICall::muteChanged, &ICall::videoChanged })
            connect(raw, change, this, &FloatingCallController::onCallChanged);
        connect(raw, &ICall::addToConferenceFinished, this, &FloatingCallController::onCallChanged);
        connect(raw, &ICall::conferenceParticipantsUpdated, this,
            &FloatingCallController::onCallChanged);
        FirstEvaluation();
    } else if (m_positioner) {
        unregisterPositioner();
    }
}

void FloatingCallController::setPositioner(FloatingCallPosition *positioner)
{
    // unregisterPositioner acts on whatever m_positioner holds, so a replaced positioner left
    // connected would drop its successor when destroyed.
    if (m_positioner)
        disconnect(m_positioner, &QObject::destroyed, this, nullptr);
    m_positioner = positioner;
    if (positioner)
        connect(
            positioner, &QObject::destroyed, this, &FloatingCallController::unregisterPositioner);
    if (!m_initialized)
        FirstEvaluation();
    else
        updateVisibility();
}

FloatingCallPosition *FloatingCallController::positioner() const
{
    return m_positioner;
}

void FloatingCallController::setCurrentCall(const ks::phone::ICallPtr &call)
{
    m_currentCall = call;
    updateVisibility();
}

void FloatingCallController::setCallcardIsFocused(bool on)
{
    m_callcardFocused = on;
    updateVisibility();
}

void FloatingCallController::setCallpageIsFocused(bool on)
{
    m_callpageFocused = on;
    updateVisibility();
}

void FloatingCallController::setUserIsOccupied(bool on)
{
    m_userOccupied = on;
    updateVisibility();
}

ICall::CallState FloatingCallController::State() const
{
    const auto call = m_call.toStrongRef();
    return call ? call->GetState() : ICall::NONE;
}

// Takes effect once, on whichever of setCall and setPositioner completes the pair. With
// m_lastState still NONE, a call found RINGING goes to the second manager and one found DIALING to
// the first.
void FloatingCallController::FirstEvaluation()
{
    if (m_initialized || !m_call.toStrongRef() || !m_positioner)
        return;
    const ICall::CallState state = State();
    updateCallState(m_lastState, state);
    updateVisibility();
    m_lastState = state;
    m_initialized = true;
}

// Works only as a slot: the state is read from sender(), so a direct call would count as NONE.
void FloatingCallController::onCallChanged()
{
    const auto *call = qobject_cast<ICall *>(sender());
    const ICall::CallState state = call ? call->GetState() : ICall::NONE;
    updateCallState(m_lastState, state);
    updateVisibility();
    m_lastState = state;
}

// A window changes manager when it stops ringing: RINGING to CONNECTED detaches it from second,
// attaches it to first and hides it. RINGING to ANSWERING matches neither branch, as both count as
// ringing.
void FloatingCallController::updateCallState(ICall::CallState oldState, ICall::CallState newState)
{
    auto *first = m_placement.first.data();
    auto *second = m_placement.second.data();
    if (!first || !second || !m_positioner)
        return;
    if (FloatingIsRinging(oldState) && !FloatingIsRinging(newState)) {
        second->Detach(m_positioner);
        first->Attach(m_positioner);
        emit m_positioner->hide();
    } else if (oldState == ICall::NONE) {
        (FloatingIsRinging(newState) ? second : first)->Attach(m_positioner);
    }
}

void FloatingCallController::Hide()
{
    m_shown = false;
    hideWithDelay(0);
}

void FloatingCallController::updateVisibility()
{
    if (!m_positioner)
        return;
    const auto call = m_call.toStrongRef();
    if (!call || m_closedWhileIncoming)
        return Hide();
    const int state = call->GetState();
    const int last = m_lastState;
    // Latched, because m_lastState moves on: RINGING to DISCONNECTED sets it here, while a later
    // focus change would see DISCONNECTED on both sides and could show the window again.
    m_closedWhileIncoming = FloatingIsRinging(last) && FloatingIsEnding(state);
    if (m_closedWhileIncoming)
        return Hide();
    bool hideAfterTalk = m_endedAfterTalk;
    if (!m_endedAfterTalk) {
        // Latched for the same reason: CONNECTED to DISCONNECTED is recognised on one pass only.
        // Unlike an unanswered call, it hides the window only while the call card has focus.
        m_endedAfterTalk =
            FloatingIsInTalk(last) && (FloatingIsEnding(state) || state == ICall::TRANSFER);
        hideAfterTalk = m_endedAfterTalk;
    }
    if (hideAfterTalk && m_callcardFocused)
        return Hide();
    if (m_userOccupied && FloatingIsRinging(state))
        return Hide();
    const auto current = m_currentCall.toStrongRef();
    const bool isCurrent = current && current == call;
    const bool transitional = FloatingIsTransitional(state);
    // With the call card focused, a settled call such as CONNECTED needs no floating window,
    // current or not. A transitional one, say another call RINGING, keeps its window unless it is
    // the current call and the call page has focus too.
    if (m_callcardFocused &&
        ((isCurrent && (m_callpageFocused || !transitional)) || (!isCurrent && !transitional)))
        return Hide();
    if (m_positioner->isClosed())
        return;
    m_shown = true;
    // m_firstShow falls only when a show is really emitted, so repeated updates before the timer
    // fires can still ask for activation while the call is RINGING.
    m_activateOnShow = m_firstShow && state == ICall::RINGING && m_placement.activateCall &&
        m_placement.activateCall();
    if (FloatingIsRinging(last) && state == ICall::CONNECTED) {
        hideWithDelay(0);
        showWithDelay(kAnsweredShowDelayMs);
    } else {
        showWithDelay(kShowDelayMs);
    }
}

void FloatingCallController::showWithDelay(int ms)
{
    QTimer::singleShot(ms, this, [this] {
        // Pending timers are not cancelled; a decision to hide made meanwhile clears m_shown, and
        // the show is dropped here.
        if (!m_positioner || !m_shown || m_closedWhileIncoming)
            return;
        emit m_positioner->show();
        m_firstShow = false;
        if (!m_activateOnShow)
            return;
        // The supplied function wins; otherwise only a QWindow is activated, and another kind of
        // object, or none, is skipped.
        if (m_placement.activate)
            m_placement.activate(m_positioner->window());
        else if (auto *window = qobject_cast<QWindow *>(m_positioner->window()))
            common::gui::ext::WidgetActivator::Activate(window, true);
    });
}

// Unlike a show, a hide is not rechecked when it fires. At 0 ms it still precedes a show requested
// just after it, which waits 20 ms or more.
void FloatingCallController::hideWithDelay(int ms)
{
    QTimer::singleShot(ms, this, [this] {
        if (m_positioner)
            emit m_positioner->hide();
    });
}

// Which manager holds the window is not tracked, so it is detached from both; the pointer is
// cleared last because Detach needs it.
void FloatingCallController::unregisterPositioner()
{
    if (!m_positioner)
        return;
    if (m_placement.second)
        m_placement.second->Detach(m_positioner);
    if (m_placement.first)
        m_placement.first->Detach(m_positioner);
    m_positioner = nullptr;
}

} // namespace Models
