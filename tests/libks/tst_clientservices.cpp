/*
 * Exercises the client's service layer against fakes the tests control: an INI file written per
 * case, a local TLS server, a recording tracker and a simulated chat session. Configuration cases
 * write their values through WriteSettings and pass the file's path, or an AppSettings loaded from
 * it, to the code under test. Tracker cases build a TrackerService, mostly through TrackerParts,
 * drive it with events, records and sign-in or quit calls, then read back what the recorder or the
 * chat service received. QTRY macros wait for results that need the event loop; a plain QCOMPARE
 * marks what must already hold when the call returns.
 */
#include <QtCore/QSettings>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QSslCertificate>
#include <QtTest/QtTest>

#include "appfakes.h"
#include "common/http/tlstrust.h"
#include "kstracker/itracker.h"
#include "libks/app/clientloginhost.h"
#include "libks/app/clientservices.h"
#include "libks/app/reportconsent.h"
#include "libks/app/updateservice.h"
#include "libks/tracker/trackerservice.h"
#include "settings/appsettings/appsettings.h"
#include "support/fakes/analyticsservice.h"
#include "support/httpserver.h"
#include "support/temphome.h"

using ks::app::ClientServices;
using ks::app::UpdateService;
using ks::tracker::TrackerService;

/// The parts of the client's real services that stand on their own: where the chat service
/// and the trusted authorities are configured, the update service's start-up check and the
/// tracker service over a recording analytics tracker and a simulated chat session.
class TestClientServices : public QObject
{
    Q_OBJECT

private slots:
    void chatServiceUrl_data();
    void chatServiceUrl();
    void trustedAuthorities();
    void startGoesOnWithoutDownloadedUpdate();
    void refusedDownloadIsForgotten();
    void quitWithoutTrackerFinishesOnce();
    void eventsCarryCommonParameters();
    void analyticsServiceFromSettings_data();
    void analyticsServiceFromSettings();
    void statisticsCarryCommonFields_data();
    void statisticsCarryCommonFields();
    void statisticsWaitForAFlush();
    void profileFollowsTheSignIn_data();
    void profileFollowsTheSignIn();
    void quitWaitsForBothChannels_data();
    void quitWaitsForBothChannels();
    void logRequestsWaitForConsent();
    void webSiteAddressReachesItsFollower();
    void serviceSrtpChangeAsksForARestart();

private:
    // Every call rewrites the same settings.ini, so a path returned earlier shows the newer values
    // after a second call. Use one file at a time within a test.
    QString WriteSettings(const QVariantMap &values);
    /// A chat cache folder of its own for each session: nothing of an earlier one is read.
    QString ChatFolder() { return m_folder.filePath(QStringLiteral("chat%1").arg(++m_sessions)); }

    // Qt Test runs all slots on one object, so this folder and the session counter carry over from
    // test to test. Tests that need separate files therefore use different names in it.
    kstest::TempFolder m_folder;
    // Incremented before use, so the first session gets "chat1". It is never reset, which keeps
    // the folder names unique for the whole run.
    int m_sessions = 0;
};

QString TestClientServices::WriteSettings(const QVariantMap &values)
{
    const QString file = m_folder.filePath(QStringLiteral("settings.ini"));
    // QSettings merges with what the file already holds. Without the removal, Chat/ws-api from the
    // "own address" row would survive into "from https api" and win there.
    QFile::remove(file);
    QSettings settings(file, QSettings::IniFormat);
    // The part of a key before the slash becomes the INI section: Chat/api is stored as api under
    // [Chat]. An empty map sets nothing, so the reader meets absent keys.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    // Writes the values out now, because the callers' code opens the file by name through an
    // object of its own.
    settings.sync();
    return file;
}

