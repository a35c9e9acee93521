/*
 * Builds the Services hub from fakes and a few real parts, then checks what it creates, in which
 * order, how it connects the parts and how it lets them go. Factory() supplies creator functions
 * that note their names in m_created and keep pointers to the fakes. A typical test constructs the
 * hub, runs Initialize() for the second phase, raises a signal on one part and looks for the
 * effect on another, such as the tracker, the phone or the notice manager. The settings files and
 * the SIP simulator are set up anew before each test. Some tests call helpers such as
 * ApplyRemoteFeatures() or GetOsName() without a hub.
 */
#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "KavroSIP/test.h"
#include "appfakes.h"
#include "call/ctimessages.h"
#include "kschat/kschat.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"
#include "kshid/hiddevicemanager.h"
#include "kshid/hidhotplug.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactcardmanager.h"
#include "libks/addressbook/contactcontext.h"
#include "libks/app/calltohandler.h"
#include "libks/app/noticemanager.h"
#include "libks/app/remotefeatures.h"
#include "libks/app/servicechecks.h"
#include "libks/app/services.h"
#include "libks/call/callcardmanager.h"
#include "libks/call/calllogwatcher.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/call/cticallmanager.h"
#include "libks/call/videocall.h"
#include "libks/settings/devicenotices.h"
#include "libks/tracker/implementer.h"
#include "libks/tracker/tracker.h"
#include "phone/iacsfactory.h"
#include "phone/iacsprovider.h"
#include "phone/iphone.h"
#include "settings/appsettings/appsettings.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

using namespace apptest;
using ks::Services;

namespace {

// Given to the hub as the running version. In the tables 5.8.3 and 5.10.0 are therefore earlier
// releases, and a previous version equal to this one stands for a plain restart.
const QString Version = QStringLiteral("5.15.1");

// Returns nothing from each getter. That is enough here, because the test looks at when the
// environment is made and who its parent is, not at what it says.
class FakeApiEnvironment : public ChatApi::ApiEnvironment
{
public:
    using ApiEnvironment::ApiEnvironment;
    QString chatAccount() const override { return {}; }
    QString chatHash() const override { return {}; }
    QString chatApiUrl() const override { return {}; }
    QString authApiUrl() const override { return {}; }
    QString userAgent() const override { return {}; }
    QString productId() const override { return {}; }
    QNetworkAccessManager *networkAccessManager() const override { return nullptr; }
};

// Creates the parent folders as needed and leaves an empty file, closed when the function returns.
// The path comes back so that the caller can check later whether the file is still there.
QString Touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

} // namespace

/// Keeps the notices the notice manager hands it.
class RecordingPresenter : public ks::app::NoticePresenter
{
public:
    // Kept in order of arrival, so a test can tell the first notice from the second.
    QList<ks::app::Notice> notices;

    bool IsAvailable() const override { return true; }
    bool Show(const ks::app::Notice &notice) override
    {
        notices << notice;
        return true;
    }
    void CloseAll() override { }
    void RaiseAll() override { }
};

/// Stands in for the video-call manager: counts its initialisations.
class FakeVideoCalls : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    int initialized = 0;

public slots:
    void initialize() { ++initialized; }
};

// Qt Test runs init() and cleanup() around each row of a data table as well as around each plain
// test, so rows share no settings files and no creation list.
class TestHub : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void twoPhasesInOrder();
    void bindsTheTrackerFrontOnceTheTrackerIsMade();
    void waitsForDownloadedUpdate();
    void updateNoticesReachTheNoticeManager();
    void startsPhoneAndStopsInReverseOrder();
    void clearsCachesAfterUpgrade_data();
    void clearsCachesAfterUpgrade();
    void remoteFeatures_data();
    void remoteFeatures();
    void remoteFeaturesFromChatProfile();
    void whatsNew_data();
    void whatsNew();
    void dtmfEvents_data();
    void dtmfEvents();
    void signInEvents_data();
    void signInEvents();
    void handsCallControlToPhone();
    void srtpFromSettings_data();
    void srtpFromSettings();
    void statusFlagFollowsChatStatus();
    void apiEnvironmentFollowsTheLogin();
    void addressBookInSecondPhase();
    void videoCallsInTheConstructor();
    void callAndCardManagers_data();
    void callAndCardManagers();
    void contactCardsFollowTheAddressBook();
    void callLogCallsThroughTheCallCards();
    void callCardsAndCallLogOpenContactCards();
    void callLogWritesThroughTheChats();
    void callToCommandsReachTheCallsAndChats();
    void headsetsFollowTheCallCards();
    void ctiCallsFollowTheCallLog_data();
    void ctiCallsFollowTheCallLog();
    void deviceNoticesReachTheNoticeManager();
    void serviceChecks_data();
    void serviceChecks();
    void osName_data();
    void osName();

private:
    ks::app::ServiceFactory Factory(bool holdUpdate = false);
    /// Adds an address book and a call log that follow no sign-in.
    void AddBooksAndCallLog(ks::app::ServiceFactory &factory, bool addressBook, bool callLog);
    ks::chat::ISessionPtr SignedInSession();

    std::unique_ptr<kstest::TempFolder> m_dir;
    std::unique_ptr<AppSettings> m_appSettings;
    std::unique_ptr<ProfileSettings> m_profile;
    QStringList m_created;
    // These four point at objects the hub destroys, so they are valid only while the test's own
    // hub lives. The login is set by the hub's constructor; the other three only once Initialize()
    // reaches their creators.
    FakeLogin *m_login = nullptr;
    FakeSettingsManager *m_settingsManager = nullptr;
    FakeTracker *m_tracker = nullptr;
    FakeUpdateService *m_update = nullptr;
};

void TestHub::init()
{
    // Making the services registers their meta types once; Qt warns of a converter
    // registered twice.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("already registered")));
    m_dir = std::make_unique<kstest::TempFolder>();
    // The folder is new and holds no settings file yet, so loadValues() leaves the settings at
    // their defaults.
    m_appSettings = std::make_unique<AppSettings>(
        m_dir->filePath(QStringLiteral("settings/settings.ini")), QString(), QString());
    m_appSettings->loadValues();
    m_profile = std::make_unique<ProfileSettings>(m_dir->filePath(QStringLiteral("profile.ini")));
    m_profile->loadValues();
    m_created.clear();
    namespace Sim = KavroSIP::Test;
    Sim::SetDelivery(Sim::Delivery::Inline);
    // The simulator's state belongs to the process, not to a test. It is reset first and then
    // given its devices and codec, so that nothing set by an earlier test remains.
    Sim::Reset();
    Sim::SetDevices(Sim::Medium::Audio,
        { { "mic", "Desk microphone", true, false }, { "spk", "Desk speakers", false, true } });
    // These are the ids of the two devices listed just before.
    Sim::SetDefaultDevices("mic", "spk");
    Sim::SetCodecs({ { "PCMU/8000/1", "G.711 u-law" } });
}

void TestHub::cleanup()
{
    // The settings objects go before the folder that holds their files. The hub, a local of each
    // test, is already gone by now, so its plain pointers to the settings are no longer in use.
    m_profile.reset();
    m_appSettings.reset();
    m_dir.reset();
}

