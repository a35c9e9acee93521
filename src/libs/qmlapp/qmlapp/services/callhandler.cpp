/*
 * Presents the current call to the call card as properties and passes the card's commands on to
 * it. setCall() is the hub: it swaps the call, moves the signal connections and decides whether
 * the former call becomes the waiting side of an attended transfer. Later changes arrive from the
 * call, its contact context, a one-second timer and the client context, and are passed on as
 * signals after which the getters are read again. Attach() has to find a held client before the
 * card manager learns of this handler. The call-record promotion at the end works without a call.
 */
#include "qmlapp/services/callhandler.h"

#include <QtCore/QCoreApplication>

#include "common/logger/logger.h"
#include "kschat/ipermissions.h"
#include "kschat/iprofile.h"
#include "kschat/iservicestatus.h"
#include "kschat/isession.h"
#include "kschat/types.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/icontact.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/call/callcardcontacthelpers.h"
#include "libks/call/callcardhelpers.h"
#include "libks/call/callcardmanager.h"
#include "libks/call/calldurationtimer.h"
#include "libks/login/login.h"
#include "libks/login/loginutils.h"
#include "libks/webservices/weblinks.h"
#include "models/calls/callmodel.h"
#include "models/glue/callglue.h"
#include "phone/core/ipeekmeter.h"
#include "phone/iphone.h"
#include "vpbx/ipersonalaccounturlresolver.h"

KS_LOG_CATEGORY("qmlapp.callhandler");

namespace QmlApp {

using ks::phone::ICall;

namespace {

// Compared with ICall::GetDirection(); autodialling, the reason shown for an ended call and
// bringing the card forward depend on it.
constexpr int OutgoingDirection = 2;
constexpr int DurationTickMs = 1000;
// From this many DTMF digits a conference room's pad offers to go into the room.
constexpr int RoomCodeDigits = 4;

QString Tr(const char *text)
{
    // The context is fixed by name, so texts from the static functions are looked up together with
    // the others. Changing the name would detach them from their translations.
    return QCoreApplication::translate("CallHandler", text);
}

bool StateIn(int state, std::initializer_list<int> states)
{
    return std::find(states.begin(), states.end(), state) != states.end();
}

QString AvatarIdOf(const ks::addressbook::IContactPtr &contact)
{
    return contact ? ks::addressbook::GetAvatarImageId(contact->GetAvatarPath(), contact->GetType())
                   : QString();
}

} // namespace

CallHandler::CallHandler(QObject *parent)
    : ICallHandler(parent)
{
    m_durationTimer.setInterval(DurationTickMs);
    // Qt's default coarse timer may be off by five percent, about 50 ms per tick here, enough for
    // a shown second to be skipped or held too long.
    m_durationTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_durationTimer, &QTimer::timeout, this, &CallHandler::updateCallDuration);
    // callChanged is the collective signal: code that emits it need not announce status, pad text,
    // record duration or quality separately.
    connect(this, &CallHandler::callChanged, this, &CallHandler::statusChanged);
    connect(this, &CallHandler::callChanged, this, &CallHandler::dtmfHideTextChanged);
    connect(this, &CallHandler::callChanged, this, &CallHandler::callRecordDurationChanged);
    connect(this, &CallHandler::callChanged, this, &CallHandler::UpdateQuality);
    connect(this, &CallHandler::dtmfChanged, this, &CallHandler::dtmfHideTextChanged);
    connect(this, &CallHandler::transferCallChanged, this, &CallHandler::transferCallStatusChanged);
}

CallHandler::CallHandler(const ClientContext *client, QObject *parent)
    : CallHandler(parent)
{
    // The delegated constructor has already set up the timer and the signal chains, so what
    // Attach() sets off reaches them.
    m_client = client;
    Attach();
}

CallHandler::~CallHandler() = default;

void CallHandler::attachContext(const ClientContext *context)
{
    // A context given to the constructor is kept; a later one does not replace it.
    if (!m_client.held())
        m_client = context;
    Attach();
}

