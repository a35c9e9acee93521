#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QtTest>

#include "common/http/ihttprequestdata.h"
#include "common/http/tlstrust.h"
#include "support/capturinglogger.h"
#include "support/fakes/vpbxservice.h"
#include "support/httpserver.h"
#include "vpbx/api/request.h"

using ks::vpbx::api::Request;
using kstest::HttpServer;
using kstest::fakes::VpbxService;
using Response = kstest::HttpServer::Response;

namespace {

/// Every outcome of one request.
struct Outcome
{
    explicit Outcome(Request *request)
        : finished(request, &Request::finished)
        , failed(request, &Request::failed)
        , unauthorized(request, &Request::unauthorized)
        , retried(request, &Request::beforeRetryOnAuthorized)
    {
    }
    int reports() const { return int(finished.size() + failed.size()); }
    int code() const { return failed.isEmpty() ? 0 : failed.first().at(0).toInt(); }
    QString text() const { return failed.isEmpty() ? QString() : failed.first().at(1).toString(); }

    QSignalSpy finished;
    QSignalSpy failed;
    QSignalSpy unauthorized;
    QSignalSpy retried;
};

Response Envelope(const QByteArray &json, int status = 200)
{
    return Response::json(json, status);
}

} // namespace

class TestRequest : public QObject
{
    Q_OBJECT

private:
    /// A request to the path, sent; it stays alive for the test (no auto-removal).
    Request *post(const QString &path, int attempts = 1)
    {
        auto *request = new Request(&m_manager, this);
        request->SetUrl(m_server->url(path + QStringLiteral("?auth_token=url-secret")));
        request->SetAttemptCountOnNetworkProblem(attempts);
        request->SetAttemptIntervalOnNetworkProblem(0);
        request->SetTimeout(5);
        auto data = common::http::IHttpRequestDataMap::CreateUrlencodedDataMap();
        data->SetValue(QStringLiteral("auth_token"), QStringLiteral("old-token"));
        request->SetData(data);
        return request;
    }

    QNetworkAccessManager m_manager;
    std::unique_ptr<HttpServer> m_server;

private slots:
    void initTestCase()
    {
        common::http::TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
    }

    void init() { m_server = std::make_unique<HttpServer>(HttpServer::Tls::Trusted); }
    void cleanup()
    {
        qDeleteAll(findChildren<Request *>());
        m_server.reset();
    }

    void envelopeDecides_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unauthorized");