// The creators capture this and append a name when they run, so m_created records the true order
// in which the hub asks for its parts. Creators not set here, such as those for the address book,
// call log or headsets, stay empty, and the hub then works without those parts.
ks::app::ServiceFactory TestHub::Factory(bool holdUpdate)
{
    ks::app::ServiceFactory factory;
    // A plain pointer: the hub must be destroyed before cleanup() deletes the settings.
    factory.appSettings = m_appSettings.get();
    factory.cachePath = m_dir->filePath(QStringLiteral("cache"));
    factory.version = Version;
    // This makes a real phone, not a fake, which is why init() has to prepare the SIP simulator.
    factory.phone = [this] {
        m_created << QStringLiteral("phone");
        return ks::phone::CreateInstance(false, false);
    };
    factory.login = [this](const QSharedPointer<ks::phone::IPhone> &, QObject *parent) {
        m_created << QStringLiteral("login");
        return m_login = new FakeLogin(parent);
    };
    // With holdUpdate the fake keeps the hub waiting in Initialize() until the test calls
    // Release().
    factory.updateService = [this, holdUpdate] {
        m_created << QStringLiteral("update");
        return m_update = new FakeUpdateService(holdUpdate);
    };
    factory.settingsManager = [this](const ks::app::SettingsManagerParts &) {
        m_created << QStringLiteral("settings");
        return m_settingsManager = new FakeSettingsManager(m_profile.get());
    };
    factory.tracker = [this](ks::app::ILoginService *) {
        m_created << QStringLiteral("tracker");
        return m_tracker = new FakeTracker;
    };
    return factory;
}

// Whatever is not asked for keeps an empty creator, which is how the tests describe a hub without
// an address book or call log.
void TestHub::AddBooksAndCallLog(ks::app::ServiceFactory &factory, bool addressBook, bool callLog)
{
    if (addressBook)
        factory.addressBook = [this](ks::app::ILoginService *) {
            m_created << QStringLiteral("addressbook");
            return ks::addressbook::AddressBookManager::CreateInstance(nullptr);
        };
    if (callLog)
        factory.callLog = [this](ks::app::ILoginService *, ks::addressbook::AddressBookManager *) {
            m_created << QStringLiteral("calllog");
            // The creator has to return a plain pointer, so release() gives up the unique
            // pointer's ownership and leaves the object to the hub.
            return ks::gui::calllog::CallLogWidgetManager::CreateInstance({}).release();
        };
}

ks::chat::ISessionPtr TestHub::SignedInSession()
{
    // The namespace must be written out: inside the class the bare name would find this method and
    // not the free function.
    return apptest::SignedInSession(m_dir->filePath(QStringLiteral("chat")));
}

void TestHub::twoPhasesInOrder()
{
    Services hub(Factory());
    // The constructor is the first phase and makes just these two; the settings manager stays null
    // until Initialize().
    QCOMPARE(m_created, QStringList({ "phone", "login" }));
    QVERIFY(!hub.GetSettingsManager());
    QSignalSpy initialized(&hub, &Services::initialized);

    // True means that this call began the second phase. The repeated call further down returns
    // false.
    QVERIFY(hub.Initialize());
    QCOMPARE(m_created, QStringList({ "phone", "login", "update", "settings", "tracker" }));
    QCOMPARE(initialized.count(), 1);
    QVERIFY(hub.IsInitialized());
    QCOMPARE(m_update->autoChecks, 1);
    QCOMPARE(m_settingsManager->userAgentUpdates, 1);

    // Initialised once: later calls change nothing.
    QVERIFY(!hub.Initialize());
    QCOMPARE(initialized.count(), 1);
    // Still the five names listed above: the second call ran no creator again.
    QCOMPARE(m_created.count(), 5);

    // The login's registration reaches the tracker.
    m_login->Register();
    emit m_login->unregistered();
    // One registration gives one "login", and the signal raised by hand gives the "logout".
    QCOMPARE(m_tracker->events, QStringList({ "login", "logout" }));
}

void TestHub::bindsTheTrackerFrontOnceTheTrackerIsMade()
{
    // The tracker front is shared by the whole process. Events still queued from an earlier test
    // would otherwise be handed to this hub's tracker and spoil the comparison.
    ks::tracker::Implementer::Instance().ClearQueues();
    Services hub(Factory());
    // Sent before the hub has a tracker: kept, then handed over in order.
    ks::tracker::SendEvent(QStringLiteral("early"), QStringLiteral("1"), QString());
    QVERIFY(hub.Initialize());
    // The fake writes an event as category and action joined by a slash, so "early" and "1" become
    // "early/1".
    QCOMPARE(m_tracker->events, QStringList { "early/1" });
    ks::tracker::SendEvent(QStringLiteral("late"), QStringLiteral("2"), QString());
    QCOMPARE(m_tracker->events, (QStringList { "early/1", "late/2" }));

    // The error record carries the account of the hub's login.
    m_login->account = QStringLiteral("u-alice");
    ks::tracker::SendError(QStringLiteral("boom"));
    // An error travels as a statistics record and not as a plain event. Its account is read when
    // the error is sent, since the test sets it only after Initialize().
    QCOMPARE(m_tracker->events.last(), QStringLiteral("stat/error"));
    QCOMPARE(m_tracker->stats.last().value(QStringLiteral("value_account")).toString(),
        QStringLiteral("u-alice"));
    QCOMPARE(m_tracker->stats.last().value(QStringLiteral("value_error")).toString(),
        QStringLiteral("boom"));
}

void TestHub::updateNoticesReachTheNoticeManager()
{
    Services hub(Factory());
    QVERIFY(hub.Initialize());
    // The hub installs both callbacks on the update service during Initialize(). Checking them
    // first gives a clear failure before they are called.
    QVERIFY(m_update->showInfo && m_update->showError);
    auto *shown = new RecordingPresenter;
    hub.GetNoticeManager()->SetPresenters(shown, nullptr);
    m_update->showInfo(QStringLiteral("Проверка обновлений"), QStringLiteral("current"));
    m_update->showError(QStringLiteral("failed"));
    // Both go to the presenter, with the title the update service gave.
    QCOMPARE(shown->notices.size(), 2);
    QCOMPARE(shown->notices.at(0).type, int(ks::app::Notice::Info));
    QCOMPARE(shown->notices.at(0).title, QStringLiteral("Проверка обновлений"));
    QCOMPARE(shown->notices.at(0).text, QStringLiteral("current"));
    QCOMPARE(shown->notices.at(1).type, int(ks::app::Notice::Error));
    // showError() takes a text and no title, so only the type and the text are compared for the
    // second notice.
    QCOMPARE(shown->notices.at(1).text, QStringLiteral("failed"));
}

void TestHub::waitsForDownloadedUpdate()
{
    Services hub(Factory(true));
    QSignalSpy initialized(&hub, &Services::initialized);
    // Initialize() returns true although the hub is not finished: the second phase has begun but
    // stops at the update service, before the settings manager is made.
    QVERIFY(hub.Initialize());
    QVERIFY(!hub.IsInitialized());
    QVERIFY(!hub.GetSettingsManager());
    QCOMPARE(initialized.count(), 0);

    m_update->Release();
    // Read without waiting, so the rest of the second phase has to run inside Release().
    QCOMPARE(initialized.count(), 1);
    QVERIFY(hub.GetSettingsManager());
    // Going on after the wait must not make a second update service.
    QCOMPARE(m_created.count(QStringLiteral("update")), 1);
}