void CallHandler::Attach()
{
    // Not yet attached without a real client, so that the engine's context still can be.
    if (m_attached || !m_client.held())
        return;
    // Set first, so that a second attachContext() neither registers with the cards nor connects
    // again.
    m_attached = true;
    if (auto *cards = m_client->callCards())
        cards->SetCallHandler(this);
    else
        LOG_WARN() << "No call cards: the call card shows no call";
    // Read here without a signal, so that updateMicMeter() has a value to compare with and reports
    // only real changes.
    m_hasMic = m_client->hasMicrophone();
    connect(m_client.get(), &ClientContext::microphoneChanged, this, &CallHandler::updateMicMeter);
    m_login = m_client->login();
    ks::login::Login *login = m_login;
    // With a session already there, the ready signal may have passed, so the promotion is set up
    // now; otherwise it waits for ready.
    if (login && login->GetChatSession())
        initCallRecordPromo();
    else if (login)
        connect(login, &ks::login::Login::ready, this, &CallHandler::initCallRecordPromo);
}

// --- reading the call ---------------------------------------------------------------------

int CallHandler::State() const
{
    // No call gives -1. acceptCallAvailable(), isOnHold() and others test the state without
    // checking m_call, so no ICall state may have this value.
    return m_call ? int(m_call->GetState()) : -1;
}

ks::addressbook::IContactPtr CallHandler::Contact() const
{
    return m_context ? m_context->GetContact() : nullptr;
}

bool CallHandler::IsRoom() const
{
    return ks::gui::callcard::IsConferenceRoomContact(m_context);
}

QString CallHandler::callId() const
{
    return m_call ? m_call->GetCallID() : QString();
}

QString CallHandler::avatarId() const
{
    return AvatarIdOf(Contact());
}

QString CallHandler::initials() const
{
    return m_context ? ks::addressbook::GetInitials(m_context->DisplayName()) : QString();
}

QString CallHandler::contactId() const
{
    const auto contact = Contact();
    return contact ? contact->GetId() : QString();
}

QString CallHandler::name() const
{
    return m_context ? m_context->DisplayName() : QString();
}

QString CallHandler::number() const
{
    return m_context ? m_context->Number() : QString();
}

QString CallHandler::jobOrCompany() const
{
    const auto contact = Contact();
    if (!contact)
        return {};
    // External contacts are described by their company, the others by their job title;
    // department() stays empty for external ones.
    return ks::gui::callcard::IsExternalContact(m_context) ? contact->GetCompany()
                                                           : contact->GetJobTitle();
}

QString CallHandler::department() const
{
    const auto contact = Contact();
    if (!contact || ks::gui::callcard::IsExternalContact(m_context))
        return {};
    return contact->GetDepartment();
}

bool CallHandler::isKnown() const
{
    return m_context && m_context->HasContact();
}

bool CallHandler::isMessageAvailable() const
{
    if (!m_context)
        return false;
    const auto contact = Contact();
    const ks::login::Login *login = m_login.data();
    const bool chat = contact && contact->IsChatAvailable();
    // Either channel is enough, but the right to use chat is needed for both: an SMS number
    // without that right still gives false.
    return (chat || ks::addressbook::IsSmsAvailable(m_context->Number(), login)) &&
        ks::login::IsChatAccessAllowed(login);
}

bool CallHandler::isMessageSms() const
{
    if (!m_context)
        return false;
    const auto contact = Contact();
    const ks::login::Login *login = m_login.data();
    // Chat takes precedence: a contact reachable by chat and by SMS gives false here.
    return ks::addressbook::IsSmsAvailable(m_context->Number(), login) &&
        !(contact && contact->IsChatAvailable());
}

bool CallHandler::isFaxAvailable() const
{
    const ks::login::Login *login = m_login.data();
    // Fax has no check of its own: it is offered where SMS is available and chat access is
    // allowed.
    return m_context && ks::login::IsChatAccessAllowed(login) &&
        ks::addressbook::IsSmsAvailable(m_context->Number(), login);
}

