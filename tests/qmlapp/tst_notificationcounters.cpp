/*
 * Checks the unread and missed-call counters against a simulated chat service. Calls and messages
 * are put into the service, reach a logged-in session asynchronously, and show up in the counter's
 * text, so the tests wait with QTRY_ macros. Each counter is then cut off from its source, and the
 * session's own count serves as proof that a later change did arrive while the counter stayed
 * silent.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "kschat/iconversation.h"
#include "kschat/irecentcalls.h"
#include "kschat/kschattesting.h"
#include "qmlapp/services/notificationcounters.h"
#include "support/temphome.h"

namespace {

/// Mirrors the session's conversations as a conversations watcher does.
class SessionConversations : public ks::ConversationListSource
{
public:
    explicit SessionConversations(ks::chat::ISessionPtr session)
        : m_session(std::move(session))
    {
        // Passes each new conversation on as a list of one, since the signal carries lists.
        connect(m_session.data(), &ks::chat::ISession::conversationCreated, this,
            [this](const ks::chat::IConversationPtr &conversation) {
                emit conversationsAdded({ conversation });
            });
    }
    ks::chat::IConversationPtrList GetConversations() const override
    {
        // After RemoveAll() the source reports nothing, although the session itself still holds
        // its conversations.
        return m_removed ? ks::chat::IConversationPtrList() : m_session->GetConversations();
    }
    ks::chat::ISessionPtr GetSession() const override { return m_session; }
    void RemoveAll()
    {
        // The flag is set before the signal, so a slot that asks for the list while handling the
        // removal already gets the empty one. The signal takes its list from the session, because
        // GetConversations() here no longer returns it.
        m_removed = true;
        emit conversationsRemoved(m_session->GetConversations());
    }

private:
    ks::chat::ISessionPtr m_session;
    bool m_removed = false;
};

class TestNotificationCounters : public QObject
{
    Q_OBJECT

private slots:
    void badgeTexts()
    {
        // The last number shown as a digit is 9; from 10 on the text is "!", and zero gives an
        // empty text.
        const QList<QPair<qint64, QString>> cases { { 0, "" }, { 1, "1" }, { 9, "9" }, { 10, "!" },
            { 250, "!" } };
        for (const auto &[count, text] : cases)
            QCOMPARE(ks::NotificationBadgeText(count), text);
    }

    void unreadChats()
    {
        // Declared first and therefore destroyed last, so the folder outlives the session that was
        // given a path in it.
        kstest::TempHome home;
        ks::chat::test::Controller service;
        service.Reset();
        service.AddAccount(kschattest::Alice());
        service.AddAccount(kschattest::Bob());
        ks::chat::test::ConversationRecord team;
        team.account = QStringLiteral("c-team");
        team.topic = QStringLiteral("Team");
        team.roles = { { QStringLiteral("u-alice"), QStringLiteral("member") },
            { QStringLiteral("u-bob"), QStringLiteral("owner") } };
        service.AddConversation(team);
        const auto session = kschattest::MakeSession(home.path() + "/alice");
        QVERIFY(kschattest::LogIn(session, kschattest::Alice()));
        SessionConversations source(session);
        ks::ChatNotificationCounter counter(&source);
        QSignalSpy changes(&counter, &ks::BaseNotificationCounter::counterChanged);
        // Waits for the conversation to arrive, so that the empty counter below means "nothing
        // unread" rather than "nothing loaded yet".
        QTRY_VERIFY(!session->GetConversations().isEmpty());
        QCOMPARE(counter.GetCounter(), QString());

        const auto post = [&service] {
            service.PostMessage(QStringLiteral("c-team"), QStringLiteral("u-bob"),
                QJsonObject { { QStringLiteral("type"), 8 }, { QStringLiteral("text"), "hi" } });
        };
        post();
        QTRY_COMPARE(counter.GetCounter(), QStringLiteral("1"));
        QVERIFY(!changes.isEmpty());

        // A removed conversation no longer announces its changes.
        source.RemoveAll();
        QCOMPARE(counter.GetCounter(), QString());
        // Drops the changes recorded so far, including any from the removal, so that only the
        // second message could add one.
        changes.clear();
        post();
        // The session reaching 2 shows that the second message has arrived; checking the spy
        // earlier would prove nothing.
        QTRY_COMPARE(session->GetConversations().first()->GetUnreadCount(), 2);
        QCOMPARE(changes.count(), 0);

        ks::MccNotificationCounter inquiries(&source);
        QVERIFY(!inquiries.IsVisible()); // no inquiry session
    }

    void missedCalls()
    {
        kstest::TempHome home;
        ks::chat::test::Controller service;
        service.Reset();
        service.AddAccount(kschattest::Alice());
        const auto session = kschattest::MakeSession(home.path() + "/alice");
        QVERIFY(kschattest::LogIn(session, kschattest::Alice()));
        ks::CallLogNotificationCounter counter;
        QCOMPARE(counter.GetCounter(), QString()); // no list until the session is handed in
        counter.SetRecentCalls(session->GetRecentCalls());
        ks::chat::test::CallRecord call;
        call.callId = 5;
        call.number = QStringLiteral("1002");
        call.start = QDateTime::currentDateTimeUtc();
        call.end = call.start.addSecs(5);
        service.AddCall(QStringLiteral("u-alice"), call);
        QTRY_COMPARE(counter.GetCounter(), QStringLiteral("1"));

        // Keeps hold of the list that the counter is about to give up, because the wait below
        // needs it to see the second call arrive.
        const auto old = session->GetRecentCalls();
        // An empty list detaches the counter and clears its text. The spy is created afterwards,
        // so it does not count this step.
        counter.SetRecentCalls({});
        QCOMPARE(counter.GetCounter(), QString());
        QSignalSpy changes(&counter, &ks::CallLogNotificationCounter::counterChanged);
        call.callId = 6;
        service.AddCall(QStringLiteral("u-alice"), call);
        // The detached list counts both calls, the first and the one with id 6, while the counter
        // must report no change.
        QTRY_COMPARE(old->GetMissedCount(), 2u);
        QCOMPARE(changes.count(), 0);
    }
};

} // namespace

QTEST_MAIN(TestNotificationCounters)

#include "tst_notificationcounters.moc"
