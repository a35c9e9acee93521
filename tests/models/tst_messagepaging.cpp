/*
 * Checks how the message list model loads history in pages at both ends of its window. Alice's
 * messages are written to the fixture's service before Bob signs in and opens the chat; each load
 * then starts with a call on the model and is over when busy() turns false. Rows run from newest
 * to oldest, so fetchMore() extends the list at its end and fetchPrevious() at row 0. Where a test
 * must know whether the model went to the service or used what it had, it compares the count of
 * "messages.history" requests before and after.
 */
#include <QtTest/QtTest>

#include "messagefixture.h"

using messagetest::MessageFixture;
using Models::MessageListModel;

class TestMessagePaging : public QObject
{
    Q_OBJECT

private slots:
    void olderPagesComeWhileScrollingBack();
    // Qt Test pairs this with everyLoadEndsBusy() by the _data suffix and runs that test once for
    // each row, so the two names must change together.
    void everyLoadEndsBusy_data();
    void everyLoadEndsBusy();
    void searchResultOpensDetachedWindowThatPagesToTheNewest();
    void ownMessageInDetachedWindowReturnsToTheNewest();
    void savedWindowReopensWithoutRequest();
    void signingOutForgetsSavedWindows();
    void serverIdsCompareAsNumbers();
};

void TestMessagePaging::olderPagesComeWhileScrollingBack()
{
    MessageFixture f;
    const QStringList sids = f.AliceWritesMany(MessageFixture::kPrivate, 120);
    f.service.ReportSeen(MessageFixture::kPrivate, MessageFixture::kBob, sids.last());
    QVERIFY(f.SignIn());
    // The delay keeps a history request running while the checks between its start and its end are
    // made; without it the busy state could be over too soon to observe.
    f.service.SetLatency(QStringLiteral("messages.history"), 200);
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QCOMPARE(f.MessageRows(), 50);
    QVERIFY(f.model->canFetchMore({}));
    QVERIFY(!f.model->canFetchPrevious());
    f.model->fetchMore({});
    QVERIFY(f.model->busy());
    QVERIFY(!f.model->canFetchMore({})); // one load at a time
    // Counted after the first fetchMore(), so that load is already included and a second request
    // would show as a difference.
    const int requests = f.service.RequestCount(QStringLiteral("messages.history"));
    f.model->fetchMore({}); // a view asking anyway neither ends nor doubles the running load
    QVERIFY(f.model->busy());
    QCOMPARE(f.service.RequestCount(QStringLiteral("messages.history")), requests);
    QVERIFY(QTest::qWaitFor([&] { return !f.model->busy(); }, 5000));
    QCOMPARE(f.MessageRows(), 100);
    // Two pages hold the newest 100 of 120 messages, indexes 20 to 119, so this is the oldest one
    // that must be there. The third load brings the remaining 20.
    QVERIFY(f.model->getIndexById(sids.at(20)) >= 0);
    f.model->fetchMore({});
    QVERIFY(QTest::qWaitFor([&] { return !f.model->busy(); }, 5000));
    QCOMPARE(f.MessageRows(), 120);
    QVERIFY(f.model->getIndexById(sids.first()) >= 0);
}

void TestMessagePaging::everyLoadEndsBusy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("older page") << QStringLiteral("older");
    QTest::newRow("around a message") << QStringLiteral("around");
    QTest::newRow("till a date") << QStringLiteral("date");
}

void TestMessagePaging::everyLoadEndsBusy()
{
    QFETCH(QString, kind);
    MessageFixture f;
    const QStringList sids = f.AliceWritesMany(MessageFixture::kPrivate, 80);
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    const int rows = f.model->rowCount();
    // Armed only after the chat is open, so the failure hits the load under test and not the first
    // page.
    f.service.FailNext(QStringLiteral("messages.history"), 500, QStringLiteral("down"));
    if (kind == QLatin1String("older"))
        f.model->fetchMore({});
    else if (kind == QLatin1String("around"))
        f.model->loadSearchResult(sids.at(3));
    else
        f.model->loadMessagesTillDate(QDateTime::currentDateTime().addYears(-1));
    // A failed load has to clear busy() as well: canFetchMore() is false while a load runs, so a
    // stuck flag would block paging for good.
    QVERIFY(QTest::qWaitFor([&] { return !f.model->busy(); }, 5000));
    if (kind == QLatin1String("older"))
        QCOMPARE(f.model->rowCount(), rows);
    // The next load works again.
    f.model->resetConversation();
    // The 80 messages are more than the first page of 50, so older ones remain and only a leftover
    // of the failed load could make this false.
    QVERIFY(f.model->canFetchMore({}));
}

