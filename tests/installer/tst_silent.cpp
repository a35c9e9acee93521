/*
 * Runs a SilentAssistant over a real installer engine and checks the number it hands to its exit
 * callback. Each table row first shapes what the engine will find (uninstall entry, running
 * client, package), then the assistant is created and the test waits for one code. The callback
 * only appends to a list, so the test goes on and can look at the engine and the files afterwards.
 */
#include <QtTest/QtTest>

#include "core/installer.h"
#include "desktop/registrysettings.h"
#include "installerfixture.h"
#include "silent/silentassistant.h"

using installer_test::InstallerFixture;
using ks::installer::IInstaller;
using ks::installer::Installer;
using ks::installer::SilentAssistant;

/// The silent assistant's exit codes for the outcomes a calling script must tell apart.
class SilentTest : public QObject
{
    Q_OBJECT

private slots:
    void exitCodes_data()
    {
        QTest::addColumn<QString>("installed"); // version in the uninstall entry, "" for none
        QTest::addColumn<bool>("clientRunning");
        QTest::addColumn<bool>("brokenPackage");
        QTest::addColumn<int>("code");

        QTest::newRow("fresh installation") << "" << false << false << 0;
        QTest::newRow("over an older version") << "5.10.0" << false << false << 1;
        // 5.10.0 alone gives 1 in the row above, so this row shows that a running client outranks
        // the upgrade code.
        QTest::newRow("client running") << "5.10.0" << true << false << 2;
        QTest::newRow("same version") << "5.15.1" << false << false << 3;
        QTest::newRow("newer version") << "9.0.0" << false << false << 4;
        QTest::newRow("package that is no archive: the archiver's code")
            << "" << false << true << 5;
    }

    void exitCodes()
    {
        QFETCH(QString, installed);
        QFETCH(bool, clientRunning);
        QFETCH(bool, brokenPackage);
        QFETCH(int, code);
        InstallerFixture f;
        if (!installed.isEmpty()) {
            auto first = f.makeEngine();
            QVERIFY(InstallerFixture::install(*first));
            desktop::RegistrySettings registry(QStringLiteral("HKEY_CURRENT_USER"));
            // Only the recorded version changes, the installed files stay. With "9.0.0" here the
            // next engine meets a newer version and the code is 4.
            registry.setValue(
                first->UninstallRegistryKey() + QStringLiteral("/DisplayVersion"), installed);
        }
        auto engine = QSharedPointer<Installer>(f.makeEngine().release());
        if (clientRunning)
            QVERIFY(f.startClient(engine->ClientExecutable()));
        if (brokenPackage) {
            QFile broken(f.installerDir + QStringLiteral("/broken.zip"));
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("not a zip");
            engine->SetPackagePath(broken.fileName());
        }
        QList<int> codes;
        // The callback refers to codes, which is declared first so that it outlives the assistant.
        SilentAssistant assistant(engine, [&codes](int exitCode) { codes.append(exitCode); });
        QTRY_COMPARE_WITH_TIMEOUT(codes.size(), 1, 60000);
        QCOMPARE(codes.first(), code);
        // The code may arrive while the engine is still finishing; waiting keeps the engine and
        // the fixture from being destroyed under running work.
        QTRY_VERIFY(!engine->IsRunning());
        if (clientRunning)
            f.stopClient();
    }

    void withoutEngineItQuitsWithFive()
    {
        QList<int> codes;
        SilentAssistant assistant({}, [&codes](int exitCode) { codes.append(exitCode); });
        QTRY_COMPARE(codes, QList<int> { 5 });
    }

    void silentUninstallRunsToItsEnd()
    {
        InstallerFixture f;
        {
            auto first = f.makeEngine();
            QVERIFY(InstallerFixture::install(*first));
        }
        auto engine = QSharedPointer<Installer>(f.makeEngine().release());
        // Set before the assistant receives the engine, so that it finds uninstall mode from the
        // start.
        engine->ForceUninstallMode(true);
        QList<int> codes;
        SilentAssistant assistant(engine, [&codes](int exitCode) { codes.append(exitCode); });
        QTRY_COMPARE_WITH_TIMEOUT(codes, QList<int> { 0 }, 60000);
        QTRY_VERIFY(!engine->IsRunning());
        QVERIFY(!QFile::exists(engine->TargetAppPath()));
    }
};

QTEST_MAIN(SilentTest)
#include "tst_silent.moc"