void TestClientServices::chatServiceUrl_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QUrl>("expected");
    // With neither key present a built-in address is expected, not an empty URL.
    QTest::newRow("nothing") << QVariantMap() << QUrl(QStringLiteral("wss://chat.invalid/api/"));
    // Both keys are given and point to different hosts, which proves that Chat/ws-api takes
    // precedence over an address derived from Chat/api.
    QTest::newRow("own address") << QVariantMap {
        { QStringLiteral("Chat/ws-api"), QStringLiteral("wss://127.0.0.1:4443/") },
        { QStringLiteral("Chat/api"), QStringLiteral("https://chat.example/api/") }
    } << QUrl(QStringLiteral("wss://127.0.0.1:4443/"));
    // Without Chat/ws-api the address is derived from Chat/api: the scheme https turns into wss,
    // while host and path stay as they are.
    QTest::newRow("from https api") << QVariantMap {
        { QStringLiteral("Chat/api"), QStringLiteral("https://chat.example/api/") }
    } << QUrl(QStringLiteral("wss://chat.example/api/"));
    // The derived scheme follows the configured one, so plain http gives ws and is not raised to
    // wss.
    QTest::newRow("from plain api") << QVariantMap {
        { QStringLiteral("Chat/api"), QStringLiteral("http://chat.example/api/") }
    } << QUrl(QStringLiteral("ws://chat.example/api/"));
}

void TestClientServices::chatServiceUrl()
{
    QFETCH(QVariantMap, settings);
    QFETCH(QUrl, expected);
    QCOMPARE(ClientServices::ChatServiceUrl(WriteSettings(settings)), expected);
}

void TestClientServices::trustedAuthorities()
{
    // The list starts out filled on purpose. Finding it empty afterwards shows that the call
    // replaces the caller's list instead of adding to it, and that having no file configured
    // counts as success.
    QList<QSslCertificate> authorities { kstest::HttpServer::authority() };
    QString error;
    QVERIFY(common::http::TlsTrust::ReadTrustedAuthorities(WriteSettings({}), authorities, error));
    QVERIFY(authorities.isEmpty());

    const QString pem = m_folder.filePath(QStringLiteral("ca.pem"));
    QFile file(pem);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kstest::HttpServer::authority().toPem());
    // Closing flushes the buffered certificate to disk; the reader opens the file by path and
    // could otherwise find it empty.
    file.close();
    QVERIFY(common::http::TlsTrust::ReadTrustedAuthorities(
        WriteSettings({ { QStringLiteral("Network/TrustedCaFile"), pem } }), authorities, error));
    QCOMPARE(authorities, QList<QSslCertificate> { kstest::HttpServer::authority() });

    // A named file without a certificate is a mistake to report, not a silent "none".
    const QString missing = m_folder.filePath(QStringLiteral("missing.pem"));
    QVERIFY(!common::http::TlsTrust::ReadTrustedAuthorities(
        WriteSettings({ { QStringLiteral("Network/TrustedCaFile"), missing } }), authorities,
        error));
    // The list still held the certificate from the successful read above, so this also proves that
    // a failure leaves no older authorities behind.
    QVERIFY(authorities.isEmpty());
    // The message has to name the path, so that whoever wrote the setting can tell which file was
    // meant.
    QVERIFY(error.contains(missing));
}

void TestClientServices::startGoesOnWithoutDownloadedUpdate()
{
    QNetworkAccessManager network;
    UpdateService::Options options;
    // This folder is never created, which is how the test expresses that no update has been
    // downloaded.
    options.downloadFolder = m_folder.filePath(QStringLiteral("update/package"));
    int installs = 0;
    // Counts the calls and reports success each time, as the incremented count is above zero. The
    // lambda holds a reference to the counter, so the counter is declared before the service and
    // outlives it.
    options.installDownloaded = [&installs](const QString &) { return ++installs > 0; };
    UpdateService service(&network, options);
    QSignalSpy notAvailable(&service, &UpdateService::localUpdateNotAvailable);
    service.CheckAutoUpdate();
    // At once: the hub's second phase runs inside this call.
    QCOMPARE(notAvailable.count(), 1);
    QCOMPARE(installs, 0);
}

