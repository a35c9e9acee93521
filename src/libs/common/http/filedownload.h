#pragma once

#include <QtCore/QFile>
#include <QtCore/QTimer>

#include <memory>

#include "common/http/ifiledownload.h"

class QNetworkReply;

namespace common::http {

class IHttpRequest;

/// The verified download. Bytes go into "<file>.part" as they arrive; only a file that passed
/// the size and MD5 checks replaces the target, so a failed download never leaves a half-written
/// file where the owner expects a good one. A try that breaks off after some bytes is resumed
/// with a range request by the next try.
class KSCOMMON_EXPORT FileDownload : public IFileDownload
{
    Q_OBJECT

public:
    explicit FileDownload(QNetworkAccessManager *manager, QObject *parent = nullptr);
    ~FileDownload() override;

    const quint64 &Id() const override;
    void SetUrl(const QUrl &url) override;
    QUrl Url() const override;
    void SetFilePath(const QString &path) override;
    QString FilePath() const override;
    void SetSize(qint64 size) override;
    qint64 Size() const override;
    void SetMD5(const QString &md5) override;
    QString MD5() const override;
    void SetAttemptCount(quint32 count) override;
    quint32 AttemptCount() const override;
    void SetTimeout(int seconds) override;
    int Timeout() const override;
    bool isRunning() const override;
    bool IgnoreSSLErrors() const override;
    void SetIgnoreSSLErrors(bool ignore) override;
    QFileDevice::Permissions Permissions() const override;
    void SetPermissions(QFileDevice::Permissions permissions) override;

    /// Pause between a failed try and the next, 5000 ms unless set.
    void SetRetryDelay(int milliseconds);

public slots:
    bool Start() override;
    /// Stops the transfer and any pending retry; a later Start resumes where it stopped.
    void Abort() override;

private slots:
    void OnRequestError(int error, const QString &errorDesc);
    void OnRequestFinished(const QString &result);
    void OnDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void OnReplyFinished();

private:
    /// Whether the bytes of the current reply belong in the file.
    enum class Body { Undecided, Write, Ignore };

    void CreateRequest(QNetworkAccessManager *manager);
    bool PrepareFile(const QString &path);
    Body DecideBody(QNetworkReply *reply);
    bool WriteReceived();
    void CloseFile(bool keepForResume);
    bool CheckDownload();
    /// The body is larger than the declared size (by its announced length or what waits).
    bool Oversized(QNetworkReply *reply) const;
    void RefuseOversized();
    bool CommitFile();
    void Retry(int error, const QString &text);
    QString PartPath() const;
    QString LogPrefix() const;

    const quint64 m_id;
    IHttpRequest *m_request = nullptr;
    std::unique_ptr<QFile> m_file;
    QString m_filePath;
    QString m_md5;
    qint64 m_size = -1;
    quint32 m_attemptCount = 0;
    quint32 m_attemptNumber = 1;
    QFileDevice::Permissions m_permissions;
    QTimer m_retryTimer;
    qint64 m_resumeOffset = 0; // bytes of an earlier try kept in the part file
    qint64 m_tryOffset = 0; // where this try's bytes start in the part file
    Body m_body = Body::Undecided;
    QByteArray m_validator; // ETag or Last-Modified of the file being fetched
};

} // namespace common::http
