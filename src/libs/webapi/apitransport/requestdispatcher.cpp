/*
 * Turns Request objects into HTTP calls on a shared network access manager and settles a promise
 * with the reply's body. send() prepares the headers, starts a GET or POST and files the promise's
 * callbacks in m_pending under the reply; receive() takes them out once the reply has finished and
 * resolves or rejects. sendFile() skips that part and hands the reply to its caller. m_offers
 * holds, for replies of both kinds, what onAuthenticationRequired() may answer to a server's
 * challenge. For send(), the size limit applies both to the bytes that arrive and to what they
 * inflate to.
 */
#include "webapi/apitransport/requestdispatcher.h"

#include <QtCore/QDebug>
#include <QtCore/QMetaEnum>
#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslConfiguration>

#include "common/http/origin.h"
#include "common/http/tlstrust.h"
#include "common/tools/qcompressor.h"
#include "webapi/apitransport/multipartform.h"
#include "webapi/logging.h"

namespace ChatApi {

namespace {

/// Set on a reply cut off for its size.
constexpr char kTooLarge[] = "ksReplyTooLarge";

/// A sign-on request or one with credentials of its own (the registration): its body, its
/// query and its reply carry secrets, so none of them reaches the log.
bool isSensitive(const Request &request)
{
    return request.isAuthRequest() || !request.credentials().isEmpty();
}

QString urlForLog(const QUrl &url, bool sensitive)
{
    return sensitive ? url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)
                     : url.toString(QUrl::RemoveUserInfo);
}

/// Bodies carry what users wrote (ticket texts, messages): the log names their size only.
QByteArray sizeForLog(const QByteArray &body)
{
    return QByteArray::number(body.size()) + " bytes";
}

QString errorName(QNetworkReply::NetworkError error)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(int(error)));
}

/// A request that carries credentials follows redirects within its own origin only.
void setAuthorization(QNetworkRequest &request, const QByteArray &authorization)
{
    if (authorization.isEmpty())
        return;
    request.setRawHeader("Authorization", authorization);
    common::http::FollowSameOriginRedirectsOnly(request);
}

} // namespace

RequestDispatcher::RequestDispatcher(QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent)
{
    setNetworkAccessManager(manager);
}

void RequestDispatcher::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    if (manager == m_manager)
        return;
    if (m_manager)
        disconnect(m_manager, &QNetworkAccessManager::authenticationRequired, this,
            &RequestDispatcher::onAuthenticationRequired);
    m_manager = manager;
    if (manager)
        connect(manager, &QNetworkAccessManager::authenticationRequired, this,
            &RequestDispatcher::onAuthenticationRequired);
}

RequestDispatcher::~RequestDispatcher()
{
    // m_pending is emptied and the signals cut before abort(), which emits finished at once and
    // would otherwise lead back into receive(). Promises still open are then rejected with
    // QPromiseContextException through abandon().
    const auto pending = std::exchange(m_pending, {});
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        QNetworkReply *reply = it.key();
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
        it->abandon();
    }
}

void RequestDispatcher::setApiBaseUrl(const QString &url)
{
    // Paths such as "/product/addMelody" bring their own slash, so one at the end of the base is
    // cut.
    m_apiBaseUrl = url.endsWith(QLatin1Char('/')) ? url.chopped(1) : url;
}

void RequestDispatcher::setAuthBaseUrl(const QString &url)
{
    m_authBaseUrl = url.endsWith(QLatin1Char('/')) ? url.chopped(1) : url;
}

void RequestDispatcher::setCredentials(const QString &user, const QString &password)
{
    // The pair is kept beside the ready header value because a challenge needs user and password
    // separately.
    m_user = user;
    m_password = password;
    m_basicAuthorization = basicAuthorization(user, password);
}

QByteArray RequestDispatcher::credentialsAuthorization() const
{
    return basicAuthorization(m_user, m_password);
}

bool RequestDispatcher::isApiHost(const QUrl &url) const
{
    // An empty base address matches no host, so no challenge is answered before one is set.
    const QUrl api(m_apiBaseUrl, QUrl::TolerantMode);
    return !m_apiBaseUrl.isEmpty() && common::http::IsSameOrigin(api, url);
}

