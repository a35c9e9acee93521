#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include "webapi/apitransport/requestdispatcher.h"

#include <webapi/kswebapi_export.h>

class QNetworkAccessManager;
class QNetworkReply;

namespace ChatApi {

/// Sends local audio files to the service as new auto-attendant melodies ("/product/addMelody",
/// a multipart form) and reports progress and outcome through its signals, once per upload.
/// A file can be uploaded again once its last upload has ended.
class KSWEBAPI_EXPORT Uploader : public QObject
{
    Q_OBJECT

public:
    /// One upload in progress.
    struct Upload
    {
        QString filePath; // as the caller gave it
        QPointer<QNetworkReply> reply;
    };

    Uploader(QNetworkAccessManager *manager, QObject *parent = nullptr);
    /// Cancels the uploads still running, without a signal.
    ~Uploader() override;

    void setCredentials(const QString &user, const QString &password);
    void setApiUrl(const QString &url);
    void setTransferTimeout(int milliseconds);
    void setNetworkAccessManager(QNetworkAccessManager *manager);

    /// `name`, when given, becomes the melody's name.
    void upload(const QString &filePath, const QString &name);
    /// Cancels that file's upload; it then ends with uploadError.
    void abort(const QString &filePath);
    bool isUploading(const QString &filePath) const { return m_uploadsByFile.contains(filePath); }

signals:
    void uploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void uploadError(const QString &error);
    void uploadSuccess();

private:
    void onError(const QPointer<QNetworkReply> &reply);
    void onFinished(const QPointer<QNetworkReply> &reply);
    void finish(const QSharedPointer<Upload> &upload);

    RequestDispatcher m_dispatcher;
    QMap<QString, QSharedPointer<Upload>> m_uploadsByFile;
    QMap<QNetworkReply *, QSharedPointer<Upload>> m_uploadsByReply;
};

} // namespace ChatApi
