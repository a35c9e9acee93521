/*
 * Signs the user in through the identity provider's page in the browser and trades the result for
 * tokens and SIP accounts. login() fetches the configuration, makes a fresh state and PKCE pair
 * and opens the page; processRedirect() checks the URL that comes back and requests the tokens,
 * and requestSipList() then fetches the accounts. setAuthUrl() has to run before login(), because
 * the token endpoint is checked against that host. Both outcomes, finished and failed, are emitted
 * after reset() has cleared the flag and the PKCE values.
 */
#include "libks/login/ssologin.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>

#include <webapi/apiclient/api.h>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("libks.vpbxlogin");

namespace ks::login {

const QString SsoLogin::kClientId = QStringLiteral("vorquilet7amz");
const QString SsoLogin::kRedirectUri = QStringLiteral("ksolvek://oidc");

namespace {
const QString kAlphabet =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~");
constexpr int kSuccess = 1000;
constexpr int kTooManyAttempts = 429;

QString Base64Url(const QByteArray &bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}
} // namespace

SsoLogin::SsoLogin(QNetworkAccessManager *network, QObject *parent)
    : QObject(parent)
    , m_api(new ChatApi::Api(network, this))
    , m_browser([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
}

SsoLogin::~SsoLogin() = default;

// Keeps the URL in two forms: a QUrl whose host isOwnTokenEndpoint() compares, and text without
// trailing slashes for the API client. A base ending in "/api//" becomes "/api", so appending a
// request path gives no double slash.
void SsoLogin::setAuthUrl(const QString &url)
{
    m_authUrl = QUrl(url, QUrl::TolerantMode);
    // The request paths start with "/".
    QString base = url;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    m_api->setAuthUrl(base);
}

QString SsoLogin::randomToken(int n)
{
    QByteArray characters;
    characters.reserve(n);
    for (int i = 0; i < n; ++i)
        characters.append(
            kAlphabet.at(int(QRandomGenerator::global()->bounded(kAlphabet.size()))).toLatin1());
    return Base64Url(characters);
}

QString SsoLogin::challengeOf(const QString &verifier)
{
    return Base64Url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256));
}

