/*
 * Checks the number shown on the application icon and its short form on the tray icon. A
 * controller is given a session, the fixture's service then produces missed calls and unread
 * messages, and the controller adds missed calls to unread chats. A new session is counted at
 * once, while later changes are gathered for a quiet period, so cases first wait for the session's
 * own counts and then for the total. The tray controller gets no session; it follows another
 * controller and turns that total into badge text.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "chatfixture.h"
#include "kschat/irecentcalls.h"
#include "libks/gui/history/base/controllers/totalmessagescountercontroller.h"
#include "libks/gui/trayicon.h"

using namespace ks::gui::history;

namespace {

// Fixtures and controllers are locals of each case, with the chat declared first so that it is
// destroyed after the controllers that use its session.
class TestCounters : public QObject
{
    Q_OBJECT

    void AddMissedCalls(historytest::ChatFixture &chat, int count)
    {
        // Ids run from 10 upward, for example 10, 11 and 12 for a count of 3. A second call on the
        // same fixture would start at 10 again.
        for (int i = 0; i < count; ++i) {
            ks::chat::test::CallRecord call;
            call.callId = 10 + i;
            call.number = QStringLiteral("1002");
            call.start = QDateTime::currentDateTimeUtc();
            call.end = call.start.addSecs(5);
            chat.service.AddCall(chat.kBob, call);
        }
    }

private slots:
    void missedCallsAndUnreadChats_data()
    {
        QTest::addColumn<bool>("chatAccess");
        QTest::addColumn<int>("total");
        QTest::newRow("without chat access") << false << 3;
        // Three missed calls plus two chats with unread messages make 5. The private chat holds
        // two messages but adds 1, because chats are counted, not messages. Without chat access
        // the calls alone remain: 3.
        QTest::newRow("with chat access") << true << 5;
    }

    void missedCallsAndUnreadChats()
    {
        QFETCH(bool, chatAccess);
        QFETCH(int, total);
        historytest::ChatFixture chat;
        QVERIFY(chat.SignIn());
        ApplicationIconController controller([chatAccess] { return chatAccess; });
        QSignalSpy totals(&controller, &ApplicationIconController::totalChanged);
        controller.SetSession(chat.session);
        QCOMPARE(totals.count(), 1); // at once
        QCOMPARE(totals.last().at(0).toInt(), 0);

        AddMissedCalls(chat, 3);
        chat.AliceWrites(chat.kPrivate, QStringLiteral("one"));
        chat.AliceWrites(chat.kPrivate, QStringLiteral("two"));
        chat.AliceWrites(chat.kTeam, QStringLiteral("three"));
        // The session learns of the calls before the controller recounts; waiting here separates a
        // late delivery from a wrong sum in the next check.
        QTRY_COMPARE(chat.session->GetRecentCalls()->GetMissedCount(), 3u);
        QTRY_COMPARE(totals.last().at(0).toInt(), total);

        // Signed out: neither the missed calls nor the old conversations count.
        controller.SetSession({});
        // Dropping the session recounts within the call, so no waiting is needed.
        QCOMPARE(totals.last().at(0).toInt(), 0);
        QVERIFY(controller.GetConversations().isEmpty());
    }

    void burstGivesOneRecount()
    {
        historytest::ChatFixture chat;
        QVERIFY(chat.SignIn());
        ApplicationIconController controller([] { return true; });
        controller.SetSession(chat.session);
        // Created after SetSession, so the immediate first total is not among the counted signals.
        QSignalSpy totals(&controller, &ApplicationIconController::totalChanged);
        for (int i = 0; i < 10; ++i)
            chat.AliceWrites(chat.kPrivate, QStringLiteral("m%1").arg(i));
        QTRY_COMPARE(chat.Conversation(chat.kPrivate)->GetUnreadCount(), 10);
        QTRY_COMPARE(totals.count(), 1);
        // Two quiet periods are long enough for a second recount to show itself if the burst had
        // caused one.
        QTest::qWait(BaseTotalMessagesCounterController::kRecountMs * 2);
        QCOMPARE(totals.count(), 1);
        // Ten unread messages in one chat still count as 1.
        QCOMPARE(totals.last().at(0).toInt(), 1);
    }

    void mutedGroupCountsOnceForAMention()
    {
        historytest::ChatFixture chat;
        QVERIFY(chat.SignIn());
        const auto team = chat.Conversation(chat.kTeam);
        team->SetMute(true);
        // Muting is confirmed with a delay. Writing earlier could let the message count as one in
        // an unmuted chat.
        QTRY_VERIFY(team->IsMuted());
        ApplicationIconController controller([] { return true; });
        controller.SetSession(chat.session);
        chat.AliceWrites(chat.kTeam, QStringLiteral("muted"));
        QTRY_COMPARE(team->GetUnreadCount(), 1);
        // Zero is also the starting value, so the case lets the recount period pass before it
        // accepts that the muted message adds nothing.
        QTest::qWait(BaseTotalMessagesCounterController::kRecountMs * 2);
        QCOMPARE(controller.CountTotal(), 0);

        for (int i = 0; i < 2; ++i) {
            // Posted as raw JSON because the mention has to travel with the text; position 0 and
            // length 3 cover "Bob" in "Bob?".
            chat.service.PostMessage(chat.kTeam, chat.kAlice,
                QJsonObject { { QStringLiteral("text"), QStringLiteral("Bob?") },
                    { QStringLiteral("mentions"),
                        QJsonArray { QJsonObject { { QStringLiteral("account"), chat.kBob },
                            { QStringLiteral("position"), 0 },
                            { QStringLiteral("length"), 3 } } } } });
        }
        QTRY_COMPARE(team->GetUnreadCount(), 3);
        // Three messages are unread and two of them mention kBob, yet the muted chat adds just 1:
        // a mention makes the chat count, not each message.
        QTRY_COMPARE(controller.CountTotal(), 1);
    }

    // The badge has room for little text: 3 is written as a digit, 12 becomes "!", and zero leaves
    // it empty.
    void trayBadge_data()
    {
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("badge");
        QTest::newRow("nothing") << 0 << QString();
        QTest::newRow("three") << 3 << QStringLiteral("3");
        QTest::newRow("twelve") << 12 << QStringLiteral("!");
    }

    void trayBadge()
    {
        QFETCH(int, unread);
        QFETCH(QString, badge);
        historytest::ChatFixture chat;
        QVERIFY(chat.SignIn());
        const auto tray = QSharedPointer<ks::gui::TrayIcon>::create(nullptr, false);
        // The tray draws what the task bar's controller counts; it counts nothing itself.
        ApplicationIconController counter([] { return true; });
        TrayIconController controller(tray, [] { return true; });
        QCOMPARE(controller.GetTrayIcon(), tray.data());
        // Links the tray to the counter before any session exists; the icon must already be drawn
        // at that point.
        controller.Follow(&counter);
        QVERIFY(!tray->icon().isNull());
        counter.SetSession(chat.session);
        AddMissedCalls(chat, unread);
        QTRY_COMPARE(chat.session->GetRecentCalls()->GetMissedCount(), quint32(unread));
        QTRY_COMPARE(controller.GetBadgeText(), badge);
        // An empty list proves that the badge came from the followed controller, since this one
        // has no conversations of its own.
        QVERIFY(controller.GetConversations().isEmpty());
    }
};

} // namespace

QTEST_MAIN(TestCounters)

#include "tst_counters.moc"