void TestClientServices::refusedDownloadIsForgotten()
{
    QNetworkAccessManager network;
    UpdateService::Options options;
    options.downloadFolder = m_folder.filePath(QStringLiteral("refused/package"));
    options.installedFolder = m_folder.filePath(QStringLiteral("installed"));
    // Unlike the test above, the download folder exists here, so the check has something to
    // examine and to clean up.
    QVERIFY(QDir().mkpath(options.downloadFolder));
    QVERIFY(QDir().mkpath(options.installedFolder));
    int installs = 0;
    options.installDownloaded = [&installs](const QString &) { return ++installs > 0; };
    UpdateService service(&network, options);
    // The index path is asked of the service instead of being spelled out, so the test does not
    // depend on where the service keeps it.
    QFile index(service.IndexFile());
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("not a package index");
    index.close();

    QSignalSpy notAvailable(&service, &UpdateService::localUpdateNotAvailable);
    service.CheckAutoUpdate();
    // The refusal may need the event loop, so it is awaited here, whereas the case without a
    // download must answer inside the call.
    QTRY_COMPARE(notAvailable.count(), 1);
    QCOMPARE(installs, 0);
    // Folder and index must both go. If either stayed, the next start would come across remains of
    // the refused package again.
    QVERIFY(!QFileInfo::exists(options.downloadFolder));
    QVERIFY(!QFileInfo::exists(service.IndexFile()));
}

void TestClientServices::quitWithoutTrackerFinishesOnce()
{
    // An empty Services has neither tracker nor login. Events, sign-in and quit must all cope with
    // that, and the quit must still report finished or its caller would wait forever.
    TrackerService tracker(TrackerService::Services {});
    QSignalSpy finished(&tracker, &TrackerService::finished);
    tracker.SendEvent(QStringLiteral("DTMF"), QStringLiteral("RFC_set"));
    tracker.OnLogin();
    tracker.OnQuit();
    tracker.OnQuit();
    QTRY_COMPARE(finished.count(), 1);
    // The wait above ends at the first signal. This extra round delivers a second one that might
    // still be queued, so the recount can catch it.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
}

namespace {

// Keeps the calls it receives in public members for the tests to compare. It never completes a
// flush by itself: a test calls Finished() when the analytics channel is to be done, which makes
// the order of events at quit controllable.
class RecordingTracker : public ks::tracker::ITracker
{
public:
    void SendEvent(const ks::tracker::Event &event) override { events.append(event); }
    void SendScreenView(const ks::tracker::ScreenView &) override { }
    void Flush() override { ++flushes; }
    // Notes the time limit and deliberately emits nothing, so the service under test stays waiting
    // until Finished() is called.
    void FlushAndFinish(int ms) override { finishTimeouts.append(ms); }
    void Finish(int) override { }
    void SetApplicationInfo(const QString &, const QString &, const QString &, const QString &,
        const QString &) override
    {
    }
    void SetDeviceInfo(const QString &, const QString &) override { }
    void SetProductId(const QString &id) override
    {
        // The setters for product, abonent and device append to one list with a prefix, so a
        // single comparison checks the values and the order of the calls.
        profile.append(QStringLiteral("product=") + id);
    }
    void SetAbonentId(const QString &id) override
    {
        profile.append(QStringLiteral("abonent=") + id);
    }
    void SetDeviceId(const QString &id) override { profile.append(QStringLiteral("device=") + id); }
    void SetSendInterval(int ms) override { sendInterval = ms; }
    // Derived from the recorded time limits: false until the first FlushAndFinish, true from then
    // on.
    bool IsFinishing() const override { return !finishTimeouts.isEmpty(); }
    void Finished() { emit finished(); }

    QList<ks::tracker::Event> events;
    QStringList profile;
    QList<int> finishTimeouts;
    int flushes = 0;
    int sendInterval = 0;
};

} // namespace

namespace {

// Either argument may be null, which leaves that channel out: no tracker means chat statistics
// alone, no login means analytics alone. The login is passed as a plain pointer and stays the
// caller's, so the tests declare it before the service.
TrackerService::Services TrackerParts(
    QSharedPointer<ks::tracker::ITracker> tracker, ks::app::ILoginService *login)
{
    TrackerService::Services services;
    services.tracker = std::move(tracker);
    services.login = login;
    // A fixed value, so that the recorded profile can be compared exactly with "device=device-1".
    services.deviceId = [] { return QStringLiteral("device-1"); };
    return services;
}

/// The records the simulated chat service has received from the signed-in account.
QList<QJsonObject> ReceivedStatistics()
{
    return ks::chat::test::Controller().Statistics(apptest::AliceAccount().user.account);
}

} // namespace

