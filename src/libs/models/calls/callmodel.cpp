/*
 * Shows the phone's calls as rows and gives each one a FloatingCallController. A call enters
 * through onCallCreated() and leaves through onCallFinished(); in between its signals refresh its
 * row, and a timer refreshes the durations. Rows hold weak references, while controllers and
 * contact contexts sit in maps keyed by the call's address, so the three must be kept in step.
 * Window, page and do-not-disturb changes are stored as flags, passed on to the controllers and,
 * through IsVisibleRole, reflected in the rows. The row actions look the call up and pass the
 * request to it.
 */
#include "models/calls/callmodel.h"

#include <QtCore/QCoreApplication>

#include "common/contact/icontactcontext.h"
#include "kschat/idevicestatus.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/call/callcardcontacthelpers.h"
#include "libks/call/callcardhelpers.h"
#include "libks/call/calldurationtimer.h"
#include "libks/gui/status/statuswidgetmanager.h"
#include "libks/login/login.h"
#include "models/calls/floatingcallposition.h"
#include "models/glue/uiglue.h"
#include "phone/iphone.h"

namespace Models {

using ks::phone::ICall;

namespace {

// Durations are shown in seconds, so one refresh a second keeps them current.
constexpr int CallModelRefreshMs = 1000;
// Values that GetDirection() is compared with in data().
constexpr int CallModelIncoming = 1;
constexpr int CallModelOutgoing = 2;

QString CallModelTr(const char *text)
{
    return QCoreApplication::translate("CallModel", text);
}

// Covers both hold states, which statusText() words differently but the roles treat alike.
bool CallModelIsOnHold(int state)
{
    return state == ICall::HOLD || state == ICall::ONHOLD;
}

} // namespace

CallModel::CallModel(QObject *parent)
    : AbstractDataModel(parent)
{
    // The timer is a member as well as a child. That is sound because members are destroyed before
    // the QObject base deletes its children, and the timer then removes itself from them.
    m_refresh.setParent(this);
    m_refresh.setInterval(CallModelRefreshMs);
    m_refresh.setTimerType(Qt::PreciseTimer);
    connect(&m_refresh, &QTimer::timeout, this, &CallModel::RefreshDurations);
    setCanFetchMore(false);
}

CallModel::CallModel(Sources sources, QObject *parent)
    : CallModel(parent)
{
    attach(std::move(sources));
}

CallModel::~CallModel() = default;

// Wires the model to the client once; a second call changes nothing. Missing sources are allowed,
// and the parts that depend on them then stay inactive.
void CallModel::attach(Sources sources)
{
    if (m_attached)
        return;
    m_attached = true;
    m_sources = std::move(sources);
    if (ks::phone::IPhone *phone = m_sources.phone) {
        connect(phone, &ks::phone::IPhone::callCreated, this, &CallModel::onCallCreated);
        connect(phone, &ks::phone::IPhone::callRemoved, this, &CallModel::onCallFinished);
    }
    // If the device status exists already it is read now; otherwise the reading waits until the
    // login reports ready.
    if (m_sources.deviceStatus && m_sources.deviceStatus())
        initStatus();
    else if (m_sources.login)
        connect(m_sources.login, &ks::login::Login::ready, this, &CallModel::initStatus);
    if (Glue::UiGlue *ui = m_sources.ui) {
        connect(
            ui, &Glue::UiGlue::mainWindowHandlerChanged, this, &CallModel::FollowMainWindowHandler);
        connect(ui, &Glue::UiGlue::activeWindowChanged, this, &CallModel::updateCallcardVisibility);
        // A handler attached before this model was made is followed as well.
        FollowMainWindowHandler();
    }
    updateCallcardVisibility();
    if (m_sources.login)
        connect(m_sources.login, &ks::login::Login::unregistered, this, &CallModel::onUnregistered);
}

void CallModel::FollowMainWindowHandler()
{
    Glue::IMainWindow *handler = m_sources.ui ? m_sources.ui->mainWindow() : nullptr;
    // This method runs at attach and at each handler change, possibly for the same handler, so the
    // connection must be unique or one page change would be handled several times.
    if (handler)
        connect(handler, &Glue::IMainWindow::pageTypeChanged, this,
            &CallModel::updateCallcardVisibility, Qt::UniqueConnection);
    updateCallcardVisibility();
}

int CallModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> CallModel::roleNames() const
{
    return {
        { NameRole, "name" },
        { NumberRole, "number" },
        { IdentifierRole, "identifier" },
        { InitialsRole, "initials" },
        { ContactIdRole, "contactId" },
        { AvatarIdRole, "avatarId" },
        { DurationRole, "duration" },
        { IsVisibleRole, "isVisible" },
        { IsKnownRole, "isKnown" },
        { IsOnHoldRole, "isOnHold" },
        { IsTransferredRole, "isTransferred" },
        { IsAnswerableRole, "isAnswerable" },
        { IsTransferableRole, "isTransferable" },
        { IsContinuableRole, "isContinuable" },
        { JobOrCompanyRole, "jobOrCompany" },
        { IsVideoCallRole, "isVideoCall" },
        { IsIncomingRole, "isIncoming" },
        { IsFromYellowPagesRole, "isFromYellowPages" },
        { IsAutoDialRole, "isAutoDial" },
        { StatusRole, "status" },
        { IsDisconnectingRole, "isDisconnecting" },
        { IsCloseableRole, "isCloseable" },
        { IsHideableRole, "isHideable" },
        { IsCtiRole, "isCti" },
        { IsMutedRole, "isMuted" },
        { IsMuteableRole, "isMuteable" },
        { IsCamOnRole, "isCamOn" },
    };
}

// Names the phase of a call that is being set up or ended, and gives the running time in the
// remaining states, such as connected, held or transferred.
QString CallModel::durationText(const ICall *call)
{
    if (!call)
        return {};
    switch (call->GetState()) {
    case ICall::RINGING:
    case ICall::ANSWERING:
        return ks::gui::callcard::IsVideoCall(call) ? CallModelTr("Входящий видеовызов")
                                                    : CallModelTr("Входящий вызов");
    case ICall::DIALING:
        return CallModelTr("Набор");
    case ICall::PROCEEDING:
        return CallModelTr("Соединение");
    case ICall::ALERTING:
    case ICall::CONNECTING:
        return CallModelTr("Дозвон");
    case ICall::DISCONNECTING:
        return CallModelTr("Отключение...");
    case ICall::DISCONNECTED:
        return CallModelTr("Вызов завершен");
    case ICall::MAKING_CONFERENCE:
        return CallModelTr("Создание конференции...");
    case ICall::ENTERING_CONFERENCE:
        return CallModelTr("Подключение к конференции...");
    default:
        // The duration is cut at 0 before the unsigned conversion; -1 would otherwise become
        // 4294967295 seconds.
        return ks::gui::callcard::CallDurationTimer::FormatDuration(
            quint32(qMax(0, call->GetDuration())));
    }
}

// Always starts with the duration and adds a reason after a comma for the two hold states and for
// a transfer. data() asks for it only in those states and when connected.
QString CallModel::statusText(const ICall *call)
{
    if (!call)
        return {};
    const QString duration =
        ks::gui::callcard::CallDurationTimer::FormatDuration(quint32(qMax(0, call->GetDuration())));
    // These words are looked up in the "CallHandler" translation context, not the "CallModel" one
    // used above, so a new word must be translated there.
    const auto held = [&duration](const char *what) {
        return QStringLiteral("%1, %2").arg(
            duration, QCoreApplication::translate("CallHandler", what));
    };
    switch (call->GetState()) {
    case ICall::HOLD:
        return held("Удержание");
    case ICall::ONHOLD:
        return held("На удержании");
    case ICall::TRANSFER:
        return held("Перевод вызова");
    default:
        return duration;
    }
}

// A transfer needs two calls: this one, connected but not active, and another one that is the
// phone's current call. Neither may be a video or CTI call. The call passed in must not be null.
// The comparison with CONNECTED relies on the order of the ICall states, as do several roles in
// data().
bool CallModel::IsTransferable(const ICall *call) const
{
    if (call->IsActive() || call->IsVideoCall() || call->GetState() < ICall::CONNECTED ||
        ks::gui::callcard::IsCtiCall(call))
        return false;
    const ks::phone::ICallPtr active =
        m_sources.phone ? m_sources.phone->GetCurrentCall() : ks::phone::ICallPtr();
    return active && active.data() != call && !active->IsVideoCall() &&
        !ks::gui::callcard::IsCtiCall(active.data());
}

QVariant CallModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    // The strong reference keeps the call alive while the role is computed. If the call is already
    // gone, the row answers with an empty value.
    const ks::phone::ICallPtr call = CallAt(index.row());
    if (!call)
        return {};
    const int state = call->GetState();
    const int direction = call->GetDirection();
    const ks::phone::ContactContextPtr context = call->GetContactContext();
    // The address-book look-ups only for the roles that show the contact: the duration is
    // read every second for every row.
    const auto book = [&call] {
        return ks::gui::callcard::GetAddressBookContactContext(call.data());
    };
    const auto contact = [&book]() -> ks::addressbook::IContactPtr {
        const auto held = book();
        return held ? held->GetContact() : nullptr;
    };
    switch (role) {
    case NameRole:
        return context ? context->DisplayName() : QString();
    case NumberRole:
        return context ? context->Number() : QString();
    case IdentifierRole:
        return call->GetCallID();
    case InitialsRole:
        return context ? ks::addressbook::GetInitials(context->DisplayName()) : QString();
    case ContactIdRole: {
        const ks::addressbook::IContactPtr held = contact();
        return held ? held->GetId() : QString();
    }
    case AvatarIdRole: {
        const ks::addressbook::IContactPtr held = contact();
        return held ? ks::addressbook::GetAvatarImageId(held->GetAvatarPath(), held->GetType())
                    : QString();
    }
    case DurationRole:
        return durationText(call.data());
    case IsVisibleRole:
        // The active call is left out while the call page has the focus. Other calls that are
        // connected, held or in transfer are shown. A call not yet connected is shown only if it
        // was hidden and the user is not occupied: a ringing call gives false, turns true after
        // hide(), and is false again under do-not-disturb.
        if (call->IsActive() && m_callcardFocused)
            return false;
        if (state == ICall::CONNECTED || state == ICall::TRANSFER || CallModelIsOnHold(state))
            return true;
        return !m_userOccupied && call->IsHidden() && state < ICall::CONNECTED;
    case IsKnownRole: {
        const auto held = book();
        return held && held->GetContactsCount() > 0;
    }
    case IsOnHoldRole:
        return CallModelIsOnHold(state);
    case IsTransferredRole:
        return state == ICall::TRANSFER;
    case IsAnswerableRole:
        // ANSWERING is left out, because the answer is then already under way.
        return state == ICall::RINGING;
    case IsTransferableRole:
        return IsTransferable(call.data());
    case IsContinuableRole:
        return state >= ICall::CONNECTED;
    case JobOrCompanyRole:
        return ks::gui::callcard::GetJobOrCompany(book());
    case IsVideoCallRole:
        return call->IsVideoCall();
    case IsIncomingRole:
        return direction == CallModelIncoming;
    case IsFromYellowPagesRole:
        return ks::gui::callcard::IsYellowPagesContact(book());
    case IsAutoDialRole:
        return direction == CallModelOutgoing && state < ICall::CONNECTED && call->Repeate();
    case StatusRole:
        return state == ICall::CONNECTED || state == ICall::TRANSFER || CallModelIsOnHold(state)
            ? statusText(call.data())
            : QString();
    case IsDisconnectingRole:
        return state == ICall::DISCONNECTING || state == ICall::DISCONNECTED;
    case IsCloseableRole:
        // Before the connection an outgoing call can be closed and an incoming one hidden, as the
        // next role shows; from CONNECTED on, a call can be closed but not hidden.
        return state < ICall::CONNECTED ? direction == CallModelOutgoing : true;
    case IsHideableRole:
        return state < ICall::CONNECTED && direction == CallModelIncoming;
    case IsCtiRole:
        return ks::gui::callcard::IsCtiCall(call.data());
    case IsMutedRole:
        return call->IsMuted();
    case IsMuteableRole:
        // An incoming call cannot be muted until it has been answered.
        return state != ICall::ANSWERING && state != ICall::RINGING;
    case IsCamOnRole:
        return call->IsVideoCall() && call->IsCameraOn();
    default:
        return {};
    }
}

