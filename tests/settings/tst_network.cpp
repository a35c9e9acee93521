/*
 * Checks how Network applies proxy settings and how its connection check turns an HTTP answer or a
 * failure into a promise. The proxy tests pass a ProxySettings value, directly or through a source
 * callback, and then read back both the manager's own proxy and the process-wide one. The
 * connection tests point Network at a test HttpServer, let outcomeOf() spin the event loop until
 * the promise settles, and then look at the requests the server recorded and the lines that were
 * logged. The application proxy and the extra CA list are shared by the whole process, so the
 * first is reset after each test and the second is set once at the start.
 */
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtTest/QtTest>

#include "common/http/tlstrust.h"
#include "settings/network/network.h"
#include "support/capturinglogger.h"
#include "support/httpserver.h"
#include "support/temphome.h"

using kstest::HttpServer;

// Data columns carry their values through the meta-type system, so addColumn and QFETCH need this
// declaration to handle ProxySettings.
Q_DECLARE_METATYPE(ProxySettings)

namespace {

// Shared by the settings and the log check, so that a plain text search finds the password in any
// captured record.
const QString kPassword = QStringLiteral("pr0xy-Pa55word");

/// Resolves the promise by spinning the event loop; fails the test if it rejected.
bool outcomeOf(const QtPromise::QPromise<bool> &promise, bool *rejected = nullptr)
{
    bool value = false;
    bool failed = false;
    // The lambdas capture locals by reference, which holds because wait() does not return before
    // one of them has run. A rejection leaves value at false, just like a promise that resolved
    // with false; only the rejected flag tells the two apart.
    promise.then([&](bool result) { value = result; }).fail([&] { failed = true; }).wait();
    if (rejected)
        *rejected = failed;
    return value;
}

} // namespace

