/*
 * What the native settings leave outside their own object is checked here: registry values, an
 * autostart file and onboarding flags. The fixture sets up a temporary home, the application
 * settings in it and the paths to register. A test flips the switch, commits, and reads the result
 * through a separate registry object and the file system. Committing is a step of its own, and it
 * also picks up launch settings that were changed elsewhere.
 */
#include <QtTest/QtTest>

#include "desktop/registrysettings.h"
#include "libks/settings/nativesettings.h"
#include "settings/appsettings/appsettings.h"
#include "support/temphome.h"

using namespace ks::settings;

namespace nativetest {

const QString kRun = QStringLiteral("Software/Microsoft/Windows/CurrentVersion/Run/Kavro Solvek");

// Opens the registry anew for each read, so the answer does not come from the object under test. A
// missing key gives an invalid value, which is how removal is recognised.
QVariant registryValue(const QString &key)
{
    const desktop::RegistrySettings registry(QStringLiteral("HKEY_CURRENT_USER"));
    return registry.value(key);
}

struct NativeFixture
{
    // The order of these members matters: the settings take their path from the home, and launch
    // refers into the settings. Members are built from top to bottom and destroyed the other way
    // round.
    kstest::TempHome home;
    AppSettings global { home.path() + QStringLiteral("/settings.ini"), QString(), QString() };
    LaunchSettings &launch = *global.launch();
    NativeSettings::Locations locations;

    NativeFixture()
    {
        global.loadValues();
        locations.executable = QStringLiteral("/opt/kavro/bin/kavro-solvek");
        locations.hostManifest = QStringLiteral("/opt/kavro/bin/kschromehost.json");
        locations.autostartEntry = home.configHome() + QStringLiteral("/autostart/ks.desktop");
    }
};

} // namespace nativetest

using nativetest::NativeFixture;

class TestNativeSettings : public QObject
{
    Q_OBJECT

private slots:
    void hostKeyIsWrittenAtStart();
    void autostartFollowsTheSetting();
    void modifiedMarkerFlipsBack();
    void onboardingFlagsPerIdentity();
};

void TestNativeSettings::hostKeyIsWrittenAtStart()
{
    NativeFixture fixture;
    // Constructing the object is enough to write the host key; no commit follows. The autostart
    // entry must not appear along with it.
    NativeSettings native(fixture.locations, &fixture.launch);
    QCOMPARE(nativetest::registryValue(
                 QStringLiteral(
                     "Software/Google/Chrome/NativeMessagingHosts/com.kavrotele.z.erorov/Default"))
                 .toString(),
        fixture.locations.hostManifest);
    QVERIFY(!native.launchOnSystemStart());
    QVERIFY(!QFile::exists(fixture.locations.autostartEntry));
}

void TestNativeSettings::autostartFollowsTheSetting()
{
    NativeFixture fixture;
    NativeSettings native(fixture.locations, &fixture.launch);
    QSignalSpy changed(&native, &NativeSettings::launchOnSystemStartChanged);
    native.setLaunchOnSystemStart(true);
    native.commit();
    // The quotes keep the path one argument even if it contains spaces.
    QCOMPARE(nativetest::registryValue(nativetest::kRun).toString(),
        QStringLiteral("\"/opt/kavro/bin/kavro-solvek\""));
    QVERIFY(QFile::exists(fixture.locations.autostartEntry));

    fixture.launch.setMinimizeOnSystemStart(true);
    QVERIFY(fixture.global.commit());
    // The switch itself has not changed since the last commit, but minimizing has, so the command
    // must be written again with --autostart.
    native.commit();
    QCOMPARE(nativetest::registryValue(nativetest::kRun).toString(),
        QStringLiteral("\"/opt/kavro/bin/kavro-solvek\" --autostart"));
    native.commit();
    // One set and three commits give three signals in total.
    QCOMPARE(changed.count(), 3);

    // A second start finds the value.
    NativeSettings again(fixture.locations, &fixture.launch);
    QVERIFY(again.launchOnSystemStart());
    again.setLaunchOnSystemStart(false);
    again.commit();
    // Switching off removes the value and the file, where an empty value would still count as
    // present.
    QVERIFY(!nativetest::registryValue(nativetest::kRun).isValid());
    QVERIFY(!QFile::exists(fixture.locations.autostartEntry));
}

void TestNativeSettings::modifiedMarkerFlipsBack()
{
    NativeFixture fixture;
    NativeSettings native(fixture.locations, &fixture.launch);
    native.setLaunchOnSystemStart(true);
    QVERIFY(native.isModified());
    // The marker compares with the stored state and does not count calls: on and back off, with no
    // commit between, ends where it began.
    native.setLaunchOnSystemStart(false);
    QVERIFY(!native.isModified());
}

void TestNativeSettings::onboardingFlagsPerIdentity()
{
    // A fresh home holds no flags, so the first check sees the default, which is to show.
    kstest::TempHome home;
    QVERIFY(onboard::GetOnboardShow(QStringLiteral("1001@pbx.test")));
    onboard::SetOnboardShow(QStringLiteral("1001@pbx.test"), false);
    QVERIFY(!onboard::GetOnboardShow(QStringLiteral("1001@pbx.test")));
    // Flags are kept per identity: turning off 1001 leaves 1002 at the default.
    QVERIFY(onboard::GetOnboardShow(QStringLiteral("1002@pbx.test")));
}

QTEST_GUILESS_MAIN(TestNativeSettings)
#include "tst_nativesettings.moc"
