/*
 * Drives a session's call search and call history requests against a scripted service and checks
 * what they report. Each test fills m_service with calls placed a known number of hours before
 * kNoon, signs Alice in, and follows the results through signal spies, which have to exist before
 * the request starts. Search results are compared as lists of server ids, so their order is
 * checked along with their content.
 */
#include "calltesting.h"
#include "kschattesting.h"

#include "support/temphome.h"

#include "kschat/callsfilter.h"
#include "kschat/icallshistoryrequest.h"
#include "kschat/icallssearchquery.h"

using namespace kschattest;
using namespace kschattest::calls;

namespace {

// Builds a call answered after 5 seconds and over after 60. A larger hoursBefore means an older
// call: 3 starts 10800 seconds before kNoon. Loops that count it up therefore add the newest call
// first, the order in which results are expected.
test::CallRecord CallHoursAgo(int hoursBefore, const QString &number, const QString &name)
{
    test::CallRecord call;
    call.start = kNoon.addSecs(-3600 * hoursBefore);
    call.answer = call.start.addSecs(5);
    call.end = call.start.addSecs(60);
    call.number = number;
    call.name = name;
    return call;
}

QStringList SidsOf(const IMessagePtrList &messages)
{
    QStringList sids;
    for (const IMessagePtr &message : messages)
        sids.append(message->GetSid());
    return sids;
}

// Type 0 asks for calls of any kind, and a null from or to leaves that end of the range open; the
// "kind and date" row relies on this by giving only to.
CallsFilter Filter(int type, const QString &text = QString(),
    const QStringList &numbers = QStringList(), const QDateTime &from = QDateTime(),
    const QDateTime &to = QDateTime())
{
    CallsFilter filter;
    filter.setType(type);
    filter.setSearchString(text);
    filter.setNumbers(numbers);
    filter.setFrom(from);
    filter.setTo(to);
    return filter;
}

} // namespace

class TestCallsSearch : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so a row has to
    // add its own calls.
    void init();
    void findsWhatTheFilterAsksFor_data();
    void findsWhatTheFilterAsksFor();
    void pagesWithTheContinuation();
    void failedSearchEndsInNotFound();
    void refusesWhatCannotStart_data();
    void refusesWhatCannotStart();
    void historyOfNumbersPagesAndFollowsChanges();
    void historyRequestStartedOfflineWaitsForSignIn();
    void historyRequestCutBySignOut();

private:
    // Null when the login fails. A helper that returns a value cannot use QVERIFY, which returns
    // without one, so the caller checks the pointer.
    ISessionPtr SignedIn(const QString &name);

    kstest::TempHome m_home;
    test::Controller m_service;
    QMap<QString, QString> m_sids; // letter -> server id
};

void TestCallsSearch::init()
{
    m_service.Reset();
    m_service.AddAccount(Alice());
    m_sids.clear();
}

ISessionPtr TestCallsSearch::SignedIn(const QString &name)
{
    ISessionPtr session = MakeSession(m_home.path() + QLatin1Char('/') + name);
    return LogIn(session, Alice()) ? session : ISessionPtr();
}

