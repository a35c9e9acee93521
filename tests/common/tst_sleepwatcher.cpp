/*
 * Exercises the process-wide SleepWatcher against a fake notification source, then the login
 * manager source against a private message bus. The fake counts registrations and fires events
 * from another thread, as the real system would, and the tests wait for the watcher's queued
 * signals. Qt Test runs the slots in order of declaration, and they share the watcher and the
 * fake: counts and the registered state carry over from one slot to the next. Moving, removing or
 * running a slot alone can therefore change what later ones see.
 */
#include <QtTest/QtTest>

#include "support/privatebus.h"

#include <cerrno>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>

#include "common/tools/sleepwatcher.h"
#include "desktop/sleeplogind.h"
#include "desktop/sleepnotifications.h"
#include "support/capturinglogger.h"

using tools::SleepWatcher;

// Named: the test class holds these types.
namespace sleepwatcher_test {

class FakeSleepNotifications final : public desktop::ISleepNotifications
{
public:
    bool IsAvailable() override { return available; }
    unsigned long Register(const desktop::PowerSubscription *s, desktop::PowerHandle *h) override
    {
        ++registrations;
        // A refused registration leaves both the subscription and the caller's handle untouched.
        if (registerResult != 0)
            return registerResult;
        // Keeps the caller's pointer and not a copy, so the subscription must stay alive until
        // Unregister. The address of this member serves as the handle.
        subscription = s;
        *h = &subscription;
        return 0;
    }
    unsigned long Unregister(desktop::PowerHandle handle) override
    {
        ++unregistrations;
        // A foreign handle and a second call with the right one are both refused; the second is
        // caught by the subscription already being null.
        if (handle != &subscription || !subscription)
            return EINVAL;
        subscription = nullptr;
        return 0;
    }

    // Delivers an event the way the system does: on a thread of its own.
    void fire(unsigned long event)
    {
        QThread *thread = QThread::create([this, event] {
            // The pointer is read once, so the test for null and the call use the same
            // subscription.
            if (const desktop::PowerSubscription *s = subscription)
                s->callback(s->context, event, nullptr);
        });
        thread->start();
        // The callback has returned by the time fire does, but signals queued to the main thread
        // have not been delivered yet, hence the QTRY macros in the tests.
        thread->wait();
        delete thread;
    }

    bool available = false;
    unsigned long registerResult = 0;
    // Atomic because fire reads it on its own thread while the tests change it on the main one.
    std::atomic<const desktop::PowerSubscription *> subscription { nullptr };
    int registrations = 0;
    int unregistrations = 0;
};

using kstest::PrivateBus;

QList<unsigned long> g_events;

unsigned long recordEvent(void *context, unsigned long type, void *)
{
    // Records only when the context comes back unchanged, so a source that loses it leaves the
    // list empty and fails the test.
    if (context == &g_events)
        g_events << type;
    return 0;
}

} // namespace sleepwatcher_test

using namespace sleepwatcher_test;

class TestSleepWatcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The address has to be in the environment before anything opens the system bus
        // connection. If no bus starts, only the login manager test is skipped.
        if (m_bus.start())
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_bus.address().toUtf8());
        // Must precede the first use of SleepWatcher::instance(), or the watcher would meet the
        // real system.
        desktop::SetSleepNotifications(&m_fake);
    }

    void cleanupTestCase()
    {
        // Comes before the fake is taken away, so the registration goes back to the object that
        // issued it.
        SleepWatcher::instance()->deinit();
        desktop::SetSleepNotifications(nullptr);
    }

    void staysUnregisteredWhileUnavailable()
    {
        // Created before the first instance() call of the run, because that call already tries to
        // register and writes the message looked for below.
        kstest::CapturingLogger log;
        SleepWatcher *watcher = SleepWatcher::instance();
        QVERIFY(!watcher->isInited());
        QVERIFY(!watcher->isSleeping());
        QCOMPARE(m_fake.registrations, 0);
        const auto errors = log.find("no sleep notifications on this system");
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0].level, int(common::logger::Info));
        QCOMPARE(errors[0].category, QStringLiteral("common.sleepwatcher"));
    }

    void registersOnceWhenAvailable()
    {
        SleepWatcher *watcher = SleepWatcher::instance();
        QCOMPARE(SleepWatcher::instance(), watcher);
        m_fake.available = true;
        // The first attempt found no notifications, so init has to be called again now that they
        // are available.
        watcher->init();
        QVERIFY(watcher->isInited());
        QCOMPARE(m_fake.registrations, 1);
        QVERIFY(m_fake.subscription.load());
        QCOMPARE(m_fake.subscription.load()->context, static_cast<void *>(watcher));

        // A second init must not deliver every event twice.
        watcher->init();
        QCOMPARE(m_fake.registrations, 1);
    }

    void suspendAndResumeArriveQueuedInOrder()
    {
        kstest::CapturingLogger log;
        SleepWatcher *watcher = SleepWatcher::instance();
        QStringList seen;
        QMetaObject::Connection a =
            connect(watcher, &SleepWatcher::sleep, this, [&] { seen << "sleep"; });
        QMetaObject::Connection b =
            connect(watcher, &SleepWatcher::wake, this, [&] { seen << "wake"; });

        m_fake.fire(desktop::PowerEventSuspend);
        QTRY_VERIFY(watcher->isSleeping());
        QTRY_COMPARE(seen, QStringList { "sleep" });

        // An automatic resume alone says nothing about the user being back.
        m_fake.fire(desktop::PowerEventResumeAutomatic);
        m_fake.fire(1234);
        // Gives a wrongly queued signal the chance to arrive; without it the two checks below
        // would pass before anything could be delivered.
        QCoreApplication::processEvents();
        QVERIFY(watcher->isSleeping());
        QCOMPARE(seen, QStringList { "sleep" });

        m_fake.fire(desktop::PowerEventResumeSuspend);
        QTRY_VERIFY(!watcher->isSleeping());
        QTRY_COMPARE(seen, (QStringList { "sleep", "wake" }));

        QCOMPARE(log.find("PC sleep!").size(), 1);
        QCOMPARE(log.find("PC wake!").size(), 1);
        QCOMPARE(log.find("PC sleep!")[0].level, int(common::logger::Debug));
        QCOMPARE(log.find("PC wake!")[0].category, QStringLiteral("common.sleepwatcher"));
        // The lambdas refer to the local list, while the watcher and this object outlive the
        // function. Left connected, they would write to a dead list at the next event.
        disconnect(a);
        disconnect(b);
    }

    void deinitUnregistersAndInitRegistersAgain()
    {
        SleepWatcher *watcher = SleepWatcher::instance();
        watcher->deinit();
        QCOMPARE(m_fake.unregistrations, 1);
        QVERIFY(!m_fake.subscription.load());
        // Stays true after deinit, so isInited does not tell whether a registration is currently
        // held.
        QVERIFY(watcher->isInited());
        watcher->deinit();
        QCOMPARE(m_fake.unregistrations, 1);

        watcher->init();
        QCOMPARE(m_fake.registrations, 2);
        QSignalSpy sleep(watcher, &SleepWatcher::sleep);
        m_fake.fire(desktop::PowerEventSuspend);
        QTRY_COMPARE(sleep.size(), 1);
        // Brings the watcher back to the awake state for the slots that follow.
        m_fake.fire(desktop::PowerEventResumeSuspend);
        QTRY_VERIFY(!watcher->isSleeping());
    }

    void failedRegistrationIsLogged()
    {
        SleepWatcher *watcher = SleepWatcher::instance();
        watcher->deinit();
        kstest::CapturingLogger log;
        // Any non-zero result means failure to the fake's caller.
        m_fake.registerResult = 5;
        watcher->init();
        QVERIFY(log.contains("failed to initialize"));
        QVERIFY(!m_fake.subscription.load());

        // With nothing registered there is nothing to undo.
        watcher->deinit();
        QCOMPARE(m_fake.unregistrations, 2);

        m_fake.registerResult = 0;
        watcher->init();
        QVERIFY(m_fake.subscription.load());
    }

    void unregisterNeedsTheSystem()
    {
        SleepWatcher *watcher = SleepWatcher::instance();
        kstest::CapturingLogger log;
        m_fake.available = false;
        // With the system gone nothing can be undone and an error is logged; a later deinit, once
        // it is back, must still end with no subscription held.
        watcher->deinit();
        QVERIFY(log.contains("failed to resolve PowerUnregisterSuspendResumeNotification method"));
        m_fake.available = true;
        watcher->deinit();
        QVERIFY(!m_fake.subscription.load());
    }

    void quittingUnregisters()
    {
        SleepWatcher *watcher = SleepWatcher::instance();
        watcher->init();
        QVERIFY(m_fake.subscription.load());
        // Compared as a difference, so this check does not depend on how often earlier slots
        // unregistered.
        const int before = m_fake.unregistrations;
        // Leaving the event loop announces the quit.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        QCOMPARE(m_fake.unregistrations, before + 1);
        QVERIFY(!m_fake.subscription.load());
    }

    void loginManagerSignalBecomesEvents()
    {
        if (m_bus.address().isEmpty())
            QSKIP("no message bus daemon available");
        desktop::LogindSleepNotifications *logind = desktop::LogindSleepNotifications::instance();
        QVERIFY(logind->IsAvailable());

        const desktop::PowerSubscription subscription { &recordEvent, &g_events };
        desktop::PowerHandle handle = nullptr;
        QCOMPARE(logind->Register(nullptr, &handle), (unsigned long)EINVAL);
        QCOMPARE(logind->Register(&subscription, &handle), 0ul);
        QVERIFY(handle);

        // A second, named connection plays the login manager: it owns the well-known name that the
        // watcher listens to.
        QDBusConnection manager =
            QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("login-manager"));
        QVERIFY(manager.isConnected());
        QVERIFY(manager.registerService(QStringLiteral("org.freedesktop.login1")));
        auto announce = [&](bool start) {
            QDBusMessage signal =
                QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                    QStringLiteral("org.freedesktop.login1.Manager"),
                    QStringLiteral("PrepareForSleep"));
            signal << start;
            QVERIFY(manager.send(signal));
        };
        // The watcher learns the name's new owner from the bus on its own time and drops
        // signals until then, so announce the suspend until one gets through.
        QTRY_VERIFY_WITH_TIMEOUT((announce(true), !g_events.isEmpty()), 20000);
        announce(false);
        QTRY_VERIFY(g_events.endsWith(desktop::PowerEventResumeSuspend));
        QCOMPARE(g_events.count(desktop::PowerEventResumeSuspend), 1);
        // Several suspends may have got through, so their number is not fixed: with three recorded
        // the list holds four events, of which one is the resume.
        QCOMPARE(g_events.count(desktop::PowerEventSuspend), g_events.size() - 1);

        QCOMPARE(logind->Unregister(handle), 0ul);
        QCOMPARE(logind->Unregister(handle), (unsigned long)EINVAL);
        QDBusConnection::disconnectFromBus(QStringLiteral("login-manager"));
    }

private:
    PrivateBus m_bus;
    FakeSleepNotifications m_fake;
};

QTEST_GUILESS_MAIN(TestSleepWatcher)
#include "tst_sleepwatcher.moc"
