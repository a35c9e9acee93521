/*
 * Runs the message notification controller against a fixture chat in which Alice writes and Bob is
 * signed in, and checks which messages give notices, in which order and with how many sounds.
 * Messages reach the controller through a conversations watcher; it gathers them into bursts and
 * answers with messageNotice and soundRequested, which two spies record. The tests steer it
 * through an environment of callbacks that read fields of the test object, including a settable
 * clock. Since a missing notice cannot be waited for, tests first wait for something that must
 * happen, then let the burst settle and count.
 */
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "chatfixture.h"
#include "common/tools/datewatcher.h"
#include "libks/gui/history/base/controllers/conversationschangeswatcher.h"
#include "libks/gui/history/base/controllers/messagesnotifycontroller.h"
#include "settings/profilesettings/chatsettings.h"
#include "settings/profilesettings/soundsettings.h"

using namespace ks::gui::history;

namespace {

// A date watcher that reads the test's clock and checks when told to.
class ClockedDates : public tools::DateWatcher
{
public:
    // Keeps a pointer to the test's clock, not a copy of its value, so a later change of that
    // variable is seen at the next check. The variable must outlive the watcher.
    explicit ClockedDates(const QDateTime *now)
        : DateWatcher([now] { return *now; }, nullptr)
    {
    }
    // Calls the timer's slot by name, so a test need not wait for the timer. The check fails if
    // the slot cannot be invoked under that name.
    void Check() { QVERIFY(QMetaObject::invokeMethod(this, "OnTimerTimeout")); }
};

// Holds the fixture, the watcher, the controller and the spies for the running test. They depend
// on one another in that order, so they are built in it and released in reverse.
class TestNotify : public QObject
{
    Q_OBJECT

    std::unique_ptr<historytest::ChatFixture> m_chat;
    QSharedPointer<ConversationsChangesWatcher> m_watcher;
    std::unique_ptr<HistoryMessagesNotifyController> m_controller;
    std::unique_ptr<QSignalSpy> m_notices;
    std::unique_ptr<QSignalSpy> m_sounds;
    bool m_chatPageShown = false;
    bool m_callActive = false;
    // The controller's clock; the system's while invalid.
    QDateTime m_now;

    // Turns the recorded notices into "author: text" lines in the order they came. In
    // messageNotice argument 0 is the conversation, 1 the message and 2 the author's name.
    QStringList NoticeTexts() const
    {
        QStringList texts;
        for (const QList<QVariant> &notice : *m_notices) {
            const auto message = notice.at(1).value<ks::chat::IMessagePtr>();
            texts << notice.at(2).toString() + QStringLiteral(": ") + message->GetText();
        }
        return texts;
    }

    // Waits until the burst has been processed: no notice follows the last one for a while.
    void Settle() { QTest::qWait(BaseMessagesNotifyController::kProcessMs * 2); }

    // The callbacks capture this and read the fields when called, so a test can change the page,
    // call or clock state without rebuilding the controller.
    MessagesNotifyEnvironment Environment()
    {
        MessagesNotifyEnvironment environment;
        environment.session = [this] { return m_chat->session; };
        environment.chatAccessAllowed = [] { return true; };
        environment.profileSettings = [this] { return m_chat->profile.get(); };
        environment.chatPageShown = [this] { return m_chatPageShown; };
        environment.callActive = [this] { return m_callActive; };
        environment.now = [this] { return m_now.isValid() ? m_now : QDateTime::currentDateTime(); };
        return environment;
    }

    /// Alice's message dated at the given moment; the message as Bob's client holds it.
    ks::chat::IMessagePtr AliceWritesAt(
        const QString &chat, const QString &text, const QDateTime &at)
    {
        // JSON numbers are doubles; milliseconds since the epoch are far below 2^53 and so keep
        // their exact value.
        const QString sid = m_chat->service.PostMessage(chat, m_chat->kAlice,
            QJsonObject { { QStringLiteral("text"), text },
                { QStringLiteral("time"), double(at.toMSecsSinceEpoch()) } });
        const auto conversation = m_chat->Conversation(chat);
        ks::chat::IMessagePtr message;
        // The assignment inside the condition is intended: it keeps the message that ended the
        // wait. After 5 s without it the result is null, which callers needing the message must
        // check.
        if (!QTest::qWaitFor([&] { return bool(message = conversation->FindMessage(sid)); }, 5000))
            qWarning() << "message" << sid << "never arrived";
        return message;
    }

