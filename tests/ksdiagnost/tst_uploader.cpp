/*
 * Runs the report sender against a local HTTP server and checks the address it builds, the form it
 * posts and how it ends or refuses a request. The tests that use the network follow one path:
 * start a server, attach a recording endpoint, point a sender at it through Configure, attach
 * signal spies, then send and wait in the event loop. The archive, its temporary home and the
 * network manager are members renewed around each run, while the extra certificates are
 * process-wide and have to be cleared by hand. Where a test has data rows, its "_data" slot
 * supplies them.
 */
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "common/http/tlstrust.h"
#include "diagnosttesting.h"
#include "ksdiagnost/report/sender.h"
#include "support/capturinglogger.h"
#include "support/fakes/reportupload.h"
#include "support/httpserver.h"
#include "support/temphome.h"

using namespace diagnosttest;
using ks::diagnost::ISender;
using ks::diagnost::Sender;
using kstest::HttpServer;
using kstest::fakes::ReportUpload;

using StringMap = QMap<QString, QString>;

class UploaderTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again for each data row, so no run sees
    // another's archive or connections. A failed check here keeps that run's test function from
    // starting.
    void init()
    {
        m_home = std::make_unique<kstest::TempHome>();
        m_archive = m_home->path() + QStringLiteral("/logs/20240301120000.zip");
        // The space after \x04 matters: a hex escape takes in every hex digit that follows, so a
        // letter from a to f there would change the byte.
        QVERIFY(writeFile(m_archive, QByteArrayLiteral("PK\x03\x04 report archive")));
        m_manager = std::make_unique<QNetworkAccessManager>();
    }

    // Runs after a failed check too, which returns from the test early. The senders are locals of
    // the tests, so they are gone before the manager they point to is deleted.
    void cleanup()
    {
        // The certificate list is set through a static call and outlives the test that filled it;
        // an empty list stops that trust from reaching later tests.
        common::http::TlsTrust::SetExtraCaCertificates({});
        m_manager.reset();
        m_home.reset();
    }

    void targetUrl_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<StringMap>("userInfo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no slash") << "https://files.example/api" << StringMap {}
                                  << "https://files.example/api/upload_bugreps.php"
                                     "?platform=0&projectId=kavro&isCallProblem=false";
        // The base address's own "?old=1" is dropped rather than merged, and its trailing slash is
        // not doubled.
        QTest::newRow("slash and a query of its own")
            << "https://files.example/?old=1" << StringMap {}
            << "https://files.example/upload_bugreps.php"
               "?platform=0&projectId=kavro&isCallProblem=false";
        // Reserved characters inside values must be escaped: a bare "+" is commonly read as a
        // space, and the "&" in "77&x=1" would start a new parameter. The expected parameter order
        // is fixed and differs from the map's, which sorts by key and would put device_id first.
        QTest::newRow("all values")
            << "https://files.example/"
            << StringMap { { "email", "anna+1@example.org" }, { "log_request_id", "77&x=1" },
                   { "device_id", "abc" }, { "is_call_problem", "1" } }
            << "https://files.example/upload_bugreps.php?platform=0&projectId=kavro"
               "&email=anna%2B1%40example.org&logRequestId=77%26x%3D1&deviceId=abc"
               "&isCallProblem=true";
        // An empty value removes its parameter altogether, but isCallProblem is written even so.
        // "yes" is not a number and counts as false.
        QTest::newRow("empty values left out")
            << "https://files.example/"
            << StringMap { { "email", "" }, { "log_request_id", "" }, { "device_id", "" },
                   { "is_call_problem", "yes" } }
            << "https://files.example/upload_bugreps.php"
               "?platform=0&projectId=kavro&isCallProblem=false";
        QTest::newRow("any other number is a call problem")
            << "https://files.example/" << StringMap { { "is_call_problem", "-3" } }
            << "https://files.example/upload_bugreps.php"
               "?platform=0&projectId=kavro&isCallProblem=true";
    }

    void targetUrl()
    {
        QFETCH(QString, base);
        // The alias is needed here: the comma in QMap<QString, QString> would split the macro's
        // arguments.
        QFETCH(StringMap, userInfo);
        QFETCH(QString, expected);
        // FullyEncoded keeps the percent escapes in the text, so the comparison sees exactly what
        // is escaped.
        QCOMPARE(Sender::TargetUrl(QUrl(base), userInfo).toString(QUrl::FullyEncoded), expected);
    }

    void postsTheArchiveAsAForm()
    {
        HttpServer server(HttpServer::Tls::Trusted);
        ReportUpload endpoint(server, QStringLiteral("4711"));
        // Has to come before Send, since the server's certificate is verified against this
        // authority during the handshake.
        common::http::TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
        Sender sender(m_manager.get());
        Configure(sender, endpoint.BaseUrl());
        sender.SetHeaders({ { QStringLiteral("Authorization"), QStringLiteral("Bearer token") },
            { QStringLiteral("User-Agent"), QStringLiteral("Z.EROROV/5.15.1/dev") } });
        QSignalSpy finished(&sender, &ISender::finished);

        QVERIFY(sender.Send());
        // A second Send is refused while the first is under way. The upload count of 1 below
        // confirms that nothing went out twice.
        QVERIFY(!sender.Send());
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toString(),
            QStringLiteral("{\"data\":{\"ticketId\":\"4711\"},\"status\":\"ok\"}"));
        const QList<ReportUpload::Upload> uploads = endpoint.Uploads();
        QCOMPARE(uploads.size(), 1);
        const ReportUpload::Upload &upload = uploads.first();
        // Configure sets only the email and is_call_problem "0", hence no logRequestId or
        // deviceId, and isCallProblem=false.
        QCOMPARE(upload.rawQuery,
            QStringLiteral(
                "platform=0&projectId=kavro&email=anna%40example.org&isCallProblem=false"));
        // No X-Api-Version was passed in SetHeaders, so this is the sender's own value; the next
        // test replaces it.
        QCOMPARE(upload.apiVersion, QByteArray("2"));
        QCOMPARE(upload.authorization, QByteArray("Bearer token"));
        QCOMPARE(upload.userAgent, QByteArray("Z.EROROV/5.15.1/dev"));
        QCOMPARE(upload.partNames, QList<QByteArray> { "userfile" });
        // Only the file name travels, without the folder of the temporary home.
        QCOMPARE(upload.fileName, QByteArray("20240301120000.zip"));
        QCOMPARE(upload.content, readFile(m_archive));
    }

    void callersHeaderReplacesTheApiVersion()
    {
        HttpServer server;
        ReportUpload endpoint(server);
        Sender sender(m_manager.get());
        Configure(sender, endpoint.BaseUrl());
        sender.SetHeaders({ { QStringLiteral("X-Api-Version"), QStringLiteral("3") } });
        QSignalSpy finished(&sender, &ISender::finished);
        QVERIFY(sender.Send());
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(endpoint.Uploads().first().apiVersion, QByteArray("3"));
    }

    // The error column mixes two kinds of number: the first row expects a QNetworkReply error
    // code, the second the HTTP status 429 itself.
    void serverFailures_data()
    {
        QTest::addColumn<HttpServer::Response>("answer");
        QTest::addColumn<int>("error");
        QTest::newRow("server error")
            << ReportUpload::ServerError() << int(QNetworkReply::InternalServerError);
        QTest::newRow("too many requests") << ReportUpload::TooManyRequests() << 429;
        QTest::newRow("no answer") << ReportUpload::Hang() << 4;
    }

    void serverFailures()
    {
        QFETCH(HttpServer::Response, answer);
        QFETCH(int, error);
        HttpServer server;
        ReportUpload endpoint(server);
        endpoint.Script({ answer });
        Sender sender(m_manager.get());
        Configure(sender, endpoint.BaseUrl());
        // Bounds the "no answer" row, where the server never replies and only the sender's timeout
        // can end the request.
        sender.SetTimeout(1);
        QSignalSpy failed(&sender, &ISender::failed);
        QSignalSpy finished(&sender, &ISender::finished);
        QVERIFY(sender.Send());
        // Waits up to 20 seconds instead of QTRY_COMPARE's default of five, to leave room for the
        // slower failures.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 20000);
        QCOMPARE(failed.first().first().toInt(), error);
        QCOMPARE(finished.count(), 0);
        // The request is let go: a new attempt may start.
        QVERIFY(!sender.Abort());
    }

    void unverifiedServerIsNotTrusted()
    {
        // No authority is registered in this test, so the handshake fails and no request reaches
        // the endpoint.
        HttpServer server(HttpServer::Tls::SelfSigned);
        ReportUpload endpoint(server);
        Sender sender(m_manager.get());
        Configure(sender, endpoint.BaseUrl());
        QSignalSpy failed(&sender, &ISender::failed);
        QVERIFY(sender.Send());
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toInt(), int(QNetworkReply::SslHandshakeFailedError));
        QVERIFY(endpoint.Uploads().isEmpty());
    }

    // Each row spoils one input and keeps the other two usable, so the expected log line can only
    // come from that check.
    void refusesWhatCannotBeSent_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<StringMap>("userInfo");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("logLine");
        const StringMap info { { "email", "anna@example.org" } };
        QTest::newRow("missing archive") << "missing.zip" << info << "http://127.0.0.1:1/"
                                         << "does not exists!";
        QTest::newRow("no user information") << QString() << StringMap {} << "http://127.0.0.1:1/"
                                             << "User info is empty!";
        QTest::newRow("no server") << QString() << info << QString() << "Url is invalid: ";
    }

    void refusesWhatCannotBeSent()
    {
        QFETCH(QString, file);
        QFETCH(StringMap, userInfo);
        QFETCH(QString, url);
        QFETCH(QString, logLine);
        kstest::CapturingLogger log;
        Sender sender(m_manager.get());
        // An empty file column stands for the real archive. The rows cannot name it themselves,
        // because the data slot runs before init has set the path for this run.
        sender.SetFile(file.isEmpty() ? m_archive : file, QStringLiteral("dump"));
        sender.SetUserInfo(userInfo);
        sender.SetUrl(QUrl(url));
        QSignalSpy failed(&sender, &ISender::failed);
        QVERIFY(!sender.Send());
        QVERIFY(log.contains(logLine));
        QVERIFY(!sender.Abort());
        // A refusal is told by Send's result and the log, not by the failed signal.
        QCOMPARE(failed.count(), 0);
    }

private:
    // Gives a sender the least it needs to send: an address, an existing file and non-empty user
    // information. Headers and the timeout are left to the tests.
    void Configure(Sender &sender, const QUrl &base)
    {
        sender.SetUrl(base);
        sender.SetFile(m_archive, QStringLiteral("dump"));
        sender.SetUserInfo({ { QStringLiteral("email"), QStringLiteral("anna@example.org") },
            { QStringLiteral("is_call_problem"), QStringLiteral("0") } });
    }

    std::unique_ptr<kstest::TempHome> m_home;
    QString m_archive;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

QTEST_GUILESS_MAIN(UploaderTest)
#include "tst_uploader.moc"
