/*
 * Checks that a session's recent calls list follows the call history held by the service. Records
 * are added through m_service, a session signs in and loads the first page of 50, and later
 * changes arrive as updates or as further pages. The list is also kept in the session's data
 * folder, so a second session on the same folder shows it before any sign-in. For that reason each
 * test, and each data row, uses its own folder, and reopening a folder stands for a restart. Many
 * checks compare the list's ids with those of the service, which also proves the order.
 */
#include "calltesting.h"
#include "kschattesting.h"

#include "support/temphome.h"

#include "kschat/irecentcalls.h"
#include "kschat/payloads.h"

using namespace kschattest;
using namespace kschattest::calls;

namespace {

// Builds a finished call that starts the given minutes before the fixed kNoon, so the order of
// calls does not depend on the clock. With 10 the start is 600 seconds before kNoon, the answer 5
// seconds after the start and the end 30 seconds after it. For an unanswered call the answer time
// stays unset.
test::CallRecord CallMinutesAgo(
    int minutesBefore, const QString &number, bool outgoing = false, bool answered = true)
{
    test::CallRecord call;
    call.start = kNoon.addSecs(-60 * minutesBefore);
    call.end = call.start.addSecs(30);
    if (answered)
        call.answer = call.start.addSecs(5);
    call.outgoing = outgoing;
    call.number = number;
    return call;
}

// Incoming and unanswered, the kind that counts as missed unless a test also marks it as hidden or
// answered on another device.
test::CallRecord Missed(int minutesBefore, const QString &number)
{
    return CallMinutesAgo(minutesBefore, number, false, false);
}

// Keeps the list's order, so the result can be compared directly with the service's CallIds().
QStringList Sids(const IRecentCallsPtr &calls)
{
    QStringList sids;
    for (int i = 0; i < calls->GetCount(); ++i)
        sids.append(calls->GetAt(i)->GetSid());
    return sids;
}

// The cast gives a null pointer if the payload is of another kind.
QSharedPointer<ICallPayload> PayloadOf(const IMessagePtr &message)
{
    return qSharedPointerObjectCast<ICallPayload>(message->GetPayload());
}

/// The history once the service's first page arrived.
IRecentCallsPtr LoadedCalls(const ISessionPtr &session)
{
    // Call this right after LogIn() and before anything else takes the list. wait() does not
    // notice a page that arrived earlier, so it would time out and the result would be null, which
    // callers check.
    IRecentCallsPtr calls = session->GetRecentCalls();
    QSignalSpy loaded(calls.data(), &IRecentCalls::loadingFinished);
    if (!calls || !loaded.wait(5000))
        return {};
    return calls;
}

} // namespace

// Holds no session, because the tests need to add calls before signing in, to look at the list
// offline, or to open one folder several times. A slot whose name ends in _data supplies the rows
// for the test of the same name.
class TestRecentCalls : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void oneListPerSessionAndEmptyOffline();
    void pagesToTheEndInHistoryOrder();
    void followsNewUpdatedAndRemovedCalls();
    void cleansTheHistoryOnce_data();
    void cleansTheHistoryOnce();
    void countsAndResetsMissedCalls();
    void keepsHistoryAndMissedCountAcrossARestart();
    void anotherAccountNeverSeesTheStoredCalls_data();
    void anotherAccountNeverSeesTheStoredCalls();
    void failuresLeaveTheListAsItWas();
    void resetAccountForgetsTheList();

private:
    kstest::TempHome m_home;
    test::Controller m_service;
};

void TestRecentCalls::init()
{
    // Both accounts are registered but nobody is signed in; each test decides when that happens.
    m_service.Reset();
    m_service.AddAccount(Alice());
    m_service.AddAccount(Bob());
}

void TestRecentCalls::oneListPerSessionAndEmptyOffline()
{
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/one"));
    IRecentCallsPtr calls = session->GetRecentCalls();
    QVERIFY(calls);
    // One list per session: repeated calls return the same object, so signal connections made on
    // it stay useful.
    QCOMPARE(session->GetRecentCalls(), calls);
    QCOMPARE(calls->GetCount(), 0);
    // An index outside the list gives null, be it 0 on an empty list or a negative one.
    QVERIFY(!calls->GetAt(0));
    QVERIFY(!calls->GetAt(-1));
    QVERIFY(!calls->LoadMore()); // offline
    QCOMPARE(calls->GetMissedCount(), 0u);
}

