// The list of current calls: its rows through whole calls, its roles and state texts, the
// side panel's visibility rule, the commands, and the floating windows' show and hide
// decisions.

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include "common/contact/icontactcontext.h"
#include "kschat/idevicestatus.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactcontext.h"
#include "libks/call/floatingwidgetdisposer.h"
#include "libks/fakeengine.h"
#include "models/calls/callmodel.h"
#include "models/calls/floatingcallposition.h"
#include "phonescripted/scriptedcall.h"

using ks::phone::ICall;
using Models::CallModel;
using Models::FloatingCallController;
using Models::FloatingCallPosition;

namespace {

/// A scripted call with the video, redial and transfer answers the list reads.
class ListedCall : public ks::phone::scripted::ScriptedCall
{
public:
    // Plain fields, so a test can change an answer after the call is listed and without any
    // signal; the joining test does this and expects the next role read to reflect it.
    bool video = false;
    bool camera = false;
    bool redial = false;

    bool IsVideoCall() const override { return video; }
    bool IsCameraOn() const override { return camera; }
    bool Repeate() const override { return redial; }
    // These overrides add to the same `operations` list as the other recorded commands, which lets
    // one comparison check the whole sequence in order.
    void Transfer() override { operations.append(QStringLiteral("Transfer")); }
    void StartVideo() override { operations.append(QStringLiteral("StartVideo")); }
    void StopVideo() override { operations.append(QStringLiteral("StopVideo")); }
};

/// The user's device status; only its change signal is read.
class StatusStub : public ks::chat::IDeviceStatus
{
public:
    // The value stays constant because the occupied state reaches the model by a separate
    // callback; a test sets that flag and then calls Change() to announce it.
    int GetStatus() const override { return 0; }
    QDateTime GetTimestamp() const override { return {}; }
    void Change() { emit changed(); }
};

// Direction 1 is incoming and 2 outgoing, as the "isIncoming" check shows. The call is returned
// inactive, so a test that needs an active one sets `active` before announcing it.
QSharedPointer<ListedCall> MakeCall(const QString &id, ICall::CallState state, int direction = 1)
{
    auto call = QSharedPointer<ListedCall>::create();
    call->id = id;
    call->state = state;
    call->direction = direction;
    return call;
}

// The contact's id is derived from the number: 74951112233 gives "contact-74951112233", which the
// contact test expects back from the "contactId" role.
ks::phone::ContactContextPtr KnownContext(const QString &number, const QString &name)
{
    const auto contact = ks::addressbook::Contact::Create();
    contact->SetType(2);
    contact->SetId(QStringLiteral("contact-") + number);
    contact->SetName(name);
    contact->SetJobTitle(QStringLiteral("Инженер"));
    const auto context = QSharedPointer<ks::addressbook::contact::ContactContext>::create(
        common::contact::CreateInstance(number, QString()));
    context->SetContacts({ contact });
    return context;
}

/// A list over a scripted phone, with the user's status and the tester attached.
struct ListFixture
{
    // The phone, the flag and the status are declared before the model because its sources point
    // to them; members are destroyed in reverse order, so they outlive the model.
    fakeengine::FakePhone phone;
    bool occupied = false;
    QSharedPointer<StatusStub> status = QSharedPointer<StatusStub>::create();
    CallModel model;
    // The tester watches the model from before attach() until the fixture ends, and an
    // inconsistent row insertion, move or removal fails the running test. It is declared after the
    // model it observes.
    QAbstractItemModelTester tester { &model,
        QAbstractItemModelTester::FailureReportingMode::QtTest };

    ListFixture()
    {
        CallModel::Sources sources;
        sources.phone = &phone;
        // The sources are callbacks capturing the fixture, so later changes to its members show
        // through them. The fixture must therefore stay at the address where it was built.
        sources.deviceStatus = [this] { return status.staticCast<ks::chat::IDeviceStatus>(); };
        sources.occupied = [this] { return occupied; };
        model.attach(std::move(sources));
    }