// Returns null for a row out of range and for a call that no longer exists, so callers need only
// one check.
ks::phone::ICallPtr CallModel::CallAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).toStrongRef() : ks::phone::ICallPtr();
}

// Compares addresses only and searches in row order, since rows move when a call is activated.
// Gives -1 when the call has no row.
int CallModel::RowOf(CallKey call) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).toStrongRef().data() == call)
            return row;
    }
    return -1;
}

// Goes through the call rather than the row number, because controllers are keyed by call and keep
// theirs when rows move.
FloatingCallController *CallModel::controllerAt(int row) const
{
    const ks::phone::ICallPtr call = CallAt(row);
    return call ? m_controllers.value(call.data()) : nullptr;
}

void CallModel::AnnounceVisibility()
{
    // With no rows the last index would be -1, so there is nothing valid to announce.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), { IsVisibleRole });
}

void CallModel::setIsCallcardVisible(bool on)
{
    if (m_callcardVisible == on)
        return;
    m_callcardVisible = on;
    emit isCallcardVisibleChanged(on);
    AnnounceVisibility();
}

void CallModel::setIsCallcardFocused(bool on)
{
    if (m_callcardFocused == on)
        return;
    // Stored before the signal and the row update, because data() reads the flag when views ask
    // again.
    m_callcardFocused = on;
    emit isCallcardFocusedChanged(on);
    AnnounceVisibility();
}

