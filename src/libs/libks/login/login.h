#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

#include <memory>

#include "libks/login/accessright.h"
#include "libks/login/authdata.h"
#include "libks/login/baseservicelogin.h"
#include "libks/login/chatlogin.h"
#include "libks/login/logincache.h"
#include "libks/login/loginservices.h"
#include "libks/login/serviceorder.h"
#include "libks/login/siplogin.h"
#include "libks/login/ssoprovider.h"
#include "libks/login/vpbxlogin.h"

class QTimer;

namespace ks::login {

class IAccessRights;
class SRTPSettingsMonitor;

/// Signs the user in and out: the virtual PBX first, then with the SIP account it returned the
/// chat session and SIP registration. Folds the three service states into one, keeps the
/// login cache, retries services that do not register within 30 s and holds the access
/// rights. GUI thread only.
class LIBKS_EXPORT Login : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ks::login::SipLogin *sip READ sip NOTIFY sipChanged)
    Q_PROPERTY(ks::login::ChatLogin *chat READ chat NOTIFY chatChanged)
    Q_PROPERTY(ks::login::VpbxLogin *vpbx READ vpbx NOTIFY vpbxChanged)
    Q_PROPERTY(bool loggingInWithOidc READ isLoggingInWithOidc NOTIFY loggingInWithOidcChanged)

public:
    enum class State {
        kInitializing,
        kUnregistered,
        kRegistering,
        kWaitingForPassword,
        kRegistered,
        kUnregistering
    };
    Q_ENUM(State)

    static constexpr int kRegisterTimeoutMs = 30000;

    Login(const LoginServices &services, QObject *parent = nullptr);
    ~Login() override;

    SipLogin *sip() const { return m_sip; }
    ChatLogin *chat() const { return m_chat; }
    VpbxLogin *vpbx() const { return m_vpbx; }
    bool isLoggingInWithOidc() const;
    State GetState() const { return m_state; }
    /// The account being signed in or signed in; empty before.
    QString GetAccount() const { return m_account; }
    /// The product the virtual PBX named for this user; empty before it did.
    QString GetProductId() const { return m_productId; }

    ks::chat::ISessionPtr GetChatSession() const;
    QSharedPointer<ks::vpbx::IVPBX> GetVpbxSession() const;
    bool IsChatRegistered() const;
    bool IsSipRegistered() const;
    bool IsVpbxRegistered() const;
    /// All three services are registered.
    bool IsRegistered() const;
    bool HasAccessRight(AccessRight right) const;
    bool IsAutoLogin() const { return m_autoLogin; }
    /// The start signs in by itself from the login cache (stored tokens or a carried-over
    /// password) and has not got past that yet.
    bool SignsInFromCache() const;
    /// True from a logout by the user until that logout has finished.
    bool IsLogoutByUser() const { return m_logoutByUser; }
    const LoginCache &GetCache() const { return m_cache; }
    /// The company sign-on this client was set up for (its product's id); empty: none.
    QString ssoProductUuid() const;
    /// A sign-on through the company's identity providers is under way.
    bool isLoggingInWithSso() const;

    /// The logins remembered on this computer, for the login field's completer: a page that
    /// loads after the start's userLoginListUpdated asks for them.
    Q_INVOKABLE QStringList savedLogins() const { return m_cache.users(); }
    Q_INVOKABLE void setAutoLogin(bool on);
    Q_INVOKABLE void loginWithPassword(const QString &login, const QString &password);
    Q_INVOKABLE void loginWithCode(const QString &login);
    Q_INVOKABLE void loginWithSso(const QString &productUuid);
    Q_INVOKABLE void loginWithOidc();
    Q_INVOKABLE void logout(bool byUser, bool unauth);
    Q_INVOKABLE void logout(bool byUser) { logout(byUser, true); }
    Q_INVOKABLE void confirmCode(const QString &code);
    Q_INVOKABLE void selectSsoProvider(const QString &id);
    Q_INVOKABLE void cancelSsoLogin();
    Q_INVOKABLE void selectSipId(const QString &sipId);
    Q_INVOKABLE void requestPasswordSettings();
    Q_INVOKABLE void setChangingPassword(bool on);
    /// Changes the password. Signed out: signs in with `login` and the current `password` and
    /// sets the new one before the chat and the SIP line sign in; signed in (or on that
    /// sign-in's way, after a refusal), sets it at once. Then passwordChanged, or
    /// registerFailed with the service's refusal.
    Q_INVOKABLE void changePassword(
        const QString &login, const QString &password, const QString &newPassword);

