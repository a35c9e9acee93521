#include "vpbx/api/api.h"

#include <QtCore/QFile>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include "common/http/ihttprequest.h"
#include "common/http/ihttprequestdata.h"
#include "common/logger/logger.h"
#include "common/shell/devinfo.h"
#include "vpbx/api/request.h"
#include "vpbx/ivpbx.h"

KS_LOG_CATEGORY("ksvpbx.api");

namespace ks::vpbx::api {

namespace {

const QString DefaultAuthApiUrl = QStringLiteral("https://auth.vpbx.kavro.example/");
const QString DefaultAddressBookApiUrl = QStringLiteral("https://addressbook.vpbx.kavro.example/");
const QString DefaultClientApiUrl = QStringLiteral("https://api.vpbx.kavro.example/vpbx/v1/");

const QString AuthTokenKey = QStringLiteral("auth_token");
const QString AddressBookTokenHeader = QStringLiteral("X-AUTH-TOKEN");

QString WithTrailingSlash(const QString &url)
{
    return url.endsWith(QLatin1Char('/')) ? url : url + QLatin1Char('/');
}

QSharedPointer<common::http::IHttpRequestDataMap> ToMap(
    QSharedPointer<common::http::IHttpRequestDataMap> map, const RequestParams &params)
{
    for (const auto &param : params)
        map->SetValue(param.first, param.second.toString());
    return map;
}

} // namespace

API::API(QNetworkAccessManager *manager, IVPBX *session, const Timings &timings, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
    , m_authApiUrl(DefaultAuthApiUrl)
    , m_addressBookApiUrl(DefaultAddressBookApiUrl)
    , m_clientApiUrl(DefaultClientApiUrl)
    , m_session(session)
    , m_timings(timings)
{
}

API::~API() = default;

void API::SetAuthApiUrl(const QString &url)
{
    m_authApiUrl = WithTrailingSlash(url);
}

void API::SetClientApiUrl(const QString &url)
{
    m_clientApiUrl = WithTrailingSlash(url);
}

void API::SetAddressBookApiUrl(const QString &url)
{
    m_addressBookApiUrl = WithTrailingSlash(url);
}

void API::SetUserAgent(const QString &userAgent)
{
    m_userAgent = userAgent;
}

bool API::SetClientCertificate(const QString &bundlePath, const QString &passPhrase)
{
    // Open connections keep the identity they were made with: a new one must not reuse them.
    if (m_manager)
        m_manager->clearConnectionCache();
    m_certificate = QSslCertificate();
    m_privateKey = QSslKey();
    if (bundlePath.isEmpty())
        return true;
    QFile file(bundlePath);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_ERROR() << "Unable to open ssl certificate file!";
        return false;
    }
    QSslCertificate certificate;
    QSslKey key;
    QList<QSslCertificate> chain;
    if (!QSslCertificate::importPkcs12(&file, &key, &certificate, &chain, passPhrase.toUtf8()) ||
        certificate.isNull() || key.isNull()) {
        LOG_ERROR() << "Unable to import ssl certificate!";
        return false;
    }
    m_certificate = certificate;
    m_privateKey = key;
    return true;
}

QString API::DeviceId() const
{
    // Reading the disk's serial number is slow: once per session is enough.
    if (m_deviceId.isEmpty())
        m_deviceId = common::shell::DeviceInfo::GetSerialNumberMD5Hash(QString());
    return m_deviceId;
}

QString API::AuthToken() const
{
    return m_session ? m_session->GetAuthToken() : QString();
}

Request *API::CreateRequest()
{
    if (!m_manager) {
        LOG_CRIT() << "Network manager is inaccessible!";
        return nullptr;
    }
    auto *request = new Request(m_manager, this);
    request->SetAutoRemove(true);
    request->SetAttemptCountOnNetworkProblem(m_timings.requestAttempts);
    request->SetAttemptIntervalOnNetworkProblem(m_timings.requestAttemptIntervalSec);
    request->SetTimeout(m_timings.requestTimeoutSec);
    // Stored cookies are not sent: every request carries its own credentials.
    request->SetAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    if (!m_userAgent.isEmpty())
        request->SetRawHeader(QStringLiteral("User-Agent"), m_userAgent);
    // The bundle's own authorities identify clients, not servers: they are not trusted here.
    if (!m_certificate.isNull())
        request->SetSslCertificate(m_certificate, m_privateKey, {});
    connect(this, &API::stop, request, &Request::AbortAndAutoRemove);
    connect(request, &Request::unauthorized, this, &API::unauthorized);
    return request;
}

Request *API::Send(Method method, const QString &baseUrl, const QString &path,
    const QSharedPointer<common::http::IHttpRequestData> &data, const RequestHeaders &headers)
{
    Request *request = CreateRequest();
    if (!request)
        return nullptr;
    request->SetUrl(QUrl(baseUrl + path, QUrl::TolerantMode));
    for (const auto &header : headers)
        request->SetRawHeader(header.first, header.second);
    request->SetData(data);
    const bool sent = method == Method::Post ? request->Post() : request->Get();
    if (!sent) {
        // It has reported already, before anybody listened.
        delete request;
        return nullptr;
    }
    if (QNetworkReply *reply = request->Reply()) {
        connect(request, &Request::replyFinished, this,
            [this](QNetworkReply *finished) { emit requestFinished(finished); });
        emit requestStarted(reply->request());
    }
    return request;
}

Request *API::SendForm(const QString &path, const RequestParams &params, Method method)
{
    return Send(method, m_authApiUrl, path,
        ToMap(common::http::IHttpRequestDataMap::CreateUrlencodedDataMap(), params));
}

void API::WaitForAuthorization(Request *request)
{
    request->SetRepeatOnAuthorize(true);
    request->SetAuthWaitTimeout(m_timings.authWaitTimeoutSec);
    connect(this, &API::authorized, request, &Request::OnAuthorized);
}

Request *API::SendCommand(const QString &path, const RequestParams &params)
{
    RequestParams all { { AuthTokenKey, AuthToken() } };
    all += params;
    Request *request = Send(Method::Post, m_clientApiUrl, path,
        ToMap(common::http::IHttpRequestDataMap::CreateJsonDataMap(), all));
    if (request) {
        WaitForAuthorization(request);
        PrepareCommandRequest(request);
    }
    return request;
}

void API::PrepareCommandRequest(Request *request)
{
    request->SetAttemptCountOnNetworkProblem(m_timings.commandAttempts);
    request->SetAttemptIntervalOnNetworkProblem(m_timings.commandAttemptIntervalSec);
    connect(request, &Request::beforeRetryOnAuthorized, this, &API::UpdateAuthToken);
    connect(request, &Request::beforeRetryOnAuthorized, this, &API::beforeRetryOnAuthorized);
}

Request *API::SendAddressBookJson(const QString &path, const QJsonObject &body)
{
    Request *request = Send(Method::Post, m_addressBookApiUrl, path,
        common::http::IHttpRequestSimpleData::CreateJsonData(body),
        { { AddressBookTokenHeader, AuthToken() } });
    if (request) {
        WaitForAuthorization(request);
        connect(request, &Request::beforeRetryOnAuthorized, this, &API::UpdateAddressBookAuthToken);
    }
    return request;
}

void API::UpdateAuthToken()
{
    auto *request = qobject_cast<Request *>(sender());
    if (!request)
        return;
    const auto data = request->Data().dynamicCast<common::http::IHttpRequestDataMap>();
    if (!data)
        return;
    data->SetValue(AuthTokenKey, AuthToken());
    request->SetData(data);
}

void API::UpdateAddressBookAuthToken()
{
    if (auto *request = qobject_cast<Request *>(sender()))
        request->SetRawHeader(AddressBookTokenHeader, AuthToken());
}

void API::Stop()
{
    emit stop();
}

// --- Authorisation service ----------------------------------------------------------------------

Request *API::PostAuthVpbx(
    const QString &username, const QString &password, const QString &app, const QString &appUri)
{
    RequestParams params { { QStringLiteral("username"), username },
        { QStringLiteral("password"), password }, { QStringLiteral("app"), app },
        { QStringLiteral("device_id"), DeviceId() },
        { QStringLiteral("checkParams[InsufficientFunds]"), 1 } };
    if (!appUri.isEmpty())
        params.append({ QStringLiteral("appURI"), appUri });
    return SendForm(QStringLiteral("auth/vpbx"), params);
}

Request *API::PostAuthCodeStep1(const QString &user)
{
    return SendForm(QStringLiteral("auth/code/vpbx/step1"), { { QStringLiteral("user"), user } });
}

Request *API::PostAuthCodeStep2(
    const QString &user, const QString &code, const QString &app, const QString &appUri)
{
    RequestParams params { { QStringLiteral("user"), user }, { QStringLiteral("code"), code },
        { QStringLiteral("app"), app }, { QStringLiteral("device_id"), DeviceId() },
        { QStringLiteral("checkParams[InsufficientFunds]"), 1 } };
    if (!appUri.isEmpty())
        params.append({ QStringLiteral("appURI"), appUri });
    return SendForm(QStringLiteral("auth/code/vpbx/step2"), params);
}

Request *API::PostAuthTwoFactorCode(const QString &token, const QString &code, const QString &app)
{
    return SendForm(QStringLiteral("auth/vpbx-two-factor-code"),
        { { QStringLiteral("token"), token }, { QStringLiteral("code"), code },
            { QStringLiteral("app"), app }, { QStringLiteral("device_id"), DeviceId() } });
}

Request *API::PostAuthTicketStep1(const QString &refreshToken)
{
    return SendForm(QStringLiteral("auth/ticket/step1"),
        { { AuthTokenKey, AuthToken() }, { QStringLiteral("refresh_token"), refreshToken } });
}

Request *API::PostAuthWinInit(const QString &objectGuid)
{
    return SendForm(
        QStringLiteral("auth/win/init"), { { QStringLiteral("objectGuid"), objectGuid } });
}

common::http::IHttpRequest *API::GetLdapHash(const QUrl &url, const QString &nonce)
{
    if (url.scheme() != QLatin1String("https")) {
        LOG_ERROR() << "The domain script is fetched over https only.";
        return nullptr;
    }
    common::http::IHttpRequest *request = common::http::CreateHttpRequest(m_manager, this);
    connect(this, &API::stop, request, &common::http::IHttpRequest::Abort);
    connect(this, &API::stop, request, &QObject::deleteLater);
    connect(request, &common::http::IHttpRequest::requestError, request, &QObject::deleteLater,
        Qt::QueuedConnection);
    connect(request, &common::http::IHttpRequest::requestFinished, request, &QObject::deleteLater,
        Qt::QueuedConnection);
    request->SetAttemptCountOnNetworkProblem(m_timings.requestAttempts);
    request->SetAttemptIntervalOnNetworkProblem(m_timings.requestAttemptIntervalSec);
    request->SetTimeout(m_timings.requestTimeoutSec);
    request->SetAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request->SetUrl(url);
    request->SetData(ToMap(common::http::IHttpRequestDataMap::CreateUrlencodedDataMap(),
        { { QStringLiteral("action"), QStringLiteral("gethash") },
            { QStringLiteral("nonce"), nonce } }));
    if (!request->Get()) {
        delete request;
        return nullptr;
    }
    return request;
}

Request *API::PostAuthWinComplete(
    const QString &objectGuid, const QString &app, const QString &hash)
{
    return SendForm(QStringLiteral("auth/win/complete"),
        { { QStringLiteral("objectGuid"), objectGuid }, { QStringLiteral("app"), app },
            { QStringLiteral("device_id"), DeviceId() }, { QStringLiteral("hash"), hash } });
}

Request *API::PostRefresh(const QString &refreshToken)
{
    return SendForm(QStringLiteral("refresh"),
        { { AuthTokenKey, AuthToken() }, { QStringLiteral("refresh_token"), refreshToken } });
}

Request *API::PostCheck()
{
    return SendForm(QStringLiteral("check"), { { AuthTokenKey, AuthToken() } });
}

Request *API::PostLogoff()
{
    return SendForm(QStringLiteral("logoff"), { { AuthTokenKey, AuthToken() } });
}

Request *API::PostCredentialsUser(const QString &password)
{
    return SendForm(QStringLiteral("credentials/user"),
        { { AuthTokenKey, AuthToken() }, { QStringLiteral("password"), password } });
}

Request *API::GetCredentialsSip()
{
    Request *request =
        SendForm(QStringLiteral("credentials/sip"), { { AuthTokenKey, AuthToken() } }, Method::Get);
    if (request)
        request->SetLogReplyContent(false);
    return request;
}

Request *API::PostSsoGetProviders(const QString &productUuid, const QString &app)
{
    return SendForm(QStringLiteral("sso/get-providers"),
        { { QStringLiteral("app"), app }, { QStringLiteral("device_id"), DeviceId() },
            { QStringLiteral("product_uuid"), productUuid } });
}

Request *API::PostSsoSamlGetAuthRequest(
    const QString &productUuid, const QString &app, int providerId)
{
    return SendForm(QStringLiteral("sso/saml/get-auth-request"),
        { { QStringLiteral("app"), app }, { QStringLiteral("device_id"), DeviceId() },
            { QStringLiteral("product_uuid"), productUuid },
            { QStringLiteral("provider_id"), providerId } });
}

Request *API::PostSsoSamlGetTokens(const QString &app, const QString &ssoSessionUid)
{
    return SendForm(QStringLiteral("sso/saml/get-tokens"),
        { { QStringLiteral("app"), app }, { QStringLiteral("device_id"), DeviceId() },
            { QStringLiteral("sso_session_uid"), ssoSessionUid } });
}

// --- Call control -------------------------------------------------------------------------------

Request *API::PostApiKeyGenerate()
{
    return SendCommand(QStringLiteral("api_key/generate"), {});
}

Request *API::PostCallback(
    const QString &apiKey, const QString &cmdId, const QString &from, const QString &to)
{
    return SendCommand(QStringLiteral("callback"),
        { { QStringLiteral("api_key"), apiKey }, { QStringLiteral("cmd_id"), cmdId },
            { QStringLiteral("from"), from }, { QStringLiteral("to"), to } });
}

Request *API::PostConferenceStart(
    const QString &apiKey, const QString &cmdId, const QString &sessionId)
{
    return SendCommand(QStringLiteral("conference/start"),
        { { QStringLiteral("api_key"), apiKey }, { QStringLiteral("cmd_id"), cmdId },
            { QStringLiteral("session_id"), sessionId } });
}

Request *API::PostConferenceAdd(const QString &sessionId, const QString &apiKey,
    const QString &cmdId, int confId, const QString &number)
{
    return SendCommand(QStringLiteral("conference/add"),
        { { QStringLiteral("session_id"), sessionId }, { QStringLiteral("api_key"), apiKey },
            { QStringLiteral("cmd_id"), cmdId }, { QStringLiteral("conf_id"), confId },
            { QStringLiteral("number"), number } });
}

Request *API::PostConferenceCallback(
    const QString &apiKey, const QString &cmdId, const QString &number)
{
    return SendCommand(QStringLiteral("conference/callback"),
        { { QStringLiteral("api_key"), apiKey }, { QStringLiteral("cmd_id"), cmdId },
            { QStringLiteral("number"), number } });
}

Request *API::PostCallHangup(const QString &apiKey, const QString &sessionId, int callId)
{
    return SendCommand(QStringLiteral("call/hangup"),
        { { QStringLiteral("api_key"), apiKey }, { QStringLiteral("session_id"), sessionId },
            { QStringLiteral("call_id"), callId } });
}

Request *API::PostCallHold(const QString &apiKey, const QString &sessionId, int callId)
{
    return SendCommand(QStringLiteral("call/hold"),
        { { QStringLiteral("api_key"), apiKey }, { QStringLiteral("session_id"), sessionId },
            { QStringLiteral("call_id"), callId } });
}

Request *API::PostCallConnect(
    const QString &apiKey, const QString &sessionId, int callId1, int callId2)
{
    return SendCommand(QStringLiteral("call/connect"),
        { { QStringLiteral("api_key"), apiKey }, { QStringLiteral("session_id"), sessionId },
            { QStringLiteral("call_id1"), callId1 }, { QStringLiteral("call_id2"), callId2 } });
}

Request *API::PostCallTransfer(const QString &apiKey, const QString &cmdId,
    const QString &sessionId, const QString &method, int callId, const QString &toNumber)
{
    return SendCommand(QStringLiteral("call/transfer"),
        { { QStringLiteral("api_key"), apiKey }, { QStringLiteral("cmd_id"), cmdId },
            { QStringLiteral("session_id"), sessionId }, { QStringLiteral("method"), method },
            { QStringLiteral("call_id"), callId }, { QStringLiteral("to_number"), toNumber } });
}

Request *API::PostRecordingStart(const QString &apiKey, const QString &sessionId, int callId)
{
    return SendCommand(QStringLiteral("recording/start"),
        { { QStringLiteral("api_key"), apiKey }, { QStringLiteral("session_id"), sessionId },
            { QStringLiteral("call_id"), callId } });
}

// --- Corporate address book ---------------------------------------------------------------------

Request *API::PostContactsGet(const QJsonObject &body)
{
    return SendAddressBookJson(QStringLiteral("contacts/get"), body);
}

Request *API::PostContactsQuery(const QJsonObject &body)
{
    return SendAddressBookJson(QStringLiteral("contacts/query"), body);
}

Request *API::PostContactsGetSearchResults(const QJsonObject &body)
{
    return SendAddressBookJson(QStringLiteral("contacts/get-search-results"), body);
}

Request *API::PostContactsAdd(const QJsonObject &body)
{
    return SendAddressBookJson(QStringLiteral("contacts/add"), body);
}

Request *API::PostContactsUpd(const QJsonObject &body)
{
    return SendAddressBookJson(QStringLiteral("contacts/upd"), body);
}

Request *API::PostContactsDel(const QJsonObject &body)
{
    return SendAddressBookJson(QStringLiteral("contacts/del"), body);
}

Request *API::PostOrgsQuery(const QJsonObject &body)
{
    return SendAddressBookJson(QStringLiteral("orgs/query"), body);
}

Request *API::PostOrgsGetSearchResults(const QJsonObject &body)
{
    return SendAddressBookJson(QStringLiteral("orgs/get-search-results"), body);
}

Request *API::PostOrgsSuggest(const QJsonObject &body)
{
    return SendAddressBookJson(QStringLiteral("orgs/suggest/"), body);
}

Request *API::PostOrgsAdd(const QJsonObject &body)
{
    return SendAddressBookJson(QStringLiteral("orgs/add/"), body);
}

Request *API::PostOrgsUpd(const QJsonObject &body)
{
    return SendAddressBookJson(QStringLiteral("orgs/upd/"), body);
}

Request *API::PostOrgsDel(const QJsonObject &body)
{
    return SendAddressBookJson(QStringLiteral("orgs/del/"), body);
}

Request *API::PostSrcList(const QJsonObject &body)
{
    Request *request = SendAddressBookJson(QStringLiteral("src/list"), body);
    if (request)
        request->SetAttemptCountOnNetworkProblem(1);
    return request;
}

} // namespace ks::vpbx::api