void TestHub::startsPhoneAndStopsInReverseOrder()
{
    QStringList destroyed;
    auto hub = std::make_unique<Services>(Factory());
    // The test's own reference keeps the phone alive beyond the hub, so that the end of the test
    // can check who else still holds it.
    QSharedPointer<ks::phone::IPhone> phone = hub->GetPhone();
    QVERIFY(phone);
    QSignalSpy started(phone.data(), &ks::phone::IPhone::started);
    // The queued connection puts Start() off until the event loop runs. A direct one would start
    // the phone inside Initialize(), and the count of 0 below would fail.
    connect(hub.get(), &Services::initialized, phone.data(), &ks::phone::IPhone::Start,
        Qt::QueuedConnection);
    QVERIFY(hub->Initialize());
    QCOMPARE(started.count(), 0); // queued: the hub is complete before the phone starts
    QTRY_COMPARE(started.count(), 1);

    // Notes the name when the object's destructor emits destroyed. The list is captured by
    // reference and is declared before the hub, so it is still there when the hub takes its parts
    // down.
    const auto watch = [&destroyed](QObject *object, const QString &name) {
        connect(object, &QObject::destroyed, [&destroyed, name] { destroyed << name; });
    };
    watch(hub->GetSettingsManager(), QStringLiteral("settings"));
    watch(hub->GetTrackerService(), QStringLiteral("tracker"));
    watch(hub->GetUpdateService(), QStringLiteral("update"));
    watch(hub->GetLogin(), QStringLiteral("login"));
    hub.reset();
    // The settings manager goes first although the tracker was made after it. The others follow in
    // the reverse of their creation, with the login last because the rest may still use it.
    QCOMPARE(destroyed, QStringList({ "settings", "tracker", "update", "login" }));
    // The hub released its phone: this test held the last reference.
    const QWeakPointer<ks::phone::IPhone> weak = phone;
    // After this the weak pointer can be null only if the hub kept no reference anywhere.
    phone.reset();
    QVERIFY(weak.isNull());
}

void TestHub::clearsCachesAfterUpgrade_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<bool>("cleared");

    // An unknown previous version is treated like an old one, so the caches are cleared.
    QTest::newRow("first start") << QString() << true;
    QTest::newRow("from 5.8.3") << "5.8.3" << true;
    // Compared as text, "5.10.0" would sort before "5.8.3" and be cleared too. The two rows
    // together hold only if the version parts are compared as numbers.
    QTest::newRow("from 5.10.0") << "5.10.0" << false;
    QTest::newRow("same version") << Version << false;
}

void TestHub::clearsCachesAfterUpgrade()
{
    QFETCH(QString, previous);
    QFETCH(bool, cleared);
    m_appSettings->setPreviousVersion(previous);
    m_appSettings->commit();
    const QString cache = m_dir->filePath(QStringLiteral("cache"));
    // Only this file may disappear: a .db file exactly one folder below the cache. The next three
    // each miss one condition: a/b/y.db lies too deep, z.db lies too high and a/x.txt has another
    // ending.
    const QString inFolder = Touch(cache + QStringLiteral("/a/x.db"));
    const QString deeper = Touch(cache + QStringLiteral("/a/b/y.db"));
    const QString top = Touch(cache + QStringLiteral("/z.db"));
    const QString other = Touch(cache + QStringLiteral("/a/x.txt"));

    // The constructor alone does the clearing, so the files must exist before this line and
    // Initialize() is not called.
    Services hub(Factory());
    QCOMPARE(QFile::exists(inFolder), !cleared);
    QVERIFY(QFile::exists(deeper));
    QVERIFY(QFile::exists(top));
    QVERIFY(QFile::exists(other));
}

void TestHub::remoteFeatures_data()
{
    // The map's keys are text, as QVariantMap requires; the test turns them into the numbers
    // ApplyRemoteFeatures() expects.
    QTest::addColumn<QVariantMap>("features");
    QTest::addColumn<int>("byUser");
    QTest::addColumn<bool>("allowUpdate");
    QTest::addColumn<int>("provisionPowerOn");
    QTest::addColumn<QStringList>("events");

    // Defaults: updates allowed, provisioning off.
    QTest::newRow("empty") << QVariantMap() << 0 << true << 0 << QStringList();
    // Both update flags are set, 1 to switch updates off and 0 to switch them on. Off wins, and a
    // single event tells of it.
    QTest::newRow("update off wins")
        << QVariantMap { { "1", true }, { "0", true } } << 0 << false << 0
        << QStringList { "autoupdate/autoupdate_disabled_from_flag" };
    // Updates are allowed by default, so flag 0 changes nothing and no event is sent.
    QTest::newRow("update already on")
        << QVariantMap { { "0", true } } << 0 << true << 0 << QStringList();
    QTest::newRow("provision on") << QVariantMap { { "2", true } } << 0 << true << 1
                                  << QStringList { "autoprovision/Autoprovison_enabled_from_flag" };
    // Flag 3 beats flag 2. Provisioning was off already, yet the event is still sent, unlike the
    // update flag that finds its value in place.
    QTest::newRow("provision off, always applied")
        << QVariantMap { { "3", true }, { "2", true } } << 0 << true << 0
        << QStringList { "autoprovision/Autoprovison_disabled_from_flag" };
    // Once the user has chosen provisioning, flag 2 is ignored: the value stays 0 and nothing is
    // reported.
    QTest::newRow("provision chosen by user")
        << QVariantMap { { "2", true } } << 1 << true << 0 << QStringList();
}

void TestHub::remoteFeatures()
{
    QFETCH(QVariantMap, features);
    QFETCH(int, byUser);
    QFETCH(bool, allowUpdate);
    QFETCH(int, provisionPowerOn);
    QFETCH(QStringList, events);
    m_appSettings->autoprovision()->setAutoProvisionByUser(byUser);
    m_appSettings->commit();
    QMap<int, bool> flags;
    for (auto it = features.cbegin(); it != features.cend(); ++it)
        flags.insert(it.key().toInt(), it.value().toBool());
    // A tracker of the test's own: the function is called directly, so no hub and no sign-in take
    // part.
    FakeTracker tracker;

    ks::app::ApplyRemoteFeatures(flags, m_appSettings.get(), m_profile.get(), &tracker);
    QCOMPARE(tracker.events, events);

    // What was applied is what the files hold.
    AppSettings reread(m_appSettings->filePath(), QString(), QString());
    reread.loadValues();
    QCOMPARE(reread.launch()->allowUpdate(), allowUpdate);
    // Both update settings move together, so the one expected value serves for the two of them.
    QCOMPARE(reread.launch()->autoUpdateEnabled(), allowUpdate);
    QCOMPARE(reread.autoprovision()->autoprovisionPowerOn(), provisionPowerOn);
    ProfileSettings profile(m_profile->filePath());
    profile.loadValues();
    // The codec setting in the profile follows the provisioning value: 1 gives true, 0 gives
    // false. It lives in a different file, hence the second object read from disk.
    QCOMPARE(profile.sound()->autoProvisionForCodecs(), provisionPowerOn == 1);
}

