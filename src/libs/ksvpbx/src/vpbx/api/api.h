#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>

#include "vpbx/ksvpbx_export.h"
#include "vpbx/timings.h"

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace common::http {
class IHttpRequest;
class IHttpRequestData;
} // namespace common::http

namespace ks::vpbx {
class IVPBX;
}

namespace ks::vpbx::api {

class Request;

/// Parameters in the order a builder adds them; each value goes on the wire as its text.
using RequestParams = QList<QPair<QString, QVariant>>;
using RequestHeaders = QList<QPair<QString, QString>>;

/// The transport of one virtual-PBX session: the base URLs of the authorisation, client API
/// and address-book services, and one builder per endpoint. Each builder sends a configured
/// Request and hands it back, or returns null when nothing could be sent; the caller connects
/// to the request's `finished` and `failed` and never deletes it.
class KSVPBX_EXPORT API : public QObject
{
    Q_OBJECT

public:
    API(QNetworkAccessManager *manager, IVPBX *session, const Timings &timings = {},
        QObject *parent = nullptr);
    ~API() override;

    /// A "/" is appended when the URL does not end with one.
    void SetAuthApiUrl(const QString &url);
    void SetClientApiUrl(const QString &url);
    void SetAddressBookApiUrl(const QString &url);
    QString AuthApiUrl() const { return m_authApiUrl; }
    QString ClientApiUrl() const { return m_clientApiUrl; }
    QString AddressBookApiUrl() const { return m_addressBookApiUrl; }
    /// Sent as "User-Agent" on every request but the domain script's; empty sends none.
    void SetUserAgent(const QString &userAgent);

    /// Loads the client certificate that every later request presents for mutual TLS, from a
    /// PKCS#12 bundle. An empty path presents none. False, logged, when the bundle cannot be
    /// read; the previous certificate is then dropped.
    bool SetClientCertificate(const QString &bundlePath, const QString &passPhrase);
    bool HasClientCertificate() const { return !m_certificate.isNull(); }

    /// Sent as "device_id": identifies this computer.
    QString DeviceId() const;

    /// A configured request, not sent; null when the network manager is gone.
    Request *CreateRequest();

    // Authorisation service.
    Request *PostAuthVpbx(const QString &username, const QString &password, const QString &app,
        const QString &appUri);
    Request *PostAuthCodeStep1(const QString &user);
    Request *PostAuthCodeStep2(
        const QString &user, const QString &code, const QString &app, const QString &appUri);
    Request *PostAuthTwoFactorCode(const QString &token, const QString &code, const QString &app);
    Request *PostAuthTicketStep1(const QString &refreshToken);
    Request *PostAuthWinInit(const QString &objectGuid);
    /// The domain's local script, answered in plain text: no envelope, no User-Agent. Only an
    /// https URL is fetched.
    common::http::IHttpRequest *GetLdapHash(const QUrl &url, const QString &nonce);
    Request *PostAuthWinComplete(
        const QString &objectGuid, const QString &app, const QString &hash);
    Request *PostRefresh(const QString &refreshToken);
    Request *PostCheck();
    Request *PostLogoff();
    Request *PostCredentialsUser(const QString &password);
    /// The reply holds SIP passwords: it is logged without its content.
    Request *GetCredentialsSip();
    Request *PostSsoGetProviders(const QString &productUuid, const QString &app);
    Request *PostSsoSamlGetAuthRequest(
        const QString &productUuid, const QString &app, int providerId);
    Request *PostSsoSamlGetTokens(const QString &app, const QString &ssoSessionUid);

    // Call control (client API).
    Request *PostApiKeyGenerate();
    Request *PostCallback(
        const QString &apiKey, const QString &cmdId, const QString &from, const QString &to);
    Request *PostConferenceStart(
        const QString &apiKey, const QString &cmdId, const QString &sessionId);
    Request *PostConferenceAdd(const QString &sessionId, const QString &apiKey,
        const QString &cmdId, int confId, const QString &number);
    Request *PostConferenceCallback(
        const QString &apiKey, const QString &cmdId, const QString &number);
    Request *PostCallHangup(const QString &apiKey, const QString &sessionId, int callId);
    Request *PostCallHold(const QString &apiKey, const QString &sessionId, int callId);
    Request *PostCallConnect(
        const QString &apiKey, const QString &sessionId, int callId1, int callId2);
    Request *PostCallTransfer(const QString &apiKey, const QString &cmdId, const QString &sessionId,
        const QString &method, int callId, const QString &toNumber);
    Request *PostRecordingStart(const QString &apiKey, const QString &sessionId, int callId);

    // Corporate address book: the caller builds the JSON body.
    Request *PostContactsGet(const QJsonObject &body);
    Request *PostContactsQuery(const QJsonObject &body);
    Request *PostContactsGetSearchResults(const QJsonObject &body);
    Request *PostContactsAdd(const QJsonObject &body);
    Request *PostContactsUpd(const QJsonObject &body);
    Request *PostContactsDel(const QJsonObject &body);
    Request *PostOrgsQuery(const QJsonObject &body);
    Request *PostOrgsGetSearchResults(const QJsonObject &body);
    Request *PostOrgsSuggest(const QJsonObject &body);
    Request *PostOrgsAdd(const QJsonObject &body);
    Request *PostOrgsUpd(const QJsonObject &body);
    Request *PostOrgsDel(const QJsonObject &body);
    Request *PostSrcList(const QJsonObject &body);

public slots:
    /// Every outstanding request aborts and removes itself.
    void Stop();

signals:
    void unauthorized(int error, const QString &status);
    void stop();
    /// The session has (re)authorised: requests waiting for a new token send again.
    void authorized();
    /// A call-control request is about to be sent again after re-authorisation.
    void beforeRetryOnAuthorized();
    void requestStarted(const QNetworkRequest &request);
    void requestFinished(const QNetworkReply *reply);

private slots:
    void UpdateAuthToken();
    void UpdateAddressBookAuthToken();

private:
    enum class Method { Post, Get };

    Request *Send(Method method, const QString &baseUrl, const QString &path,
        const QSharedPointer<common::http::IHttpRequestData> &data,
        const RequestHeaders &headers = {});
    Request *SendForm(
        const QString &path, const RequestParams &params, Method method = Method::Post);
    Request *SendCommand(const QString &path, const RequestParams &params);
    Request *SendAddressBookJson(const QString &path, const QJsonObject &body);
    void WaitForAuthorization(Request *request);
    void PrepareCommandRequest(Request *request);
    QString AuthToken() const;

    QPointer<QNetworkAccessManager> m_manager;
    QString m_authApiUrl;
    QString m_addressBookApiUrl;
    QString m_clientApiUrl;
    QString m_userAgent;
    QSslCertificate m_certificate;
    QSslKey m_privateKey;
    QPointer<IVPBX> m_session;
    Timings m_timings;
    mutable QString m_deviceId;
};

} // namespace ks::vpbx::api
