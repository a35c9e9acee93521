/*
 * Sends requests through a RequestDispatcher to local HTTP servers and checks both what arrived
 * and how the promise settled. Ordinary requests go under /api with credentials and identity
 * headers, sign-on requests under /auth without them, and one server plays both sides. A test sets
 * a reply for a path, sends, and reads the recorded request or the outcome, which holds a value on
 * success and a body on failure. The server and the manager last for the whole run, while the
 * dispatcher is made anew for each test, so credentials, limits and timeouts do not carry over.
 */
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QtTest>

#include "common/http/tlstrust.h"
#include "common/tools/qcompressor.h"
#include "webapi/apitransport/requestdispatcher.h"
#include "webapitesting.h"

using ChatApi::Request;
using ChatApi::RequestDispatcher;
using kstest::HttpServer;
using Response = kstest::HttpServer::Response;
using namespace webapitest;

namespace {

// The default body is an empty JSON object, enough for tests that look at something other than the
// body.
Request requestTo(const QString &path, const QByteArray &body = "{}")
{
    Request request;
    request.setPath(path);
    request.setBody(body);
    return request;
}

// The body is empty by default, unlike in requestTo(), because for sign-on requests an empty body
// is what selects GET. The flag selects the sign-on address and leaves out the API headers.
Request authRequestTo(const QString &path, const QByteArray &body = QByteArray())
{
    Request request = requestTo(path, body);
    request.setAuthRequest(true);
    return request;
}

// Used both to make replies and to state the expected bytes where a reply must stay compressed.
QByteArray gzip(const QByteArray &data)
{
    QByteArray out;
    tools::QCompressor::gzipCompress(data, out);
    return out;
}

} // namespace

class TestDispatcher : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the dispatcher goes before the manager it points
    // to.
    HttpServer m_server;
    QNetworkAccessManager m_manager;
    std::unique_ptr<RequestDispatcher> m_dispatcher;

    // Runs the event loop until the promise settles, so when it returns the reply has been handled
    // or refused.
    Settled<QByteArray> send(const Request &request) { return settle(m_dispatcher->send(request)); }

    /// A reply of `size` bytes is refused, leaving nothing, under a 1 MiB limit, and read
    /// under `readLimit`.
    void refusedThenRead(const QString &path, qsizetype size, qsizetype readLimit)
    {
        // The same reply is asked for twice with nothing but the limit changed, so the refusal can
        // have no other cause. A failed check in here leaves just this helper, which is why the
        // callers have it as their last step.
        m_dispatcher->setMaxReplySize(1024 * 1024);
        const auto outcome = send(requestTo(path));
        QVERIFY(outcome.rejected);
        // An HTTP error hands its body to the caller, but a reply over the limit must not pass on
        // even the part already read.
        QVERIFY(outcome.body.isEmpty());

        m_dispatcher->setMaxReplySize(readLimit);
        const auto read = send(requestTo(path));
        QVERIFY(read.fulfilled);
        QCOMPARE(read.value.size(), size);
    }