void CallModel::setCurrentCallId(const QString &id)
{
    if (m_currentCallId == id)
        return;
    m_currentCallId = id;
    // The controllers get the new current call before listeners hear of the new id.
    HandCurrentCall(nullptr);
    emit currentCallIdChanged();
}

// Finds the call by id among the rows. The id can be set before its call has a row, and the result
// is null until then.
ks::phone::ICallPtr CallModel::CurrentCall() const
{
    for (const auto &row : m_rows) {
        const ks::phone::ICallPtr call = row.toStrongRef();
        if (call && call->GetCallID() == m_currentCallId)
            return call;
    }
    return {};
}

// Passes the current call to one controller, or to all of them when given null. If no row matches
// the current id, the controllers keep what they had.
void CallModel::HandCurrentCall(FloatingCallController *only)
{
    const ks::phone::ICallPtr current = CurrentCall();
    if (!current)
        return;
    if (only) {
        only->setCurrentCall(current);
        return;
    }
    for (FloatingCallController *controller : std::as_const(m_controllers))
        controller->setCurrentCall(current);
}

// Reads the occupied flag and follows the present status object. The connection to an earlier
// object is cut first, so that running this again after another login does not leave two sources
// of changes.
void CallModel::initStatus()
{
    m_userOccupied = m_sources.occupied && m_sources.occupied();
    const ks::chat::IDeviceStatusPtr status =
        m_sources.deviceStatus ? m_sources.deviceStatus() : nullptr;
    if (m_statusObject)
        disconnect(m_statusObject, nullptr, this, nullptr);
    m_statusObject = status.data();
    if (status)
        connect(
            status.data(), &ks::chat::IDeviceStatus::changed, this, &CallModel::OnStatusChanged);
}

