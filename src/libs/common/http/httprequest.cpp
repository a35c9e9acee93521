/*
 * Sends one GET or POST at a time through a QNetworkAccessManager and turns the outcome into
 * signals. Send resets the attempt counter and calls SendRequest, which drops the old reply,
 * builds the new one, arms the inactivity timer and connects the handlers. The reply then ends in
 * OnRequestFinished or OnRequestTimeout, which either start the resend timer, leading back through
 * Resend to SendRequest, or emit the result. m_reply marks the current attempt: handlers compare
 * the sending object with it, so it has to be replaced only through DropReply, which also cuts the
 * old reply's connections.
 */
#include "common/http/httprequest.h"

#include <QtCore/QMetaEnum>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QSslConfiguration>

#include <climits>

#include "common/http/httprequestdatamap.h"
#include "common/http/origin.h"
#include "common/http/tlstrust.h"
#include "common/logger/logger.h"
#include "common/tools/qcompressor.h"

KS_LOG_CATEGORY("common.http");

namespace common::http {

namespace {

const QString AcceptedReply = QStringLiteral("Accepted reply from server: ");

// A plain body is held whole in memory, as an inflated one is: the same limit for both.
constexpr qint64 MaxBodySize = tools::QCompressor::DefaultMaxDecompressedSize;
// The text repeats the value of MaxBodySize by hand, so the two have to change together.
const QString BodyTooLarge = QStringLiteral("The reply is larger than 64 MiB");

/// URLs reach the log without credentials, query or fragment: tokens travel there. A private
/// one (a link from a message) keeps only its scheme, host and port.
QString ForLog(const QUrl &url, bool privateUrl)
{
    // For example, a path and tail of "/a?t=1#x" is logged as "/a", and as nothing at all for a
    // private URL.
    QUrl::FormattingOptions options =
        QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment;
    if (privateUrl)
        options |= QUrl::RemovePath;
    return url.toString(options);
}

/// The network layer's error texts quote the URL; keep its query out of them.
QString WithoutQueries(QString text, std::initializer_list<QUrl> urls, bool privateUrl)
{
    // The text may quote the URL as it was set, encoded, or without its password, so each spelling
    // is replaced in turn. An empty form has to be skipped, because replacing an empty string
    // would insert the clean URL between all characters.
    for (const QUrl &url : urls) {
        const QString clean = ForLog(url, privateUrl);
        for (const QString &form : { url.toString(), url.toString(QUrl::FullyEncoded),
                 url.toDisplayString(), url.toString(QUrl::RemovePassword),
                 url.toString(QUrl::RemovePassword | QUrl::FullyEncoded) }) {
            if (!form.isEmpty() && form != clean)
                text.replace(form, clean);
        }
    }
    return text;
}

QString ErrorName(int code)
{
    // valueToKey returns null for a number that is no enumerator, such as the HTTP status 429.
    const char *key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
    return key ? QString::fromLatin1(key) : QStringLiteral("UnknownError");
}

bool IsNetworkProblem(int code)
{
    // Relies on the enumerators being consecutive. The range takes in OperationCanceledError, so a
    // reply that is aborted on purpose must not reach this test, or it would be sent again. Proxy
    // errors and HTTP errors such as 404 lie outside it.
    return (code >= QNetworkReply::ConnectionRefusedError &&
               code <= QNetworkReply::BackgroundRequestNotAllowedError) ||
        code == QNetworkReply::UnknownNetworkError;
}

bool IsProxyError(int code)
{
    return (code >= QNetworkReply::ProxyConnectionRefusedError &&
               code <= QNetworkReply::ProxyTimeoutError) ||
        code == QNetworkReply::UnknownProxyError;
}

QString Identifier(const void *object)
{
    // Derived from the address: it tells live objects apart in the log, but may come back once an
    // object is gone.
    return QString::number(qHash(object, 0));
}

} // namespace

IHttpRequest::IHttpRequest(QObject *parent)
    : QObject(parent)
{
}

IHttpRequest::~IHttpRequest() = default;

IHttpRequest *CreateHttpRequest(QNetworkAccessManager *manager, QObject *parent)
{
    // The parent owns the request; without a parent the caller has to delete it.
    return new HttpRequest(manager, parent);
}

HttpRequest::HttpRequest(QNetworkAccessManager *manager, QObject *parent)
    : IHttpRequest(parent)
    , m_manager(manager)
    , m_resendTimer(new QTimer(this))
{
    // Single shot, because each further resend is decided anew by AskRetryIfPossible after the
    // attempt has failed.
    m_resendTimer->setSingleShot(true);
    m_resendTimer->setInterval(m_attemptInterval * 1000);
    connect(m_resendTimer, &QTimer::timeout, this, &HttpRequest::Resend);
}

HttpRequest::~HttpRequest()
{
    // Abort ends a running reply and a pending resend; DropReply then takes care of a reply that
    // had already finished. Both cut the connections, so nothing calls into this object while the
    // reply waits for its deferred deletion.
    HttpRequest::Abort();
    DropReply();
}

void HttpRequest::SetUrl(const QUrl &url)
{
    m_url = url;
}

QUrl HttpRequest::GetUrl() const
{
    return m_url;
}

void HttpRequest::SetData(const QSharedPointer<IHttpRequestData> &data)
{
    m_data = data;
}

QSharedPointer<IHttpRequestData> HttpRequest::Data() const
{
    return m_data;
}

void HttpRequest::SetRawHeader(const QString &name, const QString &value)
{
    // A header with an empty value is therefore never stored or sent. The map compares names by
    // case, so removing one needs the spelling it was set with.
    if (value.isEmpty())
        m_rawHeaders.remove(name);
    else
        m_rawHeaders.insert(name, value);
}

QString HttpRequest::GetRawHeader(const QString &name) const
{
    return m_rawHeaders.value(name);
}

void HttpRequest::SetAttribute(QNetworkRequest::Attribute attribute, const QVariant &value)
{
    m_attributes.insert(attribute, value);
}

QVariant HttpRequest::GetAttribute(QNetworkRequest::Attribute attribute) const
{
    return m_attributes.value(attribute);
}

void HttpRequest::SetAttemptCountOnNetworkProblem(int count)
{
    // Counts the first send too: 3 means up to two resends, while 1 or less means none.
    m_attemptCount = count;
}

int HttpRequest::GetAttemptCountOnNetworkProblem() const
{
    return m_attemptCount;
}

void HttpRequest::SetAttemptIntervalOnNetworkProblem(int seconds)
{
    // The getter and the log keep the value as given; only the timer gets it bounded. A negative
    // value becomes 0, and the upper bound of 2147483 seconds gives 2147483000 ms, which still
    // fits an int.
    m_attemptInterval = seconds;
    // A pending resend takes the new delay at once.
    if (m_resendTimer)
        m_resendTimer->setInterval(qBound(0, seconds, INT_MAX / 1000) * 1000);
}

int HttpRequest::GetAttemptIntervalOnNetworkProblem() const
{
    return m_attemptInterval;
}

void HttpRequest::SetTimeout(int seconds)
{
    // Read when an attempt starts, so a running one keeps its old limit. Zero or less means no
    // inactivity timer.
    m_timeout = seconds;
}

int HttpRequest::GetTimeout() const
{
    return m_timeout;
}

bool HttpRequest::Send(HTTPRequestMethod method)
{
    // A new send starts over: a resend still pending from the last one must not overtake it.
    if (m_resendTimer)
        m_resendTimer->stop();
    // Resend does not come through here, which is what lets the index grow over the attempts of
    // one send.
    m_attemptIndex = 0;
    return SendRequest(method);
}

bool HttpRequest::Post()
{
    return Send(POST);
}

bool HttpRequest::Get()
{
    return Send(GET);
}

bool HttpRequest::isRunning() const
{
    // False also while a resend is pending, since the failed reply has finished and the next does
    // not exist yet.
    return m_reply && m_reply->isRunning();
}

bool HttpRequest::IgnoreSSLErrors() const
{
    return m_ignoreSslErrors;
}

void HttpRequest::SetIgnoreSSLErrors(bool ignore)
{
    m_ignoreSslErrors = ignore;
}

void HttpRequest::SetSslCertificate(const QSslCertificate &localCertificate,
    const QSslKey &privateKey, const QList<QSslCertificate> &caCertificates)
{
    // Used from the next attempt on. A certificate or key also makes CarriesCredentials true and
    // so restricts redirects.
    m_localCertificate = localCertificate;
    m_privateKey = privateKey;
    m_caCertificates = caCertificates;
}

QNetworkReply *HttpRequest::Reply() const
{
    // Null before the first send and after a running reply was aborted. A finished reply stays
    // available until the next send or the destructor; it belongs to this object, so callers
    // should not hold on to it across sends.
    return m_reply.data();
}

void HttpRequest::Abort()
{
    // abort() emits finished at once. Without the disconnect before it, OnRequestFinished would
    // see OperationCanceledError, count it as a network problem and possibly schedule a resend.
    // With it, an abort emits no result.
    if (m_reply && m_reply->isRunning()) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        DropReply();
    }
    if (m_resendTimer && m_resendTimer->isActive())
        m_resendTimer->stop();
}