private slots:
    // Clearing the recorded requests lets tests count from zero and take first() as their own
    // request, though the server is shared.
    void init()
    {
        m_server.clearRequests();
        m_dispatcher = std::make_unique<RequestDispatcher>(&m_manager);
        m_dispatcher->setApiBaseUrl(m_server.url(QStringLiteral("/api")).toString());
        m_dispatcher->setAuthBaseUrl(m_server.url(QStringLiteral("/auth")).toString());
        m_server.setResponse(QStringLiteral("/api/ping"), Response::json("{\"ok\":true}"));
    }

    void baseAddressesLoseOneTrailingSlash_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::newRow("none") << "https://api.example/v2"
                              << "https://api.example/v2";
        QTest::newRow("one") << "https://api.example/v2/"
                             << "https://api.example/v2";
        // One slash is taken, not all of them: an address ending in two keeps one.
        QTest::newRow("two") << "https://api.example/v2//"
                             << "https://api.example/v2/";
        QTest::newRow("empty") << ""
                               << "";
    }

    // Both setters get the same input, so that the API and the sign-on address follow one rule. An
    // empty address has to come through as empty.
    void baseAddressesLoseOneTrailingSlash()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        m_dispatcher->setApiBaseUrl(given);
        m_dispatcher->setAuthBaseUrl(given);
        QCOMPARE(m_dispatcher->apiBaseUrl(), stored);
        QCOMPARE(m_dispatcher->authBaseUrl(), stored);
    }

    void requestGoesToItsAddress_data()
    {
        QTest::addColumn<bool>("auth");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("target");
        QTest::newRow("ordinary") << false << "/ping"
                                  << "/api/ping";
        QTest::newRow("sign-on, relative") << true << "/sso/oidc/.well-known/openid-configuration"
                                           << "/auth/sso/oidc/.well-known/openid-configuration";
        // A sign-on path that is already a whole address is used as it is: the target is /token,
        // without the /auth base in front.
        QTest::newRow("sign-on, whole address")
            << true << m_server.url(QStringLiteral("/token")).toString() << "/token";
        // Only the lower-case scheme marks a whole address.
        QTest::newRow("sign-on, capitals") << true << "HTTP/elsewhere"
                                           << "/authHTTP/elsewhere";
        QTest::newRow("query is the caller's") << false << "/ping?page=2"
                                               << "/api/ping?page=2";
    }

    // Some of these paths have no reply set, so the outcome is ignored and just the address that
    // reached the server is compared. The path is appended to the base as plain text: "/auth" and
    // "HTTP/elsewhere" give "/authHTTP/elsewhere", with no slash put between.
    void requestGoesToItsAddress()
    {
        QFETCH(bool, auth);
        QFETCH(QString, path);
        QFETCH(QString, target);
        send(auth ? authRequestTo(path) : requestTo(path));
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests().first().target, target);
    }

    void ordinaryRequestHeaders()
    {
        m_dispatcher->setCredentials(QStringLiteral("alice"), QStringLiteral("wonder"));
        // The identity is given as a function, not as fixed values, so the dispatcher asks for it
        // when it needs it.
        m_dispatcher->setClientIdentitySource([] {
            return RequestDispatcher::ClientIdentity {
                QStringLiteral("KavroSolvek/1.0.0.0 (Linux)"), QStringLiteral("P-100")
            };
        });
        const auto outcome = send(requestTo(QStringLiteral("/ping"), "{\"a\":1}"));
        QVERIFY(outcome.fulfilled);
        QCOMPARE(outcome.value, QByteArray("{\"ok\":true}"));

        const HttpServer::Request request = m_server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, QByteArray("{\"a\":1}"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        // Once a caller sets Accept-Encoding itself, Qt no longer unpacks replies, so inflating
        // them falls to the dispatcher; gzipReplies() covers that.
        QCOMPARE(request.header("Accept-Encoding"), QByteArray("gzip"));
        QCOMPARE(request.header("X-Api-Version"), QByteArray("2"));
        QCOMPARE(request.header("X-Product-ID"), QByteArray("P-100"));
        QCOMPARE(request.header("User-Agent"), QByteArray("KavroSolvek/1.0.0.0 (Linux)"));
        // The expected value is put together by hand here, not taken from the dispatcher, so this
        // line does check the encoding.
        QCOMPARE(request.header("Authorization"), "Basic " + QByteArray("alice:wonder").toBase64());
        // The credentials travel as Basic authorisation only.
        QVERIFY(!request.hasHeader("X-Auth-Token"));
    }

    void signOnRequestHeaders_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("no body: GET") << QByteArray() << QByteArray("GET");
        QTest::newRow("JSON body: POST") << QByteArray("{\"code\":\"x\"}") << QByteArray("POST");
    }

    // Credentials and a full identity are set first, so that the headers checked as absent below
    // are left out by choice and not for want of a value.
    void signOnRequestHeaders()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, method);
        m_dispatcher->setCredentials(QStringLiteral("alice"), QStringLiteral("wonder"));
        m_dispatcher->setClientIdentitySource([] {
            return RequestDispatcher::ClientIdentity { QStringLiteral("KavroSolvek/1.0.0.0"),
                QStringLiteral("P-100") };
        });
        send(authRequestTo(QStringLiteral("/token"), body));

        const HttpServer::Request request = m_server.requests().first();
        QCOMPARE(request.method, method);
        QCOMPARE(request.body, body);
        QCOMPARE(request.header("User-Agent"), QByteArray("KavroSolvek"));
        QCOMPARE(request.header("Accept-Encoding"), QByteArray("gzip"));
        QVERIFY(!request.hasHeader("Authorization"));
        QVERIFY(!request.hasHeader("X-Api-Version"));
        QVERIFY(!request.hasHeader("X-Product-ID"));
        // A GET has no content to describe, so the expected type is empty for it.
        QCOMPARE(request.header("Content-Type"),
            body.isEmpty() ? QByteArray() : QByteArray("application/json"));
    }

    // With no slash to cut at, the name must go out whole and not end up empty.
    void userAgentWithoutSlashIsSentWhole()
    {
        m_dispatcher->setClientIdentitySource([] {
            return RequestDispatcher::ClientIdentity { QStringLiteral("KavroSolvek"), QString() };
        });
        send(authRequestTo(QStringLiteral("/token")));
        QCOMPARE(m_server.requests().first().header("User-Agent"), QByteArray("KavroSolvek"));
    }

    // Credentials never set and credentials set to empty strings are different states: the first
    // sends no header, the second sends the encoding of a lone colon, "Og==".
    void authorizationFollowsTheCredentials()
    {
        send(requestTo(QStringLiteral("/ping")));
        QVERIFY(!m_server.requests().last().hasHeader("Authorization"));

        m_dispatcher->setCredentials(QString(), QString());
        send(requestTo(QStringLiteral("/ping")));
        QCOMPARE(m_server.requests().last().header("Authorization"), QByteArray("Basic Og=="));

        m_dispatcher->setCredentials(QStringLiteral("alice"), QStringLiteral("wonder"));
        Request own = requestTo(QStringLiteral("/ping"));
        // A request's own credentials come as one joined string and win for that request alone;
        // the dispatcher's pair is unchanged afterwards, as the last check shows.
        own.setCredentials(QStringLiteral("bob:builder"));
        send(own);
        QCOMPARE(m_server.requests().last().header("Authorization"),
            "Basic " + QByteArray("bob:builder").toBase64());
        QCOMPARE(m_dispatcher->credentialsAuthorization(),
            "Basic " + QByteArray("alice:wonder").toBase64());
    }

    void multipartFormCarriesFieldsThenFile()
    {
        QTemporaryDir dir;
        // The name mixes Cyrillic, a space and quotes to strain the form header. The file system
        // has to allow quotes in names, hence the check that the file was written.
        const QString path = dir.filePath(QStringLiteral("отчёт \"май\".log"));
        QVERIFY(writeFile(path, "line 1\nline 2\n"));

        Request request = requestTo(QStringLiteral("/ping"), "{\"ignored\":true}");
        request.setFormFields({ { QStringLiteral("ticketId"), QStringLiteral("T-1") },
            { QStringLiteral("message"), QStringLiteral("См. журнал") } });
        // Setting a file path turns the request into a multipart form, and the JSON body given
        // above is then not sent.
        request.setFilePath(path);
        QVERIFY(send(request).fulfilled);

        const HttpServer::Request sent = m_server.requests().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QVERIFY(!sent.body.contains("ignored"));
        const auto parts = sent.formParts();
        // Two fields and one file make 3 parts. The fields keep the order they were given in, and
        // the file comes last under the fixed name "userfile".
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.at(0).name, QByteArray("ticketId"));
        QCOMPARE(parts.at(0).body, QByteArray("T-1"));
        QVERIFY(!parts.at(0).hasFileName);
        QCOMPARE(parts.at(1).name, QByteArray("message"));
        QCOMPARE(parts.at(1).body, QStringLiteral("См. журнал").toUtf8());
        QCOMPARE(parts.at(2).name, QByteArray("userfile"));
        QCOMPARE(parts.at(2).header("Content-Type"), QByteArray("application/octet-stream"));
        QCOMPARE(parts.at(2).body, QByteArray("line 1\nline 2\n"));
        // The bare name, in UTF-8, its quotes encoded so that they cannot end the parameter.
        QCOMPARE(parts.at(2).fileName, QStringLiteral("отчёт %22май%22.log").toUtf8());
    }

    // A file that cannot be opened ends the request before it starts: the promise is rejected, and
    // the server must see no form with an empty file part.
    void missingUploadFileSendsNothing()
    {
        Request request = requestTo(QStringLiteral("/ping"));
        request.setFilePath(QStringLiteral("/nonexistent/file.wav"));
        const auto outcome = send(request);
        QVERIFY(outcome.rejected);
        QVERIFY(outcome.body.isEmpty());
        QVERIFY(m_server.requests().isEmpty());
    }

    void gzipReplies_data()
    {
        const QByteArray text = "{\"data\":\"сжатый ответ\"}";
        QTest::addColumn<Response>("response");
        QTest::addColumn<bool>("fulfilled");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("plain") << Response::json(text) << true << text;
        QTest::newRow("gzip") << Response::json(text).gzipped() << true << text;
        // Just the exact lower-case "gzip" is unpacked. Here the caller gets the compressed bytes,
        // compared with a second compression of the same text, which yields the same output.
        QTest::newRow("other spelling is not ours to inflate")
            << Response(200, gzip(text)).header("Content-Encoding", "GZIP") << true << gzip(text);
        // A reply that claims gzip but cannot be unpacked still succeeds and hands over its raw
        // bytes, so the caller has to cope with a body that is not what it expects.
        QTest::newRow("corrupt gzip passes raw")
            << Response(200, "not gzip at all").header("Content-Encoding", "gzip") << true
            << QByteArray("not gzip at all");
        // Error replies are unpacked as well, so the caller can read the server's message; the
        // text then arrives as the rejection's body.
        QTest::newRow("error inflated") << Response::json(text, 500).gzipped() << false << text;
        QTest::newRow("404 body") << Response(404, "no such rule") << false
                                  << QByteArray("no such rule");
        QTest::newRow("empty 200") << Response(200) << true << QByteArray();
    }

    void gzipReplies()
    {
        QFETCH(Response, response);
        QFETCH(bool, fulfilled);
        QFETCH(QByteArray, body);
        m_server.setResponse(QStringLiteral("/api/reply"), response);
        const auto outcome = send(requestTo(QStringLiteral("/reply")));
        QCOMPARE(outcome.fulfilled, fulfilled);
        // A promise must end in exactly one of the two ways, so the opposite flag is checked too.
        // The text is then read from the value on success and from the body on failure.
        QCOMPARE(outcome.rejected, !fulfilled);
        QCOMPARE(fulfilled ? outcome.value : outcome.body, body);
    }

    void decompressionBombFailsCleanly()
    {
        // 8 MiB of zeros shrink to a few kilobytes, far below the 1 MiB limit. The refusal
        // therefore shows that the limit counts the unpacked bytes, not the ones received.
        const QByteArray zeros(8 * 1024 * 1024, '\0');
        m_server.setResponse(QStringLiteral("/api/bomb"),
            Response(200, gzip(zeros)).header("Content-Encoding", "gzip"));
        // Within the limit the same reply is read.
        refusedThenRead(QStringLiteral("/bomb"), zeros.size(), 16 * 1024 * 1024);
    }

    void oversizedPlainReplyFailsCleanly()
    {
        // The same limit holds without compression: 4 MiB is refused under 1 MiB and read in full
        // under 8 MiB.
        const QByteArray large(4 * 1024 * 1024, 'x');
        m_server.setResponse(QStringLiteral("/api/large"), Response(200, large));
        refusedThenRead(QStringLiteral("/large"), large.size(), 8 * 1024 * 1024);
    }

    void certificatesAreVerified()
    {
        HttpServer selfSigned(HttpServer::Tls::SelfSigned);
        selfSigned.setResponse(QStringLiteral("/api/ping"), Response::json("{}"));
        m_dispatcher->setApiBaseUrl(selfSigned.url(QStringLiteral("/api")).toString());
        // The certificate has no known issuer, so the request must fail even though the server has
        // a good reply ready.
        QVERIFY(send(requestTo(QStringLiteral("/ping"))).rejected);

        HttpServer trusted(HttpServer::Tls::Trusted);
        trusted.setResponse(QStringLiteral("/api/ping"), Response::json("{}"));
        // The extra authority has to be in place before the first connection to this server,
        // because the certificate is judged during the handshake.
        common::http::TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
        m_dispatcher->setApiBaseUrl(trusted.url(QStringLiteral("/api")).toString());
        const auto outcome = send(requestTo(QStringLiteral("/ping")));
        // The setting is static and would outlast this test. It is taken back before the check,
        // because a failing QVERIFY returns at once and would skip it.
        common::http::TlsTrust::SetExtraCaCertificates({});
        QVERIFY(outcome.fulfilled);
    }

    void stalledTransferTimesOut()
    {
        m_server.setResponse(QStringLiteral("/api/stall"), Response::stall());
        m_dispatcher->setTransferTimeout(200);
        const auto outcome = send(requestTo(QStringLiteral("/stall")));
        QVERIFY(outcome.rejected);
        // A timeout and a lost dispatcher both reject, and this flag tells them apart: here the
        // dispatcher is still alive.
        QVERIFY(!outcome.contextLost);
    }

    void destroyedDispatcherRejectsWhatIsInFlight()
    {
        m_server.setResponse(QStringLiteral("/api/stall"), Response::stall());
        auto promise = m_dispatcher->send(requestTo(QStringLiteral("/stall")));
        // Waiting until the server has the request makes sure it is in flight, not still queued,
        // when the dispatcher goes.
        QTRY_COMPARE(m_server.requests().size(), 1);
        m_dispatcher.reset();
        const auto outcome = settle(promise);
        QVERIFY(outcome.rejected);
        // The promise outlives the dispatcher and must still settle, marked as having lost its
        // context, so that nobody waits for it forever.
        QVERIFY(outcome.contextLost);
    }

    void destroyedManagerRejectsWhatIsInFlight()
    {
        // This test destroys its manager, so it makes one of its own; the shared one is needed by
        // the tests that follow.
        auto manager = std::make_unique<QNetworkAccessManager>();
        RequestDispatcher dispatcher(manager.get());
        dispatcher.setApiBaseUrl(m_server.url(QStringLiteral("/api")).toString());
        m_server.setResponse(QStringLiteral("/api/stall"), Response::stall());
        auto promise = dispatcher.send(requestTo(QStringLiteral("/stall")));
        QTRY_COMPARE(m_server.requests().size(), 1);
        manager.reset();
        QVERIFY(settle(promise).rejected);
        // Nothing is sent without a manager.
        QVERIFY(settle(dispatcher.send(requestTo(QStringLiteral("/ping")))).rejected);
    }

    void requestsAreIndependent()
    {
        // The 300 ms delay has to be longer than a ping takes. The slow request is sent first, so
        // if requests were queued one behind another, it would have settled before the fast one.
        m_server.setResponse(QStringLiteral("/api/slow"), Response::json("\"slow\"").delayed(300));
        auto slow = m_dispatcher->send(requestTo(QStringLiteral("/slow")));
        const auto fast = send(requestTo(QStringLiteral("/ping")));
        QVERIFY(fast.fulfilled);
        QVERIFY(slow.isPending());
        QCOMPARE(settle(slow).value, QByteArray("\"slow\""));
    }

    void challengesOfOtherRepliesGetNoCredentials()
    {
        m_dispatcher->setCredentials(QStringLiteral("alice"), QStringLiteral("wonder"));
        HttpServer other;
        other.setResponse(QStringLiteral("/private"),
            Response(401, "who are you").header("WWW-Authenticate", "Basic realm=\"other\""));
        // Another client of the same manager, to a host the dispatcher does not serve.
        QNetworkReply *reply =
            m_manager.get(QNetworkRequest(other.url(QStringLiteral("/private"))));
        QTRY_VERIFY(reply->isFinished());
        // This error means the challenge was left unanswered. It also shows that the server was
        // reached, so the loop below has a request to look at.
        QCOMPARE(reply->error(), QNetworkReply::AuthenticationRequiredError);
        reply->deleteLater();
        for (const HttpServer::Request &request : other.requests())
            QVERIFY(!request.hasHeader("Authorization"));
    }

    void ownChallengeIsAnsweredOnTheApiHostOnly()
    {
        m_dispatcher->setCredentials(QStringLiteral("alice"), QStringLiteral("wonder"));
        const QByteArray expected = "Basic " + QByteArray("alice:wonder").toBase64();
        // The replies are given out in turn: a challenge first, then success. The request is
        // fulfilled only if the challenge is answered, and every attempt must carry the expected
        // header.
        m_server.setResponses(QStringLiteral("/api/challenge"),
            { Response(401).header("WWW-Authenticate", "Basic realm=\"api\""),
                Response::json("{\"ok\":true}") });
        QVERIFY(send(requestTo(QStringLiteral("/challenge"))).fulfilled);
        for (const HttpServer::Request &request :
            m_server.requests(QStringLiteral("/api/challenge")))
            QCOMPARE(request.header("Authorization"), expected);

        // A sign-on request to the same host carries none and answers no challenge.
        m_server.setResponse(QStringLiteral("/auth/challenge"),
            Response(401).header("WWW-Authenticate", "Basic realm=\"api\""));
        // The host is the same and credentials are set, but a sign-on request must not use them,
        // so its 401 stands as the final result.
        QVERIFY(send(authRequestTo(QStringLiteral("/challenge"))).rejected);
        for (const HttpServer::Request &request :
            m_server.requests(QStringLiteral("/auth/challenge")))
            QVERIFY(!request.hasHeader("Authorization"));
    }

    void redirectsKeepTheCredentialsHome()
    {
        m_dispatcher->setCredentials(QStringLiteral("alice"), QStringLiteral("wonder"));
        // An origin is scheme, host and port together, so a second local server already counts as
        // a different one.
        HttpServer elsewhere;
        elsewhere.setResponse(QStringLiteral("/landing"), Response::json("{}"));
        m_server.setResponse(QStringLiteral("/api/moved"),
            Response(302).header(
                "Location", elsewhere.url(QStringLiteral("/landing")).toEncoded()));
        // Another origin is not followed: the request fails instead of taking them along.
        QVERIFY(send(requestTo(QStringLiteral("/moved"))).rejected);
        // The loop also holds when nothing arrived, which is the expected case; should a request
        // get there after all, it must be without credentials.
        for (const HttpServer::Request &request : elsewhere.requests())
            QVERIFY(!request.hasHeader("Authorization"));

        // Within the origin the redirect is followed.
        m_server.setResponse(QStringLiteral("/api/old"),
            Response(301).header(
                "Location", m_server.url(QStringLiteral("/api/ping")).toEncoded()));
        // The redirect leads to the ping reply from init() on the same server, so success here
        // means it was followed.
        QVERIFY(send(requestTo(QStringLiteral("/old"))).fulfilled);
    }

    void logsKeepSecretsOut()
    {
        // The capture must exist before the first send, or early messages would be missed. The
        // requests below put secrets in the places they can occur: header, query, body and reply.
        MessageCapture messages;
        m_dispatcher->setCredentials(QStringLiteral("alice"), QStringLiteral("wonder"));
        m_server.setResponse(QStringLiteral("/api/register"),
            Response::json("{\"data\":{\"account\":\"acc-1\",\"hash\":\"HASH-123\"}}"));
        Request registration =
            requestTo(QStringLiteral("/register"), "{\"deviceId\":\"DEV-SECRET\"}");
        registration.setCredentials(QStringLiteral("bob:PASS-XYZ"));
        QVERIFY(send(registration).fulfilled);

        // The token is in the address and again in the error text, so neither the query nor the
        // body of a failed reply may be logged.
        m_server.setResponse(
            QStringLiteral("/auth/credentials/sip"), Response(404, "TOKEN-Q not found"));
        QVERIFY(
            send(authRequestTo(QStringLiteral("/credentials/sip?auth_token=TOKEN-Q"))).rejected);
        m_server.setResponse(QStringLiteral("/auth/token"),
            Response::json("{\"auth_token\":\"TOKEN-R\",\"refresh_token\":\"TOKEN-S\"}"));
        QVERIFY(send(authRequestTo(QStringLiteral("/token"), "{\"code\":\"CODE-1\"}")).fulfilled);
        QVERIFY(send(requestTo(QStringLiteral("/ping"))).fulfilled);

        // These two checks give the later ones their meaning: with nothing logged at all, every
        // secret would be absent too.
        QVERIFY(messages.contains(QStringLiteral("RequestDispatcher: send")));
        QVERIFY(messages.contains(QStringLiteral("RequestDispatcher: receive")));
        for (const char *secret : { "wonder", "PASS-XYZ", "DEV-SECRET", "HASH-123", "TOKEN-Q",
                 "TOKEN-R", "TOKEN-S", "CODE-1" })
            QVERIFY2(!messages.contains(QLatin1String(secret)), secret);
        // A logged Authorization header would hold the pair in Base64, which a search for the
        // plain password does not find, so the encoded form is looked for separately.
        for (const QByteArray &credentials :
            { QByteArray("alice:wonder"), QByteArray("bob:PASS-XYZ") })
            QVERIFY(!messages.contains(QString::fromLatin1(credentials.toBase64())));
    }

    void logsNameRequestsNotTheirBodies()
    {
        MessageCapture messages;
        m_server.setResponse(
            QStringLiteral("/api/ticket"), Response::json("{\"reply\":\"REPLY-TEXT\"}"));
        QVERIFY(send(requestTo(QStringLiteral("/ticket"), "{\"text\":\"TICKET-TEXT\"}")).fulfilled);
        // The failing reply matters as much as the good one, since an error is where a log is most
        // likely to quote the body.
        m_server.setResponse(
            QStringLiteral("/api/broken"), Response(500, "{\"error\":\"ERROR-TEXT\"}"));
        QVERIFY(send(requestTo(QStringLiteral("/broken"), "{\"text\":\"OTHER-TEXT\"}")).rejected);

        const QString log = messages.text();
        for (const char *body : { "TICKET-TEXT", "REPLY-TEXT", "ERROR-TEXT", "OTHER-TEXT" })
            QVERIFY2(!log.contains(QLatin1String(body)), body);
        // What must stay in the log for it to be useful: the method, the path and the status of
        // the failure. On a mismatch the whole log is printed.
        QVERIFY2(log.contains(QStringLiteral("POST")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("/api/ticket")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("500")), qPrintable(log));
    }
};

// These tests need an event loop and the network but no windows, so a QCoreApplication is enough
// and they run without a display.
QTEST_GUILESS_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
