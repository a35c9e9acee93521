// The search in one conversation: debounced typing, the newest results first, older pages
// below the smallest id, late answers and the reset on clearing.

#include <QtTest/QtTest>

#include "messagefixture.h"
#include "models/messages/messagesearcher.h"

using messagetest::MessageFixture;
using Models::MessageSearcher;

namespace {

// The lambdas set in Start hold this, so the fixture has to stay at the address where Start ran.
// The searcher is declared after f and therefore destroyed before it, while the session it reads
// from f still exists.
struct SearchFixture
{
    MessageFixture f;
    std::unique_ptr<MessageSearcher> searcher;
    // Tracker calls joined as "category/action", in the order they came.
    QStringList events;

    // Returns a bool because QVERIFY can only return from a void function; the test wraps the call
    // in QVERIFY itself. After a failed sign-in the searcher stays null, so nothing may use it
    // before Start has succeeded.
    bool Start()
    {
        if (!f.SignIn())
            return false;
        searcher = std::make_unique<MessageSearcher>();
        // Kept well below the waits in the tests: the 150 ms pause for a too short text lasts
        // three of these intervals.
        searcher->SetDebounceInterval(50);
        searcher->SetSession([this] { return f.session; });
        searcher->SetTracker([this](const QString &category, const QString &action) {
            events << category + '/' + action;
        });
        return true;
    }

    // Returns true at once if no search is running, so it doesn't show that one ever began. The
    // tests first wait for the ids and then call this to let the busy state end.
    bool Idle()
    {
        return QTest::qWaitFor([this] { return !searcher->searching(); }, 5000);
    }
};

} // namespace

class TestMessageSearch : public QObject
{
    Q_OBJECT

private slots:
    void typingSendsOneSearchForTheLastText();
    void olderPagesComeBelowTheSmallestId();
    void lateAnswerOnlyEndsTheBusyState();
    void clearEmptiesEverything();
};

// Both search calls run without a return to the event loop, so the debounce cannot expire between
// them. The surviving text " PLAN " must find "plan one" and "the Plan two", which shows that
// outer spaces and case don't count, while "other" stays out.
void TestMessageSearch::typingSendsOneSearchForTheLastText()
{
    SearchFixture s;
    s.f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("plan one"), 1700000000000);
    s.f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("other"), 1700000060000);
    const QString newest =
        s.f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("the Plan two"), 1700000120000);
    QVERIFY(s.Start());
    const int before = s.f.service.RequestCount(QStringLiteral("messages.search"));
    QSignalSpy ids(s.searcher.get(), &MessageSearcher::idsChanged);
    s.searcher->search(QStringLiteral("pl"), MessageFixture::kPrivate, QString());
    s.searcher->search(QStringLiteral(" PLAN "), MessageFixture::kPrivate, QString());
    QTRY_COMPARE_WITH_TIMEOUT(s.searcher->ids().size(), 2, 5000);
    QVERIFY(s.Idle());
    // Compared with the count taken beforehand, so requests made during sign-in don't matter.
    QCOMPARE(s.f.service.RequestCount(QStringLiteral("messages.search")) - before, 1);
    QCOMPARE(s.searcher->ids().first(), newest);
    QCOMPARE(s.searcher->totalCount(), 2);
    QCOMPARE(s.searcher->getMessageDate(newest), 1700000120000);
    QCOMPARE(s.searcher->getMessageDate(QStringLiteral("nope")), 0);
    QCOMPARE(s.events, QStringList { "msg/search_chat" });

    // Too short a text is not searched.
    s.searcher->search(QStringLiteral("pl"), MessageFixture::kPrivate, QString());
    QTest::qWait(150);
    QCOMPARE(s.f.service.RequestCount(QStringLiteral("messages.search")) - before, 1);
    // The two ids of the previous search are gone too: a short text empties the results instead of
    // leaving the old ones standing.
    QVERIFY(s.searcher->ids().isEmpty());
}

