/*
 * Drives a SettingsManager through fake login, phone and notice objects and reads the outcome from
 * those fakes or from settings files on disk. A test builds a ManagerFixture, prepares whatever
 * files or global settings it needs, and then calls make(), because some checks concern what the
 * manager finds at construction. After that, login signals and phone starts and stops move it
 * along. An account has to be chosen before chat authorization is emitted, since the signal itself
 * carries no account name.
 */
#include <QtTest/QtTest>

#include "appfakes.h"
#include "libks/settings/devicemanagerholder.h"
#include "libks/settings/devicenotices.h"
#include "libks/settings/mediasettings.h"
#include "libks/settings/serversettings.h"
#include "libks/settings/settingsmanager.h"
#include "settingsfixture.h"

using namespace ks::settings;
using settingstest::SettingsFixture;

namespace managertest {

class FakeLogin final : public apptest::FakeLogin
{
public:
    // Sets both names to one string and emits nothing, so a test has to emit a signal afterwards
    // for the manager to act on the new account.
    void Choose(const QString &chosen) { account = sipIdentity = chosen; }
    void EmitReady() { emit ready(); }
    void EmitChatAuthorized() { emit chatAuthorized(); }
    void EmitChatUnauthorized() { emit chatUnauthorized(); }
};

// Keeps the warnings in the order they came, so tests can count them and look at the first or last
// one.
class FakeNotices final : public IDeviceNotices
{
public:
    void ShowWarning(const QString &text) override { shown.append(text); }
    // Leaves the list alone: the counts in the tests cover all warnings since the fixture was
    // made, hidden or not.
    void HideAll() override { }
    QStringList shown;
};

// The manager gets raw pointers to login, notices and the global settings, so all of these have to
// outlive it.
struct ManagerFixture : SettingsFixture
{
    FakeLogin login;
    FakeNotices notices;
    std::unique_ptr<SettingsManager> manager;

    ManagerFixture()
    {
        // The start and stop test takes outputs.first(), so the list of outputs must not be empty
        // by then.
        phone->audio->Add(2, QStringLiteral("Default"), true);
        phone->audio->Add(1, QStringLiteral("Default"), true);
    }
    // The manager goes first, while the fakes, the base's settings and the folder it works with
    // still exist.
    ~ManagerFixture() { manager.reset(); }

    // One folder per account: "ann" gives ann/settings.ini under the fixture's temporary folder.
    QString profileFile(const QString &account) const
    {
        return folder.filePath(account + QStringLiteral("/settings.ini"));
    }
    // Kept apart from the constructor so that a test can write profile files, or commit global
    // settings, before the manager exists.
    void make()
    {
        SettingsManager::Services services;
        services.global = global.get();
        services.login = &login;
        services.phone = phone;
        services.notices = &notices;
        // Captures the fixture itself, so the manager must not be used once the fixture is gone.
        services.profileSettingsFile = [this](
                                           const QString &account) { return profileFile(account); };
        services.identity.version = QStringLiteral("5.15.1");
        services.identity.macAddress = [] { return QStringLiteral("0a1b2c3d4e5f"); };
        services.identity.applicationName = QStringLiteral("Z.EROROV.test");
        manager = std::make_unique<SettingsManager>(services);
    }
    /// A profile file holding these recent emoji.
    void writeEmoji(const QString &account, const QStringList &emoji)
    {
        // The account's folder does not exist in a new fixture, and the file needs it before it
        // can be written.
        QDir().mkpath(QFileInfo(profileFile(account)).path());
        ProfileSettings file(profileFile(account));
        file.loadValues();
        file.setRecentEmoji(emoji);
        QVERIFY(file.commit());
    }
};

} // namespace managertest

using managertest::ManagerFixture;

class TestSettingsManager : public QObject
{
    Q_OBJECT

private slots:
    void accessorsFollowTheManager();
    void recentEmojiFilledUpToTen_data();
    void recentEmojiFilledUpToTen();
    void chatAuthorizationLoadsTheAccountOnce();
    void phoneStartAndStopKeepTheDeviceManager();
    void userAgentWaitsForThePhone();
    void serverSettingsMadeOnceWhenReady();
    void aSettingsFileThatCannotBeWrittenIsToldOnce();
    void damagedSettingsFilesAreToldOnceEach();
};

// The free accessors give the living manager and null when there is none. The inner scope is there
// to destroy the fixture before the last check.
void TestSettingsManager::accessorsFollowTheManager()
{
    QVERIFY(!GetSettingsManager());
    {
        ManagerFixture fixture;
        fixture.make();
        QCOMPARE(GetSettingsManager(), fixture.manager.get());
        QCOMPARE(GetProfileSettings(), fixture.manager->GetProfileSettings());
        // No account chosen yet: no profile file.
        QVERIFY(GetProfileSettings()->filePath().isEmpty());
    }
    QVERIFY(!GetSettingsManager());
}

