#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>

#include "common/kscommon_export.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace common::http {

class IHttpRequestData;

/// An HTTP request that can be configured once and sent as GET or POST any number of times;
/// every outcome arrives as a signal on the owner's thread.
class KSCOMMON_EXPORT IHttpRequest : public QObject
{
    Q_OBJECT

public:
    enum HTTPRequestMethod { POST = 0, GET = 1 };
    Q_ENUM(HTTPRequestMethod)

    explicit IHttpRequest(QObject *parent = nullptr);
    ~IHttpRequest() override;

    virtual void SetUrl(const QUrl &url) = 0;
    virtual QUrl GetUrl() const = 0;
    virtual void SetData(const QSharedPointer<IHttpRequestData> &data) = 0;
    virtual QSharedPointer<IHttpRequestData> Data() const = 0;
    /// An empty value removes the header.
    virtual void SetRawHeader(const QString &name, const QString &value) = 0;
    virtual QString GetRawHeader(const QString &name) const = 0;
    virtual void SetAttribute(QNetworkRequest::Attribute attribute, const QVariant &value) = 0;
    virtual QVariant GetAttribute(QNetworkRequest::Attribute attribute) const = 0;
    /// Total number of attempts, the first included; 1 or less means no retry.
    virtual void SetAttemptCountOnNetworkProblem(int count) = 0;
    virtual int GetAttemptCountOnNetworkProblem() const = 0;
    virtual void SetAttemptIntervalOnNetworkProblem(int seconds) = 0;
    virtual int GetAttemptIntervalOnNetworkProblem() const = 0;
    /// Seconds without any upload or download progress before an attempt is given up; 0: never.
    virtual void SetTimeout(int seconds) = 0;
    virtual int GetTimeout() const = 0;
    virtual bool Send(HTTPRequestMethod method) = 0;
    virtual bool Post() = 0;
    virtual bool Get() = 0;
    virtual bool isRunning() const = 0;
    virtual bool IgnoreSSLErrors() const = 0;
    /// Accepts any server certificate; for callers that deliberately opt out of verification.
    virtual void SetIgnoreSSLErrors(bool ignore) = 0;
    /// Client certificate and key for mutual TLS, and authorities trusted for this request in
    /// addition to the system store and the process-wide extra authorities.
    virtual void SetSslCertificate(const QSslCertificate &localCertificate,
        const QSslKey &privateKey, const QList<QSslCertificate> &caCertificates) = 0;
    virtual QNetworkReply *Reply() const = 0;
    /// The name the server's certificate must carry (and TLS's server name) when the URL
    /// names the server by an address already resolved; empty: the URL's host.
    virtual void SetPeerVerifyName(const QString &name) = 0;
    /// The URL is a person's (a link from a message): logs and error texts name only its
    /// scheme, host and port.
    virtual void SetPrivateUrl(bool on) = 0;

public slots:
    virtual void Abort() = 0;

signals:
    void requestFinished(const QString &result);
    void requestFinishedWithBinaryData(const QByteArray &result);
    void requestError(int error, const QString &errorDesc, const QByteArray &result = QByteArray());
    void invalidOperationError(int error, const QString &errorDesc);
    void proxyError(int error, const QString &errorDesc);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void uploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void replyFinished(QNetworkReply *reply);
};

/// A new request on `manager`, which the caller keeps alive and owns.
KSCOMMON_EXPORT IHttpRequest *CreateHttpRequest(
    QNetworkAccessManager *manager, QObject *parent = nullptr);

} // namespace common::http