    void Announce(const QSharedPointer<ListedCall> &call)
    {
        // The phone's own list and current call are updated before the signal, so a slot that
        // looks at the phone while handling it already finds the new call there.
        phone.calls.append(call);
        // An inactive call leaves the current one in place, which is how a held or ringing call
        // can be added beside an active one.
        if (call->active)
            phone.current = call;
        emit phone.callCreated(call);
    }
    /// An active outgoing call in talk and a held one, in this order.
    std::pair<QSharedPointer<ListedCall>, QSharedPointer<ListedCall>> AnnounceActiveAndHeld()
    {
        // The held call keeps `active` false, so it goes below: the active call is row 0 and the
        // held one row 1. Tests using this helper address the rows by these numbers.
        const auto active = MakeCall(QStringLiteral("active"), ICall::CONNECTED, 2);
        active->active = true;
        Announce(active);
        const auto held = MakeCall(QStringLiteral("held"), ICall::HOLD, 2);
        Announce(held);
        return { active, held };
    }
    void Withdraw(const QSharedPointer<ListedCall> &call)
    {
        // Removing a call the phone does not hold is harmless here, yet the signal is still
        // emitted. The rows test uses this to send the model withdrawals of calls it does not
        // list.
        phone.calls.removeAll(call);
        if (phone.current == call)
            phone.current.reset();
        emit phone.callRemoved(call);
    }
    QVariant Role(int row, const char *name) const
    {
        // The role number is found by searching the names backwards. A name the model lacks gives
        // key 0, which is Qt::DisplayRole, so a misspelled role reads the wrong data instead of
        // failing here.
        return model.data(model.index(row), model.roleNames().key(name));
    }
    QStringList Ids() const
    {
        // Identifiers are collected from the top row down, so comparing the list checks both which
        // calls are present and their order.
        QStringList ids;
        for (int row = 0; row < model.rowCount(); ++row)
            ids.append(Role(row, "identifier").toString());
        return ids;
    }
};

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. Each test builds its own fixture, so no calls or focus flags carry over
// between tests.
class TestCallModel : public QObject
{
    Q_OBJECT

private slots:
    void rolesFollowTheState_data();
    void rolesFollowTheState();
    void durationText_data();
    void durationText();
    void rowsFollowTheCalls();
    void sidePanelListsWhatTheCardDoesNotShow();
    void commandsReachTheRowsCall();
    void makingACallCurrentActivatesThatCall();
    void joiningNeedsAnotherActiveAudioCall();
    void contactShowsAndItsChangesUpdateTheRow();
    void refreshStopsAfterTheLastRow();
    void floatingWindowDecisions_data();
    void floatingWindowDecisions();
    void floatingWindowOfAnAbandonedCallStaysHidden();
    void floatingWindowClosedByTheUserStaysClosed();
    void answeredCallShowsAgainLaterAndActivatesOnlyFirst();
    void occupiedUserKeepsANewRingingWindowHidden();
};

void TestCallModel::rolesFollowTheState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("direction");
    // One character per flag, "1" for true: answerable, continuable, closeable, hideable,
    // muteable, disconnecting, on hold, transferred.
    QTest::addColumn<QString>("flags");
    // Tells whether the "status" role has text: expected for the connected, held and transfer
    // states, and empty before the answer and once disconnecting begins.
    QTest::addColumn<bool>("hasStatus");

    // Reading the string by position, "10010000" sets the first and fourth flags: a ringing call
    // can be answered and hidden, but not continued, closed or muted.
    QTest::newRow("ringing") << 2 << 1 << "10010000" << false;
    QTest::newRow("answering") << 7 << 1 << "00010000" << false;
    QTest::newRow("dialing") << 3 << 2 << "00101000" << false;
    QTest::newRow("alerting") << 5 << 2 << "00101000" << false;
    QTest::newRow("connected") << 8 << 1 << "01101000" << true;
    QTest::newRow("hold") << 9 << 2 << "01101010" << true;
    QTest::newRow("onhold") << 10 << 1 << "01101010" << true;
    // Both ending states raise the sixth flag while the continue, close and mute flags stay as
    // they were in talk; what they lose is the status text.
    QTest::newRow("disconnecting") << 11 << 1 << "01101100" << false;
    QTest::newRow("disconnected") << 12 << 2 << "01101100" << false;
    QTest::newRow("transfer") << 13 << 2 << "01101001" << true;
}

