// The login page's sign-in: the refusals of the virtual PBX reach the page in the interface
// language, other texts as the service gave them; the steps past the password go to the
// login object's calls that fit the sign-in under way.
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "libks/login/authdata.h"
#include "libks/login/ssoprovider.h"
#include "qmlapp/loginform.h"

namespace loginform_test {

/// The signals and calls LoginForm follows on the client's login object.
class FakeLogin : public QObject
{
    Q_OBJECT

public:
    // Records nothing, also when called on StepsLogin, so a password sign-in does not appear in
    // the list that aRefusedCodeSaysSo compares.
    void loginWithPassword(const QString &, const QString &) { }

signals:
    void authFailed(int error, const QString &status);
    void registerFailed(int error, const QString &status);
};

/// The steps' side of the client's login object: records the calls made of it.
class StepsLogin : public FakeLogin
{
    Q_OBJECT

public:
    // Decides which browser sign-in the form starts: an empty value leads to loginWithOidc, any
    // other to loginWithSso with that value.
    QString ssoProductUuid() const { return product; }
    // Decides what cancelling does: cancelSsoLogin while true, logout otherwise.
    bool isLoggingInWithSso() const { return signingOn; }
    void selectSipId(const QString &id) { calls << QStringLiteral("selectSipId ") + id; }
    void confirmCode(const QString &code) { calls << QStringLiteral("confirmCode ") + code; }
    void loginWithOidc() { calls << QStringLiteral("loginWithOidc"); }
    void loginWithSso(const QString &id) { calls << QStringLiteral("loginWithSso ") + id; }
    void selectSsoProvider(const QString &id) { calls << QStringLiteral("provider ") + id; }
    void cancelSsoLogin() { calls << QStringLiteral("cancelSsoLogin"); }
    void loginWithCode(const QString &name) { calls << QStringLiteral("loginWithCode ") + name; }
    // Keeps the new password alone; the first two arguments are not recorded.
    void changePassword(const QString &, const QString &, const QString &to)
    {
        calls << QStringLiteral("changePassword ") + to;
    }
    void setAutoLogin(bool) { }
    void logout(bool) { calls << QStringLiteral("logout"); }

    QString product;
    // Set by the test itself. loginWithSso only records the call and does not switch this on.
    bool signingOn = false;
    // One entry per call, in the order made, so a comparison with the whole list also catches
    // extra calls and a wrong order.
    QStringList calls;

signals:
    void requestSelectSipId(const ks::login::AuthDataList &lines);
    void requestSelectSsoProvider(const QList<ks::login::SsoProvider> &providers);
    void twoFactorAuthParamsReceived(int, int, const QStringList &, const QStringList &);
    void oneTimeCodeSent();
    void passwordChanged();
    void oidcAuthFailed(const QString &status);
    void ssoAuthFailed(int error, const QString &status);
};

} // namespace loginform_test

using loginform_test::FakeLogin;
using loginform_test::StepsLogin;

