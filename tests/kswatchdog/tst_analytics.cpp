/*
 * Checks how Analytics sets up a tracker, feeds it and stores what it reports back. Each test
 * starts from an ini file with a known uuid and session id, which AppSettings loads before
 * Analytics::Setup() runs. One test passes a factory that captures its arguments and returns a
 * RecordingTracker, so that both directions can be seen: settings to tracker, and tracker state
 * back to the file. Another uses the program's own factory against a local TLS server, and the
 * last gives an empty key and expects that no tracker is made.
 */
#include <QtCore/QSettings>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QtTest>

#include "app/analytics.h"
#include "common/http/tlstrust.h"
#include "settings/appsettings/appsettings.h"
#include "support/capturinglogger.h"
#include "support/fakes/analyticsservice.h"
#include "support/fakes/systeminfo.h"
#include "support/httpserver.h"
#include "support/temphome.h"

using namespace ks::watchdog;

// Named: the test class holds these types.
namespace analytics_test {

/// Records what the watchdog hands the analytics tracker.
class RecordingTracker : public ITracker
{
public:
    void SendEvent(const TrackerEvent &event) override { events.append(event); }
    void SetSystemInfo(const QString &name, const QString &version, const QString &osType,
        const QString &osVersion, const QString &architecture) override
    {
        systemInfo = { name, version, osType, osVersion, architecture };
    }
    void SetDeviceInfo(const QString &model, const QString &manufacturer) override
    {
        deviceInfo = { model, manufacturer };
    }
    void SetSendInterval(int milliseconds) override { sendInterval = milliseconds; }
    // Does nothing, so a test that uses this tracker neither waits nor loses the recorded events
    // when Analytics ends.
    void FlushAndFinish(int) override { }

    QList<TrackerEvent> events;
    QStringList systemInfo;
    QStringList deviceInfo;
    // Starts at 0, which differs from the expected 100, so a Setup() that forgot to set the
    // interval would be noticed.
    int sendInterval = 0;
};

/// The computer as the analytics see it.
QSharedPointer<ks::diagnost::ISystemInfo> AnalyticsComputer()
{
    // Only the model and manufacturer are set, because these are the two values the tests compare.
    auto info = QSharedPointer<kstest::FakeSystemInfo>::create();
    info->model = QStringLiteral("ThinkPad T14");
    info->manufacturer = QStringLiteral("LENOVO");
    return info;
}

} // namespace analytics_test

using namespace analytics_test;

class AnalyticsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<kstest::TempHome>();
        m_settingsFile = m_home->path() + QStringLiteral("/settings.ini");
        QSettings file(m_settingsFile, QSettings::IniFormat);
        file.setValue(QStringLiteral("Analytics/AppMetricaUuid"), QStringLiteral("uuid-1"));
        file.setValue(QStringLiteral("Analytics/AppMetricaSessionId"), 41);
        // The values must be on disk before AppSettings loads them, as the QSettings object is
        // still alive at that point and would otherwise write only later.
        file.sync();
        m_settings = std::make_unique<AppSettings>(
            m_settingsFile, QStringLiteral("Z.EROROV"), QStringLiteral("Kavro Telecom"));
        m_settings->loadValues();
    }

    void cleanup()
    {
        // The settings work on a file inside the temporary home, so they are released before the
        // folder goes.
        m_settings.reset();
        m_home.reset();
    }

    void trackerStartsFromTheStoredState()
    {
        auto tracker = std::make_shared<RecordingTracker>();
        TrackerConfig config;
        TrackerState state;
        TrackerStateCallback store;
        // The factory copies its arguments into locals that outlive the call. The test can then
        // compare them, and can call the state callback itself as a real tracker would.
        Analytics analytics(
            [&](QNetworkAccessManager *, const TrackerConfig &givenConfig,
                const TrackerState &givenState, const TrackerStateCallback &callback) {
                config = givenConfig;
                state = givenState;
                store = callback;
                return tracker;
            },
            &AnalyticsComputer);
        analytics.Setup(
            nullptr, QStringLiteral("6f1c2a9e-3b7d-4e58-9a0c-2d4b8e7f1a35"), m_settings.get());

        QCOMPARE(config.apiKey, QStringLiteral("6f1c2a9e-3b7d-4e58-9a0c-2d4b8e7f1a35"));
        QCOMPARE(config.applicationId, QStringLiteral("com.kavrotele.ksolvek.desktop"));
        QCOMPARE(config.timeZoneOffset, QDateTime::currentDateTime().offsetFromUtc());
        QCOMPARE(config.locale, QLocale::system().name());
        QCOMPARE(state.uuid, QStringLiteral("uuid-1"));
        QCOMPARE(state.sessionId, 41);
        // Only the name and version are compared. The other three entries describe the operating
        // system and differ from one machine to the next.
        QCOMPARE(tracker->systemInfo.mid(0, 2),
            (QStringList { QStringLiteral("Z.EROROV"), QStringLiteral("5.15.1") }));
        QCOMPARE(tracker->deviceInfo,
            (QStringList { QStringLiteral("ThinkPad T14"), QStringLiteral("LENOVO") }));
        QCOMPARE(tracker->sendInterval, 100);

        // The tracker's new state reaches the settings file.
        TrackerState changed = state;
        // Starting from a copy of the given state keeps the uuid and session id, and only these
        // two fields differ when the state goes back.
        changed.deviceId = QStringLiteral("device-9");
        changed.globalEventNumber = 12;
        store(changed);
        const QSettings file(m_settingsFile, QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Analytics/AppMetricaDeviceId")).toString(),
            QStringLiteral("device-9"));
        QCOMPARE(file.value(QStringLiteral("Analytics/AppMetricaGlobalEventNumber")).toInt(), 12);

        analytics.SendAppCrashEvent();
        QCOMPARE(tracker->events.size(), 1);
        QCOMPARE(tracker->events.first().category, QStringLiteral("main"));
        QCOMPARE(tracker->events.first().action, QStringLiteral("appCrash"));
        QVERIFY(tracker->events.first().label.isEmpty());
        // An invalid QVariant means that no value was set, which is different from an event with a
        // value of 0.
        QVERIFY(!tracker->events.first().value.isValid());
        QVERIFY(tracker->events.first().parameters.isEmpty());
    }

    // The program's own factory: a real tracker reports the crash to the service and its
    // state lands in the settings.
    void programTrackerReportsTheCrash()
    {
        kstest::HttpServer server(kstest::HttpServer::Tls::Trusted);
        kstest::AnalyticsService service(server);
        // The extra authority is process-wide state, so it is taken back with an empty list after
        // the block. It has to be in place before the tracker makes its first connection to the
        // local server.
        common::http::TlsTrust::SetExtraCaCertificates({ kstest::HttpServer::authority() });
        ks::trackerhost::ServiceEndpoint endpoint;
        endpoint.startupHost = service.startupHost();
        endpoint.startupKey = service.startupKey();
        endpoint.reportPublicKey = service.publicKey();
        QNetworkAccessManager manager;
        {
            // The inner block ends Analytics before the settings file is read. The manager is
            // declared outside it, so it outlives the tracker that uses it.
            Analytics analytics(ProgramTrackerFactory(endpoint), &AnalyticsComputer);
            analytics.Setup(
                &manager, QStringLiteral("6f1c2a9e-3b7d-4e58-9a0c-2d4b8e7f1a35"), m_settings.get());
            QVERIFY(analytics.Tracker());
            analytics.SendAppCrashEvent();

            // The server lives in this same thread, so the wait has to keep the event loop running
            // for the request to be answered at all.
            QTRY_COMPARE(service.reports().size(), 1);
            const auto report = service.reports().first();
            QCOMPARE(report.queryValue(QStringLiteral("model")), QStringLiteral("ThinkPad T14"));
            QCOMPARE(
                report.queryValue(QStringLiteral("app_version_name")), QStringLiteral("5.15.1"));
            // Category and action reach the service joined by an underscore: "main" and "appCrash"
            // become "main_appCrash". Taking the last event allows for others that the tracker
            // reports before it.
            QCOMPARE(report.events().last().name, QStringLiteral("main_appCrash"));
            // The stored uuid went on into the service's view of this installation.
            QCOMPARE(report.queryValue(QStringLiteral("uuid")), QStringLiteral("uuid-1"));
        }
        common::http::TlsTrust::SetExtraCaCertificates({});
        const QSettings file(m_settingsFile, QSettings::IniFormat);
        QTRY_COMPARE(file.value(QStringLiteral("Analytics/AppMetricaDeviceId")).toString(),
            kstest::AnalyticsService::DefaultDeviceId);
    }

    void noKeyMeansNoTracker()
    {
        // Created before Setup() so that the message about the skipped tracker is caught.
        kstest::CapturingLogger log;
        bool made = false;
        Analytics analytics(
            [&made](QNetworkAccessManager *, const TrackerConfig &, const TrackerState &,
                const TrackerStateCallback &) {
                // Setting the flag shows whether the factory was called, which a null Tracker()
                // alone would not tell, since this factory returns null as well.
                made = true;
                return std::shared_ptr<ITracker>();
            },
            {});
        analytics.Setup(nullptr, QString(), m_settings.get());
        QVERIFY(!made);
        QVERIFY(log.contains(
            QStringLiteral("Skip AppMetrica watchdog tracker creation: api key is empty")));
        // Sending without a tracker has to be harmless, because callers do not check for one
        // first.
        analytics.SendAppCrashEvent();
        QVERIFY(!analytics.Tracker());
    }

private:
    std::unique_ptr<kstest::TempHome> m_home;
    QString m_settingsFile;
    std::unique_ptr<AppSettings> m_settings;
};

QTEST_GUILESS_MAIN(AnalyticsTest)
#include "tst_analytics.moc"