void TestCallModel::rolesFollowTheState()
{
    QFETCH(int, state);
    QFETCH(int, direction);
    QFETCH(QString, flags);
    QFETCH(bool, hasStatus);

    ListFixture list;
    const auto call = MakeCall(QStringLiteral("c1"), ICall::CallState(state), direction);
    // 65 seconds is one minute and five seconds, the "01:05" at the start of the hold and transfer
    // status texts below.
    call->duration = 65;
    list.Announce(call);
    QString seen;
    // The role order must match the character order described at the "flags" column. Joining the
    // answers into one string makes a failure show all eight flags at once.
    for (const char *role : { "isAnswerable", "isContinuable", "isCloseable", "isHideable",
             "isMuteable", "isDisconnecting", "isOnHold", "isTransferred" })
        seen += list.Role(0, role).toBool() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(seen, flags);
    QCOMPARE(list.Role(0, "isIncoming").toBool(), direction == 1);
    const QString status = list.Role(0, "status").toString();
    QCOMPARE(!status.isEmpty(), hasStatus);
    if (state == ICall::HOLD)
        QCOMPARE(status, QStringLiteral("01:05, Удержание"));
    if (state == ICall::TRANSFER)
        QCOMPARE(status, QStringLiteral("01:05, Перевод вызова"));
    // Role 280 has no name and no value.
    QVERIFY(!list.model.data(list.model.index(0), Qt::UserRole + 24).isValid());
    QVERIFY(!list.model.roleNames().contains(Qt::UserRole + 24));
}

void TestCallModel::durationText_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");

    // This state has no wording of its own, so the text falls back to the formatted duration, here
    // zero seconds.
    QTest::newRow("offered shows the duration") << 1 << 0 << "00:00";
    QTest::newRow("ringing") << 2 << 0 << "Входящий вызов";
    QTest::newRow("dialing") << 3 << 0 << "Набор";
    QTest::newRow("proceeding") << 4 << 0 << "Соединение";
    QTest::newRow("alerting") << 5 << 0 << "Дозвон";
    QTest::newRow("connecting") << 6 << 0 << "Дозвон";
    QTest::newRow("just answered") << 8 << 0 << "00:00";
    // 3605 seconds is 3600 + 5, giving one hour, no minutes and five seconds. The hour appears
    // without a leading zero, and shorter calls have no hour part, as 75 seconds becoming "01:15"
    // shows.
    QTest::newRow("an hour and five seconds") << 8 << 3605 << "1:00:05";
    QTest::newRow("held") << 9 << 75 << "01:15";
    // The ten seconds here and in the next row must not appear: once a call is ending, the state's
    // wording replaces the elapsed time.
    QTest::newRow("disconnecting") << 11 << 10 << "Отключение...";
    QTest::newRow("disconnected") << 12 << 10 << "Вызов завершен";
    QTest::newRow("making a conference") << 14 << 0 << "Создание конференции...";
    QTest::newRow("entering a conference") << 15 << 0 << "Подключение к конференции...";
}

void TestCallModel::durationText()
{
    QFETCH(int, state);
    QFETCH(int, seconds);
    QFETCH(QString, text);

    ListFixture list;
    const auto call = MakeCall(QStringLiteral("c1"), ICall::CallState(state));
    call->duration = seconds;
    list.Announce(call);
    QCOMPARE(list.Role(0, "duration").toString(), text);
}

