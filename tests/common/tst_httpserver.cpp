// The local HTTP(S) server that the network tests share, checked with a bare
// QNetworkAccessManager so that its own faults are not blamed on the code under test.
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslConfiguration>
#include <QtTest/QtTest>

#include <memory>

#include "support/httpserver.h"

using kstest::HttpServer;
using Response = kstest::HttpServer::Response;

class TestHttpServer : public QObject
{
    Q_OBJECT

private:
    /// Sends and waits for the reply to finish.
    std::unique_ptr<QNetworkReply> fetch(
        QNetworkRequest request, const QByteArray &method = "GET", const QByteArray &body = {})
    {
        request.setTransferTimeout(10000);
        std::unique_ptr<QNetworkReply> reply(m_manager->sendCustomRequest(request, method, body));
        if (!reply->isFinished()) {
            QSignalSpy finished(reply.get(), &QNetworkReply::finished);
            [&] { QVERIFY(finished.wait(15000)); }();
        }
        return reply;
    }

    std::unique_ptr<QNetworkAccessManager> m_manager;

private slots:
    void init() { m_manager = std::make_unique<QNetworkAccessManager>(); }
    void cleanup() { m_manager.reset(); }

    void answersAsScriptedAndRecordsTheRequest()
    {
        HttpServer server;
        QVERIFY(server.isListening());
        server.setResponse("/items",
            Response(201, "made").header("X-Extra", "1").header("Content-Type", "text/plain"));
        QSignalSpy received(&server, &HttpServer::requestReceived);

        QNetworkRequest request(server.url("/items?a=1%262&b=x%20y"));
        request.setRawHeader("X-Token", "secret");
        auto reply = fetch(request, "POST", "payload");

        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
        QCOMPARE(reply->rawHeader("X-Extra"), QByteArray("1"));
        QCOMPARE(reply->readAll(), QByteArray("made"));
        QCOMPARE(received.size(), 1);
        const HttpServer::Request seen = server.requests("/items").value(0);
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.target, QStringLiteral("/items?a=1%262&b=x%20y"));
        QCOMPARE(seen.query(), QStringLiteral("a=1%262&b=x%20y"));
        QCOMPARE(seen.header("x-token"), QByteArray("secret"));
        QCOMPARE(seen.body, QByteArray("payload"));