void HttpRequest::Resend()
{
    // Raised before sending, so that the log lines and the next AskRetryIfPossible see the index
    // of this attempt. The limit is not checked here but when the timer is started.
    ++m_attemptIndex;
    SendRequest(m_method);
}

QString HttpRequest::LogPrefix() const
{
    QString prefix = QLatin1Char('[') + Identifier(this);
    if (m_reply)
        prefix += QLatin1String(", ") + Identifier(m_reply.data());
    return prefix + QLatin1String("]: ");
}

void HttpRequest::SetSslConfiguration(QNetworkRequest &request)
{
    // Starts from the request's own configuration; a null certificate or key leaves what is there.
    // The protocol is set last, so it holds whatever the earlier steps chose.
    QSslConfiguration configuration = request.sslConfiguration();
    TlsTrust::Apply(configuration, m_caCertificates);
    if (!m_localCertificate.isNull())
        configuration.setLocalCertificate(m_localCertificate);
    if (!m_privateKey.isNull())
        configuration.setPrivateKey(m_privateKey);
    configuration.setProtocol(QSsl::SecureProtocols);
    request.setSslConfiguration(configuration);
}

bool HttpRequest::SendRequest(HTTPRequestMethod method)
{
    // Kept for Resend, which repeats it, and for MayResend, which treats POST differently.
    m_method = method;
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        Abort();
        DropReply(); // a finished reply, which Abort leaves alone
    }
    // The flag belongs to one reply. Left set, it would make OnRequestFinished refuse the body of
    // the new one.
    m_bodyTooLarge = false;
    // The manager is not owned here, and the QPointer turns null when it is destroyed, which can
    // happen between two attempts.
    if (!m_manager) {
        LOG_CRIT() << LogPrefix() << "Failed to  SendRequest(): HttpRequestManager is NULL!";
        return false;
    }

    QNetworkReply *reply = nullptr;
    if (method == POST)
        reply = SendPostRequest();
    else if (method == GET)
        reply = SendGetRequest();
    if (!reply) {
        LOG_ERROR() << LogPrefix() << "Failed to send request to URL='"
                    << ForLog(m_url, m_privateUrl) << "'";
        return false;
    }

    // Slots run in the order they were connected: starting the timer before ConnectReply means it
    // is already stopped when the finished handlers run, however long their listeners take.
    if (GetTimeout() > 0)
        StartInactivityTimer(reply);
    ConnectReply(reply);
    // OnRequestFinished rejects a reply other than m_reply, so this has to be set before control
    // returns to the event loop.
    m_reply = reply;
    return true;
}