// Common parameters are merged into an event at the moment it is sent, so changing them later must
// not alter events already recorded. The recorder is filled within SendEvent, hence no waiting
// here.
void TestClientServices::eventsCarryCommonParameters()
{
    const auto recorder = QSharedPointer<RecordingTracker>::create();
    TrackerService tracker(TrackerParts(recorder, nullptr));
    tracker.SetCommonParameter(QStringLiteral("AuthType"), 1);
    tracker.SetCommonParameter(QStringLiteral("IsAuthSuccess"), true);
    tracker.SendEvent(QStringLiteral("login"), QStringLiteral("LoginSuccessPass"));
    // An empty value removes the parameter from later events.
    tracker.SetCommonParameter(QStringLiteral("IsAuthSuccess"), QString());
    // An invalid QVariant counts as empty just as the null string does; after both calls the
    // second event must carry no parameters at all.
    tracker.SetCommonParameter(QStringLiteral("AuthType"), QVariant());
    tracker.SendEvent(QStringLiteral("login"), QStringLiteral("LoginLDAP"), QStringLiteral("l"));

    QCOMPARE(recorder->events.size(), 2);
    const ks::tracker::Event &first = recorder->events.at(0);
    QCOMPARE(first.category, QStringLiteral("login"));
    QCOMPARE(first.action, QStringLiteral("LoginSuccessPass"));
    // The whole map is compared, so an unexpected extra parameter fails the test as well as a
    // missing one.
    QCOMPARE(first.params,
        (QVariantMap {
            { QStringLiteral("AuthType"), 1 }, { QStringLiteral("IsAuthSuccess"), true } }));
    const ks::tracker::Event &second = recorder->events.at(1);
    QCOMPARE(second.action, QStringLiteral("LoginLDAP"));
    QCOMPARE(second.label, QStringLiteral("l"));
    QVERIFY(second.params.isEmpty());
}

void TestClientServices::analyticsServiceFromSettings_data()
{
    // Each row names the one key to leave out of an otherwise complete set. The first row names
    // none.
    QTest::addColumn<QString>("missing");
    QTest::newRow("all four given") << QString();
    QTest::newRow("no key") << QStringLiteral("Analytics/ServiceApiKey");
    QTest::newRow("no start-up key") << QStringLiteral("Analytics/ServiceStartupKey");
}

// A deployment's settings may point the tracker at an analytics service of its own; half a
// set leaves the build's (none in the test build), so no tracker is made.
void TestClientServices::analyticsServiceFromSettings()
{
    QFETCH(QString, missing);
    kstest::HttpServer server(kstest::HttpServer::Tls::Trusted);
    kstest::AnalyticsService analytics(server);
    // The extra authorities are set through a static function and so outlast this test's objects.
    // The guard below clears them on every way out, including the early return of a failed check.
    common::http::TlsTrust::SetExtraCaCertificates({ kstest::HttpServer::authority() });
    const auto untrust = qScopeGuard([] { common::http::TlsTrust::SetExtraCaCertificates({}); });
    QVariantMap values {
        { QStringLiteral("Analytics/ServiceApiKey"),
            QStringLiteral("7d0f9c1e-0000-4000-8000-000000000001") },
        { QStringLiteral("Analytics/ServiceStartupHost"), analytics.startupHost() },
        { QStringLiteral("Analytics/ServiceStartupKey"),
            QString::fromLatin1(analytics.startupKey()) },
        { QStringLiteral("Analytics/ServiceReportPublicKey"), analytics.publicKey() },
    };
    // For the complete row the name is empty and matches no key, so all four values stay.
    values.remove(missing);
    AppSettings settings(
        WriteSettings(values), QStringLiteral("kavro-solvek"), QStringLiteral("Kavro Telecom"));
    settings.loadValues();
    QNetworkAccessManager network;
    const auto tracker = TrackerService::CreateTracker(&network, &settings);
    // A tracker must exist exactly when nothing was left out. The incomplete rows end right after
    // this check, as there is nothing to send with.
    QCOMPARE(!tracker.isNull(), missing.isEmpty());
    if (!tracker)
        return;
    {
        // The inner block destroys the service before the tracker, the network manager and the
        // server it relies on.
        TrackerService service(TrackerParts(tracker, nullptr));
        service.SendEvent(QStringLiteral("login"), QStringLiteral("LoginSuccessPass"));
        // Flushes by hand, so the test does not have to sit through the regular send interval.
        tracker->Flush();
        // Looks through all events of all reports, since others may be among them. The expected
        // name joins category and action with an underscore: "login" and "LoginSuccessPass" give
        // "login_LoginSuccessPass".
        const auto sent = [&analytics] {
            for (const auto &report : analytics.reports())
                for (const auto &event : report.events())
                    if (event.name == QLatin1String("login_LoginSuccessPass"))
                        return true;
            return false;
        };
        // Allows ten seconds instead of the usual five of QTRY_VERIFY, as the event has to travel
        // over a real TLS connection.
        QTRY_VERIFY_WITH_TIMEOUT(sent(), 10000);
    }
}