QString CallHandler::disconnectText(int reason, int code)
{
    // A reason without a text of its own falls to the default and shows the code: reason 3 with
    // code 200 gives "Вызов завершен (200)".
    switch (reason) {
    case 0:
        return Tr("Вызов завершен");
    case 1:
        return Tr("Неверный телефонный номер");
    case 2:
        return Tr("Истекло время ожидания ответа");
    case 4:
        return Tr("Сбой сети");
    case 5:
        return Tr("Сервер телефонии временно недоступен");
    case 6:
        return Tr("Истекло время ожидания ответа у абонента");
    case 7:
        return Tr("Вызываемый абонент занят или не принял вызов");
    case 8:
        return Tr("Вызываемый абонент отклонил вызов");
    case 9:
        return Tr("Вызов не может быть принят");
    case 10:
        return Tr("Вызываемый абонент занят");
    case 11:
        return Tr("Абонент временно недоступен");
    case 12:
        return Tr("Вызываемый абонент не зарегистрирован в сети");
    case 13:
        return Tr("Связь с собеседником потеряна");
    default:
        return Tr("Вызов завершен (%1)").arg(code);
    }
}

QString CallHandler::statusText() const
{
    if (!m_call)
        return {};
    // States without a text of their own, such as CONNECTED or HOLD, leave this empty, and the
    // duration text kept by updateCallDuration() is shown instead.
    QString text;
    switch (State()) {
    case ICall::RINGING:
    case ICall::ANSWERING:
        text = isVideo() ? Tr("Входящий видеовызов") : Tr("Входящий вызов");
        break;
    case ICall::DIALING:
        text = Tr("Набор");
        break;
    case ICall::PROCEEDING:
        text = Tr("Соединение");
        break;
    case ICall::ALERTING:
    case ICall::CONNECTING:
        text = Tr("Дозвон");
        break;
    case ICall::DISCONNECTING:
        text = Tr("Отключение...");
        break;
    case ICall::DISCONNECTED:
        // Uses what setDisconnectData() stored. For calls that are not to say why they ended that
        // is reason 0, the plain "call ended" text.
        text = disconnectText(m_disconnectReason, m_disconnectCode);
        LOG_DEBUG() << "Disconnect Reason:" << text;
        break;
    case ICall::MAKING_CONFERENCE:
        text = Tr("Создание конференции...");
        break;
    case ICall::ENTERING_CONFERENCE:
        text = Tr("Подключение к конференции...");
        break;
    default:
        break;
    }
    return text.isEmpty() ? m_durationText : text;
}

bool CallHandler::dropCallAvailable() const
{
    return m_call && !StateIn(State(), { ICall::DISCONNECTING, ICall::DISCONNECTED });
}

bool CallHandler::acceptCallAvailable() const
{
    return StateIn(State(), { ICall::RINGING, ICall::ANSWERING });
}

bool CallHandler::acceptCallEnabled() const
{
    // Narrower than acceptCallAvailable(): while the call is being answered, accepting is still
    // available but no longer enabled.
    return State() == ICall::RINGING;
}

bool CallHandler::isCti() const
{
    return m_call && ks::gui::callcard::IsCtiCall(m_call);
}

int CallHandler::quality() const
{
    if (!m_call)
        return 0;
    // The condition groups as (connected or video): a video call reports its quality in every
    // state, an audio call only while connected.
    return State() == ICall::CONNECTED || isVideo() ? m_call->GetQuality() : 0;
}

bool CallHandler::muted() const
{
    return m_call && m_call->IsMuted();
}

QString CallHandler::dtmf() const
{
    return m_call ? m_call->GetDialedDTMF() : QString();
}

int CallHandler::micLevel() const
{
    return m_meter && State() == ICall::CONNECTED ? m_meter->GetLevel() : 0;
}

bool CallHandler::autodialing() const
{
    // autodialAvailable() comes first because it also checks that there is a call; m_call is used
    // without a test after it.
    return autodialAvailable() && m_call->Repeate();
}

