/*
 * Checks what the API class puts on the wire: path, method, headers, parameters and body of its
 * requests, as a test HTTP server receives them. Some cases call signedIn(), which builds a
 * Session, signs in and empties the server's log, so later counts cover just the case's own calls;
 * the others build a bare API on a QNetworkAccessManager of their own. Sending is asynchronous, so
 * a case issues a call, waits with a QTRY macro until the server or a spy has seen it, and only
 * then reads the result. cleanup() drops the Session after each case, so none is carried into the
 * next.
 */
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

#include <functional>

#include "common/http/ihttprequest.h"
#include "vpbx/api/api.h"
#include "vpbx/api/request.h"
#include "vpbxtesting.h"

using ks::vpbx::api::API;
using ks::vpbx::api::Request;
using namespace vpbxtesting;

namespace {

using Builder = std::function<QObject *(API *)>;
using Parameters = QMap<QString, QString>;

// One row of the table in endpoints(): build issues the call, the other fields say what the server
// must then have received.
struct Endpoint
{
    // A C string because QVERIFY2 takes its message in that form; it names the row when build
    // returns null.
    const char *name;
    QString path;
    QByteArray method;
    // The loop just tests the result for null, so a QObject pointer is enough whatever request
    // class the method returns.
    Builder build;
    Parameters expected; // besides "device_id", which is checked apart
    // Rows that leave this last value out get false, which is itself a check: the request must
    // then carry no device_id.
    bool hasDeviceId = false;
};

} // namespace

class TestApi : public QObject
{
    Q_OBJECT

private:
    // Null until signedIn() runs, and it stays null in the cases that build their own API.
    std::unique_ptr<Session> m_session;
    // Has to equal the token the session gets at sign-in, since the cases compare it with the
    // auth_token parameter and the X-AUTH-TOKEN header the server received.
    const QString m_token = QStringLiteral("auth-token-1");

    /// A session resting in SUCCESSED with the fake account's tokens.
    void signedIn()
    {
        m_session = std::make_unique<Session>();
        QVERIFY(m_session->signIn());
        // Signing in sends requests of its own. With the log emptied here, a size of 1 later on
        // means the one request the case made.
        m_session->server.clearRequests();
    }

