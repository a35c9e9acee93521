#include "loginform.h"

#include "common/logger/logger.h"
#include <QtCore/QTimer>
#include <QtQml/QQmlEngine>

#include "libks/login/loginutils.h"
#include "libks/tracker/tracker.h"
#include "qmlapp/singletoninstance.h"

KS_LOG_CATEGORY("qmlapp");

namespace QmlApp {

LoginForm::LoginForm(QObject *parent)
    : QObject(parent)
{
}

LoginForm *LoginForm::create(QQmlEngine *, QJSEngine *)
{
    if (LoginForm *form = SingletonInstance<LoginForm>::get()) {
        QJSEngine::setObjectOwnership(form, QJSEngine::CppOwnership);
        return form;
    }
    LOG_WARN() << "QML singleton LoginForm has no login object: sign-ins are refused";
    return new LoginForm(nullptr);
}

QStringList LoginForm::savedLogins() const
{
    return m_savedLogins ? m_savedLogins() : QStringList();
}

void LoginForm::loginWithPassword(const QString &login, const QString &password)
{
    // The personal account's number is no login of the application: refused here, with the
    // reason, before the service is asked.
    if (ks::login::LoginUtils::instance()->IsPersonalAccountValid(login)) {
        ks::tracker::SendEvent(QStringLiteral("login"), QStringLiteral("LoginTryLK"), QString());
        QTimer::singleShot(0, this, [this] {
            emit authFailed(
                0, tr("Это номер лицевого счёта. Войдите с логином и паролем приложения"));
        });
        return;
    }
    if (m_loginWithPassword && m_loginWithPassword(login, password))
        return;
    refuseLater();
}

void LoginForm::selectSipLine(const QString &sipId)
{
    if (!m_steps.selectSipLine || !m_steps.selectSipLine(sipId))
        refuseLater();
}

void LoginForm::confirmCode(const QString &code)
{
    if (!m_steps.confirmCode || !m_steps.confirmCode(code))
        refuseLater();
}

void LoginForm::loginInBrowser()
{
    if (!m_steps.loginInBrowser || !m_steps.loginInBrowser())
        refuseLater();
}

void LoginForm::setStaySignedIn(bool on)
{
    if (m_steps.staySignedIn)
        m_steps.staySignedIn(on);
}

void LoginForm::cancel()
{
    if (m_steps.cancel)
        m_steps.cancel();
    emit cancelled();
}

void LoginForm::refuseLater()
{
    // Never leave the page waiting for an answer that cannot come; told after the call
    // returns, as the service would.
    QTimer::singleShot(0, this, [this] { emit authFailed(0, QString()); });
}

} // namespace QmlApp