QString CallHandler::dtmfHideText() const
{
    // Three dialled digits in a room still give the "hide" text; the fourth switches it. This is
    // why dtmfChanged also triggers dtmfHideTextChanged.
    if (IsRoom() && dtmf().size() >= RoomCodeDigits)
        return Tr("В комнату");
    return Tr("Скрыть");
}

QString CallHandler::chatAccount() const
{
    const auto contact = Contact();
    return contact ? contact->GetAccount() : QString();
}

bool CallHandler::autodialAvailable() const
{
    // Relies on the order of ICall's states: this covers those before CONNECTED,
    // addMemberAvailable() covers CONNECTED and those after it. The m_call test keeps the -1 of an
    // absent call from counting as an early state.
    return m_call && m_call->GetDirection() == OutgoingDirection && State() < ICall::CONNECTED;
}

bool CallHandler::addMemberAvailable() const
{
    return m_call && State() >= ICall::CONNECTED && !IsRoom();
}

bool CallHandler::flipAvailable() const
{
    // Stricter than transferAvailable(): a call on hold can be transferred but not flipped.
    return m_call && !m_call->IsVideoConference() && State() == ICall::CONNECTED && !IsRoom();
}

bool CallHandler::transferAvailable() const
{
    return m_call && !m_call->IsVideoConference() &&
        StateIn(State(), { ICall::CONNECTED, ICall::HOLD, ICall::ONHOLD }) && !IsRoom();
}

bool CallHandler::recordAvailable() const
{
    // Recording is available while none runs, and stays so during one that is still marked as
    // requested. A running recording without that mark makes it unavailable.
    return m_call &&
        StateIn(State(), { ICall::CONNECTED, ICall::HOLD, ICall::ONHOLD, ICall::TRANSFER }) &&
        (!m_call->IsRecording() || m_call->IsRecordRequested());
}

bool CallHandler::isRecordPending() const
{
    return m_call && m_call->IsRecordRequested();
}

bool CallHandler::isRecordStarted() const
{
    return m_call && m_call->IsRecording();
}

int CallHandler::recordDuration() const
{
    return isRecordStarted() ? m_call->GetRecordDuration() : 0;
}

bool CallHandler::isConnected() const
{
    return State() == ICall::CONNECTED;
}

bool CallHandler::isOnHold() const
{
    return StateIn(State(), { ICall::HOLD, ICall::ONHOLD });
}

bool CallHandler::isFromYellowPages() const
{
    return ks::gui::callcard::IsYellowPagesContact(m_context);
}

QString CallHandler::transferCallAvatarId() const
{
    return AvatarIdOf(m_transferContext ? m_transferContext->GetContact() : nullptr);
}

QString CallHandler::transferCallInitials() const
{
    return m_transferContext ? ks::addressbook::GetInitials(m_transferContext->DisplayName())
                             : QString();
}

QString CallHandler::transferCallContactId() const
{
    const auto contact = m_transferContext ? m_transferContext->GetContact() : nullptr;
    return contact ? contact->GetId() : QString();
}

QString CallHandler::transferCallName() const
{
    if (!m_transferContext)
        return {};
    // Unlike name(), this falls back to the number, so the waiting side of a transfer is labelled
    // even when its display name is empty.
    const QString name = m_transferContext->DisplayName();
    return name.isEmpty() ? m_transferContext->Number() : name;
}

bool CallHandler::transferCallIsKnown() const
{
    return m_transferContext && m_transferContext->HasContact();
}

bool CallHandler::isTransferring() const
{
    return m_call && m_transferCall;
}

void CallHandler::setLastCallContextId(const QString &id)
{
    // Each state change passes the id in again, so repeats must stay silent. The id is not cleared
    // when the call ends and keeps naming the last call.
    if (m_lastCallContextId == id)
        return;
    m_lastCallContextId = id;
    emit lastCallContextIdChanged();
}

