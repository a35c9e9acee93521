/*
 * Checks how the call-log watcher turns single history events into batches of added, removed and
 * updated calls, and how it keeps its own sorted list. Most tests edit a fake history, let the
 * event loop run and then compare the signals and the list; the last one repeats the basics
 * against a simulated service. Batches come from the event loop, so steps made without returning
 * to it fall into one batch. Calls are matched by server id, or by local id where one side has no
 * server id, while several checks compare object pointers to prove that the newest object is the
 * one kept.
 */
#include "callhistoryfixture.h"

#include "common/tools/datewatcher.h"
#include "kschat/kschattesting.h"
#include "libks/call/calllogwatcher.h"
#include "support/temphome.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace callhistory;
using ks::chat::IMessagePtr;
using ks::chat::IMessagePtrList;
using ks::gui::calllog::CallLogWatcher;

namespace {

/// Signals of one watcher, with the last batch of each kind.
struct Batches
{
    // The spies count from the moment they are built. Built after SettledWatcher they miss the
    // first batch, so a test's counts start at zero.
    explicit Batches(CallLogWatcher *watcher)
        : added(watcher, &CallLogWatcher::callsAdded)
        , removed(watcher, &CallLogWatcher::callsRemoved)
        , updated(watcher, &CallLogWatcher::callsUpdated)
    {
    }
    // An empty result means either no signal or a signal with an empty list; a test that has to
    // tell them apart checks the count too.
    static IMessagePtrList Last(const QSignalSpy &spy)
    {
        return spy.isEmpty() ? IMessagePtrList() : spy.last().at(0).value<IMessagePtrList>();
    }
    void Clear()
    {
        added.clear();
        removed.clear();
        updated.clear();
    }
    QSignalSpy added;
    QSignalSpy removed;
    QSignalSpy updated;
};

/// A watcher over the fake history whose first batch has been announced.
QSharedPointer<CallLogWatcher> SettledWatcher(const QSharedPointer<FakeRecentCalls> &log)
{
    // The spy can be attached after construction because the first batch waits for the event loop.
    auto watcher = QSharedPointer<CallLogWatcher>::create(log);
    QSignalSpy added(watcher.data(), &CallLogWatcher::callsAdded);
    // An empty history is not waited for, since no batch is expected from it. If a filled one
    // announces nothing within 5 seconds the result is null, so callers verify the pointer before
    // using it.
    if (!log->entries.isEmpty() && !added.wait(5000))
        return {};
    return watcher;
}

} // namespace

class TestCallLogWatcher : public QObject
{
    Q_OBJECT

private slots:
    void membershipByObjectThenMessage();
    void announcesTheHistoryOnceAfterCreation();
    void booksABurstIntoOneBatch_data();
    void booksABurstIntoOneBatch();
    void ordersNewestFirstThenByDescendingServerId();
    void forwardsInsertionsBeforeBookingThem();
    void newDayOrZoneAnnouncesOnlyWhatChanged_data();
    void newDayOrZoneAnnouncesOnlyWhatChanged();
    void resetOfTheHistoryReannouncesIt();
    void nullHistoryEmptiesTheListAndSameHistoryChangesNothing();
    void leavesOutCallsThePbxDropped();
    void loadsMoreThroughTheHistory();
    void followsTheSimulatedServiceHistory();
};