void TestRecentCalls::pagesToTheEndInHistoryOrder()
{
    // Adds calls at 0 to 117 minutes before kNoon, newest first. The index is padded to seven
    // digits, so i = 42 gives the number 74950000042.
    for (int i = 0; i < 118; ++i)
        m_service.AddCall(
            kAlice, CallMinutesAgo(i, QStringLiteral("7495%1").arg(i, 7, 10, QLatin1Char('0'))));
    // Two calls at one time: the larger id goes first.
    m_service.AddCall(kAlice, CallMinutesAgo(200, QStringLiteral("1")));
    // Added last, so it has the larger id and comes before "1" although both have the same time.
    m_service.AddCall(kAlice, CallMinutesAgo(200, QStringLiteral("2")));

    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/pages"));
    QVERIFY(LogIn(session, Alice()));
    IRecentCallsPtr calls = LoadedCalls(session);
    QVERIFY(calls);
    // The first page brings 50 of the 120 calls.
    QCOMPARE(calls->GetCount(), 50);
    QVERIFY(calls->HasMore());

    // A call older than everything loaded waits for its page.
    m_service.AddCall(kAlice, CallMinutesAgo(300, QStringLiteral("old")));
    QCOMPARE(calls->GetCount(), 50);

    // Created after the first page, so these spies count the following pages alone.
    QSignalSpy inserted(calls.data(), &IRecentCalls::afterInsert);
    QSignalSpy finished(calls.data(), &IRecentCalls::loadingFinished);
    QVERIFY(calls->LoadMore());
    QVERIFY(!calls->LoadMore()); // one page at a time
    QVERIFY(finished.wait());
    QCOMPARE(calls->GetCount(), 100);
    // Insertions are reported row by row in rising order, here 50 to 99, so a view can add each
    // row at the index it is given.
    QCOMPARE(inserted.count(), 50);
    QCOMPARE(inserted.first().at(0).toInt(), 50);
    QCOMPARE(inserted.last().at(0).toInt(), 99);

    // A page size of zero or less is refused and starts no load; the valid request just below is
    // therefore accepted.
    QVERIFY(!calls->LoadMore(0));
    QVERIFY(!calls->LoadMore(-2));
    QSignalSpy changed(calls.data(), &IRecentCalls::changed);
    // Asks for 100, but 21 are left: 120 calls plus the old one make 121, and 100 are loaded. The
    // short page marks the end of the history.
    QVERIFY(calls->LoadMore(100));
    QVERIFY(finished.wait());
    QCOMPARE(calls->GetCount(), 121);
    QVERIFY(!calls->HasMore());
    // changed is raised once for the whole page, unlike afterInsert.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!calls->LoadMore());

    QCOMPARE(Sids(calls), m_service.CallIds(kAlice));
    for (int i = 1; i < calls->GetCount(); ++i) {
        const IMessagePtr newer = calls->GetAt(i - 1);
        const IMessagePtr older = calls->GetAt(i);
        // Later calls come first, and calls with the same time are ordered by falling id. This
        // gives a strict order, so no call can appear twice or swap places between pages.
        QVERIFY(newer->GetDateTime() > older->GetDateTime() ||
            (newer->GetDateTime() == older->GetDateTime() && newer->GetSid() > older->GetSid()));
    }
    // The 118 regular calls fill indexes 0 to 117, the two with equal time take 118 and 119, and
    // the oldest one ends up at 120.
    QCOMPARE(calls->GetAt(120)->GetNumber(), QStringLiteral("old"));
    QCOMPARE(calls->GetAt(118)->GetNumber(), QStringLiteral("2"));
    QCOMPARE(calls->GetAt(0)->GetType(), 0);
    QVERIFY(PayloadOf(calls->GetAt(0)));
}