CallState::Value CallHandler::callState() const
{
    const int state = State();
    // The cast needs CallState::Value to use the same numbers as ICall's states from RINGING to
    // ENTERING_CONFERENCE. A state outside that range, including -1 for no call, becomes Idle.
    return state >= ICall::RINGING && state <= ICall::ENTERING_CONFERENCE ? CallState::Value(state)
                                                                          : CallState::Idle;
}

bool CallHandler::isVideo() const
{
    return m_call && ks::gui::callcard::IsVideoCall(m_call);
}

QString CallHandler::callDurationText(const ICall *call)
{
    // The call list shows the same text in its rows.
    return Models::CallModel::statusText(call);
}

QString CallHandler::recordFailureText(int code)
{
    switch (code) {
    case 501:
        return Tr("Запись уже запущена.");
    case 502:
        return Tr("Услуга не подключена.");
    case 503:
    case 504:
        return Tr("Внутренняя ошибка сервера.");
    case 505:
        return Tr("Запись невозможна при осуществлении вызова между пользователями одной ВАТС.");
    case 506:
        return Tr("Запись станет доступна после установления соединения с абонентом.");
    default:
        return Tr("Неизвестная ошибка");
    }
}

// --- commands ------------------------------------------------------------------------------

void CallHandler::hangup()
{
    if (m_call)
        m_call->Drop(0);
}

void CallHandler::pickup()
{
    if (m_call)
        m_call->Answer(false);
}

void CallHandler::pickupWithVideo()
{
    if (m_call)
        m_call->Answer(true);
}

void CallHandler::hold()
{
    if (m_call)
        m_call->Hold();
}

void CallHandler::unhold()
{
    if (m_call)
        m_call->UnHold();
}

void CallHandler::setMuted(bool on)
{
    // No mute flag is stored here: muted() asks the call, and the call's own signal reports the
    // change.
    if (!m_call)
        return;
    if (on)
        m_call->Mute();
    else
        m_call->UnMute();
}

void CallHandler::record()
{
    // A request during a running recording is ignored.
    if (m_call && !m_call->IsRecording())
        m_call->StartRecord();
}

void CallHandler::OnRecordFailed(int code, bool show)
{
    // Sent even when no message is to be shown, because the record properties have to be read
    // again after a failure.
    emit callChanged();
    if (!show)
        return;
    const QString text = recordFailureText(code);
    LOG_DEBUG() << text;
    m_client->showError(text);
}

void CallHandler::dialDtmf(const QString &dtmf)
{
    // CONNECTED can only come from an existing call, so m_call needs no test of its own.
    if (State() == ICall::CONNECTED)
        m_call->Dial(dtmf);
}

void CallHandler::setAutoDialing(bool on)
{
    if (!autodialAvailable())
        return;
    // The event counts switching on only; switching off just reaches the call.
    if (on)
        m_client->sendEvent(QStringLiteral("misc"), QStringLiteral("AutoDialing"));
    m_call->SetRepeate(on);
}

void CallHandler::activate()
{
    emit activateRequested();
}

void CallHandler::clear()
{
    // The call is removed first, so listeners to callFinished already find the handler without
    // one.
    setCall(nullptr);
    emit callFinished();
}

