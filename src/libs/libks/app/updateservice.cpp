#include "libks/app/updateservice.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include "common/logger/logger.h"
#include "ksupdater/iupdater.h"

KS_LOG_CATEGORY("update");

namespace ks::app {

UpdateService::UpdateService(QNetworkAccessManager *network, Options options, QObject *parent)
    : IUpdateService(parent)
    , m_options(std::move(options))
    , m_updater(updater::CreateUpdater(network, this))
{
    m_updater->SetURL(m_options.channelUrl);
    m_updater->SetDownloadPath(m_options.downloadFolder);
    m_updater->SetCurrentVersion(m_options.currentVersion);
    m_updater->SetPackageName(m_options.packageName);
    m_updater->SetLocalPackagePath(m_options.installedFolder);
    connect(m_updater, &updater::IUpdater::localUpdateVerificationFinished, this,
        &UpdateService::OnVerified);
    connect(m_updater, &updater::IUpdater::updateAvailable, this, [this] {
        LOG_INFO() << "Update available:" << m_updater->AvailableVersion();
        emit updateAvailable(m_updater->AvailableVersion());
    });
    connect(m_updater, &updater::IUpdater::actual, this,
        [] { LOG_INFO() << "The installed version is the current one"; });
    connect(m_updater, &updater::IUpdater::error, this, [](int code, const QString &text) {
        LOG_WARN() << "Update check failed:" << code << text;
    });
}

UpdateService::~UpdateService() = default;

QString UpdateService::IndexFile() const
{
    return QDir::cleanPath(m_options.downloadFolder) + QStringLiteral(".xml");
}

void UpdateService::CheckAutoUpdate()
{
    if (m_verifying)
        return;
    const bool waiting = !m_options.downloadFolder.isEmpty() && QFile::exists(IndexFile()) &&
        QDir(m_options.downloadFolder).exists();
    if (waiting && m_updater->VerifyLocalUpdate(m_options.downloadFolder, IndexFile())) {
        m_verifying = true;
        return;
    }
    ForgetDownload();
    emit localUpdateNotAvailable();
}

void UpdateService::OnVerified(bool verified)
{
    if (!m_verifying)
        return;
    m_verifying = false;
    if (verified && m_options.installDownloaded &&
        m_options.installDownloaded(m_options.downloadFolder))
        return;
    LOG_INFO() << "Downloaded update" << (verified ? "not installed" : "failed verification");
    ForgetDownload();
    emit localUpdateNotAvailable();
}

void UpdateService::ForgetDownload()
{
    // A partial or refused package is never taken up later.
    if (!m_options.downloadFolder.isEmpty() && QDir(m_options.downloadFolder).exists())
        QDir(m_options.downloadFolder).removeRecursively();
    if (!m_options.downloadFolder.isEmpty())
        QFile::remove(IndexFile());
}

void UpdateService::CheckUpdate()
{
    if (m_options.channelUrl.isEmpty())
        return;
    m_updater->Check();
}

} // namespace ks::app