signals:
    void sipChanged();
    void chatChanged();
    void vpbxChanged();
    void ready();
    void requestSelectSipId(const ks::login::AuthDataList &authList);
    void requestSelectSsoProvider(const QList<ks::login::SsoProvider> &providers);
    void authFailed(int error, const QString &status);
    void registerFailed(int error, const QString &status);
    void userChanged();
    void authorized();
    void unauthorized();
    void chatAuthorized();
    void chatUnauthorized();
    void chatRegistered();
    void chatUnregistered();
    void registeringByAuthCode();
    void twoFactorAuthParamsReceived(
        int codeLength, int timegate, const QStringList &smsList, const QStringList &emailList);
    void passwordSettingsReceived(const ks::chat::PasswordSettings &settings);
    void passwordSettingsFailed();
    void ssoAuthorized();
    void ssoAuthFailed(int error, const QString &status);
    void oidcAuthFailed(const QString &status);
    void userLoginListUpdated(const QStringList &list);
    void initializing();
    void registering();
    void registered();
    void unregistered();
    void unregistering();
    void anyUnregistered();
    void userChange();
    void loginWithSsoStarted();
    /// The user asked for a sign-in with a password (not the automatic one).
    void passwordLoginStarted();
    void ldapAuthorized();
    void loggingInWithOidcChanged();
    /// The service took the new password of changePassword.
    void passwordChanged();
    /// The one-time code of loginWithCode was sent: confirmCode takes it from now on.
    void oneTimeCodeSent();
    /// A service fell out while everything was registered ("VPBX", "Chat" or "SIP"); the
    /// state is kRegistering again while the login brings it back.
    void connectionLost(const QString &service);

private slots:
    void initialize();
    void onVpbxStateChanged(ks::login::BaseServiceLogin::LoginState state);
    void onChatStateChanged(ks::login::BaseServiceLogin::LoginState state);
    void onSipStateChanged(ks::login::BaseServiceLogin::LoginState state);
    void onVpbxSipAuthReceived(const ks::login::AuthDataList &authList);
    void onAuthFailed(int error, const QString &status);
    void onRegisterFailed(int error, const QString &status);
    void setAccount(const QString &account);
    void onRegisterTimeout();

private:
    void DeclareOrder();
    void RecoverVpbx();
    AuthData CachedAccount() const;
    void connectVpbxLogin();
    void linkChatAndVpbxSessions();
    void setState(State state);
    void CheckInitialized();
    void UpdateAuthorization();
    void UpdateState();
    void CheckConnectionLost();
    void FinishLogout();
    void AutoLogin();
    void SendNewPassword();
    bool allServices(BaseServiceLogin::LoginState state) const;
    QString stateKey() const;
    QString senderName() const;

    LoginServices m_services;
    QString m_carriedOverPassword;
    LoginCache m_cache;
    SipLogin *m_sip = nullptr;
    ChatLogin *m_chat = nullptr;
    VpbxLogin *m_vpbx = nullptr;
    ServiceOrder m_order;
    QTimer *m_registerTimer = nullptr;
    std::unique_ptr<SRTPSettingsMonitor> m_srtpMonitor;
    QSharedPointer<IAccessRights> m_accessRights;
    bool m_autoLogin = true;
    State m_state = State::kInitializing;
    bool m_initialized = false;
    bool m_authorizedSent = false;
    bool m_chatAuthorizedSent = false;
    QString m_account;
    bool m_logoutByUser = false;
    AuthDataList m_sipAuthList;
    QString m_productId;
    bool m_passwordSettingsPending = false;
    bool m_sessionResetPending = false;
    bool m_changingPassword = false;
    QString m_newPassword; // changePassword's, until it is sent
    bool m_registeredOnce = false;
    /// The virtual-PBX session ended while everything was registered.
    bool m_vpbxLost = false;
    bool m_reconnecting = false; // a service's connection was lost while signed in
    qint64 m_lastTimeout = 0;
};

} // namespace ks::login
