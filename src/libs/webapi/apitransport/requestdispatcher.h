#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <QtPromise/QtPromise>

#include <functional>

#include "webapi/apitransport/request.h"

#include <webapi/kswebapi_export.h>

class QAuthenticator;
class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace ChatApi {

/// The HTTP transport of the web API: turns a Request into a request on the shared network
/// access manager and hands back a promise of the reply body (inflated when it came gzipped).
///
/// A transport failure, an HTTP error status, a refused certificate or a time-out rejects the
/// promise with the reply body (a QByteArray, possibly empty). When the dispatcher is destroyed
/// first, its requests are aborted and their promises rejected with
/// QtPromise::QPromiseContextException.
class KSWEBAPI_EXPORT RequestDispatcher : public QObject
{
    Q_OBJECT

public:
    /// What the application tells the service about itself, asked anew for every request.
    struct ClientIdentity
    {
        QString userAgent;
        QString productId;
    };
    using ClientIdentitySource = std::function<ClientIdentity()>;
    /// Called with each reply `send` issues, before the promise can settle.
    using ReplyObserver = std::function<void(QNetworkReply *)>;

    /// Give up a transfer after this long without a byte moving.
    static constexpr int DefaultTransferTimeoutMs = 60000;

    explicit RequestDispatcher(QNetworkAccessManager *manager, QObject *parent = nullptr);
    ~RequestDispatcher() override;

    QtPromise::QPromise<QByteArray> send(
        const Request &request, const ReplyObserver &observer = ReplyObserver());
    /// Posts a form the caller built to the API address; the caller owns the reply (and, through
    /// it, the form) and reads it with readReplyBody. Null when nothing could be sent.
    QNetworkReply *sendFile(const Request &request, QHttpMultiPart *multiPart);

    QString apiBaseUrl() const { return m_apiBaseUrl; }
    /// Stored less one trailing "/".
    void setApiBaseUrl(const QString &url);
    QString authBaseUrl() const { return m_authBaseUrl; }
    void setAuthBaseUrl(const QString &url);

    void setCredentials(const QString &user, const QString &password);
    /// The Basic value of the stored user name and password, set or not.
    QByteArray credentialsAuthorization() const;
    /// Whether `url` lies on the API host (scheme, host and port of the API base address).
    bool isApiHost(const QUrl &url) const;

    void setClientIdentitySource(const ClientIdentitySource &source);
    /// Requests sent from now on go through `manager`; without one they fail.
    void setNetworkAccessManager(QNetworkAccessManager *manager);
    void setTransferTimeout(int milliseconds) { m_transferTimeoutMs = milliseconds; }
    int transferTimeout() const { return m_transferTimeoutMs; }
    /// Largest reply body, as it arrives and as it inflates; beyond it the request fails.
    void setMaxReplySize(qsizetype bytes) { m_maxReplySize = bytes; }
    qsizetype maxReplySize() const { return m_maxReplySize; }

    /// "Basic " and the Base64 of "user:password" text.
    static QByteArray basicAuthorization(const QString &credentials);
    static QByteArray basicAuthorization(const QString &user, const QString &password);

    /// The whole body of a finished reply, inflated when it says it is gzip-compressed. A body
    /// larger than `maxSize`, or that would inflate beyond it, gives an empty array and sets
    /// `tooLarge`.
    static QByteArray readReplyBody(
        QNetworkReply *reply, qsizetype maxSize = DefaultMaxReplySize, bool *tooLarge = nullptr);
    static constexpr qsizetype DefaultMaxReplySize = 64 * 1024 * 1024;

private:
    /// Credentials that may answer a server's challenge for one reply.
    struct Offer
    {
        bool allowed = false;
        QString user;
        QString password;
    };
    /// One reply issued by `send`.
    struct Pending
    {
        std::function<void(const QByteArray &)> resolve;
        std::function<void(const QByteArray &)> reject;
        std::function<void()> abandon;
        bool sensitive = false;
    };

    QNetworkRequest buildRequest(const QUrl &url) const;
    /// The network request of `request`: address, headers and authorisation.
    QNetworkRequest prepare(const Request &request) const;
    QUrl addressOf(const Request &request) const;
    QByteArray authorizationFor(const Request &request) const;
    Offer offerFor(const Request &request) const;
    QHttpMultiPart *buildForm(const Request &request) const;
    void track(QNetworkReply *reply, const Offer &offer);
    void receive(QNetworkReply *reply);
    void onAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator);

    QString m_apiBaseUrl;
    QString m_authBaseUrl;
    QPointer<QNetworkAccessManager> m_manager;
    QString m_user;
    QString m_password;
    QByteArray m_basicAuthorization;
    ClientIdentitySource m_identity;
    int m_transferTimeoutMs = DefaultTransferTimeoutMs;
    qsizetype m_maxReplySize = DefaultMaxReplySize;
    QHash<QNetworkReply *, Pending> m_pending;
    QHash<QNetworkReply *, Offer> m_offers;
};

} // namespace ChatApi
