#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtQml/qqml.h>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace QmlApp {

/// The sign-in as the login page drives it ("LoginForm" of Solvek.Core). The program gives it
/// its login object (follow, followSavedLogins): the client's and the stand-in's login objects
/// share these signals and calls, not a class.
class LoginForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // No default: QML would make its singleton with it instead of calling create.
    explicit LoginForm(QObject *parent);

    /// The form the program handed over (QmlApp::Services::loginForm); without one, a form
    /// that refuses every sign-in.
    static LoginForm *create(QQmlEngine *engine, QJSEngine *);

    /// Drives `login`: its loginWithPassword(QString, QString), and its authFailed and
    /// registerFailed relayed.
    template<class Login>
    void follow(Login *login)
    {
        if (!login)
            return;
        connect(login, &Login::authFailed, this, [this](int error, const QString &status) {
            emit authFailed(error, RefusalText(error, status));
        });
        connect(login, &Login::registerFailed, this, [this](int error, const QString &status) {
            emit registerFailed(error, RefusalText(error, status));
        });
        m_loginWithPassword = [login = QPointer<Login>(login)](
                                  const QString &name, const QString &password) {
            if (!login)
                return false;
            login->loginWithPassword(name, password);
            return true;
        };
    }
    /// The logins `login` remembers: its savedLogins() and userLoginListUpdated(QStringList).
    template<class Login>
    void followSavedLogins(Login *login)
    {
        if (!login)
            return;
        connect(login, &Login::userLoginListUpdated, this, &LoginForm::savedLoginsChanged);
        m_savedLogins = [login = QPointer<Login>(login)] {
            return login ? login->savedLogins() : QStringList();
        };
    }

    /// What the login page tells the person of a refused sign-in: the virtual PBX's refusals in
    /// the interface language (its own texts are English, for the log), else the service's text.
    static QString RefusalText(int error, const QString &status);

    /// Starts a sign-in; the answer comes later: authFailed, or the session signs in.
    Q_INVOKABLE void loginWithPassword(const QString &login, const QString &password);
    /// The logins remembered on this computer; empty when the login object keeps none.
    Q_INVOKABLE QStringList savedLogins() const;

signals:
    /// The service refused the sign-in; `status` says why to the person (may be empty).
    void authFailed(int error, const QString &status);
    /// A service did not register after the sign-in; `status` says why (may be empty).
    void registerFailed(int error, const QString &status);
    /// The remembered logins changed (a sign-in saved one, or one was forgotten).
    void savedLoginsChanged(const QStringList &logins);

private:
    std::function<bool(const QString &login, const QString &password)> m_loginWithPassword;
    std::function<QStringList()> m_savedLogins;
};

} // namespace QmlApp