void TestRecentCalls::followsNewUpdatedAndRemovedCalls()
{
    m_service.AddCall(kAlice, CallMinutesAgo(30, QStringLiteral("100")));
    // A call still in progress: it has a state but no end yet. Its session and call id let a later
    // message be matched to it even without the message id.
    test::CallRecord ringing = CallMinutesAgo(20, QStringLiteral("200"), false, false);
    ringing.sessionId = QStringLiteral("s-1");
    ringing.callId = 7;
    ringing.state = 1;
    // Clears the end time that CallMinutesAgo() filled in.
    ringing.end = QDateTime();
    const QString ringingSid = m_service.AddCall(kAlice, ringing);
    m_service.AddCall(kAlice, CallMinutesAgo(10, QStringLiteral("300")));

    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/live"));
    QVERIFY(LogIn(session, Alice()));
    IRecentCallsPtr calls = LoadedCalls(session);
    QVERIFY(calls);
    QCOMPARE(calls->GetCount(), 3);
    // After loading, the list holds 300, 200 and 100 at the indexes 0 to 2. The counts and indexes
    // below all start from there.
    QSignalSpy inserted(calls.data(), &IRecentCalls::afterInsert);
    QSignalSpy updated(calls.data(), &IRecentCalls::callUpdated);
    QSignalSpy removed(calls.data(), &IRecentCalls::afterRemove);

    // A new call goes on top.
    const QString fresh = m_service.AddCall(kAlice, CallMinutesAgo(0, QStringLiteral("400")));
    QTRY_COMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(0).toInt(), 0);
    QCOMPARE(calls->GetAt(0)->GetSid(), fresh);

    // The same message with a later state replaces its entry in place.
    ringing.sid = ringingSid;
    ringing.state = 3;
    ringing.end = ringing.start.addSecs(40);
    QVERIFY(m_service.UpdateCall(kAlice, ringing));
    QTRY_COMPARE(updated.count(), 1);
    // The ringing call was at index 1 and moved to 2 when the new call went on top.
    QCOMPARE(updated.at(0).at(0).toInt(), 2);
    const IMessagePtr entry = updated.at(0).at(1).value<IMessagePtr>();
    QCOMPARE(entry, calls->GetAt(2));
    QCOMPARE(PayloadOf(entry)->GetState(), 3);
    QCOMPARE(calls->GetCount(), 4);

    // A later message about the same call (same session and call id) replaces the entry.
    ringing.sid.clear();
    // With its id cleared above, the record goes out as a new message and is matched by session
    // and call id.
    ringing.answer = ringing.start.addSecs(3);
    QVERIFY(m_service.UpdateCall(kAlice, ringing));
    // The replacement appears as a removal and an insertion: the list stays at 4, and inserted
    // reaches 2 together with the new call from before. The start time is unchanged, so the new
    // entry lands at index 2 again.
    QTRY_COMPARE(removed.count(), 1);
    QCOMPARE(calls->GetCount(), 4);
    QVERIFY(calls->GetAt(2)->GetSid() != ringingSid);
    QVERIFY(PayloadOf(calls->GetAt(2))->GetAnswerTime().isValid());
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(Sids(calls), m_service.CallIds(kAlice));

    // Removed here: gone from the service too.
    const IMessagePtr victim = calls->GetAt(1);
    // True means that the request was sent, not that the call is gone. The row leaves the list
    // after the service has agreed, which is why the removal is awaited.
    QVERIFY(calls->RemoveCall(victim));
    QTRY_COMPARE(removed.count(), 2);
    QCOMPARE(removed.last().at(0).toInt(), 1);
    QCOMPARE(removed.last().at(1).value<IMessagePtr>(), victim);
    QVERIFY(!m_service.CallIds(kAlice).contains(victim->GetSid()));
    QVERIFY(!calls->RemoveCall(victim)); // not in the list any more
    QVERIFY(!calls->RemoveCall(IMessagePtr()));

    // Removed elsewhere.
    QVERIFY(m_service.RemoveCall(kAlice, fresh));
    // A removal on the service side reaches the list as an update. Of the four calls, 200 and 100
    // remain.
    QTRY_COMPARE(removed.count(), 3);
    QCOMPARE(removed.last().at(0).toInt(), 0);
    QCOMPARE(Sids(calls), m_service.CallIds(kAlice));
    QCOMPARE(calls->GetCount(), 2);
}

