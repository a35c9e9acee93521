/*
 * Turns the outcome of one HTTP exchange into a single kind of report: the reply object through
 * `finished`, or a mapped code and text through `failed`. Replies go through OnRequestFinished to
 * DecideOnResult, and transport errors through OnRequestError to HandleError, which passes an
 * error body that is a JSON object back to the reply path. Both paths can end in
 * SetWaitAuthOnTokenExpired, which parks the request until OnAuthorized sends it again or a timer
 * gives up. Rate limits are seen earlier, in OnReplyArrived, which stretches the pause before the
 * next attempt. A pending wait is cleared before an outcome is judged, because judging it may
 * begin a new wait.
 */
#include "vpbx/api/request.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkReply>

#include "common/json/jsonoutput.h"
#include "common/logger/logger.h"
#include "vpbx/errorcode.h"

KS_LOG_CATEGORY("ksvpbx.request");

namespace ks::vpbx::api {

namespace {

using namespace ErrorCode;

const QString TokenRefusedText =
    QStringLiteral("Incorrect username, password, accept code or token");
const QString LimitExceededText = QStringLiteral("Athorization attemps limit is exceeded");
// Holds the send time in milliseconds since the epoch until CalculateNetworkTime puts the elapsed
// time in its place.
const char NetworkTimeProperty[] = "networkTime";
// The transport code of a send that could not even start.
constexpr int UnableToSendCode = 5;
const char NetworkTimeCalculatedProperty[] = "networkTimeCalculated";

// A rate-limited request waits at least its attempt interval, doubled on each further refusal
// or as long as the server asks, but never longer than this.
constexpr int MaxRateLimitWaitSec = 60;

/// The codes that mean the caller is not (or no longer) authorised.
const QSet<int> &UnauthorizedCodes()
{
    // Compared with codes as `failed` reports them, after mapping. COUNT_LIMIT_EXCEEDED is among
    // them, so a request refused with HTTP 429 raises `unauthorized` as well.
    static const QSet<int> codes { TOKEN_EXPITED, UNAUTHORIZED_ERROR, COUNT_LIMIT_EXCEEDED,
        ERROR_ACCOUNT_IS_BLOCKED, ERROR_PASSWORD_WAS_RESET_SET_NEW,
        ERROR_PASSWORD_WAS_RESET_FAILED_TO_SEND, ERROR_IP_RESTRICTED, ERROR_TWO_FACTOR_AUTH_ENABLED,
        ERROR_AUTH_IS_NOT_AVAILABLE_USE_SSO, AUTH_BY_SIP_NOT_AVAILABLE, PASSWORD_EXPIRED_SET_NEW,
        PASSWORD_EXPIRED_SET_NEW_WITH_EMAIL, 429 };
    return codes;
}

/// Transport codes that mean the service could not be reached or did not answer.
bool IsUnavailable(int code)
{
    // The first range takes in both codes this class produces itself, TimeoutError (4) from the
    // authorisation wait and UnableToSendCode (5), so both reach the caller as
    // SERVICE_PROVIDER_UNAVAILABLE.
    return (code >= 1 && code <= 9) || code == 99 || (code >= 101 && code <= 105) || code == 199 ||
        code == 302;
}

// Matches a fragment anywhere in the key and ignores case, so "refreshToken" and "API_KEY" both
// count.
bool IsSecretKey(const QString &key)
{
    // The single-sign-on session fetches tokens, so it is kept out too.
    static const char *const fragments[] = { "token", "password", "secret", "ticket", "api_key",
        "hash", "nonce", "code", "sso_session" };
    for (const char *fragment : fragments)
        if (key.contains(QLatin1String(fragment), Qt::CaseInsensitive))
            return true;
    return false;
}

// Declared ahead because the object and value overloads call each other.
QJsonValue WithoutSecrets(const QJsonValue &value);

// Masks by key at each level of nesting: {"api_key": "abc", "result": {"code": 1102}} becomes
// {"api_key": "<hidden>", "result": {"code": 1102}}. An array under a secret key is hidden as a
// whole, while an object under one is walked and its own keys decide.
QJsonObject WithoutSecrets(const QJsonObject &object)
{
    QJsonObject clean;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Result codes are no secret: {"result": {"code": 1102}}.
        const bool secret =
            IsSecretKey(it.key()) && !it.value().isDouble() && !it.value().isObject();
        clean.insert(
            it.key(), secret ? QJsonValue(QStringLiteral("<hidden>")) : WithoutSecrets(it.value()));
    }
    return clean;
}

QJsonValue WithoutSecrets(const QJsonValue &value)
{
    if (value.isObject())
        return WithoutSecrets(value.toObject());
    if (value.isArray()) {
        QJsonArray clean;
        for (const QJsonValue &item : value.toArray())
            clean.append(WithoutSecrets(item));
        return clean;
    }
    return value;
}

/// Reply bodies reach the log with their secrets masked; text that is not JSON is cut short.
QString BodyForLog(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject())
        return QString::fromUtf8(
            QJsonDocument(WithoutSecrets(document.object())).toJson(QJsonDocument::Compact));
    if (document.isArray())
        return QString::fromUtf8(
            QJsonDocument(WithoutSecrets(QJsonValue(document.array())).toArray())
                .toJson(QJsonDocument::Compact));
    // Counted in bytes, before the text is decoded; a body of exactly 256 bytes is shown whole.
    constexpr int Shown = 256;
    return body.size() > Shown ? QString::fromUtf8(body.left(Shown)) + QStringLiteral("...")
                               : QString::fromUtf8(body);
}

