/*
 * Drives the whole installation engine on a temporary home and checks what it leaves on disk, in
 * the registry emulation and in the desktop's files. InstallerFixture supplies the package, an
 * engine with short waits, and helpers that run an install or uninstall to its final signal. Stub
 * programs stand in for the real ones: they log how they were started and hold the instance marker
 * by which the engine sees a running client. Many tests install once, rewrite the registered
 * version to an older one, and run a second engine, because an equal version would be refused.
 * Failure cases check that the state from before the run survives.
 */
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

#include "core/installer.h"
#include "core/registration.h"
#include "desktop/desktopentry.h"
#include "desktop/registrysettings.h"
#include "desktop/specialfolders.h"
#include "installerfixture.h"
#include "ksarchiver/archiver.h"

using installer_test::InstallerFixture;
using ks::installer::IInstaller;
using ks::installer::Installer;
using ks::installer::Registration;

namespace {

// Builds the path of one value under the engine's own uninstall key, so the tests follow that key
// if it changes.
QString Uninstall(const char *value)
{
    return Registration::UninstallRegistryKey() + QLatin1Char('/') + QLatin1String(value);
}

// Opens the registry anew for each read, so a check does not depend on an object made before the
// engine wrote.
QVariant RegistryValue(const QString &key)
{
    return desktop::RegistrySettings(QStringLiteral("HKEY_CURRENT_USER")).value(key);
}

// Makes the engine believe this version is installed at this location; no files are created. The
// sync writes the entry out before an engine looks for it.
void SetInstalledVersion(const QString &version, const QString &location)
{
    desktop::RegistrySettings registry(QStringLiteral("HKEY_CURRENT_USER"));
    registry.setValue(
        Uninstall("UninstallString"), location + QStringLiteral("/application/installer"));
    registry.setValue(Uninstall("DisplayVersion"), version);
    registry.setValue(Uninstall("InstallLocation"), location);
    registry.sync();
}

QString DesktopValue(const QString &file, const char *key)
{
    desktop::DesktopEntry entry;
    entry.load(file);
    return entry.value(desktop::DesktopEntry::MainGroup(), QLatin1String(key));
}

} // namespace