void TestRecentCalls::cleansTheHistoryOnce_data()
{
    // The rows name how the cleaning goes, then how many calls must be left in the list and on the
    // service. Both numbers stay at 2 unless the service has carried out the deletion.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("countAfter");
    QTest::addColumn<int>("serviceCountAfter");
    QTest::newRow("online") << QStringLiteral("online") << 0 << 0;
    QTest::newRow("service fails") << QStringLiteral("fails") << 2 << 2;
    QTest::newRow("offline") << QStringLiteral("offline") << 2 << 2;
}

void TestRecentCalls::cleansTheHistoryOnce()
{
    QFETCH(QString, mode);
    QFETCH(int, countAfter);
    QFETCH(int, serviceCountAfter);
    // One missed and one answered call, so the missed count starts at 1 and a wrongly cleared
    // count would show.
    m_service.AddCall(kAlice, Missed(5, QStringLiteral("100")));
    m_service.AddCall(kAlice, CallMinutesAgo(1, QStringLiteral("200")));

    // The rows share m_home, so the mode becomes part of the folder name; otherwise a row would
    // open the history stored by the one before.
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/clean-") + mode);
    QVERIFY(LogIn(session, Alice()));
    IRecentCallsPtr calls = LoadedCalls(session);
    QVERIFY(calls);
    QCOMPARE(calls->GetMissedCount(), 1u);
    // The error and the logout come after loading, so the list is full when the cleaning is asked
    // for.
    if (mode == QLatin1String("fails"))
        m_service.FailNext(QStringLiteral("calls.clean"), 503, QStringLiteral("busy"));
    if (mode == QLatin1String("offline"))
        session->Logout(false);

    QSignalSpy finished(calls.data(), &IRecentCalls::cleanCallsHistoryFinished);
    QSignalSpy reset(calls.data(), &IRecentCalls::afterReset);
    calls->CleanCallsHistory();
    // The outcome is signalled in each mode, offline too, and must come after CleanCallsHistory()
    // has returned, or this wait would miss it.
    QVERIFY(finished.wait());
    // Only a history the service deleted is reported cleaned.
    QCOMPARE(finished.first().at(0).toBool(), countAfter == 0);
    QCOMPARE(calls->GetCount(), countAfter);
    QCOMPARE(m_service.CallIds(kAlice).size(), serviceCountAfter);
    QCOMPARE(calls->GetMissedCount(), countAfter == 0 ? 0u : 1u);
    // A cleaned list is reported by one reset; a failed cleaning does not touch the view.
    QCOMPARE(reset.count(), countAfter == 0 ? 1 : 0);
    QCoreApplication::processEvents(); // the service's updates follow its answer
    // The updates that follow the answer must not report the same cleaning a second time.
    QCOMPARE(finished.count(), 1);
}

void TestRecentCalls::countsAndResetsMissedCalls()
{
    m_service.AddCall(kAlice, Missed(50, QStringLiteral("100")));
    m_service.AddCall(kAlice, Missed(40, QStringLiteral("101")));
    m_service.AddCall(kAlice, CallMinutesAgo(30, QStringLiteral("102"))); // answered
    m_service.AddCall(
        kAlice, CallMinutesAgo(25, QStringLiteral("103"), true, false)); // own, unanswered
    // Unanswered on this device but taken on another one, so the user did not miss it.
    test::CallRecord elsewhere = Missed(20, QStringLiteral("104"));
    elsewhere.answeringDevice = QStringLiteral("desk-phone");
    m_service.AddCall(kAlice, elsewhere);
    test::CallRecord hidden = Missed(15, QStringLiteral("105"));
    hidden.hidden = true;
    m_service.AddCall(kAlice, hidden);

    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/missed"));
    QVERIFY(LogIn(session, Alice()));
    IRecentCallsPtr calls = LoadedCalls(session);
    QVERIFY(calls);
    // Of the six calls just 100 and 101 count. The others are answered, outgoing, taken elsewhere
    // or hidden.
    QCOMPARE(calls->GetMissedCount(), 2u);

    QSignalSpy counted(calls.data(), &IRecentCalls::missedCountChanged);
    m_service.AddCall(kAlice, Missed(10, QStringLiteral("106")));
    QTRY_COMPARE(calls->GetMissedCount(), 3u);
    QCOMPARE(counted.last().at(0).value<quint32>(), 3u);

    calls->ResetMissedCount();
    // The count drops at once, without waiting for the service, which is told afterwards.
    QCOMPARE(calls->GetMissedCount(), 0u);
    QTRY_COMPARE(m_service.MissedCallCount(kAlice), 0);

    // Seen means up to the newest call shown: a later missed call counts again.
    m_service.AddCall(kAlice, Missed(5, QStringLiteral("107")));
    QTRY_COMPARE(calls->GetMissedCount(), 1u);

    // A reset the service refuses leaves the count as it was.
    m_service.FailNext(QStringLiteral("calls.resetMissed"), 503, QStringLiteral("busy"));
    // Forgets the signals so far, so that the count of 2 below covers the refused reset alone.
    counted.clear();
    calls->ResetMissedCount();
    // The count falls to 0 first and returns to 1 when the refusal arrives. Both steps are
    // signalled, which makes two signals.
    QCOMPARE(calls->GetMissedCount(), 0u);
    QTRY_COMPARE(calls->GetMissedCount(), 1u);
    QCOMPARE(counted.count(), 2);
    QCOMPARE(m_service.MissedCallCount(kAlice), 1);
}