// The letters name the calls that findsWhatTheFilterAsksFor builds, from a at kNoon to e four
// hours earlier. An empty expectation selects the notFound branch there.
void TestCallsSearch::findsWhatTheFilterAsksFor_data()
{
    QTest::addColumn<CallsFilter>("filter");
    QTest::addColumn<QString>("expected"); // letters, newest first

    const QStringList anna { QStringLiteral("74951110001") };
    QTest::newRow("everything") << Filter(0) << QStringLiteral("abcde");
    // a and d have no answer time. e has none either, but it names an answering device and so does
    // not count as missed.
    QTest::newRow("missed") << Filter(CallsFilter::Missed) << QStringLiteral("ad");
    QTest::newRow("recorded") << Filter(CallsFilter::Recorded) << QStringLiteral("b");
    QTest::newRow("voice mail") << Filter(CallsFilter::VoiceMail) << QStringLiteral("d");
    QTest::newRow("name, any case") << Filter(0, QStringLiteral("aNNa")) << QStringLiteral("ae");
    QTest::newRow("part of a number")
        << Filter(0, QStringLiteral("1110002")) << QStringLiteral("b");
    // a is stored with a leading plus and e without; the plain digits of the filter have to match
    // both.
    QTest::newRow("numbers, with or without plus")
        << Filter(0, QString(), anna) << QStringLiteral("ae");
    QTest::newRow("sip address") << Filter(0, QString(), { QStringLiteral("sip:carl@pbx.invalid") })
                                 << QStringLiteral("c");
    // Text and numbers are alternatives: zzz matches no call, yet d is found by its number. If
    // both had to match, the result would be empty.
    QTest::newRow("numbers widen the text")
        << Filter(0, QStringLiteral("zzz"), { QStringLiteral("74951110004") })
        << QStringLiteral("d");
    // The range runs from three hours before noon to one hour before, exactly the starts of d and
    // b, so both ends must count as inside, while a (0) and e (4) fall outside.
    QTest::newRow("date range, ends included")
        << Filter(0, QString(), {}, kNoon.addSecs(-3 * 3600), kNoon.addSecs(-3600))
        << QStringLiteral("bcd");
    // The kind narrows the numbers: the number alone gives a and e, and of these only a is missed.
    QTest::newRow("kind and number")
        << Filter(CallsFilter::Missed, QString(), anna) << QStringLiteral("a");
    QTest::newRow("kind and date")
        << Filter(CallsFilter::Missed, QString(), {}, QDateTime(), kNoon.addSecs(-2 * 3600))
        << QStringLiteral("d");
    QTest::newRow("nothing") << Filter(0, QStringLiteral("nobody")) << QString();
    // The text has to be matched as it stands. Pasted into a query, its quotes would turn it into
    // a condition that is true for each call.
    QTest::newRow("text quoted like SQL") << Filter(0, QStringLiteral("' or '1'='1")) << QString();
}

