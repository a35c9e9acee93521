#include <QtTest/QtTest>

#include "kstracker/trackerfactory.h"
#include "trackerfixture.h"

using namespace kstracker_test;
using ks::tracker::CreateAppMetricaTracker;
using ks::tracker::Event;
using ks::tracker::ITracker;

namespace {

/// The configuration the installer and the watchdog make: key, application, locale and
/// offset, everything else at its default.
AppMetricaConfig programConfig(const TrackerFixture &f)
{
    AppMetricaConfig config;
    config.apiKey = f.config.apiKey;
    config.appId = f.config.appId;
    config.locale = QStringLiteral("en_US");
    config.timeZoneOffset = 3600;
    config.startupHost = f.config.startupHost;
    config.startupKey = f.config.startupKey;
    config.reportPublicKey = f.config.reportPublicKey;
    return config;
}

QSharedPointer<ITracker> describe(QSharedPointer<ITracker> tracker)
{
    tracker->SetSystemInfo(QStringLiteral("kswatchdog"), QStringLiteral("5.15.1"),
        QStringLiteral("windows"), QStringLiteral("10"), QStringLiteral("x86_64"));
    tracker->SetDeviceInfo(QStringLiteral("ThinkPad X1"), QStringLiteral("Lenovo"));
    return tracker;
}

} // namespace

/// The tracker as the watchdog and the installer use it through the library's exports, and
/// its state carried from one run to the next.
class TestHosts : public QObject
{
    Q_OBJECT

private slots:
    void theWatchdogReportsACrash()
    {
        TrackerFixture f;
        AppMetricaState stored;
        auto tracker = describe(CreateAppMetricaTracker(&f.manager, programConfig(f), {},
            [&](const AppMetricaState &state) { stored = state; }));
        tracker->SetSendInterval(100);
        tracker->SendEvent(
            Event(QStringLiteral("main"), QStringLiteral("appCrash"), QString(), QVariant()));

        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);
        const AnalyticsService::Report report = f.service.reports().first();
        QCOMPARE(f.service.startupRequests().size(), 1);
        QCOMPARE(report.queryValue("model"), QStringLiteral("ThinkPad X1"));
        QCOMPARE(report.queryValue("manufacturer"), QStringLiteral("Lenovo"));
        QCOMPARE(report.queryValue("app_version_name"), QStringLiteral("5.15.1"));
        QCOMPARE(report.queryValue("os_version"), QStringLiteral("10"));
        QCOMPARE(report.queryValue("locale"), QStringLiteral("en_US"));
        QCOMPARE(report.sessions.first().timeZone, qint64(3600));

        const auto events = report.events();
        QCOMPARE(events.size(), 5);
        // The system info becomes the profile attribute "os".
        QCOMPARE(events[3].type, 20u);
        QCOMPARE(events[3].profile().value(0).name, QByteArray("os"));
        QCOMPARE(events[3].profile().value(0).stringValue, QByteArray("windows_10_x86_64"));
        QCOMPARE(events[4].name, QStringLiteral("main_appCrash"));
        QCOMPARE(events[4].value, QByteArray("{}"));

        QTRY_COMPARE_WITH_TIMEOUT(stored.globalEventNumber, qint64(5), kWaitMs);
        QCOMPARE(stored.deviceId, AnalyticsService::DefaultDeviceId);
        QVERIFY(!tracker->IsFinishing());
    }

    void theInstallerFinishesAndTheNextRunGoesOn()
    {
        TrackerFixture f;
        AppMetricaState stored;
        {
            auto tracker = describe(CreateAppMetricaTracker(&f.manager, programConfig(f), {},
                [&](const AppMetricaState &state) { stored = state; }));
            tracker->SetSendInterval(1000);
            tracker->SendEvent(Event(QStringLiteral("installer"), QStringLiteral("start")));
            tracker->SendEvent(Event(QStringLiteral("installer"), QStringLiteral("finish")));
            QSignalSpy finished(tracker.get(), &ITracker::finished);
            tracker->FlushAndFinish(kWaitMs);
            QVERIFY(tracker->IsFinishing());
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWaitMs);
            QCOMPARE(f.service.reports().size(), 1);
            QCOMPARE(stored.globalEventNumber, qint64(6));
        }

        // The next run reports with what the first one stored, without a new start-up.
        const AppMetricaState first = stored;
        auto tracker = describe(CreateAppMetricaTracker(&f.manager, programConfig(f), stored,
            [&](const AppMetricaState &state) { stored = state; }));
        QVERIFY(stored.sessionId >= first.sessionId);
        tracker->SendEvent(Event(QStringLiteral("installer"), QStringLiteral("again")));
        tracker->Flush();
        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 2, kWaitMs);
        QCOMPARE(f.service.startupRequests().size(), 1);

        const AnalyticsService::Report report = f.service.reports().at(1);
        QCOMPARE(report.parameters.uuid, first.uuid);
        QCOMPARE(report.requestId(), first.requestId + 1);
        const auto events = report.events();
        // A new session: opening events, the "os" attribute of this run, the event.
        QCOMPARE(events.size(), 5);
        QCOMPARE(events.first().numberInSession, quint64(0));
        QCOMPARE(events.first().globalNumber, quint64(7));
        QCOMPARE(events.last().name, QStringLiteral("installer_again"));
        QTRY_COMPARE_WITH_TIMEOUT(stored.globalEventNumber, qint64(11), kWaitMs);
    }
};

QTEST_GUILESS_MAIN(TestHosts)
#include "tst_hosts.moc"