    // Pairs each call with the exact parameters it must produce. Arguments mostly have distinct
    // values so that a mix-up shows: PostConferenceAdd("s", "k", "c", 17, "103") must arrive as
    // session_id s, api_key k, cmd_id c, conf_id 17 and number 103. A row without auth_token
    // asserts that none is sent, because the maps are compared whole.
    QList<Endpoint> endpoints() const
    {
        const QString t = m_token;
        const QString one = QStringLiteral("1");
        // The first two rows differ in the last argument: an empty app URI must leave appURI out,
        // while "uri:x" must be sent. The blank in "p w" also has to survive encoding and
        // decoding.
        return {
            { "password", VpbxService::authPath("auth/vpbx"), "POST",
                [](API *a) { return a->PostAuthVpbx("u", "p w", "app", QString()); },
                { { "username", "u" }, { "password", "p w" }, { "app", "app" },
                    { "checkParams[InsufficientFunds]", one } },
                true },
            { "password with app URI", VpbxService::authPath("auth/vpbx"), "POST",
                [](API *a) { return a->PostAuthVpbx("u", "p", "app", "uri:x"); },
                { { "username", "u" }, { "password", "p" }, { "app", "app" },
                    { "checkParams[InsufficientFunds]", one }, { "appURI", "uri:x" } },
                true },
            { "code step 1", VpbxService::authPath("auth/code/vpbx/step1"), "POST",
                [](API *a) { return a->PostAuthCodeStep1("u"); }, { { "user", "u" } } },
            { "code step 2", VpbxService::authPath("auth/code/vpbx/step2"), "POST",
                [](API *a) { return a->PostAuthCodeStep2("u", "123", "app", QString()); },
                { { "user", "u" }, { "code", "123" }, { "app", "app" },
                    { "checkParams[InsufficientFunds]", one } },
                true },
            { "second factor", VpbxService::authPath("auth/vpbx-two-factor-code"), "POST",
                [](API *a) { return a->PostAuthTwoFactorCode("tfa", "99", "app"); },
                { { "token", "tfa" }, { "code", "99" }, { "app", "app" } }, true },
            { "ticket", VpbxService::authPath("auth/ticket/step1"), "POST",
                [](API *a) { return a->PostAuthTicketStep1("r"); },
                { { "auth_token", t }, { "refresh_token", "r" } } },
            { "domain init", VpbxService::authPath("auth/win/init"), "POST",
                [](API *a) { return a->PostAuthWinInit("g"); }, { { "objectGuid", "g" } } },
            { "domain complete", VpbxService::authPath("auth/win/complete"), "POST",
                [](API *a) { return a->PostAuthWinComplete("g", "app", "h"); },
                { { "objectGuid", "g" }, { "app", "app" }, { "hash", "h" } }, true },
            { "refresh", VpbxService::authPath("refresh"), "POST",
                [](API *a) { return a->PostRefresh("r"); },
                { { "auth_token", t }, { "refresh_token", "r" } } },
            { "check", VpbxService::authPath("check"), "POST",
                [](API *a) { return a->PostCheck(); }, { { "auth_token", t } } },
            { "logoff", VpbxService::authPath("logoff"), "POST",
                [](API *a) { return a->PostLogoff(); }, { { "auth_token", t } } },
            { "password change", VpbxService::authPath("credentials/user"), "POST",
                [](API *a) { return a->PostCredentialsUser("new"); },
                { { "auth_token", t }, { "password", "new" } } },
            { "SIP accounts", VpbxService::authPath("credentials/sip"), "GET",
                [](API *a) { return a->GetCredentialsSip(); }, { { "auth_token", t } } },
            { "providers", VpbxService::authPath("sso/get-providers"), "POST",
                [](API *a) { return a->PostSsoGetProviders("uuid", "app"); },
                { { "app", "app" }, { "product_uuid", "uuid" } }, true },
            { "sign-on address", VpbxService::authPath("sso/saml/get-auth-request"), "POST",
                [](API *a) { return a->PostSsoSamlGetAuthRequest("uuid", "app", 5); },
                { { "app", "app" }, { "product_uuid", "uuid" }, { "provider_id", "5" } }, true },
            { "sign-on tokens", VpbxService::authPath("sso/saml/get-tokens"), "POST",
                [](API *a) { return a->PostSsoSamlGetTokens("app", "s"); },
                { { "app", "app" }, { "sso_session_uid", "s" } }, true },
            { "API key", VpbxService::clientPath("api_key/generate"), "POST",
                [](API *a) { return a->PostApiKeyGenerate(); }, { { "auth_token", t } } },
            { "callback", VpbxService::clientPath("callback"), "POST",
                [](API *a) { return a->PostCallback("k", "c", "101", "102"); },
                { { "auth_token", t }, { "api_key", "k" }, { "cmd_id", "c" }, { "from", "101" },
                    { "to", "102" } } },
            { "conference start", VpbxService::clientPath("conference/start"), "POST",
                [](API *a) { return a->PostConferenceStart("k", "c", "s"); },
                { { "auth_token", t }, { "api_key", "k" }, { "cmd_id", "c" },
                    { "session_id", "s" } } },
            { "conference add", VpbxService::clientPath("conference/add"), "POST",
                [](API *a) { return a->PostConferenceAdd("s", "k", "c", 17, "103"); },
                { { "auth_token", t }, { "session_id", "s" }, { "api_key", "k" }, { "cmd_id", "c" },
                    { "conf_id", "17" }, { "number", "103" } } },
            { "conference callback", VpbxService::clientPath("conference/callback"), "POST",
                [](API *a) { return a->PostConferenceCallback("k", "c", "104"); },
                { { "auth_token", t }, { "api_key", "k" }, { "cmd_id", "c" },
                    { "number", "104" } } },
            { "hang-up", VpbxService::clientPath("call/hangup"), "POST",
                [](API *a) { return a->PostCallHangup("k", "s", 17); },
                { { "auth_token", t }, { "api_key", "k" }, { "session_id", "s" },
                    { "call_id", "17" } } },
            { "hold", VpbxService::clientPath("call/hold"), "POST",
                [](API *a) { return a->PostCallHold("k", "s", 17); },
                { { "auth_token", t }, { "api_key", "k" }, { "session_id", "s" },
                    { "call_id", "17" } } },
            { "connect", VpbxService::clientPath("call/connect"), "POST",
                [](API *a) { return a->PostCallConnect("k", "s", 1, 2); },
                { { "auth_token", t }, { "api_key", "k" }, { "session_id", "s" },
                    { "call_id1", "1" }, { "call_id2", "2" } } },
            { "transfer", VpbxService::clientPath("call/transfer"), "POST",
                [](API *a) { return a->PostCallTransfer("k", "c", "s", "blind", 17, "105"); },
                { { "auth_token", t }, { "api_key", "k" }, { "cmd_id", "c" }, { "session_id", "s" },
                    { "method", "blind" }, { "call_id", "17" }, { "to_number", "105" } } },
            { "recording", VpbxService::clientPath("recording/start"), "POST",
                [](API *a) { return a->PostRecordingStart("k", "s", 17); },
                { { "auth_token", t }, { "api_key", "k" }, { "session_id", "s" },
                    { "call_id", "17" } } },
        };
    }

private slots:
    // Runs once before the first case, so the setting is in place before a connection is opened.
    void initTestCase() { TrustTestServers(); }
    // Runs after every case, a failed one too. Where signedIn() was not called the pointer is null
    // and the reset does nothing.
    void cleanup() { m_session.reset(); }