void TestCallsSearch::findsWhatTheFilterAsksFor()
{
    QFETCH(CallsFilter, filter);
    QFETCH(QString, expected);

    test::CallRecord a =
        CallHoursAgo(0, QStringLiteral("+74951110001"), QStringLiteral("Anna Petrova"));
    a.answer = QDateTime();
    test::CallRecord b = CallHoursAgo(1, QStringLiteral("74951110002"), QStringLiteral("Boris"));
    b.recorded = true;
    test::CallRecord c =
        CallHoursAgo(2, QStringLiteral("sip:carl@pbx.invalid"), QStringLiteral("Carl"));
    c.outgoing = true;
    test::CallRecord d = CallHoursAgo(3, QStringLiteral("74951110004"), QStringLiteral("Dora"));
    d.answer = QDateTime();
    d.voiceMail = true;
    test::CallRecord e =
        CallHoursAgo(4, QStringLiteral("74951110001"), QStringLiteral("Anna Petrova"));
    e.answer = QDateTime();
    e.answeringDevice = QStringLiteral("desk-phone");
    const QList<QPair<QString, test::CallRecord>> records { { QStringLiteral("a"), a },
        { QStringLiteral("b"), b }, { QStringLiteral("c"), c }, { QStringLiteral("d"), d },
        { QStringLiteral("e"), e } };
    QStringList expectedSids;
    // The ids are known only once the service has taken the calls, so m_sids must be full before
    // the letters are looked up; a letter without an entry would become an empty id.
    for (const auto &record : records)
        m_sids.insert(record.first, m_service.AddCall(kAlice, record.second));
    for (const QChar letter : expected)
        expectedSids.append(m_sids.value(letter));

    ISessionPtr session = SignedIn(QStringLiteral("filters"));
    QVERIFY(session);
    ICallsSearchQueryPtr query = session->GetCallsSearchQuery();
    QVERIFY(query);
    // Repeated calls give the same query object, unlike CreateCallsHistoryRequest, which makes a
    // new one each time.
    QCOMPARE(session->GetCallsSearchQuery(), query);
    QSignalSpy started(query.data(), &ICallsSearchQuery::searchStarted);
    QSignalSpy finished(query.data(), &ICallsSearchQuery::searchFinished);
    QSignalSpy found(query.data(), &ICallsSearchQuery::found);
    QSignalSpy notFound(query.data(), &ICallsSearchQuery::notFound);
    // -1 means that nothing has been searched yet, as distinct from 0 for a search that found
    // nothing.
    QCOMPARE(query->GetFoundCount(), -1);
    // The amount -1 sets no limit. searchStarted is emitted before Search returns, so its count is
    // checked without waiting.
    QVERIFY(query->Search(filter, QString(), -1));
    QCOMPARE(started.count(), 1);
    QVERIFY(finished.wait());
    QCOMPARE(finished.at(0).at(0).value<CallsFilter>(), filter);
    if (expected.isEmpty()) {
        QCOMPARE(found.count(), 0);
        QCOMPARE(notFound.count(), 1);
        QCOMPARE(notFound.at(0).at(0).value<CallsFilter>(), filter);
        QCOMPARE(notFound.at(0).at(1).toInt(), ICallsSearchQuery::kNothingFound);
        QCOMPARE(query->GetFoundCount(), 0);
    } else {
        QCOMPARE(notFound.count(), 0);
        QCOMPARE(found.count(), 1);
        QCOMPARE(found.at(0).at(0).value<CallsFilter>(), filter);
        QCOMPARE(SidsOf(found.at(0).at(1).value<IMessagePtrList>()), expectedSids);
        QCOMPARE(query->GetFoundCount(), int(expectedSids.size()));
    }
}

// Pages through one filter as a caller would, three calls at a time, until notFound ends the loop.
// Of the nine calls, i = 3 and i = 7 are Eve's, which leaves seven for Bob in pages of 3, 3 and 1.
void TestCallsSearch::pagesWithTheContinuation()
{
    QStringList bobs;
    for (int i = 0; i < 9; ++i) {
        const bool bob = i % 4 != 3; // every fourth call is somebody else's
        const QString sid = m_service.AddCall(kAlice,
            CallHoursAgo(i, bob ? QStringLiteral("200") : QStringLiteral("300"),
                bob ? QStringLiteral("Bob") : QStringLiteral("Eve")));
        if (bob)
            bobs.append(sid);
    }
    // Ids grow as calls are added, newest first here, so the caller's cursor (the smallest
    // id found) is not the last call of a page: the query still goes on after that one.
    ISessionPtr session = SignedIn(QStringLiteral("paging"));
    QVERIFY(session);
    ICallsSearchQueryPtr query = session->GetCallsSearchQuery();
    QSignalSpy found(query.data(), &ICallsSearchQuery::found);
    QSignalSpy notFound(query.data(), &ICallsSearchQuery::notFound);
    QSignalSpy finished(query.data(), &ICallsSearchQuery::searchFinished);

    // The caller's cursor: the smallest id found so far.
    const CallsFilter filter = Filter(0, QStringLiteral("bob"));
    QStringList seen;
    QString cursor;
    // The fourth round is expected to end with notFound; the limit of ten stops a query that keeps
    // repeating a page.
    for (int round = 0; round < 10; ++round) {
        QVERIFY(query->Search(filter, cursor, 3));
        QVERIFY(finished.wait());
        if (!notFound.isEmpty())
            break;
        const QStringList page = SidsOf(found.takeFirst().at(1).value<IMessagePtrList>());
        QVERIFY(page.size() <= 3);
        seen += page;
        // bobs.at(0) was added first and has the smallest id, so the cursor stays there in all
        // rounds. The query cannot page by comparing ids with it and has to remember where the
        // last page ended.
        for (const QString &sid : page)
            cursor = cursor.isEmpty() ? sid : qMin(cursor, sid);
    }
    QCOMPARE(seen, bobs);
    QCOMPARE(notFound.at(0).at(1).toInt(), ICallsSearchQuery::kNothingFound);
    // The count adds up over the pages of one filter, 3 + 3 + 1, and the closing empty search does
    // not reset it.
    QCOMPARE(query->GetFoundCount(), 7);

    // Another filter starts its own count; a cursor nobody returned is placed by its id.
    notFound.clear();
    // bobs.at(1) is the call at i = 1. Both of Eve's calls are older, so both are found.
    QVERIFY(query->Search(Filter(0, QStringLiteral("eve")), bobs.at(1), -1));
    QVERIFY(finished.wait());
    QCOMPARE(query->GetFoundCount(), 2);
    QVERIFY(query->Search(Filter(0, QStringLiteral("eve")), QStringLiteral("no-such-id"), -1));
    QVERIFY(finished.wait());
    QCOMPARE(notFound.count(), 1);
    QCOMPARE(notFound.at(0).at(1).toInt(), int(ErrorNotFound));
}