void CallModel::OnStatusChanged()
{
    // The flag is refreshed before the rows are announced, since IsVisibleRole depends on it.
    m_userOccupied = m_sources.occupied && m_sources.occupied();
    AnnounceVisibility();
    for (FloatingCallController *controller : std::as_const(m_controllers))
        controller->setUserIsOccupied(m_userOccupied);
}

// The call card counts as visible only when the window is active and the dialer tab is open;
// without a UI it is not visible.
void CallModel::updateCallcardVisibility()
{
    const Glue::UiGlue *ui = m_sources.ui;
    setIsCallcardVisible(ui && ui->isActiveWindow() && ui->isDialerTabOpen());
}

// Builds everything a call needs before its row appears: controller, signal connections and
// contact context. Calls that are null or already hidden get neither row nor controller, and the
// later signals for them find nothing.
void CallModel::onCallCreated(ks::phone::ICallPtr call)
{
    if (!call || call->IsHidden())
        return;
    ICall *raw = call.data();
    auto *controller = new FloatingCallController(m_sources.placement, m_sources.ui, this);
    // The controller gets its flags before setCall(), so it already knows them when the call
    // arrives. The connections then keep the two focus flags up to date.
    controller->setCallcardIsFocused(m_callcardVisible);
    connect(this, &CallModel::isCallcardVisibleChanged, controller,
        &FloatingCallController::setCallcardIsFocused);
    controller->setCallpageIsFocused(m_callcardFocused);
    HandCurrentCall(controller);
    connect(this, &CallModel::isCallcardFocusedChanged, controller,
        &FloatingCallController::setCallpageIsFocused);
    // A call that arrives while the user is not to be disturbed keeps its ringing window
    // hidden from the start.
    controller->setUserIsOccupied(m_userOccupied);
    controller->setCall(call);
    m_controllers.insert(raw, controller);

    // These signals share one signature, so one loop connects them. activated() is connected to
    // onCallChanged() first and to onCallActivated() below; Qt runs the slots in that order, so
    // the row is refreshed before it moves.
    for (auto change : { &ICall::toneChanged, &ICall::stateChanged, &ICall::muteChanged,
             &ICall::activated, &ICall::deactivated, &ICall::videoChanged })
        connect(raw, change, this, &CallModel::onCallChanged);
    connect(raw, &ICall::activated, this, &CallModel::onCallActivated);
    connect(raw, &ICall::deactivated, this, &CallModel::callDeactivated);
    connect(raw, &ICall::finished, this, &CallModel::callFinished);
    // The context is kept from the start, so that its first change updates the row.
    FollowContext(raw, call->GetContactContext());

    if (!m_refresh.isActive())
        m_refresh.start();
    // An active call goes to the top, any other to the end: with three rows present, the new row
    // is 0 or 3.
    const int row = call->IsActive() ? 0 : int(m_rows.size());
    beginInsertRows({}, row, row);
    // Only a weak reference is stored, so a row does not keep its call alive.
    m_rows.insert(row, call.toWeakRef());
    endInsertRows();
    // The new call can be found by id only now that it has a row. If it is the current one, all
    // controllers learn of it here; the earlier hand-over could pass only a call that was already
    // listed.
    HandCurrentCall(nullptr);
    emit callCreated();
}