void TestHub::remoteFeaturesFromChatProfile()
{
    ks::chat::test::Controller controller;
    const auto session = SignedInSession();
    QVERIFY(session);
    // Flags 1 and 2 switch updates off and provisioning on, as in the table for remoteFeatures().
    // They are set after the sign-in but before ready(), the signal after which the hub asks for
    // them.
    controller.SetFeatures(QStringLiteral("u-alice"), { { 1, true }, { 2, true } });

    Services hub(Factory());
    QVERIFY(hub.Initialize());
    // The session has to be in place before ready() is raised, because the hub takes it from the
    // login while handling that signal.
    m_login->session = session;
    m_login->isReady = true;
    emit m_login->ready();
    // The flags come from the simulated service and arrive later, so the first effect is waited
    // for. The checks after it need no wait of their own, as the flags are applied together.
    QTRY_VERIFY(!m_appSettings->launch()->allowUpdate());
    QCOMPARE(m_appSettings->autoprovision()->autoprovisionPowerOn(), 1);
    QCOMPARE(m_tracker->events,
        QStringList({ "autoupdate/autoupdate_disabled_from_flag",
            "autoprovision/Autoprovison_enabled_from_flag" }));
}

void TestHub::whatsNew_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<int>("requests");

    // Nobody upgraded on a first start, so nothing is requested although the empty previous
    // version differs from the running one.
    QTest::newRow("first start") << QString() << 0;
    QTest::newRow("upgrade") << "5.8.3" << 1;
    QTest::newRow("same version") << Version << 0;
}

void TestHub::whatsNew()
{
    QFETCH(QString, previous);
    QFETCH(int, requests);
    ks::chat::test::Controller controller;
    const auto session = SignedInSession();
    QVERIFY(session);
    m_appSettings->setPreviousVersion(previous);
    m_appSettings->commit();

    Services hub(Factory());
    QVERIFY(hub.Initialize());
    m_login->session = session;
    emit m_login->chatRegistered();
    // Waiting makes sense only where a request is expected; the plain comparison that follows
    // serves all rows and also catches a request too many.
    if (requests)
        QTRY_COMPARE(controller.RequestCount(QStringLiteral("whatsnew")), requests);
    QCOMPARE(controller.RequestCount(QStringLiteral("whatsnew")), requests);

    AppSettings reread(m_appSettings->filePath(), QString(), QString());
    reread.loadValues();
    // The running version is written to the file in each case, even without a request, so the next
    // start counts as the same version and does not ask again.
    QCOMPARE(reread.previousVersion(), Version);
    session->Logout(true);
}

void TestHub::dtmfEvents_data()
{
    QTest::addColumn<int>("dtmf");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("RFC 2833") << 1 << QStringList { "DTMF/RFC_set" };
    QTest::newRow("inband") << 2 << QStringList { "DTMF/Inband_set" };
    // The third kind is a valid setting but has no event of its own.
    QTest::newRow("INFO") << 3 << QStringList();
}

void TestHub::dtmfEvents()
{
    QFETCH(int, dtmf);
    QFETCH(QStringList, events);
    Services hub(Factory());
    QVERIFY(hub.Initialize());

    // Before the chat login nothing is reported.
    m_profile->sip()->setDTMF(settings::DTMFType(dtmf == 1 ? 2 : 1));
    // The commit before the chat sign-in stores a different kind from the one under test: 2 when
    // the row says 1, otherwise 1. The later commit is then a real change; storing the same value
    // twice might announce nothing.
    m_profile->commit();
    QVERIFY(m_tracker->events.isEmpty());

    // The hub looks at this flag at the time of the change, so setting it is enough and no signal
    // is needed.
    m_login->chat = true;
    m_profile->sip()->setDTMF(settings::DTMFType(dtmf));
    m_profile->commit();
    QCOMPARE(m_tracker->events, events);
}

void TestHub::signInEvents_data()
{
    QTest::addColumn<QStringList>("moments");
    QTest::addColumn<QStringList>("events");

    // "login" is the tracker's OnLogin at every registration; "stat/logins" the statistics
    // record of a password sign-in's success.
    QTest::newRow("automatic sign-in") << QStringList { "registered" } << QStringList { "login" };
    // The first event marks the start of the password sign-in. The other three follow at
    // registration: the success, its statistics record, then the plain login.
    QTest::newRow("password") << QStringList { "password", "registered" }
                              << QStringList { "login/LoginSignInPass", "login/LoginSuccessPass",
                                     "stat/logins", "login" };
    // The second registration adds only "login": the success was already reported for this
    // sign-in.
    QTest::newRow("re-registered: one success")
        << QStringList { "password", "registered", "registered" }
        << QStringList { "login/LoginSignInPass", "login/LoginSuccessPass", "stat/logins", "login",
               "login" };
    QTest::newRow("domain") << QStringList { "ldap", "registered" }
                            << QStringList { "login/LoginLDAP", "login" };
    // A domain sign-in alone brings no success events, as the row above shows. After an earlier
    // password sign-in it does: the next registration sends the success and its record once more.
    QTest::newRow("domain after password: reported again")
        << QStringList { "password", "registered", "ldap", "registered" }
        << QStringList { "login/LoginSignInPass", "login/LoginSuccessPass", "stat/logins", "login",
               "login/LoginLDAP", "login/LoginSuccessPass", "stat/logins", "login" };
}

void TestHub::signInEvents()
{
    QFETCH(QStringList, moments);
    QFETCH(QStringList, events);
    Services hub(Factory());
    QVERIFY(hub.Initialize());
    // Set before the first registration, because the statistics record carries the account.
    m_login->account = QStringLiteral("u-1001");
    // Each word stands for one signal of the login; anything other than the two named words counts
    // as a registration.
    for (const QString &moment : moments) {
        if (moment == QLatin1String("password"))
            emit m_login->passwordLoginStarted();
        else if (moment == QLatin1String("ldap"))
            emit m_login->ldapAuthorized();
        else
            m_login->Register();
    }
    QCOMPARE(m_tracker->events, events);
    const QJsonObject logins { { "value_account", "u-1001" }, { "login_type", "auth_by_pass" } };
    // Rows without a password have no records, and the loop then checks nothing. Their missing
    // records are already covered by the comparison of events.
    for (const QJsonObject &record : std::as_const(m_tracker->stats))
        QCOMPARE(record, logins);
    // Later events say that the sign-in's success went out.
    QCOMPARE(m_tracker->CommonParameter(QStringLiteral("IsAuthSuccess")), QVariant(true));
}

void TestHub::handsCallControlToPhone()
{
    // The provider it returns is empty, which is enough because only the factory's address is
    // compared. It is declared before the hub and so outlives it.
    struct NoCallControl : ks::phone::IACSFactory
    {
        QSharedPointer<ks::phone::IACSProvider> CreateACSProvider() override { return {}; }
    } callControl;
    Services hub(Factory());
    QVERIFY(hub.Initialize());
    m_login->callControl = &callControl;
    emit m_login->ready();
    QCOMPARE(hub.GetPhone()->GetACSFactory(), &callControl);
    // Takes the pointer to the local factory out of the phone before that factory goes out of
    // scope.
    hub.GetPhone()->SetACSFactory(nullptr);
}

