#include <QtTest/QtTest>

#include "libks/login/vpbxlogin.h"
#include "logintesting.h"
#include "support/capturinglogger.h"

using ks::login::BaseServiceLogin;
using ks::login::VpbxLogin;
using logintesting::VpbxService;

namespace {

/// A service login with nothing behind it, for the base's own behaviour.
class PlainLogin : public BaseServiceLogin
{
public:
    void initialize() override { }
};

struct Fixture
{
    Fixture()
        : vpbx(server)
        , login(
              [this] {
                  ++sessionsMade;
                  return ks::vpbx::CreateInstance(&network, logintesting::FastOptions());
              },
              &network)
    {
        common::http::TlsTrust::SetExtraCaCertificates({ kstest::HttpServer::authority() });
        login.SetAuthApiUrl(vpbx.authApiUrl().toString());
        login.SetClientApiUrl(vpbx.clientApiUrl().toString());
        login.SetWsabApiUrl(vpbx.addressBookApiUrl().toString());
    }

    bool start()
    {
        login.initialize();
        return QTest::qWaitFor(
            [this] { return login.GetState() == BaseServiceLogin::kUnregistered; });
    }

    kstest::HttpServer server { kstest::HttpServer::Tls::Trusted };
    VpbxService vpbx;
    QNetworkAccessManager network;
    int sessionsMade = 0;
    VpbxLogin login;
};

} // namespace

