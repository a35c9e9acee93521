/*
 * Drives ProxyTester over real sockets against two local HTTP servers: one plays the proxy and
 * answers from a script, the other is the host named in the test addresses. init() builds both
 * servers and the address lists before a test, and cleanup() checks that the second server
 * received no request, so a check that goes around the proxy fails the test. Most tests start a
 * check, let the event loop run until finished arrives, then compare the status with the requests
 * the proxy recorded. The _data functions feed the tests of the same name, with a Script saying
 * which path gets which response.
 */
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QtTest>

#include "settings/network/proxytester.h"
#include "support/capturinglogger.h"
#include "support/httpserver.h"
#include "support/temphome.h"

using kstest::HttpServer;

namespace {

using Script = QList<QPair<QString, HttpServer::Response>>;

// Shared by the credentials test, which searches the log for it, and the setter test. It has to
// stay a string that no ordinary log message would contain.
const QString kPassword = QStringLiteral("t3st-Pa55word");

// The Proxy-Authenticate header names the scheme. Without it the client would not know how to send
// the credentials and could not repeat the request.
HttpServer::Response demandAuthentication()
{
    return HttpServer::Response(407).header("Proxy-Authenticate", "Basic realm=\"proxy\"");
}

} // namespace

// Needed for a Script to travel through a test data column. The macro must stand at global scope,
// and the alias hides the comma inside QPair, which would otherwise split the macro argument in
// two.
Q_DECLARE_METATYPE(Script)