void TestHub::srtpFromSettings_data()
{
    QTest::addColumn<bool>("srtp");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

void TestHub::srtpFromSettings()
{
    QFETCH(bool, srtp);
    // The value has to be stored before the hub is made, since the test changes nothing afterwards
    // and expects the phone to have taken it over by the end of Initialize().
    m_appSettings->sip()->setSrtp(srtp);
    m_appSettings->commit();
    Services hub(Factory());
    QVERIFY(hub.Initialize());
    QCOMPARE(hub.GetPhone()->IsSrtpEnabled(), srtp);
}

void TestHub::statusFlagFollowsChatStatus()
{
    Services hub(Factory());
    QVERIFY(hub.Initialize());
    const ks::chat::ISessionPtr session = SignedInSession();
    QVERIFY(session);
    m_login->session = session;
    emit m_login->ready();
    // Created after ready(), so a slot connected directly to this signal while ready() was handled
    // runs before the spy counts it, and the phone's flag is up to date when the wait ends.
    QSignalSpy changed(session.data(), &ks::chat::ISession::statusChanged);
    // Status 8 must set the flag and status 1 must clear it again, so both directions are covered
    // in one run.
    for (const int status : { 8, 1 }) {
        session->SetStatus(status, 0);
        QVERIFY(changed.wait(5000));
        QCOMPARE(hub.GetPhone()->GetStatusFlag(), status == 8);
    }
}

void TestHub::apiEnvironmentFollowsTheLogin()
{
    ks::app::ServiceFactory factory = Factory();
    QObject *madeWith = nullptr;
    // Capturing locals by reference is fine here, because the creator runs inside the hub's
    // constructor, while they still exist.
    factory.apiEnvironment = [&](ks::app::ILoginService *login, QObject *parent) {
        m_created << QStringLiteral("environment");
        madeWith = login;
        auto *environment = new FakeApiEnvironment(parent);
        return environment;
    };
    Services hub(std::move(factory));
    // The environment belongs to the first phase and comes after the login, which its creator
    // receives.
    QCOMPARE(m_created, QStringList({ "phone", "login", "environment" }));
    QCOMPARE(madeWith, m_login);
    QVERIFY(hub.GetApiEnvironment());
    // As a child of the hub it is deleted together with it.
    QCOMPARE(hub.GetApiEnvironment()->parent(), &hub);
}

void TestHub::addressBookInSecondPhase()
{
    ks::app::ServiceFactory factory = Factory();
    QObject *madeWith = nullptr;
    factory.addressBook = [&](ks::app::ILoginService *login) {
        m_created << QStringLiteral("addressbook");
        madeWith = login;
        return ks::addressbook::AddressBookManager::CreateInstance(nullptr);
    };
    auto hub = std::make_unique<Services>(std::move(factory));
    // Both belong to the second phase. The notice manager has no creator in the factory; the hub
    // makes it itself, so it never appears in m_created.
    QVERIFY(!hub->GetAddressBookManager());
    QVERIFY(!hub->GetNoticeManager());
    QVERIFY(hub->Initialize());
    // The address book comes after the settings manager and before the tracker.
    QCOMPARE(m_created,
        QStringList({ "phone", "login", "update", "settings", "addressbook", "tracker" }));
    QCOMPARE(madeWith, m_login);
    // A plain pointer on purpose: a shared one held by the test would keep the address book alive
    // past hub.reset(), and its name would be missing from the list below.
    ks::addressbook::AddressBookManager *addressBook = hub->GetAddressBookManager().data();
    QVERIFY(addressBook);

    // The address book's notices reach the user through the hub's notice manager.
    QSignalSpy shown(hub->GetNoticeManager(), &ks::app::NoticeManager::errorShown);
    addressBook->ShowTooMuchContactsMessage();
    // The signal carries the title first and the text second, which is why index 1 is compared.
    QCOMPARE(shown.count(), 1);
    QCOMPARE(
        shown.first().at(1).toString(), ks::addressbook::AddressBookManager::TooMuchContactsText());

    // Released after the owned services, before the login goes.
    QStringList destroyed;
    const auto watch = [&destroyed](QObject *object, const QString &name) {
        connect(object, &QObject::destroyed, [&destroyed, name] { destroyed << name; });
    };
    watch(hub->GetTrackerService(), QStringLiteral("tracker"));
    watch(hub->GetNoticeManager(), QStringLiteral("notices"));
    watch(addressBook, QStringLiteral("addressbook"));
    watch(hub->GetLogin(), QStringLiteral("login"));
    hub.reset();
    // The notice manager goes before the address book that reports through it, and the login goes
    // last.
    QCOMPARE(destroyed, QStringList({ "tracker", "notices", "addressbook", "login" }));
}

void TestHub::videoCallsInTheConstructor()
{
    ks::app::ServiceFactory factory = Factory();
    // Declared before the hub, like the other locals the creator writes to, so they outlive it.
    QSharedPointer<ks::phone::IPhone> madeWithPhone;
    QObject *madeWithLogin = nullptr;
    FakeVideoCalls *videoCalls = nullptr;
    factory.videoCalls = [&](const QSharedPointer<ks::phone::IPhone> &phone,
                             ks::app::ILoginService *login, QObject *parent) {
        m_created << QStringLiteral("videocalls");
        madeWithPhone = phone;
        madeWithLogin = login;
        videoCalls = new FakeVideoCalls(parent);
        // The hub receives a plain object and a separate function to initialise it, so it needs to
        // know nothing of the manager's type. The pointer is captured by value, since the creator
        // has long returned when the function runs.
        return ks::app::ServiceFactory::VideoCalls { videoCalls,
            [videoCalls] { videoCalls->initialize(); } };
    };
    Services hub(std::move(factory));
    // Made in the first phase, straight after the login.
    QCOMPARE(m_created, QStringList({ "phone", "login", "videocalls" }));
    QCOMPARE(hub.GetVideoCallManager(), videoCalls);
    QCOMPARE(videoCalls->parent(), &hub);
    QCOMPARE(madeWithPhone, hub.GetPhone());
    QCOMPARE(madeWithLogin, m_login);
    // Drops the test's extra reference, so the phone's life depends on the hub again.
    madeWithPhone.reset();

    // Each time the login is ready the manager listens to the session's video calls.
    emit m_login->ready();
    // Exactly one also shows that the constructor did not initialise the manager by itself; that
    // would have made it two.
    QCOMPARE(videoCalls->initialized, 1);
}

// The "created" lists name only what the factory's creators make. The "destroyed" lists also hold
// what the hub makes itself: the CTI manager, the notice manager, the call cards and the contact
// cards.
void TestHub::callAndCardManagers_data()
{
    QTest::addColumn<bool>("phone");
    QTest::addColumn<bool>("addressBook");
    QTest::addColumn<bool>("callLog");
    QTest::addColumn<QStringList>("created");
    QTest::addColumn<QStringList>("destroyed");

    QTest::newRow("all") << true << true << true
                         << QStringList { "phone", "login", "update", "settings", "addressbook",
                                "calllog", "tracker" }
                         << QStringList { "settings", "cti", "tracker", "update", "notices",
                                "callcards", "calllog", "cards", "addressbook", "login" };
    // The contact cards depend on the address book, so "cards" is missing here along with
    // "addressbook".
    QTest::newRow("no address book")
        << true << false << true
        << QStringList { "phone", "login", "update", "settings", "calllog", "tracker" }
        << QStringList { "settings", "cti", "tracker", "update", "notices", "callcards", "calllog",
               "login" };
    // Without a call log the CTI manager and the call cards are still made; both need the phone
    // only.
    QTest::newRow("no call log") << true << true << false
                                 << QStringList { "phone", "login", "update", "settings",
                                        "addressbook", "tracker" }
                                 << QStringList { "settings", "cti", "tracker", "update", "notices",
                                        "callcards", "cards", "addressbook", "login" };
    // Without a phone there is neither a CTI manager nor a call card manager, while the contact
    // cards and the call log remain.
    QTest::newRow("no phone") << false << true << true
                              << QStringList { "login", "update", "settings", "addressbook",
                                     "calllog", "tracker" }
                              << QStringList { "settings", "tracker", "update", "notices",
                                     "calllog", "cards", "addressbook", "login" };
}

void TestHub::callAndCardManagers()
{
    QFETCH(bool, phone);
    QFETCH(bool, addressBook);
    QFETCH(bool, callLog);
    QFETCH(QStringList, created);
    QFETCH(QStringList, destroyed);

    ks::app::ServiceFactory factory = Factory();
    // An empty creator means that the hub has no phone at all, which is different from a creator
    // that returns a null phone.
    if (!phone)
        factory.phone = nullptr;
    AddBooksAndCallLog(factory, addressBook, callLog);
    auto hub = std::make_unique<Services>(std::move(factory));
    // All four wait for the second phase, whatever the row contains.
    QVERIFY(!hub->GetContactCardManager());
    QVERIFY(!hub->GetCallLogManager());
    QVERIFY(!hub->GetCtiCallManager());
    QVERIFY(!hub->GetCallCardManager());
    QVERIFY(hub->Initialize());
    QCOMPARE(m_created, created);

    QStringList gone;
    // A part the row leaves out is null and is skipped. Its name then never reaches the list, so
    // the final comparison checks both the order and which parts existed.
    const auto watch = [&gone](QObject *object, const QString &name) {
        if (object)
            connect(object, &QObject::destroyed, [&gone, name] { gone << name; });
    };
    watch(hub->GetSettingsManager(), QStringLiteral("settings"));
    watch(hub->GetCtiCallManager(), QStringLiteral("cti"));
    watch(hub->GetTrackerService(), QStringLiteral("tracker"));
    watch(hub->GetUpdateService(), QStringLiteral("update"));
    watch(hub->GetNoticeManager(), QStringLiteral("notices"));
    watch(hub->GetCallCardManager(), QStringLiteral("callcards"));
    watch(hub->GetCallLogManager(), QStringLiteral("calllog"));
    watch(hub->GetContactCardManager(), QStringLiteral("cards"));
    watch(hub->GetAddressBookManager().data(), QStringLiteral("addressbook"));
    watch(hub->GetLogin(), QStringLiteral("login"));

    // The contact cards' notices reach the notice manager, their events the tracker.
    if (auto *cards = hub->GetContactCardManager()) {
        QSignalSpy shown(hub->GetNoticeManager(), &ks::app::NoticeManager::errorShown);
        emit cards->errorNotice(QStringLiteral("cannot save"));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.first().at(1).toString(), QStringLiteral("cannot save"));
        emit cards->trackEvent(QStringLiteral("contacts"), QStringLiteral("open"));
        // Starting from an empty list, this one event must be the contact cards' own; no sign-in
        // has taken place to add others.
        QCOMPARE(m_tracker->events, QStringList({ "contacts/open" }));
    }

    // The watched pointers were fetched before this line because the hub's getters are gone with
    // it.
    hub.reset();
    QCOMPARE(gone, destroyed);
}

