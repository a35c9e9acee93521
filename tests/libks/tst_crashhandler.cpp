#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include "desktop/processes.h"
#include "libks/app/crashhandlercallback.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

using ks::CrashHandlerCallback;

namespace {

const QString WatchdogId = QStringLiteral("Kavro-Watchdog-{D929FA9D-3248-42D8-BAD9-889F7050C8E3}");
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
    QString Watchdog() const { return m_bin + QStringLiteral("/kswatchdog"); }
    QByteArray WatchdogLog() const;
    CrashHandlerCallback::Settings Settings(const QString &bin) const
    {
        return { bin, m_data, m_data + QStringLiteral("/logs"), WatchdogId,
            QStringLiteral("5.15.1") };
    }

    std::unique_ptr<kstest::TempHome> m_home;
    QByteArray m_savedTemp;
    QString m_bin;
    QString m_data;
};

void TestCrashHandler::init()
{
    m_home = std::make_unique<kstest::TempHome>();
    QVERIFY(m_home->isValid());
    // The watchdog's single-instance and crash channels live below TMPDIR: this test's
    // watchdog meets nobody else's.
    m_savedTemp = qgetenv("TMPDIR");
    QVERIFY(QDir().mkpath(m_home->path() + QStringLiteral("/tmp")));
    qputenv("TMPDIR", (m_home->path() + QStringLiteral("/tmp")).toUtf8());
    m_bin = m_home->path() + QStringLiteral("/install/bin");
    m_data = m_home->path() + QStringLiteral("/install/data");
    QVERIFY(QDir().mkpath(m_bin));
    QVERIFY(QFile::copy(QStringLiteral(KS_WATCHDOG_BINARY), Watchdog()));
    QVERIFY(QFile::setPermissions(Watchdog(), QFile::permissions(Watchdog()) | QFile::ExeOwner));
}

void TestCrashHandler::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning().noquote() << "The watchdog's log:\n" << WatchdogLog().right(20000);
    for (const desktop::ProcessInfo &process : desktop::Processes::Find(Watchdog()))
        desktop::Processes::Terminate(process.pid);
    if (m_savedTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_savedTemp);
    m_home.reset();
}

QByteArray TestCrashHandler::WatchdogLog() const
{
    QFile file(m_data + QStringLiteral("/logs/kavro-watchdog.log"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestCrashHandler::startsWatchdogAndConnects()
{
    kstest::CapturingLogger logger;
    {
        CrashHandlerCallback handler(Settings(m_bin));
        QVERIFY(handler.IsWatchdogStarted());
        QTRY_VERIFY_WITH_TIMEOUT(handler.IsConnected(), ProcessTimeoutMs);
        QVERIFY(logger.contains(QStringLiteral("Starting watchdog process...")));
        QVERIFY(logger.contains(QStringLiteral("Connected to crash dump server!")));
        QTRY_VERIFY_WITH_TIMEOUT(
            WatchdogLog().contains(
                QStringLiteral("Client.pid=%1").arg(QCoreApplication::applicationPid()).toUtf8()),
            ProcessTimeoutMs);
        QCOMPARE(desktop::Processes::Find(Watchdog()).size(), 1);
    }

    QProcess kill;
    kill.start(Watchdog(), { QStringLiteral("--kill") });
    QVERIFY(kill.waitForFinished(ProcessTimeoutMs));
    QTRY_COMPARE_WITH_TIMEOUT(desktop::Processes::Find(Watchdog()).size(), 0, ProcessTimeoutMs);
}

void TestCrashHandler::missingWatchdogGivesUpAtOnce()
{
    kstest::CapturingLogger logger;
    const CrashHandlerCallback handler(Settings(m_home->path() + QStringLiteral("/nowhere")));
    QVERIFY(!handler.IsWatchdogStarted());
    QVERIFY(!handler.IsConnected());
    QVERIFY(logger.contains(QStringLiteral("Failed to start watchdog process!")));
    QVERIFY(logger.contains(QStringLiteral("Connection to crash dump server failed!")));
    QVERIFY(!logger.contains(QStringLiteral("Trying to connect to crash dump server...")));
}

void TestCrashHandler::dumpRecordsThenSilence()
{
    auto logger = std::make_unique<kstest::CapturingLogger>();
    CrashHandlerCallback handler(Settings(m_home->path() + QStringLiteral("/nowhere")));
    logger->clear();
    QVERIFY(
        !handler.MiniDumpFinished(nullptr, QStringLiteral("/d"), QStringLiteral("f.dmp"), false));
    QVERIFY(logger->contains(QStringLiteral("Dump saved to file: '/d/f.dmp'unsuccessfully.")));
    QVERIFY(logger->contains(QStringLiteral("<<<<<< EXCEPTION")));
    const int records = logger->records().size();
    handler.ConnectingToServerFailed();
    QCOMPARE(logger->records().size(), records);
}

QTEST_GUILESS_MAIN(TestCrashHandler)
#include "tst_crashhandler.moc"