void RequestDispatcher::setClientIdentitySource(const ClientIdentitySource &source)
{
    m_identity = source;
}

QByteArray RequestDispatcher::basicAuthorization(const QString &credentials)
{
    // "a:b" becomes "Basic YTpi". toLocal8Bit() uses the system's encoding, so characters outside
    // ASCII may give different bytes on different systems.
    return "Basic " + credentials.toLocal8Bit().toBase64();
}

QByteArray RequestDispatcher::basicAuthorization(const QString &user, const QString &password)
{
    return basicAuthorization(user + QLatin1Char(':') + password);
}

// Returns the body, inflated when the server sent gzip, or an empty array with tooLarge set when
// it exceeds maxSize. Reading consumes the reply's data, so a second call finds nothing.
QByteArray RequestDispatcher::readReplyBody(QNetworkReply *reply, qsizetype maxSize, bool *tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    const QByteArray encoding = reply->rawHeader("Content-Encoding");
    if (reply->bytesAvailable() > maxSize) {
        qCWarning(lcApiTransport) << "RequestDispatcher: reply larger than" << maxSize
                                  << "bytes, refused";
        if (tooLarge)
            *tooLarge = true;
        return QByteArray();
    }
    QByteArray body = reply->readAll();
    if (encoding != "gzip")
        return body;
    QByteArray inflated;
    // With maxSize 1000, a failure after 600 inflated bytes is taken for the size limit, as 600 is
    // at least 500; a failure after 100 bytes is taken for damaged data, and the body is returned
    // as it came.
    if (tools::QCompressor::gzipDecompress(body, inflated, maxSize))
        return inflated;
    // The inflater stops short of the cap; a stream that got this far before failing was
    // refused for its size, not for being corrupt.
    if (inflated.size() >= maxSize / 2) {
        qCWarning(lcApiTransport) << "RequestDispatcher: reply inflates beyond" << maxSize
                                  << "bytes, refused";
        if (tooLarge)
            *tooLarge = true;
        return QByteArray();
    }
    qCWarning(lcApiTransport)
        << "RequestDispatcher: failed to decompress gzip, using uncompressed data!";
    return body;
}

// Because Accept-Encoding is set by hand, Qt leaves gzip bodies compressed; replies to these
// requests have to be read with readReplyBody(), as the uploader does too.
QNetworkRequest RequestDispatcher::buildRequest(const QUrl &url) const
{
    QNetworkRequest request(url);
    // sslConfiguration() returns a copy, so the changed settings have to be put back on the
    // request.
    QSslConfiguration tls = request.sslConfiguration();
    common::http::TlsTrust::Apply(tls, {});
    request.setSslConfiguration(tls);
    request.setTransferTimeout(m_transferTimeoutMs);
    // Naming the encoding ourselves keeps the network layer from inflating without a limit.
    request.setRawHeader("Accept-Encoding", "gzip");
    return request;
}

QUrl RequestDispatcher::addressOf(const Request &request) const
{
    // Only a sign-on request may bring a whole address; for other requests the path is appended to
    // the API base whatever it starts with.
    QString address;
    if (!request.isAuthRequest())
        address = m_apiBaseUrl + request.path();
    else if (request.path().startsWith(QLatin1String("http")))
        address = request.path();
    else
        address = m_authBaseUrl + request.path();
    return QUrl(address, QUrl::TolerantMode);
}

QByteArray RequestDispatcher::authorizationFor(const Request &request) const
{
    return request.credentials().isEmpty() ? m_basicAuthorization
                                           : basicAuthorization(request.credentials());
}

RequestDispatcher::Offer RequestDispatcher::offerFor(const Request &request) const
{
    // Follows the same order as the Authorization header: nothing for a sign-on request, then the
    // request's own credentials, then the stored ones.
    Offer offer;
    if (request.isAuthRequest())
        return offer;
    if (!request.credentials().isEmpty()) {
        // Split at the first colon, so a password may contain colons: "a:b:c" gives user "a" and
        // password "b:c". Without a colon the whole text is the user and the password is empty.
        const qsizetype colon = request.credentials().indexOf(QLatin1Char(':'));
        offer.allowed = true;
        offer.user = request.credentials().left(colon < 0 ? request.credentials().size() : colon);
        offer.password = colon < 0 ? QString() : request.credentials().mid(colon + 1);
    } else if (!m_basicAuthorization.isEmpty()) {
        offer.allowed = true;
        offer.user = m_user;
        offer.password = m_password;
    }
    return offer;
}

