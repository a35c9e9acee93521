#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

#include "desktop/processes.h"

#include "support/fakes/sipregistrar.h"
#include "support/xvfbrun.h"

#include "installfolder.h"
#include "standinprocess.h"

namespace {

constexpr int ProcessTimeoutMs = 120000;

} // namespace

/// The client program from an installation folder of its own, on a private X server,
/// against the stand-in of the operator's services: with the settings and login cache the
/// stand-in's set-up step writes it shows its window and signs in with nobody at the
/// keyboard, and registers its SIP account with the stand-in's registrar, as scripts/run.sh
/// starts it. A clean start logs no warning. It ends in order (signed out) when a second
/// start asks it to, and on SIGTERM and SIGINT.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void signsInWithStoredTokensAndShowsTheWindow_data();
    void signsInWithStoredTokensAndShowsTheWindow();

private:
    QByteArray Log() const { return m_install->ReadLog(QStringLiteral("kavro-solvek.log")); }
    bool RunToEnd(QProcess &process, const QString &program, const QStringList &arguments);
    /// The lines of the log written at warning level or above.
    static QStringList WarningLines(const QByteArray &log);

    std::unique_ptr<apptest::InstallFolder> m_install;
    QString m_client;
};

void TestStartup::init()
{
    m_install = std::make_unique<apptest::InstallFolder>();
    m_client = m_install->Install(QStringLiteral(KS_CLIENT_BINARY));
    QVERIFY(!m_client.isEmpty());
    QVERIFY(!m_install->Install(QStringLiteral(KS_WATCHDOG_BINARY)).isEmpty());
}

void TestStartup::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning().noquote() << "The client's log:\n" << Log().right(20000);
    m_install.reset();
}

bool TestStartup::RunToEnd(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(ProcessTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList TestStartup::WarningLines(const QByteArray &log)
{
    // "2026.01.02 10:11:12.345 [140268006999488]   WARN:      category: text"
    static const QRegularExpression warning(
        QStringLiteral("^\\S+ \\S+ \\[\\d+\\] +(WARN|ERROR|CRIT|ALERT|FATAL|EMERG):"));
    // A headless machine has no sound server; the client then runs without sound, as it
    // must, and says so once.
    static const QRegularExpression machine(
        QStringLiteral(" WARN: +QT: PulseAudioService: pa_context_connect\\(\\) failed$"));
    QStringList lines;
    for (const QByteArray &line : log.split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (warning.match(text).hasMatch() && !machine.match(text).hasMatch())
            lines.append(text);
    }
    return lines;
}

void TestStartup::signsInWithStoredTokensAndShowsTheWindow_data()
{
    // How the client is asked to end: empty, by a second start.
    QTest::addColumn<QString>("signal");
    QTest::newRow("second start") << QString();
    QTest::newRow("SIGTERM") << QStringLiteral("TERM");
    QTest::newRow("SIGINT") << QStringLiteral("INT");
}

void TestStartup::signsInWithStoredTokensAndShowsTheWindow()
{
    QFETCH(QString, signal);
    if (!kstest::XvfbRun::IsAvailable())
        QSKIP("no virtual X server available");
    if (!kstest::fakes::SipRegistrar::isInstalled())
        QSKIP("kamailio, the stand-in's SIP registrar, is not installed");

    // The client registers over real SIP with the stand-in's registrar.
    const QString standInFolder = m_install->Home() + QStringLiteral("/standin");
    StandInProcess standIn(standInFolder, { QStringLiteral("--sip") });
    QVERIFY(standIn.Start());
    QProcess setup;
    const bool written = RunToEnd(setup, QStringLiteral(KS_CLIENTSETUP_BINARY),
        { QStringLiteral("--config"), standInFolder + QStringLiteral("/config.json"),
            QStringLiteral("--data"), m_install->Data() });
    const QByteArray output = setup.readAll();
    QVERIFY2(written, output.constData());
    const QString login = standIn.Operator().value(QStringLiteral("login")).toString();
    QVERIFY(output.contains("demo login: " + login.toUtf8()));

    QProcess client;
    client.setProcessEnvironment(kstest::XvfbRun::Environment());
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    kstest::XvfbRun::StartKeepingGlDriver(client, m_client, {});
    QVERIFY(client.waitForStarted());

    QTRY_VERIFY_WITH_TIMEOUT(Log().contains("Main window shown"), ProcessTimeoutMs);
    const QString sipId = standIn.Operator().value(QStringLiteral("sipId")).toString();
    QTRY_VERIFY_WITH_TIMEOUT(Log().contains("registered as " + sipId.toUtf8()), ProcessTimeoutMs);
    // Over real SIP: the network stack's own trace of its REGISTER.
    QVERIFY(Log().contains("REGISTER sip:" + sipId.toUtf8()));

    // Signed in to every service, the window drawn: nothing of it warned.
    QTRY_VERIFY_WITH_TIMEOUT(Log().contains("Phone started."), ProcessTimeoutMs);
    const QStringList warnings = WarningLines(Log());
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));

    if (signal.isEmpty()) {
        // A second start asks the first to end; the private X server goes with it.
        QProcess kill;
        QVERIFY(RunToEnd(kill, m_client, { QStringLiteral("--kill") }));
    } else {
        const QList<desktop::ProcessInfo> running = desktop::Processes::Find(m_client);
        QCOMPARE(running.size(), 1);
        QCOMPARE(QProcess::execute(QStringLiteral("kill"),
                     { QStringLiteral("-") + signal, QString::number(running.first().pid) }),
            0);
    }
    QVERIFY(client.waitForFinished(ProcessTimeoutMs));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    // The orderly quit, which signs the services out on its way.
    QVERIFY(Log().contains("application is about to quit!"));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