    void StartNotices(QSharedPointer<ConversationsChangesWatcher> watcher)
    {
        // A test may call this again to restart with its own clock or watcher, so the old spies go
        // before the controller they observe, and the controller before its watcher.
        m_notices.reset();
        m_sounds.reset();
        m_controller.reset();
        m_watcher = std::move(watcher);
        m_controller = std::make_unique<HistoryMessagesNotifyController>(m_watcher, Environment());
        m_notices = std::make_unique<QSignalSpy>(
            m_controller.get(), &BaseMessagesNotifyController::messageNotice);
        m_sounds = std::make_unique<QSignalSpy>(
            m_controller.get(), &BaseMessagesNotifyController::soundRequested);
        // The session is set last, when the controller and both spies are connected, so that
        // nothing it triggers is missed.
        m_watcher->SetSession(m_chat->session);
        // The fixture's two chats must be known before a test writes, or its messages could be
        // taken for part of the initial load.
        QTRY_COMPARE(m_controller->GetConversations().size(), 2);
    }

private slots:
    // Qt Test uses one object for the whole run and calls this before each test function and data
    // row, so the flags and the clock must be put back here.
    void init()
    {
        m_chat = std::make_unique<historytest::ChatFixture>();
        QVERIFY(m_chat->SignIn());
        m_chatPageShown = false;
        m_callActive = false;
        m_now = QDateTime();
        StartNotices(QSharedPointer<ConversationsChangesWatcher>::create(nullptr));
    }

    void cleanup()
    {
        // Dependents go first: the spies, then the controller, its watcher and last the fixture
        // whose session and profile the callbacks read.
        m_notices.reset();
        m_sounds.reset();
        m_controller.reset();
        m_watcher.reset();
        m_chat.reset();
    }

    void burstGivesNoticesAndOneSound()
    {
        m_chat->AliceWrites(m_chat->kPrivate, QStringLiteral("first"));
        m_chat->AliceWrites(m_chat->kTeam, QStringLiteral("second"));
        QTRY_COMPARE(m_notices->count(), 2);
        // The count has reached 2, but an extra notice could still follow, so the burst is left to
        // end before the exact lists are compared.
        Settle();
        QCOMPARE(NoticeTexts(),
            QStringList(
                { QStringLiteral("Alice Archer: first"), QStringLiteral("Alice Archer: second") }));
        // Two messages in two chats fall into one burst and share a single sound.
        QCOMPARE(m_sounds->count(), 1);
        QCOMPARE(m_notices->at(0).at(0).value<ks::chat::IConversationPtr>()->GetAccount(),
            m_chat->kPrivate);

        // A later burst has its own sound; the user's own message gives nothing.
        m_chat->service.PostText(m_chat->kPrivate, m_chat->kBob, QStringLiteral("mine"));
        // Written after Bob's own message, so once its notice arrives a wrong one for "mine" would
        // have had its chance to appear. The count must stop at 3.
        m_chat->AliceWrites(m_chat->kPrivate, QStringLiteral("third"));
        QTRY_COMPARE(m_notices->count(), 3);
        Settle();
        QCOMPARE(m_notices->count(), 3);
        QCOMPARE(m_sounds->count(), 2);
    }

    void noSoundDuringCall()
    {
        m_callActive = true;
        m_chat->AliceWrites(m_chat->kPrivate, QStringLiteral("during a call"));
        // The flag is read live, so the call may end only after the first message has given its
        // notice.
        QTRY_COMPARE(m_notices->count(), 1);
        m_callActive = false;
        m_chat->AliceWrites(m_chat->kPrivate, QStringLiteral("after the call"));
        QTRY_COMPARE(m_notices->count(), 2);
        Settle();
        // Both messages gave notices, but only the one after the call gave a sound.
        QCOMPARE(m_sounds->count(), 1);
    }

