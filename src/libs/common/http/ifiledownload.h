#pragma once

#include <QtCore/QFileDevice>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include "common/kscommon_export.h"

class QNetworkAccessManager;

namespace common::http {

/// Downloads one URL into one file and reports `complete` only once the file has the expected
/// size and MD5; failed tries are repeated after a pause.
class KSCOMMON_EXPORT IFileDownload : public QObject
{
    Q_OBJECT

public:
    explicit IFileDownload(QObject *parent = nullptr);
    ~IFileDownload() override;

    /// The download's sequence number in this process.
    virtual const quint64 &Id() const = 0;
    virtual void SetUrl(const QUrl &url) = 0;
    virtual QUrl Url() const = 0;
    virtual void SetFilePath(const QString &path) = 0;
    virtual QString FilePath() const = 0;
    /// Expected size in bytes; negative: not checked.
    virtual void SetSize(qint64 size) = 0;
    virtual qint64 Size() const = 0;
    /// Expected MD5 in hexadecimal, any letter case; empty: not checked.
    virtual void SetMD5(const QString &md5) = 0;
    virtual QString MD5() const = 0;
    /// Total number of tries; 0 and 1 both mean one.
    virtual void SetAttemptCount(quint32 count) = 0;
    virtual quint32 AttemptCount() const = 0;
    /// Seconds without a received byte before a try is given up.
    virtual void SetTimeout(int seconds) = 0;
    virtual int Timeout() const = 0;
    virtual bool isRunning() const = 0;
    virtual bool IgnoreSSLErrors() const = 0;
    virtual void SetIgnoreSSLErrors(bool ignore) = 0;
    /// Permissions added to the downloaded file's own.
    virtual QFileDevice::Permissions Permissions() const = 0;
    virtual void SetPermissions(QFileDevice::Permissions permissions) = 0;

public slots:
    virtual bool Start() = 0;
    virtual void Abort() = 0;

signals:
    void complete();
    void failed(int error, const QString &errorString);
    void progress(qint64 bytesReceived, qint64 bytesTotal);
};

/// A new download whose request runs on `manager`, which the caller keeps alive.
KSCOMMON_EXPORT IFileDownload *CreateFileDownload(
    QNetworkAccessManager *manager, QObject *parent = nullptr);

} // namespace common::http