class TestNetwork : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other tests. Servers started with Tls::Trusted depend on this authority
    // being accepted; the self-signed server has to stay outside it.
    void initTestCase()
    {
        common::http::TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
    }

    // Runs after every test function and data row. applyProxySettings() changes the application
    // proxy, and a leftover one would redirect the requests of later tests.
    void cleanup() { QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy)); }

    void ownsItsManager()
    {
        auto network = std::make_unique<Network>();
        QPointer<QNetworkAccessManager> manager(network->networkAccessManager());
        QVERIFY(manager);
        // Without a parent, Qt's object tree will not delete the manager, so its end has to come
        // from Network itself.
        QVERIFY(!manager->parent());
        network.reset();
        // No event loop runs between reset() and this check, so a deletion merely posted with
        // deleteLater() would not pass.
        QVERIFY(manager.isNull());
    }

    void appliesProxyToManagerAndApplication_data()
    {
        QTest::addColumn<ProxySettings>("settings");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");

        // Host, user and password are filled in every row, so an empty expected value proves that
        // Network left the field out, not that it was never given.
        const auto proxy = [](bool enabled, int port, bool authentication) {
            ProxySettings settings;
            settings.enabled = enabled;
            settings.host = QStringLiteral("proxy.test");
            settings.port = port;
            settings.authentication = authentication;
            settings.user = QStringLiteral("anna");
            settings.password = kPassword;
            return settings;
        };
        QTest::newRow("full") << proxy(true, 3128, true) << int(QNetworkProxy::HttpProxy)
                              << "proxy.test" << 3128 << "anna" << kPassword;
        // QNetworkProxy keeps the port as an unsigned 16-bit number, so -1 passed straight on
        // would come out as 65535; 0 is expected instead.
        QTest::newRow("port not set")
            << proxy(true, -1, false) << int(QNetworkProxy::HttpProxy) << "proxy.test" << 0 << ""
            << "";
        QTest::newRow("port zero")
            << proxy(true, 0, false) << int(QNetworkProxy::HttpProxy) << "proxy.test" << 0 << ""
            << "";
        QTest::newRow("credentials without authentication")
            << proxy(true, 8080, false) << int(QNetworkProxy::HttpProxy) << "proxy.test" << 8080
            << ""
            << "";
        // Turning the proxy off has to drop the host and port 3128 too, not just change the type.
        QTest::newRow("disabled") << proxy(false, 3128, true) << int(QNetworkProxy::NoProxy) << ""
                                  << 0 << ""
                                  << "";
    }

    void appliesProxyToManagerAndApplication()
    {
        QFETCH(ProxySettings, settings);
        QFETCH(int, type);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, user);
        QFETCH(QString, password);

        kstest::CapturingLogger logger;
        Network network;
        network.applyProxySettings(settings);
        for (const QNetworkProxy &proxy :
            { network.networkAccessManager()->proxy(), QNetworkProxy::applicationProxy() }) {
            QCOMPARE(int(proxy.type()), type);
            QCOMPARE(proxy.hostName(), host);
            QCOMPARE(int(proxy.port()), port);
            QCOMPARE(proxy.user(), user);
            QCOMPARE(proxy.password(), password);
        }
        // Without any record the password check below would pass while proving nothing.
        QVERIFY(!logger.records().isEmpty());
        QVERIFY(!logger.anyContains(kPassword));
    }

    void disablingReplacesEarlierProxy()
    {
        ProxySettings settings;
        settings.enabled = true;
        settings.host = QStringLiteral("proxy.test");
        settings.port = 3128;
        // Captures by reference, so the change to settings.enabled further down is seen by the
        // next applyProxySettings() without arguments. The settings are declared before the
        // network and therefore outlive it.
        auto source = [&settings] { return settings; };
        Network network(source);
        network.applyProxySettings();
        QCOMPARE(network.networkAccessManager()->proxy().type(), QNetworkProxy::HttpProxy);

        settings.enabled = false;
        network.applyProxySettings();
        QCOMPARE(network.networkAccessManager()->proxy().type(), QNetworkProxy::NoProxy);
        QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);

        // Without a settings source there is no proxy either.
        Network bare;
        // Set by someone other than this Network, to show that applying replaces whatever proxy is
        // in place.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "other", 1));
        bare.applyProxySettings();
        QCOMPARE(bare.networkAccessManager()->proxy().type(), QNetworkProxy::NoProxy);
        QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
    }

    void requestsGoThroughTheProxy()
    {
        HttpServer proxy;
        HttpServer origin;
        proxy.setResponse(QStringLiteral("/time"), HttpServer::Response(200, "12345"));

        ProxySettings settings;
        settings.enabled = true;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = proxy.port();
        Network network;
        network.applyProxySettings(settings);
        network.setConnectionCheckUrl(origin.url(QStringLiteral("/time")));

        QVERIFY(outcomeOf(network.checkConnection()));
        // The proxy answers /time itself, so a true result together with an untouched origin shows
        // the route that was taken.
        QCOMPARE(proxy.requests(QStringLiteral("/time")).size(), 1);
        QVERIFY(origin.requests().isEmpty());
    }

    void checkConnection_data()
    {
        QTest::addColumn<HttpServer::Response>("response");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<int>("httpCode");

        QTest::newRow("200 with any body") << HttpServer::Response(200, "not json") << true << 0;
        QTest::newRow("204 empty") << HttpServer::Response(204) << true << 0;
        QTest::newRow("404") << HttpServer::Response(404) << false << 404;
        QTest::newRow("500") << HttpServer::Response(500) << false << 500;
        // No status line ever arrives, so the code expected in the log is 0.
        QTest::newRow("connection dropped") << HttpServer::Response::drop() << false << 0;
    }

    void checkConnection()
    {
        QFETCH(HttpServer::Response, response);
        QFETCH(bool, expected);
        QFETCH(int, httpCode);

        kstest::CapturingLogger debug;
        HttpServer server(HttpServer::Tls::Trusted);
        server.setResponse(QStringLiteral("/time"), response);
        Network network;
        network.setConnectionCheckUrl(server.url(QStringLiteral("/time")));

        // Starts as true, so the check below passes only if outcomeOf() really reported a promise
        // that was not rejected.
        bool rejected = true;
        QCOMPARE(outcomeOf(network.checkConnection(), &rejected), expected);
        QVERIFY(!rejected);

        const QList<HttpServer::Request> requests = server.requests(QStringLiteral("/time"));
        // A dropped connection is tried once more by the network layer itself.
        QVERIFY(!requests.isEmpty());
        QCOMPARE(requests.first().method, QByteArray("GET"));
        QCOMPARE(requests.first().header("X-Api-Version"), QByteArray("2"));

        const QString line =
            QStringLiteral("Network::checkConnection: HTTP code = %1").arg(httpCode);
        // The line is expected for failures only: the 404 row must log "HTTP code = 404", while
        // the 200 row, whose httpCode is 0, must not log "HTTP code = 0".
        QCOMPARE(debug.contains(line), !expected);
    }

    void checkConnectionFailuresResolveFalse_data()
    {
        QTest::addColumn<int>("tls");
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << int(HttpServer::Tls::None) << true;
        QTest::newRow("untrusted certificate") << int(HttpServer::Tls::SelfSigned) << false;
    }

    void checkConnectionFailuresResolveFalse()
    {
        QFETCH(int, tls);
        QFETCH(bool, refused);
        kstest::CapturingLogger debug;
        HttpServer server { HttpServer::Tls(tls) };
        server.setResponse(QStringLiteral("/time"), HttpServer::Response(200));
        QUrl url = server.url(QStringLiteral("/time"));
        // The refused row's server runs without TLS, so the scheme is forced to give both rows an
        // https address.
        url.setScheme(QStringLiteral("https"));
        if (refused)
            url.setPort(HttpServer::unusedPort());

        Network network;
        network.setConnectionCheckUrl(url);
        bool rejected = true;
        QVERIFY(!outcomeOf(network.checkConnection(), &rejected));
        QVERIFY(!rejected);
        // A failed TLS handshake ends the connection before any HTTP request is sent, and the
        // refused row never reaches this server.
        QVERIFY(server.requests().isEmpty());
        QVERIFY(debug.contains(QStringLiteral("Network::checkConnection: HTTP code = 0")));
    }

    void stalledServerTimesOut()
    {
        HttpServer server(HttpServer::Tls::Trusted);
        server.setResponse(QStringLiteral("/time"), HttpServer::Response::stall());
        Network network;
        network.setConnectionCheckUrl(server.url(QStringLiteral("/time")));
        // The server never answers, so only this shortened limit can end the check.
        network.setConnectionCheckTimeout(200);

        bool rejected = true;
        QVERIFY(!outcomeOf(network.checkConnection(), &rejected));
        QVERIFY(!rejected);
    }

    void networkGoneBeforeAnswerResolvesFalse()
    {
        HttpServer server(HttpServer::Tls::Trusted);
        server.setResponse(QStringLiteral("/time"), HttpServer::Response::stall());
        auto network = std::make_unique<Network>();
        network->setConnectionCheckUrl(server.url(QStringLiteral("/time")));
        const auto promise = network->checkConnection();
        // Waits until the request has reached the server, so that the reset below destroys Network
        // in the middle of a check and not before it was sent.
        QTRY_COMPARE(server.requests().size(), 1);
        network.reset();

        bool rejected = true;
        // The promise outlives its Network and still has to settle; otherwise wait() would not
        // return.
        QVERIFY(!outcomeOf(promise, &rejected));
        QVERIFY(!rejected);
    }

private:
    kstest::TempHome m_home;
};

QTEST_GUILESS_MAIN(TestNetwork)
#include "tst_network.moc"