void TestCallLogWatcher::membershipByObjectThenMessage()
{
    using namespace ks::gui::calllog;
    CallSpec local;
    local.localId = QStringLiteral("L1");
    const IMessagePtr noSid = MakeCall(local);
    CallSpec sameLocal = local;
    sameLocal.sid = QStringLiteral("s9"); // one side without a server id: local ids decide
    const IMessagePtr withSid = MakeCall(sameLocal);
    CallSpec otherLocal;
    otherLocal.sid = QStringLiteral("s9");
    otherLocal.localId = QStringLiteral("L2"); // both with server ids: they decide
    const IMessagePtr sameSid = MakeCall(otherLocal);
    const IMessagePtr a = MakeCall(QStringLiteral("a"), 1);

    const IMessagePtrList list { a, noSid, sameSid };
    // withSid shares local id L1 with the entry at 1 and server id s9 with the entry at 2. Neither
    // is the object itself, so the first equal entry wins.
    QCOMPARE(IndexOfCall(list, withSid), 1);
    QCOMPARE(IndexOfCall(list, sameSid), 2); // the object itself before an equal message
    QCOMPARE(IndexOfCall(list, MakeCall(QStringLiteral("zz"), 1)), -1);
    // Same server id but 5 minutes instead of 1: the time plays no part in the match.
    QVERIFY(ContainsCall(list, MakeCall(QStringLiteral("a"), 5)));
    const IMessagePtr b = MakeCall(QStringLiteral("b"), 2);
    // The second a is dropped as a duplicate, and withSid goes because it shares s9 with the
    // subtracted call. noSid stays, as its L1 differs from L2. The order of the first list is
    // kept.
    QCOMPARE(
        SubtractCalls({ a, noSid, a, b, withSid }, { sameSid }), IMessagePtrList({ a, noSid, b }));
}

void TestCallLogWatcher::announcesTheHistoryOnceAfterCreation()
{
    auto log = QSharedPointer<FakeRecentCalls>::create();
    log->entries = { MakeCall(QStringLiteral("b"), 5), MakeCall(QStringLiteral("a"), 1),
        MakeCall(QStringLiteral("c"), 9) };
    CallLogWatcher watcher(log);
    Batches batches(&watcher);
    QVERIFY(watcher.GetCalls().isEmpty()); // nothing before the batch
    QTRY_COMPARE(batches.added.count(), 1);
    // The batch keeps the order of the history, b, a, c, while the watcher's own list is sorted by
    // time: 1, 5 and 9 minutes ago give a, b, c.
    QCOMPARE(Sids(Batches::Last(batches.added)), QStringList({ "b", "a", "c" }));
    QCOMPARE(Sids(watcher.GetCalls()), QStringList({ "a", "b", "c" }));
    QCOMPARE(batches.removed.count(), 0);
    QCOMPARE(batches.updated.count(), 0);
}

void TestCallLogWatcher::booksABurstIntoOneBatch_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("updated");
    QTest::addColumn<QStringList>("after");

    // The history holds a (1 minute ago) and b (2 minutes ago); "+x" inserts x (3 minutes
    // ago), "-x" removes it, "~x" updates it. Every step makes a new object.
    const QStringList ab { "a", "b" };
    QTest::newRow("inserted then removed: never announced")
        << QStringList { "+x", "-x" } << QStringList() << QStringList() << QStringList() << ab;
    QTest::newRow("removed then inserted: one update")
        << QStringList { "-a", "+a" } << QStringList() << QStringList() << QStringList { "a" }
        << ab;
    QTest::newRow("inserted twice: once, the later object")
        << QStringList { "+x", "+x" } << QStringList { "x" } << QStringList() << QStringList()
        << QStringList { "a", "b", "x" };
    QTest::newRow("update of an unknown call: nothing")
        << QStringList { "~x" } << QStringList() << QStringList() << QStringList() << ab;
    QTest::newRow("update of a pending insertion: stays added")
        << QStringList { "+x", "~x" } << QStringList { "x" } << QStringList() << QStringList()
        << QStringList { "a", "b", "x" };
    QTest::newRow("update of a listed call")
        << QStringList { "~b" } << QStringList() << QStringList() << QStringList { "b" } << ab;
    QTest::newRow("removal of a listed call")
        << QStringList { "-a" } << QStringList() << QStringList { "a" } << QStringList()
        << QStringList { "b" };
    QTest::newRow("update of a removed call: stays removed")
        << QStringList { "-a", "~a" } << QStringList() << QStringList { "a" } << QStringList()
        << QStringList { "b" };
    // Both updates of a fold into one entry. The call b leaves, and x and y, 3 and 4 minutes old,
    // sort behind a.
    QTest::newRow("a mixed burst")
        << QStringList { "+x", "~a", "-b", "+y", "~a" } << QStringList { "x", "y" }
        << QStringList { "b" } << QStringList { "a" } << QStringList { "a", "x", "y" };
}