void TestSettingsManager::recentEmojiFilledUpToTen_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("expected");
    const QStringList defaults = SettingsManager::defaultRecentEmoji();
    QTest::newRow("empty") << QStringList() << defaults;
    // Stored entries stay in front and defaults follow: 3 stored plus the first 7 defaults make
    // 10.
    QTest::newRow("three") << QStringList({ "1F44D", "A", "B" })
                           << (QStringList({ "1F44D", "A", "B" }) + defaults.mid(0, 7));
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << QString::number(i);
    // Ten is a minimum and not a limit: a list of 12 comes back uncut and in the same order.
    QTest::newRow("twelve") << twelve << twelve;
}

void TestSettingsManager::recentEmojiFilledUpToTen()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, expected);
    ManagerFixture fixture;
    fixture.writeEmoji(QStringLiteral("ann"), stored);
    fixture.make();
    fixture.login.Choose(QStringLiteral("ann"));
    fixture.login.EmitChatAuthorized();
    QCOMPARE(fixture.manager->GetProfileSettings()->recentEmoji(), expected);
    // A second object reads the file again, which proves that the filled-up list was written to
    // disk and not just held in memory.
    ProfileSettings reread(fixture.profileFile(QStringLiteral("ann")));
    reread.loadValues();
    QCOMPARE(reread.recentEmoji(), expected);
}

// Follows one manager through a sign-in, a repeated sign-in, a loss of authorization and a change
// of account.
void TestSettingsManager::chatAuthorizationLoadsTheAccountOnce()
{
    ManagerFixture fixture;
    fixture.make();
    QSignalSpy loginDone(fixture.manager.get(), &SettingsManager::loginDoneChanged);
    fixture.login.Choose(QStringLiteral("ann"));
    fixture.login.EmitChatAuthorized();
    ProfileSettings *profile = fixture.manager->GetProfileSettings();
    QCOMPARE(profile->filePath(), fixture.profileFile(QStringLiteral("ann")));
    QVERIFY(fixture.manager->loginDone());

    // The same account again: not reloaded, but told again and still followed.
    profile->setRecentEmoji({ QStringLiteral("X") });
    fixture.login.EmitChatAuthorized();
    QCOMPARE(profile->recentEmoji().size(), 10);
    // Two authorizations give two signals, although loginDone was already true at the second.
    QCOMPARE(loginDone.count(), 2);
    profile->sip()->setRegistrationExpires(700);
    QVERIFY(profile->commit());
    // The commit alone carried the value to the phone's account; no apply call was needed.
    QCOMPARE(fixture.phone->account->expires, 700);

    fixture.login.EmitChatUnauthorized();
    QVERIFY(!fixture.manager->loginDone());
    QCOMPARE(loginDone.last().first().toBool(), false);
    // Without authorization the commit still succeeds, but the phone's account stays at 700
    // because the manager no longer passes profile changes on.
    profile->sip()->setRegistrationExpires(800);
    QVERIFY(profile->commit());
    QCOMPARE(fixture.phone->account->expires, 700);
    QCOMPARE(profile->filePath(), fixture.profileFile(QStringLiteral("ann")));

    fixture.login.Choose(QStringLiteral("bob"));
    fixture.login.EmitChatAuthorized();
    // The other account is loaded into the same ProfileSettings object, so pointers to it remain
    // good across accounts.
    QCOMPARE(profile->filePath(), fixture.profileFile(QStringLiteral("bob")));
}

void TestSettingsManager::phoneStartAndStopKeepTheDeviceManager()
{
    ManagerFixture fixture;
    fixture.make();
    QSignalSpy initialized(fixture.manager.get(), &SettingsManager::phoneCoreInitializedChanged);
    // The holder is fetched once and used throughout: it outlives the phone's restarts, while the
    // device manager inside it comes and goes.
    DeviceManagerHolder *holder = fixture.manager->GetDeviceManagerHolder();
    fixture.phone->Start();
    QVERIFY(holder->Current());
    QVERIFY(fixture.manager->phoneCoreInitialized());
    fixture.phone->Stop();
    QVERIFY(!holder->Current());
    // Stopping takes the device manager away but does not turn this flag back.
    QVERIFY(fixture.manager->phoneCoreInitialized());
    fixture.phone->Start();
    QVERIFY(holder->Current());
    // One signal for each of the two starts and none for the stop, even though the flag was
    // already true at the second start.
    QCOMPARE(initialized.count(), 2);
    // The engine's device notices reach the new manager.
    QSignalSpy changed(holder->Current(), &CDeviceManager::audioDeviceListChanged);
    QVERIFY(!fixture.manager->GetMediaSettings()->audioDevice(settings::AudioDeviceType::Speaker));
    emit fixture.phone->audio->deviceAttached(
        fakeengine::FakeDeviceManager::Wrap(2, fixture.phone->audio->outputs.first()));
    QCOMPARE(changed.count(), 1);

    // Signed in, a restarted core gets the profile's devices back.
    fixture.login.Choose(QStringLiteral("ann"));
    fixture.login.EmitChatAuthorized();
    fixture.phone->Stop();
    fixture.phone->Start();
    QVERIFY(fixture.manager->GetMediaSettings()->audioDevice(settings::AudioDeviceType::Speaker));
    QVERIFY(fixture.phone->output);
}

