#include <QtCore/QProcess>
#include <QtTest/QtTest>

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
/// starts it.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void signsInWithStoredTokensAndShowsTheWindow();

private:
    QByteArray Log() const { return m_install->ReadLog(QStringLiteral("kavro-solvek.log")); }
    bool RunToEnd(QProcess &process, const QString &program, const QStringList &arguments);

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

void TestStartup::signsInWithStoredTokensAndShowsTheWindow()
{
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

    // A second start asks the first to end; the private X server goes with it.
    QProcess kill;
    QVERIFY(RunToEnd(kill, m_client, { QStringLiteral("--kill") }));
    QVERIFY(client.waitForFinished(ProcessTimeoutMs));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