void CallHandler::setCall(ICall *call)
{
    if (call == m_call)
        return;
    auto *cards = m_client->callCards();
    // The flag set by startAttendedTransfer() tells the second call of a transfer from any other
    // call that replaces the current one.
    if (m_call && call && m_transferPending) {
        // The new call of an attended transfer: the one now current waits on hold.
        m_transferCall = m_call.data();
        if (cards) {
            // These go to the card manager, not to this object, so the disconnect from this
            // handler below leaves them in place; stopAttendedTransfer() removes them.
            connect(m_transferCall, &ICall::finished, cards,
                &ks::gui::callcard::CallCardManager::OnTransferredCallFinished);
            connect(m_transferCall, &ICall::stateChanged, cards,
                &ks::gui::callcard::CallCardManager::OnTransferredCallChanged);
        }
        // Used up at once, or the next call to arrive would also be taken for part of a transfer.
        m_transferPending = false;
        if (ks::phone::IPhone *phone = m_client->phone())
            phone->SetActivateLastCall(true);
        // A call already on hold changes state no more: its name and status are read now.
        updateAttendedTransferCall(m_transferCall);
    } else {
        // Any other switch ends a transfer, including the end of the current call, which arrives
        // here as null.
        stopAttendedTransfer();
    }

    // Noted before m_call is overwritten; the decision below whether to bring the card forward
    // needs it.
    const bool hadCall = m_call;
    // Without this, the former call's finished signal would run clear() and remove the new call
    // from the card.
    if (m_call)
        disconnect(m_call, nullptr, this, nullptr);
    m_call = call;
    // Both run before the signals below, so listeners to callStarted and callChanged find the
    // duration text and contact context of the new call.
    updateCallDuration();
    onCallStateChanged();

    if (!m_call) {
        m_meter.reset();
        emit micLevelChanged(0);
        m_durationTimer.stop();
        if (m_context)
            disconnect(m_context.data(), nullptr, this, nullptr);
        m_context.reset();
        m_durationText.clear();
        // Put back to the neutral pair, so that a later call does not begin with this one's
        // reason.
        m_disconnectReason = 0;
        m_disconnectCode = 200;
    } else {
        emit callStarted();
        connect(call, &ICall::sendDisconnectData, this,
            [this](ICall::CallDisconnectReason reason, int code) {
                setDisconnectData(int(reason), code);
            });
        // Qt runs slots in the order they were connected: the contact context is refreshed first,
        // and only then does callChanged make the card read it.
        connect(call, &ICall::stateChanged, this, &CallHandler::onCallStateChanged);
        connect(call, &ICall::stateChanged, this, &CallHandler::callChanged);
        connect(call, &ICall::qualityChanged, this, &CallHandler::qualityChanged);
        connect(call, &ICall::muteChanged, this, &CallHandler::muteChanged);
        connect(call, &ICall::dtmfDialed, this, &CallHandler::dtmfChanged);
        connect(call, &ICall::recordStarted, this, &CallHandler::callChanged);
        connect(call, &ICall::recordStopped, this, &CallHandler::callChanged);
        connect(call, &ICall::recordFailed, this, &CallHandler::OnRecordFailed);
        connect(call, &ICall::finished, this, &CallHandler::clear);
        m_durationTimer.start();
        // A first call or an outgoing one brings the card forward; an incoming call that replaces
        // another does not.
        if (!hadCall || call->GetDirection() == OutgoingDirection)
            emit activateRequested();
        setLastCallContextId(call->GetContextID());
    }
    m_dtmfShown = false;
    emit muteChanged();
    emit callChanged();
    emit dtmfChanged();
    emit currentCallChanged(m_call);
}

void CallHandler::setDisconnectData(int reason, int code)
{
    // Only an ordinary outgoing call says why it ended, and any call that was ended here
    // because the far end went silent: its person would otherwise not know.
    const bool silent = reason == ks::phone::ICall::NoMedia;
    // An incoming call that ends for a reason other than NoMedia therefore stores 0 and 200 and
    // shows the plain "call ended" text, while an ordinary outgoing one keeps its real reason.
    if (m_call && ((m_call->GetDirection() == OutgoingDirection && !isCti()) || silent)) {
        m_disconnectReason = reason;
        m_disconnectCode = code;
    } else {
        m_disconnectReason = 0;
        m_disconnectCode = 200;
    }
}

void CallHandler::updateCallDuration()
{
    if (!m_call) {
        m_durationText.clear();
        emit statusChanged();
        return;
    }
    m_durationText = callDurationText(m_call);
    emit statusChanged();
    // The same tick serves the waiting call of a transfer, so its text moves on as well.
    if (m_transferCall) {
        m_transferStatus = callDurationText(m_transferCall);
        emit transferCallStatusChanged();
    }
    // The record duration has no timer of its own and is announced with this one.
    if (m_call->IsRecording())
        emit callRecordDurationChanged();
}

