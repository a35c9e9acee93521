#pragma once

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>

#include "ksupdater/file.h"
#include "ksupdater/ksupdater_export.h"

class QNetworkAccessManager;

namespace common::http {
class IFileDownload;
}

namespace updater {

/// Downloads file records from a build's base address into a folder, several at a time;
/// each file is checked against its record's size and MD5 before it counts as done, and a
/// transfer that passes the record's size is stopped at once.
class KSUPDATER_EXPORT Downloader : public QObject
{
    Q_OBJECT

public:
    static constexpr int DownloadNotCreated = 600500;
    static constexpr int UserAbort = 600502;
    static constexpr quint32 DefaultMaxDownloads = 4;

    Downloader(QNetworkAccessManager *manager, QObject *parent = nullptr);
    ~Downloader() override;

    /// Pause between the tries of one file, 5000 ms unless set.
    void SetRetryDelay(int milliseconds);

public slots:
    virtual void SetURL(const QString &url);
    virtual QString URL() const;
    virtual void SetDownloadPath(const QString &path);
    virtual QString DownloadPath() const;
    /// 1 to 16; anything else becomes the default.
    virtual void SetMaxDownloads(quint32 count);
    virtual quint32 MaxDownloads() const;
    virtual void SetFiles(const updater::FileList &files);
    virtual const FileList &GetFiles() const;
    virtual bool Start();
    /// Stops every running download; reports `failed` with UserAbort when any ran.
    virtual void Abort();

signals:
    /// Files finished and files in all.
    void progress(int current, int total);
    void complete();
    void failed(int error, const QString &errorString);

private slots:
    void OnFileDownloadComplete();
    void OnFileDownloadFailed(int error, const QString &errorString);

private:
    void SendRequest();
    common::http::IFileDownload *CreateDownload(const File &file);
    void Release(common::http::IFileDownload *download);
    void OnFileTooLarge(common::http::IFileDownload *download);

    QNetworkAccessManager *m_manager;
    QString m_url;
    QString m_downloadPath;
    FileList m_files;
    FileList m_queue;
    QSet<common::http::IFileDownload *> m_running;
    quint32 m_maxDownloads = DefaultMaxDownloads;
    int m_retryDelayMs = -1;
};

} // namespace updater
