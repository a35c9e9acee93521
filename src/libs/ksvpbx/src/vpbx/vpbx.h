#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include "vpbx/ivpbx.h"
#include "vpbx/sessionoptions.h"

class QStateMachine;

namespace ks::vpbx {

namespace api {
class API;
}

class CodeSignIn;
class DomainSignIn;
class LoginStateMachine;
class PasswordSignIn;
class SessionData;
class SessionUpkeep;
class SsoSignIn;

/// The virtual-PBX session. Its operations store values and emit the triggers of its login
/// state machine; the states' entry actions are the flows (password, one-time code, domain,
/// single sign-on, upkeep), each a child object reporting through signals.
class KSVPBX_EXPORT VPBX : public IVPBX
{
    Q_OBJECT

public:
    VPBX(QNetworkAccessManager *manager, const SessionOptions &options);
    ~VPBX() override;

    /// The session's web API client; the call-control provider and the corporate address
    /// book send through it.
    api::API *GetApi() const { return m_api; }

public slots:
    void Login(const QString &username) override;
    void Login(const QString &username, const QString &password) override;
    void LoginWithLdap() override;
    void LoginWithAuthCode() override;
    void LoginWithSso(const QString &productUuid) override;
    void LoginWithTokens(const QString &authToken, const QString &refreshToken) override;
    void ConfirmCode(const QString &confirmation) override;
    void Confirm2FaCode(const QString &confirmation) override;
    void ChangePassword(const QString &password) override;
    void Logout() override;
    void RequestAuthTicket() override;
    void CheckSipList(const QString &currentSip) override;
    void RequestAuthToken() override;
    void SelectSsoProvider(int providerId) override;
    void CancelSsoLogin() override;
    void Cancel2FaLogin() override;

public:
    void SetAuthApiUrl(const QString &url) override;
    QString GetAuthApiUrl() const override;
    void SetClientApiUrl(const QString &url) override;
    void SetAddressBookApiUrl(const QString &url) override;
    void SetUserAgent(const QString &userAgent) override;
    QString GetUsername() const override;
    void SetUsername(const QString &username) override;
    QString GetPassword() const override;
    void SetPassword(const QString &password) override;
    QString GetApp() const override;
    void SetApp(const QString &app) override;
    QString GetConfirmationCode() const override;
    void SetConfirmationCode(const QString &code) override;
    SipAccounts GetSipAccounts() const override;
    AuthorizationParams GetAuthorizationParams() const override;
    QString GetAuthToken() const override;
    QString GetRefreshToken() const override;
    bool IsLdapAvailable() const override;
    QString GetDeviceId() const override;
    bool SetClientCertificate(const QString &bundlePath, const QString &passPhrase) override;
    QString GetState() const override;

    /// A new call-control provider bound to this session, owned by the pointer.
    QSharedPointer<ks::phone::IACSProvider> CreateACSProvider() override;

signals:
    // Triggers of the login state machine; nothing else listens to them.
    void logout();
    void authorize();
    void requestAuthCode();
    void authCodeRequested();
    void confirmAuthCode();
    void authCodeConfirmed();
    void authSuccessed();
    void authFailed();
    void stateExited();
    void unauthorizeFailed();
    void unauthorizeSuccessed();
    void tokenExpired();
    void refreshTokenFailed();
    void checkTokenFailed();
    void getSipListFailed();
    void loginWithLdap();
    void ldapInitFinished();
    void ldapProcessFinished();
    void loginWithSso();
    void loginWithTokens();
    void confirm2FaCode();

private slots:
    void OnStateEnter();
    void OnStateExit();
    void OnUnregistered();
    void OnUnauthorized(int error, const QString &status);

private:
    friend class LoginStateMachine;

    void ConnectFlows();
    void Failed(int error, const QString &status);

    SessionOptions m_options;
    SessionData *m_data;
    api::API *m_api;
    PasswordSignIn *m_password;
    CodeSignIn *m_code;
    DomainSignIn *m_domain;
    SsoSignIn *m_sso;
    SessionUpkeep *m_upkeep;
    QPointer<QStateMachine> m_machine;
    /// From entering UNREGISTERED until the session is forgotten: listeners of `unregistered`
    /// hear it in between, and may start a token sign-in right there.
    bool m_forgetting = false;
    /// The tokens of such a sign-in, stored again once the old session is forgotten.
    QStringList m_tokensToKeep;
};

} // namespace ks::vpbx