void TestCallsSearch::failedSearchEndsInNotFound()
{
    m_service.AddCall(kAlice, CallHoursAgo(1, QStringLiteral("200"), QStringLiteral("Bob")));
    ISessionPtr session = SignedIn(QStringLiteral("failed"));
    QVERIFY(session);
    ICallsSearchQueryPtr query = session->GetCallsSearchQuery();
    QSignalSpy started(query.data(), &ICallsSearchQuery::searchStarted);
    QSignalSpy finished(query.data(), &ICallsSearchQuery::searchFinished);
    QSignalSpy found(query.data(), &ICallsSearchQuery::found);
    QSignalSpy notFound(query.data(), &ICallsSearchQuery::notFound);
    // FailNext is used up by one request, so the order of the two Search calls below decides which
    // of them fails.
    m_service.FailNext(QStringLiteral("calls.search"), 503, QStringLiteral("busy"));
    m_service.SetLatency(QStringLiteral("calls.search"), 20);
    // Two searches at once: each start has its finish, and the later one's count stays.
    QVERIFY(query->Search(Filter(0, QStringLiteral("bob")), QString(), -1));
    QVERIFY(query->Search(Filter(0), QString(), -1));
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(started.count(), 2);
    QCOMPARE(notFound.count(), 1);
    QCOMPARE(notFound.at(0).at(0).value<CallsFilter>(), Filter(0, QStringLiteral("bob")));
    QCOMPARE(notFound.at(0).at(1).toInt(), 503);
    QCOMPARE(notFound.at(0).at(2).toString(), QStringLiteral("busy"));
    QCOMPARE(found.count(), 1);
    QCOMPARE(query->GetFoundCount(), 1);
}

// -1 is a valid amount, so the signed-out row is refused for its sign-in alone, while 0 and -5 are
// refused although Alice is signed in.
void TestCallsSearch::refusesWhatCannotStart_data()
{
    QTest::addColumn<bool>("signIn");
    QTest::addColumn<int>("amount");
    QTest::newRow("signed out") << false << -1;
    QTest::newRow("no amount") << true << 0;
    QTest::newRow("negative amount") << true << -5;
}

void TestCallsSearch::refusesWhatCannotStart()
{
    QFETCH(bool, signIn);
    QFETCH(int, amount);
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/refused"));
    if (signIn)
        QVERIFY(LogIn(session, Alice()));
    ICallsSearchQueryPtr query = session->GetCallsSearchQuery();
    QSignalSpy started(query.data(), &ICallsSearchQuery::searchStarted);
    QVERIFY(!query->Search(Filter(0), QString(), amount));
    QCOMPARE(started.count(), 0);
    // A refusal is decided on the spot: Search returns false, emits no start and sends nothing, so
    // a caller must not wait for searchFinished after it.
    QCOMPARE(m_service.RequestCount(QStringLiteral("calls.search")), 0);
}

