#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include "desktop/processes.h"
#include "support/temphome.h"

namespace {

constexpr int ProcessTimeoutMs = 120000;

bool CopyProgram(const QString &from, const QString &to)
{
    return QFile::copy(from, to) &&
        QFile::setPermissions(to, QFile::permissions(from) | QFile::ExeOwner);
}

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
    QString Client() const { return m_bin + QStringLiteral("/kavro-solvek"); }
    QString Watchdog() const { return m_bin + QStringLiteral("/kswatchdog"); }
    QByteArray Log() const;
    int Run(const QStringList &arguments);

    std::unique_ptr<kstest::TempHome> m_home;
    QByteArray m_savedTemp;
    QString m_bin;
    QString m_data;
};

void TestInstance::init()
{
    m_home = std::make_unique<kstest::TempHome>();
    QVERIFY(m_home->isValid());
    // The single-instance and crash channels live below TMPDIR.
    m_savedTemp = qgetenv("TMPDIR");
    QVERIFY(QDir().mkpath(m_home->path() + QStringLiteral("/tmp")));
    qputenv("TMPDIR", (m_home->path() + QStringLiteral("/tmp")).toUtf8());
    m_bin = m_home->path() + QStringLiteral("/install/bin");
    m_data = m_home->path() + QStringLiteral("/install/data");
    QVERIFY(QDir().mkpath(m_bin));
    QVERIFY(CopyProgram(QStringLiteral(KS_CLIENT_BINARY), Client()));
    QVERIFY(CopyProgram(QStringLiteral(KS_WATCHDOG_BINARY), Watchdog()));
}

void TestInstance::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning().noquote() << "The client's log:\n" << Log().right(20000);
    for (const QString &program : { Client(), Watchdog() })
        for (const desktop::ProcessInfo &process : desktop::Processes::Find(program))
            desktop::Processes::Terminate(process.pid);
    if (m_savedTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_savedTemp);
    m_home.reset();
}

QByteArray TestInstance::Log() const
{
    QFile file(m_data + QStringLiteral("/logs/kavro-solvek.log"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int TestInstance::Run(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(Client(), arguments);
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
    first.start(Client(), {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(Log().contains("Phone started."), ProcessTimeoutMs);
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