/// The installation engine on a temporary home: install, upgrade, refusals, failures and
/// the uninstallation, with the stub programs of the package.
class EngineTest : public QObject
{
    Q_OBJECT

private slots:
    void freshInstallUnpacksRegistersAndStartsTheClient()
    {
        InstallerFixture f;
        auto engine = f.makeEngine(false);
        // The fixture turns this off; here it is needed so that Finish starts the client at the
        // end.
        engine->SetRunAfterInstall(true);
        engine->SetUseSoftwareRenderer(true);
        engine->SetLocale(QLocale(QStringLiteral("en_US")));
        engine->SetUseProxy(true);
        engine->SetProxyHost(QStringLiteral("proxy.example"));
        engine->SetProxyPort(3128);
        engine->SetUseProxyAuth(true);
        engine->SetProxyLogin(QStringLiteral("anna"));
        engine->SetProxyPassword(QStringLiteral("s3cret-pass"));
        // Connected before the run so that the first progress value is caught as well.
        QSignalSpy progress(engine.get(), &IInstaller::progress);
        QVERIFY(InstallerFixture::install(*engine));
        QCOMPARE(engine->Mode(), int(IInstaller::ModeInstall));
        QVERIFY(!engine->PreviousInstallationFound());

        // The package's files, runnable, and no staging or replaced folder left.
        const QString app = engine->TargetAppPath();
        QVERIFY(QFileInfo(engine->ClientExecutable()).isExecutable());
        QVERIFY(QFileInfo(app + QStringLiteral("/kschrome")).isExecutable());
        QVERIFY(QFile::exists(app + QStringLiteral("/resources/readme.txt")));
        QVERIFY(QFile::exists(app + QStringLiteral("/installer")));
        // The new version is staged beside the application folder as .new, and a replaced one is
        // moved to .old. Neither may remain after a success.
        QVERIFY(!QFile::exists(app + QStringLiteral(".new")));
        QVERIFY(!QFile::exists(app + QStringLiteral(".old")));
        QVERIFY(engine->InstallPath().startsWith(desktop::SpecialFolders::AppData()));

        // Progress never passes 100 and ends there.
        QVERIFY(!progress.isEmpty());
        for (const auto &emitted : progress)
            QVERIFY(emitted.first().toInt() <= 100);
        QCOMPARE(progress.last().first().toInt(), 100);

        // Shortcuts, autostart with a quoted program path, link handlers, browser host.
        const QString desktopShortcut =
            desktop::SpecialFolders::Desktop() + QStringLiteral("/Z.EROROV.desktop");
        // Only containment is checked, so the shortcut may quote the path or add arguments.
        QVERIFY(DesktopValue(desktopShortcut, "Exec").contains(engine->ClientExecutable()));
        QVERIFY(QFile::exists(engine->StartMenuPath() + QStringLiteral("/Z.EROROV.desktop")));
        // In an Exec line a space separates arguments, so an unquoted path with a space in it
        // would start the wrong program at login.
        QCOMPARE(DesktopValue(Registration::AutostartEntryPath(), "Exec"),
            QLatin1Char('"') + engine->ClientExecutable() + QLatin1Char('"'));
        desktop::DesktopEntry mimeApps;
        mimeApps.load(desktop::SpecialFolders::Config() + QStringLiteral("/mimeapps.list"));
        for (const char *scheme : { "tel", "callto", "sip" }) {
            const QString id = Registration::CallLinkDesktopId(QLatin1String(scheme));
            // Entries in mimeapps.list are lists closed by a semicolon, even when they hold a
            // single desktop id.
            QCOMPARE(mimeApps.value(QStringLiteral("Default Applications"),
                         QStringLiteral("x-scheme-handler/") + QLatin1String(scheme)),
                id + QLatin1Char(';'));
        }
        // Each browser looks in its own folder, so every manifest has to exist and name the
        // installed host by its full path.
        for (const QString &manifestPath : Registration::NativeHostManifestPaths()) {
            QFile manifestFile(manifestPath);
            QVERIFY2(manifestFile.open(QIODevice::ReadOnly), qPrintable(manifestPath));
            const QJsonObject manifest = QJsonDocument::fromJson(manifestFile.readAll()).object();
            QCOMPARE(manifest.value(QStringLiteral("name")).toString(),
                QStringLiteral("com.kavrotele.z.erorov"));
            QCOMPARE(manifest.value(QStringLiteral("path")).toString(),
                app + QStringLiteral("/kschrome"));
            // The origin needs its closing slash: Chromium matches allowed_origins in exactly this
            // form.
            QVERIFY(manifest.value(QStringLiteral("allowed_origins"))
                        .toArray()
                        .contains(QStringLiteral(
                            "chrome-extension://kcmbgieolanpdjfhkcmbgieolanpdjfh/")));
        }
        QCOMPARE(RegistryValue(Registration::NativeHostRegistryKey() + QStringLiteral("/Default"))
                     .toString(),
            Registration::NativeHostManifestPaths().first());

        // The uninstall entry.
        QCOMPARE(RegistryValue(Uninstall("UninstallString")).toString(),
            QStringLiteral("\"%1/installer\"").arg(app));
        QCOMPARE(RegistryValue(Uninstall("DisplayVersion")).toString(), QStringLiteral("5.15.1"));
        // The version is also stored in parts: 5.15.1 gives major 5 and minor 15.
        QCOMPARE(RegistryValue(Uninstall("VersionMajor")).toInt(), 5);
        QCOMPARE(RegistryValue(Uninstall("VersionMinor")).toInt(), 15);
        QCOMPARE(RegistryValue(Uninstall("DisplayName")).toString(),
            QStringLiteral("Z.EROROV KAVRO VOZAZE"));
        QCOMPARE(RegistryValue(Uninstall("InstallLocation")).toString(), engine->InstallPath());
        QVERIFY(RegistryValue(Uninstall("EstimatedSize")).toULongLong() > 0);

        // The first settings, the proxy included, with the password not in the clear.
        QSettings settings(engine->SettingsFilePath(), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("Language")).toString(), QStringLiteral("en_US"));
        QCOMPARE(
            settings.value(QStringLiteral("PreviousVersion")).toString(), QStringLiteral("5.15.1"));
        QCOMPARE(settings.value(QStringLiteral("NewAutoConnectDevice")).toBool(), true);
        QCOMPARE(settings.value(QStringLiteral("Launch/RenderingOption")).toInt(), 2);
        QCOMPARE(settings.value(QStringLiteral("Network/ProxyHost")).toString(),
            QStringLiteral("proxy.example"));
        QCOMPARE(settings.value(QStringLiteral("Network/ProxyPort")).toInt(), 3128);
        // Read as plain bytes, not through QSettings, so the password would be found under
        // whatever key it was stored.
        QFile raw(engine->SettingsFilePath());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(!raw.readAll().contains("s3cret-pass"));
        // Without a channel set by the caller no overlay may be written; previousVersionDecides
        // covers the channels that leave one.
        QVERIFY(!QFile::exists(engine->TargetDataPath() + QStringLiteral("/settings/config.yml")));

