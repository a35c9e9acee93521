/*
 * Checks the process-wide front that takes tracker events and screen views through free functions,
 * then either holds them in queues or passes them to a bound service. Most cases post through
 * those functions and compare the strings a RecordingTrackerService on the stack has recorded. The
 * front outlives the cases, so init() has to empty and unbind it before the next one runs. The
 * captured log covers what the front reports as text: overflow, a stale service, a skipped error.
 */
#include <QtTest/QtTest>

#include <memory>

#include "libks/tracker/implementer.h"
#include "libks/tracker/tracker.h"
#include "recordingtracker.h"
#include "support/capturinglogger.h"

using ks::tracker::Implementer;

// The front is one per process: each case starts from an unbound, empty front.
class TestFront : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void queuesUntilBoundInOrder();
    void overflowDropsTheNewest();
    void sendsAtOnceWhenBound();
    void staleServiceQueuesAgain();
    void values();
    void errorWithoutAccount();

private:
    std::unique_ptr<kstest::CapturingLogger> m_log;
};

void TestFront::init()
{
    Implementer &front = Implementer::Instance();
    front.ClearQueues();
    // The old logger goes first: the assignment below builds its new object before freeing the old
    // one, so without this line two would be alive at once. It also keeps anything Bind(nullptr)
    // logs out of the log the case reads.
    m_log.reset();
    front.Bind(nullptr);
    m_log = std::make_unique<kstest::CapturingLogger>();
}

void TestFront::queuesUntilBoundInOrder()
{
    ks::tracker::SendEvent(QStringLiteral("a"), QStringLiteral("1"), QString());
    ks::tracker::SendScreenView(QStringLiteral("Chats"), {});
    ks::tracker::SendEvent(QString(), QStringLiteral("2"), QString(), 5, { { "k", "v" } });
    ks::tracker::SendScreenView(QStringLiteral("Calls"), {});

    RecordingTrackerService service;
    Implementer::Instance().Bind(&service);
    // Posted as event, screen, event, screen, but delivered as both events and then both screen
    // views. Order holds within a kind, not between kinds.
    QCOMPARE(service.received,
        (QStringList { "event:a|1", "event:|2", "screen:Chats", "screen:Calls" }));
    QCOMPARE(service.events.at(1).value.toInt(), 5);
    QCOMPARE(service.events.at(1).params.value("k").toString(), QStringLiteral("v"));
    QCOMPARE(Implementer::Instance().QueuedEvents(), 0);
}

void TestFront::overflowDropsTheNewest()
{
    // Fills the queue exactly to its limit, which must not warn yet; the one event after the loop
    // is what overflows.
    for (int i = 0; i < Implementer::kQueueLimit; ++i)
        ks::tracker::SendEvent(QStringLiteral("n"), QString::number(i), QString());
    QVERIFY(!m_log->contains(QStringLiteral("Tracker message queue is overflowing")));
    ks::tracker::SendEvent(QStringLiteral("n"), QStringLiteral("dropped"), QString());
    QCOMPARE(m_log->find(QStringLiteral("Tracker message queue is overflowing")).size(), 1);
    QCOMPARE(Implementer::Instance().QueuedEvents(), Implementer::kQueueLimit);

    RecordingTrackerService service;
    Implementer::Instance().Bind(&service);
    ks::tracker::SendEvent(QStringLiteral("n"), QStringLiteral("after"), QString());
    QCOMPARE(service.received.size(), Implementer::kQueueLimit + 1);
    QCOMPARE(service.received.first(), QStringLiteral("event:n|0"));
    // Event number i lands at index i, so this literal needs kQueueLimit to be at least 200.
    QCOMPARE(service.received.at(199), QStringLiteral("event:n|199"));
    QCOMPARE(service.received.last(), QStringLiteral("event:n|after"));
}

void TestFront::sendsAtOnceWhenBound()
{
    RecordingTrackerService service;
    Implementer::Instance().Bind(&service);
    ks::tracker::SendEvent(QStringLiteral("login"), QStringLiteral("LoginClickHelp"), QString());
    ks::tracker::SendEvent(QString(), QStringLiteral("exit_app"), QString());
    // The log joins category and action with an underscore and leaves it out when the category is
    // empty.
    QVERIFY(m_log->contains(QStringLiteral("Push tracker event [login_LoginClickHelp]")));
    QVERIFY(m_log->contains(QStringLiteral("Push tracker event [exit_app]")));
    QCOMPARE(service.received, (QStringList { "event:login|LoginClickHelp", "event:|exit_app" }));
}

void TestFront::staleServiceQueuesAgain()
{
    auto service = std::make_unique<RecordingTrackerService>();
    Implementer::Instance().Bind(service.get());
    // Destroyed while still bound, with no Bind(nullptr): the front has to notice by itself and
    // put the next message back in the queue.
    service.reset();
    ks::tracker::SendScreenView(QStringLiteral("Profile"), {});
    QVERIFY(m_log->contains(QStringLiteral("Using of the Tracker Service after a finished")));
    QCOMPARE(Implementer::Instance().QueuedScreenViews(), 1);

    RecordingTrackerService next;
    Implementer::Instance().Bind(&next);
    QCOMPARE(next.received, QStringList { "screen:Profile" });
}

void TestFront::values()
{
    Implementer &front = Implementer::Instance();
    front.SetValue(QStringLiteral("AuthType"), 2);
    QCOMPARE(front.Value(QStringLiteral("AuthType")).toInt(), 2);
    // Storing an invalid QVariant reads back the same as a key that was not set.
    front.SetValue(QStringLiteral("AuthType"), QVariant());
    QVERIFY(!front.Value(QStringLiteral("AuthType")).isValid());
    QVERIFY(!front.Value(QStringLiteral("missing")).isValid());
}

void TestFront::errorWithoutAccount()
{
    RecordingTrackerService service;
    Implementer::Instance().Bind(&service);
    kstest::CapturingLogger logger;
    ks::tracker::SendError(QStringLiteral("boom"));
    QVERIFY(service.received.isEmpty());
    QVERIFY(logger.contains(QStringLiteral("Tracker: skip error boom account is empty!")));
}

QTEST_MAIN(TestFront)

#include "tst_front.moc"
