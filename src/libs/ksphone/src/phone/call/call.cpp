#include "phone/call/call.h"

#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtStateMachine/QFinalState>
#include <QtStateMachine/QHistoryState>
#include <QtStateMachine/QSignalTransition>
#include <QtStateMachine/QState>
#include <QtStateMachine/QStateMachine>

#include "common/contact/icontactcontext.h"
#include "phone/account/account.h"
#include "phone/call/calllog.h"
#include "phone/call/paramtransitions.h"
#include "phone/core/icore.h"
#include "phone/namedstate.h"
#include "phone/timings.h"
#include "useragent/call/icall.h"

namespace ks::phone::call {

namespace {

// SIP final status to the class the client reports.
ICall::CallDisconnectReason ReasonOf(int code)
{
    switch (code) {
    case 416:
        return ICall::UnsupportedUriScheme;
    case 408:
        return ICall::RequestTimeout;
    case 410:
        return ICall::Gone;
    case 500:
        return ICall::ServerInternalError;
    case 503:
        return ICall::ServiceUnavailable;
    case 504:
        return ICall::ServerTimeout;
    case 600:
        return ICall::BusyEverywhere;
    case 603:
        return ICall::Decline;
    case 606:
        return ICall::NotAcceptable;
    case 486:
        return ICall::BusyHere;
    case 480:
        return ICall::TemporarilyUnavailable;
    case 404:
        return ICall::NotFound;
    case KUA::NoMediaDisconnectCode:
        return ICall::NoMedia;
    default:
        return ICall::Other;
    }
}

QTimer *MakeTimer(QObject *parent, int interval, bool singleShot)
{
    auto *timer = new QTimer(parent);
    timer->setInterval(interval);
    timer->setSingleShot(singleShot);
    return timer;
}

} // namespace

Call *Call::CreateInstance(
    QObject *account, QSharedPointer<KUA::ICall> call, const QString &digits, bool repeate)
{
    if (!call) {
        KS_LOG_TO(ks_logCategory, ::common::logger::Error)
            << "can't create CALL instance cause call is null.";
        return nullptr;
    }
    return new Call(account, std::move(call), digits, repeate);
}

Call::Call(QObject *account, QSharedPointer<KUA::ICall> call, const QString &digits, bool repeate)
    : m_account(account)
    , m_call(std::move(call))
    , m_contact(common::contact::CreateInstance(
          m_call->GetRemoteName(), m_call->GetRemoteHost(), m_call->GetRemoteDisplayName(), digits))
    , m_party(m_contact)
    , m_pendingDigits(digits)
    , m_repeate(repeate)
{
    const Timings &timings = CurrentTimings();
    m_qualityTimer = MakeTimer(this, timings.quality, false);
    m_transferWaitTimer = MakeTimer(this, timings.transferWait, true);
    m_transferCompleteTimer = MakeTimer(this, timings.transferComplete, true);
    m_dropTimer = MakeTimer(this, timings.callDrop, true);
    m_shortEndTimer = MakeTimer(this, timings.callShortEnd, true);
    m_longEndTimer = MakeTimer(this, timings.callLongEnd, true);
    connect(m_qualityTimer, &QTimer::timeout, this, &Call::CheckQuality);
    connect(m_transferWaitTimer, &QTimer::timeout, this, &Call::OnTransferWaitTimeout);
    connect(m_transferCompleteTimer, &QTimer::timeout, this, &Call::OnTransferCompleteTimeout);
    connect(m_dropTimer, &QTimer::timeout, this, &Call::callDropTimeout);

    WireUserAgentCall();
    BuildStateMachine();
    PrintCallInfo();
    m_recordTimer.invalidate();
}

Call::~Call()
{
    CALL_DEBUG() << "destroyed.";
    m_call->disconnect(this);
}

void Call::WireUserAgentCall()
{
    KUA::ICall *ua = m_call.data();
    const auto queued = Qt::QueuedConnection;
    connect(ua, &KUA::ICall::proceeding, this, &Call::callProceeding, queued);
    connect(ua, &KUA::ICall::ringing, this, &Call::callRinging, queued);
    connect(ua, &KUA::ICall::alerting, this, &Call::callAlerting, queued);
    connect(ua, &KUA::ICall::connecting, this, &Call::callConnecting, queued);
    connect(ua, &KUA::ICall::answering, this, &Call::callAnswering, queued);
    connect(ua, &KUA::ICall::connected, this, &Call::callConnected, queued);
    connect(ua, &KUA::ICall::disconnected, this, &Call::callDisconnected, queued);
    connect(ua, &KUA::ICall::putOnHold, this, &Call::callPutOnHold, queued);
    connect(ua, &KUA::ICall::resumed, this, &Call::callResumed, queued);
    connect(ua, &KUA::ICall::holded, this, &Call::callHolded, queued);
    connect(ua, &KUA::ICall::unHolded, this, &Call::callUnHolded, queued);
    connect(ua, &KUA::ICall::contextIdChanged, this, &Call::callContextChanged, queued);
    connect(ua, &KUA::ICall::replaced, this, &Call::OnReplaced, queued);
    connect(ua, &KUA::ICall::transferring, this, &Call::OnTransferring, queued);
    connect(ua, &KUA::ICall::transferred, this, &Call::OnTransferred, queued);
    connect(ua, &KUA::ICall::redirection, this, &Call::OnRedirection, queued);
    connect(ua, &KUA::ICall::transferAccepted, this, &Call::OnTransferAccepted, queued);
    connect(ua, &KUA::ICall::transferUnavailable, this, &Call::OnTransferUnavailable, queued);
    connect(ua, &KUA::ICall::transferComplete, this, &Call::OnTransferComplete, queued);
    connect(ua, &KUA::ICall::transferFail, this, &Call::OnTransferFail, queued);
    connect(ua, &KUA::ICall::audioActive, this, &Call::OnAudioActivated);
    connect(ua, &KUA::ICall::videoActive, this, &Call::OnVideoActivated);
    connect(ua, &KUA::ICall::digitDialed, this, &Call::OnDialed);
    connect(ua, &KUA::ICall::dtmfDigit, this, &Call::OnDTMF);
    connect(this, &Call::predial, this, &Call::dial, queued);
    connect(this, &Call::callCanceled, this, &Call::OnCanceled);
    connect(this, &Call::callDropped, this, &Call::OnDropped);
    connect(this, &Call::callEnded, this, &Call::OnEnded);
    connect(this, &Call::callFailed, this, &Call::OnFailed);
    connect(this, &Call::callDropTimeout, this, &Call::OnDropTimeout);
    connect(this, &Call::callEndedAfterTransfer, this, &Call::OnEndedAfterTransfer);
}

QState *Call::MakeState(const char *name, QState *parent)
{
    return MakeNamedState(
        name, parent ? parent : m_machine, this, &Call::OnStateEnter, &Call::OnStateExit);
}

void Call::BuildStateMachine()
{
    m_machine = new QStateMachine(this);
    // Created parentless, then added to the machine in the order the machine lists them.
    auto *disconnected = MakeState("DISCONNECTED", nullptr);
    auto *finalState = new QFinalState(m_machine);
    auto *disconnecting = MakeState("DISCONNECTING", nullptr);
    auto *transfer = MakeState("TRANSFER", nullptr);
    auto *talk = MakeState("TALK", nullptr);
    auto *waiting = MakeState("WAITING", nullptr);

    connect(disconnected, &QState::entered, this, &Call::OnDisconnectedEntered);
    disconnected->addTransition(m_shortEndTimer, &QTimer::timeout, finalState);
    disconnected->addTransition(m_longEndTimer, &QTimer::timeout, finalState);

    connect(disconnecting, &QState::entered, this, &Call::OnDisconnectingEntered);
    connect(disconnecting, &QState::entered, m_dropTimer, qOverload<>(&QTimer::start));
    auto *dropped = disconnecting->addTransition(this, &Call::callDisconnected, disconnected);
    connect(dropped, &QAbstractTransition::triggered, this, &Call::callDropped);
    disconnecting->addTransition(this, &Call::callDropTimeout, disconnected);

    auto *history = new QHistoryState(QHistoryState::ShallowHistory, talk);
    BuildTalk(talk, transfer, disconnecting, disconnected);
    history->setDefaultState(talk->initialState());
    BuildTransfer(transfer, history, disconnecting, disconnected);
    BuildWaiting(waiting, talk, disconnecting, disconnected);

    connect(m_machine, &QStateMachine::finished, this, &Call::OnFinished);
    m_machine->setInitialState(waiting);
    m_machine->start();
}

void Call::BuildWaiting(QState *waiting, QState *talk, QState *disconnecting, QState *disconnected)
{
    const bool outgoing = GetDirection() == 2;
    auto *dropTransition = new IntParamSignalTransition(this, &Call::drop, waiting);
    connect(dropTransition, &IntParamSignalTransition::triggered, this, &Call::OnDrop);
    auto *toTalk = waiting->addTransition(this, &Call::callConnected, talk);
    if (!outgoing)
        connect(toTalk, &QAbstractTransition::triggered, this, &ICall::answered);
    waiting->addTransition(this, &Call::callDisconnecting, disconnecting);
    auto *ended = waiting->addTransition(this, &Call::callDisconnected, disconnected);
    connect(ended, &QAbstractTransition::triggered, this,
        outgoing ? &Call::callFailed : &Call::callCanceled);

    if (outgoing) {
        auto addTargetless = [this, waiting](auto signal, auto slot) {
            auto *transition = new QSignalTransition(this, signal, waiting);
            connect(transition, &QAbstractTransition::triggered, this, slot);
        };
        addTargetless(&Call::hold, &Call::OnDialingHold);
        addTargetless(&Call::unhold, &Call::OnDialingUnHold);
        addTargetless(&ICall::deactivating, &Call::Hold);
        addTargetless(&Call::callContextChanged, &ICall::confirmed);

        auto *dialing = MakeState("DIALING", waiting);
        auto *proceeding = MakeState("PROCEEDING", waiting);
        auto *alerting = MakeState("ALERTING", waiting);
        auto *connecting = MakeState("CONNECTING", waiting);
        waiting->setInitialState(dialing);
        connect(dialing, &QState::entered, this, &Call::OnDialingEntered);
        connect(dialing, &QState::exited, this, &Call::StopTones);
        connect(proceeding, &QState::entered, this, &Call::OnProceedingEntered);
        connect(proceeding, &QState::exited, this, &Call::StopTones);
        connect(alerting, &QState::entered, this, &Call::OnAlertingEntered);
        connect(alerting, &QState::exited, this, &Call::StopTones);
        connect(connecting, &QState::entered, this, &Call::OnConnectingEntered);
        dialing->addTransition(this, &Call::callProceeding, proceeding);
        dialing->addTransition(this, &Call::callAlerting, alerting);
        dialing->addTransition(this, &Call::callConnecting, connecting);
        auto *predial = new StringParamSignalTransition(this, &Call::dial, dialing);
        connect(predial, &StringParamSignalTransition::triggered, this, &Call::OnPreDial);
        proceeding->addTransition(this, &Call::callAlerting, alerting);
        proceeding->addTransition(this, &Call::callConnecting, connecting);
        alerting->addTransition(this, &Call::callConnecting, connecting);
        AddRecordTransition(alerting);
        AddRecordTransition(connecting);
        return;
    }

    auto *offered = MakeState("OFFERED", waiting);
    auto *ringing = MakeState("RINGING", waiting);
    auto *answering = MakeState("ANSWERING", waiting);
    waiting->setInitialState(offered);
    connect(offered, &QState::entered, this, &Call::OnOfferedEntered);
    connect(ringing, &QState::entered, this, &Call::OnRingingEntered);
    connect(ringing, &QState::exited, this, &Call::StopTones);
    connect(answering, &QState::entered, this, &Call::OnAnsweringEntered);
    offered->addTransition(this, &Call::callRinging, ringing);
    offered->addTransition(this, &Call::callAnswering, answering);
    auto *accept = new QSignalTransition(this, &Call::accept, offered);
    connect(accept, &QAbstractTransition::triggered, this, &Call::OnAccept);
    auto *answerOffered = new IntParamSignalTransition(this, &Call::answer, offered);
    connect(answerOffered, &IntParamSignalTransition::triggered, this, &Call::OnAnswer);
    ringing->addTransition(this, &Call::callAnswering, answering);
    auto *answerRinging = new IntParamSignalTransition(this, &Call::answer, ringing);
    connect(answerRinging, &IntParamSignalTransition::triggered, this, &Call::OnAnswer);
    auto *holdRinging = new QSignalTransition(this, &Call::hold, ringing);
    connect(holdRinging, &QAbstractTransition::triggered, this, &Call::OnRingingHold);
    auto *unholdRinging = new QSignalTransition(this, &Call::unhold, ringing);
    connect(unholdRinging, &QAbstractTransition::triggered, this, &Call::OnRingingUnHold);
    AddRecordTransition(answering);
}

void Call::BuildTalk(QState *talk, QState *transfer, QState *disconnecting, QState *disconnected)
{
    auto *connected = MakeState("CONNECTED", talk);
    auto *held = MakeState("HOLD", talk);
    auto *onhold = MakeState("ONHOLD", talk);
    talk->setInitialState(connected);
    connect(talk, &QState::entered, this, &Call::OnTalkEntered);
    connect(talk, &QState::entered, this, &Call::CheckQuality);
    connect(talk, &QState::entered, m_qualityTimer, qOverload<>(&QTimer::start));
    connect(connected, &QState::entered, this, &Call::OnConnectedEntered);
    connect(held, &QState::entered, this, &Call::OnHoldEntered);
    connect(held, &QState::exited, this, &Call::StopTones);
    connect(onhold, &QState::entered, this, &Call::OnOnHoldEntered);

    auto *deactivating = new QSignalTransition(this, &ICall::deactivating, talk);
    connect(deactivating, &QAbstractTransition::triggered, this, &Call::Hold);
    talk->addTransition(this, &Call::callTransferRequested, transfer);
    auto *dropTransition = new IntParamSignalTransition(this, &Call::drop, talk);
    connect(dropTransition, &IntParamSignalTransition::triggered, this, &Call::OnDrop);
    talk->addTransition(this, &Call::callDisconnecting, disconnecting);
    auto *ended = talk->addTransition(this, &Call::callDisconnected, disconnected);
    connect(ended, &QAbstractTransition::triggered, this, &Call::callEnded);
    auto *record = new QSignalTransition(this, &Call::startRecord, talk);
    connect(record, &QAbstractTransition::triggered, this, &Call::OnStartRecord);
    AddRecordTransition(talk);

    auto *holdConnected = new QSignalTransition(this, &Call::hold, connected);
    connect(holdConnected, &QAbstractTransition::triggered, this, &Call::OnHold);
    connected->addTransition(this, &Call::callPutOnHold, held);
    connected->addTransition(this, &Call::callHolded, onhold);
    auto *dialConnected = new StringParamSignalTransition(this, &Call::dial, connected);
    connect(dialConnected, &StringParamSignalTransition::triggered, this, &Call::OnDial);
    for (QState *state : { connected, held }) {
        auto *attended = new CallParamSignalTransition(this, &Call::transfer, state);
        connect(attended, &CallParamSignalTransition::triggered, this, &Call::OnTransfer);
        auto *blind = new StringParamSignalTransition(this, &Call::blindTransfer, state);
        connect(blind, &StringParamSignalTransition::triggered, this, &Call::OnBlindTransfer);
    }
    auto *unholdHeld = new QSignalTransition(this, &Call::unhold, held);
    connect(unholdHeld, &QAbstractTransition::triggered, this, &Call::OnUnHold);
    held->addTransition(this, &Call::callResumed, connected);
    held->addTransition(this, &Call::callConnected, connected);
    held->addTransition(this, &Call::callHolded, onhold);
    auto *holdOnhold = new QSignalTransition(this, &Call::hold, onhold);
    connect(holdOnhold, &QAbstractTransition::triggered, this, &Call::OnHold);
    onhold->addTransition(this, &Call::callUnHolded, connected);
    onhold->addTransition(this, &Call::callConnected, connected);
    onhold->addTransition(this, &Call::callPutOnHold, held);
}

void Call::BuildTransfer(
    QState *transfer, QAbstractState *history, QState *disconnecting, QState *disconnected)
{
    auto *wait = MakeState("TRANSFER_WAIT", transfer);
    auto *accepted = MakeState("TRANSFER_ACCEPTED", transfer);
    auto *complete = MakeState("TRANSFER_COMPLTETE", transfer);
    transfer->setInitialState(wait);
    connect(transfer, &QState::entered, this, &Call::OnTransferEntered);
    connect(wait, &QState::entered, m_transferWaitTimer, qOverload<>(&QTimer::start));
    connect(wait, &QState::exited, m_transferWaitTimer, &QTimer::stop);
    connect(complete, &QState::entered, m_transferCompleteTimer, qOverload<>(&QTimer::start));

    transfer->addTransition(this, &Call::callTransferUnavailable, history);
    transfer->addTransition(this, &Call::callTransferFailed, history);
    auto *dropTransition = new IntParamSignalTransition(this, &Call::drop, transfer);
    connect(dropTransition, &IntParamSignalTransition::triggered, this, &Call::OnDrop);
    transfer->addTransition(this, &Call::callDisconnecting, disconnecting);
    auto *ended = transfer->addTransition(this, &Call::callDisconnected, disconnected);
    connect(ended, &QAbstractTransition::triggered, this, &Call::callEndedAfterTransfer);
    auto *record = new QSignalTransition(this, &Call::startRecord, transfer);
    connect(record, &QAbstractTransition::triggered, this, &Call::OnStartRecord);
    AddRecordTransition(transfer);

    wait->addTransition(this, &Call::callTransferAccepted, accepted);
    wait->addTransition(this, &Call::callTransferComplete, complete);
    accepted->addTransition(this, &Call::callTransferComplete, complete);
}

void Call::AddRecordTransition(QState *state)
{
    // Without the account there is no sender, and the notifications never come.
    auto *account = qobject_cast<account::Account *>(m_account.data());
    if (!account)
        return;
    auto *transition =
        new RecordParamSignalTransition(account, &account::Account::callRecordNotify, state);
    connect(transition, &RecordParamSignalTransition::triggered, this, &Call::OnRecordNotify);
}

void Call::OnStateEnter()
{
    if (sender())
        m_stateName = sender()->objectName();
    CALL_DEBUG() << "entered state.";
}

void Call::OnStateExit()
{
    CALL_DEBUG() << "exited state " << (sender() ? sender()->objectName() : QString());
}

void Call::SetState(CallState state)
{
    if (state != m_state) {
        m_state = state;
        emit stateChanged();
    }
    switch (state) {
    case OFFERED:
        emit offered();
        break;
    case RINGING:
        emit ringing();
        break;
    case DIALING:
        emit dialing();
        break;
    case PROCEEDING:
        emit proceeding();
        break;
    case ALERTING:
        emit alerting();
        break;
    case CONNECTING:
        emit connecting();
        break;
    case ANSWERING:
        emit answering();
        break;
    case CONNECTED:
        emit connected();
        break;
    case HOLD:
        emit holding();
        break;
    case ONHOLD:
        emit onhold();
        break;
    case DISCONNECTING:
        emit disconnecting();
        break;
    case DISCONNECTED:
        emit disconnected();
        break;
    default:
        break;
    }
}

void Call::StartTone(Tones tone)
{
    CALL_DEBUG() << "start tone " << ToneName(int(tone)) << ", current tone "
                 << ToneName(int(m_tone)) << ".";
    if (tone == m_tone)
        return;
    m_tone = tone;
    emit toneChanged();
}

void Call::StopTones()
{
    CALL_DEBUG() << "stop tones. current tone " << ToneName(int(m_tone)) << ".";
    if (m_tone == Tones::NONE)
        return;
    m_tone = Tones::NONE;
    emit toneChanged();
}

ICall::Tones Call::GetDisconnectTone() const
{
    const int code = m_call->GetDisconnectCode();
    CALL_DEBUG() << "disconnect reason " << code << ".";
    switch (code) {
    case 301:
    case 302:
    case 403:
    case 404:
    case 406:
    case 408:
    case 416:
        return Tones::FAILED;
    default:
        return (code >= 500 && code <= 599) ? Tones::OVERLOAD : Tones::ENDED;
    }
}

void Call::OnOfferedEntered()
{
    SetState(OFFERED);
}

void Call::OnRingingEntered()
{
    StartTone(Tones::RINGING);
    SetState(RINGING);
}

void Call::OnAnsweringEntered()
{
    SetState(ANSWERING);
    if (!m_holdPending)
        Activate();
}

void Call::OnDialingEntered()
{
    StartTone(Tones::DIALING);
    SetState(DIALING);
}

void Call::OnProceedingEntered()
{
    StartTone(Tones::PROCEEDING);
    SetState(PROCEEDING);
}

void Call::OnAlertingEntered()
{
    // Early media from the far end replaces our ring-back.
    if (!m_call->IsAudioRxActive())
        StartTone(Tones::ALERTING);
    SetState(ALERTING);
}

void Call::OnConnectingEntered()
{
    SetState(CONNECTING);
    if (!m_holdPending)
        Activate();
}

void Call::OnTalkEntered()
{
    m_wasConnected = true;
    if (m_hidden) {
        if (const auto core = GetPhoneCore())
            core->ApplyVolumeDecrease();
    }
}

void Call::OnConnectedEntered()
{
    m_held = false;
    CheckQuality();
    SetState(CONNECTED);
    if (!m_pendingDigits.isEmpty()) {
        Dial(m_pendingDigits);
        m_pendingDigits.clear();
    }
    if (m_holdPending) {
        CALL_DEBUG() << "call must be holded...";
        m_holdPending = false;
        Hold();
    } else {
        Activate();
    }
}

void Call::OnHoldEntered()
{
    m_held = true;
    SetState(HOLD);
    m_call->DisconnectAudio();
    StartTone(Tones::HOLD);
}

void Call::OnOnHoldEntered()
{
    SetState(ONHOLD);
}

void Call::OnTransferEntered()
{
    if (m_state != TRANSFER) {
        m_state = TRANSFER;
        emit stateChanged();
    }
}

void Call::OnDisconnectingEntered()
{
    SetState(DISCONNECTING);
}

void Call::OnDisconnectedEntered()
{
    // The call is over: nothing may measure or time it out any more.
    StopTimers();
    const QTime connected = QTime(0, 0).addSecs(GetDuration());
    CALL_INFO() << "call connection time: "
                << (GetDuration() < 24 * 3600 ? connected.toString() : QString());
    const int code = m_call->GetDisconnectCode();
    emit sendDisconnectData(ReasonOf(code), code);
    SetState(DISCONNECTED);
}

void Call::StopTimers()
{
    m_qualityTimer->stop();
    m_dropTimer->stop();
    m_transferWaitTimer->stop();
    m_transferCompleteTimer->stop();
}

void Call::OnCanceled()
{
    CALL_INFO() << "call canceled.";
    StartTone(Tones::CANCELED);
    m_shortEndTimer->start();
}

void Call::OnDropped()
{
    CALL_INFO() << "call dropped.";
    StartTone(Tones::DROPPED);
    m_shortEndTimer->start();
}

void Call::OnDropTimeout()
{
    CALL_WARN() << "call drop timeout.";
    StartTone(Tones::DROPPED);
    m_shortEndTimer->start();
}

void Call::OnEndedAfterTransfer()
{
    CALL_INFO() << "call ended after transfer.";
    StartTone(Tones::DROPPED);
    m_shortEndTimer->start();
}

void Call::OnEnded()
{
    CALL_INFO() << "call ended.";
    StartTone(GetDisconnectTone());
    m_longEndTimer->start();
}

void Call::OnFailed()
{
    CALL_INFO() << "call failed.";
    StartTone(GetDisconnectTone());
    m_longEndTimer->start();
}

void Call::OnFinished()
{
    CALL_INFO() << "call finished.";
    StopTones();
    emit finished();
}

void Call::PrintCallInfo() const
{
    CALL_INFO() << "CALL INFO:\n"
                << "LocalURI: " << m_call->GetLocalURI() << "\n"
                << "LocalContact: " << m_call->GetLocalContact() << "\n"
                << "LocalName: " << m_call->GetLocalName() << "\n"
                << "LocalHost: " << m_call->GetLocalHost() << "\n"
                << "RemoteURI: " << m_call->GetRemoteURI() << "\n"
                << "RemoteContact: " << m_call->GetRemoteContact() << "\n"
                << "RemoteDisplayName: " << m_call->GetRemoteDisplayName() << "\n"
                << "RemoteName: " << m_call->GetRemoteName() << "\n"
                << "RemoteHost: " << m_call->GetRemoteHost() << "\n";
}

} // namespace ks::phone::call