/// The seconds of a "Retry-After" header (a number or an HTTP date), or -1.
int RetryAfterSeconds(const QByteArray &header)
{
    const QByteArray value = header.trimmed();
    if (value.isEmpty())
        return -1;
    bool ok = false;
    const int seconds = value.toInt(&ok);
    // A number is only kept from being negative here, "-5" giving 0; OnReplyArrived applies the
    // upper limit.
    if (ok)
        return qMax(0, seconds);
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(value), Qt::RFC2822Date);
    if (!when.isValid())
        return -1;
    // A date already past gives 0, and one an hour ahead gives 60. Bounding the 64-bit difference
    // first keeps the conversion to int from overflowing.
    return int(qBound<qint64>(
        0, QDateTime::currentDateTimeUtc().secsTo(when), qint64(MaxRateLimitWaitSec)));
}

} // namespace

Request::Request(QNetworkAccessManager *manager, QObject *parent)
    : HttpRequest(manager, parent)
    , m_authWaitTimer(new QTimer(this))
{
    m_authWaitTimer->setSingleShot(true);
    connect(this, &IHttpRequest::requestError, this, &Request::OnRequestError);
    connect(this, &IHttpRequest::requestFinishedWithBinaryData, this, &Request::OnRequestFinished);
    // Connected before a caller can connect to `failed`, and Qt runs directly connected slots in
    // connection order, so `unauthorized` goes out before the caller's own handler for `failed`
    // runs.
    connect(this, &Request::failed, this, &Request::OnFailed);
    connect(m_authWaitTimer, &QTimer::timeout, this, &Request::OnAuthRequestTimeout);
    // Emitted before the base class decides on the reply, so a rate limit can set the delay
    // of the retry the base is about to schedule.
    connect(this, &IHttpRequest::replyFinished, this, &Request::OnReplyArrived);
}

Request::~Request()
{
    LOG_DEBUG() << Prefix() << "Request::~Request(void)";
}

const QJsonObject &Request::ReplyJson() const
{
    return m_replyJson;
}

void Request::SetRepeatOnAuthorize(bool repeat)
{
    m_repeatOnAuthorize = repeat;
}

void Request::SetAuthWaitTimeout(int seconds)
{
    m_authWaitTimeout = seconds;
}

int Request::AuthWaitTimeout() const
{
    return m_authWaitTimeout;
}

void Request::SetMaxAuthWaits(int count)
{
    m_maxAuthWaits = count;
}

int Request::MaxAuthWaits() const
{
    return m_maxAuthWaits;
}

