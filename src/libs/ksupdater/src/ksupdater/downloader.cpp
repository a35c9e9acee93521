#include "ksupdater/downloader.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

#include "common/http/filedownload.h"
#include "common/logger/logger.h"
#include "ksupdater/pathrules.h"

KS_LOG_CATEGORY("ksupdater.download")

namespace updater {

namespace {

constexpr quint32 kMaxDownloadsLimit = 16;
constexpr quint32 kAttempts = 3;
// The file download's own code and text for a file that is not the one the index lists.
constexpr int kVerificationFailed = 900103;
const char kVerificationFailedText[] = "Download verification failed!";

} // namespace

Downloader::Downloader(QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
{
    LOG_INFO() << "created, maximum downloads: " << m_maxDownloads << ".";
}

Downloader::~Downloader()
{
    Abort();
}

void Downloader::SetRetryDelay(int milliseconds)
{
    m_retryDelayMs = milliseconds;
}

void Downloader::SetURL(const QString &url)
{
    m_url = url;
    LOG_DEBUG() << "URL: '" << url << "'.";
}

QString Downloader::URL() const
{
    return m_url;
}

void Downloader::SetDownloadPath(const QString &path)
{
    m_downloadPath = path;
    LOG_DEBUG() << "Download path: '" << path << "'.";
}

QString Downloader::DownloadPath() const
{
    return m_downloadPath;
}

void Downloader::SetMaxDownloads(quint32 count)
{
    if (count < 1 || count > kMaxDownloadsLimit) {
        LOG_ERROR() << "Can't set maximum downloads to : " << count << ", reset to default value.";
        count = DefaultMaxDownloads;
    }
    m_maxDownloads = count;
    LOG_DEBUG() << "Maximum downloads: " << count << ".";
}

quint32 Downloader::MaxDownloads() const
{
    return m_maxDownloads;
}

void Downloader::SetFiles(const FileList &files)
{
    if (files.isEmpty())
        LOG_WARN() << "Trying to set empty list of files to be download!";
    m_files = files;
}

const FileList &Downloader::GetFiles() const
{
    return m_files;
}

bool Downloader::Start()
{
    m_queue = m_files;
    if (m_queue.isEmpty()) {
        LOG_ERROR() << "Trying to start with empty list of files!";
        return true;
    }
    SendRequest();
    return true;
}

void Downloader::Abort()
{
    if (m_running.isEmpty())
        return;
    const QSet<common::http::IFileDownload *> running = std::exchange(m_running, {});
    for (common::http::IFileDownload *download : running) {
        download->disconnect(this);
        delete download;
    }
    emit failed(UserAbort, QStringLiteral("User abort download!"));
}

void Downloader::SendRequest()
{
    LOG_DEBUG() << "Sending download requests...";
    while (!m_queue.isEmpty() && quint32(m_running.size()) < m_maxDownloads) {
        common::http::IFileDownload *download = CreateDownload(m_queue.first());
        if (!download) {
            emit failed(
                DownloadNotCreated, QStringLiteral("Failed to create file download request."));
            return;
        }
        m_queue.removeFirst();
        m_running.insert(download);
    }
}

common::http::IFileDownload *Downloader::CreateDownload(const File &file)
{
    // The name becomes a path below the download folder: never one that leaves it.
    const QString target = PathRules::PathInside(m_downloadPath, file.Name());
    if (target.isEmpty()) {
        LOG_CRIT() << "Refusing to download unsafe file name '" << file.Name() << "'.";
        return nullptr;
    }
    // A link left in the folder would take the file, or its part file, somewhere else.
    const QString onTheWay = PathRules::LinkOnTheWay(m_downloadPath, file.Name());
    if (!onTheWay.isEmpty() || QFileInfo(target + QLatin1String(".part")).isSymLink()) {
        LOG_CRIT() << "Refusing to download '" << file.Name() << "' through the symlink '"
                   << (onTheWay.isEmpty() ? file.Name() + QLatin1String(".part") : onTheWay)
                   << "'.";
        return nullptr;
    }
    common::http::IFileDownload *download = common::http::CreateFileDownload(m_manager, this);
    if (!download) {
        LOG_CRIT() << "Failed to create file download for file '" << file.Name() << "'.";
        return nullptr;
    }
    connect(download, &common::http::IFileDownload::complete, this,
        &Downloader::OnFileDownloadComplete);
    connect(
        download, &common::http::IFileDownload::failed, this, &Downloader::OnFileDownloadFailed);
    // A server that sends more than the index declares is cut off as soon as it does.
    const qint64 size = qint64(file.Size());
    connect(download, &common::http::IFileDownload::progress, this,
        [this, download, size](qint64 received, qint64 total) {
            if (received > size || total > size)
                OnFileTooLarge(download);
        });
    if (m_retryDelayMs >= 0) {
        if (auto *verified = qobject_cast<common::http::FileDownload *>(download))
            verified->SetRetryDelay(m_retryDelayMs);
    }

    const QString base = m_url.endsWith(QLatin1Char('/')) ? m_url : m_url + QLatin1Char('/');
    download->SetAttemptCount(kAttempts);
    download->SetUrl(QUrl(base + file.Name(), QUrl::TolerantMode));
    download->SetFilePath(target);
    download->SetMD5(file.MD5());
    download->SetSize(qint64(file.Size()));
    // The index may make a file executable, never writable by others than its owner.
    download->SetPermissions(
        file.Permissions() & ~(QFileDevice::WriteGroup | QFileDevice::WriteOther));
    // The MD5 comes from the index; the files may come from any server, but a verified one.
    download->SetIgnoreSSLErrors(false);

    LOG_INFO() << "Trying to start download file '" << file.Name() << "'...";
    if (!download->Start()) {
        LOG_CRIT() << "Can't start download file '" << file.Name() << "'!";
        Release(download);
        return nullptr;
    }
    return download;
}

void Downloader::Release(common::http::IFileDownload *download)
{
    m_running.remove(download);
    download->disconnect(this);
    download->deleteLater();
}

void Downloader::OnFileDownloadComplete()
{
    auto *download = qobject_cast<common::http::IFileDownload *>(sender());
    if (!download) {
        LOG_ERROR() << "DownloadComplete() - File download is null!";
    } else {
        Release(download);
        emit progress(int(m_files.size() - m_running.size() - m_queue.size()), int(m_files.size()));
    }
    if (!m_queue.isEmpty()) {
        SendRequest();
        return;
    }
    if (m_running.isEmpty()) {
        LOG_INFO() << "Download complete!";
        emit complete();
    }
}

void Downloader::OnFileTooLarge(common::http::IFileDownload *download)
{
    if (!m_running.contains(download))
        return;
    LOG_ERROR() << "'" << download->FilePath()
                << "' is larger than the index declares, download stopped.";
    download->Abort();
    Release(download);
    emit failed(kVerificationFailed, QString::fromLatin1(kVerificationFailedText));
}

void Downloader::OnFileDownloadFailed(int error, const QString &errorString)
{
    auto *download = qobject_cast<common::http::IFileDownload *>(sender());
    if (download)
        Release(download);
    else
        LOG_ERROR() << "DownloadFailed() - File download is null!";
    emit failed(error, errorString);
}

} // namespace updater
