#include "loginform.h"

#include "common/logger/logger.h"
#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtQml/QQmlEngine>

KS_LOG_CATEGORY("qmlapp");

namespace QmlApp {

LoginForm::LoginForm(QObject *login, QObject *parent)
    : QObject(parent)
    , m_login(login)
{
    if (!m_login)
        return;
    // By name: the login objects share the signals, not a class.
    if (!connect(m_login, SIGNAL(authFailed(int, QString)), this, SIGNAL(authFailed(int, QString))))
        LOG_WARN() << "The login object given to QML has no authFailed(int, QString) signal";
    if (!connect(m_login, SIGNAL(registerFailed(int, QString)), this,
            SIGNAL(registerFailed(int, QString))))
        LOG_WARN() << "The login object given to QML has no registerFailed(int, QString) signal";
    // Optional: a login object that remembers no logins has no such signal.
    if (m_login->metaObject()->indexOfSignal("userLoginListUpdated(QStringList)") >= 0)
        connect(m_login, SIGNAL(userLoginListUpdated(QStringList)), this,
            SIGNAL(savedLoginsChanged(QStringList)));
}

QStringList LoginForm::savedLogins() const
{
    QStringList logins;
    if (m_login && m_login->metaObject()->indexOfMethod("savedLogins()") >= 0)
        QMetaObject::invokeMethod(m_login, "savedLogins", Q_RETURN_ARG(QStringList, logins));
    return logins;
}

LoginForm *LoginForm::create(QQmlEngine *engine, QJSEngine *)
{
    const int type = qmlTypeId("Solvek.Core", 1, 0, "Login");
    QObject *login = type >= 0 ? engine->singletonInstance<QObject *>(type) : nullptr;
    if (!login)
        LOG_WARN() << "QML singleton LoginForm has no login object: sign-ins are refused";
    return new LoginForm(login);
}

void LoginForm::loginWithPassword(const QString &login, const QString &password)
{
    if (m_login &&
        QMetaObject::invokeMethod(
            m_login, "loginWithPassword", Q_ARG(QString, login), Q_ARG(QString, password)))
        return;
    // Never leave the page waiting for an answer that cannot come; told after the call
    // returns, as the service would.
    QTimer::singleShot(0, this, [this] { emit authFailed(0, QString()); });
}

} // namespace QmlApp
