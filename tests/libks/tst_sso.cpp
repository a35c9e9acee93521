/*
 * Drives the browser sign-in end to end without a browser or a real service. SsoFixture joins a
 * local TLS server, the fake service on it and an SsoLogin whose browser callback only appends
 * each URL to a list. A test starts a login, takes the recorded page, has the fake turn it into a
 * redirect and feeds that to processRedirect, which either leads to the token exchange or ends in
 * failed. The static helpers for tokens, challenges and error texts are checked on their own, and
 * the last test runs the same path through VpbxLogin up to the registered state.
 */
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrlQuery>
#include <QtTest/QtTest>

#include "libks/login/ssologin.h"
#include "libks/login/vpbxlogin.h"
#include "logintesting.h"

using ks::login::BaseServiceLogin;
using ks::login::SsoLogin;
using ks::login::VpbxLogin;
using kstest::HttpServer;
using logintesting::VpbxService;

namespace {

/// A browser sign-in against the fake authorisation service; the "browser" only records.
struct SsoFixture
{
    SsoFixture()
        : vpbx(server)
        , sso(&network)
    {
        // The local server's certificate comes from a test authority, so the trust has to be
        // extended before login() makes its first request.
        common::http::TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
        sso.setAuthUrl(vpbx.authApiUrl().toString());
        sso.setDeviceId(QStringLiteral("device-1"));
        sso.setBrowser([this](const QUrl &url) { pages.append(url); });
    }

    // Starts a sign-in and waits until its page reaches the browser callback; false after 10
    // seconds without one. It can be called again on the same fixture, which starts a newer
    // attempt.
    bool open()
    {
        // Counted before login(), so a page recorded during the call still counts, and pages of
        // earlier attempts don't satisfy the wait.
        const int before = pages.size();
        sso.login();
        return QTest::qWaitFor([&] { return pages.size() > before; }, 10000);
    }

    // Declaration order matters: vpbx is built on server and sso on network, so each must follow
    // what it uses, and destruction then runs the other way round.
    HttpServer server { HttpServer::Tls::Trusted };
    VpbxService vpbx;
    QNetworkAccessManager network;
    SsoLogin sso;
    QList<QUrl> pages;
};

} // namespace