void TestRecentCalls::keepsHistoryAndMissedCountAcrossARestart()
{
    const QString folder = m_home.path() + QStringLiteral("/restart");
    m_service.AddCall(kAlice, Missed(30, QStringLiteral("100")));
    // Its start lies between the two missed calls, so it will be at index 1, the row removed
    // below.
    const QString answered = m_service.AddCall(kAlice, CallMinutesAgo(20, QStringLiteral("200")));
    m_service.AddCall(kAlice, Missed(10, QStringLiteral("300")));
    QStringList kept;
    {
        // The inner block destroys this session before another one opens the same folder.
        ISessionPtr session = MakeSession(folder);
        QVERIFY(LogIn(session, Alice()));
        IRecentCallsPtr calls = LoadedCalls(session);
        QVERIFY(calls);
        QSignalSpy removed(calls.data(), &IRecentCalls::afterRemove);
        QVERIFY(calls->RemoveCall(calls->GetAt(1)));
        QVERIFY(removed.wait());
        // What must survive the restart: the calls 300 and 100, without the removed one.
        kept = Sids(calls);
        QVERIFY(!kept.contains(answered));
        session->Logout(false);
    }

    m_service.SetReachable(false); // the store alone must show the history
    {
        ISessionPtr session = MakeSession(folder);
        IRecentCallsPtr calls = session->GetRecentCalls();
        // The stored history is read in the background, so the list may be empty for a moment
        // after it is taken.
        QTRY_COMPARE(Sids(calls), kept);
        QCOMPARE(calls->GetMissedCount(), 2u);
        QCOMPARE(PayloadOf(calls->GetAt(0))->GetRemote().number, QStringLiteral("300"));
        calls->ResetMissedCount(); // offline: told to the service at the next sign-in
        QCOMPARE(calls->GetMissedCount(), 0u);
    }

    m_service.SetReachable(true);
    m_service.AddCall(kAlice, Missed(1, QStringLiteral("400"))); // after the reset
    ISessionPtr session = MakeSession(folder);
    IRecentCallsPtr calls = session->GetRecentCalls();
    // The new call is known to the service alone, so the store still shows two. Their missed count
    // is 0 because the offline reset was stored as well.
    QTRY_COMPARE(calls->GetCount(), 2);
    QCOMPARE(calls->GetMissedCount(), 0u);
    QSignalSpy reset(calls.data(), &IRecentCalls::afterReset);
    QSignalSpy loaded(calls.data(), &IRecentCalls::loadingFinished);
    QVERIFY(LogIn(session, Alice()));
    // The list existed before the sign-in, so its first page may already have arrived inside
    // LogIn(). The count is checked first because wait() would not see that signal.
    QVERIFY(loaded.count() > 0 || loaded.wait());
    // The service's page replaces the stored one in a single reset.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(Sids(calls), m_service.CallIds(kAlice));
    QCOMPARE(calls->GetCount(), 3);
    // Just the call 400 is newer than the reset made offline. The service agrees with a count of
    // 1, so it has received that reset.
    QCOMPARE(calls->GetMissedCount(), 1u);
    QCOMPARE(m_service.MissedCallCount(kAlice), 1);
}

