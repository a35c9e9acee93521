#pragma once

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QObject>

#include <QtPromise/QtPromise>

#include "webapi/apitransport/requestdispatcher.h"

#include <webapi/kswebapi_export.h>

class QNetworkAccessManager;
class QNetworkReply;

namespace ChatApi {

/// Fetches the auto-attendant's audio files ("/autosecretary/getFile") into a local folder and
/// answers with their paths; a file already fetched or already in the folder is answered at
/// once, without a request.
class KSWEBAPI_EXPORT Downloader : public QObject
{
    Q_OBJECT

public:
    Downloader(QNetworkAccessManager *manager, QObject *parent = nullptr);
    ~Downloader() override;

    void setCredentials(const QString &user, const QString &password);
    void setApiUrl(const QString &url);
    void setClientIdentitySource(const RequestDispatcher::ClientIdentitySource &source);
    void setTransferTimeout(int milliseconds);
    void setNetworkAccessManager(QNetworkAccessManager *manager);

    /// "Kavro Solvek" in the user's download folder unless told otherwise; made when missing.
    QString downloadFolder() const { return m_folder; }
    void setDownloadFolder(const QString &folder);
    /// Where the file of `fileId` is kept: its name keeps only safe characters of the
    /// identifier and never leaves the folder. Empty for an empty identifier.
    QString localPath(const QString &fileId) const;

    /// The local path of the file; an empty string when it could not be stored. Rejected with
    /// the reply body (a QByteArray) when the transfer fails or is cancelled, and with
    /// QtPromise::QPromiseContextException when the downloader goes first.
    QtPromise::QPromise<QString> download(const QString &fileId);
    /// Cancels the transfers of that file; their promises are rejected.
    void abort(const QString &fileId);

signals:
    void downloadProgress(const QString &fileId, qint64 bytesReceived, qint64 bytesTotal);

private:
    QString store(const QString &fileId, const QByteArray &content);

    RequestDispatcher m_dispatcher;
    QMap<QString, QString> m_files;
    QHash<QNetworkReply *, QString> m_transfers; // file identifier of each reply in flight
    QString m_folder;
};

} // namespace ChatApi