// Each test builds its own server and login objects, so recorded requests, pages and signal counts
// start from zero every time.
class TestSso : public QObject
{
    Q_OBJECT

private slots:
    void randomValues()
    {
        const QRegularExpression base64url(QStringLiteral("^[A-Za-z0-9_-]+$"));
        const QString state = SsoLogin::randomToken(16);
        const QString verifier = SsoLogin::randomToken(32);
        // The argument counts random bytes and the result is base64url without padding: 16 bytes
        // are 128 bits, at 6 bits a character 22 characters; 32 bytes are 256 bits, so 43. A
        // SHA-256 digest is also 32 bytes, hence 43 for the challenge too.
        QCOMPARE(state.size(), 22);
        QCOMPARE(verifier.size(), 43);
        QCOMPARE(SsoLogin::challengeOf(verifier).size(), 43);
        QVERIFY(base64url.match(state).hasMatch());
        QVERIFY(base64url.match(SsoLogin::challengeOf(verifier)).hasMatch());
        QVERIFY(SsoLogin::randomToken(16) != state);
        // RFC 7636's example.
        QCOMPARE(
            SsoLogin::challengeOf(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
            QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    }

    void errorTexts_data()
    {
        // The code is added in brackets only when it isn't 0, whatever the kind: kind 0 with code
        // 7 ends in "(код 7).", with code 0 in a plain full stop.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("format with code")
            << 4 << 1000 << QStringLiteral("Неверный формат ответа от сервера (код 1000).");
        QTest::newRow("format without code")
            << 4 << 0 << QStringLiteral("Неверный формат ответа от сервера.");
        QTest::newRow("unknown") << 0 << 0 << QStringLiteral("Неизвестная ошибка.");
        QTest::newRow("unknown with code")
            << 0 << 7 << QStringLiteral("Неизвестная ошибка (код 7).");
    }

    void errorTexts()
    {
        QFETCH(int, kind);
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(SsoLogin::errorText(kind, code), text);
    }

    void fullSignIn()
    {
        SsoFixture f;
        QSignalSpy finished(&f.sso, &SsoLogin::finished);
        QVERIFY(f.open());
        const QUrl page = f.pages.last();
        QCOMPARE(page.host(), QStringLiteral("idp.example"));
        const QUrlQuery query(page);
        QStringList keys;
        for (const auto &item : query.queryItems())
            keys << item.first;
        // The whole list is compared, so an extra, missing or reordered parameter fails the test.
        QCOMPARE(keys,
            (QStringList { QStringLiteral("response_type"), QStringLiteral("client_id"),
                QStringLiteral("scope"), QStringLiteral("state"), QStringLiteral("redirect_uri"),
                QStringLiteral("code_challenge"), QStringLiteral("code_challenge_method"),
                QStringLiteral("prompt") }));
        QCOMPARE(query.queryItemValue(QStringLiteral("client_id")), SsoLogin::kClientId);
        QVERIFY(f.sso.isInProgress());

        f.sso.processRedirect(VpbxService::oidcRedirect(page));
        // The attempt stops being in progress as soon as its redirect is taken, without waiting
        // for the token exchange to end.
        QVERIFY(!f.sso.isInProgress());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QCOMPARE(finished.first().at(1).toString(), f.vpbx.account().authToken);
        const auto token = VpbxService::parameters(
            f.server.requests(VpbxService::authPath(QStringLiteral("sso/oidc/token"))).first());
        QCOMPARE(token.value(QStringLiteral("code")), QStringLiteral("oidc-code-1"));
        QCOMPARE(token.value(QStringLiteral("device_id")), QStringLiteral("device-1"));
        QCOMPARE(token.value(QStringLiteral("grant_type")), QStringLiteral("authorization_code"));
        // 43 characters is the length of randomToken(32): the verifier itself travels here, while
        // the page carried only its challenge.
        QCOMPARE(token.value(QStringLiteral("code_verifier")).size(), 43);
    }

    void foreignRedirectsAreRefused()
    {
        SsoFixture f;
        QSignalSpy failed(&f.sso, &SsoLogin::failed);
        // Nothing waits: dropped without a word.
        f.sso.processRedirect(QUrl(QStringLiteral("ksolvek://oidc?auth_code=x")));
        QCOMPARE(failed.size(), 0);

        // The redirect of an earlier page (another challenge and state).
        QVERIFY(f.open());
        // Kept before the second open(), which replaces the challenge and state that the login
        // expects.
        const QUrl first = f.pages.last();
        QVERIFY(f.open());
        f.sso.processRedirect(VpbxService::oidcRedirect(first));
        // Checked without waiting: the refusal is signalled from within processRedirect.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toString(),
            QStringLiteral("Несовпадение контрольной суммы, попробуйте ещё раз."));

        // The right challenge with a forged state.
        QVERIFY(f.open());
        QUrl forged = VpbxService::oidcRedirect(f.pages.last());
        QUrlQuery query(forged);
        // Removed first because addQueryItem appends: otherwise the URL would carry both the right
        // state and the forged one.
        query.removeAllQueryItems(QStringLiteral("state"));
        query.addQueryItem(QStringLiteral("state"), QStringLiteral("forged"));
        forged.setQuery(query);
        f.sso.processRedirect(forged);
        QCOMPARE(failed.size(), 2);
        // Neither refused redirect got as far as a token request, so no code was sent out.
        QVERIFY(
            f.server.requests(VpbxService::authPath(QStringLiteral("sso/oidc/token"))).isEmpty());
    }

    void plainHttpProviderPageIsNotOpened()
    {
        // SsoFixture uses the default account, so this test builds its own service to advertise a
        // plain HTTP authorisation page.
        VpbxService::Account account;
        account.oidcAuthorizationEndpoint = QStringLiteral("http://idp.example/authorize");
        HttpServer server { HttpServer::Tls::Trusted };
        VpbxService vpbx(server, account);
        QNetworkAccessManager network;
        SsoLogin sso(&network);
        sso.setAuthUrl(vpbx.authApiUrl().toString());
        QList<QUrl> pages;
        sso.setBrowser([&pages](const QUrl &url) { pages.append(url); });
        QSignalSpy failed(&sso, &SsoLogin::failed);
        sso.login();
        QTRY_COMPARE(failed.size(), 1);
        QVERIFY(pages.isEmpty());
        QVERIFY(!sso.isInProgress());
    }

    void tokenEndpointMustBeTheSignInsOwnOverTls_data()
    {
        QTest::addColumn<QString>("endpoint"); // "%1" is the sign-in's own port
        QTest::addColumn<bool>("accepted");
        QTest::newRow("own host over TLS")
            << QStringLiteral("https://127.0.0.1:%1/sso/oidc/token") << true;
        QTest::newRow("plain http")
            << QStringLiteral("http://127.0.0.1:%1/sso/oidc/token") << false;
        QTest::newRow("other host") << QStringLiteral("https://idp.example/token") << false;
        // Reaches the same machine and port, yet is refused: the host has to match as written, not
        // by where it resolves.
        QTest::newRow("other host, same port")
            << QStringLiteral("https://localhost:%1/sso/oidc/token") << false;
        QTest::newRow("relative") << QStringLiteral("/sso/oidc/token") << false;
        QTest::newRow("missing") << QString() << false;
    }

    void tokenEndpointMustBeTheSignInsOwnOverTls()
    {
        QFETCH(QString, endpoint);
        QFETCH(bool, accepted);
        SsoFixture f;
        const QJsonObject configuration { { QStringLiteral("authorization_endpoint"),
                                              f.vpbx.account().oidcAuthorizationEndpoint },
            { QStringLiteral("token_endpoint"),
                endpoint.contains(QLatin1String("%1")) ? endpoint.arg(f.server.port())
                                                       : endpoint } };
        // Set before login(), which fetches this configuration.
        f.vpbx.answer(
            VpbxService::authPath(QStringLiteral("sso/oidc/.well-known/openid-configuration")),
            HttpServer::Response::json(
                QJsonDocument(configuration).toJson(QJsonDocument::Compact)));
        QSignalSpy finished(&f.sso, &SsoLogin::finished);
        QSignalSpy failed(&f.sso, &SsoLogin::failed);
        f.sso.login();
        // Ends on either outcome, so a refusal shows at once instead of running into the timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!f.pages.isEmpty() || !failed.isEmpty(), 10000);
        if (accepted) {
            f.sso.processRedirect(VpbxService::oidcRedirect(f.pages.last()));
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
            return;
        }
        // Refused before the browser opens: the code would go where the configuration says.
        QVERIFY(f.pages.isEmpty());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toString(),
            QStringLiteral("Ошибка получения конфигурации альтернативного входа."));
        QVERIFY(!f.sso.isInProgress());
    }