void TestSettingsManager::userAgentWaitsForThePhone()
{
    ManagerFixture fixture;
    fixture.global->sip()->setUserAgent(QStringLiteral("A {ver}"));
    QVERIFY(fixture.global->commit());
    fixture.make();
    // Taken after make(), so that anything set during construction does not count.
    const int sets = fixture.phone->core->userAgentSets;
    fixture.global->sip()->setUserAgent(QStringLiteral("B {ver}"));
    QVERIFY(fixture.global->commit());
    fixture.manager->updateUserAgent();
    // An explicit update before the phone has started must not touch the core.
    QCOMPARE(fixture.phone->core->userAgentSets, sets);
    fixture.phone->Start();
    // The start applies the latest committed template, with {ver} filled from the identity: "B
    // {ver}" becomes "B 5.15.1".
    QCOMPARE(fixture.phone->core->userAgent, QStringLiteral("B 5.15.1"));
}

void TestSettingsManager::serverSettingsMadeOnceWhenReady()
{
    ManagerFixture fixture;
    fixture.make();
    QVERIFY(!fixture.manager->GetServerSettings());
    fixture.login.EmitReady();
    ServerSettings *server = fixture.manager->GetServerSettings();
    QVERIFY(server);
    // A repeated ready signal must keep the object, or pointers handed out earlier would dangle.
    fixture.login.EmitReady();
    QCOMPARE(fixture.manager->GetServerSettings(), server);
}

void TestSettingsManager::aSettingsFileThatCannotBeWrittenIsToldOnce()
{
    ManagerFixture fixture;
    fixture.make();
    fixture.login.Choose(QStringLiteral("ann"));
    fixture.login.EmitChatAuthorized();
    ProfileSettings *profile = fixture.manager->GetProfileSettings();
    // No room for the file: a regular file where its folder should be.
    QFile blocker(fixture.folder.filePath(QStringLiteral("blocker")));
    // Opening creates the file; it has to exist on disk to block the path.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    profile->setFilePath(blocker.fileName() + QStringLiteral("/settings.ini"));
    // Two different values, so that both commits have something to write. Both fail, yet one
    // notice is shown.
    for (int expires : { 700, 800 }) {
        profile->sip()->setRegistrationExpires(expires);
        QVERIFY(!profile->commit());
    }
    QCOMPARE(fixture.notices.shown.size(), 1);
    QVERIFY(fixture.notices.shown.first().contains(QStringLiteral("настройки")));
}

void TestSettingsManager::damagedSettingsFilesAreToldOnceEach()
{
    const auto garble = [](const QString &path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The length is given because the text holds a zero byte, where a plain C string would
        // end: 5 characters up to the line break, the zero and 2 more bytes make 8.
        file.write(QByteArray("[Sip\n\0\xff\xfe", 8));
    };
    ManagerFixture fixture;
    // The global file is loaded before the manager is made; the profile's by the manager.
    garble(fixture.global->filePath());
    fixture.global->loadValues();
    garble(fixture.profileFile(QStringLiteral("ann")));
    fixture.make();
    // The damage was found before there was a manager, so the manager has to report it while being
    // made.
    QCOMPARE(fixture.notices.shown.size(), 1);
    QVERIFY2(fixture.notices.shown.first().contains(QStringLiteral("settings.ini.damaged-")),
        qPrintable(fixture.notices.shown.first()));
    fixture.login.Choose(QStringLiteral("ann"));
    fixture.login.EmitChatAuthorized();
    QCOMPARE(fixture.notices.shown.size(), 2);
    // The notice shows the path with the platform's separators, so the expected text is converted
    // too.
    QVERIFY(fixture.notices.shown.last().contains(
        QDir::toNativeSeparators(fixture.profileFile(QStringLiteral("ann")) + ".damaged-")));
    // Fresh files in their places: nothing more to tell.
    fixture.manager->GetProfileSettings()->loadValues();
    fixture.global->loadValues();
    QCOMPARE(fixture.notices.shown.size(), 2);
}

QTEST_GUILESS_MAIN(TestSettingsManager)
#include "tst_settingsmanager.moc"
