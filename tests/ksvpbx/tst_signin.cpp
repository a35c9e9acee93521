#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "support/clientcertificate.h"
#include "support/mutualtlsproxy.h"
#include "vpbxtesting.h"

using namespace vpbxtesting;
using Response = HttpServer::Response;

namespace {

const QString User = QStringLiteral("user@example");
const QString Password = QStringLiteral("pa ss&word");

QString Path(const char *endpoint)
{
    return VpbxService::authPath(QLatin1String(endpoint));
}

bool WaitForState(Session &s, const char *state)
{
    return QTest::qWaitFor([&s, state] { return s.state() == QLatin1String(state); });
}

/// What every sign-in ends in: the SIP accounts fetched, the token checked, SUCCESSED.
void VerifyRegistered(Session &s, QSignalSpy &sipLists, QSignalSpy &params)
{
    QTRY_COMPARE(s.state(), QStringLiteral("SUCCESSED"));
    QCOMPARE(s.session->GetAuthToken(), s.vpbx.account().authToken);
    QCOMPARE(s.session->GetRefreshToken(), s.vpbx.account().refreshToken);
    QCOMPARE(sipLists.size(), 1);
    const IVPBX::SipAccounts expected { { "100@pbx.example", "sip-secret-100" },
        { "101@pbx.example", "sip-secret-101" } };
    QCOMPARE(sipLists.first().first().value<IVPBX::SipAccounts>(), expected);
    QCOMPARE(s.session->GetSipAccounts(), expected);
    QCOMPARE(params.size(), 1);
    const auto p = params.first().first().value<IVPBX::AuthorizationParams>();
    QCOMPARE(p.accountId, 7);
    QCOMPARE(p.productId, 12345);
    QCOMPARE(p.abonentId, 88);
    QCOMPARE(p.pointId, 3);
    QCOMPARE(p.expiration, qint64(1893456000));
    QCOMPARE(p.app, QStringLiteral("Z.EROROV"));
    QCOMPARE(p.authMethod, QStringLiteral("password"));
    // The SIP accounts and the token check carry the new token.
    QCOMPARE(
        s.sent(Path("credentials/sip")).last().value("auth_token"), s.vpbx.account().authToken);
    QCOMPARE(s.sent(Path("check")).last().value("auth_token"), s.vpbx.account().authToken);
    // Secrets never reach the log.
    for (const QString &secret : { s.vpbx.account().authToken, s.vpbx.account().refreshToken,
             QStringLiteral("sip-secret-100"), Password })
        QVERIFY2(!s.logger.anyContains(secret), qPrintable(secret));
}

} // namespace

class TestSignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TrustTestServers(); }

    void password()
    {
        Session s;
        QSignalSpy sipLists(s.session.data(), &IVPBX::sipListReceived);
        QSignalSpy params(s.session.data(), &IVPBX::authParamsReceived);
        QSignalSpy paramsJson(s.session.data(), &IVPBX::authParamsReceivedJson);
        QSignalSpy product(s.session.data(), &IVPBX::productIdReceived);
        QSignalSpy tokens(s.session.data(), &IVPBX::authTokenChanged);
        QSignalSpy registered(s.session.data(), &IVPBX::registered);
        QVERIFY(WaitForState(s, "UNREGISTERED"));
        s.session->Login(User, Password);
        VerifyRegistered(s, sipLists, params);
        QCOMPARE(paramsJson.size(), 1);
        QCOMPARE(product.size(), 1);
        QCOMPARE(product.first().first().toString(), QStringLiteral("12345"));
        QCOMPARE(tokens.size(), 1);
        QCOMPARE(registered.size(), 1);

        const auto sent = s.sent(Path("auth/vpbx"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value("username"), User);
        QCOMPARE(sent.first().value("password"), Password);
        QCOMPARE(sent.first().value("app"), QStringLiteral("Z.EROROV"));
        QCOMPARE(sent.first().value("checkParams[InsufficientFunds]"), QStringLiteral("1"));
        QCOMPARE(sent.first().value("device_id"), s.session->GetDeviceId());
        QVERIFY(!sent.first().contains("appURI"));
        QCOMPARE(s.states(),
            QStringList({ "UNREGISTERED", "REGISTERING", "AUTHORIZING", "AUTHORIZED", "REGISTERED",
                "GETSIPLIST", "CHECKTOKEN", "SUCCESSED" }));
    }

    void refusedPassword_data()
    {
        QTest::addColumn<Response>("reply");
        QTest::addColumn<int>("code");
        QTest::newRow("wrong password") << VpbxService::envelope(1102) << 10001;
        QTest::newRow("insufficient funds") << VpbxService::insufficientFunds() << 10004;
        QTest::newRow("blocked") << VpbxService::envelope(1121) << 10006;
        QTest::newRow("single sign-on only") << VpbxService::envelope(1138) << 10011;
        QTest::newRow("too many attempts") << VpbxService::envelope(1105) << 10002;
    }

    void refusedPassword()
    {
        QFETCH(Response, reply);
        QFETCH(int, code);
        Session s;
        s.vpbx.answer(Path("auth/vpbx"), reply);
        QSignalSpy unauthorized(s.session.data(), &IVPBX::unauthorized);
        QVERIFY(WaitForState(s, "UNREGISTERED"));
        s.session->Login(User, Password);
        QTRY_COMPARE(unauthorized.size(), 1);
        QCOMPARE(unauthorized.first().at(0).toInt(), code);
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));
        QTest::qWait(200);
        QCOMPARE(s.server.requests(Path("auth/vpbx")).size(), 1); // no retry
        QVERIFY(s.session->GetAuthToken().isEmpty());
    }

    void passwordRetriesAreBounded()
    {
        Session s;
        s.vpbx.fail(Path("auth/vpbx"), 1107);
        QSignalSpy failed(s.session.data(), &IVPBX::failed);
        QVERIFY(WaitForState(s, "UNREGISTERED"));
        s.session->Login(User, Password);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toInt(), 10003);
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));
        QCOMPARE(s.server.requests(Path("auth/vpbx")).size(), FastTimings().maxRetries);

        // A reply the service garbled fails too, and a later attempt can succeed.
        s.server.clearRequests();
        s.vpbx.answer(
            Path("auth/vpbx"), { VpbxService::notJson(), s.vpbx.defaultAnswer(Path("auth/vpbx")) });
        s.session->Login(User, Password);
        QTRY_COMPARE(s.state(), QStringLiteral("SUCCESSED"));
        QCOMPARE(s.server.requests(Path("auth/vpbx")).size(), 2);
    }

    void missingCredentials()
    {
        Session s;
        QSignalSpy unauthorized(s.session.data(), &IVPBX::unauthorized);
        QVERIFY(WaitForState(s, "UNREGISTERED"));
        s.session->Login(QString(), Password);
        QTRY_COMPARE(unauthorized.size(), 1);
        QCOMPARE(unauthorized.first().at(1).toString(), QStringLiteral("Username cannot be empty"));
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));
        s.session->Login(User, QString());
        QTRY_COMPARE(unauthorized.size(), 2);
        QCOMPARE(unauthorized.last().at(1).toString(), QStringLiteral("Password cannot be empty"));
        QCOMPARE(s.server.requests(Path("auth/vpbx")).size(), 0);
    }

    void secondFactor()
    {
        Session s;
        s.vpbx.requireSecondFactor();
        QSignalSpy asked(s.session.data(), &IVPBX::twoFactorAuthParamsReceived);
        QSignalSpy failed(s.session.data(), &IVPBX::failed);
        QSignalSpy sipLists(s.session.data(), &IVPBX::sipListReceived);
        QSignalSpy params(s.session.data(), &IVPBX::authParamsReceived);
        QVERIFY(WaitForState(s, "UNREGISTERED"));
        s.session->Login(User, Password);
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.first().at(0).toInt(), 4);
        QCOMPARE(asked.first().at(1).toInt(), 60);
        QCOMPARE(asked.first().at(2).toStringList(), s.vpbx.account().twoFactorSms);
        QCOMPARE(asked.first().at(3).toStringList(), s.vpbx.account().twoFactorEmail);
        QTRY_COMPARE(s.state(), QStringLiteral("CONFIRMING2FA"));

        // An empty code ends the attempt; the kept token lets the user try again.
        s.session->Confirm2FaCode(QString());
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("Confirmation code is empty"));
        s.vpbx.fail(Path("auth/vpbx-two-factor-code"), 1102);
        s.session->Confirm2FaCode(QStringLiteral("0000"));
        QTRY_COMPARE(failed.size(), 3); // the session's refusal and the step's own
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));

        s.vpbx.installDefaults();
        s.session->Confirm2FaCode(QStringLiteral("4321"));
        VerifyRegistered(s, sipLists, params);
        const auto sent = s.sent(Path("auth/vpbx-two-factor-code"));
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.last().value("token"), s.vpbx.account().twoFactorToken);
        QCOMPARE(sent.last().value("code"), QStringLiteral("4321"));
        QCOMPARE(sent.last().value("app"), QStringLiteral("Z.EROROV"));
        // The token is spent: a further code has nothing to go with.
        s.session->Confirm2FaCode(QStringLiteral("1"));
        QCOMPARE(failed.last().at(1).toString(), QStringLiteral("2FA token is empty"));
    }

    void secondFactorDefaultsAndMissingToken()
    {
        Session s;
        s.vpbx.requireSecondFactor(false);
        QSignalSpy asked(s.session.data(), &IVPBX::twoFactorAuthParamsReceived);
        QVERIFY(WaitForState(s, "UNREGISTERED"));
        s.session->Login(User, Password);
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.first().at(0).toInt(), 6);
        s.session->Cancel2FaLogin();
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));

        // 1120 without a token asks for nothing: the attempt fails and is retried.
        s.vpbx.answer(Path("auth/vpbx"), VpbxService::envelope(1120, { { "token", "" } }));
        s.session->Login(User, Password);
        QTRY_COMPARE(s.server.requests(Path("auth/vpbx")).size(), 1 + FastTimings().maxRetries);
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));
        QCOMPARE(asked.size(), 1);
    }

    void oneTimeCode()
    {
        Session s;
        QSignalSpy sipLists(s.session.data(), &IVPBX::sipListReceived);
        QSignalSpy params(s.session.data(), &IVPBX::authParamsReceived);
        QSignalSpy waiting(s.session.data(), &IVPBX::waiting);
        QSignalSpy confirmed(s.session.data(), &IVPBX::confirmed);
        QVERIFY(WaitForState(s, "UNREGISTERED"));
        s.session->SetPassword(QStringLiteral("old"));
        s.session->Login(User);
        QVERIFY(s.session->GetPassword().isEmpty());
        QTRY_COMPARE(waiting.size(), 1);
        QCOMPARE(s.sent(Path("auth/code/vpbx/step1")),
            (QList<QMap<QString, QString>> { { { "user", User } } }));

        s.session->ConfirmCode(QStringLiteral("5555"));
        VerifyRegistered(s, sipLists, params);
        QCOMPARE(confirmed.size(), 1);
        const auto sent = s.sent(Path("auth/code/vpbx/step2"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value("user"), User);
        QCOMPARE(sent.first().value("code"), QStringLiteral("5555"));
        QCOMPARE(sent.first().value("checkParams[InsufficientFunds]"), QStringLiteral("1"));
        QVERIFY(!sent.first().value("device_id").isEmpty());
    }

    void oneTimeCodeFailures()
    {
        Session s;
        QSignalSpy failed(s.session.data(), &IVPBX::failed);
        QVERIFY(WaitForState(s, "UNREGISTERED"));
        // The code request is never sent twice on its own: it texts the user each time.
        const QString unreachable =
            QStringLiteral("https://127.0.0.1:%1/").arg(HttpServer::unusedPort());
        s.session->SetAuthApiUrl(unreachable);
        s.session->Login(User);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toInt(), 10003);
        QCOMPARE(s.logger
                     .find(QStringLiteral("Sending POST request to URL='%1auth/code/vpbx/step1'")
                               .arg(unreachable))
                     .size(),
            1);
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));
        s.session->SetAuthApiUrl(s.vpbx.authApiUrl().toString());

        // A confirmation whose reply has no token.
        s.vpbx.answer(Path("auth/code/vpbx/step2"), VpbxService::envelope(1000));
        s.session->ConfirmCode(QStringLiteral("1"));
        QTRY_COMPARE(failed.size(), 2);
        QCOMPARE(failed.last().at(0).toInt(), 500);
        QCOMPARE(failed.last().at(1).toString(),
            QStringLiteral("Invalid response for confirm code request!"));
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));
    }

    void domainAccount()
    {
        Session s;
        QSignalSpy sipLists(s.session.data(), &IVPBX::sipListReceived);
        QSignalSpy params(s.session.data(), &IVPBX::authParamsReceived);
        QSignalSpy authorised(s.session.data(), &IVPBX::ldapAuthorized);
        QVERIFY(WaitForState(s, "UNREGISTERED"));
        s.session->LoginWithLdap();
        VerifyRegistered(s, sipLists, params);
        QCOMPARE(authorised.size(), 1);
        QVERIFY(s.session->IsLdapAvailable());
        const QString guid = QStringLiteral("6f1c4a2e-8b3d-4c5e-9f70-1a2b3c4d5e6f");
        QCOMPARE(s.sent(Path("auth/win/init")).first(),
            (QMap<QString, QString> { { "objectGuid", guid } }));
        QCOMPARE(s.sent(VpbxService::domainScriptPath()).first(),
            (QMap<QString, QString> {
                { "action", "gethash" }, { "nonce", s.vpbx.account().nonce } }));
        const auto complete = s.sent(Path("auth/win/complete")).first();
        QCOMPARE(complete.value("objectGuid"), guid);
        QCOMPARE(complete.value("hash"), s.vpbx.account().domainHash);
        QCOMPARE(complete.value("app"), QStringLiteral("Z.EROROV"));
        QVERIFY(!s.logger.anyContains(s.vpbx.account().domainHash));
    }

    void domainScriptMustBeTheDomains_data()
    {
        QTest::addColumn<QString>("scriptUrl");
        QTest::newRow("another host") << QStringLiteral("https://127.0.0.1/gethash");
        QTest::newRow("a look-alike host") << QStringLiteral("https://evil-localhost/gethash");
        QTest::newRow("plain http") << QStringLiteral("http://localhost/gethash");
    }

    void domainScriptMustBeTheDomains()
    {
        QFETCH(QString, scriptUrl);
        Session s;
        s.vpbx.answer(Path("auth/win/init"),
            VpbxService::envelope(1000, { { "adScriptUrl", scriptUrl }, { "nonce", "n" } }));
        QSignalSpy failed(s.session.data(), &IVPBX::ldapFailed);
        QVERIFY(WaitForState(s, "UNREGISTERED"));
        s.session->LoginWithLdap();
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("Script URL is not trusted!"));
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));
        QCOMPARE(s.server.requests(VpbxService::domainScriptPath()).size(), 0);
    }

    void domainWithoutDirectoryEntry()
    {
        Session s(Options(QSharedPointer<ks::vpbx::tools::IDomainDirectory>(
            new FixedDirectory(QStringLiteral("localhost"), QString()))));
        QSignalSpy available(s.session.data(), &IVPBX::ldapAvailableChanged);
        QSignalSpy failed(s.session.data(), &IVPBX::ldapFailed);
        QVERIFY(!s.session->IsLdapAvailable());
        QTRY_COMPARE(available.size(), 1);
        QCOMPARE(available.first().first().toBool(), false);
        QVERIFY(WaitForState(s, "UNREGISTERED"));
        s.session->LoginWithLdap();
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("Object GUID is empty!"));
        QCOMPARE(s.server.requests(Path("auth/win/init")).size(), 0);
    }

    void singleSignOn()
    {
        Session s;
        s.vpbx.ssoTokensAfterPolls(3);
        QSignalSpy sipLists(s.session.data(), &IVPBX::sipListReceived);
        QSignalSpy params(s.session.data(), &IVPBX::authParamsReceived);
        QSignalSpy providers(s.session.data(), &IVPBX::ssoProvidersReceived);
        QSignalSpy address(s.session.data(), &IVPBX::ssoUrlReceived);
        QSignalSpy authorised(s.session.data(), &IVPBX::ssoAuthorized);
        QVERIFY(WaitForState(s, "UNREGISTERED"));
        s.session->LoginWithSso(QStringLiteral("product-uuid"));
        QTRY_COMPARE(providers.size(), 1);
        const auto list = providers.first().first().value<QList<IVPBX::SsoProvider>>();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().providerId, 5);
        QCOMPARE(list.first().providerName, QStringLiteral("Corporate IdP"));
        QVERIFY(list.first().active);
        QCOMPARE(list.first().protocol, QStringLiteral("saml"));
        QTRY_COMPARE(s.state(), QStringLiteral("SSOSELECTPROVIDER"));

        s.session->SelectSsoProvider(5);
        QTRY_COMPARE(address.size(), 1);
        QCOMPARE(address.first().at(0).toString(), s.vpbx.account().ssoUrl);
        QCOMPARE(address.first().at(1).toString(), s.vpbx.account().ssoSessionUid);
        VerifyRegistered(s, sipLists, params);
        QCOMPARE(authorised.size(), 1);
        const auto polls = s.sent(Path("sso/saml/get-tokens"));
        QCOMPARE(polls.size(), 4);
        QCOMPARE(polls.last().value("sso_session_uid"), s.vpbx.account().ssoSessionUid);
        QCOMPARE(s.sent(Path("sso/get-providers")).first().value("product_uuid"),
            QStringLiteral("product-uuid"));
        QCOMPARE(s.sent(Path("sso/saml/get-auth-request")).first().value("provider_id"),
            QStringLiteral("5"));
    }

    void singleSignOnEnds()
    {
        Session s;
        QSignalSpy failed(s.session.data(), &IVPBX::ssoFailed);
        QVERIFY(WaitForState(s, "UNREGISTERED"));
        // The service's refusal reaches the listener unchanged.
        s.vpbx.fail(Path("sso/get-providers"), 2230, QStringLiteral("billing"));
        s.session->LoginWithSso(QStringLiteral("uuid"));
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toInt(), 2230);
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("billing"));
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));

        // The user gives up while the poll runs.
        s.vpbx.installDefaults();
        s.vpbx.ssoTokensAfterPolls(1000);
        s.session->LoginWithSso(QStringLiteral("uuid"));
        QVERIFY(WaitForState(s, "SSOSELECTPROVIDER"));
        s.session->SelectSsoProvider(5);
        QVERIFY(WaitForState(s, "SSOWAITFORAUTH"));
        QTRY_VERIFY(s.server.requests(Path("sso/saml/get-tokens")).size() >= 2);
        const auto beforeCancel = s.server.requests(Path("sso/saml/get-tokens")).size();
        s.session->CancelSsoLogin();
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));
        QCOMPARE(failed.last().at(0).toInt(), -1);
        // A poll sent just before the cancel may still reach the server; none may follow it
        // (the polls come every 20 ms here).
        QTest::qWait(200);
        const auto polled = s.server.requests(Path("sso/saml/get-tokens")).size();
        QVERIFY(polled <= beforeCancel + 1);
        QTest::qWait(200);
        QCOMPARE(s.server.requests(Path("sso/saml/get-tokens")).size(), polled);
    }

    void storedTokens()
    {
        Session s;
        QSignalSpy params(s.session.data(), &IVPBX::authParamsReceived);
        QSignalSpy tokens(s.session.data(), &IVPBX::authTokenChanged);
        QVERIFY(WaitForState(s, "UNREGISTERED"));
        s.session->LoginWithTokens(QStringLiteral("stored-auth"), QStringLiteral("stored-refresh"));
        QTRY_COMPARE(s.state(), QStringLiteral("SUCCESSED"));
        QCOMPARE(params.size(), 1);
        QCOMPARE(tokens.size(), 1);
        QCOMPARE(s.sent(Path("check")).first().value("auth_token"), QStringLiteral("stored-auth"));
        // No SIP accounts on this road until the caller asks for them.
        QCOMPARE(s.server.requests(Path("credentials/sip")).size(), 0);
        QSignalSpy sipLists(s.session.data(), &IVPBX::sipListReceived);
        s.session->LoginWithAuthCode();
        QTRY_COMPARE(sipLists.size(), 1);
        QCOMPARE(s.state(), QStringLiteral("SUCCESSED"));
    }

    void mutualTls()
    {
        QTemporaryDir folder;
        const kstest::ClientCertificate client =
            kstest::ClientCertificate::create(folder.path(), QStringLiteral("run pass phrase"));
        QVERIFY(client.isValid());

        Session s;
        HttpServer plain;
        VpbxService backend(plain);
        kstest::MutualTlsProxy proxy(plain.port(), client.authority);
        QVERIFY(proxy.isListening());
        s.session->SetAuthApiUrl(proxy.url().toString());
        QVERIFY(WaitForState(s, "UNREGISTERED"));

        // Without the certificate the service cannot be reached.
        s.session->Login(User, Password);
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));
        QTRY_VERIFY(proxy.refusedHandshakes() > 0);
        QCOMPARE(plain.requests().size(), 0);

        QVERIFY(!s.session->SetClientCertificate(client.bundlePath, QStringLiteral("wrong")));
        QVERIFY(
            !s.session->SetClientCertificate(folder.filePath("missing.p12"), client.passPhrase));
        QVERIFY(s.session->SetClientCertificate(client.bundlePath, client.passPhrase));
        s.session->Login(User, Password);
        QTRY_COMPARE(s.state(), QStringLiteral("SUCCESSED"));
        QCOMPARE(proxy.lastClientCertificate(), client.certificate);
        QCOMPARE(plain.requests(Path("auth/vpbx")).size(), 1);
        QVERIFY(!s.logger.anyContains(client.passPhrase));
    }
};

QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