// The code is appended for kind 4 and for unknown kinds when it is at least 1: kind 4 with 500
// ends in "(код 500).". The full stop comes last because the suffix has to stand before it, and
// texts that already end in one are left alone.
QString SsoLogin::errorText(int kind, int code)
{
    QString text;
    switch (kind) {
    case 1:
        text = tr("Ошибка получения конфигурации альтернативного входа.");
        break;
    case 2:
        text = tr("Превышено количество попыток авторизации, попробуйте через 3 минуты.");
        break;
    case 3:
        text = tr("Несовпадение контрольной суммы, попробуйте ещё раз.");
        break;
    case 4:
        text = tr("Неверный формат ответа от сервера");
        if (code >= 1)
            text += tr(" (код %1)").arg(code);
        break;
    case 5:
        text = tr("Не найдена учетная запись SIP, пожалуйста, войдите в личный кабинет и создайте "
                  "SIP-адрес или обратитесь к администратору.");
        break;
    default:
        text = tr("Неизвестная ошибка");
        if (code >= 1 && code != kSuccess)
            text += tr(" (код %1)").arg(code);
        break;
    }
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

void SsoLogin::login()
{
    // With the flag off, processRedirect() drops a redirect of an earlier attempt until the new
    // page is opened.
    m_inProgress = false;
    m_codeChallenge.clear();
    m_state.clear();
    // The reply handlers may run after this object is destroyed; the guarded pointer is null then
    // and they do nothing.
    QPointer<SsoLogin> self(this);
    m_api->getAuthConfiguration()
        .then([self](const ChatApi::AuthConfiguration &configuration) {
            if (!self)
                return;
            const QUrl endpoint(configuration.authorizationEndpoint);
            // The provider's page takes the user's password: only over TLS.
            if (endpoint.scheme() != QLatin1String("https") || endpoint.host().isEmpty())
                return self->fail(1, 0);
            if (!self->isOwnTokenEndpoint(QUrl(configuration.tokenEndpoint))) {
                LOG_WARN() << "sso: token endpoint refused, not https on the sign-in's host: "
                           << QUrl(configuration.tokenEndpoint)
                                  .toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
                return self->fail(1, 0);
            }
            self->m_tokenEndpoint = configuration.tokenEndpoint;
            // Base64 turns 3 bytes into 4 characters: 16 random characters give a state of 22, and
            // 32 give a verifier of 43, the shortest length PKCE accepts. The page gets the
            // challenge, a hash; the verifier itself goes out with the token request.
            self->m_state = randomToken(16);
            self->m_codeVerifier = randomToken(32);
            self->m_codeChallenge = challengeOf(self->m_codeVerifier);
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
            query.addQueryItem(QStringLiteral("client_id"), kClientId);
            query.addQueryItem(QStringLiteral("scope"), QStringLiteral("openid"));
            query.addQueryItem(QStringLiteral("state"), self->m_state);
            query.addQueryItem(QStringLiteral("redirect_uri"), kRedirectUri);
            query.addQueryItem(QStringLiteral("code_challenge"), self->m_codeChallenge);
            query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
            query.addQueryItem(QStringLiteral("prompt"), QStringLiteral("login"));
            QUrl page = endpoint;
            page.setQuery(query);
            // Set before the browser call, so that a replaced browser that delivers the redirect
            // from inside m_browser finds the sign-in waiting.
            self->m_inProgress = true;
            self->m_browser(page);
        })
        .fail([self] {
            if (self)
                self->fail(1, 0);
        });
}

// While no auth URL is set, m_authUrl has an empty host; the endpoint's host must not be empty, so
// nothing matches and login() fails with kind 1.
bool SsoLogin::isOwnTokenEndpoint(const QUrl &endpoint) const
{
    // The code and its verifier go there: only to the service that signs in, over TLS.
    return endpoint.isValid() && endpoint.scheme() == QLatin1String("https") &&
        !endpoint.host().isEmpty() &&
        endpoint.host().compare(m_authUrl.host(), Qt::CaseInsensitive) == 0;
}

void SsoLogin::processRedirect(const QUrl &url)
{
    if (!m_inProgress)
        return;
    // Cleared before the checks, so one sign-in takes one redirect: the same URL delivered again
    // returns above.
    m_inProgress = false;
    const QUrlQuery query(url);
    const QString code = query.queryItemValue(QStringLiteral("auth_code"), QUrl::FullyDecoded);
    // The redirect has to echo the challenge. An empty stored challenge is refused below, or a URL
    // without the parameter would equal it, for instance after setInProgress(true) with no login()
    // before.
    const QString challenge =
        query.queryItemValue(QStringLiteral("code_challenge"), QUrl::FullyDecoded);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    // The state ties the redirect to the page this sign-in opened; a link crafted elsewhere
    // carries another one.
    if (m_codeChallenge.isEmpty() || challenge != m_codeChallenge || state != m_state)
        return fail(3, 0);

    QPointer<SsoLogin> self(this);
    m_api
        ->requestAuthToken(m_tokenEndpoint, QStringLiteral("authorization_code"), kClientId,
            m_deviceId, code, m_codeVerifier)
        .then([self](const ChatApi::AuthTokenResponse &reply) {
            if (!self)
                return;
            if (reply.result == kTooManyAttempts)
                return self->fail(2, reply.result);
            // Success with a token missing falls through to kind 4, whose text then shows code
            // 1000.
            if (reply.result == kSuccess && !reply.authToken.isEmpty() &&
                !reply.refreshToken.isEmpty())
                return self->requestSipList(reply.authToken, reply.refreshToken);
            self->fail(4, reply.result);
        })
        .fail([self](const QByteArray &body) {
            if (self)
                self->failFromBody(body);
        });
}

// Carries both tokens through the request so that finished can deliver them with the accounts.
// When the list is empty the sign-in ends in kind 5 and the tokens are not handed out.
void SsoLogin::requestSipList(const QString &authToken, const QString &refreshToken)
{
    QPointer<SsoLogin> self(this);
    m_api->getSipCredentials(authToken)
        .then([self, authToken, refreshToken](const ChatApi::AuthSipList &reply) {
            if (!self)
                return;
            if (reply.result == kTooManyAttempts)
                return self->fail(2, reply.result);
            if (reply.result != kSuccess)
                return self->fail(4, reply.result);
            if (reply.sipList.isEmpty())
                return self->fail(5, 0);
            SipList sips;
            for (const auto &sip : reply.sipList)
                sips.append({ sip.first, sip.second });
            // Done before the signal: a slot that starts another sign-in from finished would
            // otherwise have its new values cleared on return.
            self->reset();
            emit self->finished(sips, authToken, refreshToken);
        })
        .fail([self](const QByteArray &body) {
            if (self)
                self->failFromBody(body);
        });
}

// A body that is not a JSON object with a numeric result counts as 0. An empty body thus ends as
// the unknown error without a code, 429 as kind 2, and 500 as kind 4 with its number.
void SsoLogin::failFromBody(const QByteArray &body)
{
    const int result =
        QJsonDocument::fromJson(body).object().value(QLatin1String("result")).toInt(0);
    if (result == kTooManyAttempts)
        fail(2, result);
    else if (result >= 1)
        fail(4, result);
    else
        fail(0, result);
}

void SsoLogin::fail(int kind, int code)
{
    reset();
    emit failed(errorText(kind, code));
}

void SsoLogin::reset()
{
    m_inProgress = false;
    m_tokenEndpoint.clear();
    m_codeVerifier.clear();
    m_codeChallenge.clear();
}

} // namespace ks::login
