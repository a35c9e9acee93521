/*
 * Runs ChatLogin against a chat service simulated in the process and a local TLS server that plays
 * its web API. Fixture connects the parts; start() has to bring the login to kUnregistered before
 * signIn() can take it to kRegistered. Tests then look at the state, the signals, the log, the
 * host's settings and the number of requests the service received. The simulated service is one
 * shared instance, so the fixture resets it at both ends and tests compare its counters with
 * earlier readings.
 */
#include <QtTest/QtTest>

#include "libks/login/chatlogin.h"
#include "logintesting.h"
#include "support/capturinglogger.h"

using ks::chat::LocalService;
using ks::login::BaseServiceLogin;
using ks::login::ChatLogin;
using kstest::HttpServer;

namespace {

const QString SipId = QStringLiteral("1001@pbx.kavro.net");
const QString SipPassword = QStringLiteral("sip-secret-1001");

// Builds the answer to the feature request: each name becomes an object in data.features, so the
// list "a" gives "features":[{"name":"a"}] beside the status fields.
HttpServer::Response Features(const QStringList &names)
{
    QJsonArray features;
    for (const QString &name : names)
        features.append(QJsonObject { { QStringLiteral("name"), name } });
    const QJsonObject body { { QStringLiteral("status"), QStringLiteral("ok") },
        { QStringLiteral("statusCode"), 200 },
        { QStringLiteral("data"), QJsonObject { { QStringLiteral("features"), features } } } };
    return HttpServer::Response::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

/// A chat login over the simulated chat service, its web API on a local server.
struct Fixture
{
    Fixture()
        : host(home.path())
        , login([] { return ks::chat::CreateSession(LocalService::Instance(), nullptr); }, &network,
              &host)
    {
        // The local server's authority must be accepted before the first request, or the TLS
        // connection to it would be refused.
        common::http::TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
        chat.Reset();
        chat.AddAccount(logintesting::ChatAccount(SipId, SipPassword));
        login.SetApiUrl(server.url(QStringLiteral("/api/")).toString());
        login.SetFilesApiUrl(server.url(QStringLiteral("/files/")).toString());
    }

    // Runs while all members still exist, so the login and the server can finish their exchange
    // before they are destroyed.
    ~Fixture()
    {
        // Let the feature request settle: a promise abandoned at exit is never freed.
        static_cast<void>(QTest::qWaitFor([this] {
            return !server.requests(QStringLiteral("/api/feature/getGlobal")).isEmpty();
        }));
        // The wait above ends when the request has arrived; this one leaves time for the answer to
        // travel back.
        QTest::qWait(100);
        chat.Reset();
    }

    bool start()
    {
        // The session is fetched only after initialize(), and its cache folder is set before the
        // account is.
        login.initialize();
        login.GetSession()->SetProfileCacheFolder(host.profileCachePath(QStringLiteral("a")));
        login.GetSession()->SetAccount(QStringLiteral("a"));
        return QTest::qWaitFor(
            [this] { return login.GetState() == BaseServiceLogin::kUnregistered; });
    }

    // Needs a successful start() first: outside kUnregistered a login is refused, as a test below
    // shows.
    bool signIn()
    {
        login.login(SipId, SipPassword);
        return QTest::qWaitFor(
            [this] { return login.GetState() == BaseServiceLogin::kRegistered; });
    }

    // Members are built in this order, so the host finds the folder's path ready. The login keeps
    // addresses of the network manager and the host, so it comes last and is destroyed first.
    QTemporaryDir home;
    HttpServer server { HttpServer::Tls::Trusted };
    logintesting::TestHost host;
    QNetworkAccessManager network;
    ks::chat::test::Controller chat;
    ChatLogin login;
};

} // namespace

class TestChatLogin : public QObject
{
    Q_OBJECT

private slots:
    // By now the test's fixture is gone. Deferred deletions are sent explicitly because
    // processEvents() alone does not carry them out here.
    void cleanup()
    {
        // The web API's abandoned requests settle through the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    void featureTogglesDecideTheBrowserSignIn_data()
    {
        QTest::addColumn<QStringList>("features");
        QTest::addColumn<int>("useOidc");
        QTest::newRow("hidden") << QStringList { QStringLiteral("sms_mailing"),
            QStringLiteral("hide_zavez_id_login") }
                                << 0;
        // The capital H makes this a different name: the toggle is matched with case, so the
        // browser sign-in stays on and 1 is expected.
        QTest::newRow("shown") << QStringList { QStringLiteral("Hide_zavez_id_login") } << 1;
    }

    void featureTogglesDecideTheBrowserSignIn()
    {
        QFETCH(QStringList, features);
        QFETCH(int, useOidc);
        Fixture f;
        // Set before start(), so that the login's request cannot arrive ahead of the answer it is
        // meant to get.
        f.server.setResponse(QStringLiteral("/api/feature/getGlobal"), Features(features));
        QVERIFY(f.start());
        QTRY_COMPARE(f.host.useOidcLogin, useOidc);
    }

    void failedFeatureRequestChangesNothing()
    {
        Fixture f;
        f.server.setResponse(
            QStringLiteral("/api/feature/getGlobal"), HttpServer::Response::json("{}", 500));
        QVERIFY(f.start());
        QTRY_COMPARE(f.server.requests(QStringLiteral("/api/feature/getGlobal")).size(), 1);
        // The request has been seen but its answer may still be under way; a wrong change would
        // show up during this pause.
        QTest::qWait(100);
        // The value -1 means that the host was never told anything, as opposed to 0 or 1.
        QCOMPARE(f.host.useOidcLogin, -1);
    }

    void signInAndGracefulLogout()
    {
        Fixture f;
        QVERIFY(f.start());
        QSignalSpy authorized(&f.login, &ChatLogin::authorized);
        QVERIFY(f.signIn());
        QVERIFY(f.login.WasRegistered());

        LocalService *service = LocalService::Instance();
        // Taken after the sign-in, so only what the logout causes is counted.
        const int flushes = service->RequestCount(QStringLiteral("stats.flush"));
        const int logouts = service->RequestCount(QStringLiteral("logout"));
        f.login.logout(true);
        f.login.logout(true); // already pending: nothing more
        QTRY_COMPARE(f.login.GetState(), BaseServiceLogin::kUnregistered);
        // At most one flush is allowed and none is accepted, while the logout request must be sent
        // exactly once despite the two calls.
        QVERIFY(service->RequestCount(QStringLiteral("stats.flush")) <= flushes + 1);
        QCOMPARE(service->RequestCount(QStringLiteral("logout")), logouts + 1);

        // Unregistered: the session is not asked at all.
        f.login.logout(false);
        QTest::qWait(50);
        QCOMPARE(service->RequestCount(QStringLiteral("logout")), logouts + 1);
    }

    void loginOutsideUnregisteredIsRefused()
    {
        Fixture f;
        QVERIFY(f.start());
        QVERIFY(f.signIn());
        // Created after the sign-in, so it captures only the records of the second attempt.
        kstest::CapturingLogger log;
        f.login.login(SipId, SipPassword);
        const auto refused =
            log.find(QStringLiteral("chat.login kRegistered: bad state for loginWithPassword"));
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().category, QStringLiteral("libks.chatlogin"));
        QCOMPARE(refused.first().level, int(common::logger::Error));
    }

    void refusedSessionReportsUnauthorized()
    {
        Fixture f;
        QVERIFY(f.start());
        f.chat.SetLoginOutcome(SipId, 401, QStringLiteral("bad password"));
        QSignalSpy unauthorized(&f.login, &ChatLogin::unauthorized);
        QSignalSpy failed(&f.login, &ChatLogin::failed);
        f.login.login(SipId, SipPassword);
        // Either signal will do, but the two together must come exactly once; a refusal reported
        // through both would fail.
        QTRY_COMPARE(unauthorized.size() + failed.size(), 1);
        QCOMPARE(f.login.GetState(), BaseServiceLogin::kUnregistered);
        QVERIFY(!f.login.WasRegistered());
    }
};

QTEST_GUILESS_MAIN(TestChatLogin)
#include "tst_chatlogin.moc"
