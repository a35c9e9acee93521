/*
 * Runs the real installer engine and the real tracker against a local HTTPS server that plays the
 * analytics service, then compares the names of the events that arrived. The Observer sits between
 * them: it is given the engine before the run, turns the run into events for the Implementer, and
 * its Finish ends with the finished signal. Reports are read only after that signal, when the
 * sending is over. The server, its certificate and the endpoint are made anew for each test.
 */
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QtTest>

#include "common/http/tlstrust.h"
#include "core/installer.h"
#include "desktop/registrysettings.h"
#include "installerfixture.h"
#include "settings/appsettings/analyticssettings.h"
#include "settings/appsettings/appsettings.h"
#include "support/capturinglogger.h"
#include "support/fakes/analyticsservice.h"
#include "support/httpserver.h"
#include "tracker/implementer.h"
#include "tracker/observer.h"

using installer_test::InstallerFixture;
using ks::installer::Installer;
using ks::tracker::Implementer;
using ks::tracker::Observer;

namespace {

// Flattens the reports into event names in the order they arrived, however they were split over
// reports. Events without the installer_ prefix are left out, so the tracker may send others
// without breaking a test.
QStringList InstallerEvents(const kstest::AnalyticsService &service)
{
    QStringList names;
    for (const auto &report : service.reports())
        for (const auto &event : report.events())
            if (event.name.startsWith(QStringLiteral("installer_")))
                names.append(event.name);
    return names;
}

} // namespace

/// What the installer reports to the analytics service, through the real tracker.
class InstallerAnalyticsTest : public QObject
{
    Q_OBJECT

private slots:
    // The certificate authority has to be in place before a tracker connects, because the server's
    // certificate is signed by a test authority. The endpoint carries the service's key and host,
    // so it is filled in again for each new service.
    void init()
    {
        m_server = std::make_unique<kstest::HttpServer>(kstest::HttpServer::Tls::Trusted);
        m_service = std::make_unique<kstest::AnalyticsService>(*m_server);
        common::http::TlsTrust::SetExtraCaCertificates({ kstest::HttpServer::authority() });
        m_endpoint.startupHost = m_service->startupHost();
        m_endpoint.startupKey = m_service->startupKey();
        m_endpoint.reportPublicKey = m_service->publicKey();
    }

    void cleanup()
    {
        // The extra authority is set through a static function and would otherwise outlast this
        // test. The service goes before the server because it was built on a reference to it.
        common::http::TlsTrust::SetExtraCaCertificates({});
        m_service.reset();
        m_server.reset();
    }

    void installations_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QStringList>("events");

        QTest::newRow("fresh installation")
            << "" << QStringList { "installer_InstallStart", "installer_InstallFinish" };
        QTest::newRow("upgrade: nothing") << "5.0.0" << QStringList {};
        QTest::newRow("same version: nothing") << "5.15.1" << QStringList {};
    }

    void installations()
    {
        QFETCH(QString, installed);
        QFETCH(QStringList, events);
        // Comes first: its constructor points the registry emulation at a file in the temporary
        // home, and the entries written below must land there.
        InstallerFixture f;
        if (!installed.isEmpty()) {
            desktop::RegistrySettings registry(QStringLiteral("HKEY_CURRENT_USER"));
            const QString key = Installer().UninstallRegistryKey();
            registry.setValue(key + QStringLiteral("/UninstallString"), QStringLiteral("x"));
            registry.setValue(key + QStringLiteral("/DisplayVersion"), installed);
        }
        AppSettings settings(f.home.path() + QStringLiteral("/settings.ini"),
            QStringLiteral("Z.EROROV"), QStringLiteral("Kavro Telecom"));
        settings.loadValues();
        QNetworkAccessManager manager;
        Implementer implementer(&manager, &settings,
            QStringLiteral("4b1c5a5e-1d0e-4f43-9a53-6bd3f2b7c001"), m_endpoint, {});
        Observer observer(&implementer);
        // The observer shares ownership of the engine, so the fixture's unique_ptr gives it up.
        auto engine = QSharedPointer<Installer>(f.makeEngine().release());
        observer.SetInstaller(engine);
        // The outcome is not checked, since the rows are about what gets reported however the run
        // ends.
        InstallerFixture::install(*engine);
        // The spy must exist before Finish, which can emit the signal before it returns, as the
        // last test shows.
        QSignalSpy finished(&observer, &Observer::finished);
        observer.Finish(5000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QCOMPARE(InstallerEvents(*m_service), events);
        // The tracker's state is kept for the next run.
        if (!events.isEmpty())
            QCOMPARE(settings.analytics()->appMetricaDeviceId(),
                kstest::AnalyticsService::DefaultDeviceId);
    }

    void aFailureBeforeAnyProgressIsAnError()
    {
        InstallerFixture f;
        QNetworkAccessManager manager;
        Implementer implementer(&manager, nullptr,
            QStringLiteral("4b1c5a5e-1d0e-4f43-9a53-6bd3f2b7c001"), m_endpoint, {});
        Observer observer(&implementer);
        auto engine = QSharedPointer<Installer>(f.makeEngine().release());
        engine->SetPackagePath(f.installerDir + QStringLiteral("/missing.zip"));
        observer.SetInstaller(engine);
        // The client runs: a silent installation fails at once, before any progress.
        QVERIFY(f.startClient(f.packageTree + QStringLiteral("/kavro-solvek")));
        int code = 0;
        QVERIFY(!InstallerFixture::install(*engine, &code));
        // The same code tst_engine expects when a silent run meets a running client.
        QCOMPARE(code, 2);
        f.stopClient();
        QSignalSpy finished(&observer, &Observer::finished);
        observer.Finish(5000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        // The error stands alone: no InstallStart goes before it, because the run ended before any
        // progress.
        QCOMPARE(InstallerEvents(*m_service), QStringList { "installer_InstallError" });
    }

    void withoutKeyEventsDropAndFinishIsImmediate()
    {
        kstest::CapturingLogger log;
        // An empty key leaves the Implementer without a tracker. Sending must then be harmless,
        // and no network manager is needed.
        Implementer implementer(nullptr, nullptr, QString(), m_endpoint, {});
        QVERIFY(!implementer.Tracker());
        QVERIFY(log.contains(
            QStringLiteral("Skip AppMetrica installer tracker creation: api key is empty")));
        implementer.SendEvent(QStringLiteral("installer"), QStringLiteral("InstallStart"));
        Observer observer(&implementer);
        QSignalSpy finished(&observer, &Observer::finished);
        observer.Finish(2000);
        // Compared without a wait: with nothing to send, the signal comes during Finish itself.
        QCOMPARE(finished.size(), 1);
        QVERIFY(m_service->reports().isEmpty());
    }

private:
    std::unique_ptr<kstest::HttpServer> m_server;
    // Declared after the server, so that it is also destroyed before it.
    std::unique_ptr<kstest::AnalyticsService> m_service;
    ks::trackerhost::ServiceEndpoint m_endpoint;
};

QTEST_MAIN(InstallerAnalyticsTest)
#include "tst_analytics.moc"