void TestCallLogWatcher::booksABurstIntoOneBatch()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, added);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, updated);
    QFETCH(QStringList, after);

    auto log = QSharedPointer<FakeRecentCalls>::create();
    log->entries = { MakeCall(QStringLiteral("a"), 1), MakeCall(QStringLiteral("b"), 2) };
    const auto watcher = SettledWatcher(log);
    QVERIFY(watcher);
    Batches batches(watcher.data());
    // Remembers the last object made for a server id, for the pointer comparison at the end. A "-"
    // step also stores an object that is never delivered, which does no harm while that id is
    // missing from the final list.
    QHash<QString, IMessagePtr> newest;
    const QHash<QString, int> minutes { { "a", 1 }, { "b", 2 }, { "x", 3 }, { "y", 4 } };

    for (const QString &step : script) {
        const QString sid = step.mid(1);
        const IMessagePtr call = MakeCall(sid, minutes.value(sid));
        newest.insert(sid, call);
        // The row is looked up afresh for this step because earlier ones shift the entries; it is
        // -1 for a call the history does not hold.
        const int row = int(Sids(log->entries).indexOf(sid));
        // An update of an unknown call has no row to replace, so its signal is emitted by hand
        // with row 0. The loop never returns to the event loop, which keeps the whole script in
        // one burst.
        if (step.startsWith(QLatin1Char('+')))
            log->Insert(int(log->entries.size()), call);
        else if (step.startsWith(QLatin1Char('-')))
            log->Remove(row);
        else
            row >= 0 ? log->Update(row, call) : emit log->callUpdated(0, call);
    }
    // A marker call ends the burst, so that its one batch shows when the burst was announced.
    const IMessagePtr marker = MakeCall(QStringLiteral("m"), 100);
    log->Insert(int(log->entries.size()), marker);
    QTRY_VERIFY(watcher->GetCalls().contains(marker));
    QCOMPARE(batches.added.count(), 1);
    // Removals and updates may be missing from a script, but neither kind may be split over
    // several signals.
    QVERIFY(batches.removed.count() <= 1 && batches.updated.count() <= 1);

    QStringList gotAdded, gotRemoved, gotUpdated;
    for (const auto &args : std::as_const(batches.added))
        gotAdded += Sids(args.at(0).value<IMessagePtrList>());
    for (const auto &args : std::as_const(batches.removed))
        gotRemoved += Sids(args.at(0).value<IMessagePtrList>());
    for (const auto &args : std::as_const(batches.updated))
        gotUpdated += Sids(args.at(0).value<IMessagePtrList>());
    // The marker travels in the same added batch as the scripted calls, so it is taken out before
    // the comparison.
    gotAdded.removeAll(QStringLiteral("m"));
    QCOMPARE(gotAdded, added);
    QCOMPARE(gotRemoved, removed);
    QCOMPARE(gotUpdated, updated);
    // At 100 minutes the marker is older than the other calls and therefore sorts last.
    after.append(QStringLiteral("m"));
    QCOMPARE(Sids(watcher->GetCalls()), after);
    // What is announced and kept is the newest object the history delivered.
    for (const auto &call : watcher->GetCalls()) {
        if (newest.contains(call->GetSid()))
            QCOMPARE(call, newest.value(call->GetSid()));
    }
}