    // Sends the rows one at a time and waits for each, so the single request in the log belongs to
    // the current row. A failed check leaves the method, and the rows after it are then not tried.
    void everyEndpointSendsItsParameters()
    {
        signedIn();
        API *api = m_session->api();
        for (const Endpoint &endpoint : endpoints()) {
            // Without this the wait below would be met at once by the preceding row's request, and
            // first() would return that one.
            m_session->server.clearRequests();
            QObject *request = endpoint.build(api);
            QVERIFY2(request, endpoint.name);
            QTRY_COMPARE(m_session->server.requests().size(), 1);
            const HttpServer::Request sent = m_session->server.requests().first();
            QCOMPARE(sent.path(), endpoint.path);
            QCOMPARE(sent.method, endpoint.method);
            Parameters parameters = VpbxService::parameters(sent);
            // take() removes device_id, whose value the table does not hold, so the rest can be
            // compared whole. For an absent key it returns an empty string: with hasDeviceId
            // false, isEmpty() is true and equals !false.
            QCOMPARE(parameters.take(QStringLiteral("device_id")).isEmpty(), !endpoint.hasDeviceId);
            // Map equality fails on an extra parameter as well as on a missing or different one.
            QCOMPARE(parameters, endpoint.expected);
            QCOMPARE(sent.header("User-Agent"), QByteArray("Z.EROROV/5.15.1"));
            // Applies to paths with this prefix only. A number has to be sent as text here:
            // call_id 17 must be the JSON string "17".
            if (endpoint.path.startsWith(QLatin1String("/vpbx/v1/"))) {
                // Commands are JSON objects of strings.
                const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
                // A body that is not a JSON object parses to an empty one, and the loop below
                // would then pass without checking a single value.
                QVERIFY(!body.isEmpty());
                for (const QJsonValue &value : body)
                    QVERIFY(value.isString());
            }
        }
        // The loop only looked at whether device_id was present. This shows that the API has one
        // and that the session reports the same value.
        QVERIFY(!api->DeviceId().isEmpty());
        QCOMPARE(m_session->session->GetDeviceId(), api->DeviceId());
    }

    // Address book calls take a ready JSON object and must send it as it is. The token travels in
    // a header, and comparing the whole body shows that it was not added there.
    void addressBookSendsTheCallersBody()
    {
        signedIn();
        API *api = m_session->api();
        const QJsonObject body { { QStringLiteral("cursor"), QStringLiteral("c1") } };
        // Each pair holds the path below the address book root and the call that should reach it.
        // The slash at the end of "orgs/suggest/" is part of the expected path.
        const QList<QPair<QString, std::function<Request *(const QJsonObject &)>>> calls {
            { "contacts/get", [api](const QJsonObject &b) { return api->PostContactsGet(b); } },
            { "orgs/suggest/", [api](const QJsonObject &b) { return api->PostOrgsSuggest(b); } },
            { "src/list", [api](const QJsonObject &b) { return api->PostSrcList(b); } },
        };
        for (const auto &call : calls) {
            m_session->server.clearRequests();
            QVERIFY(call.second(body));
            QTRY_COMPARE(m_session->server.requests().size(), 1);
            const HttpServer::Request sent = m_session->server.requests().first();
            QCOMPARE(sent.path(), VpbxService::addressBookPath(call.first));
            // Compared as parsed objects, so key order and white space in the sent text do not
            // matter.
            QCOMPARE(QJsonDocument::fromJson(sent.body).object(), body);
            QCOMPARE(sent.header("X-AUTH-TOKEN"), m_token.toUtf8());
        }
    }

