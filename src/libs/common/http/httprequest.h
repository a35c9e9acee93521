#pragma once

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslError>

#include "common/http/ihttprequest.h"

namespace common::http {

/// The HTTP request on a QNetworkAccessManager: asks for gzip and inflates it itself, holds no
/// body over 64 MiB, follows the redirects of a request with credentials within its origin only,
/// gives up an attempt after a time without progress, and sends again after network problems and
/// HTTP 429 while attempts are left. Derived classes override SendRequest to see every attempt.
class KSCOMMON_EXPORT HttpRequest : public IHttpRequest
{
    Q_OBJECT

public:
    HttpRequest(QNetworkAccessManager *manager, QObject *parent = nullptr);
    ~HttpRequest() override;

    void SetUrl(const QUrl &url) override;
    QUrl GetUrl() const override;
    void SetData(const QSharedPointer<IHttpRequestData> &data) override;
    QSharedPointer<IHttpRequestData> Data() const override;
    void SetRawHeader(const QString &name, const QString &value) override;
    QString GetRawHeader(const QString &name) const override;
    void SetAttribute(QNetworkRequest::Attribute attribute, const QVariant &value) override;
    QVariant GetAttribute(QNetworkRequest::Attribute attribute) const override;
    void SetAttemptCountOnNetworkProblem(int count) override;
    int GetAttemptCountOnNetworkProblem() const override;
    void SetAttemptIntervalOnNetworkProblem(int seconds) override;
    int GetAttemptIntervalOnNetworkProblem() const override;
    void SetTimeout(int seconds) override;
    int GetTimeout() const override;
    bool Send(HTTPRequestMethod method) override;
    bool Post() override;
    bool Get() override;
    bool isRunning() const override;
    bool IgnoreSSLErrors() const override;
    void SetIgnoreSSLErrors(bool ignore) override;
    void SetPeerVerifyName(const QString &name) override { m_peerVerifyName = name; }
    void SetPrivateUrl(bool on) override { m_privateUrl = on; }
    void SetSslCertificate(const QSslCertificate &localCertificate, const QSslKey &privateKey,
        const QList<QSslCertificate> &caCertificates) override;
    QNetworkReply *Reply() const override;

signals:
    /// Any upload or download progress of the current reply.
    void progress();

public slots:
    void Abort() override;
    /// The next attempt of the last method; the resend timer calls it.
    virtual void Resend();

protected:
    virtual void SetSslConfiguration(QNetworkRequest &request);
    /// Sends one attempt; false, with nothing emitted, when no reply was started.
    virtual bool SendRequest(HTTPRequestMethod method);
    /// Schedules the next attempt when one is left; true when it did.
    bool AskRetryIfPossible();
    /// "[<request id>, <reply id>]: " for log lines.
    QString LogPrefix() const;

private slots:
    void OnRequestFinished();
    void OnRequestTimeout();
    void OnSslErrors(const QList<QSslError> &errors);

private:
    virtual QNetworkReply *SendPostRequest();
    virtual QNetworkReply *SendGetRequest();

    QNetworkRequest BuildRequest(const QUrl &url);
    /// Whether the request carries anything a server could use as the user: credentials in
    /// headers or URL, a body, a client certificate.
    bool CarriesCredentials(const QUrl &url) const;
    void StartInactivityTimer(QNetworkReply *reply);
    void ConnectReply(QNetworkReply *reply);
    /// Lets go of the current reply without hearing from it again.
    void DropReply();
    /// Whether an attempt that failed with `error` may be sent again.
    bool MayResend(QNetworkReply::NetworkError error) const;
    void ReportFailure(
        QNetworkReply::NetworkError error, const QString &errorString, const QByteArray &body);

    QPointer<QNetworkAccessManager> m_manager;
    QUrl m_url;
    QString m_peerVerifyName;
    bool m_privateUrl = false;
    int m_timeout = 0;
    QSharedPointer<IHttpRequestData> m_data;
    QMap<QString, QString> m_rawHeaders;
    QMap<QNetworkRequest::Attribute, QVariant> m_attributes;
    QPointer<QNetworkReply> m_reply;
    QPointer<QTimer> m_inactivityTimer;
    bool m_ignoreSslErrors = false;
    HTTPRequestMethod m_method = GET;
    int m_attemptCount = 1;
    int m_attemptInterval = 20;
    int m_attemptIndex = 0;
    QPointer<QTimer> m_resendTimer;
    QSslCertificate m_localCertificate;
    QSslKey m_privateKey;
    QList<QSslCertificate> m_caCertificates;
    bool m_bodyTooLarge = false; // the current reply was stopped for its size
};

} // namespace common::http