        QCOMPARE(fetch(QNetworkRequest(server.url("/elsewhere")))
                     ->attribute(QNetworkRequest::HttpStatusCodeAttribute)
                     .toInt(),
            404);
    }

    void successiveRequestsGetTheSequenceAndTheLastRepeats()
    {
        HttpServer server;
        server.setResponses("/s", { Response(503), Response(429), Response(200, "ok") });
        QList<int> statuses;
        for (int i = 0; i < 4; ++i)
            statuses << fetch(QNetworkRequest(server.url("/s")))
                            ->attribute(QNetworkRequest::HttpStatusCodeAttribute)
                            .toInt();
        QCOMPARE(statuses, QList<int>({ 503, 429, 200, 200 }));
        QCOMPARE(server.requests("/s").size(), 4);
    }

    void gzipBodyIsCompressed()
    {
        HttpServer server;
        const QByteArray text = QByteArray("compress me ").repeated(100);
        server.setResponse("/z", Response(200, text).gzipped());

        // Left to itself the manager asks for gzip and inflates.
        QCOMPARE(fetch(QNetworkRequest(server.url("/z")))->readAll(), text);

        QNetworkRequest raw(server.url("/z"));
        raw.setRawHeader("Accept-Encoding", "gzip");
        auto reply = fetch(raw);
        QCOMPARE(reply->rawHeader("Content-Encoding"), QByteArray("gzip"));
        const QByteArray wire = reply->readAll();
        QVERIFY(wire.startsWith("\x1f\x8b"));
        QVERIFY(wire.size() < text.size());
    }

    void rangesOfAResource_data()
    {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::newRow("whole") << QByteArray() << 200 << QByteArray("abcdef") << QByteArray();
        QTest::newRow("from") << QByteArray("bytes=2-") << 206 << QByteArray("cdef")
                              << QByteArray("bytes 2-5/6");
        QTest::newRow("span") << QByteArray("bytes=1-2") << 206 << QByteArray("bc")
                              << QByteArray("bytes 1-2/6");
        QTest::newRow("suffix") << QByteArray("bytes=-2") << 206 << QByteArray("ef")
                                << QByteArray("bytes 4-5/6");
        QTest::newRow("beyond") << QByteArray("bytes=6-") << 416 << QByteArray()
                                << QByteArray("bytes */6");
        QTest::newRow("malformed")
            << QByteArray("lines=1-2") << 200 << QByteArray("abcdef") << QByteArray();
    }

    void rangesOfAResource()
    {
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentRange);
        HttpServer server;
        server.setResponse("/file", Response::resource("abcdef"));
        QNetworkRequest request(server.url("/file"));
        if (!range.isEmpty())
            request.setRawHeader("Range", range);
        auto reply = fetch(request);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        QCOMPARE(reply->readAll(), body);
        QCOMPARE(reply->rawHeader("Content-Range"), contentRange);
    }

    void faultsOnTheConnection_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("received");
        QTest::newRow("delayed") << Response(200, "late").delayed(50) << int(QNetworkReply::NoError)
                                 << QByteArray("late");
        QTest::newRow("trickled") << Response(200, "0123456789").trickled(3, 10)
                                  << int(QNetworkReply::NoError) << QByteArray("0123456789");
        QTest::newRow("truncated")
            << Response(200, "0123456789").truncated(4) << int(QNetworkReply::RemoteHostClosedError)
            << QByteArray("0123");
        QTest::newRow("dropped") << Response::drop() << int(QNetworkReply::RemoteHostClosedError)
                                 << QByteArray();
    }

    void faultsOnTheConnection()
    {
        QFETCH(Response, response);
        QFETCH(int, error);
        QFETCH(QByteArray, received);
        HttpServer server;
        server.setResponse("/f", response);
        auto reply = fetch(QNetworkRequest(server.url("/f")));
        QCOMPARE(int(reply->error()), error);
        QCOMPARE(reply->readAll(), received);
    }

    void stalledAnswerNeverArrives()
    {
        HttpServer server;
        server.setResponse("/hang", Response::stall());
        QNetworkRequest request(server.url("/hang"));
        std::unique_ptr<QNetworkReply> reply(m_manager->get(request));
        QSignalSpy received(&server, &HttpServer::requestReceived);
        QVERIFY(received.wait());
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(!finished.wait(300));
        reply->abort();
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    }

    void closedPortRefuses()
    {
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/").arg(HttpServer::unusedPort()));
        QCOMPARE(fetch(QNetworkRequest(url))->error(), QNetworkReply::ConnectionRefusedError);
    }

    void tlsTrustFollowsTheAuthority()
    {
        HttpServer trusted(HttpServer::Tls::Trusted);
        HttpServer stray(HttpServer::Tls::SelfSigned);
        trusted.setResponse("/", Response(200, "secure"));
        stray.setResponse("/", Response(200, "secure"));
        QCOMPARE(trusted.url().scheme(), QStringLiteral("https"));

        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(HttpServer::authority());
        QNetworkRequest toTrusted(trusted.url());
        toTrusted.setSslConfiguration(configuration);
        QNetworkRequest toStray(stray.url());
        toStray.setSslConfiguration(configuration);

        // Before any connection is made: the manager would reuse an established one.
        QCOMPARE(
            fetch(QNetworkRequest(trusted.url()))->error(), QNetworkReply::SslHandshakeFailedError);
        QCOMPARE(fetch(toStray)->error(), QNetworkReply::SslHandshakeFailedError);
        m_manager->clearConnectionCache(); // a connection keeps the trust it was made with
        auto good = fetch(toTrusted);
        QCOMPARE(good->error(), QNetworkReply::NoError);
        QCOMPARE(good->readAll(), QByteArray("secure"));
    }

    void multipartBodyIsSplitIntoParts()
    {
        HttpServer server;
        server.setResponse("/up", Response(200));
        auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart text;
        text.setRawHeader("Content-Disposition", "form-data; name=\"note\"");
        text.setBody("hello\r\nworld");
        QHttpPart file;
        file.setRawHeader("Content-Disposition", "form-data; name=\"report\"; filename=\"r.zip\"");
        file.setBody(QByteArray("\x00\x01\x02", 3));
        multipart->append(text);
        multipart->append(file);
        QNetworkRequest request(server.url("/up"));
        std::unique_ptr<QNetworkReply> reply(m_manager->post(request, multipart));
        multipart->setParent(reply.get());
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait());

        const auto parts = server.requests("/up").value(0).formParts();
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0].name, QByteArray("note"));
        QVERIFY(!parts[0].hasFileName);
        QCOMPARE(parts[0].body, QByteArray("hello\r\nworld"));
        QCOMPARE(parts[1].name, QByteArray("report"));
        QCOMPARE(parts[1].fileName, QByteArray("r.zip"));
        QCOMPARE(parts[1].body, QByteArray("\x00\x01\x02", 3));
    }
};

QTEST_GUILESS_MAIN(TestHttpServer)
#include "tst_httpserver.moc"