void CallHandler::onCallStateChanged()
{
    if (State() == ICall::CONNECTED) {
        updateMicMeter();
        // Once set, m_dtmfShown keeps a later return to CONNECTED, for example from hold, from
        // opening the pad again. The context is asked from the call itself because m_context is
        // brought up to date only further down.
        if (!m_dtmfShown &&
            ks::gui::callcard::IsConferenceRoomCodeNeeded(
                ks::gui::callcard::GetAddressBookContactContext(m_call))) {
            m_dtmfShown = true;
            emit showDtmf();
        }
    }
    // Also reached when the call is removed; the state sent is then Idle.
    if (Glue::CallGlue *glue = m_client->callGlue())
        emit glue->callStateChanged(int(callState()));
    if (m_call)
        setLastCallContextId(m_call->GetContextID());
    const auto context = ks::gui::callcard::GetAddressBookContactContext(m_call);
    // The contact context can change during a call. Comparing first keeps the changed signal
    // connected once, and the old context is released before the new one is stored.
    if (context != m_context) {
        if (m_context)
            disconnect(m_context.data(), nullptr, this, nullptr);
        m_context = context;
        if (m_context)
            connect(m_context.data(),
                &ks::addressbook::contact::IAddressBookContactContext::changed, this,
                &CallHandler::callChanged);
    }
}

void CallHandler::UpdateQuality()
{
    emit qualityChanged(quality());
}

// --- attended transfer ---------------------------------------------------------------------

void CallHandler::startAttendedTransfer(const QString &number)
{
    auto *cards = m_client->callCards();
    // A transfer needs a current call to keep waiting and the card manager to place the second
    // one. The pending flag then makes setCall() keep the first call when the second arrives.
    if (!m_call || !cards)
        return;
    cards->MakeCall(number, false, false);
    m_transferPending = true;
}

void CallHandler::updateAttendedTransferCall(ICall *call)
{
    // Only the waiting call counts here; a null or different call is ignored.
    if (!call || call != m_transferCall)
        return;
    const auto context = ks::gui::callcard::GetAddressBookContactContext(call);
    if (context != m_transferContext) {
        if (m_transferContext)
            disconnect(m_transferContext.data(), nullptr, this, nullptr);
        m_transferContext = context;
        if (m_transferContext)
            connect(m_transferContext.data(),
                &ks::addressbook::contact::IAddressBookContactContext::changed, this,
                &CallHandler::transferCallChanged);
    }
    // Held or taken back, the status says so at once, not at the next second.
    m_transferStatus = callDurationText(call);
    emit transferCallChanged();
    emit transferCallStatusChanged();
}

void CallHandler::performAttendedTransfer()
{
    // The new call has to be active, but the transfer is requested on the waiting one.
    if (m_call && m_transferCall && m_call->IsActive())
        m_transferCall->Transfer();
}

void CallHandler::stopAttendedTransfer()
{
    if (m_transferCall) {
        // Takes back the connections to the card manager made in setCall(). The call itself is not
        // ended here, only no longer followed.
        if (auto *cards = m_client->callCards())
            disconnect(m_transferCall, nullptr, cards, nullptr);
        m_transferCall = nullptr;
    }
    if (m_transferContext)
        disconnect(m_transferContext.data(), nullptr, this, nullptr);
    m_transferContext.reset();
    m_transferStatus.clear();
    m_transferPending = false;
    // Sent even if no transfer was under way; through the constructor's connection it also
    // refreshes the transfer status.
    emit transferCallChanged();
}

// --- microphone ----------------------------------------------------------------------------