void TestCallModel::rowsFollowTheCalls()
{
    ListFixture list;
    QSignalSpy created(&list.model, &CallModel::callCreated);

    // The `hidden` mark is set before the announcement, so the model must neither add a row nor
    // emit callCreated for this call.
    const auto hidden = MakeCall(QStringLiteral("hidden"), ICall::RINGING);
    hidden->hidden = true;
    list.Announce(hidden);
    QCOMPARE(list.model.rowCount(), 0);
    QCOMPARE(created.count(), 0);

    const auto first = MakeCall(QStringLiteral("first"), ICall::CONNECTED, 2);
    first->active = true;
    list.Announce(first);
    const auto second = MakeCall(QStringLiteral("second"), ICall::RINGING);
    list.Announce(second);
    QCOMPARE(list.Ids(), QStringList({ "first", "second" }));
    QCOMPARE(created.count(), 2);
    // A listed row has its window controller at once, before any positioner is registered for it.
    QVERIFY(list.model.controllerAt(0));

    // A call that becomes active moves to the top.
    first->Deactivate();
    // Only the activation is expected to reorder the rows; the state is set first so that the call
    // is in talk when it becomes active.
    second->SetState(ICall::CONNECTED);
    second->Activate();
    QCOMPARE(list.Ids(), QStringList({ "second", "first" }));

    // An active call arrives on top.
    const auto third = MakeCall(QStringLiteral("third"), ICall::DIALING, 2);
    // Set before Announce, since the place of a new row depends on it: `second` arrived inactive
    // and went to the end, whereas this call goes to row 0.
    third->active = true;
    list.Announce(third);
    QCOMPARE(list.Ids(), QStringList({ "third", "second", "first" }));

    // callFinished belongs to the change to DISCONNECTED and not to the removal, so it is counted
    // before the call is withdrawn.
    QSignalSpy finished(&list.model, &CallModel::callFinished);
    second->SetState(ICall::DISCONNECTED);
    QCOMPARE(finished.count(), 1);
    list.Withdraw(second);
    QCOMPARE(list.Ids(), QStringList({ "third", "first" }));
    // Withdrawing a call twice, or one never listed, changes nothing.
    list.Withdraw(second);
    list.Withdraw(hidden);
    QCOMPARE(list.model.rowCount(), 2);
}

void TestCallModel::sidePanelListsWhatTheCardDoesNotShow()
{
    ListFixture list;
    const auto [active, held] = list.AnnounceActiveAndHeld();
    const auto ringing = MakeCall(QStringLiteral("ringing"), ICall::RINGING);
    list.Announce(ringing);

    // The spy starts after all three calls are listed, so the changes it counts come from the
    // focus switch and not from setting up the rows.
    QSignalSpy changed(&list.model, &QAbstractItemModel::dataChanged);
    list.model.setIsCallcardFocused(true);
    // One signal must cover the switch, and its third argument, the role list, names visibility
    // alone, so views need not reread the other roles.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int> { CallModel::IsVisibleRole });
    // With the card in front, the active call is already shown there, so its row is left out of
    // the panel while the held call's row stays.
    QCOMPARE(list.Role(0, "isVisible").toBool(), false);
    QCOMPARE(list.Role(1, "isVisible").toBool(), true);
    // A ringing call is listed only once hidden, and only while the user may be disturbed.
    QCOMPARE(list.Role(2, "isVisible").toBool(), false);
    list.model.hide(2);
    QCOMPARE(list.Role(2, "isVisible").toBool(), true);
    // The flag changes before the signal, so whoever rereads it on the signal gets the new value.
    // Being occupied takes the hidden ringing call off the panel again.
    list.occupied = true;
    list.status->Change();
    QCOMPARE(list.Role(2, "isVisible").toBool(), false);

    list.model.setIsCallcardFocused(false);
    QCOMPARE(list.Role(0, "isVisible").toBool(), true);
    // Writing the same value again announces nothing.
    changed.clear();
    list.model.setIsCallcardFocused(false);
    QCOMPARE(changed.count(), 0);
}