class TestProxyTester : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no response or recorded
    // request carries over from one row to the next.
    void init()
    {
        // The local server plays the proxy; the test addresses point at a second local server,
        // which must never be reached directly.
        m_proxy = std::make_unique<HttpServer>();
        m_origin = std::make_unique<HttpServer>();
        QVERIFY(m_proxy->isListening());
        // One test object serves all rows. Without clearing, the second row would try six
        // addresses, three of them with the port of a server that is gone.
        m_addresses.clear();
        m_secureAddresses.clear();
        // The order matters: the rows expect /a to be tried first, then /b, then /c.
        for (const char *path : { "/a", "/b", "/c" }) {
            QUrl url = m_origin->url(QLatin1String(path));
            m_addresses << url.toString();
            // The host, port and path stay the same, but the https scheme makes the client ask the
            // proxy for a tunnel instead of sending it the plain request.
            url.setScheme(QStringLiteral("https"));
            m_secureAddresses << url.toString();
        }
    }

    void cleanup()
    {
        // Must come before the reset, because the recorded requests go away with the server.
        QVERIFY(m_origin->requests().isEmpty());
        m_proxy.reset();
        m_origin.reset();
    }

    // A tester that has never run reports Ok, so Ok on its own does not prove that a check took
    // place.
    void defaults()
    {
        ProxyTester tester;
        QCOMPARE(tester.state(), ProxyTester::Idle);
        QCOMPARE(tester.status(), ProxyTester::Ok);
        QCOMPARE(tester.testAddresses(), ProxyTester::defaultTestAddresses());
        QCOMPARE(tester.testAddresses().size(), 3);
        for (const QString &address : tester.testAddresses())
            QVERIFY(address.startsWith(QLatin1String("https://")));
        QCOMPARE(tester.timeout(), 10000);
        // A list given to the constructor takes the place of the default addresses.
        QCOMPARE(ProxyTester(m_addresses).testAddresses(), m_addresses);
    }

    // The columns are the scripted responses, the paths expected at the proxy in order, and the
    // final status. The status travels as an int, so the enum needs no column type of its own.
    void stopsAtFirstAnsweringAddress_data()
    {
        QTest::addColumn<Script>("script");
        QTest::addColumn<QStringList>("tried");
        QTest::addColumn<int>("status");

        const HttpServer::Response ok(200, "hello");
        QTest::newRow("first answers")
            << Script { { "/a", ok } } << QStringList { "/a" } << int(ProxyTester::Ok);
        QTest::newRow("any status text counts")
            << Script { { "/a", HttpServer::Response(200, "") } } << QStringList { "/a" }
            << int(ProxyTester::Ok);
        // The 404 on /a moves the check on to /b, and the 200 there ends it, so /c must not show
        // up among the requests.
        QTest::newRow("second answers")
            << Script { { "/a", HttpServer::Response(404) }, { "/b", ok } }
            << QStringList { "/a", "/b" } << int(ProxyTester::Ok);
        // Three different failures in a row: 404, 503 and 407. The result is
        // AuthenticationRequired because it comes from /c, not from the first failure.
        QTest::newRow("all fail, last one decides")
            << Script { { "/a", HttpServer::Response(404) }, { "/b", HttpServer::Response(503) },
                   { "/c", demandAuthentication() } }
            << QStringList { "/a", "/b", "/c" } << int(ProxyTester::AuthenticationRequired);
        // No path has a scripted response here, so the server's own answer for unknown paths
        // decides.
        QTest::newRow("not found everywhere")
            << Script {} << QStringList { "/a", "/b", "/c" } << int(ProxyTester::OtherError);
        // A demand for authentication does not end the run early: the other two addresses are
        // still tried.
        QTest::newRow("proxy demands authentication")
            << Script { { "/a", demandAuthentication() }, { "/b", demandAuthentication() },
                   { "/c", demandAuthentication() } }
            << QStringList { "/a", "/b", "/c" } << int(ProxyTester::AuthenticationRequired);
    }

    void stopsAtFirstAnsweringAddress()
    {
        QFETCH(Script, script);
        QFETCH(QStringList, tried);
        QFETCH(int, status);
        for (const auto &step : script)
            m_proxy->setResponse(step.first, step.second);

        ProxyTester tester(m_addresses);
        QSignalSpy finished(&tester, &ProxyTester::finished);
        QSignalSpy states(&tester, &ProxyTester::stateChanged);
        // Empty user and password stand for a proxy used without credentials. The call returns
        // while the check is still running, which the state comparison right after it relies on.
        tester.check(QStringLiteral("127.0.0.1"), m_proxy->port(), QString(), QString());
        QCOMPARE(tester.state(), ProxyTester::Checking);
        QVERIFY(finished.wait());

        // One finished signal for the whole run, however many addresses were tried.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), status);
        QCOMPARE(int(tester.status()), status);
        QCOMPARE(tester.state(), ProxyTester::Idle);
        // One change to Checking and one back to Idle. Moving from one address to the next must
        // not signal a state change.
        QCOMPARE(states.count(), 2);
        QStringList paths;
        for (const HttpServer::Request &request : m_proxy->requests())
            paths << request.path();
        QCOMPARE(paths, tried);
    }

    // Plain and tunnelled requests can fail with different network errors when the proxy refuses
    // the connection, yet both rows must end as ProxyError.
    void proxyRefusing_data()
    {
        QTest::addColumn<bool>("secure");
        QTest::newRow("plain addresses") << false;
        QTest::newRow("tunnelled addresses") << true;
    }

    void proxyRefusing()
    {
        QFETCH(bool, secure);
        ProxyTester tester(secure ? m_secureAddresses : m_addresses);
        QSignalSpy finished(&tester, &ProxyTester::finished);
        // Nothing is expected to listen on this port, so the connection itself fails and no HTTP
        // answer is involved.
        tester.check(QStringLiteral("127.0.0.1"), HttpServer::unusedPort(), QString(), QString());
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().first().value<ProxyTester::Status>(), ProxyTester::ProxyError);
    }

    void errorCodesMapToStatus_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("status");
        // OperationCanceledError stands beside TimeoutError because Qt reports a reply aborted by
        // a transfer timeout as cancelled. ConnectionRefusedError counts as a proxy error since
        // the proxy is the host the client connects to.
        const QList<QPair<int, ProxyTester::Status>> table {
            { QNetworkReply::NoError, ProxyTester::Ok },
            { QNetworkReply::TimeoutError, ProxyTester::Timeout },
            { QNetworkReply::OperationCanceledError, ProxyTester::Timeout },
            { QNetworkReply::ProxyConnectionRefusedError, ProxyTester::ProxyError },
            { QNetworkReply::ProxyConnectionClosedError, ProxyTester::ProxyError },
            { QNetworkReply::ProxyNotFoundError, ProxyTester::ProxyError },
            { QNetworkReply::ProxyTimeoutError, ProxyTester::ProxyError },
            { QNetworkReply::UnknownProxyError, ProxyTester::ProxyError },
            { QNetworkReply::ConnectionRefusedError, ProxyTester::ProxyError },
            { QNetworkReply::UnknownNetworkError, ProxyTester::ProxyError },
            { QNetworkReply::ProxyAuthenticationRequiredError,
                ProxyTester::AuthenticationRequired },
            { QNetworkReply::ContentNotFoundError, ProxyTester::OtherError },
            { QNetworkReply::HostNotFoundError, ProxyTester::OtherError },
            { QNetworkReply::SslHandshakeFailedError, ProxyTester::OtherError },
        };
        // Rows are named by the number of the error code, so NoError runs as row "0". A code
        // listed twice would give two rows the same name.
        for (const auto &row : table)
            QTest::addRow("%d", row.first) << row.first << int(row.second);
    }

    void errorCodesMapToStatus()
    {
        QFETCH(int, error);
        QFETCH(int, status);
        QCOMPARE(int(ProxyTester::statusFor(error)), status);
    }

    // The time limit applies to one address at a time: all three stall, and all three must still
    // have been requested.
    void stalledProxyTimesOut()
    {
        for (const char *path : { "/a", "/b", "/c" })
            m_proxy->setResponse(QLatin1String(path), HttpServer::Response::stall());
        ProxyTester tester(m_addresses);
        // QSignalSpy::wait() gives up after five seconds by default, so the limit must be small
        // enough for three stalled tries to end before that.
        tester.setTimeout(150);
        QSignalSpy finished(&tester, &ProxyTester::finished);
        tester.check(QStringLiteral("127.0.0.1"), m_proxy->port(), QString(), QString());
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().first().value<ProxyTester::Status>(), ProxyTester::Timeout);
        QCOMPARE(m_proxy->requests().size(), 3);
    }

    void credentialsReachTheProxyAndAreNeverLogged()
    {
        // Created before the tester so that messages from the whole life of the tester are
        // captured.
        kstest::CapturingLogger logger;
        // Two responses for the same path, used in turn: the 407 makes the client send its
        // credentials, and the 200 accepts the repeated request.
        m_proxy->setResponses(
            QStringLiteral("/a"), { demandAuthentication(), HttpServer::Response(200) });
        ProxyTester tester(m_addresses);
        QSignalSpy finished(&tester, &ProxyTester::finished);
        tester.check(
            QStringLiteral("127.0.0.1"), m_proxy->port(), QStringLiteral("anna"), kPassword);
        QVERIFY(finished.wait());
        QCOMPARE(tester.status(), ProxyTester::Ok);

        // Basic authentication sends user and password joined by a colon and encoded as Base64.
        const QByteArray expected =
            "Basic " + QStringLiteral("anna:%1").arg(kPassword).toUtf8().toBase64();
        // The first request may go out without credentials, so it is enough that one of the
        // recorded requests carries the header.
        bool sent = false;
        for (const HttpServer::Request &request : m_proxy->requests())
            sent = sent || request.header("Proxy-Authorization") == expected;
        QVERIFY(sent);
        QVERIFY(!logger.anyContains(kPassword));
    }

    // The first check finds no scripted response and leaves OtherError behind, which gives the
    // second check an old failure to clear.
    void statusIsOkWhileChecking()
    {
        ProxyTester tester(m_addresses);
        QSignalSpy finished(&tester, &ProxyTester::finished);
        tester.check(QStringLiteral("127.0.0.1"), m_proxy->port(), QString(), QString());
        QVERIFY(finished.wait());
        QCOMPARE(tester.status(), ProxyTester::OtherError);

        m_proxy->setResponse(QStringLiteral("/a"), HttpServer::Response(200));
        // Attached after the first check, so the count covers the second one alone.
        QSignalSpy statuses(&tester, &ProxyTester::statusChanged);
        // Without arguments the tester reuses the host, port and credentials of the previous call.
        tester.check();
        QCOMPARE(tester.status(), ProxyTester::Ok);
        // This one signal is the change from OtherError to Ok at the start. Ending with Ok changes
        // nothing, so the count is still 1 after the check.
        QCOMPARE(statuses.count(), 1);
        QVERIFY(finished.wait());
        // Each check starts again from the first address.
        QCOMPARE(m_proxy->requests().last().path(), QStringLiteral("/a"));
        QCOMPARE(tester.status(), ProxyTester::Ok);
        QCOMPARE(statuses.count(), 1);
    }

    void noAddressFinishesAtOnce()
    {
        ProxyTester tester(QStringList {});
        QSignalSpy finished(&tester, &ProxyTester::finished);
        tester.check(QStringLiteral("127.0.0.1"), m_proxy->port(), QString(), QString());
        // The signal is emitted inside check() itself. Calling wait() here would run into its time
        // limit, because no second signal follows.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().value<ProxyTester::Status>(), ProxyTester::OtherError);
        QCOMPARE(tester.state(), ProxyTester::Idle);
        QVERIFY(m_proxy->requests().isEmpty());
    }

    void settersSignalOnlyChanges()
    {
        ProxyTester tester;
        QSignalSpy host(&tester, &ProxyTester::hostNameChanged);
        QSignalSpy port(&tester, &ProxyTester::portChanged);
        QSignalSpy user(&tester, &ProxyTester::userChanged);
        QSignalSpy password(&tester, &ProxyTester::passwordChanged);
        QSignalSpy addresses(&tester, &ProxyTester::testAddressesChanged);
        // The first round changes all five values, the second sets the same ones again. A setter
        // that signalled without comparing would be counted twice.
        for (int round = 0; round < 2; ++round) {
            tester.setHostName(QStringLiteral("proxy.test"));
            tester.setPort(3128);
            tester.setUser(QStringLiteral("anna"));
            tester.setPassword(kPassword);
            tester.setTestAddresses(m_addresses);
        }
        for (const QSignalSpy *spy : { &host, &port, &user, &password, &addresses })
            QCOMPARE(spy->count(), 1);
    }

    void proxyOfTheProgramIsUntouched()
    {
        // Set explicitly so that the comparison at the end has a known starting value, whatever
        // the environment configures.
        const QNetworkProxy before(QNetworkProxy::NoProxy);
        QNetworkProxy::setApplicationProxy(before);
        m_proxy->setResponse(QStringLiteral("/a"), HttpServer::Response(200));
        ProxyTester tester(m_addresses);
        QSignalSpy finished(&tester, &ProxyTester::finished);
        tester.check(QStringLiteral("127.0.0.1"), m_proxy->port(), QString(), QString());
        QVERIFY(finished.wait());
        QCOMPARE(QNetworkProxy::applicationProxy(), before);
    }

    void checkProxyKeepsTesterForTheContinuation_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("status");
        QTest::newRow("reachable") << true << int(ProxyTester::Ok);
        QTest::newRow("refused") << false << int(ProxyTester::ProxyError);
    }

    void checkProxyKeepsTesterForTheContinuation()
    {
        QFETCH(bool, reachable);
        QFETCH(int, status);
        m_proxy->setResponse(QStringLiteral("/a"), HttpServer::Response(200));
        const quint16 port = reachable ? m_proxy->port() : HttpServer::unusedPort();

        // A QPointer turns null when its object is deleted, which lets the test see the end of a
        // tester it does not own.
        QPointer<ProxyTester> tester;
        int seen = -1;
        bool done = false;
        // The continuation writes into locals of this function and runs while QTRY_VERIFY below
        // keeps the event loop going.
        ProxyTester::checkProxy(
            QStringLiteral("127.0.0.1"), port, QString(), QString(), m_addresses)
            .then([&](ProxyTester *result) {
                tester = result;
                seen = result->status(); // the tester is still alive here
                // A failed comparison returns from the lambda only. Then done stays false and the
                // QTRY_VERIFY outside fails as well.
                QCOMPARE(result->hostName(), QStringLiteral("127.0.0.1"));
                QCOMPARE(result->port(), port);
                done = true;
            });
        QTRY_VERIFY(done);
        QCOMPARE(seen, status);
        // The tester goes away by itself some time after the continuation has returned, so callers
        // must neither delete it nor keep the pointer.
        QTRY_VERIFY(tester.isNull());
    }

private:
    kstest::TempHome m_home;
    // Held by pointer so that init() can replace the server, and with it the port, between tests.
    std::unique_ptr<HttpServer> m_proxy;
    std::unique_ptr<HttpServer> m_origin;
    QStringList m_addresses;
    // Reached through a tunnel, as the real test addresses are: a proxy refusal is then
    // reported as such.
    QStringList m_secureAddresses;
};

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestProxyTester)
#include "tst_proxytester.moc"