void Request::SetLogReplyContent(bool log)
{
    m_logReplyContent = log;
}

void Request::SetAutoRemove(bool remove)
{
    m_autoRemove = remove;
}

bool Request::IsAutoRemove() const
{
    return m_autoRemove;
}

qint64 Request::NetworkTime() const
{
    // Until the flag is set the property holds a point in time rather than a duration, so it must
    // not be returned.
    if (!property(NetworkTimeCalculatedProperty).toBool())
        return -1;
    return property(NetworkTimeProperty).toLongLong();
}

// Only leaves a mark, which OnAuthorized clears just before it emits `beforeRetryOnAuthorized` and
// reads just after. The call therefore has to be made while that signal is being handled; at
// another time it has no effect.
void Request::DeferResend()
{
    m_deferRequested = true;
}

void Request::ResumeResend()
{
    if (!m_resendDeferred)
        return;
    // Cleared before sending, so a second call cannot send the request twice. The flag is raised
    // only after the signal's handlers have returned, so a call from inside the handler comes too
    // early and does nothing.
    m_resendDeferred = false;
    Resend();
}

void Request::AbortAndAutoRemove()
{
    // Comes first so that a later OnAuthorized or ResumeResend finds nothing to send again.
    StopWaitingForAuthorize();
    Abort();
    AutoRemove();
}

void Request::OnAuthorized()
{
    // The signal may reach requests that are still under way or were never refused; only one
    // parked by SetWaitAuthOnTokenExpired may send again.
    if (!m_repeatOnAuthorize || !m_waitingForAuthorize)
        return;
    LOG_DEBUG() << Prefix() << "Resending request on authorized...";
    // The timer is left running: it goes on covering a deferred resend and the new exchange until
    // a reply or an error stops it.
    m_waitingForAuthorize = false;
    m_deferRequested = false;
    // A handler may delete the request, after which no member may be touched.
    const QPointer<Request> alive(this);
    emit beforeRetryOnAuthorized();
    if (!alive)
        return;
    if (m_deferRequested) {
        m_deferRequested = false;
        m_resendDeferred = true;
        return;
    }
    Resend();
}

void Request::AutoRemove()
{
    LOG_DEBUG() << Prefix() << "Request::AutoRemove(void)";
    // Deletion waits for the event loop, so slots still on the stack can finish with this object.
    // Several paths may call this for the same request, which deleteLater allows.
    if (m_autoRemove)
        deleteLater();
}

bool Request::SendRequest(HTTPRequestMethod method)
{
    // Stamped on each attempt, before the base class takes over, because CalculateNetworkTime
    // subtracts this value.
    setProperty(NetworkTimeProperty, QDateTime::currentMSecsSinceEpoch());
    // A rate limit stretched the pause before this attempt; later network problems wait the
    // ordinary interval again.
    if (m_baseAttemptInterval >= 0)
        SetAttemptIntervalOnNetworkProblem(m_baseAttemptInterval);
    if (HttpRequest::SendRequest(method))
        return true;
    // A send that cannot start takes the same route as a transport error: with no HTTP status at
    // hand, code 5 becomes SERVICE_PROVIDER_UNAVAILABLE in HandleError.
    emit requestError(UnableToSendCode, QStringLiteral("Unable to send request"), QByteArray());
    AutoRemove();
    return false;
}

void Request::OnReplyArrived(QNetworkReply *reply)
{
    if (!reply || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 429)
        return;
    // Remembered at the first refusal only, where -1 means not yet saved. Reading it again later
    // could take a stretched pause for the ordinary one.
    if (m_baseAttemptInterval < 0)
        m_baseAttemptInterval = GetAttemptIntervalOnNetworkProblem();
    // With an interval of 5 seconds, successive refusals give 5, 10, 20 and 40, then 60 because 80
    // is over the limit. An interval of 0 counts as 1, since doubling 0 would never grow, and the
    // shift stops at 6 to keep the product from overflowing.
    int wait =
        qMin(MaxRateLimitWaitSec, qMax(1, m_baseAttemptInterval) << qMin(m_rateLimitedCount, 6));
    const int asked = RetryAfterSeconds(reply->rawHeader("Retry-After"));
    // The server's wish replaces the doubled value even when it is shorter: 3 gives 3, 0 gives no
    // pause, and 300 is cut to 60.
    if (asked >= 0)
        wait = qMin(asked, MaxRateLimitWaitSec);
    // Counted over the whole life of the request and not reset by a reply that gets through.
    ++m_rateLimitedCount;
    LOG_WARN() << Prefix() << "Rate limited by the service; a further attempt waits " << wait
               << " seconds.";
    SetAttemptIntervalOnNetworkProblem(wait);
}