void TestCallModel::commandsReachTheRowsCall()
{
    ListFixture list;
    const auto call = MakeCall(QStringLiteral("c1"), ICall::RINGING);
    list.Announce(call);

    // The ringing state does not filter anything at this level: the commands below go to the call
    // as given, even those that make little sense before an answer.
    list.model.answerCall(0, false);
    list.model.answerCall(0, true);
    list.model.hold(0);
    list.model.unhold(0);
    // Continuing a call is the same operation as taking it off hold, which is why "UnHold" appears
    // twice in the expected list.
    list.model.continueCall(0);
    list.model.mute(0);
    list.model.unmute(0);
    list.model.turnCamOn(0);
    list.model.turnCamOff(0);
    list.model.dropCall(0);
    list.model.hide(0);
    // Rows out of range and unknown identifiers reach no call.
    list.model.dropCall(1);
    list.model.dropCall(-1);
    // Transfer is addressed by identifier and not by row, so its failing case is an identifier
    // that no listed call has.
    list.model.transferCall(QStringLiteral("nobody"));
    list.model.transferCall(QStringLiteral("c1"));
    // The eleven row commands and one transfer give twelve entries. Comparing the full list also
    // shows that the three stray commands left no trace and that nothing was sent twice.
    QCOMPARE(call->operations,
        QStringList({ "Answer(false)", "Answer(true)", "Hold", "UnHold", "UnHold", "Mute", "UnMute",
            "StartVideo", "StopVideo", "Drop(0)", "Hide", "Transfer" }));
}

void TestCallModel::makingACallCurrentActivatesThatCall()
{
    // A floating window's double click: the card is to show that call, not the active one.
    ListFixture list;
    const auto [active, held] = list.AnnounceActiveAndHeld();
    // The spy checks that the call really announced its activation, in addition to the command
    // being recorded.
    QSignalSpy activated(held.data(), &ICall::activated);

    list.model.makeCurrent(1);
    QCOMPARE(held->operations, QStringList({ "Activate" }));
    QCOMPARE(activated.count(), 1);
    QVERIFY(active->operations.isEmpty());
    // The activated call's row moves to the top; rows out of range reach no call.
    QCOMPARE(list.Ids(), QStringList({ "held", "active" }));
    // Two rows are listed, so 2 is one past the end and -1 lies before the start; the unchanged
    // operations list proves that neither reached the held call.
    list.model.makeCurrent(2);
    list.model.makeCurrent(-1);
    QCOMPARE(held->operations, QStringList({ "Activate" }));
}

void TestCallModel::joiningNeedsAnotherActiveAudioCall()
{
    ListFixture list;
    const auto held = MakeCall(QStringLiteral("held"), ICall::HOLD, 2);
    list.Announce(held);
    QCOMPARE(list.Role(0, "isTransferable").toBool(), false);
    // Without an active call there is nobody to join to, and the text is empty.
    QCOMPARE(list.model.getActiveCallNumber(), QString());

    const auto active = MakeCall(QStringLiteral("active"), ICall::CONNECTED, 2);
    active->active = true;
    active->contact = KnownContext(QStringLiteral("74951112233"), QStringLiteral("Борис"));
    // The active call is placed on top, moving the held one from row 0 to row 1; the checks below
    // use the new numbers.
    list.Announce(active);
    QCOMPARE(list.Role(1, "isTransferable").toBool(), true);
    QCOMPARE(list.Role(0, "isTransferable").toBool(), false);
    // Despite its name, the method returns the contact's name when the address book knows the
    // caller.
    QCOMPARE(list.model.getActiveCallNumber(), QStringLiteral("Борис"));

    // Video on either side rules out joining. Each side is tried alone and reset afterwards, so
    // each refusal has a single cause.
    active->video = true;
    QCOMPARE(list.Role(1, "isTransferable").toBool(), false);
    active->video = false;
    held->video = true;
    QCOMPARE(list.Role(1, "isTransferable").toBool(), false);
    held->video = false;
    // With both calls back to audio, the state is the remaining reason for refusal: a call that is
    // still ringing cannot be joined.
    held->state = ICall::RINGING;
    QCOMPARE(list.Role(1, "isTransferable").toBool(), false);
}

