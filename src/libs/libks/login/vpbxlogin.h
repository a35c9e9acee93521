#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

#include <functional>

#include "libks/login/authdata.h"
#include "libks/login/baseservicelogin.h"
#include "libks/login/ssoprovider.h"

#include <vpbx/ivpbx.h>

class QNetworkAccessManager;
class QUrl;

namespace ks::login {

class SsoLogin;

/// The service login of the virtual PBX: owns the virtual-PBX session, turns each request of
/// the login object into one session operation and mirrors the session's progress as the
/// shared login state.
class LIBKS_EXPORT VpbxLogin : public BaseServiceLogin
{
    Q_OBJECT

public:
    using SessionFactory = std::function<QSharedPointer<ks::vpbx::IVPBX>()>;

    /// The host name of the chat service that forms chat account names.
    static const QString kChatDomain;

    VpbxLogin(
        SessionFactory createSession, QNetworkAccessManager *network, QObject *parent = nullptr);
    ~VpbxLogin() override;

    void initialize() override;

    void loginWithPassword(const QString &login, const QString &password);
    void loginWithCode(const QString &login);
    void loginWithLdap();
    void loginWithSso(const QString &productUuid);
    void loginWithOidc();
    void loginWithTokens(const QString &authToken, const QString &refreshToken);
    void confirmCode(const QString &code);
    void selectSsoProvider(int id);
    void cancelSsoLogin();
    void logout();

    /// Base URLs handed to the session by `initialize`; no effect afterwards.
    void SetAuthApiUrl(const QString &url) { m_authApiUrl = url; }
    void SetClientApiUrl(const QString &url) { m_clientApiUrl = url; }
    void SetWsabApiUrl(const QString &url) { m_wsabApiUrl = url; }

    bool isOidcLoginInProgress() const;
    void setOidcLoginInProgress(bool on);
    /// A "ksolvek://oidc" redirect; dropped unless a browser sign-in waits for it.
    void processOidcRedirect(const QUrl &url);

    QSharedPointer<ks::vpbx::IVPBX> GetSession() const { return m_session; }
    /// Null before `initialize`.
    SsoLogin *GetSsoLogin() const { return m_ssoLogin; }

signals:
    void vpbxSessionReady(ks::vpbx::IVPBX *vpbx);
    void authTokenChanged(const QString &authToken);
    void refreshTokenChanged(const QString &refreshToken);
    void passwordChanged(const QString &password);
    void productIdReceived(const QString &productId);
    void accountReceived(const QString &account);
    void ssoProvidersReceived(const QList<ks::login::SsoProvider> &providers);
    void sipAuthReceived(const ks::login::AuthDataList &sips);
    void twoFactorAuthParamsReceived(
        int codeLength, int timegate, const QStringList &smsList, const QStringList &emailList);
    void ldapAuthFailed(int error, const QString &status);
    /// The virtual PBX accepted the Windows-domain sign-in.
    void ldapAuthorized();
    void ssoAuthorized();
    void ssoAuthFailed(int error, const QString &status);
    void oidcAuthFailed(const QString &status);
    /// The one-time code was sent (loginWithCode): the service waits for it (confirmCode).
    void codeSent();

private slots:
    void onSipListReceived(const ks::vpbx::IVPBX::SipAccounts &sips);
    void onSsoProvidersReceived(const QList<ks::vpbx::IVPBX::SsoProvider> &providers);
    void onAuthParamsReceived(const ks::vpbx::IVPBX::AuthorizationParams &params);

private:
    void connectSession();
    void logBadState(const char *operation) const;

    SessionFactory m_createSession;
    QSharedPointer<ks::vpbx::IVPBX> m_session;
    bool m_vpbxRegistered = false;
    bool m_tokenLogin = false;
    QNetworkAccessManager *m_network = nullptr;
    SsoLogin *m_ssoLogin = nullptr;
    QString m_authApiUrl;
    QString m_clientApiUrl;
    QString m_wsabApiUrl;
};

} // namespace ks::login