        // Finish starts the installed client.
        engine->Finish();
        QTRY_VERIFY_WITH_TIMEOUT(
            f.record("kavro-solvek").startsWith(QStringLiteral("start")), 20000);
        f.stopClient();
    }

    // Code 3 refuses an equal version and code 4 a newer one; 0 stands for an accepted
    // installation. An empty channel is held to the same rule as production, while beta may
    // replace an equal or newer version.
    void previousVersionDecides_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("failure");

        QTest::newRow("same version") << "5.15.1"
                                      << "production" << 3;
        QTest::newRow("newer version") << "6.0.0"
                                       << "production" << 4;
        QTest::newRow("newer version, empty channel") << "6.0.0"
                                                      << "" << 4;
        QTest::newRow("older version") << "5.14.2"
                                       << "production" << 0;
        QTest::newRow("same version, beta") << "5.15.1"
                                            << "beta" << 0;
        QTest::newRow("newer version, beta") << "7.1.0"
                                             << "beta" << 0;
    }

    void previousVersionDecides()
    {
        QFETCH(QString, installed);
        QFETCH(QString, channel);
        QFETCH(int, failure);
        InstallerFixture f;
        // The registered location is outside the target folder, so anything found under
        // TargetAppPath later was put there by this run.
        SetInstalledVersion(installed, f.home.path() + QStringLiteral("/elsewhere"));
        auto engine = f.makeEngine();
        engine->SetReleaseChannel(channel);
        QSignalSpy failed(engine.get(), &IInstaller::failed);
        int code = 0;
        const bool installedNow = InstallerFixture::install(*engine, &code);
        // The helper writes the code only when the engine reports a failure, so it keeps its
        // starting 0 in the accepted rows.
        QCOMPARE(installedNow, failure == 0);
        QCOMPARE(code, failure);
        QVERIFY(engine->PreviousInstallationFound());
        if (failure) {
            // The failed signal carries the code first and the text for the user second; the text
            // has to name the product.
            QVERIFY(
                failed.first().at(1).toString().contains(QStringLiteral("Z.EROROV KAVRO VOZAZE")));
            QVERIFY(!QFile::exists(engine->TargetAppPath()));
            return;
        }
        // A build of another channel leaves an overlay that selects it.
        QFile overlay(engine->TargetDataPath() + QStringLiteral("/settings/config.yml"));
        if (channel == QLatin1String("production")) {
            QVERIFY(!overlay.exists());
        } else {
            QVERIFY(overlay.open(QIODevice::ReadOnly));
            // The whole file is compared, with no line break at its end. For beta it reads
            // "channels:", then "current: beta" indented by four spaces.
            QCOMPARE(overlay.readAll(), "channels:\n    current: " + channel.toUtf8());
        }
    }

    void upgradeStopsTheRunningClientAndReplacesTheVersion()
    {
        InstallerFixture f;
        {
            // The first engine is gone before the second one is made, as in two separate runs of
            // the installer.
            auto first = f.makeEngine();
            QVERIFY(InstallerFixture::install(*first));
        }
        // Not silent, because only an interactive run asks the user to close the client.
        auto engine = f.makeEngine(false);
        QVERIFY(f.startClient(engine->ClientExecutable()));
        // Mark the installed version, so that its replacement shows.
        QFile stale(engine->TargetAppPath() + QStringLiteral("/stale.txt"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        // The first run registered 5.15.1, the version being installed. Left like that, the second
        // run would be refused with code 3 before the client mattered.
        SetInstalledVersion(QStringLiteral("5.14.0"), engine->InstallPath());
        int asked = 0;
        QString askedFor;
        engine->SetCloseQuestion([&](const QString &name) {
            ++asked;
            askedFor = name;
            // The user closes the client, then answers OK.
            f.stopClient();
            // 1 means OK and 0 means cancel. The client is stopped before the answer, so the
            // engine finds the marker free when it looks again.
            return 1;
        });
        QVERIFY(InstallerFixture::install(*engine));
        // One question is enough: once the client has gone the engine must not ask again.
        QCOMPARE(asked, 1);
        QCOMPARE(askedFor, QStringLiteral("Z.EROROV"));
        QVERIFY(engine->PreviousInstallationFound());
        // The marked file is gone because the folder is replaced as a whole; unpacking over the
        // old one would have kept it.
        QVERIFY(!QFile::exists(engine->TargetAppPath() + QStringLiteral("/stale.txt")));
        QVERIFY(QFileInfo(engine->ClientExecutable()).isExecutable());
        QVERIFY(!QFile::exists(engine->TargetAppPath() + QStringLiteral(".old")));
        QCOMPARE(RegistryValue(Uninstall("DisplayVersion")).toString(), QStringLiteral("5.15.1"));
    }

    void runningClientIsHandled_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("aborted");

        // The answer 1 would let the run go on, so the failure shows that it was never asked for.
        QTest::newRow("silent: no question, code 2") << true << 1 << 2 << false;
        // A cancel is not a failure: abort is emitted, failed is not, and the code stays 0.
        QTest::newRow("interactive: cancel aborts") << false << 0 << 0 << true;
    }

    void runningClientIsHandled()
    {
        QFETCH(bool, silent);
        QFETCH(int, answer);
        QFETCH(int, failure);
        QFETCH(bool, aborted);
        InstallerFixture f;
        {
            auto first = f.makeEngine();
            QVERIFY(InstallerFixture::install(*first));
        }
        auto engine = f.makeEngine(silent);
        QVERIFY(f.startClient(engine->ClientExecutable()));
        // An older version, so that the running client and not the version check decides the
        // outcome.
        SetInstalledVersion(QStringLiteral("5.0.0"), engine->InstallPath());
        int asked = 0;
        engine->SetCloseQuestion([&](const QString &) {
            ++asked;
            return answer;
        });
        QSignalSpy abortSpy(engine.get(), &IInstaller::abort);
        int code = 0;
        QVERIFY(!InstallerFixture::install(*engine, &code));
        QCOMPARE(code, failure);
        QCOMPARE(abortSpy.size(), aborted ? 1 : 0);
        QCOMPARE(asked, silent ? 0 : 1);
        // Nothing of the installed version was touched.
        QVERIFY(QFileInfo(engine->ClientExecutable()).isExecutable());
        // The client must still hold its marker: neither a refusal nor a cancel may stop it.
        QVERIFY(f.isRunning("kavro-solvek"));
        f.stopClient();
    }

    // A marker that cannot be made is a failure of its own, not a running client.
    void aMarkerThatCannotBeMadeFails()
    {
        InstallerFixture f;
        // Interactive on purpose: if the engine took the broken marker for a running client, it
        // would ask, and the counter would show it.
        auto engine = f.makeEngine(false);
        int asked = 0;
        engine->SetCloseQuestion([&](const QString &) { return ++asked; });
        // The markers' files cannot be made where a file stands in for the runtime folder and
        // for the temporary folder that would hold its fallback.
        const QString blocked = f.home.path() + QStringLiteral("/not-a-folder");
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Set after the fixture is built, because its constructor points TMPDIR at a working
        // folder.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(blocked));
        qputenv("TMPDIR", QFile::encodeName(blocked));
        QSignalSpy failed(engine.get(), &IInstaller::failed);
        int code = 0;
        QVERIFY(!InstallerFixture::install(*engine, &code));
        // A running client in silent mode gives 2 as well, so the count of questions and the
        // message are what tell the two cases apart.
        QCOMPARE(code, 2);
        QCOMPARE(asked, 0);
        QVERIFY(failed.first().at(1).toString().contains(QStringLiteral("критическая ошибка")));
        QVERIFY(!QFile::exists(engine->TargetAppPath()));
    }

    void failedExtractionLeavesTheInstalledVersionWorking()
    {
        InstallerFixture f;
        {
            auto first = f.makeEngine();
            QVERIFY(InstallerFixture::install(*first));
        }
        auto engine = f.makeEngine();
        SetInstalledVersion(QStringLiteral("5.1.0"), engine->InstallPath());
        QFile broken(f.installerDir + QStringLiteral("/broken.zip"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // 4096 times the letter x is no zip archive, so the run fails while opening or unpacking
        // the package.
        broken.write(QByteArray(4096, 'x'));
        broken.close();
        engine->SetPackagePath(broken.fileName());
        int code = 0;
        QVERIFY(!InstallerFixture::install(*engine, &code));
        // Which code it is belongs to the archiver; here it only has to be a failure.
        QVERIFY(code != 0);
        QVERIFY(QFileInfo(engine->ClientExecutable()).isExecutable());
        QVERIFY(QFile::exists(engine->TargetAppPath() + QStringLiteral("/resources/readme.txt")));
        // The staging folder of the failed run has to be cleared away, and the installed folder
        // must not have been moved aside.
        QVERIFY(!QFile::exists(engine->TargetAppPath() + QStringLiteral(".new")));
        // The client still starts from the old version.
        QVERIFY(f.startClient(engine->ClientExecutable()));
        f.stopClient();
    }

    // Each link alone stays inside the unpacked folder; followed as the system follows
    // them, the client leads out of it. The installer would make that file runnable.
    void aPackageLinkLeadingOutIsRefused()
    {
        InstallerFixture f;
        auto engine = f.makeEngine();
        // The file lies in the install folder, one level above the unpacked application, where the
        // links will lead.
        const QString victim = engine->InstallPath() + QStringLiteral("/outside.sh");
        QVERIFY(QDir().mkpath(engine->InstallPath()));
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        // Without any execute bit at the start, a bit found later can only come from the
        // installer.
        QVERIFY(QFile::setPermissions(victim, QFile::ReadOwner | QFile::WriteOwner));
        const QString client = f.packageTree + QStringLiteral("/kavro-solvek");
        // The real client has to go first, since QFile::link does not replace an existing file.
        QVERIFY(QFile::remove(client));
        QVERIFY(QFile::link(QStringLiteral("."), f.packageTree + QStringLiteral("/here")));
        // Shortened as text, "here/.." cancels out and the target seems to be outside.sh within
        // the package. The system first follows "here" to the package folder itself, so ".." goes
        // to its parent and the path ends at the file above.
        QVERIFY(QFile::link(QStringLiteral("here/../outside.sh"), client));
        // Packs the changed tree over the fixture's package; links keep their text as it is, so
        // the archive holds the same two links.
        QVERIFY(installer_test::WriteZip(f.package, f.packageTree));

        int code = 0;
        QVERIFY(!InstallerFixture::install(*engine, &code));
        // The archiver's own code reaches the failed signal unchanged.
        QCOMPARE(code, int(ks::archiver::UnsafeEntry));
        QVERIFY(
            !(QFile::permissions(victim) & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));
        QVERIFY(!QFile::exists(engine->TargetAppPath()));
        QVERIFY(!QFile::exists(engine->TargetAppPath() + QStringLiteral(".new")));
    }

    void secondInstallAndWrongModeAreRefused()
    {
        InstallerFixture f;
        auto engine = f.makeEngine();
        QSignalSpy aborted(engine.get(), &IInstaller::abort);
        // Install before Start is refused with one abort. The engine stays usable, as the complete
        // run that follows shows.
        QVERIFY(!engine->Install());
        QCOMPARE(aborted.size(), 1);
        QVERIFY(InstallerFixture::install(*engine));
        // An engine serves one run: after it finished, starting, installing and cancelling all
        // answer false.
        QVERIFY(!engine->Start());
        QVERIFY(!engine->Install());
        QVERIFY(!engine->Cancel());
    }

    void uninstallRemovesExactlyWhatWasInstalled_data()
    {
        QTest::addColumn<bool>("removeUserData");
        QTest::newRow("keeping the data") << false;
        QTest::newRow("removing the data") << true;
    }

    void uninstallRemovesExactlyWhatWasInstalled()
    {
        QFETCH(bool, removeUserData);
        InstallerFixture f;
        // A file of the user's beside the vendor folder must survive.
        const QString vendor =
            desktop::SpecialFolders::AppData() + QStringLiteral("/Kavro Telecom");
        // A neighbour inside the vendor folder: it shows that the uninstaller stops at its own
        // product's folder and does not clear the parent.
        QVERIFY(QDir().mkpath(vendor + QStringLiteral("/Other")));
        QString installPath;
        {
            auto first = f.makeEngine();
            QVERIFY(InstallerFixture::install(*first));
            // Kept here because the checks after the uninstallation still need the path when this
            // engine no longer exists.
            installPath = first->InstallPath();
        }
        auto engine = f.makeEngine();
        engine->SetRemoveUserData(removeUserData);
        QVERIFY(InstallerFixture::uninstall(*engine));
        QCOMPARE(engine->Mode(), int(IInstaller::ModeUninstall));
        QVERIFY(!QFile::exists(engine->TargetAppPath()));
        QCOMPARE(QFile::exists(engine->TargetDataPath()), !removeUserData);
        // The data lives inside the install folder, so that folder can go only when the data goes
        // too.
        QCOMPARE(QFile::exists(installPath), !removeUserData);
        QVERIFY(QFile::exists(vendor + QStringLiteral("/Other")));
        QVERIFY(!QFile::exists(
            desktop::SpecialFolders::Desktop() + QStringLiteral("/Z.EROROV.desktop")));
        QVERIFY(!QFile::exists(engine->StartMenuPath()));
        QVERIFY(!QFile::exists(Registration::AutostartEntryPath()));
        for (const QString &manifest : Registration::NativeHostManifestPaths())
            QVERIFY(!QFile::exists(manifest));
        for (const QString &scheme : { QStringLiteral("tel"), QStringLiteral("sip") })
            QVERIFY(!QFile::exists(desktop::SpecialFolders::Applications() + QLatin1Char('/') +
                Registration::CallLinkDesktopId(scheme)));
        // An invalid value means that the entry is gone, not merely empty.
        QVERIFY(!RegistryValue(Uninstall("UninstallString")).isValid());
        QVERIFY(!RegistryValue(Registration::NativeHostRegistryKey() + QStringLiteral("/Default"))
                     .isValid());
    }

    void uninstallNeverRemovesAFolderItDidNotCreate()
    {
        InstallerFixture f;
        {
            auto first = f.makeEngine();
            QVERIFY(InstallerFixture::install(*first));
        }
        // An entry that names a folder of the user's.
        const QString foreign = f.home.path() + QStringLiteral("/Documents");
        // The folder copies the installer's layout, with an application folder inside, so a check
        // of the folder's name alone would not protect it.
        QVERIFY(QDir().mkpath(foreign + QStringLiteral("/application")));
        QFile precious(foreign + QStringLiteral("/application/precious.txt"));
        QVERIFY(precious.open(QIODevice::WriteOnly));
        precious.close();
        desktop::RegistrySettings registry(QStringLiteral("HKEY_CURRENT_USER"));
        // Only the location is changed; the rest of the entry is still the one the installation
        // wrote.
        registry.setValue(Uninstall("InstallLocation"), foreign);
        registry.sync();
        auto engine = f.makeEngine();
        QVERIFY(InstallerFixture::uninstall(*engine));
        QVERIFY(QFile::exists(precious.fileName()));
        // The real installation is removed all the same, so a misleading location does not make
        // the uninstaller give up.
        QVERIFY(!QFile::exists(engine->TargetAppPath()));
    }

    void uninstallStopsTheRunningClient()
    {
        InstallerFixture f;
        {
            auto first = f.makeEngine();
            QVERIFY(InstallerFixture::install(*first));
        }
        // No close question is set, although the run is interactive: an uninstallation stops the
        // client itself.
        auto engine = f.makeEngine(false);
        QVERIFY(f.startClient(engine->ClientExecutable()));
        QVERIFY(InstallerFixture::uninstall(*engine));
        QVERIFY(!f.isRunning("kavro-solvek"));
        // The client is stopped by a second start of its program with --kill. The stub then
        // creates its kill file, on which the running stub lets go of its marker. The quotes
        // around the data path are part of the argument and appear in the log.
        QVERIFY(f.record("kavro-solvek")
                    .contains(
                        QStringLiteral("--kill --datapath=\"%1\"").arg(engine->TargetDataPath())));
        QVERIFY(!QFile::exists(engine->TargetAppPath()));
    }

    void earlierGenerationIsMigrated_data()
    {
        // The earlier generation may have registered itself for the machine or for the user; both
        // places have to be searched.
        QTest::addColumn<QString>("root");
        QTest::newRow("machine entry") << "HKEY_LOCAL_MACHINE";
        QTest::newRow("user entry") << "HKEY_CURRENT_USER";
    }

    void earlierGenerationIsMigrated()
    {
        QFETCH(QString, root);
        InstallerFixture f;
        const QString old = f.home.path() + QStringLiteral("/KS1");
        const QString space = old + QStringLiteral("/_writablespace");
        QVERIFY(QDir().mkpath(space));
        // Three of these are to be carried over: the named XML file and the two .im files.
        // notes.txt is there to show that other files are left behind.
        for (const char *name :
            { "{BD384BF5-6A50-4686-A46D-561EC0B3E488}_.xml", "a.im", "b.im", "notes.txt" }) {
            QFile file(space + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name);
        }
        const QString uninstaller = old + QStringLiteral("/unins000");
        // Under this name the stub takes no instance marker: it logs its start and exits with 0 at
        // once, like an uninstaller that did its work.
        QVERIFY(QFile::copy(QStringLiteral(KS_INSTALLER_STUB_BINARY), uninstaller));
        {
            desktop::RegistrySettings registry(root);
            const QString key = QStringLiteral(
                "Software/Microsoft/Windows/CurrentVersion/Uninstall/Kavro-Solvek_is1/");
            registry.setValue(key + QStringLiteral("UninstallString"),
                QLatin1Char('"') + uninstaller + QLatin1Char('"'));
            registry.setValue(key + QStringLiteral("InstallLocation"), old);
        }
        auto engine = f.makeEngine();
        QVERIFY(InstallerFixture::install(*engine));
        const QDir imported(engine->TargetDataPath() + QStringLiteral("/tmp"));
        // The list is sorted by name, and "{" comes after the letters, so the XML file is last.
        QCOMPARE(imported.entryList(QDir::Files, QDir::Name),
            (QStringList { QStringLiteral("a.im"), QStringLiteral("b.im"),
                QStringLiteral("{BD384BF5-6A50-4686-A46D-561EC0B3E488}_.xml") }));
        // The earlier version's own uninstaller has to be run, not just have its files copied.
        QVERIFY(f.record("unins000").startsWith(QStringLiteral("start")));
    }

    void theInstalledCopyPreparesTheUninstallRerun()
    {
        InstallerFixture f;
        QString copied;
        {
            auto first = f.makeEngine();
            QVERIFY(InstallerFixture::install(*first));
            copied = first->TargetAppPath() + QStringLiteral("/installer");
        }
        auto engine = f.makeEngine();
        // The program path is what selects the mode: started from inside the installed folder, the
        // engine prepares an uninstallation instead of installing.
        engine->SetProgramPath(copied);
        QSignalSpy silent(engine.get(), &IInstaller::silent);
        QSignalSpy finished(engine.get(), &IInstaller::finished);
        QVERIFY(engine->Start());
        QCOMPARE(engine->Mode(), int(IInstaller::ModePrepareUninstall));
        // Both signals come during Start, so no event loop has to run before they are counted.
        QCOMPARE(silent.size(), 1);
        QCOMPARE(finished.size(), 1);
        QVERIFY(engine->Succeeded());
        const QString copy = engine->UninstallCopyPath();
        // The uninstallation is run from a copy in another folder, since the installed folder is
        // the one to be removed.
        QVERIFY(QFileInfo(copy + QStringLiteral("/installer")).isExecutable());
        QVERIFY(engine->Finish());
        // Finish starts the copy detached with --uninstall. The copy is still the stub and is
        // named installer, so the start shows up in installer.log.
        QTRY_VERIFY_WITH_TIMEOUT(
            f.record("installer").contains(QStringLiteral("--uninstall")), 20000);
        // The stub only logs and exits, so the copied folder is left for the test to remove.
        QDir(copy).removeRecursively();
    }
};

QTEST_MAIN(EngineTest)
#include "tst_engine.moc"
