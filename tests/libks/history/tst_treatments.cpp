/*
 * Checks how conversations of the Treatment kind, the inquiries, are filtered, watched, announced
 * and taken over. Each test adds its inquiries to the simulated chat service before signing in as
 * Bob, then waits until the session has received them. The later tests drive a
 * TreatmentWidgetManager, which ties together a changes watcher, a notice controller and the
 * take-over request. They watch its signals or the notices it raises.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "../appfakes.h"
#include "chatfixture.h"
#include "libks/app/noticemanager.h"
#include "libks/gui/history/base/controllers/treatmentcontrollers.h"
#include "settings/profilesettings/chatsettings.h"

using namespace ks::gui::history;

namespace {

class TestTreatments : public QObject
{
    Q_OBJECT

    static void AddInquiry(historytest::ChatFixture &chat, const QString &account, int state)
    {
        ks::chat::test::ConversationRecord inquiry;
        inquiry.account = account;
        inquiry.kind = ks::chat::IConversation::Treatment;
        // 0 stands for an inquiry still waiting to be taken, 1 for one in work; the helper checks
        // below rely on these two values.
        inquiry.treatmentState = state;
        inquiry.guestAccount = QStringLiteral("g-") + account;
        inquiry.guestSource = QStringLiteral("tg");
        // Bob is the one who signs in, and Alice is the one who writes into the inquiry in the
        // notice test.
        inquiry.roles = { { chat.kBob, QStringLiteral("member") },
            { chat.kAlice, QStringLiteral("member") } };
        chat.service.AddConversation(inquiry);
    }

private slots:
    void helpersAndWatcher()
    {
        historytest::ChatFixture chat;
        AddInquiry(chat, QStringLiteral("t-new"), 0);
        AddInquiry(chat, QStringLiteral("t-mine"), 1);
        chat.session = kschattest::MakeSession(chat.home.path() + "/bob", chat.kBob);
        QVERIFY(kschattest::LogIn(chat.session, kschattest::Bob()));
        // The fixture's own two conversations and the two inquiries: 2 + 2 = 4.
        QTRY_COMPARE(chat.session->GetConversations().size(), 4);
        const auto all = chat.session->GetConversations();
        const auto accounts = [](const ks::chat::IConversationPtrList &list) {
            QStringList names;
            for (const auto &conversation : list)
                names << conversation->GetAccount();
            return names;
        };
        QCOMPARE(accounts(FilterIncomingTreatments(all)), QStringList { "t-new" });
        QCOMPARE(accounts(FilterTreatmentsInWork(all)), QStringList { "t-mine" });
        QCOMPARE(GetTreatmentSource(chat.Conversation(chat.kTeam)), QString());
        QCOMPARE(
            GetTreatmentSource(chat.Conversation(QStringLiteral("t-new"))), QStringLiteral("tg"));
        // Both entries must be dropped for different reasons: the team chat is no inquiry, and the
        // new inquiry is still pending.
        QVERIFY(FilterTreatmentsInWork(
            { chat.Conversation(chat.kTeam), chat.Conversation(QStringLiteral("t-new")) })
                    .isEmpty());
        // Covers a pending inquiry, one in work, an ordinary chat and, with the empty account, a
        // lookup that finds no conversation. Only the first counts as pending.
        const struct
        {
            QString account;
            bool pending;
        } pending[] = { { QStringLiteral("t-new"), true }, { QStringLiteral("t-mine"), false },
            { chat.kTeam, false }, { QString(), false } };
        for (const auto &row : pending)
            QCOMPARE(IsPendingTreatment(chat.Conversation(row.account)), row.pending);

        TreatmentsChangesWatcher watcher(nullptr);
        QVERIFY(watcher.SetSession(chat.session));
        // Giving the same session again is not a change, which the result reports as false.
        QVERIFY(!watcher.SetSession(chat.session));
        // Of the four conversations the watcher keeps both inquiries, whatever their state, and
        // leaves out the ordinary chats.
        QTRY_COMPARE(watcher.GetConversations().size(), 2);
    }

    void noticesOfInquiries()
    {
        historytest::ChatFixture chat;
        AddInquiry(chat, QStringLiteral("t-new"), 0);
        chat.session = kschattest::MakeSession(chat.home.path() + "/bob", chat.kBob);
        QVERIFY(kschattest::LogIn(chat.session, kschattest::Bob()));
        QTRY_COMPARE(chat.session->GetConversations().size(), 3);
        // Captured by reference below, so the test can switch the page on after the manager is
        // built. It and the fixture are declared before the manager and so outlive it.
        bool shown = false;
        MessagesNotifyEnvironment environment;
        environment.session = [&chat] { return chat.session; };
        environment.chatAccessAllowed = [] { return true; };
        environment.profileSettings = [&chat] { return chat.profile.get(); };
        environment.chatPageShown = [&shown] { return shown; };
        TreatmentWidgetManager manager(nullptr, nullptr, environment, nullptr);
        QSignalSpy notices(
            manager.GetNotifyController(), &BaseMessagesNotifyController::messageNotice);
        manager.GetChangesWatcher()->SetSession(chat.session);
        // The controller must hold the inquiry before Alice writes; otherwise her message could
        // arrive for a conversation it does not know yet.
        QTRY_COMPARE(manager.GetNotifyController()->GetConversations().size(), 1);

        // Ordinary chats are not this tab's.
        chat.AliceWrites(chat.kPrivate, QStringLiteral("chat"));
        chat.AliceWrites(QStringLiteral("t-new"), QStringLiteral("inquiry"));
        QTRY_COMPARE(notices.count(), 1);

        // Open on the inquiries tab of the active window: no notice.
        shown = true;
        // Both conditions are needed to hold a notice back: the page is shown and this very
        // inquiry is the current one.
        manager.SetCurrentConversation(chat.Conversation(QStringLiteral("t-new")));
        chat.AliceWrites(QStringLiteral("t-new"), QStringLiteral("seen"));
        // A missing notice gives no signal to wait for, so the test allows a fixed time for a
        // wrong one to turn up.
        QTest::qWait(600);
        // Still the one notice from the first inquiry message. A late notice for the ordinary chat
        // would also show here, as a count of 2.
        QCOMPARE(notices.count(), 1);

        // A click on an inquiry's notice opens the inquiries tab, not the chats tab.
        QSignalSpy opened(&manager, &TreatmentWidgetManager::openTreatmentsTab);
        // Emitting the controller's own signal stands in for the click; the manager has to be
        // connected to it.
        emit manager.GetNotifyController()->select(chat.Conversation(QStringLiteral("t-new")), {});
        QCOMPARE(opened.count(), 1);
    }

    void refusedTakeOverShowsOneNotice()
    {
        historytest::ChatFixture chat;
        AddInquiry(chat, QStringLiteral("t-new"), 0);
        chat.session = kschattest::MakeSession(chat.home.path() + "/bob", chat.kBob);
        QVERIFY(kschattest::LogIn(chat.session, kschattest::Bob()));
        QTRY_VERIFY(chat.Conversation(QStringLiteral("t-new")));
        apptest::FakeLogin login;
        login.session = chat.session;
        ks::app::NoticeManager notices;
        QSignalSpy errors(&notices, &ks::app::NoticeManager::errorShown);
        TreatmentWidgetManager manager(&login, &notices, {}, nullptr);
        const auto inquiry = chat.Conversation(QStringLiteral("t-new"));

        manager.TakeOverTreatment(inquiry); // the chat is not signed in
        // Checked without running the event loop: when the login has no chat, the error is shown
        // within the call.
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.last().at(1).toString(), QStringLiteral("Сервис временно недоступен"));

        login.chat = true;
        // The failure is set up before the request goes out, so that the take-over is answered
        // with a 409 refusal.
        chat.service.FailNext(QStringLiteral("chats.takeOver"), 409, QStringLiteral("taken"), 1);
        manager.TakeOverTreatment(inquiry);
        // Called again before the event loop can deliver the first answer, so the two calls
        // overlap.
        manager.TakeOverTreatment(inquiry);
        QTRY_VERIFY(errors.count() > 1);
        // The count is 1 from the earlier error plus 1 for the refusal. The pause gives a
        // duplicate time to arrive before the exact comparison.
        QTest::qWait(300);
        // One refusal, one notice: the second request did not add a second listener.
        QCOMPARE(errors.count(), 2);
        QVERIFY(errors.last().at(1).toString().startsWith(
            QStringLiteral("Не удалось взять обращение в работу!")));
    }
};

} // namespace

QTEST_MAIN(TestTreatments)

#include "tst_treatments.moc"