void TestClientServices::statisticsCarryCommonFields_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<QString>("sipIdentity");
    QTest::addColumn<QString>("internalNumber");
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<QJsonObject>("expected");

    // The internal number is sent as a JSON number and not as text, so "0042" loses its leading
    // zeros and becomes 42.
    QTest::newRow("every field") << "12345"
                                 << "alice@sip.invalid"
                                 << "0042" << QJsonObject { { "value_account", "a" } }
                                 << QJsonObject { { "value_account", "a" },
                                        { "product_id_name", "12345" },
                                        { "sip_id", "alice@sip.invalid" },
                                        { "internal_number", 42 } };
    // An empty value leaves its key out altogether; it is not sent as an empty string or as zero.
    QTest::newRow("empty values left out") << ""
                                           << ""
                                           << "" << QJsonObject() << QJsonObject();
    // Text that is present but does not convert still produces the key, with the value 0. That
    // differs from the empty text above, which produces no key.
    QTest::newRow("internal number not a number")
        << ""
        << ""
        << "12a" << QJsonObject() << QJsonObject { { "internal_number", 0 } };
    // For timestamp, version and component the service's own values win over the caller's. They
    // are missing from the expected object because the test checks them separately.
    QTest::newRow("the caller's values replaced")
        << ""
        << ""
        << ""
        << QJsonObject { { "timestamp", 1 }, { "version", "x" }, { "component", "y" },
               { "sip_id", "z" } }
        << QJsonObject { { "sip_id", "z" } }; // kept: the login has no SIP identity to put
}

void TestClientServices::statisticsCarryCommonFields()
{
    QFETCH(QString, productId);
    QFETCH(QString, sipIdentity);
    QFETCH(QString, internalNumber);
    QFETCH(QJsonObject, data);
    QFETCH(QJsonObject, expected);
    // The fields come from two places: product and extension from the account's profile, the SIP
    // identity from the login itself.
    ks::chat::test::AccountRecord account = apptest::AliceAccount();
    account.productId = productId;
    account.user.extension = internalNumber;
    apptest::FakeLogin login;
    login.session = apptest::SignedInSession(ChatFolder(), account);
    QVERIFY(login.session);
    // The profile arrives some time after the session is created. A record pushed earlier would
    // lack the product and the internal number.
    QTRY_VERIFY(login.session->GetProfile());
    login.sipIdentity = sipIdentity;
    TrackerService tracker(TrackerParts(nullptr, &login));

    // The service stamps the record with its own clock reading, so the test can only bracket it
    // between a time taken before the push and one taken after arrival.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    tracker.PushStat(QStringLiteral("test"), data, true);
    QTRY_COMPARE(ReceivedStatistics().size(), 1);
    QJsonObject record = ReceivedStatistics().first();
    // Fields that depend on the clock or the machine are taken out as they are checked, so what
    // remains can be compared as a whole with the row.
    const qint64 timestamp = record.take(QStringLiteral("timestamp")).toInteger();
    QVERIFY(timestamp >= before && timestamp <= QDateTime::currentMSecsSinceEpoch());
    QCOMPARE(record.take(QStringLiteral("version")).toString(), QSysInfo::prettyProductName());
    // Added here and not in the rows, because these two are the same for every row.
    expected.insert(QStringLiteral("type"), QStringLiteral("test"));
    expected.insert(QStringLiteral("component"), QStringLiteral("linux"));
    QCOMPARE(record, expected);
}