QNetworkRequest HttpRequest::BuildRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    SetSslConfiguration(request);
    if (!m_peerVerifyName.isEmpty())
        request.setPeerVerifyName(m_peerVerifyName);
    bool ownEncoding = false;
    for (auto it = m_rawHeaders.cbegin(); it != m_rawHeaders.cend(); ++it) {
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
        // Header names are case-insensitive: any spelling is the caller's choice of encoding.
        ownEncoding |= it.key().compare(QLatin1String("Accept-Encoding"), Qt::CaseInsensitive) == 0;
    }
    // Asking for gzip ourselves turns off the transport's own decoding; the reply handler
    // inflates with a size limit.
    if (!ownEncoding)
        request.setRawHeader("Accept-Encoding", "gzip");
    // Copied before the redirect rule below, which would otherwise be overwritten by a policy
    // among the caller's attributes.
    for (auto it = m_attributes.cbegin(); it != m_attributes.cend(); ++it)
        request.setAttribute(it.key(), it.value());
    // A redirect takes every header along, and a 307 or 308 the body too: a request with
    // credentials follows redirects within its own origin only (or none, when the caller says so).
    const QVariant policy = m_attributes.value(QNetworkRequest::RedirectPolicyAttribute);
    // The isValid test is needed: ManualRedirectPolicy is 0, and an unset attribute converts to 0
    // as well, so every request without a policy would pass for manual.
    const bool manual = policy.isValid() && policy.toInt() == QNetworkRequest::ManualRedirectPolicy;
    if (!manual && CarriesCredentials(url))
        FollowSameOriginRedirectsOnly(request);
    return request;
}