void TestCallLogWatcher::ordersNewestFirstThenByDescendingServerId()
{
    auto log = QSharedPointer<FakeRecentCalls>::create();
    log->entries = { MakeCall(QStringLiteral("s1"), 5), MakeCall(QStringLiteral("s3"), 5),
        MakeCall(QStringLiteral("s0"), 1) };
    const auto watcher = SettledWatcher(log);
    QVERIFY(watcher);
    // s0 is the newest. s3 and s1 both lie 5 minutes back, so the higher server id comes first.
    QCOMPARE(Sids(watcher->GetCalls()), QStringList({ "s0", "s3", "s1" }));

    QSignalSpy added(watcher.data(), &CallLogWatcher::callsAdded);
    log->Insert(0, MakeCall(QStringLiteral("s2"), 5));
    log->Insert(0, MakeCall(QStringLiteral("s9"), 7));
    QTRY_COMPARE(added.count(), 1);
    // s2 ties on time and lands between s3 and s1. s9 has the highest id but is 7 minutes old, so
    // it goes last: the time decides before the id, and the row 0 given at insertion counts for
    // nothing.
    QCOMPARE(Sids(watcher->GetCalls()), QStringList({ "s0", "s3", "s2", "s1", "s9" }));
}

void TestCallLogWatcher::forwardsInsertionsBeforeBookingThem()
{
    auto log = QSharedPointer<FakeRecentCalls>::create();
    const auto watcher = SettledWatcher(log);
    QSignalSpy added(watcher.data(), &CallLogWatcher::callsAdded);
    QList<int> rows;
    // A sync from inside the forwarded event finds nothing booked yet.
    connect(
        watcher.data(), &CallLogWatcher::eventReceived, this, [&](int row, const IMessagePtr &) {
            rows.append(row);
            // Sync would announce at once whatever is booked. As the event is forwarded first, the
            // count below is still 0 and the call comes out in a later batch; booking before
            // forwarding would break this.
            watcher->Sync();
        });
    const IMessagePtr call = MakeCall(QStringLiteral("a"), 1);
    log->Insert(0, call);
    QCOMPARE(rows, QList<int>({ 0 }));
    QCOMPARE(added.count(), 0);
    QTRY_COMPARE(added.count(), 1);
    QCOMPARE(Batches::Last(added), IMessagePtrList({ call }));
    log->Update(0, MakeCall(QStringLiteral("a"), 1));
    // Updates are forwarded through the same signal, again with the history's row.
    QCOMPARE(rows, QList<int>({ 0, 0 }));
}

void TestCallLogWatcher::newDayOrZoneAnnouncesOnlyWhatChanged_data()
{
    QTest::addColumn<bool>("zone");
    QTest::newRow("new day") << false;
    QTest::newRow("new time zone") << true;
}

