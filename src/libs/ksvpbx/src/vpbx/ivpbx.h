#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>

#include "phone/iacsfactory.h"
#include "vpbx/ksvpbx_export.h"

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace ks::vpbx {

struct SessionOptions;

/// The client's session with the virtual PBX: signs the user in by one of six methods, keeps
/// the tokens alive, fetches the SIP accounts and the authorisation parameters, asks for auth
/// tickets, changes the password and signs out. Every flow runs in the session's login state
/// machine; outcomes arrive as signals. Lives on the thread that created it. It is also the
/// telephony engine's factory of call-control providers over the session's web API.
class KSVPBX_EXPORT IVPBX : public QObject, public ks::phone::IACSFactory
{
    Q_OBJECT

public:
    /// Filled from the token check; zero and empty while no session exists.
    struct AuthorizationParams
    {
        qint32 accountId = 0;
        qint32 productId = 0;
        qint32 abonentId = 0;
        qint32 pointId = 0;
        qint64 expiration = 0;
        QString app;
        QString authMethod;
    };

    /// One identity provider offered for single sign-on.
    struct SsoProvider
    {
        qint32 providerId = 0;
        QString providerName;
        bool active = false;
        QString protocol;
    };

    /// (SIP id, SIP password) pairs in the order the service lists them.
    using SipAccounts = QList<std::pair<QString, QString>>;

    IVPBX();
    ~IVPBX() override;

public slots:
    /// One-time code, step 1: asks the service to send a code to the user.
    virtual void Login(const QString &username) = 0;
    /// Password sign-in; the service may ask for a second factor.
    virtual void Login(const QString &username, const QString &password) = 0;
    /// Sign-in with the Windows domain account of the user running the client.
    virtual void LoginWithLdap() = 0;
    /// Fetches the SIP accounts at once, outside the state machine.
    virtual void LoginWithAuthCode() = 0;
    virtual void LoginWithSso(const QString &productUuid) = 0;
    virtual void LoginWithTokens(const QString &authToken, const QString &refreshToken) = 0;
    /// One-time code, step 2.
    virtual void ConfirmCode(const QString &confirmation) = 0;
    /// Sends the second-factor code of a password sign-in.
    virtual void Confirm2FaCode(const QString &confirmation) = 0;
    virtual void ChangePassword(const QString &password) = 0;
    virtual void Logout() = 0;
    virtual void RequestAuthTicket() = 0;
    /// Checks that the SIP account in use still exists; an empty id does nothing.
    virtual void CheckSipList(const QString &currentSip) = 0;
    /// Renews the tokens when the session is registered.
    virtual void RequestAuthToken() = 0;
    virtual void SelectSsoProvider(int providerId) = 0;
    virtual void CancelSsoLogin() = 0;
    virtual void Cancel2FaLogin() = 0;

public:
    virtual void SetAuthApiUrl(const QString &url) = 0;
    virtual QString GetAuthApiUrl() const = 0;
    virtual void SetClientApiUrl(const QString &url) = 0;
    virtual void SetAddressBookApiUrl(const QString &url) = 0;
    virtual void SetUserAgent(const QString &userAgent) = 0;
    virtual QString GetUsername() const = 0;
    virtual void SetUsername(const QString &username) = 0;
    virtual QString GetPassword() const = 0;
    virtual void SetPassword(const QString &password) = 0;
    virtual QString GetApp() const = 0;
    virtual void SetApp(const QString &app) = 0;
    virtual QString GetConfirmationCode() const = 0;
    virtual void SetConfirmationCode(const QString &code) = 0;
    virtual SipAccounts GetSipAccounts() const = 0;
    virtual AuthorizationParams GetAuthorizationParams() const = 0;
    virtual QString GetAuthToken() const = 0;
    virtual QString GetRefreshToken() const = 0;
    /// Whether the Windows-domain sign-in can work: the user's directory object is known.
    /// The directory is looked up in the background; until that has answered this is false,
    /// and `ldapAvailableChanged` follows.
    virtual bool IsLdapAvailable() const = 0;
    virtual QString GetDeviceId() const = 0;
    /// The client certificate presented for mutual TLS, from a PKCS#12 bundle and its pass
    /// phrase (both kept in the settings). An empty path presents none. False when the bundle
    /// cannot be read.
    virtual bool SetClientCertificate(const QString &bundlePath, const QString &passPhrase) = 0;
    /// The name of the login state entered last ("UNKNOWN" before the first).
    virtual QString GetState() const = 0;

signals:
    void unregistered();
    void registering();
    void registered();
    void authorizing();
    void authorized();
    void requesting();
    void waiting();
    void confirming();
    void confirmed();
    void unregistering();
    void tokenRefreshing();
    void passwordChanged(const QString &password);
    void sipListReceived(const ks::vpbx::IVPBX::SipAccounts &sips);
    void authParamsReceived(const ks::vpbx::IVPBX::AuthorizationParams &params);
    void authParamsReceivedJson(const QJsonObject &json);
    void authTokenPairRefreshed(const QString &authToken, const QString &refreshToken);
    void authTicketReceived(const QString &ticket);
    void unauthorized(int error, const QString &status);
    void failed(int error, const QString &status);
    void ldapFailed(int error, const QString &status);
    void ldapAuthorized();
    void authTokenChanged(const QString &token);
    void refreshTokenChanged(const QString &token);
    void ssoProvidersReceived(const QList<ks::vpbx::IVPBX::SsoProvider> &providers);
    void ssoUrlReceived(const QString &url, const QString &sessionUid);
    void ssoFailed(int error, const QString &status);
    void ssoAuthorized();
    void twoFactorAuthParamsReceived(
        int codeLength, int timegate, const QStringList &smsList, const QStringList &emailList);
    void requestStarted(const QNetworkRequest &request);
    void requestFinished(const QNetworkReply *reply);
    void productIdReceived(const QString &productId);
    /// The background directory look-up has answered.
    void ldapAvailableChanged(bool available);
};

/// A new session on `manager`, which must outlive it. The only owning handle.
KSVPBX_EXPORT QSharedPointer<IVPBX> CreateInstance(QNetworkAccessManager *manager);
KSVPBX_EXPORT QSharedPointer<IVPBX> CreateInstance(
    QNetworkAccessManager *manager, const SessionOptions &options);

} // namespace ks::vpbx

Q_DECLARE_METATYPE(ks::vpbx::IVPBX::AuthorizationParams)
Q_DECLARE_METATYPE(ks::vpbx::IVPBX::SsoProvider)
