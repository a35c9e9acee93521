/*
 * Runs a ReportStarter over a temporary data folder holding one log file and encrypted user
 * values. Every test builds its starter through MakeStarter, whose callback collects in m_opened
 * the reports meant for a dialog, so an empty list means the direct route was taken. That route is
 * followed to its end: a local HTTP endpoint receives the upload and a local socket server
 * receives the callback.
 */
#include <QtCore/QSettings>
#include <QtCore/QThreadPool>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "app/config.h"
#include "app/reportstarter.h"
#include "common/tools/aes.h"
#include "ksdiagnost/diagnost.h"
#include "ksdiagnost/icrashgenerationserver.h"
#include "ksdiagnost/ireporter.h"
#include "ksgui/app/application.h"
#include "support/fakes/reportupload.h"
#include "support/httpserver.h"
#include "support/temphome.h"
#include "support/uniquename.h"

using namespace ks::watchdog;
using ks::diagnost::ICrashGenerationServer;
using ks::diagnost::IReporter;
using kstest::HttpServer;
using kstest::fakes::ReportUpload;
using tools::cipher::AES;

/// How the watchdog makes its reports: a manual one goes to the dialog, one the server asked
/// for is sent at once with the stored user information.
class ReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<kstest::TempHome>();
        const QString data = m_home->path() + QStringLiteral("/data");
        common::app::Application::SetDataPath(data);
        QDir().mkpath(data + QStringLiteral("/logs"));
        QFile log(data + QStringLiteral("/logs/kavro-solvek.log"));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("the client's log\n");
        log.close();
        m_manager = std::make_unique<QNetworkAccessManager>();
        // The server gets the manager as a raw pointer, so the manager has to outlive it;
        // cleanup() resets them in that order.
        m_server = ks::diagnost::Diagnost::CreateCrashGenerationServer(m_manager.get(),
            QStringLiteral("reports-test"), data + QStringLiteral("/logs"),
            data + QStringLiteral("/cache"), data + QStringLiteral("/sentry/kavro-solvek"));
        m_config = std::make_unique<Config>();
        QSettings ini(m_config->WatchdogIniPath(), QSettings::IniFormat);
        // Two layers: the token is encrypted by itself, then again as a pair with its key name.
        // The product id below is encrypted once, as a pair only.
        ini.setValue(QStringLiteral("Data/d4"),
            AES::encryptPair(QStringLiteral("auth"), AES::encrypt(QStringLiteral("Bearer abc"))));
        ini.setValue(QStringLiteral("Data/d5"), AES::encryptPair("product_id", "77"));
    }

    void cleanup()
    {
        m_opened.clear();
        m_starter.reset();
        m_server.reset();
        // Tasks still running in the global pool are waited for before the manager, the config and
        // the temporary folder go away beneath them.
        QThreadPool::globalInstance()->waitForDone();
        m_manager.reset();
        m_config.reset();
        m_home.reset();
    }

    void headersCarryTheStoredAuthorisation()
    {
        MakeStarter();
        const QMap<QString, QString> headers = m_starter->Headers();
        QCOMPARE(headers.value(QStringLiteral("Authorization")), QStringLiteral("Bearer abc"));
        QCOMPARE(headers.value(QStringLiteral("User-Agent")),
            QStringLiteral("Z.EROROV/5.15.1/") + m_config->DeviceId());
        // Nothing stored: the header is there, empty.
        QSettings(m_config->WatchdogIniPath(), QSettings::IniFormat)
            .remove(QStringLiteral("Data/d4"));
        // QMap::value() returns the default only for a missing key, so getting an empty string
        // instead of "x" proves the header is present. The same starter sees the removal, so the
        // value is not kept from the first call.
        QCOMPARE(m_starter->Headers().value(QStringLiteral("Authorization"), QStringLiteral("x")),
            QString());
    }

    void manualReportGoesToTheDialog()
    {
        MakeStarter();
        m_starter->MakeReport();
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_opened.first());
        QVERIFY(m_opened.first()->AutoDelete());
        QCOMPARE(m_opened.first()->Headers().value(QStringLiteral("Authorization")),
            QStringLiteral("Bearer abc"));
        // The callback merely stored a pointer and no dialog took the report over, so it is ended
        // here.
        m_opened.first()->Abort();
    }

    void serverRequestedReportIsSentAtOnce()
    {
        HttpServer server;
        ReportUpload endpoint(server, QStringLiteral("9"));
        {
            // The inner scope destroys the QSettings object, which writes its changes to the file
            // before the starter is made.
            QSettings settings(
                common::app::Application::settingsPath() + QStringLiteral("/settings.ini"),
                QSettings::IniFormat);
            settings.setValue(QStringLiteral("Chat/files-api"), endpoint.BaseUrl().toString());
        }
        QLocalServer restorer;
        QVERIFY(restorer.listen(kstest::UniqueName(QStringLiteral("ks-reports-test-restorer"))));
        m_config->setLogRequestId(QStringLiteral("77"));
        m_config->setIsCallProblem(false);
        m_config->setCallbackName(restorer.serverName());
        MakeStarter();

        m_starter->MakeReport();
        QVERIFY(m_opened.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(endpoint.Uploads().size(), 1, 30000);
        const ReportUpload::Upload upload = endpoint.Uploads().first();
        QCOMPARE(upload.authorization, QByteArray("Bearer abc"));
        // The whole raw query is compared, which also pins the order of the parameters and the
        // spelling "false".
        QCOMPARE(upload.rawQuery,
            QStringLiteral("platform=0&projectId=kavro&logRequestId=77&deviceId=%1"
                           "&isCallProblem=false")
                .arg(m_config->DeviceId()));
        // The client's log restorer is told once, although the report also went afterwards.
        QTRY_VERIFY(restorer.hasPendingConnections());
        // Taking the first connection out of the queue lets the later check see a second one.
        // Before that check the reporters must be gone and pending events handled, or a late
        // second call would be missed.
        delete restorer.nextPendingConnection();
        QTRY_VERIFY(m_starter->findChildren<IReporter *>().isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(!restorer.hasPendingConnections());
        QVERIFY(m_config->callbackName().isEmpty());
    }

private:
    // Called by the tests rather than by init(), so that a test can first change the config and
    // the settings file.
    void MakeStarter()
    {
        m_starter = std::make_unique<ReportStarter>(*m_config,
            [this](const QSharedPointer<ICrashGenerationServer> &,
                const ks::diagnost::IClientInfoPtr &,
                IReporter *report) { m_opened.append(report); });
        m_starter->SetCrashServer(m_server);
    }

    std::unique_ptr<kstest::TempHome> m_home;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QSharedPointer<ICrashGenerationServer> m_server;
    std::unique_ptr<Config> m_config;
    std::unique_ptr<ReportStarter> m_starter;
    // QPointer turns null when a report deletes itself, so the list neither owns reports nor
    // leaves dangling pointers.
    QList<QPointer<IReporter>> m_opened;
};

QTEST_GUILESS_MAIN(ReportsTest)
#include "tst_reports.moc"
