/*
 * Checks the watcher that mirrors a session's conversations and announces changes to them in
 * batches. Changes are collected and go out from a timed flush as added, updated and removed
 * signals, so the tests let the event loop run before counting. They cause changes through the
 * simulated chat service, or call the watcher's slots by name when several must fall into one
 * flush. Watch() brings a watcher to its settled start of two conversations; spies created after
 * it do not count those first additions.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "chatfixture.h"
#include "libks/gui/history/base/controllers/conversationschangeswatcher.h"

using namespace ks::gui::history;

namespace {

QStringList Accounts(const QVariant &list)
{
    QStringList accounts;
    // The argument comes from a signal spy as a QVariant. A variant of another type would give an
    // empty list here rather than an error.
    for (const auto &conversation : list.value<ks::chat::IConversationPtrList>())
        accounts << conversation->GetAccount();
    return accounts;
}

/// Bob's conversations, announced.
bool Watch(historytest::ChatFixture &chat, BaseConversationsChangesWatcher &watcher)
{
    // The order matters: the session is handed over after the sign-in, and the wait lets the first
    // flush go out. Any step that fails ends the chain and gives false.
    return chat.SignIn() && watcher.SetSession(chat.session) &&
        QTest::qWaitFor([&watcher] { return watcher.GetConversations().size() == 2; }, 5000);
}

class TestWatcher : public QObject
{
    Q_OBJECT

private slots:
    void resetAnnouncesTheSessionInOneFlush()
    {
        historytest::ChatFixture chat;
        QVERIFY(chat.SignIn());
        ConversationsChangesWatcher watcher(nullptr);
        QSignalSpy added(&watcher, &BaseConversationsChangesWatcher::conversationsAdded);
        QSignalSpy aboutToReset(
            &watcher, &BaseConversationsChangesWatcher::conversationsAboutToBeReset);
        QSignalSpy reset(&watcher, &BaseConversationsChangesWatcher::conversationsReset);
        QVERIFY(watcher.SetSession(chat.session));
        // The same session again is refused and starts no second reset, so the counts below stay
        // at 1.
        QVERIFY(!watcher.SetSession(chat.session));
        QCOMPARE(aboutToReset.count(), 1);
        QCOMPARE(reset.count(), 1);
        // The reset signals come within SetSession, but the additions wait for the flush, which
        // needs the event loop.
        QCOMPARE(added.count(), 0); // batched
        QTRY_COMPARE(added.count(), 1);
        QCOMPARE(Accounts(added.at(0).at(0)).size(), 2);
        QCOMPARE(watcher.GetConversations().size(), 2);

        // A new day: everything goes and comes back in one flush, removals first.
        QSignalSpy removed(&watcher, &BaseConversationsChangesWatcher::conversationsRemoved);
        // Called by name through the meta-object system. The watcher lives in this thread, so the
        // slot has run by the time the call returns and the reset can be counted straight away.
        QMetaObject::invokeMethod(&watcher, "ResetConversations");
        QCOMPARE(reset.count(), 2);
        QTRY_COMPARE(added.count(), 2);
        // Not polled: once the second batch of additions is out, the removals must already have
        // been announced, and in a single signal.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(Accounts(removed.at(0).at(0)).size(), 2);
        QCOMPARE(watcher.GetConversations().size(), 2);

        // Signing out empties the mirror through the removals.
        QVERIFY(watcher.SetSession({}));
        QTRY_COMPARE(removed.count(), 2);
        QVERIFY(watcher.GetConversations().isEmpty());
    }

    void changesAreBatched()
    {
        historytest::ChatFixture chat;
        ConversationsChangesWatcher watcher(nullptr);
        QVERIFY(Watch(chat, watcher));
        QSignalSpy updated(&watcher, &BaseConversationsChangesWatcher::conversationsUpdated);
        for (int i = 0; i < 3; ++i)
            chat.AliceWrites(chat.kPrivate, QStringLiteral("m%1").arg(i));
        // Makes sure that all three messages have reached the session before the flushes are
        // judged.
        QTRY_COMPARE(chat.Conversation(chat.kPrivate)->GetUnreadCount(), 3);
        QTRY_VERIFY(updated.count() >= 1);
        // Two flush periods, so that an update still pending is announced and counted as well.
        QTest::qWait(BaseConversationsChangesWatcher::kFlushMs * 2);
        // Each flush names the conversation once.
        for (const auto &flush : updated)
            QCOMPARE(Accounts(flush.at(0)), QStringList { chat.kPrivate });
        // Three messages must share flushes: one signal per message would make 3.
        QVERIFY(updated.count() < 3);
    }

    void pendingAdditionsAndRemovals()
    {
        historytest::ChatFixture chat;
        ConversationsChangesWatcher watcher(nullptr);
        QVERIFY(Watch(chat, watcher));
        QSignalSpy added(&watcher, &BaseConversationsChangesWatcher::conversationsAdded);
        QSignalSpy removed(&watcher, &BaseConversationsChangesWatcher::conversationsRemoved);
        QSignalSpy updated(&watcher, &BaseConversationsChangesWatcher::conversationsUpdated);
        const auto team = chat.Conversation(chat.kTeam);
        // Calls a slot directly, without the service, and the event loop does not turn between
        // calls, so consecutive calls land in the same flush. A failed QVERIFY leaves just this
        // lambda; the test is marked as failed but runs on.
        const auto invoke = [&watcher](const char *slot, const ks::chat::IConversationPtr &c) {
            QVERIFY(
                QMetaObject::invokeMethod(&watcher, slot, Q_ARG(ks::chat::IConversationPtr, c)));
        };

        // Removed while an update is pending: only the removal goes out.
        invoke("OnConversationChanged", team);
        invoke("OnConversationRemoved", team);
        QTRY_COMPARE(removed.count(), 1);
        QCOMPARE(updated.count(), 0);
        // Two at the start, less the team chat. The service still has that chat; it is the watcher
        // alone that was told of the removal.
        QCOMPARE(watcher.GetConversations().size(), 1);

        // Added, changed and removed before the flush: nothing at all.
        invoke("OnConversationAdded", team);
        invoke("OnConversationChanged", team);
        invoke("OnConversationRemoved", team);
        QTest::qWait(BaseConversationsChangesWatcher::kFlushMs * 2);
        QCOMPARE(added.count(), 0);
        QCOMPARE(updated.count(), 0);
        // Still the removal from the first part: a conversation never announced as added must not
        // be announced as removed.
        QCOMPARE(removed.count(), 1);
    }

    void laterAdditionsGoOutTwentyFiveAtATime()
    {
        historytest::ChatFixture chat;
        ConversationsChangesWatcher watcher(nullptr);
        // The first two conversations are announced before the spy exists, so it records just the
        // 60 that follow.
        QVERIFY(Watch(chat, watcher));
        QSignalSpy added(&watcher, &BaseConversationsChangesWatcher::conversationsAdded);
        for (int i = 0; i < 60; ++i) {
            ks::chat::test::ConversationRecord group;
            // Pads the number to two digits: 7 gives "c-07" and 59 gives "c-59".
            group.account = QStringLiteral("c-%1").arg(i, 2, 10, QLatin1Char('0'));
            group.topic = group.account;
            group.roles = { { chat.kBob, QStringLiteral("owner") } };
            chat.service.AddConversation(group);
        }
        QTRY_COMPARE(watcher.GetConversations().size(), 62);
        QList<int> sizes;
        QStringList order;
        for (const auto &batch : added) {
            sizes << int(batch.at(0).value<ks::chat::IConversationPtrList>().size());
            order << Accounts(batch.at(0));
        }
        // Announced as they came, no batch above 25, the mirror in announcement order.
        QVERIFY(std::all_of(sizes.cbegin(), sizes.cend(), [](int size) { return size <= 25; }));
        // 60 conversations at no more than 25 a batch need at least three batches, such as 25 + 25
        // + 10. Slow arrival may split them further, so there is no upper limit.
        QVERIFY(added.count() >= 3);
        QCOMPARE(order.size(), 60);
        QStringList mirror;
        // Skips the two conversations that were there before the spy, leaving the 60 to compare
        // with the announced order.
        for (const auto &conversation : watcher.GetConversations().mid(2))
            mirror << conversation->GetAccount();
        QCOMPARE(mirror, order);
    }

    void baseAndChatListAcceptance()
    {
        historytest::ChatFixture chat;
        ks::chat::test::ConversationRecord inquiry;
        inquiry.account = QStringLiteral("c-inquiry");
        inquiry.kind = ks::chat::IConversation::Treatment;
        inquiry.roles = { { chat.kBob, QStringLiteral("member") } };
        chat.service.AddConversation(inquiry);
        ks::chat::test::ConversationRecord channel;
        channel.account = QStringLiteral("c-news");
        channel.channel = true;
        channel.topic = QStringLiteral("News");
        channel.roles = { { chat.kBob, QStringLiteral("member") } };
        chat.service.AddConversation(channel);
        chat.session = kschattest::MakeSession(chat.home.path() + "/bob", chat.kBob);
        QVERIFY(kschattest::LogIn(chat.session, kschattest::Bob()));
        // The fixture's two conversations, the inquiry and the channel.
        QTRY_COMPARE(chat.session->GetConversations().size(), 4);

        // Both watchers get the same session. The base class accepts no conversation by itself,
        // while the chat list takes all but the inquiry: 4 - 1 = 3.
        BaseConversationsChangesWatcher base(nullptr);
        base.SetSession(chat.session);
        ConversationsChangesWatcher list(nullptr);
        list.SetSession(chat.session);
        QTRY_COMPARE(list.GetConversations().size(), 3);
        QStringList accounts;
        for (const auto &conversation : list.GetConversations())
            accounts << conversation->GetAccount();
        // The order of arrival is not at issue here, so the names are sorted, and the expected
        // list has to be written in sorted order.
        accounts.sort();
        QCOMPARE(accounts, QStringList({ chat.kPrivate, QStringLiteral("c-news"), chat.kTeam }));
        // Looked at after the list has filled. The base watcher got the session first, so it has
        // had at least as long to pick something up.
        QVERIFY(base.GetConversations().isEmpty());
    }
};

} // namespace

QTEST_MAIN(TestWatcher)

#include "tst_watcher.moc"