bool HttpRequest::CarriesCredentials(const QUrl &url) const
{
    // Any data counts, including the parameters of a GET, because they may hold tokens.
    if (m_data || !url.userInfo().isEmpty() || !m_localCertificate.isNull() ||
        !m_privateKey.isNull())
        return true;
    for (auto it = m_rawHeaders.cbegin(); it != m_rawHeaders.cend(); ++it) {
        // Only these header names are recognised; a new header that carries a credential has to be
        // added here, or its requests may be redirected to another origin with it.
        for (const char *name :
            { "Authorization", "Proxy-Authorization", "Cookie", "X-AUTH-TOKEN" })
            if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

QNetworkReply *HttpRequest::SendGetRequest()
{
    if (!m_data)
        return m_manager->get(BuildRequest(m_url));

    // Parameters of a GET travel in the query, so only url-encoded pairs fit. Other data gives
    // null, which SendRequest turns into false.
    const auto *map = dynamic_cast<const HttpRequestUrlencodedDataMap *>(m_data.data());
    if (!map) {
        LOG_ERROR() << LogPrefix() << "Failed to send GET request to URL='"
                    << ForLog(m_url, m_privateUrl) << "'. Invalid request parameters type";
        return nullptr;
    }
    // Works on a copy: with m_url changed in place, each resend would append the pairs once more.
    QUrl url = m_url;
    const QString query = QString::fromLatin1(map->GetData());
    if (!query.isEmpty()) {
        // A query the URL already carries is kept; the map's pairs follow it.
        const QString existing = url.query(QUrl::FullyEncoded);
        // Both parts are already percent-encoded, and strict mode takes them as they are. For
        // example, an existing "a=1" and the pairs "b=2" give "a=1&b=2".
        url.setQuery(
            existing.isEmpty() ? query : existing + QLatin1Char('&') + query, QUrl::StrictMode);
    }
    LOG_DEBUG() << LogPrefix() << "Sending GET request to URL='" << ForLog(url, m_privateUrl)
                << "', attempt='" << m_attemptIndex << "'.";
    return m_manager->get(BuildRequest(url));
}

QNetworkReply *HttpRequest::SendPostRequest()
{
    // A POST without data is still sent, with an empty body.
    if (!m_data)
        return m_manager->post(BuildRequest(m_url), QByteArray());

    if (const auto *simple = dynamic_cast<const IHttpRequestSimpleData *>(m_data.data())) {
        QNetworkRequest request = BuildRequest(m_url);
        // Set after BuildRequest, so the type given by the data replaces a Content-Type among the
        // raw headers.
        request.setHeader(QNetworkRequest::ContentTypeHeader, simple->GetContentType());
        LOG_DEBUG() << LogPrefix() << "Sending POST request to URL='" << ForLog(m_url, m_privateUrl)
                    << "', attempt='" << m_attemptIndex << "'.";
        return m_manager->post(request, simple->GetData());
    }

    if (const auto *multi = dynamic_cast<const IHttpRequestMultiPartData *>(m_data.data())) {
        // Asked for anew at each attempt, because the object is handed to the reply below and dies
        // with it.
        QHttpMultiPart *multiPart = multi->MultiPart();
        if (!multiPart) {
            LOG_ERROR() << LogPrefix()
                        << "Failed to create multipart/form-data POST request to URL='"
                        << ForLog(m_url, m_privateUrl) << "'.";
            return nullptr;
        }
        LOG_DEBUG() << LogPrefix() << "Sending multipart/form-data POST request to URL='"
                    << ForLog(m_url, m_privateUrl) << "', attempt='" << m_attemptIndex << "'.";
        QNetworkReply *reply = m_manager->post(BuildRequest(m_url), multiPart);
        // The network layer reads the parts while it uploads, so they must live as long as the
        // reply. Without a reply nobody else would free them.
        if (reply)
            multiPart->setParent(reply);
        else
            delete multiPart;
        return reply;
    }
    // Data of a kind not handled above; SendRequest logs the failure.
    return nullptr;
}

void HttpRequest::StartInactivityTimer(QNetworkReply *reply)
{
    // As a child of the reply the timer is deleted with it, and its parent tells OnRequestTimeout
    // which reply it was watching.
    auto *timer = new QTimer(reply);
    connect(timer, &QTimer::timeout, this, &HttpRequest::OnRequestTimeout);
    // Any progress starts the wait over: the time-out measures silence, not duration.
    connect(this, &HttpRequest::progress, timer, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    timer->setSingleShot(true);
    // The bound keeps the product within int: 5 seconds give 5000 ms, and anything above 2147483
    // seconds is cut to that.
    timer->setInterval(qMin(GetTimeout(), INT_MAX / 1000) * 1000);
    timer->start();
    m_inactivityTimer = timer;
}

void HttpRequest::ConnectReply(QNetworkReply *reply)
{
    // Connected before OnRequestFinished, so a listener gets the reply with its body still unread.
    // What it reads is missing from the body reported afterwards.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { emit replyFinished(reply); });
    connect(reply, &QNetworkReply::finished, this, &HttpRequest::OnRequestFinished);
    connect(reply, &QNetworkReply::sslErrors, this, &HttpRequest::OnSslErrors);
    connect(reply, &QNetworkReply::downloadProgress, this, &IHttpRequest::downloadProgress);
    connect(reply, &QNetworkReply::uploadProgress, this, &IHttpRequest::uploadProgress);
    // The byte counts are dropped here; the inactivity timer only needs to know that something
    // moved.
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpRequest::progress);
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpRequest::progress);
    // Connected last: a reader that takes the body as it comes (a file download) has drained the
    // reply by now, and only what stays in memory counts.
    connect(reply, &QNetworkReply::downloadProgress, this,
        [this, reply](qint64 received, qint64 total) {
            const qint64 held = reply->bytesAvailable();
            // When all received bytes are still held, nobody is draining the reply, so an
            // announced size over the limit ends it early. With 100 MiB announced, a first unread
            // 16 KiB is enough to stop it, while a reader that has taken those bytes may go on. An
            // unknown total is -1, and then only the held bytes count.
            const bool announcedTooLarge = total > MaxBodySize && received > 0 && held == received;
            if (m_bodyTooLarge || (held <= MaxBodySize && !announcedTooLarge))
                return;
            // Has to be set before abort(), which runs OnRequestFinished inside the call. Without
            // the flag the cancelled reply would look like a network problem and be sent again.
            m_bodyTooLarge = true;
            reply->abort(); // finishes the reply at once
        });
}

void HttpRequest::DropReply()
{
    if (m_inactivityTimer) {
        m_inactivityTimer->stop();
        // The old timer lives until its reply is really deleted. Still connected, it would be
        // started again by the progress of the next reply.
        disconnect(this, nullptr, m_inactivityTimer, nullptr);
    }
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        // The reply may be inside one of its own signals: never delete it directly.
        m_reply->deleteLater();
    }
    // From here on isRunning is false, and a late time-out of the old timer no longer matches.
    m_reply = nullptr;
}

