#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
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

    /// The form the program handed over (QmlApp::ClientContext::loginForm); without one, a form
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
            emit authFailed(error, Refusal(error, status));
        });
        connect(login, &Login::registerFailed, this, [this](int error, const QString &status) {
            emit registerFailed(error, Refusal(error, status));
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

    /// The steps of a sign-in past the password, which only the client's login object takes:
    /// its requestSelectSipId (the SIP lines offered), requestSelectSsoProvider,
    /// twoFactorAuthParamsReceived, oidcAuthFailed and ssoAuthFailed relayed; selectSipId,
    /// confirmCode, loginWithOidc or loginWithSso (for its ssoProductUuid), selectSsoProvider,
    /// cancelSsoLogin, setAutoLogin and logout(bool) called.
    template<class Login>
    void followSteps(Login *login)
    {
        if (!login)
            return;
        connect(login, &Login::requestSelectSipId, this, [this](const auto &lines) {
            QStringList ids;
            for (const auto &line : lines)
                ids.append(line.sipId);
            emit sipLinesOffered(ids);
        });
        connect(login, &Login::requestSelectSsoProvider, this, [this](const auto &providers) {
            QVariantList offered;
            for (const auto &provider : providers)
                offered.append(QVariantMap { { QStringLiteral("id"), provider.id },
                    { QStringLiteral("name"), provider.name } });
            emit ssoProvidersOffered(offered);
        });
        connect(login, &Login::twoFactorAuthParamsReceived, this, &LoginForm::codeRequested);
        connect(login, &Login::oneTimeCodeSent, this, &LoginForm::oneTimeCodeSent);
        connect(login, &Login::passwordChanged, this, &LoginForm::passwordChanged);
        connect(login, &Login::oidcAuthFailed, this,
            [this](const QString &status) { emit authFailed(0, status); });
        // -1: the person gave the sign-on up (cancel), which the page already knows.
        connect(login, &Login::ssoAuthFailed, this, [this](int error, const QString &status) {
            if (error != -1)
                emit authFailed(error, RefusalText(error, status));
        });
        const QPointer<Login> guarded(login);
        m_steps.selectSipLine = [guarded](const QString &id) {
            if (guarded)
                guarded->selectSipId(id);
            return !guarded.isNull();
        };
        m_steps.loginWithCode = [guarded](const QString &name) {
            if (guarded)
                guarded->loginWithCode(name);
            return !guarded.isNull();
        };
        m_steps.changePassword = [guarded](const QString &name, const QString &password,
                                     const QString &newPassword) {
            if (guarded)
                guarded->changePassword(name, password, newPassword);
            return !guarded.isNull();
        };
        m_steps.confirmCode = [guarded](const QString &code) {
            if (guarded)
                guarded->confirmCode(code);
            return !guarded.isNull();
        };
        // A client set up for a company signs on through the company's identity providers;
        // any other through the service's own page.
        m_steps.loginInBrowser = [guarded] {
            if (!guarded)
                return false;
            const QString product = guarded->ssoProductUuid();
            if (product.isEmpty())
                guarded->loginWithOidc();
            else
                guarded->loginWithSso(product);
            return true;
        };
        m_steps.selectSsoProvider = [guarded](const QString &id) {
            if (guarded)
                guarded->selectSsoProvider(id);
            return !guarded.isNull();
        };
        m_steps.staySignedIn = [guarded](bool on) {
            if (guarded)
                guarded->setAutoLogin(on);
        };
        // A sign-on is given up, not signed out of: a signing-out client of a company
        // would start the company's sign-on again at once.
        m_steps.cancel = [guarded] {
            if (!guarded)
                return;
            if (guarded->isLoggingInWithSso())
                guarded->cancelSsoLogin();
            else
                guarded->logout(true);
        };
    }

    /// What the login page tells the person of a refused sign-in: the virtual PBX's refusals in
    /// the interface language (its own texts are English, for the log), else the service's text.
    static QString RefusalText(int error, const QString &status);

    /// Starts a sign-in; the answer comes later: authFailed, or the session signs in.
    Q_INVOKABLE void loginWithPassword(const QString &login, const QString &password);
    /// The logins remembered on this computer; empty when the login object keeps none.
    Q_INVOKABLE QStringList savedLogins() const;
    /// Goes on with the SIP line the person chose among those sipLinesOffered listed.
    Q_INVOKABLE void selectSipLine(const QString &sipId);
    /// Signs in with the current password and changes it to `newPassword` on the way, before
    /// the session opens: passwordChanged, or a refusal (authFailed for the current password,
    /// registerFailed for the new one).
    Q_INVOKABLE void changePassword(
        const QString &login, const QString &password, const QString &newPassword);
    /// Signs in with a one-time code in place of a password: the service sends one to the
    /// person (oneTimeCodeSent), and confirmCode gives it.
    Q_INVOKABLE void loginWithCode(const QString &login);
    /// Sends the code asked for: the second factor's (codeRequested) or the one-time code.
    Q_INVOKABLE void confirmCode(const QString &code);
    /// Signs in through the person's browser (the identity provider's page); the browser comes
    /// back through the product's link scheme.
    Q_INVOKABLE void loginInBrowser();
    /// Goes on with the identity provider the person chose among those ssoProvidersOffered
    /// listed: its page opens in the person's browser.
    Q_INVOKABLE void selectSsoProvider(const QString &id);
    /// Whether the next start signs in by itself (the login cache keeps the sign-in).
    Q_INVOKABLE void setStaySignedIn(bool on);
    /// Gives up a sign-in under way (a SIP line or a code not given): the form starts again.
    Q_INVOKABLE void cancel();

signals:
    /// The service refused the sign-in; `status` says why to the person (may be empty).
    void authFailed(int error, const QString &status);
    /// A service did not register after the sign-in; `status` says why (may be empty).
    void registerFailed(int error, const QString &status);
    /// The remembered logins changed (a sign-in saved one, or one was forgotten).
    void savedLoginsChanged(const QStringList &logins);
    /// The account has these SIP lines (none, or more than one): the person picks one.
    void sipLinesOffered(const QStringList &sipIds);
    /// The company's identity providers ({id, name} each; maybe none): the person picks one.
    void ssoProvidersOffered(const QVariantList &providers);
    /// The password was taken and a second factor is due: a code of `codeLength` digits, sent
    /// to one of these numbers or addresses; a new one can be asked for after `timegate` s.
    void codeRequested(
        int codeLength, int timegate, const QStringList &smsList, const QStringList &emailList);
    /// The service took the new password of changePassword; the sign-in goes on.
    void passwordChanged();
    /// The one-time code was sent to the person: confirmCode takes it.
    void oneTimeCodeSent();
    /// The sign-in under way was given up (cancel).
    void cancelled();

private:
    struct Steps
    {
        std::function<bool(const QString &)> selectSipLine;
        std::function<bool(const QString &)> loginWithCode;
        std::function<bool(const QString &, const QString &, const QString &)> changePassword;
        std::function<bool(const QString &)> confirmCode;
        std::function<bool()> loginInBrowser;
        std::function<bool(const QString &)> selectSsoProvider;
        std::function<void(bool)> staySignedIn;
        std::function<void()> cancel;
    };

    void refuseLater();
    /// RefusalText, where a code was given: a refused code says so.
    QString Refusal(int error, const QString &status) const;

    Steps m_steps;
    bool m_codeGiven = false; // a code was sent since the sign-in started
    std::function<bool(const QString &login, const QString &password)> m_loginWithPassword;
    std::function<QStringList()> m_savedLogins;
};

} // namespace QmlApp
