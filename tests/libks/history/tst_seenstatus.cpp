/*
 * Checks when a message on screen is reported as seen, and which names a typing notice lists. The
 * seen tests run in real time: they toggle a message's visibility, let the event loop turn and
 * count the setSeen signals. The updater asks for the window's activity through a callback on
 * m_active, which a test may change half-way. The typing test needs no such clock and works
 * against the simulated chat service.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>

#include <algorithm>

#include "chatfixture.h"
#include "historymessages.h"
#include "libks/gui/history/base/controllers/messageseenstatusupdater.h"
#include "libks/gui/history/base/controllers/writenotifycontroller.h"

using namespace ks::gui::history;

namespace {

class TestSeenStatus : public QObject
{
    Q_OBJECT

    bool m_active = true;

    std::unique_ptr<MessageSeenStatusUpdater> Updater(const ks::chat::IMessagePtr &message)
    {
        // The callback reads m_active at the time of the call, so a later change reaches an
        // updater that already exists. It captures this, so the updater must not outlive the test
        // object.
        auto updater = std::make_unique<MessageSeenStatusUpdater>([this] { return m_active; });
        updater->SetMessage(message);
        return updater;
    }

private slots:
    // QtTest runs this before each test function and data row, so the false set by the
    // inactive-window test does not leak into the next one.
    void init() { m_active = true; }

    void seenAfterStayingInView()
    {
        const auto message = historytest::Text(QStringLiteral("hi"));
        auto updater = Updater(message);
        QSignalSpy seen(updater.get(), &MessageSeenStatusUpdater::setSeen);
        QElapsedTimer clock;
        // Started before the message is shown, so the measured time cannot come out shorter than
        // the updater's own wait.
        clock.start();
        updater->SetMessageIsVisible(true);
        QTRY_COMPARE_WITH_TIMEOUT(seen.count(), 1, 3000);
        // 900 ms on screen and 100 ms more.
        QVERIFY(clock.elapsed() >= MessageSeenStatusUpdater::kShownMs);
        QCOMPARE(seen.first().at(0).value<ks::chat::IMessagePtr>(), message);
    }

    void briefGlanceIsNotSeen()
    {
        auto updater = Updater(historytest::Text(QStringLiteral("hi")));
        QSignalSpy seen(updater.get(), &MessageSeenStatusUpdater::setSeen);
        updater->SetMessageIsVisible(true);
        QTest::qWait(500);
        updater->SetMessageIsVisible(false);
        // 500 ms is short of the 900 ms shown time, while 500 + 800 = 1300 ms is past the full
        // 1000 ms. A timer left running after the hide would therefore have fired before the
        // count.
        QTest::qWait(800);
        QCOMPARE(seen.count(), 0);
    }

    void leavingAfterTheShownTimeIsSeenAtOnce()
    {
        auto updater = Updater(historytest::Text(QStringLiteral("hi")));
        QSignalSpy seen(updater.get(), &MessageSeenStatusUpdater::setSeen);
        updater->SetMessageIsVisible(true);
        // The shown time passed; leave before the seen timer can fire.
        QTest::qWait(MessageSeenStatusUpdater::kShownMs + MessageSeenStatusUpdater::kSeenMs / 2);
        // The updater's timers are its child objects, and the shown timer is recognised by its
        // interval. If it is still active, the shown time has not been handled yet.
        const auto timers = updater->findChildren<QTimer *>();
        const bool shownPending = std::any_of(timers.cbegin(), timers.cend(), [](QTimer *timer) {
            return timer->isActive() && timer->interval() == MessageSeenStatusUpdater::kShownMs;
        });
        // The wait aims at 900 + 50 = 950 ms, between the two timers. If it overshot, or the first
        // timer is late, the case under test never arose, so the result would mean nothing.
        if (seen.count() > 0 || shownPending)
            QSKIP("the machine was too slow to leave between the two timers");
        updater->SetMessageIsVisible(false);
        // No event loop runs between the hide and this check, so the signal must come from within
        // the call itself.
        QCOMPARE(seen.count(), 1);
        // Outlasts the 100 ms seen timer: if the hide had left it running, a second signal would
        // be counted.
        QTest::qWait(300);
        QCOMPARE(seen.count(), 1);
    }

    void inactiveWindowWaitsForActivation()
    {
        m_active = false;
        auto updater = Updater(historytest::Text(QStringLiteral("hi")));
        QSignalSpy seen(updater.get(), &MessageSeenStatusUpdater::setSeen);
        updater->SetMessageIsVisible(true);
        QTest::qWait(1300);
        QCOMPARE(seen.count(), 0);
        m_active = true;
        // Changing the flag notifies nobody, so the updater has to be told to look again.
        updater->StartTimerIfVisible(); // the window's activation
        QTRY_COMPARE_WITH_TIMEOUT(seen.count(), 1, 1000);
    }

    void ownAndSeenMessagesAreNeverMarked_data()
    {
        QTest::addColumn<ks::chat::IMessagePtr>("message");
        QTest::newRow("outgoing") << historytest::Text(
            QStringLiteral("mine"), QJsonObject { { QStringLiteral("outgoing"), true } });
        QTest::newRow("seen") << historytest::Text(
            QStringLiteral("read"), QJsonObject { { QStringLiteral("status"), 5 } });
    }

    void ownAndSeenMessagesAreNeverMarked()
    {
        QFETCH(ks::chat::IMessagePtr, message);
        auto updater = Updater(message);
        QSignalSpy seen(updater.get(), &MessageSeenStatusUpdater::setSeen);
        updater->SetMessageIsVisible(true);
        QTest::qWait(1300);
        // Hiding is a second way to report a message as seen, so it is tried too after the timers
        // have had their time.
        updater->SetMessageIsVisible(false);
        QCOMPARE(seen.count(), 0);
    }

    void typingNamesInAccountOrder()
    {
        historytest::ChatFixture chat;
        ks::chat::test::UserRecord carol =
            kschattest::MakeUser(QStringLiteral("u-carol"), 3, "Carol", "Cooper");
        chat.service.AddUser(carol);
        QVERIFY(chat.SignIn());
        const auto team = chat.Conversation(chat.kTeam);
        // Nobody knows "u-zed": it is left out.
        BaseWriteNotifyController controller([](const QString &account) {
            return account == QLatin1String("u-carol") ? QStringLiteral("Carol Cooper")
                : account == QLatin1String("u-alice")  ? QStringLiteral("Alice Archer")
                                                       : QString();
        });
        QSignalSpy typing(&controller, &IWriteNotifyController::typingUpdated);
        controller.SetConversation(team);
        // Setting the conversation must announce the current state at once, even when nobody is
        // typing. last() also needs at least one recorded signal.
        QCOMPARE(typing.last().at(0).toStringList(), QStringList());
        chat.service.SetTyping(chat.kTeam, QStringLiteral("u-zed"), true);
        chat.service.SetTyping(chat.kTeam, QStringLiteral("u-carol"), true);
        chat.service.SetTyping(chat.kTeam, chat.kAlice, true);
        // Typing began in the order zed, carol, alice, yet Alice comes first: the list follows the
        // account names, not the time of the change.
        QTRY_COMPARE(typing.last().at(0).toStringList(),
            QStringList({ QStringLiteral("Alice Archer"), QStringLiteral("Carol Cooper") }));
        // All three are still typing on the service; clearing must announce an empty list at once
        // all the same.
        controller.Clear();
        QCOMPARE(typing.last().at(0).toStringList(), QStringList());
    }
};

} // namespace

QTEST_MAIN(TestSeenStatus)

#include "tst_seenstatus.moc"