void TestClientServices::statisticsWaitForAFlush()
{
    apptest::FakeLogin login;
    login.session = apptest::SignedInSession(ChatFolder());
    QVERIFY(login.session);
    TrackerService tracker(TrackerParts(nullptr, &login));
    QSignalSpy sent(login.session.data(), &ks::chat::ISession::statSent);

    tracker.PushStat(QStringLiteral("first"), {}, false);
    // Gives a record sent too early the chance to arrive, so the emptiness checked next means that
    // it was really held back.
    QCoreApplication::processEvents();
    QVERIFY(sent.isEmpty());
    QVERIFY(ReceivedStatistics().isEmpty());
    tracker.PushStat(QStringLiteral("second"), {}, true);
    // One statSent for two records: the flush requested with the second takes the waiting first
    // one along in the same batch, in the order they were pushed.
    QTRY_COMPARE(sent.size(), 1);
    const QList<QJsonObject> records = ReceivedStatistics();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).value(QStringLiteral("type")), QStringLiteral("first"));
    QCOMPARE(records.at(1).value(QStringLiteral("type")), QStringLiteral("second"));

    // Signed out: records are dropped and a quit waits for no chat session.
    login.session.reset();
    tracker.PushStat(QStringLiteral("third"), {}, true);
    QSignalSpy finished(&tracker, &TrackerService::finished);
    tracker.OnQuit();
    QTRY_COMPARE(finished.size(), 1);
    // Still the two from before, so the record pushed without a session was neither sent nor kept
    // for the quit.
    QCOMPARE(ReceivedStatistics().size(), 2);
}

void TestClientServices::profileFollowsTheSignIn_data()
{
    QTest::addColumn<qint64>("abonentId");
    QTest::addColumn<QString>("abonentText");
    QTest::newRow("known subscriber") << qint64(77) << "77";
    // The number 0 means that there is no subscriber and has to reach the tracker as empty text,
    // not as "0".
    QTest::newRow("no subscriber") << qint64(0) << "";
}

void TestClientServices::profileFollowsTheSignIn()
{
    QFETCH(qint64, abonentId);
    QFETCH(QString, abonentText);
    ks::chat::test::AccountRecord account = apptest::AliceAccount();
    account.productId = QStringLiteral("12345");
    account.abonentId = abonentId;
    apptest::FakeLogin login;
    login.session = apptest::SignedInSession(ChatFolder(), account);
    QVERIFY(login.session);
    QTRY_VERIFY(login.session->GetProfile());
    const auto recorder = QSharedPointer<RecordingTracker>::create();
    TrackerService tracker(TrackerParts(recorder, &login));
    // The send interval is set while the service is constructed, before any sign-in; the profile
    // has to wait for OnLogin.
    QCOMPARE(recorder->sendInterval, TrackerService::kSendIntervalMs);
    QVERIFY(recorder->profile.isEmpty()); // not signed in yet

    // All three parts of the sign-in are marked as up before OnLogin is called, so the service
    // sees a complete sign-in.
    login.sip = login.chat = login.vpbx = true;
    tracker.OnLogin();
    QCOMPARE(recorder->profile,
        QStringList({ "product=12345", "abonent=" + abonentText, "device=device-1" }));
    tracker.OnLogout();
    // Signing out pushes out what is waiting, once, without finishing the tracker.
    QCOMPARE(recorder->flushes, 1);
}

void TestClientServices::quitWaitsForBothChannels_data()
{
    QTest::addColumn<bool>("trackerFirst");
    QTest::newRow("tracker first") << true;
    QTest::newRow("statistics first") << false;
}