class TestLoginForm : public QObject
{
    Q_OBJECT

private slots:
    void refusalsReachThePageInRussian_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("shown");
        QTest::newRow("wrong password")
            << 10001 << QStringLiteral("Incorrect username, password or accept code")
            << QStringLiteral("Неверный логин или пароль");
        // Two different error numbers and service texts end in the same sentence for the person.
        QTest::newRow("refused token")
            << 10000 << QStringLiteral("Incorrect username, password, accept code or token")
            << QStringLiteral("Неверный логин или пароль");
        QTest::newRow("blocked") << 10006 << QStringLiteral("Your account is blocked")
                                 << QStringLiteral("Учётная запись заблокирована");
        QTest::newRow("too short a new password") << 3108 << QStringLiteral("Password is too short")
                                                  << QStringLiteral("Пароль слишком короткий");
        // A text the form has no translation for passes through unchanged.
        QTest::newRow("the service's own text") << 1150 << QStringLiteral("Сервис на обслуживании")
                                                << QStringLiteral("Сервис на обслуживании");
        // An empty status stays empty: no general message is put in its place.
        QTest::newRow("no text") << 0 << QString() << QString();
    }

    void refusalsReachThePageInRussian()
    {
        QFETCH(int, error);
        QFETCH(QString, status);
        QFETCH(QString, shown);
        FakeLogin login;
        QmlApp::LoginForm form(nullptr);
        form.follow(&login);
        QSignalSpy refused(&form, &QmlApp::LoginForm::authFailed);
        QSignalSpy unregistered(&form, &QmlApp::LoginForm::registerFailed);

        // The same pair goes through both signals, since a refusal can come from the sign-in or
        // from the registration and must read the same in both cases.
        emit login.authFailed(error, status);
        emit login.registerFailed(error, status);
        QCOMPARE(refused.size(), 1);
        // The error number is handed on as it came; it is the text that gets translated.
        QCOMPARE(refused.at(0).at(0).toInt(), error);
        QCOMPARE(refused.at(0).at(1).toString(), shown);
        QCOMPARE(unregistered.size(), 1);
        QCOMPARE(unregistered.at(0).at(1).toString(), shown);
    }

    // The browser sign-in of a client set up for a company is the company's sign-on, and
    // giving that up ends it rather than signing out (which would start it again).
    void browserSignInAndCancelFitTheSignIn_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("signingOn");
        QTest::addColumn<QStringList>("calls");
        // No product and no sign-on under way: the browser page is the service's own, and
        // cancelling signs out.
        QTest::newRow("the service's page")
            << QString() << false << QStringList { "loginWithOidc", "logout" };
        // The second provider offered has the id 22, hence "provider 22" between the start and the
        // cancelling.
        QTest::newRow("a company's providers")
            << QStringLiteral("company-1") << true
            << QStringList { "loginWithSso company-1", "provider 22", "cancelSsoLogin" };
    }

    void browserSignInAndCancelFitTheSignIn()
    {
        QFETCH(QString, product);
        QFETCH(bool, signingOn);
        QFETCH(QStringList, calls);
        StepsLogin login;
        login.product = product;
        QmlApp::LoginForm form(nullptr);
        form.follow(&login);
        // The steps are followed in addition to the refusals: follow() takes the signals that
        // FakeLogin has, followSteps() those that StepsLogin adds.
        form.followSteps(&login);
        QSignalSpy offered(&form, &QmlApp::LoginForm::ssoProvidersOffered);
        QSignalSpy refused(&form, &QmlApp::LoginForm::authFailed);
        QSignalSpy cancelled(&form, &QmlApp::LoginForm::cancelled);

        form.loginInBrowser();
        if (signingOn) {
            emit login.requestSelectSsoProvider({ { QStringLiteral("21"), QStringLiteral("A") },
                { QStringLiteral("22"), QStringLiteral("B") } });
            QCOMPARE(offered.size(), 1);
            // The page receives plain maps with "id" and "name" instead of the SsoProvider type.
            // The order is kept, so index 1 is still provider B.
            const QVariantList providers = offered.first().at(0).toList();
            QCOMPARE(providers.size(), 2);
            QCOMPARE(providers.at(1).toMap().value(QStringLiteral("name")).toString(),
                QStringLiteral("B"));
            form.selectSsoProvider(providers.at(1).toMap().value(QStringLiteral("id")).toString());
        }
        // Must be set before cancel(), which asks the login object at that moment whether a
        // sign-on is running.
        login.signingOn = signingOn;
        form.cancel();
        QCOMPARE(login.calls, calls);
        // The page is told once that the sign-in was given up, whichever of the two calls ended
        // it.
        QCOMPARE(cancelled.size(), 1);
        // The sign-on given up is not told to the page as a refusal; another failure is.
        emit login.ssoAuthFailed(-1, QString());
        QCOMPARE(refused.size(), 0);
        // The error with a number and a text of its own is reported once, translated like the
        // other refusals.
        emit login.ssoAuthFailed(10003, QStringLiteral("Service unavailable"));
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().at(1).toString(),
            QStringLiteral("Сервис авторизации недоступен. Попробуйте позже"));
    }

    // A refused code says it was the code, not the password; a sign-in started anew forgets it.
    void aRefusedCodeSaysSo()
    {
        StepsLogin login;
        QmlApp::LoginForm form(nullptr);
        form.follow(&login);
        form.followSteps(&login);
        QSignalSpy unregistered(&form, &QmlApp::LoginForm::registerFailed);
        // Asking for a code and then confirming it puts the form in the state where a refusal is
        // about the code.
        form.loginWithCode(QStringLiteral("alice"));
        form.confirmCode(QStringLiteral("1357"));
        emit login.registerFailed(10001, QStringLiteral("Incorrect username, password or code"));
        // Nothing but this call lies between two identical refusals, so the different texts below
        // can come only from what the form remembers of the step before.
        form.loginWithPassword(QStringLiteral("alice"), QStringLiteral("secret"));
        emit login.registerFailed(10001, QStringLiteral("Incorrect username, password or code"));
        QCOMPARE(unregistered.size(), 2);
        QCOMPARE(unregistered.at(0).at(1).toString(), QStringLiteral("Неверный код подтверждения"));
        QCOMPARE(unregistered.at(1).at(1).toString(), QStringLiteral("Неверный логин или пароль"));
        QCOMPARE(login.calls, (QStringList { "loginWithCode alice", "confirmCode 1357" }));
    }
};

// Runs with a core application and no GUI; the form is tested here without any page.
QTEST_GUILESS_MAIN(TestLoginForm)
#include "tst_loginform.moc"