void TestCallModel::contactShowsAndItsChangesUpdateTheRow()
{
    ListFixture list;
    const auto unknown = MakeCall(QStringLiteral("plain"), ICall::CONNECTED);
    // This context carries a number but no address-book contact, which is the case where "isKnown"
    // is false.
    unknown->contact = common::contact::CreateInstance(QStringLiteral("79161234567"), QString());
    list.Announce(unknown);
    // Without an address-book contact the row still shows its number, state and buttons.
    QCOMPARE(list.Role(0, "number").toString(), QStringLiteral("79161234567"));
    QCOMPARE(list.Role(0, "isKnown").toBool(), false);
    QCOMPARE(list.Role(0, "duration").toString(), QStringLiteral("00:00"));
    QCOMPARE(list.Role(0, "isContinuable").toBool(), true);

    const auto known = MakeCall(QStringLiteral("known"), ICall::CONNECTED);
    const auto context = KnownContext(QStringLiteral("74951112233"), QStringLiteral("Борис"));
    known->contact = context;
    // The call is not active, so it is added below the first one, as row 1.
    list.Announce(known);
    QCOMPARE(list.Role(1, "name").toString(), QStringLiteral("Борис"));
    QCOMPARE(list.Role(1, "isKnown").toBool(), true);
    QCOMPARE(list.Role(1, "jobOrCompany").toString(), QStringLiteral("Инженер"));
    QCOMPARE(list.Role(1, "contactId").toString(), QStringLiteral("contact-74951112233"));
    QCOMPARE(list.Role(1, "initials").toString(), QStringLiteral("Б"));

    // The context's first change already updates the row.
    QSignalSpy changed(&list.model, &QAbstractItemModel::dataChanged);
    emit context->changed();
    QCOMPARE(changed.count(), 1);
    // The first argument is the top-left index of the change. It must be the row of the call whose
    // context changed, and the unrelated row 0 must not be reported in its place.
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);

    // A row whose call is gone yields nothing.
    QVERIFY(!list.model.data(list.model.index(5), CallModel::NameRole).isValid());
}

void TestCallModel::refreshStopsAfterTheLastRow()
{
    ListFixture list;
    const auto call = MakeCall(QStringLiteral("c1"), ICall::CONNECTED);
    list.Announce(call);
    QSignalSpy changed(&list.model, &QAbstractItemModel::dataChanged);
    // The limit only bounds the wait, which ends as soon as the model's own timer reports a
    // change. That refresh names just the two roles whose text contains the running time.
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 30000);
    QCOMPARE(changed.first().at(2).value<QList<int>>(),
        QList<int>({ CallModel::DurationRole, CallModel::StatusRole }));
    list.Withdraw(call);
    // The timer is looked up as a QObject child of the model, so the test depends on the model
    // remaining its parent.
    auto *timer = list.model.findChild<QTimer *>();
    // Removing the last call does not stop the timer directly. It is still running here and stops
    // later, once it finds no rows left.
    QVERIFY(timer && timer->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 30000);
}

namespace {

/// One floating window's controller over a scripted call, with both placement groups on a
/// fixed screen.
struct WindowFixture
{
    // Declared before the controller, which receives raw pointers to both groups, so that the
    // groups are destroyed after it.
    std::pair<std::unique_ptr<ks::gui::callcard::FloatingWidgetDisposer>,
        std::unique_ptr<ks::gui::callcard::FloatingWidgetDisposer>>
        groups = ks::gui::callcard::FloatingWidgetDisposer::CreatePair({}, [] {
            // A single made-up screen keeps placement independent of the monitors of the machine
            // running the tests.
            ks::gui::callcard::ScreenAreas screens;
            screens.available = { QRect(0, 0, 1920, 1080) };
            screens.primary = 0;
            return screens;
        });
    int activations = 0;
    // Read through a callback whenever the controller asks, so a test sets it before Start() for
    // it to count at the first show.
    bool activateCall = false;
    FloatingCallPosition position;
    QSharedPointer<ListedCall> call = MakeCall(QStringLiteral("c1"), ICall::NONE);
    std::unique_ptr<FloatingCallController> controller;