void TestCallLogWatcher::newDayOrZoneAnnouncesOnlyWhatChanged()
{
    QFETCH(bool, zone);
    auto log = QSharedPointer<FakeRecentCalls>::create();
    // Makes c00 to c49, where the number is also the age in minutes and the index, so c07 sits at
    // row 7. The zero padding keeps the ids at equal length.
    for (int i = 0; i < 50; ++i)
        log->entries.append(MakeCall(QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0')), i));
    const auto watcher = SettledWatcher(log);
    QVERIFY(watcher);
    Batches batches(watcher.data());
    // The test emits this shared object's signals itself, so no real change of date or zone is
    // needed.
    const auto dates = tools::DateWatcher::GetDateWatcher();
    const auto turn = [&] {
        if (zone)
            emit dates->currentTimeZoneChanged();
        else
            emit dates->currentDateChanged();
    };

    // The history changed behind the watcher's back: c07 went, n1 came.
    log->entries.removeAt(7);
    // n1 has the same time as c00 but the higher id, so the watcher sorts it first too. That is
    // why its list can be compared with the raw entries below.
    log->entries.prepend(MakeCall(QStringLiteral("n1"), 0));
    turn();
    QTRY_COMPARE(batches.added.count(), 1);
    QCOMPARE(batches.removed.count(), 1);
    QCOMPARE(Sids(Batches::Last(batches.added)), QStringList({ "n1" }));
    QCOMPARE(Sids(Batches::Last(batches.removed)), QStringList({ "c07" }));
    // The 49 calls that stayed are the same objects as before, so collecting them again must not
    // report them as updated.
    QCOMPARE(batches.updated.count(), 0);
    QCOMPARE(watcher->GetCalls(), log->entries);

    // Nothing changed: nothing is announced (a later live insertion's batch is alone).
    batches.Clear();
    turn();
    const IMessagePtr live = MakeCall(QStringLiteral("n2"), 0);
    log->Insert(0, live);
    QTRY_COMPARE(batches.added.count(), 1);
    QCOMPARE(Batches::Last(batches.added), IMessagePtrList({ live }));
    QCOMPARE(batches.removed.count(), 0);
    QCOMPARE(batches.updated.count(), 0);
}

void TestCallLogWatcher::resetOfTheHistoryReannouncesIt()
{
    auto log = QSharedPointer<FakeRecentCalls>::create();
    log->entries = { MakeCall(QStringLiteral("a"), 1), MakeCall(QStringLiteral("b"), 2) };
    const auto watcher = SettledWatcher(log);
    QVERIFY(watcher);
    Batches batches(watcher.data());
    const IMessagePtr newB = MakeCall(QStringLiteral("b"), 2);
    log->Reset({ newB, MakeCall(QStringLiteral("c"), 3) });
    // Waits for the updated batch and then reads the other two without waiting, so removals and
    // additions have to be out by the time the update is seen.
    QTRY_COMPARE(batches.updated.count(), 1);
    QCOMPARE(Sids(Batches::Last(batches.removed)), QStringList({ "a" }));
    QCOMPARE(Sids(Batches::Last(batches.added)), QStringList({ "c" }));
    // b keeps its server id but arrives as a new object, which counts as an update and not as a
    // removal plus an addition.
    QCOMPARE(Batches::Last(batches.updated), IMessagePtrList({ newB }));
    QCOMPARE(Sids(watcher->GetCalls()), QStringList({ "b", "c" }));
}

void TestCallLogWatcher::nullHistoryEmptiesTheListAndSameHistoryChangesNothing()
{
    auto log = QSharedPointer<FakeRecentCalls>::create();
    log->entries = { MakeCall(QStringLiteral("a"), 1), MakeCall(QStringLiteral("b"), 2) };
    const auto watcher = SettledWatcher(log);
    QVERIFY(watcher);
    Batches batches(watcher.data());

    // Handing over the history it already has must book nothing; a second listing of a and b would
    // show up in the added or updated counts at the end.
    watcher->SetCallLog(log);
    watcher->SetCallLog({});
    // With no history both questions are answered with false at once, before the removal of the
    // old calls has been announced.
    QVERIFY(!watcher->IsHaveMoreCalls());
    QVERIFY(!watcher->LoadMore());
    QTRY_COMPARE(batches.removed.count(), 1);
    QCOMPARE(Sids(Batches::Last(batches.removed)), QStringList({ "a", "b" }));
    QVERIFY(watcher->GetCalls().isEmpty());
    QCOMPARE(batches.added.count() + batches.updated.count(), 0);
}

void TestCallLogWatcher::leavesOutCallsThePbxDropped()
{
    auto log = QSharedPointer<FakeRecentCalls>::create();
    CallSpec dropped;
    dropped.sid = QStringLiteral("dropped");
    // One event with call_id -1 is enough to leave the call out, even next to an event with an
    // ordinary id.
    dropped.events = QJsonArray { QJsonObject { { QStringLiteral("call_id"), 12 } },
        QJsonObject { { QStringLiteral("call_id"), -1 } } };
    CallSpec kept;
    kept.sid = QStringLiteral("kept");
    // The second event has no call_id at all, and a missing id must not be taken for -1.
    kept.events = QJsonArray { QJsonObject { { QStringLiteral("call_id"), 12 } },
        QJsonObject { { QStringLiteral("leg_id"), QStringLiteral("x") } } };
    // The null entry in the middle has to be skipped as well, so one of the three entries is
    // collected.
    log->entries = { MakeCall(dropped), IMessagePtr(), MakeCall(kept) };
    QCOMPARE(Sids(ks::gui::calllog::CollectCalls(log)), QStringList({ "kept" }));
    QVERIFY(ks::gui::calllog::CollectCalls({}).isEmpty());

    // One that came in live is booked as it comes, and leaves at the next collection.
    const auto watcher = SettledWatcher(log);
    QVERIFY(watcher);
    QSignalSpy removed(watcher.data(), &CallLogWatcher::callsRemoved);
    log->Insert(0, MakeCall(dropped));
    QTRY_COMPARE(watcher->GetCalls().size(), 2);
    // A change of date makes the watcher collect the history again, and this time the dropped call
    // is filtered out and announced as removed.
    emit tools::DateWatcher::GetDateWatcher()->currentDateChanged();
    QTRY_COMPARE(removed.count(), 1);
    QCOMPARE(Sids(watcher->GetCalls()), QStringList({ "kept" }));
}

void TestCallLogWatcher::loadsMoreThroughTheHistory()
{
    auto log = QSharedPointer<FakeRecentCalls>::create();
    CallLogWatcher watcher(log);
    QVERIFY(!watcher.IsHaveMoreCalls());
    QVERIFY(!watcher.LoadMore());
    // Changed after the watcher was built: the answer is asked from the history at each call and
    // not remembered.
    log->more = true;
    QVERIFY(watcher.IsHaveMoreCalls());
    QVERIFY(watcher.LoadMore());
    // Both LoadMore calls reached the history, including the first one, which returned false.
    QCOMPARE(log->loadRequests, QList<int>({ -1, -1 }));
    QSignalSpy finished(&watcher, &CallLogWatcher::loadingFinished);
    QSignalSpy failed(&watcher, &CallLogWatcher::loadingFailed);
    // The watcher passes both signals on directly, so the counts can be compared without running
    // the event loop.
    emit log->loadingFinished();
    emit log->loadingFailed();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(failed.count(), 1);
}

void TestCallLogWatcher::followsTheSimulatedServiceHistory()
{
    using namespace kschattest;
    kstest::TempHome home;
    ks::chat::test::Controller service;
    service.Reset();
    service.AddAccount(Alice());
    ks::chat::test::CallRecord first;
    first.start = kNoon;
    first.end = kNoon.addSecs(30);
    first.number = QStringLiteral("74951112233");
    service.AddCall(QStringLiteral("u-alice"), first);

    // The temporary home is declared before the session and is destroyed after it, so the folder
    // exists for as long as the session does.
    const ISessionPtr session = MakeSession(home.path() + QStringLiteral("/calls"));
    QVERIFY(LogIn(session, Alice()));
    CallLogWatcher watcher(session->GetRecentCalls());
    QTRY_COMPARE(watcher.GetCalls().size(), 1);

    QSignalSpy added(&watcher, &CallLogWatcher::callsAdded);
    ks::chat::test::CallRecord second = first;
    // 600 seconds later than the first call makes this one the newer, so it is expected at index 0
    // below.
    second.start = kNoon.addSecs(600);
    second.end = second.start.addSecs(10);
    second.number = QStringLiteral("74954445566");
    const QString sid = service.AddCall(QStringLiteral("u-alice"), second);
    QTRY_COMPARE(added.count(), 1);
    QCOMPARE(Sids(Batches::Last(added)), QStringList({ sid }));
    QCOMPARE(watcher.GetCalls().value(0)->GetSid(), sid);

    QSignalSpy removed(&watcher, &CallLogWatcher::callsRemoved);
    // Removed at the service and not through the watcher, so the change has to travel through the
    // session's history. The first call is the one that remains.
    QVERIFY(service.RemoveCall(QStringLiteral("u-alice"), sid));
    QTRY_COMPARE(removed.count(), 1);
    QCOMPARE(watcher.GetCalls().size(), 1);
}

QTEST_MAIN(TestCallLogWatcher)
#include "tst_calllogwatcher.moc"