void TestHub::contactCardsFollowTheAddressBook()
{
    ks::app::ServiceFactory factory = Factory();
    AddBooksAndCallLog(factory, true, false);
    Services hub(std::move(factory));
    QVERIFY(hub.Initialize());
    ks::addressbook::AddressBookManager *books = hub.GetAddressBookManager().data();
    const ks::addressbook::IAddressBookPtr personal = books->GetPersonalAddressBook();
    // The personal book exists before the address book is initialised, so the test can raise its
    // signals at either moment.
    QVERIFY(personal);
    QSignalSpy shown(hub.GetNoticeManager(), &ks::app::NoticeManager::errorShown);
    const ks::addressbook::IContactPtr contact = ks::addressbook::Contact::Create();

    // The cards hear of a book's failures only once the address book is initialised.
    emit personal->contactAddFailed(contact, 1, QStringLiteral("full"));
    // Shows that the connection is not yet made; the same signal after initialized() gives one
    // notice.
    QCOMPARE(shown.count(), 0);
    emit books->initialized();
    emit personal->contactAddFailed(contact, 1, QStringLiteral("full"));
    QCOMPARE(shown.count(), 1);
    emit books->cleared();
}

void TestHub::callLogCallsThroughTheCallCards()
{
    ks::app::ServiceFactory factory = Factory();
    AddBooksAndCallLog(factory, false, true);
    Services hub(std::move(factory));
    QVERIFY(hub.Initialize());
    // Set before the registration, as the conference further down is expected to start from this
    // address.
    m_login->sipIdentity = QStringLiteral("alice@sip.invalid");
    m_login->Register();
    using Cards = ks::gui::callcard::CallCardManager;
    Cards *cards = hub.GetCallCardManager();
    QVERIFY(cards);
    QSignalSpy calls(cards, &Cards::makeCall);
    QSignalSpy conferences(cards, &Cards::makeAudioConference);
    QSignalSpy registered(cards, &Cards::registered);
    ks::gui::calllog::CallLogWidgetManager *callLog = hub.GetCallLogManager();

    // Raised once more because the spy did not exist yet when Register() ran above.
    emit m_login->registered();
    QCOMPARE(registered.count(), 1);
    emit callLog->makeCall(QStringLiteral("200"), false);
    QCOMPARE(calls.count(), 1);
    // Only tested for being filled: the call cards may pass the number on in another form than
    // "200".
    QVERIFY(!calls.first().at(0).toString().isEmpty());
    const QStringList numbers { QStringLiteral("201"), QStringLiteral("202") };
    // The signal has a form for a single number and one for a list. A list becomes an audio
    // conference, with the user's own SIP address as the first value and the numbers unchanged as
    // the second.
    emit callLog->makeCall(numbers, false);
    QCOMPARE(conferences.count(), 1);
    QCOMPARE(conferences.first().at(0).toString(), QStringLiteral("sip:alice@sip.invalid"));
    QCOMPARE(conferences.first().at(1).toStringList(), numbers);
}

