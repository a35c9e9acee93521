// The pinned messages of a chat: the rows follow the pins the service reports, the strip
// counts from the oldest, and unpinning goes back through the service.

#include <QtTest/QtTest>

#include "messagefixture.h"
#include "models/conversations/pinnedmessagesmodel.h"

using messagetest::MessageFixture;
using Models::MessageListModel;
using Models::PinnedMessagesModel;

namespace {

/// Hands the pinned list the fixture's session, as the chat page does.
void AttachPinned(PinnedMessagesModel &pinned, MessageFixture &f)
{
    Models::MessageListEnvironment environment;
    environment.session = [&f] { return f.session; };
    pinned.setEnvironment(environment);
    pinned.initialize();
}

/// Shows the private chat's only pinned message, `sid`, in `pinned`; whether it came.
bool ShowsOnePin(PinnedMessagesModel &pinned, MessageFixture &f, const QString &sid)
{
    AttachPinned(pinned, f);
    pinned.setConversation(MessageFixture::kPrivate);
    f.model->pinMessage(sid, -1, false);
    return QTest::qWaitFor([&] { return pinned.messageCount() == 1; }, 5000);
}

} // namespace

class TestPinned : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowThePinsOldestFirstForTheStrip();
    void anEditOfAPinnedMessageReachesTheStrip();
    void aPinnedMessageReadOnThePageIsSeen();
};

void TestPinned::rowsFollowThePinsOldestFirstForTheStrip()
{
    MessageFixture f;
    const QStringList sids = f.AliceWritesMany(MessageFixture::kPrivate, 3);
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QVERIFY(QTest::qWaitFor([&] { return f.model->getIndexById(sids.last()) >= 0; }, 5000));

    PinnedMessagesModel pinned;
    QAbstractItemModelTester tester(
        &pinned, QAbstractItemModelTester::FailureReportingMode::QtTest);
    AttachPinned(pinned, f);
    QSignalSpy counts(&pinned, &PinnedMessagesModel::pinnedCountChanged);
    pinned.setConversation(MessageFixture::kPrivate);
    QCOMPARE(pinned.messageCount(), 0);
    QCOMPARE(pinned.messageId(0), QString());

    f.model->pinMessage(sids.at(2), -1, false);
    f.model->pinMessage(sids.at(0), -1, false);
    QTRY_COMPARE_WITH_TIMEOUT(pinned.messageCount(), 2, 5000);
    QVERIFY(counts.size() >= 2);
    // Index 0 is the oldest pinned message; the last index the newest.
    QCOMPARE(pinned.messageId(0), sids.at(0));
    QCOMPARE(pinned.messageId(1), sids.at(2));
    QCOMPARE(pinned.messageText(1), QStringLiteral("message 3"));
    QCOMPARE(pinned.messageId(2), QString());
    QCOMPARE(pinned.messageId(-1), QString());
    const int row = pinned.getIndexById(sids.at(0));
    QVERIFY(row >= 0);
    const QModelIndex index = pinned.index(row, 0);
    QCOMPARE(index.data(MessageListModel::MenuDeleteRole), QVariant(false));
    QCOMPARE(index.data(MessageListModel::MenuEditRole), QVariant(false));
    QCOMPARE(index.data(MessageListModel::AllowReactionRole), QVariant(false));
    QVERIFY(index.data(MessageListModel::IsPinnedRole).toBool());

    pinned.unpinMessage(sids.at(0));
    QTRY_COMPARE_WITH_TIMEOUT(pinned.messageCount(), 1, 5000);
    QCOMPARE(pinned.messageId(0), sids.at(2));
    QCOMPARE(f.service.PinnedSids(MessageFixture::kPrivate), QStringList { sids.at(2) });
    pinned.unpinMessage(QString());
    pinned.setConversation(QString());
    QCOMPARE(pinned.messageCount(), 0);
}

void TestPinned::anEditOfAPinnedMessageReachesTheStrip()
{
    MessageFixture f;
    const QString sid =
        f.Writes(MessageFixture::kPrivate, MessageFixture::kBob, QStringLiteral("before"), 5);
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QVERIFY(QTest::qWaitFor([&] { return f.model->getIndexById(sid) >= 0; }, 5000));

    PinnedMessagesModel pinned;
    QAbstractItemModelTester tester(
        &pinned, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(ShowsOnePin(pinned, f, sid));
    QCOMPARE(pinned.messageText(0), QStringLiteral("before"));

    QSignalSpy content(&pinned, &PinnedMessagesModel::messageContentChanged);
    f.model->startEditingMessage(sid, f.model->getIndexById(sid));
    QVERIFY(f.model->sendMessage(QStringLiteral("after")));
    QTRY_COMPARE_WITH_TIMEOUT(pinned.messageText(0), QStringLiteral("after"), 5000);
    // The strip redraws its text on this signal; the count alone does not change.
    QTRY_VERIFY_WITH_TIMEOUT(!content.isEmpty(), 5000);
    QCOMPARE(pinned.messageCount(), 1);
}

// The page's row of an unread pinned message stays in sight until it counts as read: the
// service's note of the read rebuilds the page's rows, the row's own among them.
void TestPinned::aPinnedMessageReadOnThePageIsSeen()
{
    MessageFixture f;
    // From alice to the signed-in bob.
    const QString sid = f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("unread"));
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QVERIFY(QTest::qWaitFor([&] { return f.model->getIndexById(sid) >= 0; }, 5000));
    const ks::chat::IMessagePtr message =
        f.Conversation(MessageFixture::kPrivate)->FindMessage(sid);
    QVERIFY(message);
    QVERIFY(!ks::gui::history::IsSeen(message));

    PinnedMessagesModel pinned;
    QAbstractItemModelTester tester(
        &pinned, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(ShowsOnePin(pinned, f, sid));

    QSignalSpy resets(&pinned, &QAbstractItemModel::modelReset);
    pinned.updateMessageVisibility(sid, pinned.getIndexById(sid), true);
    QTRY_VERIFY_WITH_TIMEOUT(ks::gui::history::IsSeen(message), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!resets.isEmpty(), 5000);
    QCOMPARE(pinned.messageCount(), 1);
    QCOMPARE(pinned.messageId(0), sid);
}

QTEST_MAIN(TestPinned)
#include "tst_pinned.moc"