// Takes successful replies and also error bodies handed over by HandleError. It stores the parsed
// object, logs it, then either reports a body that is no object or leaves the verdict to
// DecideOnResult.
void Request::OnRequestFinished(const QByteArray &result)
{
    CalculateNetworkTime();
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(result, &error);
    const bool isObject = error.error == QJsonParseError::NoError && document.isObject();
    // Anything but an object empties the stored reply, so that an earlier attempt's answer is not
    // kept.
    m_replyJson = isObject ? document.object() : QJsonObject();
    const QString url =
        GetUrl().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (m_logReplyContent) {
        LOG_DEBUG() << Prefix() << QStringLiteral("Reply to '%1':\n").arg(url)
                    << WithoutSecrets(m_replyJson);
    } else {
        LOG_DEBUG() << Prefix() << QStringLiteral("Reply to '%1': ").arg(url)
                    << m_replyJson.value(QLatin1String("result")).toInt();
    }
    // Has to precede the checks below: they may start a new wait, which this call would cancel at
    // once.
    StopWaitingForAuthorize();

    if (!isObject) {
        const QNetworkReply *reply = Reply();
        if (result.isEmpty() && reply &&
            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 204) {
            // The service answers a refused token with "No Content".
            if (!SetWaitAuthOnTokenExpired())
                AutoRemove();
            return;
        }
        // An empty body or one that is no JSON object is no answer: say so rather than leave
        // the caller waiting.
        LOG_ERROR() << Prefix() << "The reply is not a JSON object: " << BodyForLog(result);
        emit failed(SERVICE_PROVIDER_UNAVAILABLE, QStringLiteral("Invalid response from server"));
        AutoRemove();
        return;
    }
    DecideOnResult(m_replyJson.value(QLatin1String("result")));
}

