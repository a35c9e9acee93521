/*
 * Passes the login page's calls to whatever login object was connected through the follow
 * templates, and turns numeric refusals into text for the person. Each call runs a stored
 * function, which is empty until its follow template has run and returns false once the login
 * object is destroyed; in both cases a sign-in step ends in refuseLater. Answers come back as
 * signals, with m_codeGiven carried from the call to the later refusal to choose its wording.
 * Sign-in starts clear that flag, confirmCode sets it, and the steps that merely continue a
 * sign-in leave it alone.
 */
#include "loginform.h"

#include "common/logger/logger.h"
#include <QtCore/QTimer>
#include <QtQml/QQmlEngine>

#include "libks/login/loginutils.h"
#include "libks/tracker/tracker.h"
#include "qmlapp/singletoninstance.h"
#include "vpbx/errorcode.h"

KS_LOG_CATEGORY("qmlapp.login");

namespace QmlApp {

LoginForm::LoginForm(QObject *parent)
    : QObject(parent)
{
}

LoginForm *LoginForm::create(QQmlEngine *, QJSEngine *)
{
    if (LoginForm *form = SingletonInstance<LoginForm>::get()) {
        // The program keeps this form, so the QML engine must not delete it on teardown.
        QJSEngine::setObjectOwnership(form, QJSEngine::CppOwnership);
        return form;
    }
    LOG_WARN() << "QML singleton LoginForm has no login object: sign-ins are refused";
    return new LoginForm(nullptr);
}

// Static and blind to m_codeGiven: the SSO failure relay calls it directly, while the password
// relays go through Refusal.
QString LoginForm::RefusalText(int error, const QString &status)
{
    using namespace ks::vpbx::ErrorCode;
    switch (error) {
    case TOKEN_EXPITED:
    case UNAUTHORIZED_ERROR:
        return tr("Неверный логин или пароль");
    case COUNT_LIMIT_EXCEEDED:
        return tr("Превышено число попыток входа. Попробуйте позже");
    case SERVICE_PROVIDER_UNAVAILABLE:
        return tr("Сервис авторизации недоступен. Попробуйте позже");
    case INSUFFICIENT_FUNDS:
        return tr("Недостаточно средств на счёте");
    case ERROR_ACCOUNT_IS_BLOCKED:
        return tr("Учётная запись заблокирована");
    case ERROR_PASSWORD_WAS_RESET_SET_NEW:
        return tr("Пароль сброшен: задайте новый в личном кабинете");
    case ERROR_PASSWORD_WAS_RESET_FAILED_TO_SEND:
        return tr("Пароль сброшен, но новый пароль не удалось отправить");
    case ERROR_IP_RESTRICTED:
        return tr("Вход с этого IP-адреса запрещён");
    case PASSWORD_WAS_CHANGED_RECENTLY:
        return tr("Пароль недавно меняли. Попробуйте позже");
    case PASSWORD_IS_NOT_SAFE:
    case PASSWORD_IN_EASY_LIST:
        return tr("Пароль слишком простой");
    case PASSWORD_SHORT:
        return tr("Пароль слишком короткий");
    case PASSWORD_LONG:
        return tr("Пароль слишком длинный");
    case PASSWORD_WRONG_CHAR:
        return tr("В пароле есть недопустимые символы");
    case PASSWORD_NO_CHAR:
    case PASSWORD_NO_MUSTHAVE_CHAR:
        return tr("В пароле должны быть строчные и заглавные латинские буквы, цифры и "
                  "специальные символы");
    case PASSWORD_MATCHES_PREVIOUS:
        return tr("Новый пароль совпадает с одним из прежних");
    case PHONENUM_OR_EMAIL_NOT_FOUND:
        return tr("Учётная запись с таким логином не найдена");
    case ERROR_TWO_FACTOR_AUTH_ENABLED:
        return tr("Включена двухфакторная авторизация: укажите e-mail или телефон в личном "
                  "кабинете");
    case ERROR_AUTH_IS_NOT_AVAILABLE_USE_SSO:
        return tr("Вход по паролю недоступен: войдите через SSO");
    case AUTH_BY_SIP_NOT_AVAILABLE:
        return tr("Вход по SIP ID недоступен");
    case PASSWORD_EXPIRED_SET_NEW:
    case PASSWORD_EXPIRED_SET_NEW_WITH_EMAIL:
        return tr("Срок действия пароля истёк: задайте новый в личном кабинете");
    // A code without a case keeps the service's own text, which may be empty.
    default:
        return status;
    }
}

// After confirmCode, UNAUTHORIZED_ERROR reads as a wrong code, while PASSWORD_SHORT, for one,
// still gets its usual text from RefusalText.
QString LoginForm::Refusal(int error, const QString &status) const
{
    // The service answers a wrong code as it does a wrong password.
    if (m_codeGiven && error == ks::vpbx::ErrorCode::UNAUTHORIZED_ERROR)
        return tr("Неверный код подтверждения");
    return RefusalText(error, status);
}

QStringList LoginForm::savedLogins() const
{
    // Calling an empty std::function throws, hence the test before the call.
    return m_savedLogins ? m_savedLogins() : QStringList();
}

void LoginForm::loginWithPassword(const QString &login, const QString &password)
{
    // Cleared before anything is sent: left over from an earlier confirmCode, it would make a
    // wrong password read as a wrong code.
    m_codeGiven = false;
    // The personal account's number is no login of the application: refused here, with the
    // reason, before the service is asked.
    if (ks::login::LoginUtils::instance()->IsPersonalAccountValid(login)) {
        ks::tracker::SendEvent(QStringLiteral("login"), QStringLiteral("LoginTryLK"), QString());
        // A zero timer fires from the event loop, after this call has returned; with `this` as its
        // context, it is dropped if the form is destroyed first.
        QTimer::singleShot(0, this, [this] {
            emit authFailed(
                0, tr("Это номер лицевого счёта. Войдите с логином и паролем приложения"));
        });
        return;
    }
    // True means only that a living login object took the call; success or refusal arrives later
    // by signal.
    if (m_loginWithPassword && m_loginWithPassword(login, password))
        return;
    refuseLater();
}

void LoginForm::selectSipLine(const QString &sipId)
{
    if (!m_steps.selectSipLine || !m_steps.selectSipLine(sipId))
        refuseLater();
}

void LoginForm::changePassword(
    const QString &login, const QString &password, const QString &newPassword)
{
    m_codeGiven = false;
    if (!m_steps.changePassword || !m_steps.changePassword(login, password, newPassword))
        refuseLater();
}

void LoginForm::loginWithCode(const QString &login)
{
    m_codeGiven = false;
    if (!m_steps.loginWithCode || !m_steps.loginWithCode(login))
        refuseLater();
}

void LoginForm::confirmCode(const QString &code)
{
    // Set before the step runs, so that a refusal emitted during the call itself is already worded
    // for a code.
    m_codeGiven = true;
    if (!m_steps.confirmCode || !m_steps.confirmCode(code))
        refuseLater();
}

void LoginForm::loginInBrowser()
{
    m_codeGiven = false;
    if (!m_steps.loginInBrowser || !m_steps.loginInBrowser())
        refuseLater();
}

void LoginForm::selectSsoProvider(const QString &id)
{
    if (!m_steps.selectSsoProvider || !m_steps.selectSsoProvider(id))
        refuseLater();
}

void LoginForm::setStaySignedIn(bool on)
{
    // No answer is awaited for this setting, so a missing step is passed over without a refusal.
    if (m_steps.staySignedIn)
        m_steps.staySignedIn(on);
}

void LoginForm::cancel()
{
    if (m_steps.cancel)
        m_steps.cancel();
    // Emitted even when no cancel step is set, so the page can always start again.
    emit cancelled();
}

void LoginForm::refuseLater()
{
    // Never leave the page waiting for an answer that cannot come; told after the call
    // returns, as the service would.
    QTimer::singleShot(0, this, [this] { emit authFailed(0, QString()); });
}

} // namespace QmlApp