// With five matches and a limit of 2, the pages are messages 4 and 3, then 2 and 1, then 0 alone.
void TestMessageSearch::olderPagesComeBelowTheSmallestId()
{
    SearchFixture s;
    QStringList sids;
    for (int i = 0; i < 5; ++i)
        sids << s.f.AliceWrites(
            MessageFixture::kPrivate, QStringLiteral("match %1").arg(i), 1700000000000 + i * 60000);
    QVERIFY(s.Start());
    s.searcher->SetLimit(2);
    s.searcher->search(QStringLiteral("match"), MessageFixture::kPrivate, QString());
    QTRY_COMPARE_WITH_TIMEOUT(s.searcher->ids(), (QStringList { sids.at(4), sids.at(3) }), 5000);
    QVERIFY(s.Idle());
    QCOMPARE(s.searcher->totalCount(), 5);
    QSignalSpy more(s.searcher.get(), &MessageSearcher::searchingMoreChanged);
    s.searcher->searchMore();
    // Read straight after the call, so the flag has to rise within searchMore and not when the
    // answer arrives.
    QVERIFY(s.searcher->searchingMore());
    QTRY_COMPARE_WITH_TIMEOUT(s.searcher->ids().size(), 4, 5000);
    QCOMPARE(s.searcher->ids().mid(2), (QStringList { sids.at(2), sids.at(1) }));
    QVERIFY(!s.searcher->searchingMore());
    // One signal for the flag going up and one for it going down; the spy was set after the first
    // page, which doesn't take part.
    QCOMPARE(more.size(), 2);
    // The count stays what the first answer said.
    QCOMPARE(s.searcher->totalCount(), 5);
    s.searcher->searchMore();
    QTRY_COMPARE_WITH_TIMEOUT(s.searcher->ids().size(), 5, 5000);
    QVERIFY(s.Idle());
    // Everything is here: nothing more is asked.
    const int asked = s.f.service.RequestCount(QStringLiteral("messages.search"));
    s.searcher->searchMore();
    QCOMPARE(s.f.service.RequestCount(QStringLiteral("messages.search")), asked);
    QVERIFY(!s.searcher->searching());
}

// The only message contains "abc" but not "abd", so an id in the list could come only from the
// abandoned search.
void TestMessageSearch::lateAnswerOnlyEndsTheBusyState()
{
    SearchFixture s;
    s.f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("abc here"));
    QVERIFY(s.Start());
    s.f.service.SetLatency(QStringLiteral("messages.search"), 300);
    s.searcher->search(QStringLiteral("abc"), MessageFixture::kPrivate, QString());
    QTRY_VERIFY_WITH_TIMEOUT(s.searcher->searching(), 5000);
    // The text changes while the answer for "abc" is on its way; the query drops it.
    s.searcher->search(QStringLiteral("abd"), MessageFixture::kPrivate, QString());
    QVERIFY(!s.searcher->searching());
    // Covers the 50 ms debounce plus the 300 ms latency of the second search, 350 ms in all, and
    // with it the rest of the first answer's delay.
    QTest::qWait(600);
    QVERIFY(s.searcher->ids().isEmpty());
    QVERIFY(s.Idle());
}

void TestMessageSearch::clearEmptiesEverything()
{
    SearchFixture s;
    s.f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("hello world"));
    QVERIFY(s.Start());
    s.searcher->search(QStringLiteral("hello"), MessageFixture::kPrivate, QString());
    QTRY_COMPARE_WITH_TIMEOUT(s.searcher->ids().size(), 1, 5000);
    QSignalSpy ids(s.searcher.get(), &MessageSearcher::idsChanged);
    QSignalSpy total(s.searcher.get(), &MessageSearcher::totalCountChanged);
    s.searcher->clear();
    QVERIFY(s.searcher->ids().isEmpty());
    QCOMPARE(s.searcher->totalCount(), 0);
    // The count went from 1 to 0, which is a single change.
    QCOMPARE(total.size(), 1);
    s.searcher->clear();
    // Announced even when already empty.
    QCOMPARE(ids.size(), 2);
    // Signing out drops the query; the next search makes one from the session again.
    s.searcher->OnUnregistered();
    // Only the searcher was told of the sign-out and f.session was left alone, so a session is
    // there to search with. The text is the same as before clearing and must still be searched
    // anew.
    s.searcher->search(QStringLiteral("hello"), MessageFixture::kPrivate, QString());
    QTRY_COMPARE_WITH_TIMEOUT(s.searcher->ids().size(), 1, 5000);
}

QTEST_MAIN(TestMessageSearch)
#include "tst_messagesearch.moc"
