#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace QmlApp {

/// The sign-in as the login page drives it ("LoginForm" of Solvek.Core): a declared face of the
/// engine's "Login" object, which is registered at run time (the QML tree does not link its
/// class). It reaches that object's invokable and its two refusals by name, so the client's login
/// and the stand-in's serve alike.
class LoginForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LoginForm(QObject *login, QObject *parent = nullptr);

    /// Follows the engine's "Login" singleton; without one every sign-in is refused at once.
    static LoginForm *create(QQmlEngine *engine, QJSEngine *);

    /// Starts a sign-in; the answer comes later: authFailed, or the session signs in.
    Q_INVOKABLE void loginWithPassword(const QString &login, const QString &password);
    /// The logins remembered on this computer; empty when the login object keeps none.
    Q_INVOKABLE QStringList savedLogins() const;

signals:
    /// The service refused the sign-in; `status` is its own text (may be empty).
    void authFailed(int error, const QString &status);
    /// A service did not register after the sign-in; `status` is its own text (may be empty).
    void registerFailed(int error, const QString &status);
    /// The remembered logins changed (a sign-in saved one, or one was forgotten).
    void savedLoginsChanged(const QStringList &logins);

private:
    QPointer<QObject> m_login;
};

} // namespace QmlApp
