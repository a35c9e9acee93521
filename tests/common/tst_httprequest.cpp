/*
 * Runs an HTTP request class against a small local server and checks three sides of each exchange:
 * the signals the request gives, what the server received and what was logged. A test scripts the
 * server's answers, builds a request with makeRequest, attaches an Outcome, sends, and then turns
 * the event loop until the Outcome has settled. The order matters, because an Outcome records
 * nothing emitted before it was attached. The network manager and the captured log are shared
 * through the test class and renewed before each run. Functions ending in _data supply the rows
 * for the test of the same name.
 */
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QtTest>

#include <memory>

#include "common/http/httprequest.h"
#include "common/http/ihttprequestdata.h"
#include "common/http/origin.h"
#include "common/http/tlstrust.h"
#include "common/tools/qcompressor.h"
#include "support/capturinglogger.h"
#include "support/httpserver.h"

using namespace common::http;
using kstest::HttpServer;
using Response = kstest::HttpServer::Response;

// Named: the test class holds these types.
namespace httprequest_test {

/// Every signal a request can give, recorded.
struct Outcome
{
    // The spies connect here, so build an Outcome before calling Get or Post; signals given
    // earlier are lost.
    explicit Outcome(IHttpRequest *request)
        : finished(request, &IHttpRequest::requestFinished)
        , binary(request, &IHttpRequest::requestFinishedWithBinaryData)
        , errors(request, &IHttpRequest::requestError)
        , invalid(request, &IHttpRequest::invalidOperationError)
        , proxy(request, &IHttpRequest::proxyError)
        , replies(request, &IHttpRequest::replyFinished)
    {
    }
    // A final result is either a success or an error. The other spies do not count: replyFinished,
    // for one, also comes for attempts that will be sent again, so waiting on it would stop too
    // early.
    bool settled() const { return finished.size() + errors.size() > 0; }
    // The code is the first argument of requestError. QList::at() needs the entry to exist, so
    // check the size of errors first.
    int errorCode(int i = 0) const { return errors.at(i).at(0).toInt(); }

    QSignalSpy finished;
    // Carries the same body as finished, but as raw bytes instead of a decoded string.
    QSignalSpy binary;
    // Arguments by position: 0 is the code, 1 the message, 2 the body that came with the error,
    // which may be empty.
    QSignalSpy errors;
    // Comes in addition to requestError, not in its place.
    QSignalSpy invalid;
    QSignalSpy proxy;
    // One entry per reply that ran to its end, failed attempts that are sent again included.
    // Replies aborted by the caller or by the time-out add none.
    QSignalSpy replies;
};

/// Records each attempt the base class makes, and can treat a success as temporary.
class CountingRequest : public HttpRequest
{
public:
    using HttpRequest::HttpRequest;
    // Counts resends too, not just the calls a test makes: one Get() that is sent again twice
    // leaves 3 here.
    int attempts = 0;
    // Works once: retryIfAsked() clears it when it uses it.
    bool retryOnSuccess = false;

protected:
    // The base class comes through this virtual method for its own resends as well, which is why
    // counting here sees them.
    bool SendRequest(HTTPRequestMethod method) override
    {
        ++attempts;
        return HttpRequest::SendRequest(method);
    }

public:
    // Meant to be called while requestFinished is being delivered, so that the success in hand is
    // followed by another attempt.
    void retryIfAsked()
    {
        if (retryOnSuccess) {
            // Cleared before asking, so that setting it once gives at most one extra attempt.
            retryOnSuccess = false;
            AskRetryIfPossible();
        }
    }
};

} // namespace httprequest_test

using namespace httprequest_test;

// Qt Test calls init() and cleanup() around each test function and around each row of a
// data-driven one, so rows do not see each other's connections or log lines.
class TestHttpRequest : public QObject
{
    Q_OBJECT

private:
    // The caller owns the result, which works through m_manager, so init() must have run. The
    // interval of 0 seconds makes resends follow at once; a test that needs a pause sets its own
    // interval afterwards.
    std::unique_ptr<IHttpRequest> makeRequest(const QUrl &url, int attempts = 1)
    {
        std::unique_ptr<IHttpRequest> request(CreateHttpRequest(m_manager.get()));
        request->SetUrl(url);
        request->SetAttemptCountOnNetworkProblem(attempts);
        request->SetAttemptIntervalOnNetworkProblem(0);
        return request;
    }