        QTest::newRow("1000") << Envelope(R"({"result":1000,"x":1})") << true << 0 << QString()
                              << false;
        QTest::newRow("1120 as an object")
            << Envelope(R"({"result":{"code":1120}})") << true << 0 << QString() << false;
        QTest::newRow("no result") << Envelope(R"({"data":[]})") << true << 0 << QString() << false;
        QTest::newRow("text result")
            << Envelope(R"({"result":"ok"})") << true << 0 << QString() << false;
        QTest::newRow("empty object") << Envelope("{}") << true << 0 << QString() << false;
        QTest::newRow("1102") << Envelope(R"({"result":1102})") << false << 10001
                              << "Incorrect username, password or accept code" << true;
        QTest::newRow("1102 with the funds mark")
            << VpbxService::insufficientFunds() << false << 10004 << "Insufficient funds" << false;
        QTest::newRow("1103") << Envelope(R"({"result":1103})") << false << 10000
                              << "Incorrect username, password, accept code or token" << true;
        QTest::newRow("1105") << Envelope(R"({"result":1105})") << false << 10002
                              << "Athorization attemps limit is exceeded" << true;
        QTest::newRow("1107") << Envelope(R"({"result":1107})") << false << 10003
                              << "Athorization provider is not available" << false;
        QTest::newRow("1119") << Envelope(R"({"result":1119})") << false << 10004
                              << "Insufficient funds" << false;
        QTest::newRow("1121") << Envelope(R"({"result":1121})") << false << 10006
                              << "Your account is blocked" << true;
        QTest::newRow("1122") << Envelope(R"({"result":1122})") << false << 10007
                              << "Password was reset, set new in personal account" << true;
        QTest::newRow("1123") << Envelope(R"({"result":1123})") << false << 10008
                              << "Password was reset, failed to send new password" << true;
        QTest::newRow("1124") << Envelope(R"({"result":1124})") << false << 10009
                              << "Access from this IP address is restricted" << true;
        QTest::newRow("1125") << Envelope(R"({"result":1125})") << false << 10010
                              << "Two-factor auth enabled, check if you have email/phone specified"
                              << true;
        QTest::newRow("1128") << Envelope(R"({"result":1128,"message":"not yet"})") << false << 1128
                              << "not yet" << false;
        QTest::newRow("1138") << Envelope(R"({"result":1138})") << false << 10011
                              << "Authorization is not available, use SSO" << true;
        QTest::newRow("1139") << Envelope(R"({"result":1139})") << false << 1139
                              << "Authorization by SIP ID is not available" << true;
        QTest::newRow("1140") << Envelope(R"({"result":1140,"message":"expired"})") << false << 1140
                              << "expired" << true;
        QTest::newRow("3107") << Envelope(R"({"result":3107,"message":"bad key"})") << false << 3107
                              << "bad key" << false;
        QTest::newRow("4402") << Envelope(R"({"result":4402})") << false << 10003
                              << "VCS Request timeout" << false;
        QTest::newRow("2230 with a message")
            << Envelope(R"({"result":2230,"message":"m"})") << false << 2230 << "m" << false;
        QTest::newRow("null result") << Envelope(R"({"result":null,"message":""})") << false
                                     << 11100 << "Other error" << false;
        QTest::newRow("object result of another code")
            << Envelope(R"({"result":{"code":2230},"message":"top"})") << false << 11100 << "top"
            << false;
        QTest::newRow("HTTP 401 with an envelope")
            << Envelope(R"({"result":1102})", 401) << false << 10001 << QString() << true;
        QTest::newRow("HTTP 401 without a body")
            << VpbxService::status(401) << false << 401 << QString() << false;
        QTest::newRow("HTTP 403") << VpbxService::status(403) << false << 10000
                                  << "Incorrect username, password, accept code or token" << true;
        QTest::newRow("HTTP 500") << VpbxService::status(500) << false << 500 << QString() << false;
        QTest::newRow("HTTP 503 with an array")
            << VpbxService::status(503, "[1]") << false << 503 << QString() << false;
        QTest::newRow("HTTP 429") << VpbxService::rateLimited(0) << false << 10002 << QString()
                                  << true;
        QTest::newRow("HTTP 204") << VpbxService::status(204) << false << 10000
                                  << "Incorrect username, password, accept code or token" << true;
        QTest::newRow("empty body") << VpbxService::emptyBody() << false << 10003
                                    << "Invalid response from server" << false;
        QTest::newRow("not JSON") << VpbxService::notJson() << false << 10003
                                  << "Invalid response from server" << false;
        QTest::newRow("JSON array")
            << Envelope("[1,2]") << false << 10003 << "Invalid response from server" << false;
    }

    void envelopeDecides()
    {
        QFETCH(Response, response);
        QFETCH(bool, finished);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(bool, unauthorized);

        m_server->setResponse(QStringLiteral("/call"), response);
        Request *request = post(QStringLiteral("/call"));
        Outcome outcome(request);
        QVERIFY(request->Post());
        QTRY_COMPARE(outcome.reports(), 1);
        QCOMPARE(outcome.finished.size(), finished ? 1 : 0);
        QCOMPARE(outcome.code(), code);
        if (!text.isEmpty())
            QCOMPARE(outcome.text(), text);
        QCOMPARE(outcome.unauthorized.size(), unauthorized ? 1 : 0);
        if (unauthorized)
            QCOMPARE(outcome.unauthorized.first().at(0).toInt(), code);
        if (finished)
            QCOMPARE(outcome.finished.first().at(0).toJsonObject(), request->ReplyJson());
        QTest::qWait(0);
        QCOMPARE(outcome.reports(), 1);
        QVERIFY(request->NetworkTime() >= 0);
    }

    void transportFailuresBecomeUnavailable()
    {
        auto *request = new Request(&m_manager, this);
        request->SetUrl(
            QUrl(QStringLiteral("https://127.0.0.1:%1/x").arg(HttpServer::unusedPort())));
        Outcome refused(request);
        QVERIFY(request->Post());
        QTRY_COMPARE(refused.failed.size(), 1);
        QCOMPARE(refused.code(), 10003);
        QVERIFY(!refused.text().isEmpty());

        // A reply slower than the time-out.
        m_server->setResponse(
            QStringLiteral("/slow"), VpbxService::slow(Envelope(R"({"result":1000})"), 5000));
        Request *slow = post(QStringLiteral("/slow"));
        slow->SetTimeout(1);
        Outcome late(slow);
        QVERIFY(slow->Post());
        QTRY_COMPARE_WITH_TIMEOUT(late.failed.size(), 1, 10000);
        QCOMPARE(late.code(), 10003);
        QCOMPARE(late.text(), QStringLiteral("Request timed out"));

        // Nothing can be sent without a network manager.
        auto *orphan = new Request(nullptr, this);
        orphan->SetUrl(m_server->url(QStringLiteral("/x")));
        Outcome unsent(orphan);
        QVERIFY(!orphan->Post());
        QCOMPARE(unsent.code(), 10003);
        QCOMPARE(unsent.text(), QStringLiteral("Unable to send request"));
    }

    void callControlTimeoutIsRetried()
    {
        m_server->setResponses(QStringLiteral("/cmd"),
            { Envelope(R"({"result":4402})"), Envelope(R"({"result":1000})") });
        Request *request = post(QStringLiteral("/cmd"), 2);
        Outcome outcome(request);
        QVERIFY(request->Post());
        QTRY_COMPARE(outcome.finished.size(), 1);
        QCOMPARE(m_server->requests(QStringLiteral("/cmd")).size(), 2);
    }

    void rateLimitBacksOffAndRetries()
    {
        kstest::CapturingLogger logger;
        m_server->setResponses(QStringLiteral("/limited"),
            { VpbxService::rateLimited(0), VpbxService::rateLimited(0),
                Envelope(R"({"result":1000})") });
        Request *request = post(QStringLiteral("/limited"), 3);
        Outcome outcome(request);
        QVERIFY(request->Post());
        QTRY_COMPARE(outcome.finished.size(), 1);
        QCOMPARE(outcome.failed.size(), 0);
        QCOMPARE(m_server->requests(QStringLiteral("/limited")).size(), 3);
        // The server's "Retry-After" sets the pause.
        QCOMPARE(logger.find(QStringLiteral("further attempt waits 0 seconds")).size(), 2);

        // Without it the pause doubles: 1, 2, 4 ... seconds from an interval of 1.
        m_server->setResponses(QStringLiteral("/again"),
            { Response(429, "slow down"), Envelope(R"({"result":1000})") });
        Request *second = post(QStringLiteral("/again"), 2);
        second->SetAttemptIntervalOnNetworkProblem(1);
        Outcome secondOutcome(second);
        QVERIFY(second->Post());
        QTRY_COMPARE(secondOutcome.finished.size(), 1);
        QVERIFY(logger.contains(QStringLiteral("further attempt waits 1 seconds")));
    }

    void refusedTokenWaitsForAuthorisation()
    {
        m_server->setResponses(QStringLiteral("/cmd"),
            { Envelope(R"({"result":1103})"), Envelope(R"({"result":1000})") });
        Request *request = post(QStringLiteral("/cmd"));
        request->SetRepeatOnAuthorize(true);
        connect(request, &Request::beforeRetryOnAuthorized, request, [request] {
            auto data = request->Data().dynamicCast<common::http::IHttpRequestDataMap>();
            data->SetValue(QStringLiteral("auth_token"), QStringLiteral("new-token"));
        });
        Outcome outcome(request);
        QVERIFY(request->Post());
        QTRY_COMPARE(outcome.unauthorized.size(), 1);
        QCOMPARE(outcome.unauthorized.first().at(0).toInt(), 10000);
        QCOMPARE(outcome.failed.size(), 0);

        request->OnAuthorized();
        QTRY_COMPARE(outcome.finished.size(), 1);
        QCOMPARE(outcome.retried.size(), 1);
        const auto sent = m_server->requests(QStringLiteral("/cmd"));
        QCOMPARE(sent.size(), 2);
        QCOMPARE(VpbxService::parameters(sent.at(1)).value(QStringLiteral("auth_token")),
            QStringLiteral("new-token"));
        // A request that does not wait ignores later authorisations.
        request->OnAuthorized();
        QCOMPARE(outcome.retried.size(), 1);
    }

    void waitsAreBounded()
    {
        m_server->setResponse(QStringLiteral("/cmd"), Envelope(R"({"result":1103})"));
        Request *request = post(QStringLiteral("/cmd"));
        request->SetRepeatOnAuthorize(true);
        Outcome outcome(request);
        QVERIFY(request->Post());
        for (int wait = 1; wait <= 2; ++wait) {
            QTRY_COMPARE(outcome.unauthorized.size(), wait);
            QCOMPARE(outcome.failed.size(), 0);
            request->OnAuthorized();
        }
        QTRY_COMPARE(outcome.failed.size(), 1);
        QCOMPARE(outcome.code(), 10000);
        QCOMPARE(outcome.unauthorized.size(), 3);
        QCOMPARE(m_server->requests(QStringLiteral("/cmd")).size(), 3);

        // A wait that nobody ends times out.
        Request *forgotten = post(QStringLiteral("/cmd"));
        forgotten->SetRepeatOnAuthorize(true);
        forgotten->SetAuthWaitTimeout(1);
        Outcome timedOut(forgotten);
        QVERIFY(forgotten->Post());
        QTRY_COMPARE(timedOut.failed.size(), 1);
        QCOMPARE(timedOut.code(), 10003);
        QCOMPARE(timedOut.text(), QStringLiteral("Request timed out"));
    }

    void deferredResendWaitsForTheCaller()
    {
        m_server->setResponses(QStringLiteral("/cmd"),
            { Envelope(R"({"result":1103})"), Envelope(R"({"result":1000})") });
        Request *request = post(QStringLiteral("/cmd"));
        request->SetRepeatOnAuthorize(true);
        connect(request, &Request::beforeRetryOnAuthorized, request, &Request::DeferResend);
        Outcome outcome(request);
        QVERIFY(request->Post());
        QTRY_COMPARE(outcome.unauthorized.size(), 1);
        request->OnAuthorized();
        QTest::qWait(50);
        QCOMPARE(m_server->requests(QStringLiteral("/cmd")).size(), 1);
        request->ResumeResend();
        QTRY_COMPARE(outcome.finished.size(), 1);
        QCOMPARE(m_server->requests(QStringLiteral("/cmd")).size(), 2);
    }

    void repliesReachTheLogWithoutSecrets()
    {
        kstest::CapturingLogger logger;
        m_server->setResponse(QStringLiteral("/auth"),
            Envelope(R"({"result":1000,"auth_token":"tok-SECRET","refresh_token":"ref-SECRET",)"
                     R"("data":["100:sip-SECRET"],"product_id":5})"));
        Request *request = post(QStringLiteral("/auth"));
        Outcome outcome(request);
        QVERIFY(request->Post());
        QTRY_COMPARE(outcome.finished.size(), 1);
        QVERIFY(logger.contains(QStringLiteral("Reply to '")));
        QVERIFY(logger.contains(QStringLiteral("product_id")));
        QVERIFY(!logger.anyContains(QStringLiteral("tok-SECRET")));
        QVERIFY(!logger.anyContains(QStringLiteral("ref-SECRET")));
        QVERIFY(!logger.anyContains(QStringLiteral("url-secret")));

        // Without reply content only the result code is written.
        logger.clear();
        Request *quiet = post(QStringLiteral("/auth"));
        quiet->SetLogReplyContent(false);
        Outcome quietOutcome(quiet);
        QVERIFY(quiet->Post());
        QTRY_COMPARE(quietOutcome.finished.size(), 1);
        QCOMPARE(logger.find(QStringLiteral("Reply to '")).size(), 1);
        QVERIFY(logger.find(QStringLiteral("Reply to '"))
                    .first()
                    .text.endsWith(QLatin1String("': 1000")));
        QVERIFY(!logger.anyContains(QStringLiteral("sip-SECRET")));
    }

    void removesItselfOnceReported()
    {
        m_server->setResponse(QStringLiteral("/ok"), Envelope(R"({"result":1000})"));
        QPointer<Request> request = post(QStringLiteral("/ok"));
        request->SetAutoRemove(true);
        Outcome outcome(request);
        QCOMPARE(request->NetworkTime(), qint64(-1));
        QVERIFY(request->Post());
        QTRY_VERIFY(request.isNull());
        QCOMPARE(outcome.finished.size(), 1);

        // Abandoned while the server stalls: nothing is reported.
        m_server->setResponse(QStringLiteral("/stall"), Response::stall());
        QPointer<Request> abandoned = post(QStringLiteral("/stall"));
        abandoned->SetAutoRemove(true);
        Outcome silent(abandoned);
        QVERIFY(abandoned->Post());
        QTRY_COMPARE(m_server->requests(QStringLiteral("/stall")).size(), 1);
        abandoned->AbortAndAutoRemove();
        QTRY_VERIFY(abandoned.isNull());
        QCOMPARE(silent.reports(), 0);
    }
};

QTEST_MAIN(TestRequest)
#include "tst_request.moc"