bool HttpRequest::AskRetryIfPossible()
{
    // The index starts at 0: with a count of 3, attempts 0 and 1 schedule another and attempt 2
    // does not. On true the callers return without emitting an error, as the outcome is still
    // open.
    if (m_attemptIndex < m_attemptCount - 1) {
        if (m_resendTimer) {
            LOG_DEBUG() << LogPrefix() << "The next request attempt will be taken in '"
                        << m_attemptInterval << "' seconds.";
            m_resendTimer->start();
            return true;
        }
        LOG_ERROR() << LogPrefix() << "Cannot retry request. Resend timer is NULL.";
        return false;
    }
    LOG_DEBUG() << LogPrefix() << "Cannot retry request. The attempt count reached maximum.";
    return false;
}

bool HttpRequest::MayResend(QNetworkReply::NetworkError error) const
{
    // Judges only whether repeating is harmless, not whether it is useful: a GET that ended in 404
    // gets true here, and OnRequestFinished rules it out with IsNetworkProblem.
    if (m_method != POST)
        return true;
    // Sending a POST again can repeat what the server already did: only when the error shows
    // that no connection carried it (a closed connection or a time-out may come after it left).
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return true;
    default:
        return false;
    }
}

void HttpRequest::OnSslErrors(const QList<QSslError> &errors)
{
    // Without ignoreSslErrors the handshake fails and the reply finishes with an error, so the
    // failure is reported or retried in OnRequestFinished.
    if (!m_ignoreSslErrors) {
        for (const QSslError &error : errors)
            LOG_ERROR() << LogPrefix() << "TLS error: " << error.errorString();
        return;
    }
    LOG_WARN() << LogPrefix() << "Ignoring SSL errors!";
    // Must be called while the sslErrors signal is being handled; afterwards the connection has
    // already been given up.
    if (auto *reply = qobject_cast<QNetworkReply *>(sender()))
        reply->ignoreSslErrors();
}