    // Requests are locals of the tests and are gone before cleanup() destroys the manager. One
    // test resets it early on purpose.
    std::unique_ptr<QNetworkAccessManager> m_manager;
    // Tests check that a text is absent as well as present, so lines left from an earlier run
    // would give wrong results.
    kstest::CapturingLogger m_log;

private slots:
    void init()
    {
        // A new manager starts with no open connections, so no row can reuse one made under
        // another row's certificate settings.
        m_manager = std::make_unique<QNetworkAccessManager>();
        m_log.clear();
    }

    void cleanup()
    {
        // This list belongs to the process, not to a request. If it were left filled, the row
        // "authority of the request" would pass on the authority set by the row before it.
        TlsTrust::SetExtraCaCertificates({});
        m_manager.reset();
    }

    void getDeliversTheBody()
    {
        HttpServer server;
        server.setResponse("/hello", Response(200, "héllo"));
        auto request = makeRequest(server.url("/hello?lang=ru"));
        request->SetRawHeader("X-Custom", "yes");
        request->SetAttribute(
            QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        QCOMPARE(request->GetRawHeader("X-Custom"), QStringLiteral("yes"));
        // An attribute that was never set reads back as an invalid QVariant.
        QVERIFY(!request->GetAttribute(QNetworkRequest::OriginalContentLengthAttribute).isValid());
        Outcome outcome(request.get());

        // Sending only starts the work. The results come through the event loop, which QTRY_VERIFY
        // turns below.
        QVERIFY(request->Get());
        QVERIFY(request->isRunning());
        QTRY_VERIFY(outcome.settled());

        QCOMPARE(outcome.replies.size(), 1);
        // value(0) gives an empty value when a signal is missing, so the comparison fails cleanly
        // where at(0) would read out of range. The é is two bytes in this array and one character
        // in the string on the next line, so the two checks also cover the decoding from UTF-8.
        QCOMPARE(outcome.binary.value(0).value(0).toByteArray(), QByteArray("héllo"));
        QCOMPARE(outcome.finished.value(0).value(0).toString(), QStringLiteral("héllo"));
        QCOMPARE(outcome.errors.size(), 0);
        // The finished reply stays readable, and an Abort leaves it alone.
        QVERIFY(request->Reply() && request->Reply()->isFinished());
        request->Abort();
        QVERIFY(request->Reply());
        QVERIFY(!request->isRunning());

        // The server looks requests up by path alone: the answer set for "/hello" also served
        // "/hello?lang=ru", and the query is still found in target.
        const HttpServer::Request seen = server.requests("/hello").value(0);
        QCOMPARE(seen.target, QStringLiteral("/hello?lang=ru"));
        QCOMPARE(seen.header("X-Custom"), QByteArray("yes"));
        QCOMPARE(seen.header("Accept-Encoding"), QByteArray("gzip"));
    }

    void acceptEncodingIsTheCallersWhenSet_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("sent");
        // An empty name means that the test sets no header, and the request then asks for gzip by
        // itself.
        QTest::newRow("not set") << QString() << QString() << QByteArray("gzip");
        QTest::newRow("set") << "Accept-Encoding"
                             << "identity" << QByteArray("identity");
        // Header names do not depend on letter case. A case-sensitive look-up would miss this one
        // and put the default over the caller's value.
        QTest::newRow("other letter case") << "accept-encoding"
                                           << "br" << QByteArray("br");
    }