QNetworkRequest RequestDispatcher::prepare(const Request &request) const
{
    QNetworkRequest netRequest = buildRequest(addressOf(request));
    // The source is asked anew for each request, so a changed identity counts from the next one
    // on.
    const ClientIdentity identity = m_identity ? m_identity() : ClientIdentity();
    if (request.isAuthRequest()) {
        // Cuts the last slash and what follows: "App/5.1" is sent as "App". Without a slash
        // lastIndexOf() gives -1, and left(-1) returns the whole text.
        if (!identity.userAgent.isEmpty())
            netRequest.setRawHeader("User-Agent",
                identity.userAgent.left(identity.userAgent.lastIndexOf(QLatin1Char('/'))).toUtf8());
    } else {
        netRequest.setRawHeader("X-Api-Version", "2");
        if (!identity.productId.isEmpty())
            netRequest.setRawHeader("X-Product-ID", identity.productId.toUtf8());
        if (!identity.userAgent.isEmpty())
            netRequest.setRawHeader("User-Agent", identity.userAgent.toUtf8());
        setAuthorization(netRequest, authorizationFor(request));
    }
    if (request.isAuthRequest() || !request.credentials().isEmpty()) {
        // Credentials the manager learnt from answered challenges are not for these: a sign-on
        // request goes without any, a registration with its own.
        netRequest.setAttribute(
            QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    }
    return netRequest;
}

QtPromise::QPromise<QByteArray> RequestDispatcher::send(
    const Request &request, const ReplyObserver &observer)
{
    using Resolve = QtPromise::QPromiseResolve<QByteArray>;
    using Reject = QtPromise::QPromiseReject<QByteArray>;
    // The promise runs this function at once, before its constructor returns, so it can capture by
    // reference; the lambdas connected inside run later and capture by value.
    return QtPromise::QPromise<QByteArray>([&](const Resolve &resolve, const Reject &reject) {
        const bool sensitive = isSensitive(request);
        QNetworkRequest netRequest = prepare(request);
        const bool get =
            request.isAuthRequest() && request.body().isEmpty() && request.filePath().isEmpty();
        qCDebug(lcApiTransport).noquote()
            << "RequestDispatcher: send" << (get ? "GET" : "POST")
            << urlForLog(netRequest.url(), sensitive) << sizeForLog(request.body())
            << (netRequest.hasRawHeader("Authorization") ? "Basic <hidden>" : "<no authorization>");
        if (!m_manager) {
            reject(QByteArray());
            return;
        }

        QNetworkReply *reply = nullptr;
        if (!request.filePath().isEmpty()) {
            QString error;
            QHttpMultiPart *form =
                MultipartForm::build(request.formFields(), request.filePath(), &error);
            if (!form) {
                qCDebug(lcApiTransport) << "RequestDispatcher: fileopen error:" << error;
                reject(QByteArray());
                return;
            }
            reply = m_manager->post(netRequest, form);
            // The manager does not take the form over; as the reply's child, the form and its open
            // file live until the reply is deleted.
            form->setParent(reply);
        } else if (request.isAuthRequest() && request.body().isEmpty()) {
            reply = m_manager->get(netRequest);
        } else {
            netRequest.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            reply = m_manager->post(netRequest, request.body());
        }

        // One cap for what arrives and what it inflates to: a larger reply is cut off as it
        // comes rather than held whole.
        const qsizetype maxSize = m_maxReplySize;
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxSize](qint64 received) {
            if (received > maxSize && !reply->property(kTooLarge).toBool()) {
                // Marked before abort(), which emits finished at once: receive() reads the mark to
                // tell this case from a cancelled transfer.
                reply->setProperty(kTooLarge, true);
                reply->abort();
            }
        });
        Pending pending;
        pending.resolve = [resolve](const QByteArray &body) { resolve(body); };
        pending.reject = [reject](const QByteArray &body) { reject(body); };
        pending.abandon = [reject] { reject(QtPromise::QPromiseContextException()); };
        pending.sensitive = sensitive;
        m_pending.insert(reply, pending);
        track(reply, offerFor(request));
        connect(reply, &QNetworkReply::finished, this, [this, reply] { receive(reply); });
        // A manager destroyed first takes its replies along.
        connect(reply, &QObject::destroyed, this, [this, reply] {
            // After receive() the entry is gone, so the ordinary deletion of a reply abandons
            // nothing.
            if (m_pending.contains(reply))
                m_pending.take(reply).abandon();
        });
        // The errors are only logged. As ignoreSslErrors() is not called here, the connection
        // fails and the promise is rejected through receive().
        connect(reply, &QNetworkReply::sslErrors, this, [](const QList<QSslError> &errors) {
            for (const QSslError &error : errors)
                qCWarning(lcApiTransport) << "RequestDispatcher: TLS error:" << error.errorString();
        });
        // Called before control returns to the event loop, so that the caller can connect to the
        // reply before progress arrives.
        if (observer)
            observer(reply);
    });
}