// Swaps the contact context followed for a call. An unchanged context returns early, which avoids
// a second connection, and a null one removes the entry. The map holds a shared pointer, so a
// context stays alive while it is followed.
void CallModel::FollowContext(CallKey call, const ks::phone::ContactContextPtr &context)
{
    const ks::phone::ContactContextPtr stored = m_contexts.value(call);
    if (stored == context)
        return;
    if (stored)
        disconnect(stored.data(), nullptr, this, nullptr);
    if (!context) {
        m_contexts.remove(call);
        return;
    }
    m_contexts.insert(call, context);
    connect(context.data(), &common::contact::IContactContext::changed, this,
        &CallModel::onCallContextChanged);
}

// Undoes onCallCreated(): row, signal connections, context and controller all go. A call without a
// row, such as one that was hidden when created, is ignored.
void CallModel::onCallFinished(ks::phone::ICallPtr call)
{
    const int row = call ? RowOf(call.data()) : -1;
    if (row < 0)
        return;
    CallKey key = call.data();
    beginRemoveRows({}, row, row);
    disconnect(call.data(), nullptr, this, nullptr);
    if (const ks::phone::ContactContextPtr context = m_contexts.take(key))
        disconnect(context.data(), nullptr, this, nullptr);
    m_rows.removeAt(row);
    // Deleted later rather than at once, so that a controller still handling a signal can finish.
    if (FloatingCallController *controller = m_controllers.take(key))
        controller->deleteLater();
    endRemoveRows();
}

// Finds the call through sender(), so it works only as a slot invoked by the call's own signal.
void CallModel::onCallChanged()
{
    auto *call = qobject_cast<ICall *>(sender());
    const int row = call ? RowOf(call) : -1;
    if (row < 0)
        return;
    // The call may have received another contact context along with the change, so it is checked
    // each time. The announcement below names no roles, which makes views read them all again.
    FollowContext(call, call->GetContactContext());
    emit dataChanged(index(row), index(row));
}

// The signal names only the context, so the map is searched for the call that holds it.
void CallModel::onCallContextChanged()
{
    const QObject *context = sender();
    for (auto it = m_contexts.cbegin(); it != m_contexts.cend(); ++it) {
        if (it.value().data() != context)
            continue;
        const int row = RowOf(it.key());
        if (row >= 0)
            emit dataChanged(index(row), index(row));
        return;
    }
}

void CallModel::onCallActivated()
{
    const int row = RowOf(qobject_cast<ICall *>(sender()));
    // Row 0 is already on top and -1 is unknown. Qt also refuses a move of a row onto itself, so
    // that case must not reach beginMoveRows().
    if (row <= 0)
        return;
    beginMoveRows({}, row, row, {}, 0);
    // Moves the activated call to the top and keeps the order of the rest: activating C in A, B, C
    // gives C, A, B.
    m_rows.move(row, 0);
    endMoveRows();
}

// The timer stops itself on the first tick without rows, and onCallCreated() starts it again. Only
// the two roles that contain the running time are announced, which spares the contact look-ups.
void CallModel::RefreshDurations()
{
    if (m_rows.isEmpty()) {
        m_refresh.stop();
        return;
    }
    emit dataChanged(index(0), index(int(m_rows.size()) - 1), { DurationRole, StatusRole });
}