    void acceptEncodingIsTheCallersWhenSet()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QByteArray, sent);
        HttpServer server;
        server.setResponse("/", Response(200));
        auto request = makeRequest(server.url());
        if (!name.isEmpty())
            request->SetRawHeader(name, value);
        Outcome outcome(request.get());
        QVERIFY(request->Get());
        QTRY_VERIFY(outcome.settled());
        QCOMPARE(server.requests().value(0).header("Accept-Encoding"), sent);
    }

    void gzipRepliesAreInflated_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("warned");
        // 11 bytes repeated 1000 times, so 11000 bytes that shrink well under gzip.
        const QByteArray text = QByteArray("inflate me ").repeated(1000);
        QTest::newRow("gzip") << Response(200, text).gzipped() << text << false;
        // Labelled as gzip but sent as plain text. The body has to arrive unchanged, together with
        // a warning in the log.
        QTest::newRow("not really gzip")
            << Response(200, "plain").header("Content-Encoding", "gzip") << QByteArray("plain")
            << true;
        QTest::newRow("error body")
            << Response(404, "gone").gzipped() << QByteArray("gone") << false;

        // Inflates past the limit: refused, and the compressed bytes handed on as received.
        QByteArray bomb;
        // One byte more than the limit once inflated. A run of zeros packs about a thousand to
        // one, so the compressed reply stays far below the limit and only the inflated size can
        // cause the refusal.
        QVERIFY(tools::QCompressor::gzipCompress(
            QByteArray(tools::QCompressor::DefaultMaxDecompressedSize + 1, '\0'), bomb, 9));
        QTest::newRow("over the limit")
            << Response(200, bomb).header("Content-Encoding", "gzip") << bomb << true;
    }

    void gzipRepliesAreInflated()
    {
        QFETCH(Response, response);
        QFETCH(QByteArray, body);
        QFETCH(bool, warned);
        HttpServer server;
        server.setResponse("/z", response);
        auto request = makeRequest(server.url("/z"));
        Outcome outcome(request.get());
        QVERIFY(request->Get());
        QTRY_VERIFY(outcome.settled());
        // The 404 row ends in requestError, which carries the body as its third argument; the
        // other rows deliver it through the binary signal.
        const QByteArray received = outcome.errors.isEmpty()
            ? outcome.binary.value(0).value(0).toByteArray()
            : outcome.errors.value(0).value(2).toByteArray();
        QCOMPARE(received, body);
        QCOMPARE(m_log.contains("Failed to decompress gzip, using uncompressed data!"), warned);
    }

    void plainRepliesHaveTheSameLimit_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<bool>("drained"); // read as it comes, as a file download does
        QTest::addColumn<bool>("refused");
        // One byte over the limit. The rows with truncated(1024) still announce this full length
        // but send just 1024 bytes, so a refusal there can only rest on the announced length.
        const QByteArray over(tools::QCompressor::DefaultMaxDecompressedSize + 1, 'x');
        QTest::newRow("over the limit") << Response(200, over) << false << true;
        // Refused on the announcement, before the rest arrives.
        QTest::newRow("announced over") << Response(200, over).truncated(1024) << false << true;
        // Nothing held in memory: never refused for its size.
        QTest::newRow("announced over, drained")
            << Response(200, over).truncated(1024) << true << false;
    }

    void plainRepliesHaveTheSameLimit()
    {
        QFETCH(Response, response);
        QFETCH(bool, drained);
        QFETCH(bool, refused);
        HttpServer server;
        server.setResponse("/big", response);
        auto request = makeRequest(server.url("/big"));
        if (drained) {
            // Reading in each progress signal keeps the reply's buffer empty, as a download to a
            // file would. The lambda refers to the local request, and the connection ends when
            // that request is destroyed.
            connect(request.get(), &IHttpRequest::downloadProgress, this,
                [&] { request->Reply()->readAll(); });
        }
        Outcome outcome(request.get());
        QVERIFY(request->Get());
        // The full body has to pass through the socket in one row, so the wait is far longer than
        // the usual five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(outcome.settled(), 60000);
        // A reply refused for its size is still reported as finished once, unlike one that timed
        // out.
        QCOMPARE(outcome.replies.size(), 1);
        // The drained reply is cut short as well, so it may end in an error of its own. What
        // counts is that the error is not the one used for the size.
        if (!refused) {
            QVERIFY(outcome.errors.isEmpty() ||
                outcome.errorCode() != QNetworkReply::UnknownContentError);
            return;
        }
        QCOMPARE(outcome.errors.size(), 1);
        QCOMPARE(outcome.errorCode(), int(QNetworkReply::UnknownContentError));
        QCOMPARE(outcome.errors.value(0).value(1).toString(),
            QStringLiteral("The reply is larger than 64 MiB"));
        // A refused reply hands on no part of its body.
        QVERIFY(outcome.errors.value(0).value(2).toByteArray().isEmpty());
    }

    void sameOriginIsSchemeHostAndPort_data()
    {
        QTest::addColumn<QUrl>("a");
        QTest::addColumn<QUrl>("b");
        QTest::addColumn<bool>("same");
        // The host is compared without regard to letter case, and a missing port counts as the
        // default of the scheme: 443 for https here, 80 for http in the next row.
        QTest::newRow("default port spelt out")
            << QUrl("https://api.example/v1") << QUrl("https://API.example:443/other") << true;
        QTest::newRow("scheme in capitals")
            << QUrl("HTTP://api.example/") << QUrl("http://api.example:80/") << true;
        QTest::newRow("other port")
            << QUrl("https://api.example/") << QUrl("https://api.example:8443/") << false;
        QTest::newRow("other scheme")
            << QUrl("https://api.example/") << QUrl("http://api.example/") << false;
        // The second host merely begins with the first. A comparison by prefix would wrongly
        // accept it.
        QTest::newRow("other host")
            << QUrl("https://api.example/") << QUrl("https://api.example.evil/") << false;
        // Without a host there is no origin to share, so such a URL does not match even itself.
        QTest::newRow("no host") << QUrl("file:///tmp/a") << QUrl("file:///tmp/a") << false;
    }

    void sameOriginIsSchemeHostAndPort()
    {
        QFETCH(QUrl, a);
        QFETCH(QUrl, b);
        QFETCH(bool, same);
        QCOMPARE(IsSameOrigin(a, b), same);
        // The answer must not depend on which URL comes first.
        QCOMPARE(IsSameOrigin(b, a), same);
    }

    void redirectsWithCredentialsStayInTheirOrigin_data()
    {
        QTest::addColumn<QString>("to"); // where the redirect points
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("carries"); // "headers", "body" or "nothing"
        QTest::addColumn<bool>("followed");
        QTest::newRow("same origin") << "same" << 302 << "headers" << true;
        // A 307 makes the client repeat the POST with its body, so the body itself would travel to
        // the new address. After a 302 the client goes on with a GET and the body stays behind,
        // which is why the rows about bodies use 307.
        QTest::newRow("same origin, body kept") << "same" << 307 << "body" << true;
        QTest::newRow("other port") << "port" << 302 << "headers" << false;
        QTest::newRow("other port, body kept") << "port" << 307 << "body" << false;
        QTest::newRow("other host") << "host" << 302 << "headers" << false;
        QTest::newRow("other scheme") << "scheme" << 302 << "headers" << false;
        // A download without credentials may still move to a mirror.
        QTest::newRow("other port, nothing to give away") << "port" << 302 << "nothing" << true;
    }

    void redirectsWithCredentialsStayInTheirOrigin()
    {
        QFETCH(QString, to);
        QFETCH(int, status);
        QFETCH(QString, carries);
        QFETCH(bool, followed);
        HttpServer server;
        // Same machine, different port: enough to be another origin.
        HttpServer other;
        // Each of the other cases changes one part of this URL: the port by pointing to the second
        // server, the host by using the name localhost, or the scheme by turning http into https.
        QUrl target = server.url("/landing");
        if (to == QLatin1String("port"))
            target = other.url("/landing");
        else if (to == QLatin1String("host"))
            target.setHost(QStringLiteral("localhost"));
        else if (to == QLatin1String("scheme"))
            target.setScheme(QStringLiteral("https"));
        server.setResponse("/start", Response(status).header("Location", target.toEncoded()));
        server.setResponse("/landing", Response(200, "landed"));
        other.setResponse("/landing", Response(200, "landed"));

        auto request = makeRequest(server.url("/start"));
        if (carries == QLatin1String("headers")) {
            request->SetRawHeader("Authorization", "Bearer B3ARER");
            request->SetRawHeader("X-AUTH-TOKEN", "T0KEN");
        } else if (carries == QLatin1String("body")) {
            auto body = IHttpRequestDataMap::CreateJsonDataMap();
            body->SetValue("token", "B0DY");
            request->SetData(body);
        }
        Outcome outcome(request.get());
        QVERIFY(carries == QLatin1String("body") ? request->Post() : request->Get());
        QTRY_VERIFY_WITH_TIMEOUT(outcome.settled(), 10000);

        // Adds up both servers, so that a forbidden request shows wherever it lands.
        const QList<HttpServer::Request> landed =
            server.requests("/landing") + other.requests("/landing");
        if (followed) {
            QCOMPARE(outcome.binary.value(0).value(0).toByteArray(), QByteArray("landed"));
            QCOMPARE(landed.size(), 1);
            return;
        }
        // The refusal has to come before the second request is sent; an error after the
        // credentials had left would be too late.
        QVERIFY(landed.isEmpty());
        QCOMPARE(outcome.errors.size(), 1);
        QCOMPARE(outcome.errorCode(), int(QNetworkReply::InsecureRedirectError));
    }

    void httpErrorsAreReportedOnce_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("invalidOperations");
        // Of these four statuses, 400 is the one that gives invalidOperationError as well as the
        // ordinary error.
        QTest::newRow("400") << 400 << int(QNetworkReply::ProtocolInvalidOperationError) << 1;
        QTest::newRow("404") << 404 << int(QNetworkReply::ContentNotFoundError) << 0;
        QTest::newRow("500") << 500 << int(QNetworkReply::InternalServerError) << 0;
        QTest::newRow("503") << 503 << int(QNetworkReply::ServiceUnavailableError) << 0;
    }

    void httpErrorsAreReportedOnce()
    {
        QFETCH(int, status);
        QFETCH(int, error);
        QFETCH(int, invalidOperations);
        HttpServer server;
        server.setResponse("/e", Response(status, "details"));
        // Three attempts are allowed, so a wrong resend would show up in the server's count.
        auto request = makeRequest(server.url("/e"), 3);
        Outcome outcome(request.get());
        QVERIFY(request->Get());
        QTRY_VERIFY(outcome.settled());

        // Answers of the server are not network problems: never sent again.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(outcome.errors.size(), 1);
        QCOMPARE(outcome.errorCode(), error);
        QCOMPARE(outcome.errors.value(0).value(2).toByteArray(), QByteArray("details"));
        QCOMPARE(outcome.invalid.size(), invalidOperations);
        QCOMPARE(outcome.finished.size(), 0);
        QVERIFY(m_log.contains(QStringLiteral("Accepted reply from server: %1/").arg(status)));
    }

    void networkProblemsAreRetried_data()
    {
        QTest::addColumn<int>("attempts");
        QTest::addColumn<QList<Response>>("responses");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("error");
        // Announces ten bytes, sends three and closes the connection, which Qt reports as
        // RemoteHostClosedError.
        const Response broken = Response(200, "0123456789").truncated(3);
        QTest::newRow("third attempt succeeds")
            << 3 << QList<Response> { broken, broken, Response(200, "ok") } << 3
            << int(QNetworkReply::NoError);
        // The server repeats its last answer when the list runs out, so both attempts get the
        // broken reply.
        QTest::newRow("attempts used up")
            << 2 << QList<Response> { broken } << 2 << int(QNetworkReply::RemoteHostClosedError);
        // A good answer waits in second place. A resend that should not happen would turn the
        // expected error into a success.
        QTest::newRow("one attempt by default") << 1 << QList<Response> { broken, Response(200) }
                                                << 1 << int(QNetworkReply::RemoteHostClosedError);
        QTest::newRow("zero behaves like one") << 0 << QList<Response> { broken, Response(200) }
                                               << 1 << int(QNetworkReply::RemoteHostClosedError);
    }

    void networkProblemsAreRetried()
    {
        QFETCH(int, attempts);
        QFETCH(QList<Response>, responses);
        QFETCH(int, requests);
        QFETCH(int, error);
        HttpServer server;
        server.setResponses("/r", responses);
        auto request = makeRequest(server.url("/r"), attempts);
        Outcome outcome(request.get());
        QVERIFY(request->Get());
        QTRY_VERIFY(outcome.settled());

        QCOMPARE(server.requests().size(), requests);
        QCOMPARE(outcome.errors.size(), error == QNetworkReply::NoError ? 0 : 1);
        if (error != QNetworkReply::NoError)
            QCOMPARE(outcome.errorCode(), error);
        // Each attempt gives a replyFinished, while requestError is held back until no attempt is
        // left.
        QCOMPARE(outcome.replies.size(), requests);
        // Attempts are numbered from 0 in the log, and each failed one that is followed by another
        // is looked for: with 3 requests these are '0' and '1'.
        for (int i = 0; i < requests - 1; ++i)
            QVERIFY(m_log.contains(QStringLiteral("attempt='%1'").arg(i)));
    }

    void postIsNotSentTwiceOnceItLeft()
    {
        // A connection that breaks while the answer arrives. (Qt itself sends a POST once more
        // when the connection closes before any answer; that is not ours to change.)
        HttpServer server;
        // Announces four bytes, sends one and closes. The server has already received the POST and
        // may have acted on it, so the request must give up although three attempts are allowed.
        server.setResponses("/pay", { Response(200, "0123").truncated(1), Response(200) });
        auto request = makeRequest(server.url("/pay"), 3);
        request->SetData(IHttpRequestSimpleData::CreateJsonData({ { "amount", 10 } }));
        Outcome outcome(request.get());
        QVERIFY(request->Post());
        QTRY_VERIFY(outcome.settled());
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(outcome.errors.size(), 1);
        QCOMPARE(outcome.errorCode(), int(QNetworkReply::RemoteHostClosedError));
    }

    void postIsRetriedWhenTheConnectionWasNeverMade()
    {
        // Nothing listens on this port, so the connection is refused and the body never leaves.
        // That is what makes sending a POST again harmless.
        const quint16 port = HttpServer::unusedPort();
        auto request = makeRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/pay").arg(port)), 2);
        // Leaves a second in which to start the server; with the interval of 0 from makeRequest
        // the second attempt could fail before it exists.
        request->SetAttemptIntervalOnNetworkProblem(1);
        request->SetData(IHttpRequestSimpleData::CreateJsonData({ { "amount", 10 } }));
        Outcome outcome(request.get());
        QVERIFY(request->Post());
        // This line shows that the first attempt has failed and the second is waiting, so the
        // server below can only be met by the resend.
        QTRY_VERIFY(m_log.contains("The next request attempt will be taken in '1' seconds."));
        QCOMPARE(outcome.errors.size(), 0);

        // Takes the very port that was refused before. Another process could have claimed it
        // meanwhile, hence the isListening() check.
        HttpServer server(HttpServer::Tls::None, port);
        QVERIFY(server.isListening());
        server.setResponse("/pay", Response(200, "paid"));
        QTRY_VERIFY(outcome.settled());
        QCOMPARE(outcome.finished.value(0).value(0).toString(), QStringLiteral("paid"));
        QCOMPARE(server.requests().size(), 1);
        // The resend must carry the whole body again, not an empty rest of one already read.
        QCOMPARE(server.requests().value(0).body, QByteArray(R"({"amount":10})"));
    }

    void tooManyRequestsGivesOneFinalError()
    {
        HttpServer server;
        server.setResponse("/busy", Response(429, "slow down"));
        auto request = makeRequest(server.url("/busy"), 3);
        request->SetData(IHttpRequestDataMap::CreateJsonDataMap());
        Outcome outcome(request.get());
        QVERIFY(request->Post()); // the server did not act on it, so a POST goes again as well
        QTRY_VERIFY(outcome.settled());
        QCOMPARE(server.requests().size(), 3);
        QCOMPARE(outcome.errors.size(), 1);
        // Here the code is the HTTP status itself, not a value of QNetworkReply::NetworkError.
        QCOMPARE(outcome.errorCode(), 429);
        QCOMPARE(outcome.errors.value(0).value(2).toByteArray(), QByteArray("slow down"));
    }

    void tooManyRequestsThenSuccess()
    {
        HttpServer server;
        // The two refusals use up two of the three attempts, and the third gets the answer.
        // Neither refusal may be reported as an error on the way.
        server.setResponses("/busy", { Response(429), Response(429), Response(200, "now") });
        auto request = makeRequest(server.url("/busy"), 3);
        Outcome outcome(request.get());
        QVERIFY(request->Get());
        QTRY_VERIFY(outcome.settled());
        QCOMPARE(outcome.errors.size(), 0);
        QCOMPARE(outcome.finished.value(0).value(0).toString(), QStringLiteral("now"));
    }

    void silenceTimesOut_data()
    {
        QTest::addColumn<bool>("post");
        QTest::addColumn<int>("requests");
        QTest::newRow("get is tried again") << false << 2;
        // The server received this POST and stayed silent, so nobody can tell whether it acted on
        // it. Sending it again could do the work twice.
        QTest::newRow("post that left is not") << true << 1;
    }

    void silenceTimesOut()
    {
        QFETCH(bool, post);
        QFETCH(int, requests);
        HttpServer server;
        server.setResponse("/slow", Response::stall());
        auto request = makeRequest(server.url("/slow"), 2);
        // In seconds. With two attempts the GET row needs at least two of them before it settles,
        // hence the longer wait below.
        request->SetTimeout(1);
        Outcome outcome(request.get());
        QVERIFY(post ? request->Post() : request->Get());
        QTRY_VERIFY_WITH_TIMEOUT(outcome.settled(), 15000);
        QCOMPARE(server.requests().size(), requests);
        QCOMPARE(outcome.errors.size(), 1);
        // Qt reports a reply that is aborted as OperationCanceledError; the request must give
        // TimeoutError in its place.
        QCOMPARE(outcome.errorCode(), int(QNetworkReply::TimeoutError));
        QCOMPARE(outcome.errors.value(0).value(1).toString(), QStringLiteral("Request timed out"));
        QVERIFY(outcome.errors.value(0).value(2).toByteArray().isEmpty());
        QCOMPARE(outcome.replies.size(), 0); // aborted replies are not reported
        QVERIFY(m_log.contains("timed out! attempt='0'."));
    }

    void steadyTrickleNeverTimesOut()
    {
        HttpServer server;
        // 60 bytes, sent 4 at a time with 150 ms between them: 15 pieces, a little over two
        // seconds. This passes only if the time-out starts again whenever data arrives.
        const QByteArray body = QByteArray("abcdefghij").repeated(6);
        // Well over the one-second time-out in all, but never a second without a byte.
        server.setResponse("/drip", Response(200, body).trickled(4, 150));
        auto request = makeRequest(server.url("/drip"));
        request->SetTimeout(1);
        Outcome outcome(request.get());
        QVERIFY(request->Get());
        QTRY_VERIFY_WITH_TIMEOUT(outcome.settled(), 15000);
        QCOMPARE(outcome.errors.size(), 0);
        QCOMPARE(outcome.binary.value(0).value(0).toByteArray(), body);
    }

    void abortAndSendAgainAreSilent()
    {
        HttpServer server;
        // One answer for each Get() below: the first is aborted, the second is replaced by the
        // third, and the third completes.
        server.setResponses("/a", { Response::stall(), Response::stall(), Response(200, "done") });
        auto request = makeRequest(server.url("/a"));
        Outcome outcome(request.get());
        QSignalSpy received(&server, &HttpServer::requestReceived);

        QVERIFY(request->Get());
        // Waits until the server has the request. Aborting sooner could leave the first stalled
        // answer in the list for a later Get(), and the count of three at the end would be wrong.
        QVERIFY(received.wait());
        request->Abort();
        QVERIFY(!request->isRunning());
        // Aborting a running request drops its reply, whereas a finished reply stays readable
        // after Abort().
        QVERIFY(!request->Reply());

        QVERIFY(request->Get());
        QVERIFY(received.wait());
        QVERIFY(request->Get()); // drops the running one without a word
        QTRY_VERIFY(outcome.settled());
        QCOMPARE(outcome.errors.size(), 0);
        QCOMPARE(outcome.finished.size(), 1);
        QCOMPARE(outcome.replies.size(), 1);
        QCOMPARE(server.requests().size(), 3);
    }

    void newIntervalAppliesToAPendingResend()
    {
        HttpServer server;
        server.setResponses("/i", { Response(200, "xx").truncated(1), Response(200, "ok") });
        auto request = makeRequest(server.url("/i"), 2);
        // An hour, so the resend cannot come by itself while the test waits.
        request->SetAttemptIntervalOnNetworkProblem(3600);
        Outcome outcome(request.get());
        QVERIFY(request->Get());
        // The resend must already be pending. If the interval were changed sooner, the failed
        // attempt would simply start with the new value and the test would prove nothing.
        QTRY_VERIFY(m_log.contains("taken in '3600' seconds"));
        // Has to act on the wait in progress, not just on the next one.
        request->SetAttemptIntervalOnNetworkProblem(0);
        QTRY_VERIFY(outcome.settled());
        QCOMPARE(outcome.finished.size(), 1);
    }

    void sendFailsWithoutAManager()
    {
        auto request = makeRequest(QUrl("http://127.0.0.1:1/"));
        Outcome outcome(request.get());
        // The manager goes after the request was made, because makeRequest needs it.
        m_manager.reset();
        QVERIFY(!request->Get());
        QVERIFY(m_log.contains("Failed to  SendRequest(): HttpRequestManager is NULL!"));
        // Gives queued signals a chance to arrive. There must be none: the caller learns of this
        // failure from the return value alone.
        QCoreApplication::processEvents();
        QVERIFY(!outcome.settled());
    }

    void unknownMethodIsRefused()
    {
        HttpServer server;
        auto request = makeRequest(server.url());
        // The cast gives a value that Send() does not know as a method; it returns false and logs
        // the URL.
        QVERIFY(!request->Send(IHttpRequest::HTTPRequestMethod(7)));
        QVERIFY(m_log.contains("Failed to send request to URL="));
    }

    void derivedClassSeesEveryAttempt()
    {
        HttpServer server;
        const Response broken = Response(200, "xx").truncated(1);
        // Attempt 1 breaks off after one of two bytes and is sent again by the base class. Attempt
        // 2 succeeds but is declared temporary by the slot below, and attempt 3 brings the final
        // body.
        server.setResponses("/d", { broken, Response(200, "temporary"), Response(200, "final") });
        // Built directly, since the factory used by makeRequest knows nothing of this class.
        CountingRequest request(m_manager.get());
        request.SetUrl(server.url("/d"));
        request.SetAttemptCountOnNetworkProblem(3);
        request.SetAttemptIntervalOnNetworkProblem(0);
        request.retryOnSuccess = true;
        Outcome outcome(&request);
        // Sender and receiver share a thread, so this runs inside the emission of requestFinished,
        // while the base class is still dealing with that reply.
        connect(&request, &IHttpRequest::requestFinished, &request, [&](const QString &body) {
            if (body == QLatin1String("temporary"))
                request.retryIfAsked();
        });
        QVERIFY(request.Get());
        // settled() would already be true after the temporary success, so this waits for the
        // second one.
        QTRY_COMPARE(outcome.finished.size(), 2);
        QCOMPARE(outcome.finished.value(1).value(0).toString(), QStringLiteral("final"));
        QCOMPARE(request.attempts, 3);
    }

    void serverCertificateIsVerified_data()
    {
        QTest::addColumn<HttpServer::Tls>("tls");
        // Where trust comes from: empty for nowhere, "process" for the process-wide list,
        // "request" for this request's own list, "ignore" for skipping the check.
        QTest::addColumn<QString>("trust");
        QTest::addColumn<int>("error");
        QTest::newRow("unknown authority")
            << HttpServer::Tls::Trusted << "" << int(QNetworkReply::SslHandshakeFailedError);
        // The extra authority is installed here but did not sign this certificate, so it must not
        // help.
        QTest::newRow("self-signed") << HttpServer::Tls::SelfSigned << "process"
                                     << int(QNetworkReply::SslHandshakeFailedError);
        QTest::newRow("process-wide authority")
            << HttpServer::Tls::Trusted << "process" << int(QNetworkReply::NoError);
        // The request gets a null client certificate and key, so the authority list is what makes
        // this row succeed.
        QTest::newRow("authority of the request")
            << HttpServer::Tls::Trusted << "request" << int(QNetworkReply::NoError);
        QTest::newRow("errors ignored on purpose")
            << HttpServer::Tls::SelfSigned << "ignore" << int(QNetworkReply::NoError);
    }

    void serverCertificateIsVerified()
    {
        QFETCH(HttpServer::Tls, tls);
        QFETCH(QString, trust);
        QFETCH(int, error);
        HttpServer server(tls);
        server.setResponse("/", Response(200, "secure"));
        auto request = makeRequest(server.url(), 2);
        if (trust == QLatin1String("process"))
            TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
        else if (trust == QLatin1String("request"))
            request->SetSslCertificate(QSslCertificate(), QSslKey(), { HttpServer::authority() });
        else if (trust == QLatin1String("ignore"))
            request->SetIgnoreSSLErrors(true);
        Outcome outcome(request.get());
        QVERIFY(request->Get());
        QTRY_VERIFY(outcome.settled());
        if (error == QNetworkReply::NoError) {
            QCOMPARE(outcome.finished.value(0).value(0).toString(), QStringLiteral("secure"));
        } else {
            QCOMPARE(outcome.errorCode(), error);
            // The handshake fails before any HTTP is sent, so the server must not have seen a
            // request.
            QVERIFY(server.requests().isEmpty());
        }
        // The warning has to appear when errors are ignored and must stay away in the other rows.
        QCOMPARE(m_log.contains("Ignoring SSL errors!"), trust == QLatin1String("ignore"));
    }

    void secretsStayOutOfTheLog()
    {
        HttpServer server;
        // An error answer is chosen on purpose: it brings the error text into play, which is
        // checked below along with the log.
        server.setResponse("/login", Response(404, "no such user"));
        // Puts a user name and password into the URL next to the token in the query. With the
        // header and the body set below, that makes four places a secret could escape from.
        auto request = makeRequest(QUrl(server.url("/login?token=T0KEN")
                                            .toString()
                                            .replace("http://", "http://user:PA55@")),
            2);
        request->SetRawHeader("Authorization", "Bearer B3ARER");
        auto body = IHttpRequestDataMap::CreateJsonDataMap();
        body->SetValue("password", "HUNTER2");
        request->SetData(body);
        Outcome outcome(request.get());
        QVERIFY(request->Post());
        QTRY_VERIFY(outcome.settled());

        // Shows that the request was logged at all; with an empty log the checks below would pass
        // without meaning anything.
        QVERIFY(m_log.contains(QStringLiteral("/login")));
        for (const char *secret : { "T0KEN", "PA55", "B3ARER", "HUNTER2" }) {
            QVERIFY2(!m_log.anyContains(QString::fromLatin1(secret)), secret);
            // Qt's own text for an HTTP error quotes the requested URL, so the message could carry
            // the password or the token.
            QVERIFY2(!outcome.errors.value(0).value(1).toString().contains(secret), secret);
        }
    }
};

// Runs on a QCoreApplication, which is enough for the event loop and needs no display. The moc
// output is included after it because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_GUILESS_MAIN(TestHttpRequest)
#include "tst_httprequest.moc"