    WindowFixture()
    {
        position.setWidth(300);
        position.setHeight(150);
        FloatingCallController::Placement placement;
        placement.first = groups.first.get();
        placement.second = groups.second.get();
        placement.activateCall = [this] { return activateCall; };
        // Activation is counted instead of performed, so tests can check how often it was
        // requested.
        placement.activate = [this](QObject *) { ++activations; };
        controller = std::make_unique<FloatingCallController>(placement);
        controller->setCallcardIsFocused(false);
        controller->setCallpageIsFocused(false);
    }
    /// Hands the controller the call in its first state, and the window.
    void Start(ICall::CallState state)
    {
        // The state is written directly before the call is handed over, so the controller first
        // meets the call in that state and sees no change from NONE.
        call->state = state;
        controller->setCall(call);
        // The window comes last, when the controller already knows the call. Spies on its signals
        // have to be connected before Start() to catch the first show.
        controller->setPositioner(&position);
    }
    /// Records in `commands` the order in which the window is told to show and hide.
    void RecordCommands()
    {
        QObject::connect(&position, &FloatingCallPosition::show,
            [this] { commands.append(QStringLiteral("show")); });
        QObject::connect(&position, &FloatingCallPosition::hide,
            [this] { commands.append(QStringLiteral("hide")); });
    }
    // One list for both signals keeps their relative order, which two separate spies would lose.
    QStringList commands;
};

} // namespace

void TestCallModel::floatingWindowDecisions_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("callcardFocused");
    QTest::addColumn<bool>("callpageFocused");
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("shown");

    // The first two rows have focus elsewhere, where the window shows whatever the state. The
    // later rows keep the card's window in front, so the answer depends on the state and on
    // whether this is the card's call.
    QTest::newRow("ringing, window elsewhere") << 2 << false << false << false << true;
    QTest::newRow("talking, window elsewhere") << 8 << false << false << false << true;
    QTest::newRow("ringing other call, dialer in front") << 2 << true << false << false << true;
    // An unanswered call still needs attention and shows over the dialer, while a call in talk
    // that is not on the card stays hidden.
    QTest::newRow("talking other call, dialer in front") << 8 << true << false << false << false;
    // Of the ringing cases, only this one hides the window: the call is the card's own and its
    // page is in front, so the user already sees it. With the page behind, as in the next row, the
    // window shows.
    QTest::newRow("ringing card call, card in front") << 2 << true << true << true << false;
    QTest::newRow("ringing card call, card behind") << 2 << true << false << true << true;
    QTest::newRow("talking card call, card behind") << 8 << true << false << true << false;
    QTest::newRow("dialing other call, dialer in front") << 3 << true << true << false << true;
}

void TestCallModel::floatingWindowDecisions()
{
    QFETCH(int, state);
    QFETCH(bool, callcardFocused);
    QFETCH(bool, callpageFocused);
    QFETCH(bool, current);
    QFETCH(bool, shown);

    WindowFixture window;
    QSignalSpy shows(&window.position, &FloatingCallPosition::show);
    // Focus and current call are set before Start(), so the controller's first decision is made
    // with all its inputs in place.
    window.controller->setCallpageIsFocused(callpageFocused);
    window.controller->setCallcardIsFocused(callcardFocused);
    if (current)
        window.controller->setCurrentCall(window.call);
    window.Start(ICall::CallState(state));
    // The decision can be read at once, but the show signal comes later through the event loop,
    // which is why it is awaited separately.
    QCOMPARE(window.controller->isShown(), shown);
    if (shown)
        QTRY_VERIFY(!shows.isEmpty());
    // Focus moving away shows every call's window.
    window.controller->setCallcardIsFocused(false);
    QVERIFY(window.controller->isShown());
}