    void rulesOfKindAndOpenChat()
    {
        // The chat page shows the one-to-one chat: only the group's message notifies.
        m_chatPageShown = true;
        // The chat is named to the controller as well as the page being shown, so the private
        // message counts as already seen.
        m_controller->SetConversation(m_chat->Conversation(m_chat->kPrivate));
        m_chat->AliceWrites(m_chat->kPrivate, QStringLiteral("seen already"));
        m_chat->AliceWrites(m_chat->kTeam, QStringLiteral("group"));
        QTRY_COMPARE(m_notices->count(), 1);
        Settle();
        QCOMPARE(NoticeTexts(), QStringList { QStringLiteral("Alice Archer: group") });
    }

    void mutedGroupNotifiesMentionsUnlessAllMuted_data()
    {
        QTest::addColumn<bool>("mentionsMuted");
        QTest::addColumn<int>("notices");
        // The expected single notice is the one for "@all"; "plain" gives none in either row.
        QTest::newRow("messages muted") << false << 1;
        QTest::newRow("everything muted") << true << 0;
    }

    void mutedGroupNotifiesMentionsUnlessAllMuted()
    {
        QFETCH(bool, mentionsMuted);
        QFETCH(int, notices);
        const auto team = m_chat->Conversation(m_chat->kTeam);
        team->SetMuteExtended(true, mentionsMuted);
        QTRY_VERIFY(team->IsMuted());
        // Muting takes effect asynchronously, so both states must have arrived before Alice
        // writes. The second flag of SetMuteExtended covers mentions and replies together.
        QTRY_COMPARE(team->IsMentionsMuted() && team->IsRepliesMuted(), mentionsMuted);
        m_chat->AliceWrites(m_chat->kTeam, QStringLiteral("plain"));
        // The mention spans position 0 and length 4, the whole of "@all", and addresses "__all__"
        // instead of one account.
        m_chat->service.PostMessage(m_chat->kTeam, m_chat->kAlice,
            QJsonObject { { QStringLiteral("text"), QStringLiteral("@all") },
                { QStringLiteral("mentions"),
                    QJsonArray { QJsonObject { { QStringLiteral("account"), "__all__" },
                        { QStringLiteral("position"), 0 }, { QStringLiteral("length"), 4 } } } } });
        // One row expects no notice, so the wait is for the message itself. The condition yields
        // an empty text while the chat has no last message, so an early retry does not use a null
        // pointer.
        QTRY_COMPARE(team->GetLoadedCount() > 0 && team->GetLastMessage()
                ? team->GetLastMessage()->GetText()
                : QString(),
            QStringLiteral("@all"));
        Settle();
        QCOMPARE(m_notices->count(), notices);
    }

    void doNotDisturbKeepsMessagesForLater()
    {
        m_chat->session->SetStatus(ks::chat::StatusOccupied, 3600);
        QTRY_COMPARE(m_chat->session->GetStatus(), int(ks::chat::StatusOccupied));
        m_chat->AliceWrites(m_chat->kPrivate, QStringLiteral("while busy"));
        // Two waits give four processing intervals, ample time for a notice that should not come.
        Settle();
        Settle();
        QCOMPARE(m_notices->count(), 0);

        m_chat->session->SetStatus(ks::chat::StatusOnline, 0);
        QTRY_COMPARE(m_chat->session->GetStatus(), int(ks::chat::StatusOnline));
        // The kept message goes out with the next burst, each message once.
        m_chat->AliceWrites(m_chat->kTeam, QStringLiteral("back"));
        QTRY_COMPARE(m_notices->count(), 2);
        Settle();
        // The kept message comes before the newer one, and the two share one sound.
        QCOMPARE(NoticeTexts(),
            QStringList({ QStringLiteral("Alice Archer: while busy"),
                QStringLiteral("Alice Archer: back") }));
        QCOMPARE(m_sounds->count(), 1);
    }

    // A chat that a first message opens arrives with that message: its notice still comes.
    void firstMessageOfANewChatNotifies()
    {
        ks::chat::test::ConversationRecord direct;
        direct.account = QStringLiteral("c-alice-bob-2");
        direct.kind = 2;
        direct.roles = { { m_chat->kAlice, QStringLiteral("member") },
            { m_chat->kBob, QStringLiteral("member") } };
        m_chat->service.AddConversation(direct);
        // Written right after the chat is added, so Bob's client learns of both at nearly the same
        // time.
        m_chat->AliceWrites(direct.account, QStringLiteral("hello"));
        m_chat->AliceWrites(m_chat->kTeam, QStringLiteral("and here"));
        // The new chat has to be loaded before its message can notify, hence a longer limit than
        // the default 5 s.
        QTRY_COMPARE_WITH_TIMEOUT(m_notices->count(), 2, 10000);
        Settle();
        QCOMPARE(m_notices->count(), 2);
        // Only presence is checked: the order between the new chat's message and the team's is
        // left open.
        QVERIFY(NoticeTexts().contains(QStringLiteral("Alice Archer: hello")));
        QCOMPARE(m_sounds->count(), 1);
    }