void TestRecentCalls::anotherAccountNeverSeesTheStoredCalls_data()
{
    // Combines two questions: whether the list is taken before or during the second account's
    // sign-in, and whether the service can deliver that account's own calls. If it cannot, the
    // list must be empty and not fall back to the stored calls.
    QTest::addColumn<bool>("askedBeforeSignIn");
    QTest::addColumn<bool>("listFails");
    QTest::newRow("list taken before the sign-in") << true << false;
    QTest::newRow("list taken during the sign-in") << false << false;
    QTest::newRow("before the sign-in, service's list fails") << true << true;
    QTest::newRow("during the sign-in, service's list fails") << false << true;
}

// One account fills the folder, then another signs in on it. The first account's call may be shown
// until then, but not afterwards, neither in the list nor in the store.
void TestRecentCalls::anotherAccountNeverSeesTheStoredCalls()
{
    QFETCH(bool, askedBeforeSignIn);
    QFETCH(bool, listFails);
    // The flags become 1 or 0 in the name, for example shared-1-0, so each row starts with a
    // folder of its own.
    const QString folder =
        m_home.path() + QStringLiteral("/shared-%1-%2").arg(askedBeforeSignIn).arg(listFails);
    m_service.AddCall(kAlice, Missed(10, QStringLiteral("private")));
    m_service.AddCall(QStringLiteral("u-bob"), CallMinutesAgo(5, QStringLiteral("bobs")));
    {
        // Loads the first account's history into the store and closes the session without logging
        // out.
        ISessionPtr session = MakeSession(folder);
        QVERIFY(LogIn(session, Alice()));
        QVERIFY(LoadedCalls(session));
    }
    ISessionPtr session = MakeSession(folder);
    QSignalSpy authorized(session.data(), &ISession::authorized);
    IRecentCallsPtr calls;
    if (askedBeforeSignIn) {
        calls = session->GetRecentCalls();
        QTRY_COMPARE(calls->GetCount(), 1); // Alice's history before anyone signs in
    } else {
        QSignalSpy opened(session->GetStorage(), &db::Storage::storageOpenSuccessed);
        // The store has to be open before the sign-in starts, so that the first account's data is
        // really there to be found.
        QVERIFY(session->GetStorage()->IsReady() || opened.wait());
        // Draws the sign-in out, so that the list below is taken after authorized but before the
        // session is online.
        m_service.SetLatency(QStringLiteral("profile.get"), 100);
    }
    if (listFails)
        m_service.FailNext(QStringLiteral("calls.list"), 503, QStringLiteral("busy"));
    // Uses Login() instead of the LogIn() helper, because the test needs to act in the middle of
    // the sign-in.
    session->Login(Bob().sipId, Bob().password);
    QVERIFY(authorized.wait());
    if (!calls)
        calls = session->GetRecentCalls();
    // Whatever the list shows from now on is never Alice's.
    QStringList shown = Sids(calls);
    // Appends the whole list on each reset and insertion, so a call that appears for a moment and
    // vanishes again is still caught.
    const auto record = [&] { shown += Sids(calls); };
    connect(calls.data(), &IRecentCalls::afterReset, this, record);
    connect(calls.data(), &IRecentCalls::afterInsert, this, record);
    QCOMPARE(calls->GetMissedCount(), 0u);
    QTRY_VERIFY(session->IsOnline());
    const int bobs = listFails ? 0 : 1;
    // Two answers: the first account's page from the block above and this failed one. The error
    // answer counts too, so the check below runs after the failure.
    if (listFails)
        QTRY_COMPARE(m_service.AnswerCount(QStringLiteral("calls.list")), 2);
    QTRY_COMPARE(calls->GetCount(), bobs);
    QCOMPARE(shown.filter(m_service.CallIds(kAlice).at(0)).size(), 0);
    // Closes the session so that the next one can open the same folder.
    session.reset();

    // With the service out of reach, whatever the next session shows comes from the store.
    m_service.SetReachable(false);
    ISessionPtr after = MakeSession(folder);
    IRecentCallsPtr afterCalls = after->GetRecentCalls();
    QSignalSpy reset(afterCalls.data(), &IRecentCalls::afterReset);
    // The stored list announces itself with a reset even when it is empty, which gives the test
    // something to wait for in each row.
    QVERIFY(reset.wait()); // the store's copy
    // After a failed list a later reload (a reconnection on a slow machine) may have stored
    // Bob's call after all; never Alice's.
    if (listFails)
        QVERIFY(afterCalls->GetCount() <= 1);
    else
        QCOMPARE(afterCalls->GetCount(), bobs);
    for (int i = 0; i < afterCalls->GetCount(); ++i)
        QCOMPARE(afterCalls->GetAt(i)->GetNumber(), QStringLiteral("bobs"));
}

