/*
 * Follows one report through two server lifetimes against a local HTTPS server. The first upload
 * is answered with an error, so the report stays in the queue file on disk; a second server
 * started on the same folders reads it back and delivers it. The queue file and the archive are
 * all that passes between the two, which is why both are checked in the middle.
 */
#include <QtCore/QThreadPool>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "common/http/tlstrust.h"
#include "diagnosttesting.h"
#include "ksdiagnost/diagnost.h"
#include "ksdiagnost/icrashgenerationserver.h"
#include "ksdiagnost/ireporter.h"
#include "ksdiagnost/server/queuedocument.h"
#include "support/fakes/reportupload.h"
#include "support/httpserver.h"
#include "support/temphome.h"

using namespace diagnosttest;
using namespace ks::diagnost;
using kstest::HttpServer;
using kstest::fakes::ReportUpload;

/// A report from its creation through packing and the send queue to the report server,
/// with the watchdog ending and starting again between queueing and sending.
class EndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<kstest::TempHome>();
        m_data = m_home->path() + QStringLiteral("/data");
        QVERIFY(writeFile(m_data + QStringLiteral("/logs/kavro-solvek.log"), "the client's log\n"));
        common::http::TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
        m_manager = std::make_unique<QNetworkAccessManager>();
    }

    void cleanup()
    {
        // Work still running in the thread pool may use the files below m_home, so it is awaited
        // before anything is taken down.
        QThreadPool::globalInstance()->waitForDone();
        common::http::TlsTrust::SetExtraCaCertificates({});
        m_manager.reset();
        m_home.reset();
    }

    void reportIsSentAgainAfterARestart()
    {
        HttpServer server(HttpServer::Tls::Trusted);
        ReportUpload endpoint(server, QStringLiteral("2024-77"));
        endpoint.Script({ ReportUpload::ServerError() });

        // Start() is not called on this server; creating and sending a report works without it.
        auto first = NewServer(endpoint.BaseUrl(), QStringLiteral("Bearer first-run"));
        IReporter *report = first->NewReport(IClientInfoPtr(), QString(), this);
        QVERIFY(report);
        report->SetUserInfo({ { QStringLiteral("email"), QStringLiteral("anna@example.org") },
            { QStringLiteral("log_request_id"), QStringLiteral("77") },
            { QStringLiteral("is_call_problem"), QStringLiteral("1") } });
        QSignalSpy temporary(report, &IReporter::sendTemporalyFailed);
        report->Start();
        report->Send();
        QTRY_COMPARE_WITH_TIMEOUT(temporary.count(), 1, 30000);
        // Noted now, because the report is deleted before the path is needed again.
        const QString archive = report->ArchivePath();
        QVERIFY(QFileInfo::exists(archive));
        QCOMPARE(endpoint.Uploads().size(), 1);

        // The watchdog ends while the report waits for its next attempt.
        first.reset();
        delete report;
        // The queue is stored as encrypted XML, and its "file" entry is the full path of the
        // archive.
        const QueueDocument::Parsed saved = QueueDocument::FromXml(
            QueueDocument::Decrypt(readFile(m_data + QStringLiteral("/logs/queue.dat"))));
        QCOMPARE(saved.items.size(), 1);
        QCOMPARE(saved.items.first().value(QStringLiteral("file")), archive);

        // The next watchdog sends it, with the server's answer now a ticket.
        endpoint.AnswerTicket(QStringLiteral("2024-77"));
        auto second = NewServer(endpoint.BaseUrl(), QStringLiteral("Bearer second-run"));
        // Starting is enough to send what the queue holds; no report object exists on this side.
        // The endpoint counts both runs, so the second upload makes 2.
        QVERIFY(second->Start());
        QTRY_COMPARE_WITH_TIMEOUT(endpoint.Uploads().size(), 2, 30000);
        const ReportUpload::Upload upload = endpoint.Uploads().last();
        // The header comes from the running server's settings and not from the queue, so a renewed
        // authorization applies to old reports too.
        QCOMPARE(upload.authorization, QByteArray("Bearer second-run"));
        // The user details survived the restart. On the way they are renamed and converted:
        // log_request_id becomes logRequestId, is_call_problem "1" becomes true, and the @ is
        // percent-encoded.
        QCOMPARE(upload.rawQuery,
            QStringLiteral("platform=0&projectId=kavro&email=anna%40example.org&logRequestId=77"
                           "&isCallProblem=true"));
        // Equal bytes in both uploads show that the retry sends the archive as first packed.
        QCOMPARE(upload.content, endpoint.Uploads().first().content);
        // Once sent, the archive is deleted, the queue is empty and the server goes idle.
        QTRY_VERIFY(!QFileInfo::exists(archive));
        QSignalSpy idle(second.data(), &ICrashGenerationServer::idle);
        second->SetIdleTimeout(0);
        QTRY_COMPARE(idle.count(), 1);
        // The file is read once the server is gone, so it is what a next start would find.
        second.reset();
        QCOMPARE(QueueDocument::FromXml(
                     QueueDocument::Decrypt(readFile(m_data + QStringLiteral("/logs/queue.dat"))))
                     .items.size(),
            0);
    }

private:
    QSharedPointer<ICrashGenerationServer> NewServer(const QUrl &url, const QString &authorization)
    {
        auto server = Diagnost::CreateCrashGenerationServer(m_manager.get(),
            QStringLiteral("end-to-end"), m_data + QStringLiteral("/logs"),
            m_data + QStringLiteral("/cache"), m_data + QStringLiteral("/sentry/kavro-solvek"));
        // Idle is off by default here, so that waiting for an upload cannot end in an idle signal;
        // the test turns it on when it wants one.
        server->SetIdleTimeout(-1);
        server->SetUrl(url);
        server->SetHeaders({ { QStringLiteral("Authorization"), authorization } });
        return server;
    }

    std::unique_ptr<kstest::TempHome> m_home;
    QString m_data;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

QTEST_GUILESS_MAIN(EndToEndTest)
#include "tst_endtoend.moc"