    void messagesOfTheListLoadDoNotNotify()
    {
        // The list is reset after the messages arrived: they are older than the reset.
        m_chat->AliceWrites(m_chat->kPrivate, QStringLiteral("old"));
        // The pause sets the message's date clearly before the moment of the reset.
        QTest::qWait(50);
        QMetaObject::invokeMethod(m_watcher.data(), "ResetConversations");
        Settle();
        QCOMPARE(m_notices->count(), 0);
    }

    // Midnight resets the chat list: what is dated before the reset no longer notifies.
    void midnightMovesTheStart()
    {
        const QDate day(2026, 3, 10);
        m_now = QDateTime(day, QTime(23, 59, 50));
        // The watcher reads the same m_now as the controller, so both cross midnight together.
        const auto watcherDates = QSharedPointer<ClockedDates>::create(&m_now);
        StartNotices(QSharedPointer<ConversationsChangesWatcher>::create(watcherDates));
        // Dated five seconds after the start at 23:59:50, so it notifies.
        QVERIFY(AliceWritesAt(
            m_chat->kPrivate, QStringLiteral("before"), QDateTime(day, QTime(23, 59, 55))));
        QTRY_COMPARE(m_notices->count(), 1);

        // The watcher's next check finds the new day; the list is read again.
        m_now = QDateTime(day.addDays(1), QTime(0, 0, 3));
        // Created before the check, so a reset announced straight from it is not missed.
        QSignalSpy resets(m_watcher.data(), &BaseConversationsChangesWatcher::conversationsReset);
        watcherDates->Check();
        QTRY_VERIFY(resets.count() > 0);
        AliceWritesAt(
            m_chat->kPrivate, QStringLiteral("late"), QDateTime(day.addDays(1), QTime(0, 0, 1)));
        AliceWritesAt(
            m_chat->kTeam, QStringLiteral("after"), QDateTime(day.addDays(1), QTime(0, 0, 5)));
        // The reset happens at 00:00:03 by the test's clock. "late" at 00:00:01 is older and stays
        // silent, "after" at 00:00:05 is newer, and with "before" from the previous day the total
        // is 2.
        QTRY_COMPARE(m_notices->count(), 2);
        Settle();
        QCOMPARE(NoticeTexts(),
            QStringList(
                { QStringLiteral("Alice Archer: before"), QStringLiteral("Alice Archer: after") }));
    }

    // A notified message is remembered for 120 s after the last notice, by the clock.
    void notifiedIdsAreForgottenAfterTwoMinutes()
    {
        // The clock stands still at this value until a step moves it, so the notice is given at
        // exactly start and the steps count from there.
        const QDateTime start = QDateTime::currentDateTime().addSecs(-3600);
        m_now = start;
        StartNotices(QSharedPointer<ConversationsChangesWatcher>::create(nullptr));
        const auto chat = m_chat->Conversation(m_chat->kPrivate);
        const auto message =
            AliceWritesAt(m_chat->kPrivate, QStringLiteral("once"), start.addSecs(1));
        QVERIFY(message);
        QTRY_COMPARE(m_notices->count(), 1);

        const struct
        {
            qint64 afterNotice;
            int notices;
        } steps[] = { { 119, 1 }, { 120, 2 } };
        for (const auto &step : steps) {
            m_now = start.addSecs(step.afterNotice);
            // The same message announced again, as a change of the chat's last message does.
            emit chat->lastMessageUpdated(0, message);
            Settle();
            QCOMPARE(m_notices->count(), step.notices);
        }
        // This timer runs on real time, which the test's clock does not move. It is therefore only
        // found by its interval and checked to be armed, not waited for.
        QTimer *forget = nullptr;
        for (QTimer *timer : m_controller->findChildren<QTimer *>()) {
            if (timer->interval() == BaseMessagesNotifyController::kForgetMs)
                forget = timer;
        }
        QVERIFY(forget && forget->isSingleShot() && forget->isActive());
    }