// Takes the calls and positioners away from the controllers and forgets them, while the rows stay.
// After that controllerAt() finds none, and registerPositioner() does nothing for these rows.
void CallModel::onUnregistered()
{
    for (FloatingCallController *controller : std::as_const(m_controllers)) {
        controller->setCall({});
        controller->setPositioner(nullptr);
    }
    m_controllers.clear();
}

void CallModel::clear()
{
    m_rows.clear();
}

// As in the other row actions, a row out of range or a call that is gone is silently ignored, and
// the local strong reference keeps the call alive while it is being dropped.
void CallModel::dropCall(int i)
{
    if (const ks::phone::ICallPtr call = CallAt(i))
        call->Drop(0);
}

void CallModel::continueCall(int i)
{
    if (const ks::phone::ICallPtr call = CallAt(i))
        call->UnHold();
}

void CallModel::answerCall(int i, bool video)
{
    if (const ks::phone::ICallPtr call = CallAt(i))
        call->Answer(video);
}

// Takes the id from IdentifierRole instead of a row, so a row that has moved in the meantime does
// not matter.
void CallModel::transferCall(const QString &id)
{
    for (const auto &row : std::as_const(m_rows)) {
        const ks::phone::ICallPtr call = row.toStrongRef();
        if (call && call->GetCallID() == id)
            call->Transfer();
    }
}

void CallModel::hold(int i)
{
    if (const ks::phone::ICallPtr call = CallAt(i))
        call->Hold();
}

void CallModel::unhold(int i)
{
    continueCall(i);
}

void CallModel::hide(int i)
{
    if (const ks::phone::ICallPtr call = CallAt(i))
        call->Hide();
}

// The row itself does not move here; onCallActivated() moves it once the call reports its
// activation.
void CallModel::makeCurrent(int i)
{
    // The phone deactivates the call that was active, and the call-card manager hands the
    // activated one to the card.
    if (const ks::phone::ICallPtr call = CallAt(i))
        call->Activate();
}

void CallModel::mute(int i)
{
    if (const ks::phone::ICallPtr call = CallAt(i))
        call->Mute();
}

void CallModel::unmute(int i)
{
    if (const ks::phone::ICallPtr call = CallAt(i))
        call->UnMute();
}

void CallModel::turnCamOn(int i)
{
    if (const ks::phone::ICallPtr call = CallAt(i))
        call->StartVideo();
}

void CallModel::turnCamOff(int i)
{
    if (const ks::phone::ICallPtr call = CallAt(i))
        call->StopVideo();
}

// Prefers the contact's display name and falls back to the number only when the name is empty. The
// result is empty without a current call or without its contact context.
QString CallModel::getActiveCallNumber() const
{
    const ks::phone::ICallPtr active =
        m_sources.phone ? m_sources.phone->GetCurrentCall() : ks::phone::ICallPtr();
    const ks::phone::ContactContextPtr context =
        active ? active->GetContactContext() : ks::phone::ContactContextPtr();
    if (!context)
        return {};
    const QString name = context->DisplayName();
    return name.isEmpty() ? context->Number() : name;
}

void CallModel::openDialerTabAndActivateApp()
{
    if (m_sources.ui)
        m_sources.ui->changeTabAndActivate(::settings::MainWindowTab_Dialer);
}

// The row is resolved now, but the positioner goes to the call's controller and so stays with that
// call when rows move.
void CallModel::registerPositioner(int i, FloatingCallPosition *positioner)
{
    if (FloatingCallController *controller = controllerAt(i))
        controller->setPositioner(positioner);
}

void CallModel::attachContext(ModelContext *context)
{
    Sources sources;
    // Without a context empty sources are attached, which still uses up the single attach.
    if (!context) {
        attach(std::move(sources));
        return;
    }
    sources.ui = context->ui();
    sources.phone = context->phone();
    ks::login::Login *login = context->login();
    sources.login = login;
    // The status functions below run long after this method. With the guarded pointer they answer
    // null and false once the login object is gone.
    const QPointer<ks::login::Login> guarded(login);
    sources.deviceStatus = [guarded]() -> ks::chat::IDeviceStatusPtr {
        return guarded ? ks::gui::status::GetDeviceStatus(guarded->GetChatSession()) : nullptr;
    };
    sources.occupied = [guarded] {
        return guarded && ks::gui::status::IsOccupied(guarded->GetChatSession());
    };
    sources.placement = context->floatingPlacement();
    attach(std::move(sources));
}

} // namespace Models