QNetworkReply *RequestDispatcher::sendFile(const Request &request, QHttpMultiPart *multiPart)
{
    // The form stays with the caller when null is returned. On success the caller has to tie it to
    // the reply and delete the reply itself, since m_pending knows nothing of it.
    if (!m_manager || !multiPart)
        return nullptr;
    QNetworkRequest netRequest =
        buildRequest(QUrl(m_apiBaseUrl + request.path(), QUrl::TolerantMode));
    // Set before setAuthorization(), so that its same-origin redirect rule is applied last when
    // there are credentials.
    netRequest.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    netRequest.setRawHeader("X-Api-Version", "2");
    setAuthorization(netRequest, authorizationFor(request));
    qCDebug(lcApiTransport).noquote()
        << "RequestDispatcher: sendFile " << urlForLog(netRequest.url(), false);
    QNetworkReply *reply = m_manager->post(netRequest, multiPart);
    if (reply)
        track(reply, offerFor(request));
    return reply;
}

void RequestDispatcher::track(QNetworkReply *reply, const Offer &offer)
{
    // Kept until the reply is destroyed, so the code that ends a reply need not clean up here. The
    // entry must go then, since a new reply may get the same address.
    m_offers.insert(reply, offer);
    connect(reply, &QObject::destroyed, this, [this, reply] { m_offers.remove(reply); });
}

void RequestDispatcher::receive(QNetworkReply *reply)
{
    // Taking the entry out settles the promise at most once; an unknown reply yields a default
    // Pending, whose resolve is empty.
    const Pending pending = m_pending.take(reply);
    if (!pending.resolve)
        return;
    bool tooLarge = reply->property(kTooLarge).toBool();
    const QByteArray body =
        tooLarge ? QByteArray() : readReplyBody(reply, m_maxReplySize, &tooLarge);
    // Deletion waits for the event loop, so the lines below may still use the reply.
    reply->deleteLater();

    if (reply->error() != QNetworkReply::NoError || tooLarge) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The network layer's text quotes the address, query included.
        const QString error = tooLarge ? QStringLiteral("reply too large")
            : pending.sensitive        ? errorName(reply->error())
                                       : reply->errorString();
        qCDebug(lcApiTransport).noquote()
            << "RequestDispatcher: error:" << urlForLog(reply->request().url(), pending.sensitive)
            << error << status << sizeForLog(body);
        pending.reject(body);
        return;
    }
    qCDebug(lcApiTransport).noquote()
        << "RequestDispatcher: receive" << urlForLog(reply->request().url(), pending.sensitive)
        << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() << sizeForLog(body);
    pending.resolve(body);
}

void RequestDispatcher::onAuthenticationRequired(
    QNetworkReply *reply, QAuthenticator *authenticator)
{
    // The manager is shared: any reply on it may ask, and only ours to our own host get an
    // answer.
    const auto offer = m_offers.constFind(reply);
    // url() is the address after redirects, so a challenge from another origin reached by one gets
    // nothing. Left unanswered, the request ends with an authentication error.
    if (offer == m_offers.cend() || !offer->allowed || !isApiHost(reply->url()))
        return;
    authenticator->setUser(offer->user);
    authenticator->setPassword(offer->password);
}

} // namespace ChatApi