    void serviceRefusals_data()
    {
        // Relative to the authorisation API. Only this path gets the row's reply; the other steps
        // keep the fake's normal answers.
        QTest::addColumn<QString>("path");
        QTest::addColumn<HttpServer::Response>("reply");
        QTest::addColumn<QString>("text");
        QTest::newRow("too many attempts")
            << QStringLiteral("sso/oidc/token") << VpbxService::envelope(429)
            << QStringLiteral(
                   "Превышено количество попыток авторизации, попробуйте через 3 минуты.");
        // Code 1000 alone isn't enough: a reply with an access token but no refresh token counts
        // as malformed.
        QTest::newRow("no refresh token")
            << QStringLiteral("sso/oidc/token")
            << VpbxService::envelope(
                   1000, { { QStringLiteral("auth_token"), QStringLiteral("a") } })
            << QStringLiteral("Неверный формат ответа от сервера (код 1000).");
        QTest::newRow("error body")
            << QStringLiteral("sso/oidc/token")
            << HttpServer::Response::json(R"({"result": 500})", 500)
            << QStringLiteral("Неверный формат ответа от сервера (код 500).");
        // Fails a step later than the rows above: the token exchange succeeds and the list of SIP
        // accounts comes back empty.
        QTest::newRow("no SIP account")
            << QStringLiteral("credentials/sip")
            << VpbxService::envelope(1000, { { QStringLiteral("data"), QJsonArray() } })
            << QStringLiteral("Не найдена учетная запись SIP, пожалуйста, войдите в личный кабинет "
                              "и создайте SIP-адрес или обратитесь к администратору.");
    }

    void serviceRefusals()
    {
        QFETCH(QString, path);
        QFETCH(HttpServer::Response, reply);
        QFETCH(QString, text);
        SsoFixture f;
        f.vpbx.answer(VpbxService::authPath(path), reply);
        QSignalSpy finished(&f.sso, &SsoLogin::finished);
        QSignalSpy failed(&f.sso, &SsoLogin::failed);
        QVERIFY(f.open());
        f.sso.processRedirect(VpbxService::oidcRedirect(f.pages.last()));
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
        QCOMPARE(failed.first().at(0).toString(), text);
        QCOMPARE(finished.size(), 0);
    }

    void vpbxLoginSignsInWithTheBrowserTokens()
    {
        HttpServer server { HttpServer::Tls::Trusted };
        VpbxService vpbx(server);
        QNetworkAccessManager network;
        common::http::TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
        VpbxLogin login(
            [&network] { return ks::vpbx::CreateInstance(&network, logintesting::FastOptions()); },
            &network);
        login.SetAuthApiUrl(vpbx.authApiUrl().toString());
        login.SetClientApiUrl(vpbx.clientApiUrl().toString());
        login.initialize();
        QList<QUrl> pages;
        login.GetSsoLogin()->setBrowser([&pages](const QUrl &url) { pages.append(url); });
        // The sign-in starts only after initialisation has settled in the unregistered state.
        QTRY_COMPARE(login.GetState(), BaseServiceLogin::kUnregistered);
        QSignalSpy sips(&login, &VpbxLogin::sipAuthReceived);

        // A redirect that no sign-in asked for must leave no trace: the sign-in started next has
        // to run normally.
        login.processOidcRedirect(QUrl(QStringLiteral("ksolvek://oidc?auth_code=x")));
        login.loginWithOidc();
        QCOMPARE(login.GetLoginType(), BaseServiceLogin::kOIDC);
        QTRY_COMPARE_WITH_TIMEOUT(pages.size(), 1, 10000);
        QVERIFY(login.isOidcLoginInProgress());
        login.processOidcRedirect(VpbxService::oidcRedirect(pages.first()));
        QTRY_COMPARE_WITH_TIMEOUT(sips.size(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(login.GetState(), BaseServiceLogin::kRegistered, 15000);
        // Still the browser type after registration, although tokens obtained on the way were used
        // to get there.
        QCOMPARE(login.GetLoginType(), BaseServiceLogin::kOIDC);
    }
};

// Runs on a QCoreApplication, so no display is needed; the browser is just a callback.
QTEST_GUILESS_MAIN(TestSso)
#include "tst_sso.moc"
