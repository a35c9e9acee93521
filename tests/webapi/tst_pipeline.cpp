#include <QtTest/QtTest>

#include "webapitesting.h"

using namespace ChatApi;
using kstest::HttpServer;
using Response = kstest::HttpServer::Response;
using namespace webapitest;

class TestPipeline : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ServiceFixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<ServiceFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void envelope_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<bool>("fulfilled");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("statusCode");
        QTest::addColumn<QString>("account"); // of `data`
        QTest::addColumn<QStringList>("listAccounts"); // of `dataList`

        const auto reply = [](const char *json, int status = 200) {
            return Response::json(QByteArray(json), status);
        };
        QTest::newRow("object data")
            << reply("{\"status\":\"ok\",\"statusCode\":200,\"data\":{\"account\":\"sms-1\"}}")
            << true << "ok" << 200 << "sms-1" << QStringList();
        QTest::newRow("gzipped")
            << reply("{\"status\":\"ok\",\"statusCode\":200,\"data\":{\"account\":\"sms-1\"}}")
                   .gzipped()
            << true << "ok" << 200 << "sms-1" << QStringList();
        // The service's own refusal inside a 200 is a failure for every caller, which reads
        // it from the body.
        QTest::newRow("service error inside a 200")
            << reply("{\"status\":\"error\",\"statusCode\":2008,\"data\":{}}") << false << "" << 0
            << "" << QStringList();
        QTest::newRow("refusal told by the status alone")
            << reply("{\"status\":\"failed\",\"data\":{\"account\":\"sms-1\"}}") << false << "" << 0
            << "" << QStringList();
        QTest::newRow("error code inside a 200")
            << reply("{\"statusCode\":403,\"data\":{\"account\":\"sms-1\"}}") << false << "" << 0
            << "" << QStringList();
        QTest::newRow("an error named") << reply("{\"status\":\"ok\",\"error\":\"busy\"}") << false
                                        << "" << 0 << "" << QStringList();
        QTest::newRow("array data")
            << reply("{\"status\":\"ok\",\"data\":[{\"account\":\"a\"},\"b\",{\"account\":\"c\"}]}")
            << true << "ok" << 0 << "" << QStringList { "a", "", "c" };
        QTest::newRow("code as text")
            << reply("{\"statusCode\":\"200\"}") << true << "" << 0 << "" << QStringList();
        QTest::newRow("code with a fraction")
            << reply("{\"statusCode\":200.5}") << true << "" << 0 << "" << QStringList();
        QTest::newRow("code out of range")
            << reply("{\"statusCode\":3000000000}") << true << "" << 0 << "" << QStringList();
        QTest::newRow("status not text")
            << reply("{\"status\":1,\"data\":\"x\"}") << true << "" << 0 << "" << QStringList();
        QTest::newRow("JSON but no object")
            << reply("null") << true << "" << 0 << "" << QStringList();
        QTest::newRow("array reply")
            << reply("[{\"account\":\"a\"}]") << true << "" << 0 << "" << QStringList();
        // Nothing to say is a success of defaults.
        QTest::newRow("empty body") << Response(200) << true << "" << 0 << "" << QStringList();
        // Not JSON: a failure, not a success without data.
        QTest::newRow("portal page") << Response(200, "<html><body>Sign in to Wi-Fi</body></html>")
                                     << false << "" << 0 << "" << QStringList();
        QTest::newRow("cut short") << reply("{\"status\":\"ok\",\"data\":{\"acc") << false << ""
                                   << 0 << "" << QStringList();
        QTest::newRow("HTTP error with an envelope")
            << reply("{\"status\":\"error\",\"statusCode\":500}", 500) << false << "" << 0 << ""
            << QStringList();
        QTest::newRow("unauthorised")
            << reply("{\"status\":\"error\"}", 401) << false << "" << 0 << "" << QStringList();
    }

    void envelope()
    {
        QFETCH(Response, response);
        QFETCH(bool, fulfilled);
        QFETCH(QString, status);
        QFETCH(int, statusCode);
        QFETCH(QString, account);
        QFETCH(QStringList, listAccounts);

        m_fixture->server.setResponse(QStringLiteral("/envelope"), response);
        const auto outcome =
            settle(m_fixture->api.makeRequest<Account>(QStringLiteral("/envelope"), QJsonObject()));
        QCOMPARE(outcome.fulfilled, fulfilled);
        if (!fulfilled) {
            QVERIFY(outcome.rejected);
            // The raw reply, not read.
            QCOMPARE(outcome.body, response.body);
            return;
        }
        QCOMPARE(outcome.value.status, status);
        QCOMPARE(outcome.value.statusCode, statusCode);
        QCOMPARE(outcome.value.data.account, account);
        QStringList accounts;
        for (const Account &element : outcome.value.dataList)
            accounts.append(element.account);
        QCOMPARE(accounts, listAccounts);
    }

    void emptyBodyIsSentAsAnEmptyObject()
    {
        m_fixture->api.makeRequest<Empty>(QStringLiteral("/product/getMelodies"), QJsonObject());
        const HttpServer::Request request =
            m_fixture->requestTo(QStringLiteral("/product/getMelodies"));
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, QByteArray("{}"));
    }

    void signOnRepliesComeBare()
    {
        auto promise = m_fixture->api.makeAuthRequest<AuthTokenResponse>(
            kstest::WebApiService::tokenPath(), QJsonObject());
        const auto outcome = settle(promise);
        QVERIFY(outcome.fulfilled);
        QCOMPARE(outcome.value.authToken, kstest::WebApiService::AuthToken);
        const HttpServer::Request request =
            m_fixture->requestTo(kstest::WebApiService::tokenPath());
        QCOMPARE(request.method, QByteArray("GET"));
        QVERIFY(request.body.isEmpty());

        m_fixture->server.setResponse(kstest::WebApiService::tokenPath(), Response(200, "<html/>"));
        QVERIFY(settle(m_fixture->api.makeAuthRequest<AuthTokenResponse>(
                           kstest::WebApiService::tokenPath(), QJsonObject()))
                    .rejected);
    }

    void destroyedApiRejectsWhatIsInFlight()
    {
        m_fixture->server.setResponse(QStringLiteral("/stall"), Response::stall());
        auto api = std::make_unique<Api>(&m_fixture->manager);
        api->setApiUrl(m_fixture->server.url().toString());
        auto pending = api->makeRequest<Empty>(QStringLiteral("/stall"), QJsonObject());
        m_fixture->requestTo(QStringLiteral("/stall"));
        api.reset();
        const auto outcome = settle(pending);
        QVERIFY(outcome.rejected);
        QVERIFY(outcome.contextLost);
    }

    void timeOutRejects()
    {
        m_fixture->server.setResponse(QStringLiteral("/stall"), Response::stall());
        m_fixture->api.setTransferTimeout(200);
        const auto outcome =
            settle(m_fixture->api.makeRequest<Empty>(QStringLiteral("/stall"), QJsonObject()));
        QVERIFY(outcome.rejected);
        QVERIFY(outcome.body.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPipeline)
#include "tst_pipeline.moc"