// Follows one request object through loading, live changes, a restart with other numbers and
// paging. Each step is seen as one more changed signal, so the counts build on each other.
void TestCallsSearch::historyOfNumbersPagesAndFollowsChanges()
{
    // i % 2 gives the endings 0, 1, 0, 1, 0, so three calls belong to 74951110000. They are stored
    // with plus, spaces and dashes, and the plain digits given to Start still have to match.
    for (int i = 0; i < 5; ++i)
        m_service.AddCall(kAlice,
            CallHoursAgo(
                10 + i, QStringLiteral("+7 495 111-00-0%1").arg(i % 2), QStringLiteral("Caller")));
    ISessionPtr session = SignedIn(QStringLiteral("history"));
    QVERIFY(session);
    ICallsHistoryRequestPtr request = session->CreateCallsHistoryRequest({});
    QVERIFY(request);
    QVERIFY(request != session->CreateCallsHistoryRequest({}));
    QVERIFY(!request->Start()); // no numbers
    QSignalSpy changed(request.data(), &ICallsHistoryRequest::changed);
    QSignalSpy added(request.data(), &ICallsHistoryRequest::callsAdded);
    QSignalSpy removed(request.data(), &ICallsHistoryRequest::callsRemoved);
    QSignalSpy updated(request.data(), &ICallsHistoryRequest::callsUpdated);
    QSignalSpy failed(request.data(), &ICallsHistoryRequest::failed);
    QVERIFY(
        request->Start({ QStringLiteral("74951110000"), QStringLiteral("sip:none@pbx.invalid") }));
    QVERIFY(changed.wait());
    QCOMPARE(request->GetCalls().size(), 3);
    QVERIFY(request->IsAllLoaded());
    QVERIFY(!request->LoadMore());

    // Live: a call of the numbers arrives on top; others do not concern the request.
    test::CallRecord fresh =
        CallHoursAgo(0, QStringLiteral("74951110000"), QStringLiteral("Caller"));
    fresh.sid = m_service.AddCall(kAlice, fresh);
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(added.last().at(0).value<IMessagePtrList>().at(0)->GetSid(), fresh.sid);
    QCOMPARE(request->GetCalls().at(0)->GetSid(), fresh.sid);
    // This call must cause no signal: the update after it is expected to bring the count to 3,
    // with the list still at 4 calls.
    m_service.AddCall(kAlice, CallHoursAgo(0, QStringLiteral("555"), QStringLiteral("Other")));
    fresh.recorded = true;
    QVERIFY(m_service.UpdateCall(kAlice, fresh));
    QTRY_COMPARE(changed.count(), 3);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(request->GetCalls().size(), 4);
    QVERIFY(m_service.RemoveCall(kAlice, fresh.sid));
    QTRY_COMPARE(changed.count(), 4);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(request->GetCalls().size(), 3);

    // Portions, and a failed portion still ends the caller's wait.
    for (int i = 0; i < 53; ++i)
        m_service.AddCall(
            kAlice, CallHoursAgo(20 + i, QStringLiteral("777"), QStringLiteral("Many")));
    changed.clear();
    // Start with new numbers replaces the list instead of adding to it.
    QVERIFY(request->Start({ QStringLiteral("777") }));
    QVERIFY(changed.wait());
    QCOMPARE(request->GetCalls().size(), 50);
    QVERIFY(request->HasMore());
    QVERIFY(!request->IsAllLoaded());
    m_service.FailNext(QStringLiteral("calls.search"), 503, QStringLiteral("busy"));
    // The failed portion emits failed as well as changed and keeps the 50 calls, so the same
    // portion can be asked for again.
    QVERIFY(request->LoadMore());
    QVERIFY(changed.wait());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(request->GetCalls().size(), 50);
    QVERIFY(request->LoadMore(2));
    QVERIFY(!request->LoadMore()); // one portion at a time
    QVERIFY(changed.wait());
    QCOMPARE(request->GetCalls().size(), 52);
    QVERIFY(request->LoadMore());
    QVERIFY(changed.wait());
    QCOMPARE(request->GetCalls().size(), 53);
    QVERIFY(request->IsAllLoaded());
    const IMessagePtrList all = request->GetCalls();
    // The comparison is strict, so a call repeated at the seam of two portions fails here just as
    // a wrong order does.
    for (int i = 1; i < all.size(); ++i)
        QVERIFY(all.at(i - 1)->GetDateTime() > all.at(i)->GetDateTime());
}