class TestVpbxLogin : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Work the sessions left behind settles through the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    void baseStateModel()
    {
        PlainLogin login;
        QCOMPARE(login.GetState(), BaseServiceLogin::kInitializing);
        QCOMPARE(login.GetLoginType(), BaseServiceLogin::kPassword);
        QSignalSpy changed(&login, &BaseServiceLogin::stateChanged);
        QSignalSpy initialized(&login, &BaseServiceLogin::initialized);
        QSignalSpy typeChanged(&login, &BaseServiceLogin::loginTypeChanged);

        login.setState(BaseServiceLogin::kUnregistered);
        login.setState(BaseServiceLogin::kUnregistered);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(login.GetStateName(), QStringLiteral("kUnregistered"));
        login.setState(BaseServiceLogin::kRegistered);
        login.setState(BaseServiceLogin::kUnregistered);
        QCOMPARE(initialized.size(), 1);
        QVERIFY(login.WasRegistered());
        login.ResetWasRegistered();
        QVERIFY(!login.WasRegistered());

        login.setLoginType(BaseServiceLogin::kPassword);
        login.setLoginType(BaseServiceLogin::kSSO);
        QCOMPARE(typeChanged.size(), 1);
    }

    void passwordSignInWaitsForTheAuthorisationParameters()
    {
        Fixture f;
        QVERIFY(f.start());
        f.login.initialize(); // a second call makes nothing new
        QCOMPARE(f.sessionsMade, 1);
        QSignalSpy account(&f.login, &VpbxLogin::accountReceived);
        QSignalSpy product(&f.login, &VpbxLogin::productIdReceived);
        QSignalSpy sips(&f.login, &VpbxLogin::sipAuthReceived);
        f.login.loginWithPassword(QStringLiteral("user"), QStringLiteral("secret"));
        QTRY_COMPARE_WITH_TIMEOUT(f.login.GetState(), BaseServiceLogin::kRegistered, 15000);
        QVERIFY(!account.isEmpty());
        QCOMPARE(account.last().at(0).toString(), QStringLiteral("88@") + VpbxLogin::kChatDomain);
        QVERIFY(!product.isEmpty());
        QCOMPARE(product.last().at(0).toString(), QStringLiteral("12345"));
        QTRY_VERIFY(!sips.isEmpty());
        const auto list = sips.last().at(0).value<ks::login::AuthDataList>();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.first().password, QStringLiteral("sip-secret-100"));
    }

    void requestsInTheWrongStateAreRefused()
    {
        Fixture f;
        QVERIFY(f.start());
        kstest::CapturingLogger log;
        f.login.logout();
        const auto refused =
            log.find(QStringLiteral("vpbx.login kUnregistered: bad state for logout"));
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().category, QStringLiteral("libks.vpbxlogin"));
        f.login.selectSsoProvider(5);
        QVERIFY(log.contains(
            QStringLiteral("vpbx.login kUnregistered: bad state for selectSsoProvider")));

        f.login.loginWithSso(QStringLiteral("product-uuid"));
        QCOMPARE(f.login.GetLoginType(), BaseServiceLogin::kSSO);
        f.login.confirmCode(QStringLiteral("1234"));
        QVERIFY(log.contains(QStringLiteral("bad login type for code confirmation: 3")));
        f.login.loginWithPassword(QStringLiteral("user"), QStringLiteral("secret"));
        QTRY_VERIFY(f.login.GetState() != BaseServiceLogin::kUnregistered);
        f.login.loginWithPassword(QStringLiteral("user"), QStringLiteral("secret"));
        QVERIFY(log.contains(QStringLiteral("bad state for loginWithPassword")));
        // The one-time code is accepted in any state.
        f.login.loginWithCode(QStringLiteral("user"));
        QCOMPARE(f.login.GetLoginType(), BaseServiceLogin::kCode);
    }

    void onlyActiveNamedProvidersAreOffered()
    {
        VpbxService::Account account;
        account.ssoProviders = QJsonArray {
            QJsonObject { { QStringLiteral("provider_id"), 5 },
                { QStringLiteral("provider_name"), QStringLiteral("Corporate IdP") },
                { QStringLiteral("active"), true } },
            QJsonObject { { QStringLiteral("provider_id"), 6 },
                { QStringLiteral("provider_name"), QStringLiteral("Old IdP") },
                { QStringLiteral("active"), false } },
            QJsonObject { { QStringLiteral("provider_id"), 7 },
                { QStringLiteral("provider_name"), QString() }, { QStringLiteral("active"), true } }
        };
        kstest::HttpServer server { kstest::HttpServer::Tls::Trusted };
        VpbxService vpbx(server, account);
        QNetworkAccessManager network;
        VpbxLogin login(
            [&network] { return ks::vpbx::CreateInstance(&network, logintesting::FastOptions()); },
            &network);
        login.SetAuthApiUrl(vpbx.authApiUrl().toString());
        login.initialize();
        QTRY_COMPARE(login.GetState(), BaseServiceLogin::kUnregistered);
        QSignalSpy providers(&login, &VpbxLogin::ssoProvidersReceived);
        login.loginWithSso(QStringLiteral("product-uuid"));
        QTRY_COMPARE_WITH_TIMEOUT(providers.size(), 1, 10000);
        const auto offered = providers.first().at(0).value<QList<ks::login::SsoProvider>>();
        QCOMPARE(offered.size(), 1);
        QCOMPARE(offered.first().id, QStringLiteral("5"));
        QCOMPARE(offered.first().name, QStringLiteral("Corporate IdP"));
    }

    // A sign-on page over plain HTTP is not opened: the sign-on ends and says so.
    void aSignOnPageThatIsNotHttpsEndsTheSignOn()
    {
        VpbxService::Account account;
        account.ssoUrl = QStringLiteral("http://idp.example/sso?request=1");
        kstest::HttpServer server { kstest::HttpServer::Tls::Trusted };
        VpbxService vpbx(server, account);
        QNetworkAccessManager network;
        VpbxLogin login(
            [&network] { return ks::vpbx::CreateInstance(&network, logintesting::FastOptions()); },
            &network);
        login.SetAuthApiUrl(vpbx.authApiUrl().toString());
        login.initialize();
        QTRY_COMPARE(login.GetState(), BaseServiceLogin::kUnregistered);
        QSignalSpy providers(&login, &VpbxLogin::ssoProvidersReceived);
        QSignalSpy failed(&login, &VpbxLogin::ssoAuthFailed);
        login.loginWithSso(QStringLiteral("product-uuid"));
        QTRY_COMPARE_WITH_TIMEOUT(providers.size(), 1, 10000);
        login.selectSsoProvider(5);
        QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), 10000);
        QCOMPARE(failed.first().at(0).toInt(), 0);
        QVERIFY(failed.first().at(1).toString().contains(QStringLiteral("не защищена")));
        QTRY_COMPARE(login.GetState(), BaseServiceLogin::kUnregistered);
    }
};

QTEST_GUILESS_MAIN(TestVpbxLogin)
#include "tst_vpbxlogin.moc"