void TestMessagePaging::searchResultOpensDetachedWindowThatPagesToTheNewest()
{
    MessageFixture f;
    const QStringList sids = f.AliceWritesMany(MessageFixture::kPrivate, 160);
    f.service.ReportSeen(MessageFixture::kPrivate, MessageFixture::kBob, sids.last());
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QSignalSpy shown(f.model.get(), &MessageListModel::showMessage);
    f.model->loadSearchResult(sids.at(20));
    QVERIFY(QTest::qWaitFor([&] { return !f.model->busy(); }, 5000));
    QVERIFY(shown.count() >= 1);
    // The signal carries a row, not an id, so it must agree with the rows as they stand after the
    // load.
    QCOMPARE(shown.last().at(0).toInt(), f.model->getIndexById(sids.at(20)));
    // The window around the found message stops short of the newest one. This is the detached
    // state, and canFetchPrevious() is how a view learns of it.
    QVERIFY(f.model->getIndexById(sids.last()) < 0);
    QVERIFY(f.model->canFetchPrevious());

    // A new message while the window is away from the newest end gets no row.
    QSignalSpy check(f.model.get(), &MessageListModel::fetchPreviousCheckRequested);
    const QString fresh = f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("meanwhile"));
    QTRY_VERIFY_WITH_TIMEOUT(check.count() > 0, 5000); // the stand-in may push at once
    // Checked only after the signal above, which shows that the model has handled the arrival;
    // earlier, -1 would prove nothing.
    QCOMPARE(f.model->getIndexById(fresh), -1);

    int pages = 0;
    // The limit of 10 ends the loop even if canFetchPrevious() never turns false.
    while (f.model->canFetchPrevious() && pages < 10) {
        f.model->fetchPrevious();
        QVERIFY(QTest::qWaitFor([&] { return !f.model->busy(); }, 5000));
        ++pages;
    }
    QVERIFY(pages >= 2);
    QVERIFY(!f.model->canFetchPrevious());
    QCOMPARE(f.Value(0, MessageListModel::IdentifierRole), fresh);
    // No row twice.
    const QStringList ids = f.Identifiers();
    // This message lies between the found one and the newest, so paging passes over it;
    // overlapping pages would list it twice.
    QCOMPARE(ids.count(sids.at(100)), 1);
}

void TestMessagePaging::ownMessageInDetachedWindowReturnsToTheNewest()
{
    MessageFixture f;
    const QStringList sids = f.AliceWritesMany(MessageFixture::kPrivate, 120);
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    f.model->loadSearchResult(sids.at(10));
    QVERIFY(QTest::qWaitFor([&] { return !f.model->busy(); }, 5000));
    QVERIFY(f.model->canFetchPrevious());
    QVERIFY(f.model->sendMessage(QStringLiteral("mine")));
    // The newest page comes after the rows were rebuilt around the own message.
    QVERIFY(QTest::qWaitFor(
        [&] {
            // Both conditions are needed: the own message can be at row 0 while the newest page is
            // still loading.
            return !f.model->busy() &&
                f.Value(0, MessageListModel::TextRole) == QLatin1String("mine");
        },
        5000));
    QVERIFY(f.model->getIndexById(sids.at(10)) < 0);
    QVERIFY(f.model->getIndexById(sids.last()) >= 0);
}

void TestMessagePaging::savedWindowReopensWithoutRequest()
{
    MessageFixture f;
    const QStringList sids = f.AliceWritesMany(MessageFixture::kPrivate, 100);
    f.AliceWrites(MessageFixture::kTeam, QStringLiteral("elsewhere"));
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    f.model->fetchMore({});
    QVERIFY(QTest::qWaitFor([&] { return !f.model->busy(); }, 5000));
    const QString kept = f.Value(60, MessageListModel::IdentifierRole);
    f.model->saveCache(kept);
    QVERIFY(f.Open(MessageFixture::kTeam));
    // Counted after the team chat is open, so its own loading does not blur the comparison.
    const int requests = f.service.RequestCount(QStringLiteral("messages.history"));
    f.model->SetConversation(f.Conversation(MessageFixture::kPrivate), kept);
    QVERIFY(!f.model->busy());
    QCOMPARE(f.service.RequestCount(QStringLiteral("messages.history")), requests);
    QVERIFY(f.model->getIndexById(kept) >= 0);
    // Rows 27 to 75 of the saved window: 33 before the message, 15 after it.
    QVERIFY(f.MessageRows() <= 49);
    // The saved part is 33 + 1 + 15 = 49 rows at most. Date items take up some of them without
    // counting as message rows, hence a range and not an exact number.
    QVERIFY(f.MessageRows() >= 40);
}

void TestMessagePaging::signingOutForgetsSavedWindows()
{
    MessageFixture f;
    const QStringList sids = f.AliceWritesMany(MessageFixture::kPrivate, 30);
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    f.model->saveCache(sids.at(20));
    f.model->onUnregistered();
    QCOMPARE(f.model->rowCount(), 0);
    QVERIFY(!f.model->conversation());
    const int requests = f.service.RequestCount(QStringLiteral("messages.history"));
    f.model->initialize();
    QVERIFY(f.Open(MessageFixture::kPrivate, sids.at(20)));
    // A new request shows that the window kept by saveCache() was not used after the sign-out.
    QVERIFY(f.service.RequestCount(QStringLiteral("messages.history")) > requests);
    QVERIFY(f.model->getIndexById(sids.at(20)) >= 0);
}

void TestMessagePaging::serverIdsCompareAsNumbers()
{
    MessageFixture f;
    // Enough messages that the server ids pass from one digit to two.
    const QStringList sids = f.AliceWritesMany(MessageFixture::kPrivate, 12);
    QVERIFY(sids.first().size() < sids.last().size() || sids.last().toLongLong() > 9);
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    // Compared as text, "9" would rank above "12", and the ninth message would pass for the newest
    // both here and at row 0.
    QCOMPARE(f.model->getMaxSid(), sids.last());
    QCOMPARE(f.Value(0, MessageListModel::IdentifierRole), sids.last());
}

QTEST_MAIN(TestMessagePaging)
#include "tst_messagepaging.moc"