void CallHandler::updateMicMeter()
{
    // Runs when a call connects and when the microphone changes, so the old meter is let go and a
    // new one requested. The zero sent in between keeps the last level of the old meter from
    // staying on display.
    if (m_meter)
        disconnect(m_meter.data(), nullptr, this, nullptr);
    m_meter.reset();
    emit micLevelChanged(0);
    if (m_call) {
        m_meter = m_client->microphoneMeter();
        if (m_meter)
            connect(m_meter.data(), &ks::phone::IPeekMeter::changed, this,
                &CallHandler::micLevelChanged);
    }
    const bool hasMic = m_client->hasMicrophone();
    if (hasMic != m_hasMic) {
        m_hasMic = hasMic;
        emit hasMicChanged(hasMic);
    }
    // Replaces the zero sent above with the present level, which micLevel() gives as 0 unless the
    // call is connected.
    emit micLevelChanged(micLevel());
}

// --- call-record promotion -----------------------------------------------------------------

void CallHandler::UpdateRecordPromo()
{
    // The answer is stored, so it has to be worked out again whenever the service status changes.
    m_recordPromoAvailable = ks::login::IsCallRecordPromoAllowed(m_login.data());
    emit callRecordPromoAvailableChanged();
}

void CallHandler::initCallRecordPromo()
{
    ks::login::Login *login = m_login.data();
    const ks::chat::ISessionPtr session = login ? login->GetChatSession() : nullptr;
    if (!session)
        return;
    UpdateRecordPromo();
    if (const ks::chat::IServiceStatusPtr status = session->GetServiceStatus()) {
        // A repeated ready signal leads here again; dropping the old connection first keeps a
        // status change from being handled twice.
        disconnect(status.data(), nullptr, this, nullptr);
        connect(status.data(), &ks::chat::IServiceStatus::changed, this,
            &CallHandler::UpdateRecordPromo);
    }
    // A change of the SMS and fax feature can alter what the card offers for the current call, so
    // callChanged makes it read those properties again.
    if (const ks::chat::IProfilePtr profile = session->GetProfile())
        profile->SubscribeFeatures(this, { ks::chat::IProfile::SmsAndFax },
            [this](const ks::chat::IProfile::FeatureMap &) {
                if (m_call)
                    emit callChanged();
            });
}

void CallHandler::initVpbxResolver()
{
    ks::login::Login *login = m_login.data();
    const auto session = login ? login->GetVpbxSession() : nullptr;
    // Kept after the first success; with no session or no resolver, the next request tries again.
    if (m_resolver || !session)
        return;
    m_resolver = m_client->makeResolver(session);
    if (!m_resolver)
        return;
    connect(m_resolver.data(), &ks::vpbx::IPersonalAccountUrlResolver::urlResolved, this,
        [this](const QUrl &url, bool) { onRecordPromoUrlResolved(url); });
    m_resolver->SetUrls(
        QUrl(ks::links::CallRecordingSettingsUrl()), QUrl(ks::links::CallRecordingProductUrl()));
}

void CallHandler::OpenRecordPromo(const QUrl &url)
{
    m_client->openUrl(url);
    m_client->sendEvent(QStringLiteral("promo"), QStringLiteral("record_call"));
}

void CallHandler::openCallRecordPromo()
{
    ks::login::Login *login = m_login.data();
    const ks::chat::ISessionPtr session = login ? login->GetChatSession() : nullptr;
    const ks::chat::IProfilePtr profile = session ? session->GetProfile() : nullptr;
    const ks::chat::IPermissionsPtr permissions = profile ? profile->GetPermissions() : nullptr;
    // Both permissions are needed for the settings page; one alone leads to the product page.
    const bool manages = permissions &&
        permissions->HasPermission(QStringLiteral("paid_services_access")) &&
        permissions->HasPermission(QStringLiteral("recording_settings_manage"));
    if (manages) {
        initVpbxResolver();
        if (m_resolver) {
            // The answer arrives through urlResolved and opens the page then; returning here keeps
            // the product page from opening too.
            m_resolver->ResolveUrl();
            return;
        }
    }
    // Without the rights, or without a virtual-PBX session to sign the link: the product page.
    OpenRecordPromo(QUrl(ks::links::CallRecordingProductUrl()));
}

void CallHandler::onRecordPromoUrlResolved(const QUrl &url)
{
    OpenRecordPromo(url);
}

} // namespace QmlApp
