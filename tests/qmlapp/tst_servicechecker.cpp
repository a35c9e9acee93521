/*
 * Runs a ServiceChecker against a local HTTP server and checks how it folds one answer per service
 * code into a single enabled flag. init() runs before each test, so a test starts with its own
 * server, environment and client. serve() then sets how the server answers, and has to come before
 * the checker holds both a client and a list of services, because that is when the requests go
 * out. The tests wait for busy() to fall before reading the result, and count the requests from
 * the server's own log.
 */
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "apifixture.h"
#include "qmlapp/services/servicechecker.h"
#include "support/fakes/webapiservice.h"
#include "support/httpserver.h"
#include "webapi/apiclient/apienvironment.h"
#include "webapi/apiclient/client.h"

using QmlApp::ServiceChecker;

class TestServiceChecker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void combinesTheAnswers_data();
    void combinesTheAnswers();
    void nothingToAskSendsNothing();
    void aFailedRequestDisables();
    void onlyTheNewestBatchDecides();

private:
    /// Answers "/isServiceEnabled" from the codes the test enables; a code in `failing` fails.
    void serve(const QStringList &enabled, const QStringList &failing = {}, int delayMs = 0);
    int requests() const;

    // Members are destroyed in reverse order, so the client goes before the environment it was
    // given a raw pointer to, and the server goes last.
    std::unique_ptr<kstest::HttpServer> m_server;
    std::unique_ptr<apitest::Environment> m_environment;
    std::unique_ptr<ChatApi::Client> m_client;
};

void TestServiceChecker::init()
{
    m_server = std::make_unique<kstest::HttpServer>();
    QString url = m_server->url(QStringLiteral("/")).toString();
    url.chop(1); // the client joins "/isServiceEnabled" to it
    m_environment = std::make_unique<apitest::Environment>(url);
    m_client = std::make_unique<ChatApi::Client>(m_environment.get());
    // A failure here makes Qt Test skip the test function, so no test runs with a client that is
    // not ready.
    QVERIFY(m_client->isReady());
}

void TestServiceChecker::serve(const QStringList &enabled, const QStringList &failing, int delayMs)
{
    // The lists are captured by value because the handler runs after serve() has returned, when
    // references to its arguments would dangle.
    m_server->setHandler(QStringLiteral("/isServiceEnabled"),
        [enabled, failing, delayMs](const kstest::HttpServer::Request &request) {
            // A body that is not a JSON object, or has no such key, gives an empty code here and
            // not an error.
            const QString code =
                QJsonDocument::fromJson(request.body).object().value("serviceCode").toString();
            // This check comes before the enabled one, so a code in both lists fails.
            // aFailedRequestDisables() relies on that for "B".
            if (failing.contains(code))
                return kstest::HttpServer::Response(500);
            kstest::HttpServer::Response response(200,
                kstest::WebApiService::envelope(
                    QJsonObject { { "status", enabled.contains(code) } }));
            return delayMs > 0 ? response.delayed(delayMs) : response;
        });
}

int TestServiceChecker::requests() const
{
    return int(m_server->requests().size());
}

void TestServiceChecker::combinesTheAnswers_data()
{
    // The condition travels as an int, so the enum needs no metatype of its own; the test casts it
    // back.
    QTest::addColumn<int>("condition");
    QTest::addColumn<QStringList>("enabledCodes");
    QTest::addColumn<bool>("enabled");
    const QStringList codes { "A", "B" };
    // With "A" alone enabled the server answers true for A and false for B, which makes AllOf
    // false and AnyOf true.
    QTest::newRow("all of, one off") << int(ServiceChecker::AllOf) << QStringList { "A" } << false;
    QTest::newRow("any of, one on") << int(ServiceChecker::AnyOf) << QStringList { "A" } << true;
    QTest::newRow("all of, all on") << int(ServiceChecker::AllOf) << codes << true;
    QTest::newRow("any of, none on") << int(ServiceChecker::AnyOf) << QStringList {} << false;
}

void TestServiceChecker::combinesTheAnswers()
{
    QFETCH(int, condition);
    QFETCH(QStringList, enabledCodes);
    QFETCH(bool, enabled);
    serve(enabledCodes);
    ServiceChecker checker;
    checker.setCondition(ServiceChecker::Condition(condition));
    checker.setServices({ "A", "B" });
    checker.setClient(m_client.get());
    // busy() has to be true as soon as the client is set. Otherwise the wait below could pass
    // before a batch had begun.
    QVERIFY(checker.busy());
    QTRY_VERIFY(!checker.busy());
    QCOMPARE(checker.enabled(), enabled);
    // One request per code, so setting the condition and the list before there was a client cost
    // nothing extra.
    QCOMPARE(requests(), 2);
    // An equal list asks nothing again.
    QSignalSpy servicesChanged(&checker, &ServiceChecker::servicesChanged);
    checker.setServices({ "A", "B" });
    QCOMPARE(servicesChanged.count(), 0);
    QCOMPARE(checker.busy(), false);
}

void TestServiceChecker::nothingToAskSendsNothing()
{
    serve({ "A" });
    ServiceChecker checker;
    checker.setCondition(ServiceChecker::AnyOf);
    checker.setClient(m_client.get());
    QVERIFY(!checker.busy());
    QVERIFY(!checker.enabled());
    // Requests travel through the event loop, so a count taken at once would be 0 even if one had
    // been started.
    QTest::qWait(50);
    QCOMPARE(requests(), 0);
}

void TestServiceChecker::aFailedRequestDisables()
{
    serve({ "A", "B" }, { "B" });
    ServiceChecker checker;
    // Under AnyOf the answer for A would be enough to enable. The false result below therefore
    // comes from the failure of B, not from the way the answers combine.
    checker.setCondition(ServiceChecker::AnyOf);
    checker.setServices({ "A", "B" });
    checker.setClient(m_client.get());
    QTRY_VERIFY(!checker.busy());
    QVERIFY(!checker.enabled());
}

void TestServiceChecker::onlyTheNewestBatchDecides()
{
    // The first batch answers late: it must neither end the second's wait nor overwrite it.
    serve({ "A" }, {}, 600);
    ServiceChecker checker;
    checker.setCondition(ServiceChecker::AllOf);
    checker.setServices({ "A" });
    checker.setClient(m_client.get());
    serve({ "A" }, {}, 0);
    // B is not enabled, so this batch must end in false, while the first one, asking for A, would
    // end in true. The differing results show which batch decided.
    checker.setServices({ "B" });
    QVERIFY(checker.busy());
    QTRY_VERIFY(!checker.busy());
    QVERIFY(!checker.enabled());
    QTest::qWait(900); // the first batch's late answer (A enabled) arrives
    QVERIFY(!checker.enabled());
    QVERIFY(!checker.busy());
}

QTEST_GUILESS_MAIN(TestServiceChecker)
#include "tst_servicechecker.moc"
