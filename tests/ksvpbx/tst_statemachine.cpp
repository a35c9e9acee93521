#include <QtTest/QtTest>

#include <functional>

#include "vpbxtesting.h"

using namespace vpbxtesting;
using Response = HttpServer::Response;

namespace {

/// Where a row starts: the machine is brought into this state, its request held by a server
/// that never answers unless the row scripts an answer.
enum class Start {
    Unregistered,
    Authorizing,
    Requesting,
    Waiting,
    Confirming,
    Confirming2Fa,
    LdapInit,
    LdapProcess,
    LdapFinal,
    SsoGetProviders,
    SsoSelectProvider,
    SsoWaitForAuth,
    GetSipList,
    CheckToken,
    Successed,
    TokenRefreshing,
    Unregistering,
};

using Step = std::function<void(Session &)>;

struct Row
{
    const char *name;
    Start start;
    Step script; // answers to set before the state is reached
    Step fire; // the event
    QStringList expected; // consecutive states entered
    int ks::vpbx::Timings::*shortened = nullptr; // a time-out the row waits for
};

const QString User = QStringLiteral("user@example");

QString Path(const char *endpoint)
{
    return VpbxService::authPath(QLatin1String(endpoint));
}

void Hold(Session &s, const QString &path)
{
    s.vpbx.answer(path, Response::stall());
}

Step Answer(const char *endpoint, int result)
{
    return [endpoint, result](Session &s) { s.vpbx.fail(Path(endpoint), result); };
}

Step Answer(const QString &path, const Response &response)
{
    return [path, response](Session &s) { s.vpbx.answer(path, response); };
}

const Step Nothing = [](Session &) {};

QList<Row> Rows()
{
    const auto wait = [](Session &s, const char *state) {
        return QTest::qWaitFor([&s, state] { return s.state() == QLatin1String(state); });
    };
    return {
        { "UNREGISTERED authorize", Start::Unregistered, Nothing,
            [](Session &s) { s.session->Login(User, "pw"); },
            { "UNREGISTERED", "REGISTERING", "AUTHORIZING" } },
        { "UNREGISTERED requestAuthCode", Start::Unregistered, Nothing,
            [](Session &s) { s.session->Login(User); },
            { "UNREGISTERED", "REGISTERING", "REQUESTING" } },
        { "UNREGISTERED confirmAuthCode", Start::Unregistered, Nothing,
            [](Session &s) { s.session->ConfirmCode("1234"); },
            { "UNREGISTERED", "REGISTERING", "CONFIRMING" } },
        { "UNREGISTERED confirm2FaCode", Start::Confirming2Fa, Nothing,
            [wait](Session &s) {
                s.session->Cancel2FaLogin();
                QVERIFY(wait(s, "UNREGISTERED"));
                s.session->Confirm2FaCode("1234");
            },
            { "CONFIRMING2FA", "UNREGISTERED", "REGISTERING", "CONFIRMING2FA" } },
        { "UNREGISTERED loginWithLdap", Start::Unregistered, Nothing,
            [](Session &s) { s.session->LoginWithLdap(); },
            { "UNREGISTERED", "REGISTERING", "LDAPINIT" } },
        { "UNREGISTERED loginWithSso", Start::Unregistered, Nothing,
            [](Session &s) { s.session->LoginWithSso("uuid"); },
            { "UNREGISTERED", "REGISTERING", "SSOGETPROVIDERS" } },
        { "UNREGISTERED loginWithTokens", Start::Unregistered, Nothing,
            [](Session &s) { s.session->LoginWithTokens("a", "r"); },
            { "UNREGISTERED", "REGISTERED", "CHECKTOKEN" } },
        { "REGISTERING logout", Start::Requesting, Nothing, [](Session &s) { s.session->Logout(); },
            { "REQUESTING", "UNREGISTERED" } },
        { "REGISTERING unauthorized", Start::Waiting, Nothing,
            [](Session &s) { emit s.session->unauthorized(10001, "x"); },
            { "WAITING", "UNREGISTERED" } },
        { "AUTHORIZING authSuccessed", Start::Authorizing,
            Answer(Path("auth/vpbx"), VpbxService::envelope(1000, { { "auth_token", "a" } })),
            Nothing, { "AUTHORIZING", "AUTHORIZED", "REGISTERED", "GETSIPLIST" } },
        { "AUTHORIZING failed", Start::Authorizing, Nothing,
            [](Session &s) { emit s.session->failed(1, "x"); }, { "AUTHORIZING", "UNREGISTERED" } },
        { "AUTHORIZING unauthorized", Start::Authorizing, Answer("auth/vpbx", 1102), Nothing,
            { "AUTHORIZING", "UNREGISTERED" } },
        { "AUTHORIZING twoFactorAuthParamsReceived", Start::Authorizing,
            [](Session &s) { s.vpbx.requireSecondFactor(); }, Nothing,
            { "AUTHORIZING", "CONFIRMING2FA" } },
        { "AUTHORIZING retry", Start::Authorizing, Answer("auth/vpbx", 1107), Nothing,
            { "AUTHORIZING", "AUTHORIZING" } },
        { "CONFIRMING2FA authSuccessed", Start::Confirming2Fa,
            [](Session &s) { s.vpbx.answer(Path("auth/vpbx-two-factor-code"), s.vpbx.tokens()); },
            [](Session &s) { s.session->Confirm2FaCode("1234"); },
            { "CONFIRMING2FA", "AUTHORIZED", "REGISTERED", "GETSIPLIST" } },
        { "CONFIRMING2FA failed", Start::Confirming2Fa, Nothing,
            [](Session &s) { s.session->Cancel2FaLogin(); }, { "CONFIRMING2FA", "UNREGISTERED" } },
        { "REQUESTING authCodeRequested", Start::Requesting,
            Answer(Path("auth/code/vpbx/step1"), VpbxService::envelope(1000)), Nothing,
            { "REQUESTING", "WAITING" } },
        { "REQUESTING failed", Start::Requesting, Answer("auth/code/vpbx/step1", 1107), Nothing,
            { "REQUESTING", "UNREGISTERED" } },
        { "REQUESTING time-out", Start::Requesting, Nothing, Nothing,
            { "REQUESTING", "UNREGISTERED" }, &ks::vpbx::Timings::signInStepTimeoutMs },
        { "WAITING requestAuthCode", Start::Waiting, Nothing,
            [](Session &s) { s.session->Login(User); }, { "WAITING", "REQUESTING" } },
        { "WAITING confirmAuthCode", Start::Waiting, Nothing,
            [](Session &s) { s.session->ConfirmCode("1234"); }, { "WAITING", "CONFIRMING" } },
        { "WAITING failed", Start::Waiting, Nothing,
            [](Session &s) { emit s.session->failed(1, "x"); }, { "WAITING", "UNREGISTERED" } },
        { "CONFIRMING authCodeConfirmed", Start::Confirming,
            [](Session &s) { s.vpbx.answer(Path("auth/code/vpbx/step2"), s.vpbx.tokens()); },
            Nothing, { "CONFIRMING", "CONFIRMED", "AUTHORIZED", "REGISTERED", "GETSIPLIST" } },
        { "CONFIRMING failed", Start::Confirming, Answer("auth/code/vpbx/step2", 1102), Nothing,
            { "CONFIRMING", "UNREGISTERED" } },
        { "LDAPINIT ldapInitFinished", Start::LdapInit,
            [](Session &s) {
                s.vpbx.answer(Path("auth/win/init"), s.vpbx.defaultAnswer(Path("auth/win/init")));
            },
            Nothing, { "LDAPINIT", "LDAPPROCESS" } },
        { "LDAPINIT ldapFailed", Start::LdapInit, Answer("auth/win/init", 1107), Nothing,
            { "LDAPINIT", "UNREGISTERED" } },
        { "LDAPPROCESS ldapProcessFinished", Start::LdapProcess,
            Answer(VpbxService::domainScriptPath(), Response(200, "hash")), Nothing,
            { "LDAPPROCESS", "LDAPFINAL" } },
        { "LDAPPROCESS ldapFailed", Start::LdapProcess,
            Answer(VpbxService::domainScriptPath(), Response(500)), Nothing,
            { "LDAPPROCESS", "UNREGISTERED" } },
        { "LDAPFINAL ldapAuthorized", Start::LdapFinal,
            [](Session &s) { s.vpbx.answer(Path("auth/win/complete"), s.vpbx.tokens()); }, Nothing,
            { "LDAPFINAL", "AUTHORIZED", "REGISTERED", "GETSIPLIST" } },
        { "LDAPFINAL ldapFailed", Start::LdapFinal,
            Answer(Path("auth/win/complete"), VpbxService::envelope(1000)), Nothing,
            { "LDAPFINAL", "UNREGISTERED" } },
        { "SSOGETPROVIDERS ssoProvidersReceived", Start::SsoGetProviders,
            [](Session &s) {
                s.vpbx.answer(
                    Path("sso/get-providers"), s.vpbx.defaultAnswer(Path("sso/get-providers")));
            },
            Nothing, { "SSOGETPROVIDERS", "SSOSELECTPROVIDER" } },
        { "SSOGETPROVIDERS ssoFailed", Start::SsoGetProviders, Answer("sso/get-providers", 1107),
            Nothing, { "SSOGETPROVIDERS", "UNREGISTERED" } },
        { "SSOSELECTPROVIDER ssoUrlReceived", Start::SsoSelectProvider, Nothing,
            [](Session &s) { s.session->SelectSsoProvider(5); },
            { "SSOSELECTPROVIDER", "SSOWAITFORAUTH" } },
        { "SSOSELECTPROVIDER ssoFailed", Start::SsoSelectProvider, Nothing,
            [](Session &s) { s.session->CancelSsoLogin(); },
            { "SSOSELECTPROVIDER", "UNREGISTERED" } },
        { "SSOSELECTPROVIDER time-out", Start::SsoSelectProvider, Nothing, Nothing,
            { "SSOSELECTPROVIDER", "UNREGISTERED" }, &ks::vpbx::Timings::userWaitTimeoutMs },
        { "SSOWAITFORAUTH ssoAuthorized", Start::SsoWaitForAuth,
            [](Session &s) { s.vpbx.ssoTokensAfterPolls(2); }, Nothing,
            { "SSOWAITFORAUTH", "AUTHORIZED", "REGISTERED", "GETSIPLIST" } },
        { "SSOWAITFORAUTH ssoFailed", Start::SsoWaitForAuth, Nothing,
            [](Session &s) { s.session->SelectSsoProvider(5); },
            { "SSOWAITFORAUTH", "UNREGISTERED" } },
        { "GETSIPLIST sipListReceived", Start::GetSipList,
            [](Session &s) {
                s.vpbx.answer(
                    Path("credentials/sip"), s.vpbx.defaultAnswer(Path("credentials/sip")));
            },
            Nothing, { "GETSIPLIST", "CHECKTOKEN" } },
        { "GETSIPLIST unauthorized", Start::GetSipList, Answer("credentials/sip", 1121), Nothing,
            { "GETSIPLIST", "UNREGISTERED" } },
        { "GETSIPLIST time-out", Start::GetSipList, Nothing, Nothing,
            { "GETSIPLIST", "UNREGISTERED" }, &ks::vpbx::Timings::stepTimeoutMs },
        { "CHECKTOKEN authParamsReceived", Start::CheckToken,
            [](Session &s) { s.vpbx.answer(Path("check"), s.vpbx.defaultAnswer(Path("check"))); },
            Nothing, { "CHECKTOKEN", "SUCCESSED" } },
        { "CHECKTOKEN time-out", Start::CheckToken, Nothing, Nothing,
            { "CHECKTOKEN", "UNREGISTERED" }, &ks::vpbx::Timings::stepTimeoutMs },
        { "REGISTERED unauthorized", Start::Successed, Nothing,
            [](Session &s) { s.session->CheckSipList("999@pbx.example"); },
            { "SUCCESSED", "UNREGISTERED" } },
        { "REGISTERED logout", Start::Successed, Nothing, [](Session &s) { s.session->Logout(); },
            { "SUCCESSED", "UNREGISTERING", "UNREGISTERED" } },
        { "REGISTERED tokenExpired", Start::Successed, Nothing,
            [](Session &s) { s.session->RequestAuthToken(); },
            { "SUCCESSED", "REGISTERED", "TOKENREFRESHING", "SUCCESSED" } },
        { "TOKENREFRESHING authorized", Start::TokenRefreshing,
            [](Session &s) { s.vpbx.answer(Path("refresh"), s.vpbx.renewedTokens()); }, Nothing,
            { "TOKENREFRESHING", "SUCCESSED" } },
        { "TOKENREFRESHING time-out", Start::TokenRefreshing, Nothing, Nothing,
            { "TOKENREFRESHING", "UNREGISTERED" }, &ks::vpbx::Timings::stepTimeoutMs },
        { "TOKENREFRESHING tokenExpired", Start::TokenRefreshing, Nothing,
            [](Session &s) { s.session->RequestAuthToken(); },
            { "TOKENREFRESHING", "REGISTERED", "TOKENREFRESHING" } },
        { "UNREGISTERING unauthorizeSuccessed", Start::Unregistering,
            Answer(Path("logoff"), VpbxService::envelope(1000)), Nothing,
            { "UNREGISTERING", "UNREGISTERED" } },
        { "UNREGISTERING unauthorizeFailed", Start::Unregistering, Answer("logoff", 1107), Nothing,
            { "UNREGISTERING", "UNREGISTERED" } },
        { "UNREGISTERING time-out", Start::Unregistering, Nothing, Nothing,
            { "UNREGISTERING", "UNREGISTERED" }, &ks::vpbx::Timings::logoutTimeoutMs },
    };
}

/// Brings the session into `start`, holding the state's own request unless `script` answers it.
bool Reach(Session &s, Start start, const Step &script)
{
    const auto waitFor = [&s](const char *state) {
        return QTest::qWaitFor([&s, state] { return s.states().contains(QLatin1String(state)); });
    };
    const auto signedIn = [&] {
        s.session->Login(User, "pw");
        return QTest::qWaitFor([&s] { return s.state() == QLatin1String("SUCCESSED"); });
    };
    switch (start) {
    case Start::Authorizing:
        Hold(s, Path("auth/vpbx"));
        break;
    case Start::Requesting:
        Hold(s, Path("auth/code/vpbx/step1"));
        break;
    case Start::Confirming:
        Hold(s, Path("auth/code/vpbx/step2"));
        break;
    case Start::Confirming2Fa:
        s.vpbx.requireSecondFactor();
        Hold(s, Path("auth/vpbx-two-factor-code"));
        break;
    case Start::LdapInit:
        Hold(s, Path("auth/win/init"));
        break;
    case Start::LdapProcess:
        Hold(s, VpbxService::domainScriptPath());
        break;
    case Start::LdapFinal:
        Hold(s, Path("auth/win/complete"));
        break;
    case Start::SsoGetProviders:
        Hold(s, Path("sso/get-providers"));
        break;
    case Start::SsoWaitForAuth:
        Hold(s, Path("sso/saml/get-tokens"));
        break;
    case Start::GetSipList:
        Hold(s, Path("credentials/sip"));
        break;
    case Start::CheckToken:
        Hold(s, Path("check"));
        break;
    case Start::TokenRefreshing:
        Hold(s, Path("refresh"));
        break;
    case Start::Unregistering:
        Hold(s, Path("logoff"));
        break;
    default:
        break;
    }
    script(s);
    if (!waitFor("UNREGISTERED"))
        return false;
    switch (start) {
    case Start::Unregistered:
        return true;
    case Start::Authorizing:
        s.session->Login(User, "pw");
        return waitFor("AUTHORIZING");
    case Start::Requesting:
        s.session->Login(User);
        return waitFor("REQUESTING");
    case Start::Waiting:
        s.session->Login(User);
        return waitFor("WAITING");
    case Start::Confirming:
        s.session->SetUsername(User);
        s.session->ConfirmCode("1234");
        return waitFor("CONFIRMING");
    case Start::Confirming2Fa:
        s.session->Login(User, "pw");
        return waitFor("CONFIRMING2FA");
    case Start::LdapInit:
        s.session->LoginWithLdap();
        return waitFor("LDAPINIT");
    case Start::LdapProcess:
        s.session->LoginWithLdap();
        return waitFor("LDAPPROCESS");
    case Start::LdapFinal:
        s.session->LoginWithLdap();
        return waitFor("LDAPFINAL");
    case Start::SsoGetProviders:
        s.session->LoginWithSso("uuid");
        return waitFor("SSOGETPROVIDERS");
    case Start::SsoSelectProvider:
        s.session->LoginWithSso("uuid");
        return QTest::qWaitFor([&s] { return s.state() == QLatin1String("SSOSELECTPROVIDER"); });
    case Start::SsoWaitForAuth:
        s.session->LoginWithSso("uuid");
        if (!QTest::qWaitFor([&s] { return s.state() == QLatin1String("SSOSELECTPROVIDER"); }))
            return false;
        s.session->SelectSsoProvider(5);
        return waitFor("SSOWAITFORAUTH");
    case Start::GetSipList:
        s.session->Login(User, "pw");
        return waitFor("GETSIPLIST");
    case Start::CheckToken:
        s.session->Login(User, "pw");
        return waitFor("CHECKTOKEN");
    case Start::Successed:
        return signedIn();
    case Start::TokenRefreshing:
        if (!signedIn())
            return false;
        s.session->RequestAuthToken();
        return waitFor("TOKENREFRESHING");
    case Start::Unregistering:
        if (!signedIn())
            return false;
        s.session->Logout();
        return waitFor("UNREGISTERING");
    }
    return false;
}

/// Whether `expected` stands in `trace` as consecutive entries, from the last visit of its
/// first state on.
bool Contains(const QStringList &trace, const QStringList &expected)
{
    for (qsizetype i = trace.size() - expected.size(); i >= 0; --i)
        if (trace.mid(i, expected.size()) == expected)
            return true;
    return false;
}

} // namespace