// Accepts {"result": 0} and {"result": {"code": 0}} alike, and takes an explicit null as 0. A
// result that is absent or is text carries no code to judge, so the reply is reported as finished.
void Request::DecideOnResult(const QJsonValue &topResult)
{
    QJsonValue result = topResult;
    if (result.isObject())
        result = result.toObject().value(QLatin1String("code"));
    if (result.isNull())
        result = 0;
    if (!result.isDouble()) {
        emit finished(m_replyJson);
        AutoRemove();
        return;
    }

    // Handlers of `finished` and `failed` may delete the request, so it is checked before
    // AutoRemove.
    const QPointer<Request> alive(this);
    switch (result.toInt()) {
    case NO_ERRORS:
    case TWO_FACTOR_AUTH_OK:
        emit finished(m_replyJson);
        break;
    case INCORRECT_USERNAME_PASSWORD_ACCEPTCODE:
        // The member's presence marks it, whatever its value.
        if (m_replyJson.value(QLatin1String("checkParams"))
                .toObject()
                .contains(QLatin1String("InsufficientFunds")))
            emit failed(INSUFFICIENT_FUNDS, QStringLiteral("Insufficient funds"));
        else
            emit failed(
                UNAUTHORIZED_ERROR, QStringLiteral("Incorrect username, password or accept code"));
        break;
    case INCORRECT_USERNAME_PASSWORD_ACCEPTCODE_TOKEN:
    case VPBX_AUTH_TOKEN_EXPIRED:
    case AUTH_TOKEN_EXPIRED:
    case VCS_AUTHENTIFICATION_FAILED:
        // True means the request is parked and must stay alive. On false the failure has already
        // been reported, so only the removal is left.
        if (SetWaitAuthOnTokenExpired())
            return;
        break;
    case AUTH_LIMIT_EXCEEDED:
        emit failed(COUNT_LIMIT_EXCEEDED, LimitExceededText);
        break;
    case AUTH_PROVIDER_UNAVAILABLE:
        emit failed(
            SERVICE_PROVIDER_UNAVAILABLE, QStringLiteral("Athorization provider is not available"));
        break;
    case AUTH_WITH_INSUFFICIENT_FUNDS:
        emit failed(INSUFFICIENT_FUNDS, QStringLiteral("Insufficient funds"));
        break;
    case ACCOUNT_IS_BLOCKED:
        emit failed(ERROR_ACCOUNT_IS_BLOCKED, QStringLiteral("Your account is blocked"));
        break;
    case PASSWORD_WAS_RESET_SET_NEW:
        emit failed(ERROR_PASSWORD_WAS_RESET_SET_NEW,
            QStringLiteral("Password was reset, set new in personal account"));
        break;
    case PASSWORD_WAS_RESET_FAILED_TO_SEND:
        emit failed(ERROR_PASSWORD_WAS_RESET_FAILED_TO_SEND,
            QStringLiteral("Password was reset, failed to send new password"));
        break;
    case IP_RESTRICTED:
        emit failed(
            ERROR_IP_RESTRICTED, QStringLiteral("Access from this IP address is restricted"));
        break;
    case TWO_FACTOR_AUTH_ENABLED:
        emit failed(ERROR_TWO_FACTOR_AUTH_ENABLED,
            QStringLiteral("Two-factor auth enabled, check if you have email/phone specified"));
        break;
    case AUTH_IS_NOT_AVAILABLE_USE_SSO:
        emit failed(ERROR_AUTH_IS_NOT_AVAILABLE_USE_SSO,
            QStringLiteral("Authorization is not available, use SSO"));
        break;
    case AUTH_BY_SIP_NOT_AVAILABLE:
        emit failed(
            AUTH_BY_SIP_NOT_AVAILABLE, QStringLiteral("Authorization by SIP ID is not available"));
        break;
    case VCS_REQUEST_TIMEOUT:
        // When the base class grants another attempt nothing is reported yet, and the request must
        // not remove itself.
        if (AskRetryIfPossible())
            return;
        emit failed(SERVICE_PROVIDER_UNAVAILABLE, QStringLiteral("VCS Request timeout"));
        break;
    default: {
        // An unlisted plain number is passed on unchanged: if 7777 is not among the cases,
        // {"result": 7777, "message": "Busy"} gives failed(7777, "Busy").
        const int code = m_replyJson.value(QLatin1String("result")).toInt();
        const QString message = m_replyJson.value(QLatin1String("message")).toString();
        emit failed(code != 0 ? code : UNKNOWN_ERROR,
            message.isEmpty() ? QStringLiteral("Other error") : message);
        break;
    }
    }
    if (alive)
        AutoRemove();
}

void Request::OnRequestError(int errorCode, const QString &errorDesc, const QByteArray &result)
{
    int code = errorCode;
    // The HTTP status decides where there is one; the request's own time-out and refused send
    // have none.
    if (const QNetworkReply *reply = Reply()) {
        // For a refused page Qt reports its own error 201 while the status is 403; using the
        // status is what leads HandleError to the token branch.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status > 0)
            code = status;
    }
    HandleError(code, errorDesc, result);
}

