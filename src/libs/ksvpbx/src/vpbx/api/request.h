#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>

#include "common/http/httprequest.h"
#include "vpbx/ksvpbx_export.h"

class QTimer;

namespace ks::vpbx::api {

/// One call of the virtual PBX's web APIs. It turns the reply envelope and the transport's
/// errors into the codes of ks::vpbx::ErrorCode and reports exactly once: `finished` with the
/// reply object or `failed` with a code and a text. Codes that mean the caller is not
/// authorised are also reported as `unauthorized`, first. When allowed, a request whose token
/// was refused waits for the session to re-authorise and then sends itself again.
///
/// Callers never delete a request: with auto-removal on, it deletes itself once it has
/// reported.
class KSVPBX_EXPORT Request : public common::http::HttpRequest
{
    Q_OBJECT

public:
    Request(QNetworkAccessManager *manager, QObject *parent = nullptr);
    ~Request() override;

    virtual const QJsonObject &ReplyJson() const;
    virtual void SetRepeatOnAuthorize(bool repeat);
    virtual void SetAuthWaitTimeout(int seconds);
    virtual int AuthWaitTimeout() const;
    virtual void SetMaxAuthWaits(int count);
    virtual int MaxAuthWaits() const;
    /// Off: replies are logged with their result code only (they carry secrets).
    virtual void SetLogReplyContent(bool log);
    virtual void SetAutoRemove(bool remove);
    virtual bool IsAutoRemove() const;

    /// Milliseconds from sending to the first answer, or -1 before an answer came.
    qint64 NetworkTime() const;

    /// Called from a handler of `beforeRetryOnAuthorized`: the resend waits for ResumeResend,
    /// so that the handler can first fetch what the resent request must carry.
    void DeferResend();
    /// Sends a deferred request again; does nothing when none is deferred.
    void ResumeResend();

public slots:
    virtual void AbortAndAutoRemove();
    virtual void OnAuthorized();

signals:
    void finished(const QJsonObject &json);
    void failed(int errorCode, const QString &errorDesc);
    void unauthorized(int error, const QString &status);
    void beforeRetryOnAuthorized();

protected slots:
    virtual void AutoRemove();
    virtual void OnRequestError(int errorCode, const QString &errorDesc, const QByteArray &result);
    virtual void OnRequestFinished(const QByteArray &result);

protected:
    bool SendRequest(HTTPRequestMethod method) override;

private slots:
    void OnFailed(int error, const QString &errorDescription);
    void OnAuthRequestTimeout();
    void OnReplyArrived(QNetworkReply *reply);

private:
    bool SetWaitAuthOnTokenExpired();
    void HandleError(int code, const QString &text, const QByteArray &body);
    void DecideOnResult(const QJsonValue &result);
    void StopWaitingForAuthorize();
    void CalculateNetworkTime();
    QString Prefix() const;

    QJsonObject m_replyJson;
    bool m_autoRemove = false;
    bool m_logReplyContent = true;
    bool m_repeatOnAuthorize = false;
    bool m_waitingForAuthorize = false;
    bool m_resendDeferred = false;
    bool m_deferRequested = false;
    QPointer<QTimer> m_authWaitTimer;
    int m_authWaitTimeout = 0;
    int m_maxAuthWaits = 2;
    int m_authWaitCount = 0;
    int m_baseAttemptInterval = -1;
    int m_rateLimitedCount = 0;
};

} // namespace ks::vpbx::api