void TestClientServices::quitWaitsForBothChannels()
{
    QFETCH(bool, trackerFirst);
    apptest::FakeLogin login;
    login.session = apptest::SignedInSession(ChatFolder());
    QVERIFY(login.session);
    const auto recorder = QSharedPointer<RecordingTracker>::create();
    TrackerService tracker(TrackerParts(recorder, &login));
    // Left unsent on purpose: with a record waiting, the quit has a second channel to wait for
    // besides the tracker.
    tracker.PushStat(QStringLiteral("pending"), {}, false);
    QSignalSpy sent(login.session.data(), &ks::chat::ISession::statSent);
    QSignalSpy finished(&tracker, &TrackerService::finished);

    tracker.OnQuit();
    // The tracker is asked to finish within OnQuit itself and with a limit, so a silent analytics
    // service cannot hold up the quit without end.
    QCOMPARE(recorder->finishTimeouts, QList<int> { TrackerService::kQuitFlushMs });
    if (trackerFirst) {
        recorder->Finished();
        // The tracker is done but the record is still on its way, so finished must not come yet.
        // The other branch checks the same with the roles swapped.
        QCOMPARE(finished.size(), 0);
        QTRY_COMPARE(sent.size(), 1);
    } else {
        QTRY_COMPARE(sent.size(), 1);
        QCOMPARE(finished.size(), 0);
        recorder->Finished();
    }
    // No waiting here: whichever channel ends last must trigger finished at once.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(ReceivedStatistics().size(), 1);
    // A second quit emits nothing more.
    tracker.OnQuit();
    recorder->Finished();
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 1);
}

void TestClientServices::logRequestsWaitForConsent()
{
    QStringList sent;
    // The callback is the one place where an accepted request shows up, so an empty list means
    // that nothing has been sent.
    ks::app::ReportConsent consent([&sent](const QString &id) { sent << id; });
    ks::app::ClientLoginHost host(nullptr, nullptr, &consent);
    QSignalSpy asked(&consent, &ks::app::ReportConsent::requested);

    // The service's request reaches the user once, however often it comes; nothing is sent.
    host.logsRequested(QStringLiteral("r1"));
    host.logsRequested(QStringLiteral("r1"));
    host.logsRequested(QStringLiteral("r2"));
    // A request without an identifier is ignored; neither the waiting list nor the signal count
    // below includes it.
    host.logsRequested(QString());
    QCOMPARE(consent.pending(), QStringList({ "r1", "r2" }));
    QCOMPARE(asked.count(), 2);
    QVERIFY(sent.isEmpty());

    // Only an answer to a waiting request counts, and only once.
    consent.accept(QStringLiteral("unknown"));
    consent.decline(QStringLiteral("r2"));
    // The request was declined a line earlier and no longer waits, so accepting it now must not
    // send anything.
    consent.accept(QStringLiteral("r2"));
    consent.accept(QStringLiteral("r1"));
    consent.accept(QStringLiteral("r1"));
    QCOMPARE(sent, QStringList { "r1" });
    QVERIFY(consent.pending().isEmpty());
}

void TestClientServices::webSiteAddressReachesItsFollower()
{
    ks::app::ClientLoginHost host(nullptr, nullptr);
    // Named before anybody follows it: the follower gets it when it starts following.
    host.setKsWebUrl(QStringLiteral("https://web.one.test"));
    QStringList received;
    host.SetKsWebUrlReceiver([&received](const QString &url) { received << url; });
    // The remembered address arrives inside SetKsWebUrlReceiver, with no event loop involved.
    QCOMPARE(received, QStringList { "https://web.one.test" });
    host.setKsWebUrl(QStringLiteral("https://web.two.test"));
    QCOMPARE(received, QStringList({ "https://web.one.test", "https://web.two.test" }));

    // Nothing named yet: nothing to hand on.
    ks::app::ClientLoginHost fresh(nullptr, nullptr);
    QStringList none;
    fresh.SetKsWebUrlReceiver([&none](const QString &url) { none << url; });
    QVERIFY(none.isEmpty());
}

void TestClientServices::serviceSrtpChangeAsksForARestart()
{
    AppSettings settings(
        WriteSettings({}), QStringLiteral("kavro-solvek"), QStringLiteral("Kavro Telecom"));
    settings.loadValues();
    ks::app::ClientLoginHost host(&settings, nullptr);
    int asked = 0;
    host.SetSrtpChangeReceiver([&asked] { ++asked; });
    host.changeSrtp(true);
    QVERIFY(host.srtpEnabled());
    // Switching on and switching off each call the receiver once, so the count goes to 1 here and
    // to 2 below.
    QCOMPARE(asked, 1);
    host.changeSrtp(false);
    QVERIFY(!host.srtpEnabled());
    QCOMPARE(asked, 2);
}

QTEST_GUILESS_MAIN(TestClientServices)
#include "tst_clientservices.moc"