    // A waiting message announced again waits once, in its newest place.
    void aMessageAnnouncedAgainMovesToTheEnd()
    {
        // The clock stands an hour behind the messages' dates, so they are all newer than the
        // start and none is dropped as part of the load.
        m_now = QDateTime::currentDateTime().addSecs(-3600);
        StartNotices(QSharedPointer<ConversationsChangesWatcher>::create(nullptr));
        m_chat->session->SetStatus(ks::chat::StatusOccupied, 3600);
        QTRY_COMPARE(m_chat->session->GetStatus(), int(ks::chat::StatusOccupied));
        const auto chat = m_chat->Conversation(m_chat->kPrivate);
        ks::chat::IMessagePtrList messages;
        for (const QString &text :
            { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") })
            messages.append(AliceWritesAt(m_chat->kPrivate, text, QDateTime::currentDateTime()));
        QVERIFY(messages.first());
        // AliceWritesAt waits for each arrival, so the queue is a, b, c. Announcing a again makes
        // it b, c, a, without a second copy.
        emit chat->lastMessageUpdated(0, messages.first());
        Settle();
        QCOMPARE(m_notices->count(), 0);

        m_chat->session->SetStatus(ks::chat::StatusOnline, 0);
        QTRY_COMPARE(m_chat->session->GetStatus(), int(ks::chat::StatusOnline));
        m_chat->AliceWrites(m_chat->kTeam, QStringLiteral("back"));
        // Three waiting messages and the new one; a duplicate of a would make it five.
        QTRY_COMPARE(m_notices->count(), 4);
        Settle();
        QCOMPARE(NoticeTexts(),
            QStringList({ QStringLiteral("Alice Archer: b"), QStringLiteral("Alice Archer: c"),
                QStringLiteral("Alice Archer: a"), QStringLiteral("Alice Archer: back") }));
    }

    // In do not disturb at most the newest 200 messages wait, each once.
    void doNotDisturbKeepsTheNewestTwoHundred()
    {
        m_now = QDateTime::currentDateTime().addSecs(-3600);
        StartNotices(QSharedPointer<ConversationsChangesWatcher>::create(nullptr));
        m_chat->session->SetStatus(ks::chat::StatusOccupied, 3600);
        QTRY_COMPARE(m_chat->session->GetStatus(), int(ks::chat::StatusOccupied));
        // Five more than fit, so dropping must happen while the messages wait.
        const int waiting = BaseMessagesNotifyController::kMaxPending + 5;
        for (int i = 1; i <= waiting; ++i)
            m_chat->AliceWrites(m_chat->kPrivate, QStringLiteral("m%1").arg(i));
        // Nothing notifies in this state, so the unread count tells when the last message has
        // arrived.
        QTRY_COMPARE(m_chat->Conversation(m_chat->kPrivate)->GetUnreadCount(), waiting);
        Settle();
        QCOMPARE(m_notices->count(), 0);

        m_chat->session->SetStatus(ks::chat::StatusOnline, 0);
        QTRY_COMPARE(m_chat->session->GetStatus(), int(ks::chat::StatusOnline));
        m_chat->AliceWrites(m_chat->kTeam, QStringLiteral("back"));
        QTRY_COMPARE(m_notices->count(), BaseMessagesNotifyController::kMaxPending);
        Settle();
        const QStringList texts = NoticeTexts();
        QCOMPARE(texts.size(), BaseMessagesNotifyController::kMaxPending);
        // With a limit of 200, 205 messages are written and m6 to m205 are kept. "back" joins the
        // same queue and pushes out m6, so the list starts at m7 and still holds 200.
        QCOMPARE(texts.first(), QStringLiteral("Alice Archer: m7"));
        QCOMPARE(texts.last(), QStringLiteral("Alice Archer: back"));
        // Even a full queue goes out as one burst with one sound.
        QCOMPARE(m_sounds->count(), 1);
    }
};

} // namespace

QTEST_MAIN(TestNotify)

#include "tst_notify.moc"