void TestHub::callCardsAndCallLogOpenContactCards()
{
    ks::app::ServiceFactory factory = Factory();
    AddBooksAndCallLog(factory, true, true);
    Services hub(std::move(factory));
    QVERIFY(hub.Initialize());
    using ContactCards = ks::gui::addressbook::ContactCardManager;
    ContactCards *contactCards = hub.GetContactCardManager();
    ks::gui::callcard::CallCardManager *callCards = hub.GetCallCardManager();
    QVERIFY(contactCards && callCards);
    // newContact has two forms, one with a number and one with a contact, so qOverload has to name
    // the one each spy listens to.
    QSignalSpy newNumber(
        contactCards, qOverload<const QString &, bool, bool>(&ContactCards::newContact));
    QSignalSpy newContact(contactCards,
        qOverload<const ks::addressbook::IContactPtr &, bool, bool>(&ContactCards::newContact));
    QSignalSpy shown(contactCards, &ContactCards::showContact);
    const ks::addressbook::IContactPtr contact = ks::addressbook::Contact::Create();
    // Stands for the other party of a call: the number 201 together with the one contact found for
    // it.
    const auto context = ks::addressbook::contact::ContactContext::Create(QStringLiteral("201"));
    context->SetContacts({ contact });
    // The call card's signals take the interface pointer, so the context is converted once here.
    const ks::addressbook::contact::IAddressBookContactContextPtr party(context);

    // The call card's "new contact" with a bare number and with the other party.
    emit callCards->createContact(QStringLiteral("200"));
    QCOMPARE(newNumber.count(), 1);
    QCOMPARE(newNumber.first().at(0).toString(), QStringLiteral("200"));
    emit callCards->createContact(party);
    QCOMPARE(newContact.count(), 1);
    // Comparing the pointers shows that the very contact of the party is opened, not a new one
    // built from its number.
    QCOMPARE(newContact.first().at(0).value<ks::addressbook::IContactPtr>(), contact);

    // The call card and the call log open the contact's page.
    emit callCards->showContact(party);
    emit hub.GetCallLogManager()->showContact(contact, {});
    // One from the call card and one from the call log, both ending at the same signal of the
    // contact cards.
    QCOMPARE(shown.count(), 2);
    for (const QList<QVariant> &page : std::as_const(shown))
        QCOMPARE(page.at(0).value<ks::addressbook::IContactPtr>(), contact);
}

// The call history's message button reaches the chats: without the chat service the chats
// say so, once for the chat and once for the SMS.
void TestHub::callLogWritesThroughTheChats()
{
    ks::app::ServiceFactory factory = Factory();
    AddBooksAndCallLog(factory, false, true);
    Services hub(std::move(factory));
    QVERIFY(hub.Initialize());
    QSignalSpy errors(hub.GetNoticeManager(), &ks::app::NoticeManager::errorShown);
    // No session was given to the login in this test, so there is no chat service to write
    // through.
    emit hub.GetCallLogManager()->sendMessage(QStringLiteral("u-bob"));
    emit hub.GetCallLogManager()->sendSms(QStringLiteral("+79160000004"), QString());
    QCOMPARE(errors.count(), 2);
    QCOMPARE(errors.first().at(1).toString(), QStringLiteral("Сервис временно недоступен"));
}

void TestHub::callToCommandsReachTheCallsAndChats()
{
    ks::app::ServiceFactory factory = Factory();
    AddBooksAndCallLog(factory, false, true);
    Services hub(std::move(factory));
    // Handed over before the second phase, as the application does.
    ks::app::CallToHandler commands(m_login, m_appSettings.get());
    // Permits each fax at this stage, so that the refusal expected below has to come from the
    // chats and not from the handler.
    commands.SetFaxAllowed([](const QString &) { return true; });
    // The call cards do not exist yet, so the hub has to remember the handler and complete the
    // connection during Initialize().
    hub.ConnectCallTo(&commands);
    QVERIFY(hub.Initialize());
    m_login->sipIdentity = QStringLiteral("alice@sip.invalid");
    m_login->Register();
    using Cards = ks::gui::callcard::CallCardManager;
    QSignalSpy calls(hub.GetCallCardManager(), &Cards::makeCall);
    QSignalSpy errors(hub.GetNoticeManager(), &ks::app::NoticeManager::errorShown);

    QVERIFY(commands.OnCallToCommand(QStringLiteral("callto:'tel:1002'")));
    QCOMPARE(calls.count(), 1);
    // Looks for the number inside the address, because the call cards may wrap it, for example as
    // a SIP address.
    QVERIFY(calls.first().at(0).toString().contains(QStringLiteral("1002")));
    // The chats answer for an SMS to an inside number and a fax the sign-in does not allow.
    QVERIFY(commands.OnCallToCommand(QStringLiteral("callto:'sms:1002'")));
    QVERIFY(commands.OnCallToCommand(QStringLiteral("callto:'fax:1002'")));
    // Still the one call from before: the SMS and the fax must not be dialled.
    QCOMPARE(calls.count(), 1);
    QStringList shown;
    for (const QList<QVariant> &error : errors)
        shown << error.at(1).toString();
    // The call got as far as the phone, which has no line here.
    QCOMPARE(shown,
        (QStringList { "Не удалось совершить исходящий вызов.", "Не удалось отправить сообщение",
            "Невозможно отправить факс на указанный номер" }));
}

void TestHub::headsetsFollowTheCallCards()
{
    ks::app::ServiceFactory factory = Factory();
    factory.headsets = [this] {
        m_created << QStringLiteral("headsets");
        // The manager is real but is given no working surroundings, only null pointers and a
        // function returning an empty text, so the test raises its button signals itself.
        return new ks::hid::HidDeviceManager(
            nullptr, [] { return QString(); }, nullptr);
    };
    ks::hid::HidDeviceManager *givenToSettings = nullptr;
    // Replaces the creator from Factory() in order to see which headset manager the settings
    // manager receives.
    factory.settingsManager = [&](const ks::app::SettingsManagerParts &parts) {
        m_created << QStringLiteral("settings");
        givenToSettings = parts.headsets;
        return m_settingsManager = new FakeSettingsManager(m_profile.get());
    };
    auto hub = std::make_unique<Services>(std::move(factory));
    QVERIFY(!hub->GetHeadsets());
    QVERIFY(hub->Initialize());
    // The headsets have to come before the settings manager, because they are handed to it in its
    // parts.
    QCOMPARE(
        m_created, QStringList({ "phone", "login", "update", "headsets", "settings", "tracker" }));
    ks::hid::HidDeviceManager *headsets = hub->GetHeadsets();
    QVERIFY(headsets);
    QCOMPARE(givenToSettings, headsets);

    // A ringing call reaches the headset through the call cards; its reject button ends it.
    QSignalSpy income(headsets, &ks::hid::HidDeviceManager::callIncome);
    QSignalSpy ended(headsets, &ks::hid::HidDeviceManager::callEnd);
    const auto call = QSharedPointer<ks::call::VideoCall>::create(
        QStringLiteral("bob@chat"), QStringLiteral("key-7"));
    // As the video-call manager hands one over: the phone announces it once it rings.
    hub->GetPhone()->OnCtiCall(call);
    call->StartRinging();
    // Read without waiting: the ringing passes from the call through the phone and the call cards
    // within StartRinging().
    QCOMPARE(income.count(), 1);
    emit headsets->clickReject();
    // Ending the call takes a turn of the event loop, so both its end on the headset and its
    // removal from the phone are waited for.
    QTRY_COMPARE(ended.count(), 1);
    QTRY_COMPARE(hub->GetPhone()->GetCalls().count(), 0);

    // Released after the settings manager and the call cards, which both hold it.
    QStringList gone;
    const auto watch = [&gone](QObject *object, const QString &name) {
        connect(object, &QObject::destroyed, [&gone, name] { gone << name; });
    };
    watch(hub->GetSettingsManager(), QStringLiteral("settings"));
    watch(hub->GetCallCardManager(), QStringLiteral("callcards"));
    watch(headsets, QStringLiteral("headsets"));
    hub.reset();
    QCOMPARE(gone, QStringList({ "settings", "callcards", "headsets" }));
}