    // The setters add a slash only where one is missing: ".../root" becomes ".../root/", while
    // ".../v1/" is kept as it is. No request is sent here.
    void baseUrlsGetOneTrailingSlash()
    {
        QNetworkAccessManager manager;
        API api(&manager, nullptr);
        api.SetAuthApiUrl(QStringLiteral("https://a.example/root"));
        QCOMPARE(api.AuthApiUrl(), QStringLiteral("https://a.example/root/"));
        api.SetClientApiUrl(QStringLiteral("https://c.example/vpbx/v1/"));
        QCOMPARE(api.ClientApiUrl(), QStringLiteral("https://c.example/vpbx/v1/"));
        // An empty address has no slash at its end either, so it becomes "/".
        api.SetAddressBookApiUrl(QString());
        QCOMPARE(api.AddressBookApiUrl(), QStringLiteral("/"));
        // Compiled-in defaults are https.
        API defaults(&manager, nullptr);
        // Read from a second API on which no setter has run, since the first one has had its
        // addresses replaced.
        QVERIFY(defaults.AuthApiUrl().startsWith(QLatin1String("https://")));
        QVERIFY(defaults.ClientApiUrl().endsWith(QLatin1String("vpbx/v1/")));
    }

    // The API outlives its network manager here. Each call must notice this, log it and return
    // null, for the auth, command and domain script requests alike.
    void nothingIsSentWithoutANetworkManager()
    {
        // Created before the calls so that it is there to capture what they log.
        kstest::CapturingLogger logger;
        auto manager = std::make_unique<QNetworkAccessManager>();
        API api(manager.get(), nullptr);
        // Destroyed after the API has been given the pointer, which is the situation under test; a
        // manager on the stack could not be ended this early.
        manager.reset();
        QVERIFY(!api.PostCheck());
        QVERIFY(!api.PostCallHangup("k", "s", 1));
        QVERIFY(!api.GetLdapHash(QUrl(QStringLiteral("https://dc.example/hash")), "n"));
        QVERIFY(logger.contains(QStringLiteral("Network manager is inaccessible!")));
    }

    // Uses a bare API so that no User-Agent is set at first. It then sets one and shows that the
    // domain script request still goes without it.
    void withoutUserAgentNoneOfOursIsSent()
    {
        HttpServer server(HttpServer::Tls::Trusted);
        VpbxService vpbx(server);
        QNetworkAccessManager manager;
        API api(&manager, nullptr);
        api.SetAuthApiUrl(vpbx.authApiUrl().toString());
        QVERIFY(api.PostCheck());
        QTRY_COMPARE(server.requests().size(), 1);
        // The network layer's own default is all that goes.
        QVERIFY(!server.requests().first().header("User-Agent").startsWith("Z.EROROV"));
        // No token was given to this API, yet the parameter is still sent.
        QVERIFY(VpbxService::parameters(server.requests().first()).contains("auth_token"));

        // The domain's script gets no User-Agent either, and only over https.
        api.SetUserAgent(QStringLiteral("Z.EROROV/5.15.1"));
        // Plain http is refused before sending: the call returns null.
        QVERIFY(!api.GetLdapHash(QUrl(QStringLiteral("http://localhost/hash")), "n"));
        common::http::IHttpRequest *hash =
            api.GetLdapHash(server.url(VpbxService::domainScriptPath()), "n 1");
        QVERIFY(hash);
        // Attached before the event loop runs again, so the answer cannot slip past the spy.
        QSignalSpy text(hash, &common::http::IHttpRequest::requestFinished);
        QTRY_COMPARE(text.size(), 1);
        QCOMPARE(text.first().first().toString(), vpbx.account().domainHash);
        // Filtered by path because the earlier check request is still in this server's log.
        const HttpServer::Request sent = server.requests(VpbxService::domainScriptPath()).first();
        QCOMPARE(sent.method, QByteArray("GET"));
        QVERIFY(!sent.header("User-Agent").startsWith("Z.EROROV"));
        // The blank in "n 1" must come back intact from the query. The outer parentheses keep the
        // commas inside the braces from being read as macro arguments.
        QCOMPARE(VpbxService::parameters(sent),
            (Parameters { { "action", "gethash" }, { "nonce", "n 1" } }));
    }