void TestRecentCalls::failuresLeaveTheListAsItWas()
{
    const QString folder = m_home.path() + QStringLiteral("/failures");
    // Sixty calls make two pages, 50 and 10, so the second one can be made to fail.
    for (int i = 0; i < 60; ++i)
        m_service.AddCall(kAlice, CallMinutesAgo(i, QString::number(i)));
    {
        ISessionPtr session = MakeSession(folder);
        QVERIFY(LogIn(session, Alice()));
        // Leaves the first page in the store for the session below.
        QVERIFY(LoadedCalls(session));
    }
    ISessionPtr session = MakeSession(folder);
    IRecentCallsPtr calls = session->GetRecentCalls();
    QTRY_COMPARE(calls->GetCount(), 50);
    QVERIFY(!calls->RemoveCall(calls->GetAt(0))); // offline

    // The first page fails: the stored history stays.
    m_service.FailNext(QStringLiteral("calls.list"), 503, QStringLiteral("busy"));
    QSignalSpy failed(calls.data(), &IRecentCalls::loadingFailed);
    QSignalSpy finished(calls.data(), &IRecentCalls::loadingFinished);
    // Signing in makes the list ask for its first page, which meets the injected error.
    QVERIFY(LogIn(session, Alice()));
    QVERIFY(failed.count() > 0 || failed.wait());
    QCOMPARE(calls->GetCount(), 50);

    // A failed page can be asked for again.
    m_service.FailNext(QStringLiteral("calls.list"), 503, QStringLiteral("busy"));
    // The request is accepted and its failure comes by signal, so the return value says nothing
    // about the outcome.
    QVERIFY(calls->LoadMore());
    QVERIFY(failed.wait());
    QCOMPARE(calls->GetCount(), 50);
    // A failed page must release the list for a new request. This one succeeds and brings the
    // missing 10 calls.
    QVERIFY(calls->LoadMore());
    QVERIFY(finished.wait());
    QCOMPARE(calls->GetCount(), 60);

    // A removal the service refuses removes nothing.
    m_service.FailNext(QStringLiteral("calls.remove"), 503, QStringLiteral("busy"));
    QSignalSpy removed(calls.data(), &IRecentCalls::afterRemove);
    QVERIFY(calls->RemoveCall(calls->GetAt(0)));
    // Waits for the refusal itself; without it, the checks below would pass just because no answer
    // had come.
    QTRY_COMPARE(m_service.AnswerCount(QStringLiteral("calls.remove")), 1);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(calls->GetCount(), 60);
    QCOMPARE(m_service.CallIds(kAlice).size(), 60);
}

void TestRecentCalls::resetAccountForgetsTheList()
{
    m_service.AddCall(kAlice, Missed(10, QStringLiteral("100")));
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/forget"));
    QVERIFY(LogIn(session, Alice()));
    IRecentCallsPtr calls = LoadedCalls(session);
    QVERIFY(calls);
    QCOMPARE(calls->GetMissedCount(), 1u);
    QSignalSpy reset(calls.data(), &IRecentCalls::afterReset);
    // The list is emptied before this call returns, so the checks below need no wait.
    session->ResetAccount();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(calls->GetCount(), 0);
    QCOMPARE(calls->GetMissedCount(), 0u);
    QVERIFY(!calls->HasMore());
    // The list object survives the reset, so a view that holds it does not have to fetch a new
    // one.
    QCOMPARE(session->GetRecentCalls(), calls);
}

QTEST_GUILESS_MAIN(TestRecentCalls)
#include "tst_recentcalls.moc"
