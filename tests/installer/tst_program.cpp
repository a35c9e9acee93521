#include <QtTest/QtTest>

#include "core/registration.h"
#include "desktop/registrysettings.h"
#include "installerfixture.h"

using installer_test::InstallerFixture;

namespace {

/// Runs the installer program from the download folder of the fixture; its exit code, or
/// -1000 when it did not end in time.
int RunInstaller(const InstallerFixture &f, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(f.installerDir + QStringLiteral("/installer"));
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return -1000;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2000;
}

QString ClientPath(const InstallerFixture &f)
{
    return f.home.dataHome() + QStringLiteral("/Kavro Telecom/Z.EROROV/application/kavro-solvek");
}

} // namespace

/// The installer program itself, started as a script would start it.
class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void silentRunsEndWithTheirCodes()
    {
        InstallerFixture f;
        // The real installer in place of the stub that the fixture put there.
        QFile::remove(f.installerDir + QStringLiteral("/installer"));
        QVERIFY(QFile::copy(
            QStringLiteral(KS_INSTALLER_BINARY), f.installerDir + QStringLiteral("/installer")));

        QCOMPARE(RunInstaller(f, { QStringLiteral("--kill") }), 0);
        QCOMPARE(RunInstaller(f,
                     { QStringLiteral("--silent"), QStringLiteral("-r"),
                         QStringLiteral("--proxy=http://u:secret@proxy.example:8080") }),
            0);
        QVERIFY(QFileInfo(ClientPath(f)).isExecutable());
        QTRY_VERIFY_WITH_TIMEOUT(f.isRunning("kavro-solvek"), 20000);
        QCOMPARE(f.record("kavro-solvek"), QStringLiteral("start \n"));

        // The same version is installed.
        QCOMPARE(RunInstaller(f, { QStringLiteral("--silent") }), 3);
        // Over an older version while the client runs: no question, code 2.
        {
            desktop::RegistrySettings registry(QStringLiteral("HKEY_CURRENT_USER"));
            registry.setValue(ks::installer::Registration::UninstallRegistryKey() +
                    QStringLiteral("/DisplayVersion"),
                QStringLiteral("5.0.0"));
        }
        QCOMPARE(RunInstaller(f, { QStringLiteral("--silent") }), 2);
        f.stopClient();
        QCOMPARE(RunInstaller(f, { QStringLiteral("--silent"), QStringLiteral("--sh") }), 1);
        QVERIFY(QFile::exists(f.home.path() + QStringLiteral("/Desktop/Z.EROROV.desktop")));

        // Nothing of the command line's password in the installer's log.
        QDirIterator logs(
            f.home.path(), { QStringLiteral("*.log") }, QDir::Files, QDirIterator::Subdirectories);
        while (logs.hasNext()) {
            QFile log(logs.next());
            QVERIFY(log.open(QIODevice::ReadOnly));
            QVERIFY2(!log.readAll().contains("secret"), qPrintable(log.fileName()));
        }

        QCOMPARE(RunInstaller(f, { QStringLiteral("--silent"), QStringLiteral("--uninstall") }), 0);
        QVERIFY(!QFile::exists(ClientPath(f)));
        // The uninstaller that ran from the download folder left that folder alone.
        QVERIFY(QFile::exists(f.installerDir + QStringLiteral("/installer")));
        QVERIFY(QFile::exists(f.package));
    }
};

QTEST_GUILESS_MAIN(ProgramTest)
#include "tst_program.moc"
