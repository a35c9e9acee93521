#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include "installfolder.h"

namespace {

constexpr int ProcessTimeoutMs = 120000;

} // namespace

/// The client program itself, from an installation folder of its own: a second start hands
/// its call target to the first, and the first keeps it until the user is signed in.
class TestInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void secondStartForwardsCallTarget();

private:
    QByteArray Log() const { return m_install->ReadLog(QStringLiteral("kavro-solvek.log")); }
    int Run(const QStringList &arguments);

    std::unique_ptr<apptest::InstallFolder> m_install;
    QString m_client;
};

void TestInstance::init()
{
    m_install = std::make_unique<apptest::InstallFolder>();
    m_client = m_install->Install(QStringLiteral(KS_CLIENT_BINARY));
    QVERIFY(!m_client.isEmpty());
    QVERIFY(!m_install->Install(QStringLiteral(KS_WATCHDOG_BINARY)).isEmpty());
}

void TestInstance::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning().noquote() << "The client's log:\n" << Log().right(20000);
    m_install.reset();
}

int TestInstance::Run(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(m_client, arguments);
    if (!process.waitForFinished(ProcessTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void TestInstance::secondStartForwardsCallTarget()
{
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(m_client, {});
    QVERIFY(first.waitForStarted());
    // Up and in its event loop once the phone has started (or failed: this machine may have
    // no sound devices for it); either way the hub is complete by then.
    QTRY_VERIFY_WITH_TIMEOUT(
        Log().contains("Phone started.") || Log().contains("Phone failed with error"),
        ProcessTimeoutMs);
    QVERIFY(Log().contains("Services initialized..."));

    QCOMPARE(Run({ QStringLiteral("--callto"), QStringLiteral("tel:+7 (495) 123-45-67") }), 0);
    // Nobody is signed in: the command waits for the login.
    QTRY_VERIFY_WITH_TIMEOUT(
        Log().contains("Put command 'callto:'tel:+7 (495) 123-45-67'' to pending login..."),
        ProcessTimeoutMs);
    QVERIFY(Log().contains("Sending callto:'tel:+7 (495) 123-45-67' command to application..."));

    QCOMPARE(Run({ QStringLiteral("--kill") }), 0);
    QVERIFY(first.waitForFinished(ProcessTimeoutMs));
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestInstance)
#include "tst_instance.moc"