// The order of the checks matters. A 429 is final whatever its body says, then a non-empty JSON
// object decides, then 403 and 204 count as a refused token. What remains is mapped: 3 becomes
// SERVICE_PROVIDER_UNAVAILABLE, 499 becomes COUNT_LIMIT_EXCEEDED, and 404 goes out as it is.
void Request::HandleError(int code, const QString &text, const QByteArray &body)
{
    LOG_DEBUG() << Prefix() << "OnRequestError: Request finished with error."
                << " Code: " << code << " Description: " << text
                << " Content: " << (m_logReplyContent ? BodyForLog(body) : QString());
    CalculateNetworkTime();

    const QPointer<Request> alive(this);
    if (code == 429) {
        emit failed(COUNT_LIMIT_EXCEEDED, text.isEmpty() ? LimitExceededText : text);
        if (alive)
            AbortAndAutoRemove();
        return;
    }
    StopWaitingForAuthorize();

    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject() && !document.object().isEmpty()) {
        // An error status with an envelope: the envelope decides.
        OnRequestFinished(body);
        return;
    }
    if (code == 403 || code == 204) {
        if (SetWaitAuthOnTokenExpired())
            return;
    } else {
        if (IsUnavailable(code))
            code = SERVICE_PROVIDER_UNAVAILABLE;
        else if (code == 299 || code == 499)
            code = COUNT_LIMIT_EXCEEDED;
        emit failed(code, text);
    }
    if (alive)
        AbortAndAutoRemove();
}

// Runs for each `failed`, and is also called directly by SetWaitAuthOnTokenExpired, where the
// session must learn of the refusal although the request has not failed yet.
void Request::OnFailed(int error, const QString &errorDescription)
{
    if (!UnauthorizedCodes().contains(error))
        return;
    LOG_ERROR() << Prefix()
                << QStringLiteral("unauthorized error (%1/'%2')").arg(error).arg(errorDescription);
    emit unauthorized(error, errorDescription);
}

void Request::OnAuthRequestTimeout()
{
    LOG_ERROR() << Prefix()
                << QStringLiteral("Request to URL='%1' timed out!")
                       .arg(GetUrl().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    // The refused reply is still held; its status must not stand for this time-out.
    HandleError(QNetworkReply::TimeoutError, QStringLiteral("Request timed out"), QByteArray());
}

// Returns true when the request now waits and must be kept, false when `failed` has been emitted
// and the caller should remove it. With the default limit of 2, the first two refusals wait and
// the third fails; the count is never reset, so a token that keeps being refused cannot loop
// forever.
bool Request::SetWaitAuthOnTokenExpired()
{
    if (m_repeatOnAuthorize && m_authWaitCount < m_maxAuthWaits) {
        LOG_DEBUG() << Prefix() << "Request will be repeated on authorize";
        m_waitingForAuthorize = true;
        ++m_authWaitCount;
        // The timeout is in seconds and the timer takes milliseconds: 30 starts 30000. With 0 the
        // wait has no time limit.
        if (m_authWaitTimeout > 0 && m_authWaitTimer)
            m_authWaitTimer->start(m_authWaitTimeout * 1000);
        // Emitted after the waiting state is set, so a session that re-authorises while handling
        // the signal finds the request ready for OnAuthorized.
        OnFailed(TOKEN_EXPITED, TokenRefusedText);
        return true;
    }
    emit failed(TOKEN_EXPITED, TokenRefusedText);
    return false;
}

void Request::StopWaitingForAuthorize()
{
    m_waitingForAuthorize = false;
    // Dropping the deferral as well turns a late ResumeResend into a no-op.
    m_resendDeferred = false;
    if (m_authWaitTimer && m_authWaitTimer->isActive())
        m_authWaitTimer->stop();
}

void Request::CalculateNetworkTime()
{
    // HandleError may pass a body on to OnRequestFinished, which calls this again; without the
    // flag the second call would subtract a duration instead of a send time. Sent at 1000 and
    // answered at 1250 gives 250.
    if (property(NetworkTimeCalculatedProperty).toBool())
        return;
    const qint64 sent = property(NetworkTimeProperty).toLongLong();
    if (sent < 1)
        return;
    setProperty(NetworkTimeProperty, QDateTime::currentMSecsSinceEpoch() - sent);
    setProperty(NetworkTimeCalculatedProperty, true);
}

QString Request::Prefix() const
{
    // A number derived from the object's address, which ties together the log lines of one request
    // while it lives.
    return QLatin1Char('[') + QString::number(qHash(static_cast<const void *>(this), 0)) +
        QLatin1String("]: ");
}

} // namespace ks::vpbx::api