// Start succeeds without a sign-in, and the request loads by itself once the session logs in.
// Until then it says that there is more to load, so its empty list is not mistaken for an empty
// history.
void TestCallsSearch::historyRequestStartedOfflineWaitsForSignIn()
{
    m_service.AddCall(kAlice, CallHoursAgo(1, QStringLiteral("200"), QStringLiteral("Bob")));
    m_service.AddCall(kAlice, CallHoursAgo(2, QStringLiteral("300"), QStringLiteral("Eve")));
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/waits"));
    ICallsHistoryRequestPtr request = session->CreateCallsHistoryRequest({ QStringLiteral("200") });
    QCOMPARE(request->GetNumbers(), QStringList { QStringLiteral("200") });
    QSignalSpy changed(request.data(), &ICallsHistoryRequest::changed);
    QVERIFY(request->Start());
    QVERIFY(!request->IsAllLoaded());
    QVERIFY(request->HasMore());
    QVERIFY(LogIn(session, Alice()));
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(request->GetCalls().size(), 1);
    QCOMPARE(request->GetCalls().at(0)->GetNumber(), QStringLiteral("200"));
}

// Sign-out treats the two kinds of loading differently. A cut first portion stays pending and is
// loaded after the next sign-in, with no signal in between; a cut LoadMore ends at once with
// changed and has to be asked for again.
void TestCallsSearch::historyRequestCutBySignOut()
{
    for (int i = 0; i < 53; ++i)
        m_service.AddCall(kAlice, CallHoursAgo(i, QStringLiteral("777"), QStringLiteral("Many")));
    ISessionPtr session = SignedIn(QStringLiteral("cut"));
    QVERIFY(session);
    ICallsHistoryRequestPtr request = session->CreateCallsHistoryRequest({ QStringLiteral("777") });
    QSignalSpy changed(request.data(), &ICallsHistoryRequest::changed);

    // The first portion cut off: it comes after the next sign-in.
    m_service.SetLatency(QStringLiteral("calls.search"), 50);
    // No event loop runs between Start and Logout, and the answer is delayed by 50 ms, so the
    // sign-out comes first.
    QVERIFY(request->Start());
    session->Logout(false);
    QCOMPARE(changed.count(), 0);
    QVERIFY(LogIn(session, Alice()));
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(request->GetCalls().size(), 50);

    // A later portion cut off still ends the caller's wait, and nothing is lost.
    QVERIFY(request->LoadMore());
    session->Logout(false);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(request->GetCalls().size(), 50);
    QVERIFY(!request->LoadMore()); // offline
    QVERIFY(LogIn(session, Alice()));
    QVERIFY(request->LoadMore());
    QTRY_COMPARE(changed.count(), 3);
    QCOMPARE(request->GetCalls().size(), 53);
}

// A QCoreApplication without a GUI is enough, as the spies need only its event loop.
QTEST_GUILESS_MAIN(TestCallsSearch)
#include "tst_callssearch.moc"
