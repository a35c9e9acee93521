/*
 * Follows calls from admission into the list model through search, sorting and filtering to the
 * card object that a mapper fills. Calls are built from CallSpec values and handed straight to the
 * list's watcher slots, which a subclass makes public, so a test decides when calls come, change
 * and go. The environment supplies contact contexts, day sections and, in the search tests, a
 * searcher whose answers the test emits itself. The sort proxy sits on either the list or the
 * search model, and the mapper reads rows through the proxy. Timer-driven steps are awaited
 * through the event loop.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "callhistoryfixture.h"
#include "libks/addressbook/historycontactcontext.h"
#include "libks/call/callssearcher.h"
#include "models/calllog/callloglistmodel.h"
#include "models/calllog/calllogobjectmapper.h"
#include "models/calllog/calllogsearchlistmodel.h"
#include "models/calllog/calllogsortproxymodel.h"

using namespace Models;
using callhistory::CallSpec;
using ks::chat::IMessagePtr;
using ks::chat::IMessagePtrList;

namespace {

/// A call the history admits: a call id, and what the test says.
IMessagePtr CallLogCall(const QString &sid, int minutesBefore, const QJsonObject &extra = {})
{
    CallSpec spec;
    spec.sid = sid;
    spec.minutesBefore = minutesBefore;
    spec.extra = extra;
    // An explicit callId, 0 included, is kept; the default 7 just makes an ordinary call
    // admissible.
    if (!spec.extra.contains(QStringLiteral("callId")))
        spec.extra.insert(QStringLiteral("callId"), 7);
    return callhistory::MakeCall(spec);
}

/// The history's view of the client: a context per number, and a fixed day grouping.
QSharedPointer<CallLogEnvironment> CallLogTestEnvironment()
{
    auto environment = QSharedPointer<CallLogEnvironment>::create();
    auto contexts = QSharedPointer<
        QHash<QString, ks::addressbook::contact::IAddressBookContactContextPtr>>::create();
    // The map is shared by value with the lambda and so outlives this function. Asking twice for a
    // number returns the same context object, which contextChangesReachEveryRowOfTheirNumber
    // depends on.
    environment->contactContext = [contexts](const QString &number) {
        // A reference into the map: the first look-up inserts a null entry, and the assignment
        // below fills that entry.
        auto &context = (*contexts)[number];
        if (!context)
            context = ks::addressbook::contact::HistoryContactContext::Create(number, QString());
        return context;
    };
    // Compares with a fixed day instead of today, so the expected sections do not depend on when
    // the test runs.
    environment->dateSection = [](const QDateTime &when) {
        return when.date() == callhistory::kNoon.date() ? 0 : 7;
    };
    return environment;
}

/// The list model with its protected watcher slots reachable.
class CallLogTestList : public CallLogListModel
{
public:
    using CallLogListModel::clear;
    using CallLogListModel::onCallsAdded;
    using CallLogListModel::onCallsRemoved;
    using CallLogListModel::onCallsUpdated;
};

// Reads through the model interface, so it gives the arrival order for a list and the displayed
// order for a proxy.
QStringList CallLogRowIds(const QAbstractItemModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.index(row, 0).data(CallLogListModel::IdentifierRole).toString());
    return ids;
}

/// One step of an admission script: "+a" admits call a, "+a:g3" with group key 3,
/// "+a:hidden", "+a:noid", "+a:vcs" (a meeting without a call id), "-a" removes a,
/// "~a" delivers a again as an update, "0" adds a null entry.
IMessagePtrList CallLogScriptBatch(const QString &batch, const QChar &kind)
{
    // The same batch text is read once per sign, and steps with another sign are passed over.
    // "+a:g3" becomes the id "a" with groupKey 3.
    IMessagePtrList calls;
    for (const QString &step : batch.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QStringLiteral("0") && kind == QLatin1Char('+')) {
            calls.append(nullptr);
            continue;
        }
        if (step.front() != kind)
            continue;
        const QStringList parts = step.mid(1).split(QLatin1Char(':'));
        QJsonObject extra;
        for (const QString &flag : parts.mid(1)) {
            if (flag.startsWith(QLatin1Char('g')))
                extra.insert(QStringLiteral("groupKey"), flag.mid(1).toInt());
            else if (flag == QStringLiteral("hidden"))
                extra.insert(QStringLiteral("hidden"), true);
            else if (flag == QStringLiteral("noid"))
                extra.insert(QStringLiteral("callId"), 0);
            else if (flag == QStringLiteral("vcs")) {
                // The call id is set to 0 outright, because CallLogCall would otherwise add its
                // default and the row would no longer test the meeting alone.
                extra.insert(QStringLiteral("callId"), 0);
                extra.insert(QStringLiteral("vcs"), QJsonObject { { QStringLiteral("id"), "m1" } });
            }
        }
        // The place in the batch becomes the age in minutes, a null entry included: in "+a 0 +b" a
        // gets 0 and b gets 2.
        calls.append(CallLogCall(parts.first(), int(calls.size()), extra));
    }
    return calls;
}

} // namespace

class TestCallLog : public QObject
{
    Q_OBJECT

private slots:
    void admission_data();
    void admission();
    void updatesRefreshTheRowOrAdmitIt();
    void entryChangesReachTheirRow();
    void rowsSharingALocalIdAreFoundUntilTheLastGoes();
    void contextChangesReachEveryRowOfTheirNumber();
    void rolesAndIcons();
    void durationTexts_data();
    void durationTexts();
    void refreshesOnEmptyModelEmitNothing();
    void selectedRowRefreshFollowsTheSelectedId();
    void searchWaitsForTheLastChangeAndDropsLateAnswers();
    void searchPagesAfterTheSmallestIdUntilExhausted();
    void proxySortsNewestFirstWithUndatedLast();
    void proxySwitchesSourceWithTheFilter();
    void dateFilters_data();
    void dateFilters();
    void secondItemOfAMessageReusesItsWaveform();
    void mapperFillsTheCardAndFollowsItsItem();
    void mapperMovesBetweenTargets();
};

void TestCallLog::admission_data()
{
    QTest::addColumn<QStringList>("batches");
    QTest::addColumn<QStringList>("rows");

    // The second a is a separate object with the same server id, so duplicates are recognised by
    // identity of the message, not of the pointer.
    QTest::newRow("null and duplicates in one batch")
        << QStringList { "+a 0 +b +a" } << QStringList { "a", "b" };
    QTest::newRow("delivered again in a later batch")
        << QStringList { "+a +b", "+b +c" } << QStringList { "a", "b", "c" };
    QTest::newRow("hidden and without a call id")
        << QStringList { "+a:hidden +b:noid +c" } << QStringList { "c" };
    QTest::newRow("a meeting is shown without a call id")
        << QStringList { "+m:vcs" } << QStringList { "m" };
    // The first call of a group takes the row: b shares key 3 with a and is left out, c has key 4.
    QTest::newRow("one row per call group")
        << QStringList { "+a:g3 +b:g3 +c:g4" } << QStringList { "a", "c" };
    // Three batches, because within one batch additions run before removals; a's removal has to
    // free key 5 for b.
    QTest::newRow("group admitted again once its row is gone")
        << QStringList { "+a:g5", "-a", "+b:g5" } << QStringList { "b" };
}

void TestCallLog::admission()
{
    QFETCH(QStringList, batches);
    QFETCH(QStringList, rows);
    CallLogTestList model;
    // Set before the first call arrives, since rows take their contact context and day section
    // from it.
    model.setEnvironment(CallLogTestEnvironment());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const QString &batch : batches) {
        model.onCallsAdded(CallLogScriptBatch(batch, QLatin1Char('+')));
        model.onCallsRemoved(CallLogScriptBatch(batch, QLatin1Char('-')));
    }
    QCOMPARE(CallLogRowIds(model), rows);
    QVERIFY(!model.busy());
}

void TestCallLog::updatesRefreshTheRowOrAdmitIt()
{
    CallLogTestList model;
    model.setEnvironment(CallLogTestEnvironment());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.onCallsAdded({ CallLogCall("a", 1), CallLogCall("b", 2) });
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    const IMessagePtr newerB = CallLogCall("b", 2);
    // One batch mixes a known and an unknown call: b is replaced in its row, c is appended, hence
    // a single insertion.
    model.onCallsUpdated({ newerB, CallLogCall("c", 3) });
    QCOMPARE(CallLogRowIds(model), QStringList({ "a", "b", "c" }));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.getCallLogItem(newerB)->GetMessage(), newerB); // the row took the new object
    QVERIFY(std::any_of(changed.cbegin(), changed.cend(),
        [](const QList<QVariant> &args) { return args.at(0).toModelIndex().row() == 1; }));
    // The replaced object is no longer what the row is found by, the message still is.
    QCOMPARE(model.rowOf(CallLogCall("b", 9)), 1);

    model.onCallsRemoved({ newerB });
    QCOMPARE(CallLogRowIds(model), QStringList({ "a", "c" }));
    // c moved from row 2 to row 1 when b went; the look-up by message has to follow.
    QCOMPARE(model.rowOf(CallLogCall("c", 0)), 1);
}

// An entry's own changes reach its row after a row before it went, and a sent call that gets
// its server id stays the same row.
void TestCallLog::entryChangesReachTheirRow()
{
    CallLogTestList model;
    model.setEnvironment(CallLogTestEnvironment());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    CallSpec unsent;
    unsent.localId = "loc-d";
    unsent.extra = { { "callId", 8 } };
    const IMessagePtr a = CallLogCall("a", 1);
    const IMessagePtr c = CallLogCall("c", 3);
    model.onCallsAdded({ a, CallLogCall("b", 2), c, callhistory::MakeCall(unsent) });
    model.onCallsRemoved({ a });
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // c was added as row 2 and is now row 1, so a row number remembered at insertion would be
    // wrong here.
    emit c->changed();
    QVERIFY(std::any_of(changed.cbegin(), changed.cend(),
        [](const QList<QVariant> &args) { return args.at(0).toModelIndex().row() == 1; }));

    // Keeps the local id and adds a server id. The local id ties it to the waiting row, so the
    // update replaces that entry instead of adding a fourth.
    CallSpec sent = unsent;
    sent.sid = "d";
    const IMessagePtr confirmed = callhistory::MakeCall(sent);
    model.onCallsUpdated({ confirmed });
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.rowOf(confirmed), 2);
    QCOMPARE(model.getCallLogItem(confirmed)->GetMessage(), confirmed);
    // Built from the server id alone: after the update the row must also be found by that id.
    QCOMPARE(model.rowOf(CallLogCall("d", 0)), 2);
}

// Rows of other server ids may share a local id: a call without a server id is the same
// message as any of them, as long as one is left.
void TestCallLog::rowsSharingALocalIdAreFoundUntilTheLastGoes()
{
    CallLogTestList model;
    model.setEnvironment(CallLogTestEnvironment());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto shared = [](const QString &sid, int minutesBefore) {
        CallSpec spec;
        spec.sid = sid;
        spec.minutesBefore = minutesBefore;
        spec.localId = "loc-x";
        spec.extra = { { "callId", 7 } };
        return callhistory::MakeCall(spec);
    };
    const IMessagePtr a = shared("a", 1);
    const IMessagePtr b = shared("b", 2);
    const IMessagePtr c = shared("c", 3);
    const IMessagePtr unsent = shared(QString(), 4);
    model.onCallsAdded({ a, b, c, unsent });
    QCOMPARE(CallLogRowIds(model), QStringList({ "a", "b", "c" }));
    // unsent was not admitted, because its local id already has rows; it resolves to the first of
    // them.
    QCOMPARE(model.rowOf(unsent), 0);

    // The first row of the local id goes, then one behind it: the rest still answer.
    model.onCallsRemoved({ a });
    QCOMPARE(model.rowOf(unsent), 0);
    model.onCallsRemoved({ c });
    QCOMPARE(model.rowOf(unsent), 0);
    model.onCallsRemoved({ b });
    // With a, b and c gone nothing carries the local id any more, so the next line can admit
    // unsent as a row of its own.
    QCOMPARE(model.rowOf(unsent), -1);
    model.onCallsAdded({ unsent });
    QCOMPARE(model.rowCount(), 1);
    // The match also works the other way: the row has no server id, so a call with id d and the
    // same local id finds it.
    QCOMPARE(model.rowOf(shared("d", 5)), 0);
    // A row of the local id admitted after a look-up without a server id is found by the next.
    model.onCallsRemoved({ unsent });
    model.onCallsAdded({ shared("e", 6) });
    QCOMPARE(model.rowOf(shared(QString(), 7)), 0);
}

void TestCallLog::contextChangesReachEveryRowOfTheirNumber()
{
    CallLogTestList model;
    model.setEnvironment(CallLogTestEnvironment());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const IMessagePtr a = CallLogCall("a", 1);
    const IMessagePtr c = CallLogCall("c", 3);
    model.onCallsAdded({ a, CallLogCall("b", 2), c });
    const auto shared = model.getCallLogItem(a)->GetContactContext();
    // Both calls have the same default number and so the same context object.
    QCOMPARE(model.getCallLogItem(c)->GetContactContext(), shared);
    // Removing one row of a shared context must not cut off the others: b, now row 0, still
    // listens to it.
    model.onCallsRemoved({ a });
    // c's number changes, and with it its context.
    CallSpec moved;
    moved.sid = "c";
    moved.minutesBefore = 3;
    moved.number = "74957654321";
    moved.extra = { { "callId", 7 } };
    model.onCallsUpdated({ callhistory::MakeCall(moved) });
    const auto own = model.getCallLogItem(c)->GetContactContext();
    QVERIFY(own && own != shared);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Returns the rows touched since the last call and empties the spy. The set folds repeated
    // signals for one row together.
    const auto changedRows = [&changed] {
        QSet<int> rows;
        for (const auto &args : std::as_const(changed))
            rows.insert(args.at(0).toModelIndex().row());
        changed.clear();
        return rows;
    };
    emit shared->changed();
    QCOMPARE(changedRows(), QSet<int> { 0 });
    emit own->changed();
    QCOMPARE(changedRows(), QSet<int> { 1 });
    // The contexts outlive the rows, so clearing has to end the model's interest in their signals.
    model.clear();
    emit shared->changed();
    QCOMPARE(changedRows(), QSet<int> {});
}

void TestCallLog::rolesAndIcons()
{
    CallLogTestList model;
    model.setEnvironment(CallLogTestEnvironment());
    const auto names = model.roleNames();
    // Raw numbers instead of enum names, so a role inserted in the middle, which would shift the
    // later ones, shows up here. With 66 roles from 256 on and no gap the last is 321.
    QCOMPARE(names.size(), 66);
    QCOMPARE(names.value(256), QByteArray("identifier"));
    QCOMPARE(names.value(305), QByteArray("isVoiceMailCall"));
    QCOMPARE(names.value(269), QByteArray("isActiveCall"));
    QCOMPARE(names.value(321), QByteArray("callMessage"));

    CallSpec missed;
    missed.sid = "m";
    missed.answered = false;
    missed.extra = { { "callId", 1 } };
    CallSpec outgoing;
    outgoing.sid = "o";
    outgoing.outgoing = true;
    // Three days back puts the call on another date, which gives section 7 below.
    outgoing.minutesBefore = 60 * 24 * 3;
    outgoing.extra = { { "callId", 2 } };
    model.onCallsAdded(
        { callhistory::MakeCall(missed), callhistory::MakeCall(outgoing), CallLogCall("i", 5) });
    QCOMPARE(model.rowCount(), 3);
    const auto role = [&model](int row, int role) { return model.index(row).data(role); };
    QCOMPARE(role(0, CallLogListModel::IconPathRole).toString(), QString("icons/missed"));
    QCOMPARE(
        role(1, CallLogListModel::IconPathRole).toString(), QString("icons/outgoing-finished"));
    QCOMPARE(
        role(2, CallLogListModel::IconPathRole).toString(), QString("icons/incoming-finished"));
    QCOMPARE(role(0, CallLogListModel::IsMissedCallRole).toBool(), true);
    QCOMPARE(role(1, CallLogListModel::IsOutboundCallRole).toBool(), true);
    QCOMPARE(role(0, CallLogListModel::SectionRole).toInt(), 0);
    QCOMPARE(role(1, CallLogListModel::SectionRole).toInt(), 7);
    QCOMPARE(role(2, CallLogListModel::AbonentNumberRole).toString(), QString("74950001122"));
    // No contact behind the number: the number stands for it, so the row has a face.
    QCOMPARE(role(2, CallLogListModel::ContactIdRole).toString(), QString("74950001122"));
    QCOMPARE(role(2, CallLogListModel::SearchFilterRole).toString(), QString());
    QCOMPARE(role(2, CallLogListModel::IsRecordedCallRole).toBool(), false);
    QVERIFY(!role(2, CallLogListModel::CallMessageRole).value<IMessagePtr>().isNull());
    // Outside the roles and rows: nothing.
    QVERIFY(!role(2, CallLogListModel::CallMessageRole + 1).isValid());
    QVERIFY(!model.index(3).data(CallLogListModel::IdentifierRole).isValid());
}

void TestCallLog::durationTexts_data()
{
    QTest::addColumn<bool>("outgoing");
    QTest::addColumn<bool>("answered");
    // The rows use 1 for a call still going on and 3 for one that is over.
    QTest::addColumn<int>("state");
    // A negative value means that the call gets no end time.
    QTest::addColumn<int>("talkSeconds");
    QTest::addColumn<QString>("text");

    // 65 seconds are 1 minute and 5 seconds.
    QTest::newRow("over") << false << true << 3 << 65 << QString("1 мин. 5 сек.");
    QTest::newRow("in progress") << false << true << 1 << 65
                                 << QString("Активный вызов, 1 мин. 5 сек.");
    QTest::newRow("ringing") << true << false << 1 << -1 << QString("Активный вызов");
    // Without talk time the direction decides: an unanswered outgoing call has a text, an
    // unanswered incoming one stays empty.
    QTest::newRow("cancelled") << true << false << 3 << -1 << QString("Отмененный вызов");
    QTest::newRow("missed") << false << false << 3 << -1 << QString();
}

void TestCallLog::durationTexts()
{
    QFETCH(bool, outgoing);
    QFETCH(bool, answered);
    QFETCH(int, state);
    QFETCH(int, talkSeconds);
    QFETCH(QString, text);
    CallSpec spec;
    spec.sid = "d";
    spec.outgoing = outgoing;
    spec.answered = answered;
    spec.state = state;
    spec.extra = { { "callId", 3 } };
    // The in-progress row gets an end time as well, which pins its text to 65 seconds regardless
    // of the clock. JSON numbers are doubles, and the milliseconds do not fit an int.
    if (talkSeconds >= 0)
        spec.extra.insert(
            "end", double(callhistory::kNoon.addSecs(talkSeconds).toMSecsSinceEpoch()));
    CallLogTestList model;
    model.setEnvironment(CallLogTestEnvironment());
    model.onCallsAdded({ callhistory::MakeCall(spec) });
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0).data(CallLogListModel::CallDurationRole).toString(), text);
}

void TestCallLog::refreshesOnEmptyModelEmitNothing()
{
    CallLogTestList model;
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // There is no valid row range to report: with no rows the last row would be -1.
    model.onPresenceUpdated();
    model.onTimeZoneChanged();
    model.onUserChanged();
    model.onServiceStatusChanged();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(model.canFetchMore({}), false); // no watcher
}

void TestCallLog::selectedRowRefreshFollowsTheSelectedId()
{
    CallLogTestList model;
    model.setEnvironment(CallLogTestEnvironment());
    model.onCallsAdded({ CallLogCall("a", 1), CallLogCall("b", 2) });
    QSignalSpy selected(&model, &CallLogListModel::currentSelectedIdChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setCurrentSelectedId("b");
    // Selecting the same id again is not a change, so it sends no second signal.
    model.setCurrentSelectedId("b");
    QCOMPARE(selected.count(), 1);
    // The duration of the selected row (only) is refreshed every second.
    const auto durationRefreshes = [&changed] {
        // Matches the exact role list, so other refreshes, which name more or other roles, are not
        // counted.
        return std::count_if(changed.cbegin(), changed.cend(), [](const QList<QVariant> &args) {
            return args.at(2).value<QList<int>>() ==
                QList<int>({ CallLogListModel::CallDurationRole });
        });
    };
    // The long limit is for slow machines; the wait ends with the first refresh.
    QTRY_VERIFY_WITH_TIMEOUT(durationRefreshes() > 0, 30000);
    for (const auto &args : std::as_const(changed))
        if (args.at(2).value<QList<int>>() == QList<int>({ CallLogListModel::CallDurationRole }))
            QCOMPARE(args.at(0).toModelIndex().row(), 1);
    model.clearSelectedId();
    QCOMPARE(selected.count(), 1);
    // Drops the earlier refreshes, so the check after the wait sees just those made without a
    // selection.
    changed.clear();
    QTest::qWait(1500); // more than a refresh period without a selection
    QCOMPARE(durationRefreshes(), 0);
}

void TestCallLog::searchWaitsForTheLastChangeAndDropsLateAnswers()
{
    auto searcher = QSharedPointer<ks::gui::calllog::CallsSearcher>::create();
    auto environment = CallLogTestEnvironment();
    environment->searcher = [searcher] { return searcher; };
    CallLogSearchListModel model;
    model.setEnvironment(environment);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Comes before the spies, so a reset made here would not be taken for a search.
    model.refreshModel();
    QSignalSpy finished(&model, &CallLogSearchListModel::searchFinished);
    QSignalSpy searches(&model, &QAbstractItemModel::modelReset); // each search starts afresh

    ks::chat::CallsFilter first;
    first.setSearchString("Car");
    ks::chat::CallsFilter last;
    last.setSearchString("Carol");
    constexpr int delay = CallLogSearchListModel::kSearchDelayMs;
    model.StartSearch(first);
    // Part of the delay passes with no event run (however long it really takes, the first
    // change's timer cannot fire): the next change starts the delay afresh.
    QThread::msleep(delay * 6 / 10);
    model.StartSearch(last);
    // Busy is reported from the request on, while the delay is still running.
    QVERIFY(model.busy());
    // A mark due after the first change's delay would have ended and before the second's
    // ends: timers fire in the order they are due, however slow the machine.
    int searchesAtMark = -1;
    // With a delay of 100 the first timer would be due at 100, the second starts at 60 and is due
    // at 160, and this mark falls at 60 + 70 = 130.
    QTimer::singleShot(delay * 7 / 10, &model, [&] { searchesAtMark = int(searches.count()); });
    QTRY_VERIFY_WITH_TIMEOUT(searchesAtMark >= 0, 30000);
    // No search at the mark means that the second request cancelled the first timer.
    QCOMPARE(searchesAtMark, 0);
    QTRY_COMPARE_WITH_TIMEOUT(searches.count(), 1, 30000);
    QCOMPARE(model.GetFilter(), last);

    // An answer for the first filter arrives late: dropped; the last one is taken.
    emit searcher->callsFound(first, { CallLogCall("x", 1) });
    QCOMPARE(model.rowCount(), 0);
    // A late negative answer must not end the running search either, so finished stays empty.
    emit searcher->callsNotFound(first);
    QVERIFY(finished.isEmpty());
    // Answers carry their filter, and equality with the model's current filter is what lets this
    // one in.
    emit searcher->callsFound(last, { CallLogCall("y", 1) });
    QCOMPARE(CallLogRowIds(model), QStringList({ "y" }));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!model.busy());
}

void TestCallLog::searchPagesAfterTheSmallestIdUntilExhausted()
{
    auto searcher = QSharedPointer<ks::gui::calllog::CallsSearcher>::create();
    auto environment = CallLogTestEnvironment();
    environment->searcher = [searcher] { return searcher; };
    CallLogSearchListModel model;
    model.setEnvironment(environment);
    model.refreshModel();
    ks::chat::CallsFilter filter;
    filter.setType(ks::chat::CallsFilter::Missed);
    QSignalSpy searches(&model, &QAbstractItemModel::modelReset);
    model.StartSearch(filter);
    QTRY_COMPARE_WITH_TIMEOUT(searches.count(), 1, 30000);
    emit searcher->callsFound(filter, { CallLogCall("100", 1), CallLogCall("99", 2) });
    // Ids compare by value: 99 is below 100 although "99" sorts after "100" as text.
    QCOMPARE(model.cursor(), QString("99"));
    // A page with calls leaves paging open; it ends with callsNotFound for the same filter.
    QVERIFY(model.canFetchMore({}));
    emit searcher->callsNotFound(filter);
    QVERIFY(!model.canFetchMore({}));
    ks::chat::CallsFilter other = filter;
    other.setSearchString("7495");
    model.StartSearch(other);
    // The second reset marks the start of the new search, which drops the cursor and the exhausted
    // state of the previous filter.
    QTRY_COMPARE_WITH_TIMEOUT(searches.count(), 2, 30000);
    QVERIFY(model.cursor().isEmpty());
    emit searcher->callsFound(other, { CallLogCall("5", 1) });
    QVERIFY(model.canFetchMore({}));
}

void TestCallLog::proxySortsNewestFirstWithUndatedLast()
{
    CallLogTestList list;
    list.setEnvironment(CallLogTestEnvironment());
    CallLogSortProxyModel proxy;
    proxy.setSourceModel(&list);
    // Registers the list as the one to return to when a filter is cleared, separately from being
    // the current source.
    proxy.setCallLogModel(&list);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QJsonObject undated { { "callId", 3 } };
    CallSpec noTime;
    noTime.sid = "u";
    noTime.extra = undated;
    IMessagePtr undatedCall = callhistory::MakeCall(noTime);
    // A message without a time: the chat library gives it no date-time.
    QJsonObject json = undatedCall->GetJson();
    json.remove("time");
    undatedCall = ks::chat::CreateMessageFromJson(json);
    // Arrival order is old, u, same1, new, same2 with ages 30, none, 10, 1 and 10; the list keeps
    // it, so u is row 1.
    list.onCallsAdded({ CallLogCall("old", 30), undatedCall, CallLogCall("same1", 10),
        CallLogCall("new", 1), CallLogCall("same2", 10) });
    QVERIFY(!list.itemAt(1)->callDateTime().isValid());
    // Equal times keep the source order; without a time last.
    const QStringList shown = CallLogRowIds(proxy);
    QCOMPARE(shown, QStringList({ "new", "same1", "same2", "old", "u" }));
    QCOMPARE(proxy.getRow("old"), shown.indexOf("old"));
    QCOMPARE(proxy.getIdByIndex(0), QString("new"));
    QCOMPARE(proxy.getIdByIndex(99), QString());
    proxy.setCurrentSelectedIndex(0);
    // Proxy row 0 is list row 3. The selection is kept as an id, so it does not depend on either
    // numbering.
    QCOMPARE(list.currentSelectedId(), QString("new"));
    QCOMPARE(proxy.currentSelectedIndex(), 0);
    QVERIFY(proxy.GetPlayable(0));
    QVERIFY(!proxy.GetDownloadable(99));
}

void TestCallLog::proxySwitchesSourceWithTheFilter()
{
    CallLogTestList list;
    list.setEnvironment(CallLogTestEnvironment());
    CallLogSearchListModel search;
    search.setEnvironment(CallLogTestEnvironment());
    CallLogSortProxyModel proxy;
    proxy.setSourceModel(&list);
    proxy.setCallLogModel(&list);
    proxy.setCallLogSearchModel(&search);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy about(&proxy, &CallLogSortProxyModel::aboutFilterChange);
    QSignalSpy changed(&proxy, &CallLogSortProxyModel::filterChanged);

    // Formatting and the leading +7 are dropped, leaving the ten digits that are searched for.
    proxy.setSearchString(" +7 (495) 000-11-22 ");
    QCOMPARE(proxy.sourceModel(), &search);
    QCOMPARE(search.GetFilter().searchString(), QString("4950001122"));
    proxy.setSearchString("Carol");
    QCOMPARE(proxy.filter().searchString(), QString("Carol"));
    proxy.setSearchString("Carol"); // the search's own filter: nothing
    // One change for the number and one for Carol; the repeat adds none.
    QCOMPARE(changed.count(), 2);
    proxy.setSearchString("");
    QCOMPARE(proxy.sourceModel(), &list);
    // Only a date range also searches.
    proxy.setDateFilter(CallLogSortProxyModel::Week);
    QCOMPARE(proxy.sourceModel(), &search);
    // The two signals come in pairs, so no announced change is left without its filterChanged.
    QCOMPARE(about.count(), changed.count());
}

void TestCallLog::dateFilters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("daysBack");
    QTest::newRow("today") << int(CallLogSortProxyModel::Today) << 0;
    // Six days back plus today make seven.
    QTest::newRow("week") << int(CallLogSortProxyModel::Week) << 6;
    QTest::newRow("month") << int(CallLogSortProxyModel::Month) << 30;
    // -1 is the test's own mark for a period without a lower bound.
    QTest::newRow("unknown") << int(CallLogSortProxyModel::Unknown) << -1;
}

void TestCallLog::dateFilters()
{
    QFETCH(int, type);
    QFETCH(int, daysBack);
    CallLogSortProxyModel proxy;
    const QDateTime before = QDateTime::currentDateTime();
    proxy.setDateFilter(CallLogSortProxyModel::DateFilter(type));
    const QDateTime from = proxy.getDateFilterSinceDate();
    if (daysBack < 0)
        QVERIFY(!from.isValid());
    else
        QCOMPARE(from, before.date().addDays(-daysBack).startOfDay());
    // The end is compared with a lower limit, as its exact time is not known to the test.
    QVERIFY(proxy.getDateFilterTillDate() >= before);
    const QString fromText = from.isValid() ? from.toString("dd.MM.yyyy") : QString();
    // Today shows one date; the other types show a range, and for unknown the part left of the
    // dash is empty.
    if (type == CallLogSortProxyModel::Today)
        QCOMPARE(proxy.getDateRangeString(), fromText);
    else
        QCOMPARE(proxy.getDateRangeString(),
            fromText + " - " + proxy.getDateFilterTillDate().toString("dd.MM.yyyy"));

    // Clearing keeps the period's type: an empty from date, or " - ".
    proxy.clearDateFilter();
    QVERIFY(!proxy.isDateRangeSet());
    QCOMPARE(proxy.getDateRangeString(),
        type == CallLogSortProxyModel::Today ? QString() : QString(" - "));

    // One day chosen twice covers that whole day.
    const QDate day(2026, 3, 2);
    proxy.setDateFilterRange(day, day);
    QCOMPARE(proxy.getDateFilterSinceDate(), QDateTime(day, QTime(0, 0)));
    QCOMPARE(proxy.getDateFilterTillDate(), QDateTime(day, QTime(23, 59, 59, 999)));
    // Setting a range also switches the type, whatever row the test ran with.
    QCOMPARE(proxy.dateFilter(), CallLogSortProxyModel::DateRange);
}

void TestCallLog::secondItemOfAMessageReusesItsWaveform()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("record.wav");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // No waveform can be computed from this text, so the values checked below must be the cached
    // ones.
    file.write("not audio");
    file.close();
    CallSpec spec;
    spec.sid = "r";
    spec.extra = { { "callId", 4 }, { "recorded", true } };
    IMessagePtr call = callhistory::MakeCall(spec);
    QJsonObject json = call->GetJson();
    json.insert("local", QJsonObject { { "filePath", path } });
    // A record this client saved: only such a message keeps its local file.
    call = ks::chat::CreateOwnMessageFromJson(json);
    QCOMPARE(ks::gui::history::GetFilePath(call), path);
    const QList<double> cached { 0.25, 0.5 };
    // The path is stored next to the waveform and names the record it belongs to; here it equals
    // the message's file, so the cache applies.
    call->setProperty(CallLogItem::kWaveformPathProperty, path);
    call->setProperty(CallLogItem::kWaveformProperty, QVariant::fromValue(cached));
    // The cache sits on the message, so an item created later for the same message finds it.
    CallLogItem second(call, CallLogTestEnvironment());
    QSignalSpy ready(&second, &CallLogItem::recordWaveformChanged);
    second.CalculateRecordWaveform();
    QVERIFY(!second.IsCalculatingWaveform());
    QCOMPARE(second.recordWaveform(), cached);
    // The signal has come without running the event loop: a cached waveform is delivered within
    // the call.
    QCOMPARE(ready.count(), 1);
}

void TestCallLog::mapperFillsTheCardAndFollowsItsItem()
{
    CallLogTestList list;
    list.setEnvironment(CallLogTestEnvironment());
    CallLogSortProxyModel proxy;
    proxy.setSourceModel(&list);
    proxy.setCallLogModel(&list);
    CallSpec outgoing;
    outgoing.sid = "out";
    outgoing.outgoing = true;
    outgoing.minutesBefore = 5;
    outgoing.extra = { { "callId", 2 } };
    list.onCallsAdded({ CallLogCall("old", 30), callhistory::MakeCall(outgoing) });

    // A plain object: names the mapper writes become dynamic properties, and one never written
    // reads as an invalid value.
    QObject card;
    CallLogObjectMapper mapper;
    mapper.setTarget(&card);
    QSignalSpy rowChanged(&mapper, &CallLogObjectMapper::rowChanged);
    // Row 0 is the outgoing call: it is 5 minutes old against 30, although the list holds it in
    // row 1.
    mapper.prepareObject(&proxy, 0);
    QCOMPARE(rowChanged.count(), 1);
    QVERIFY(mapper.currentItem());
    QVERIFY(mapper.isOutboundCall());
    QVERIFY(!mapper.isVideoConference());
    QCOMPARE(card.property("identifier").toString(), QString("out"));
    QCOMPARE(card.property("isOutboundCall").toBool(), true);
    QCOMPARE(
        card.property("displayData"), proxy.index(0, 0).data(CallLogListModel::DisplayDataRole));
    // The list's icon and search text are not the card's; the menu roles are left out.
    QCOMPARE(card.property("iconPath"), QVariant(QString()));
    QCOMPARE(card.property("searchFilter"), QVariant(QString()));
    // Invalid rather than empty: these names are not written at all, unlike iconPath above.
    QVERIFY(!card.property("isVoiceMailCall").isValid());
    QVERIFY(!card.property("isFavorite").isValid());

    // An avatar change rewrites the avatar only.
    const QVariant stale(QStringLiteral("stale"));
    // The marker shows what a signal rewrites, since untouched properties keep it.
    for (const QByteArray name : { "avatarId", "displayData", "status" })
        card.setProperty(name, stale);
    CallLogItem *item = mapper.currentItem();
    emit item->contactAvatarUpdated(item->GetMessage());
    QCOMPARE(card.property("avatarId"), proxy.index(0, 0).data(CallLogListModel::AvatarIdRole));
    QCOMPARE(card.property("displayData"), stale);
    emit item->contactStatusUpdated(item->GetMessage());
    QCOMPARE(card.property("status"), proxy.index(0, 0).data(CallLogListModel::StatusRole));
    QCOMPARE(card.property("displayData"), stale);

    // A record that is not downloaded has no waveform to compute.
    card.setProperty("recordWaveform", stale);
    mapper.calculateRecordWaveform();
    QCOMPARE(card.property("recordWaveform"), stale);

    // A newer call takes row 0: changes of that row no longer reach the card until the page
    // maps the row again.
    list.onCallsAdded({ CallLogCall("new", 1) });
    QCOMPARE(proxy.getIdByIndex(0), QString("new"));
    card.setProperty("identifier", stale);
    // Covers all rows of the list, the mapped call's included, and still must not touch the card.
    emit list.dataChanged(list.index(0), list.index(list.rowCount() - 1));
    QCOMPARE(card.property("identifier"), stale);
    QCOMPARE(mapper.currentItem(), item);
    mapper.prepareObject(&proxy, 0);
    QCOMPARE(card.property("identifier").toString(), QString("new"));
    // The row number stayed 0 throughout, so rowChanged is silent although the card now shows
    // another call.
    QCOMPARE(rowChanged.count(), 1);

    // A row without an item leaves the card as it was.
    card.setProperty("identifier", stale);
    mapper.prepareObject(&proxy, 7);
    QVERIFY(!mapper.currentItem());
    QCOMPARE(card.property("identifier"), stale);
}

void TestCallLog::mapperMovesBetweenTargets()
{
    CallLogTestList list;
    list.setEnvironment(CallLogTestEnvironment());
    CallLogSortProxyModel proxy;
    proxy.setSourceModel(&list);
    proxy.setCallLogModel(&list);
    list.onCallsAdded({ CallLogCall("a", 3) });
    QObject first;
    QObject second;
    CallLogObjectMapper mapper;
    mapper.setTarget(&first);
    mapper.prepareObject(&proxy, 0);
    QCOMPARE(first.property("identifier").toString(), QString("a"));

    QSignalSpy rowChanged(&mapper, &CallLogObjectMapper::rowChanged);
    // Moves the card without a new prepareObject: the old target loses its properties and the new
    // one is filled from the row already mapped.
    mapper.setTarget(&second);
    QVERIFY(!first.property("identifier").isValid());
    QCOMPARE(second.property("identifier").toString(), QString("a"));
    mapper.setTarget(nullptr);
    QVERIFY(!second.property("identifier").isValid());
    // Dropping the target also forgets the row, yet neither change of target sends rowChanged.
    QCOMPARE(mapper.row(), -1);
    QCOMPARE(rowChanged.count(), 0);
}

QTEST_MAIN(TestCallLog)
#include "tst_calllog.moc"