void TestCallModel::floatingWindowOfAnAbandonedCallStaysHidden()
{
    WindowFixture window;
    window.Start(ICall::RINGING);
    QVERIFY(window.controller->isShown());
    QSignalSpy hides(&window.position, &FloatingCallPosition::hide);
    // The state is written by hand and then announced, taking the call from ringing to
    // disconnecting without ever being answered.
    window.call->state = ICall::DISCONNECTING;
    emit window.call->stateChanged();
    QVERIFY(!window.controller->isShown());
    QTRY_VERIFY(!hides.isEmpty());
    // Focus leaving the card and the user becoming free are both events that could show a window;
    // neither may bring back one whose call is ending.
    window.controller->setCallcardIsFocused(false);
    window.controller->setUserIsOccupied(false);
    QVERIFY(!window.controller->isShown());
}

void TestCallModel::floatingWindowClosedByTheUserStaysClosed()
{
    WindowFixture window;
    window.Start(ICall::CONNECTED);
    QVERIFY(window.controller->isShown());
    window.position.setIsClosed(true);
    // Created after the window was closed, so the show from Start() that was already delivered is
    // not counted.
    QSignalSpy shows(&window.position, &FloatingCallPosition::show);
    window.controller->setCallcardIsFocused(true);
    window.controller->setCallcardIsFocused(false);
    window.call->SetState(ICall::HOLD);
    // Showing is asynchronous, so a count taken immediately would be zero even if a show were on
    // its way. The wait gives it time to arrive.
    QTest::qWait(50);
    QCOMPARE(shows.count(), 0);
}

void TestCallModel::answeredCallShowsAgainLaterAndActivatesOnlyFirst()
{
    WindowFixture window;
    window.activateCall = true;
    window.RecordCommands();
    window.Start(ICall::RINGING);
    QTRY_COMPARE(window.commands, QStringList { "show" });
    // The first show activates the window because the callback allows it; the count must still be
    // 1 at the end, after the window has been shown twice more.
    QCOMPARE(window.activations, 1);

    window.call->SetState(ICall::ANSWERING);
    QTRY_COMPARE(window.commands.count("show"), 2);
    // The earlier shows are dropped, so the counts below concern only the move to the connected
    // state.
    window.commands.clear();
    window.call->SetState(ICall::CONNECTED);
    // Hidden at once, shown again once placed by the other group.
    QTRY_COMPARE(window.commands.count("show"), 1);
    QCOMPARE(window.commands.last(), QStringLiteral("show"));
    // The number of hides is left open; what matters is that at least one took place and that the
    // last command was a show.
    QVERIFY(window.commands.count("hide") >= 1);
    QCOMPARE(window.activations, 1);
}

void TestCallModel::occupiedUserKeepsANewRingingWindowHidden()
{
    ListFixture list;
    // The flag is set and announced before the call exists, so the new row's controller has to
    // start out knowing that the user is occupied.
    list.occupied = true;
    list.status->Change();
    const auto call = MakeCall(QStringLiteral("c1"), ICall::RINGING);
    list.Announce(call);
    FloatingCallPosition position;
    QSignalSpy shows(&position, &FloatingCallPosition::show);
    list.model.registerPositioner(0, &position);
    QVERIFY(!list.model.controllerAt(0)->isShown());
    list.occupied = false;
    // The ringing call was held back and not dropped: once the user is free its window appears,
    // and exactly one show reaches the positioner.
    list.status->Change();
    QVERIFY(list.model.controllerAt(0)->isShown());
    QTRY_COMPARE(shows.count(), 1);
}

// Supplies main() with the application object and event loop that the QTRY checks and the timer
// need. The moc output is included below because the Q_OBJECT class is declared in this source
// file.
QTEST_MAIN(TestCallModel)
#include "tst_callmodel.moc"