void TestHub::ctiCallsFollowTheCallLog_data()
{
    QTest::addColumn<bool>("updated");
    QTest::newRow("calls added") << false;
    QTest::newRow("calls updated") << true;
}

void TestHub::ctiCallsFollowTheCallLog()
{
    QFETCH(bool, updated);
    ks::app::ServiceFactory factory = Factory();
    AddBooksAndCallLog(factory, false, true);
    Services hub(std::move(factory));
    QVERIFY(hub.Initialize());
    // CTI has to be switched on in the profile before the sign-in, otherwise the messages below
    // would not lead to calls.
    m_profile->setUseCTI(true);
    QVERIFY(m_profile->commit());
    m_login->Register();
    const auto watcher = hub.GetCallLogManager()->GetCallLogWatcher();
    QVERIFY(watcher);

    kstest::CapturingLogger logger;
    QSignalSpy removed(hub.GetPhone().data(), &ks::phone::IPhone::callRemoved);
    calltest::CtiMessage call;
    call.With(1, calltest::Create);
    const ks::chat::IMessagePtr message = call.Build();
    // Announced in a batch only: a call of the history loaded at sign-in, never ours.
    if (updated)
        emit watcher->callsUpdated({ message });
    else
        emit watcher->callsAdded({ message });
    // Adds the calls present and the calls removed, so a call that was made and dropped at once
    // would be noticed too.
    QCOMPARE(hub.GetPhone()->GetCalls().count() + removed.count(), 0);
    // Reported live first: the CTI call manager hands it to the phone.
    emit watcher->eventReceived(0, message);
    if (updated)
        emit watcher->callsUpdated({ message });
    else
        emit watcher->callsAdded({ message });
    // The live event and the batch carry the same message, and together they must make one call,
    // not two.
    QCOMPARE(hub.GetPhone()->GetCalls().count(), 1);

    // One of the logins lost (the others still signed in) ends it here without asking the
    // PBX: its call card would otherwise run on.
    m_login->chat = false;
    emit m_login->anyUnregistered();
    // The call goes away after the signal has been handled, not necessarily within it, hence the
    // wait.
    QTRY_COMPARE(hub.GetPhone()->GetCalls().count(), 0);
}

void TestHub::deviceNoticesReachTheNoticeManager()
{
    ks::app::ServiceFactory factory = Factory();
    // Filled by the creator during Initialize(), so it must not be used before.
    ks::settings::IDeviceNotices *given = nullptr;
    factory.settingsManager = [this, &given](const ks::app::SettingsManagerParts &parts) {
        given = parts.notices;
        return m_settingsManager = new FakeSettingsManager(m_profile.get());
    };
    Services hub(std::move(factory));
    QVERIFY(hub.Initialize());
    ks::app::NoticeManager *notices = hub.GetNoticeManager();
    QVERIFY(notices);
    // Both sides need the same type: when a class has several bases, the address of one base can
    // differ from that of the whole object, and the cast adjusts for that.
    QCOMPARE(given, static_cast<ks::settings::IDeviceNotices *>(notices));

    // What the sound devices say reaches the window's notice area as a warning.
    QSignalSpy warned(notices, &ks::app::NoticeManager::warningShown);
    QSignalSpy hidden(notices, &ks::app::NoticeManager::allHidden);
    const QString text = QStringLiteral("Устройство Desk microphone подключено");
    given->ShowWarning(text);
    given->HideAll();
    QCOMPARE(warned.size(), 1);
    // ShowWarning() gets a text only, so the title has to be added by the notice manager.
    QCOMPARE(warned.first(), QVariantList({ ks::app::NoticeManager::WarningTitle(), text }));
    QCOMPARE(warned.first().first().toString(), QStringLiteral("Внимание"));
    QCOMPARE(hidden.size(), 1);
}

void TestHub::serviceChecks_data()
{
    // The service travels as an int and is cast back in the test, which spares registering the
    // enumeration with Qt's type system.
    QTest::addColumn<int>("service");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("notice");

    const QString sipDown = QStringLiteral("Сервер телефонии недоступен");
    // The chat and the virtual PBX share this text, while SIP has one of its own.
    const QString serviceDown = QStringLiteral("Сервис временно недоступен");
    using Service = ks::app::CheckedService;
    QTest::newRow("SIP registered") << int(Service::Sip) << true << QString();
    QTest::newRow("SIP down") << int(Service::Sip) << false << sipDown;
    QTest::newRow("chat registered") << int(Service::Chat) << true << QString();
    QTest::newRow("chat down") << int(Service::Chat) << false << serviceDown;
    QTest::newRow("virtual PBX registered") << int(Service::Vpbx) << true << QString();
    QTest::newRow("virtual PBX down") << int(Service::Vpbx) << false << serviceDown;
}

void TestHub::serviceChecks()
{
    QFETCH(int, service);
    QFETCH(bool, registered);
    QFETCH(QString, notice);
    const auto checked = ks::app::CheckedService(service);
    Services hub(Factory());
    QVERIFY(hub.Initialize());
    ks::app::NoticeManager *notices = hub.GetNoticeManager();
    QVERIFY(notices);
    QSignalSpy shown(notices, &ks::app::NoticeManager::errorShown);
    // The other two services say the opposite: only the checked one may count.
    m_login->sip = (checked == ks::app::CheckedService::Sip) == registered;
    // For a chat that is down, checked is Chat and registered is false: sip becomes false ==
    // false, so true; chat becomes true == false, so false; vpbx becomes true like sip. A check
    // that looked at the wrong service would give the opposite answer.
    m_login->chat = (checked == ks::app::CheckedService::Chat) == registered;
    m_login->vpbx = (checked == ks::app::CheckedService::Vpbx) == registered;

    // The result and the notice go together: true stays silent, false shows one error.
    QCOMPARE(ks::app::CheckServiceLogin(m_login, checked, notices), registered);
    if (notice.isEmpty()) {
        QCOMPARE(shown.count(), 0);
    } else {
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.first().at(0).toString(), QStringLiteral("Ошибка"));
        QCOMPARE(shown.first().at(1).toString(), notice);
    }

    // Without a login nothing is signed in, and there is no one to tell.
    QVERIFY(!ks::app::CheckServiceLogin(nullptr, checked, notices));
    // The count is the same as before the call with a null login: it returned false but added no
    // notice.
    QCOMPARE(shown.count(), notice.isEmpty() ? 0 : 1);
}

void TestHub::osName_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QString>("name");

    QTest::newRow("windows") << "windows"
                             << "Windows";
    // Both product names Qt has used for this system must give the same result.
    QTest::newRow("osx") << "osx"
                         << "MacOS";
    QTest::newRow("macos") << "macos"
                           << "MacOS";
    // A name without a translation of its own comes back unchanged, including its small first
    // letter.
    QTest::newRow("debian") << "debian"
                            << "debian";
}

void TestHub::osName()
{
    QFETCH(QString, productType);
    QFETCH(QString, name);
    // Called on the class itself, so this test needs no hub.
    QCOMPARE(Services::GetOsName(productType), name);
}

QTEST_MAIN(TestHub)
#include "tst_hub.moc"