class TestStateMachine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TrustTestServers(); }

    void rowsCoverEveryState()
    {
        const QStringList all { "UNREGISTERED", "REGISTERING", "REGISTERED", "UNREGISTERING",
            "AUTHORIZING", "AUTHORIZED", "REQUESTING", "WAITING", "CONFIRMING", "CONFIRMED",
            "CONFIRMING2FA", "LDAPINIT", "LDAPPROCESS", "LDAPFINAL", "SSOGETPROVIDERS",
            "SSOSELECTPROVIDER", "SSOWAITFORAUTH", "GETSIPLIST", "CHECKTOKEN", "SUCCESSED",
            "TOKENREFRESHING" };
        QCOMPARE(all.size(), 21);
        QSet<QString> covered;
        for (const Row &row : Rows())
            for (const QString &state : row.expected)
                covered.insert(state);
        for (const QString &state : all)
            QVERIFY2(covered.contains(state), qPrintable(state));
    }

    void transition_data()
    {
        QTest::addColumn<int>("row");
        const QList<Row> rows = Rows();
        for (int i = 0; i < rows.size(); ++i)
            QTest::newRow(rows.at(i).name) << i;
    }

    void transition()
    {
        QFETCH(int, row);
        const Row r = Rows().at(row);
        ks::vpbx::SessionOptions options = Options();
        if (r.shortened)
            options.timings.*r.shortened = 1000;
        Session s(options);
        QCOMPARE(s.state(), QStringLiteral("UNKNOWN"));
        QVERIFY(Reach(s, r.start, r.script));
        r.fire(s);
        QTRY_VERIFY2(
            Contains(s.states(), r.expected), qPrintable(s.states().join(QLatin1Char(' '))));
    }

    void operationsBeforeTheMachineRuns()
    {
        // The machine starts on the first turn of the event loop; until then values are kept
        // and nothing starts.
        kstest::CapturingLogger logger;
        QNetworkAccessManager manager;
        const QSharedPointer<IVPBX> session = ks::vpbx::CreateInstance(&manager);
        session->SetAuthApiUrl(QStringLiteral("https://auth.example"));
        QCOMPARE(session->GetAuthApiUrl(), QStringLiteral("https://auth.example/"));
        session->Login(QStringLiteral("early"), QStringLiteral("pw"));
        QCOMPARE(session->GetState(), QStringLiteral("UNKNOWN"));
        QTRY_COMPARE(session->GetState(), QStringLiteral("UNREGISTERED"));
        QTest::qWait(50);
        QCOMPARE(session->GetState(), QStringLiteral("UNREGISTERED"));
        QCOMPARE(session->GetUsername(), QStringLiteral("early"));
        QVERIFY(logger.contains(QStringLiteral("created.")));
    }

    void statesThatRestDoNotMove()
    {
        // An operation without a transition in the current state changes nothing.
        Session s;
        QVERIFY(QTest::qWaitFor([&s] { return s.state() == QLatin1String("UNREGISTERED"); }));
        s.session->RequestAuthToken();
        s.session->Logout();
        s.session->CancelSsoLogin();
        QTest::qWait(100);
        QCOMPARE(s.states(), QStringList { "UNREGISTERED" });

        QVERIFY(s.signIn());
        const qsizetype entered = s.states().size();
        s.session->Login(User, "other");
        s.session->LoginWithSso("uuid");
        s.session->ConfirmCode("1");
        QTest::qWait(100);
        QCOMPARE(s.states().size(), entered);
        QCOMPARE(s.state(), QStringLiteral("SUCCESSED"));
        // The values are stored all the same.
        QCOMPARE(s.session->GetPassword(), QStringLiteral("other"));
    }
};

QTEST_MAIN(TestStateMachine)
#include "tst_statemachine.moc"
