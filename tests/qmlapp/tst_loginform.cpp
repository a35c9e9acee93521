// The login page's sign-in: the refusals of the virtual PBX reach the page in the interface
// language, other texts as the service gave them.
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "qmlapp/loginform.h"

namespace loginform_test {

/// The signals and calls LoginForm follows on the client's login object.
class FakeLogin : public QObject
{
    Q_OBJECT

public:
    void loginWithPassword(const QString &, const QString &) { }

signals:
    void authFailed(int error, const QString &status);
    void registerFailed(int error, const QString &status);
};

} // namespace loginform_test

using loginform_test::FakeLogin;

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
        QTest::newRow("refused token")
            << 10000 << QStringLiteral("Incorrect username, password, accept code or token")
            << QStringLiteral("Неверный логин или пароль");
        QTest::newRow("blocked") << 10006 << QStringLiteral("Your account is blocked")
                                 << QStringLiteral("Учётная запись заблокирована");
        QTest::newRow("the service's own text") << 1150 << QStringLiteral("Сервис на обслуживании")
                                                << QStringLiteral("Сервис на обслуживании");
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

        emit login.authFailed(error, status);
        emit login.registerFailed(error, status);
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.at(0).at(0).toInt(), error);
        QCOMPARE(refused.at(0).at(1).toString(), shown);
        QCOMPARE(unregistered.size(), 1);
        QCOMPARE(unregistered.at(0).at(1).toString(), shown);
    }
};

QTEST_GUILESS_MAIN(TestLoginForm)
#include "tst_loginform.moc"