void HttpRequest::OnRequestTimeout()
{
    // A timer of a reply that was dropped meanwhile has nothing to say.
    if (auto *timer = qobject_cast<QTimer *>(sender()); timer && timer->parent() != m_reply)
        return;
    // Logged before Abort, since LogPrefix takes the reply's identifier from m_reply, which Abort
    // clears.
    LOG_ERROR() << LogPrefix() << "Request to URL='" << ForLog(m_url, m_privateUrl)
                << "' timed out! attempt='" << m_attemptIndex << "'.";
    // Has to come before AskRetryIfPossible: Abort also stops the resend timer and would cancel a
    // resend scheduled earlier.
    Abort();
    if (MayResend(QNetworkReply::TimeoutError) && AskRetryIfPossible())
        return;
    emit requestError(
        QNetworkReply::TimeoutError, QStringLiteral("Request timed out"), QByteArray());
}

void HttpRequest::OnRequestFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    // Without a sender, as in a direct call, the check is skipped and the current reply is used.
    if (sender() && reply != m_reply) {
        LOG_CRIT() << LogPrefix() << "Cannot process unknown QNetworkReply";
        return;
    }
    if (!m_reply) {
        LOG_ERROR() << LogPrefix() << "Cannot process QNetworkReply = NULL";
        return;
    }

    const QNetworkReply::NetworkError error = m_reply->error();
    // Three URLs can be quoted: the one that was set, the one reached after redirects, and the one
    // sent, which includes the parameters of a GET.
    const QString errorString = WithoutQueries(
        m_reply->errorString(), { m_url, m_reply->url(), m_reply->request().url() }, m_privateUrl);
    // 0 when no HTTP answer arrived, for example after a refused connection.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason =
        m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QString replyUrl = ForLog(m_reply->url(), m_privateUrl);

    QByteArray body = m_bodyTooLarge ? QByteArray() : m_reply->readAll(); // aborted: closed
    // The size is checked again, as the progress handler sees only what waits at the moment of a
    // progress signal.
    if (m_bodyTooLarge || body.size() > MaxBodySize) {
        LOG_ERROR() << LogPrefix() << BodyTooLarge << ", URL='" << replyUrl << "'.";
        // Not a network problem: the same answer would come again.
        emit requestError(QNetworkReply::UnknownContentError, BodyTooLarge, QByteArray());
        return;
    }
    // Done before the outcome is sorted out, so the bodies of error answers are inflated too.
    if (m_reply->rawHeader("Content-Encoding") == "gzip") {
        QByteArray inflated;
        if (tools::QCompressor::gzipDecompress(body, inflated))
            body = std::move(inflated);
        else
            LOG_WARN() << LogPrefix() << "Failed to decompress gzip, using uncompressed data!";
    }

    // Handled apart from other errors, because the network layer's code for it is not in the
    // IsNetworkProblem range and would never lead to a resend.
    if (status == 429) {
        LOG_DEBUG() << LogPrefix() << AcceptedReply
                    << QStringLiteral("%1/%2; URL='%3', attempt='%4'.")
                           .arg(QString::number(status), reason, replyUrl,
                               QString::number(m_attemptIndex));
        // The server did not act on it, so even a POST may go again; one error at the end.
        if (AskRetryIfPossible())
            return;
        // Listeners get the HTTP status itself as the code here, not a NetworkError value.
        emit requestError(429, errorString, body);
        return;
    }

    if (error == QNetworkReply::NoError) {
        LOG_DEBUG() << LogPrefix() << AcceptedReply
                    << QStringLiteral("%1/%2; URL='%3', attempt='%4'.")
                           .arg(QString::number(status), reason, replyUrl,
                               QString::number(m_attemptIndex));
        // A listener may delete this request in its slot; the guard keeps the second signal from
        // being emitted on a destroyed object. Data that is not UTF-8 text arrives intact only in
        // the first signal.
        QPointer<HttpRequest> alive(this);
        emit requestFinishedWithBinaryData(body);
        if (alive)
            emit requestFinished(QString::fromUtf8(body));
        return;
    }

    LOG_ERROR() << LogPrefix() << AcceptedReply
                << QStringLiteral("%1/%2;    %3 (%4), URL='%5', attempt='%6'.")
                       .arg(QString::number(status), reason, ErrorName(error), errorString,
                           replyUrl, QString::number(m_attemptIndex));
    // AskRetryIfPossible comes last because it starts the timer as a side effect. For example, a
    // GET with a refused connection is sent again while attempts are left, but a POST whose
    // connection was closed is reported at once.
    if (IsNetworkProblem(error) && MayResend(error) && AskRetryIfPossible())
        return;
    ReportFailure(error, errorString, body);
}

void HttpRequest::ReportFailure(
    QNetworkReply::NetworkError error, const QString &errorString, const QByteArray &body)
{
    QPointer<HttpRequest> alive(this);
    // The specific signal goes out before the general one, so a listener connected to both hears
    // of the same failure twice.
    if (IsProxyError(error))
        emit proxyError(error, errorString);
    else if (error == QNetworkReply::ProtocolInvalidOperationError)
        emit invalidOperationError(error, errorString);
    // requestError follows for every kind of failure, unless a listener of the first signal
    // deleted this object.
    if (alive)
        emit requestError(error, errorString, body);
}

} // namespace common::http