    // Stopping the API must delete a request that is still waiting for its answer, without
    // emitting finished or failed.
    void stopAbortsOutstandingRequests()
    {
        HttpServer server(HttpServer::Tls::Trusted);
        // The stalled answer keeps the request open; with a normal one it could complete before
        // Stop() is called.
        server.setResponse(QStringLiteral("/check"), HttpServer::Response::stall());
        QNetworkAccessManager manager;
        API api(&manager, nullptr);
        api.SetAuthApiUrl(server.url().toString());
        // Attached before PostCheck(), because requestStarted is emitted within that call: the
        // count is checked below without waiting.
        QSignalSpy started(&api, &API::requestStarted);
        // A QPointer turns null when the request is deleted, which is how the case sees the
        // deletion.
        QPointer<Request> request = api.PostCheck();
        QVERIFY(request);
        QCOMPARE(started.size(), 1);
        QSignalSpy finished(request.data(), &Request::finished);
        QSignalSpy failed(request.data(), &Request::failed);
        // Waits until the request has reached the server, so that Stop() ends one that is truly
        // under way.
        QTRY_COMPARE(server.requests().size(), 1);
        api.Stop();
        QTRY_VERIFY(request.isNull());
        // The spies outlive the request and keep their counts, so they can still be read after its
        // deletion.
        QCOMPARE(finished.size() + failed.size(), 0);
    }

    // The SIP account answer holds secrets, so neither the token nor the SIP password may turn up
    // in the log, while the request itself must.
    void sipAccountsAndTheirTokenStayOutOfTheLog()
    {
        signedIn();
        // Drops what sign-in logged, so the checks cover this request alone.
        m_session->logger.clear();
        Request *request = m_session->api()->GetCredentialsSip();
        QSignalSpy finished(request, &Request::finished);
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!m_session->logger.anyContains(m_token));
        QVERIFY(!m_session->logger.anyContains(QStringLiteral("sip-secret")));
        // Shows that the request was logged at all; with an empty log the two checks above would
        // pass without proving anything.
        QVERIFY(m_session->logger.contains(QStringLiteral("credentials/sip")));
    }

    // Each endpoint refuses once with 1103. The session must then get a new token and send both
    // requests again, and the callers' Request objects finish as if nothing had happened.
    void resentRequestsCarryTheNewToken()
    {
        signedIn();
        API *api = m_session->api();
        // Set before the calls, so that the first attempt of each is the one refused.
        m_session->vpbx.failOnce(VpbxService::clientPath("call/hold"), 1103);
        m_session->vpbx.failOnce(VpbxService::addressBookPath("contacts/query"), 1103);
        Request *command = api->PostCallHold("k", "s", 3);
        Request *query = api->PostContactsQuery({ { "q", "x" } });
        QSignalSpy commandDone(command, &Request::finished);
        QSignalSpy queryDone(query, &Request::finished);
        // Each request reports finished once: the refused first attempt is not shown to the caller
        // as a result.
        QTRY_COMPARE(commandDone.size(), 1);
        QTRY_COMPARE(queryDone.size(), 1);

        const QString renewed = m_session->vpbx.account().renewedAuthToken;
        QCOMPARE(m_session->session->GetAuthToken(), renewed);
        const auto holds = m_session->sent(VpbxService::clientPath("call/hold"));
        QCOMPARE(holds.size(), 2);
        // The first attempt still carries the old token and the second the renewed one, with the
        // other parameters repeated.
        QCOMPARE(holds.at(0).value("auth_token"), m_token);
        QCOMPARE(holds.at(1).value("auth_token"), renewed);
        QCOMPARE(holds.at(1).value("call_id"), QStringLiteral("3"));
        // Takes the raw requests, not the parsed parameters, because the address book token is in
        // a header.
        const auto queries =
            m_session->server.requests(VpbxService::addressBookPath("contacts/query"));
        QCOMPARE(queries.size(), 2);
        QCOMPARE(queries.at(1).header("X-AUTH-TOKEN"), renewed.toUtf8());
        // With the token outside the body, the second attempt repeats the first byte for byte,
        // unlike a command, whose auth_token changes.
        QCOMPARE(queries.at(1).body, queries.at(0).body);
    }
};

// The .moc file is included below because the Q_OBJECT class is declared in this source and not in
// a header.
QTEST_MAIN(TestApi)
#include "tst_api.moc"
