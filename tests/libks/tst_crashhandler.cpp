/*
 * Runs the crash handler against a real watchdog process and checks both sides: what the handler
 * reports and logs, and what the watchdog writes to its own log. Each test gets a fresh
 * installation folder from init, and the watchdog is found again by the path of its copy there.
 * Two tests point the handler at a folder that does not exist, to see it fail without a process.
 */
#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include "installfolder.h"
#include "libks/app/crashhandlercallback.h"
#include "support/capturinglogger.h"

using ks::CrashHandlerCallback;

namespace {

const QString WatchdogId = QStringLiteral("Kavro-Watchdog-{D929FA9D-3248-42D8-BAD9-889F7050C8E3}");
// An upper limit for slow machines; the waits poll and end as soon as their condition holds.
constexpr int ProcessTimeoutMs = 60000;

} // namespace

/// The real watchdog program, copied into an installation folder of its own, started by the
/// crash handler as the client starts it.
class TestCrashHandler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsWatchdogAndConnects();
    void missingWatchdogGivesUpAtOnce();
    void dumpRecordsThenSilence();

private:
    QByteArray WatchdogLog() const
    {
        return m_install->ReadLog(QStringLiteral("kavro-watchdog.log"));
    }
    // The values are matched to the fields by position, so their order here must follow the
    // declaration of the structure.
    CrashHandlerCallback::Settings Settings(const QString &bin) const
    {
        return { bin, m_install->Data(), m_install->Data() + QStringLiteral("/logs"), WatchdogId,
            QStringLiteral("5.15.1"), QString() };
    }

    std::unique_ptr<apptest::InstallFolder> m_install;
    QString m_watchdog;
};

void TestCrashHandler::init()
{
    m_install = std::make_unique<apptest::InstallFolder>();
    m_watchdog = m_install->Install(QStringLiteral(KS_WATCHDOG_BINARY));
    QVERIFY(!m_watchdog.isEmpty());
}

void TestCrashHandler::cleanup()
{
    // Has to come before the reset, as the log is read through the installation folder.
    if (QTest::currentTestFailed())
        qWarning().noquote() << "The watchdog's log:\n" << WatchdogLog().right(20000);
    m_install.reset();
}
void TestCrashHandler::startsWatchdogAndConnects()
{
    // Created before the handler, so that messages from the handler's constructor are captured
    // too.
    kstest::CapturingLogger logger;
    {
        CrashHandlerCallback handler(Settings(m_install->Bin()));
        QVERIFY(handler.IsWatchdogStarted());
        QTRY_VERIFY_WITH_TIMEOUT(handler.IsConnected(), ProcessTimeoutMs);
        QVERIFY(logger.contains(QStringLiteral("Starting watchdog process...")));
        QVERIFY(logger.contains(QStringLiteral("Connected to crash dump server!")));
        // Proves the connection from the other side: the watchdog has written down the process id
        // of this very test.
        QTRY_VERIFY_WITH_TIMEOUT(
            WatchdogLog().contains(
                QStringLiteral("Client.pid=%1").arg(QCoreApplication::applicationPid()).toUtf8()),
            ProcessTimeoutMs);
        QCOMPARE(desktop::Processes::Find(m_watchdog).size(), 1);

        // A watchdog that goes while the client runs is started again and found.
        const qint64 first = desktop::Processes::Find(m_watchdog).value(0).pid;
        QProcess kill;
        kill.start(m_watchdog, { QStringLiteral("--kill") });
        QVERIFY(kill.waitForFinished(ProcessTimeoutMs));
        // Waits for the loss to be noticed first. Asking for the connection right away could still
        // see the old one and pass too early.
        QTRY_VERIFY_WITH_TIMEOUT(
            logger.contains(QStringLiteral("The watchdog went; starting it again")),
            ProcessTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(handler.IsConnected(), ProcessTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(desktop::Processes::Find(m_watchdog).size(), 1, ProcessTimeoutMs);
        // A different process id shows that this is a new process and not the old one surviving
        // the kill.
        QVERIFY(desktop::Processes::Find(m_watchdog).value(0).pid != first);
    }

    // The handler is gone by now and starts no replacement, so this kill is final and the count
    // can fall to zero.
    QProcess kill;
    kill.start(m_watchdog, { QStringLiteral("--kill") });
    QVERIFY(kill.waitForFinished(ProcessTimeoutMs));
    QTRY_COMPARE_WITH_TIMEOUT(desktop::Processes::Find(m_watchdog).size(), 0, ProcessTimeoutMs);
}

void TestCrashHandler::missingWatchdogGivesUpAtOnce()
{
    kstest::CapturingLogger logger;
    const CrashHandlerCallback handler(Settings(m_install->Home() + QStringLiteral("/nowhere")));
    QVERIFY(!handler.IsWatchdogStarted());
    QVERIFY(!handler.IsConnected());
    QVERIFY(logger.contains(QStringLiteral("Failed to start watchdog process!")));
    QVERIFY(logger.contains(QStringLiteral("Connection to crash dump server failed!")));
    QVERIFY(!logger.contains(QStringLiteral("Trying to connect to crash dump server...")));
}

void TestCrashHandler::dumpRecordsThenSilence()
{
    auto logger = std::make_unique<kstest::CapturingLogger>();
    CrashHandlerCallback handler(Settings(m_install->Home() + QStringLiteral("/nowhere")));
    // Drops the messages about the failed start, leaving just those of the dump.
    logger->clear();
    QVERIFY(
        !handler.MiniDumpFinished(nullptr, QStringLiteral("/d"), QStringLiteral("f.dmp"), false));
    QVERIFY(logger->contains(QStringLiteral("Dump saved to file: '/d/f.dmp'unsuccessfully.")));
    QVERIFY(logger->contains(QStringLiteral("<<<<<< EXCEPTION")));
    const int records = logger->records().size();
    handler.ConnectingToServerFailed();
    // Once a dump has been handled, a failed connection must not log anything more, so the count
    // stays as it was.
    QCOMPARE(logger->records().size(), records);
}

QTEST_GUILESS_MAIN(TestCrashHandler)
#include "tst_crashhandler.moc"
