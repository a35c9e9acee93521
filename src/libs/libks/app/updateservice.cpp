#include "libks/app/updateservice.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

#include "common/logger/logger.h"
#include "ksupdater/iupdater.h"

KS_LOG_CATEGORY("libks.updater");

namespace ks::app {

UpdateService::UpdateService(QNetworkAccessManager *network, Options options, QObject *parent)
    : IUpdateService(parent)
    , m_options(std::move(options))
    , m_updater(updater::CreateUpdater(network, this))
{
    using updater::IUpdater;
    m_updater->SetURL(m_options.channelUrl);
    m_updater->SetCheckInterval(m_options.checkIntervalSeconds);
    m_updater->SetCurrentVersion(m_options.currentVersion);
    m_updater->SetLocalPackagePath(m_options.installedFolder);
    m_updater->SetPackageName(m_options.packageName);
    m_updater->SetDownloadPath(StagingFolder());
    // Queued: each handler runs after the engine has settled in its new state.
    connect(m_updater, &IUpdater::localUpdateVerificationFinished, this, &UpdateService::OnVerified,
        Qt::QueuedConnection);
    connect(m_updater, &IUpdater::actual, this, &UpdateService::OnActual, Qt::QueuedConnection);
    connect(m_updater, &IUpdater::failed, this, &UpdateService::OnFailed, Qt::QueuedConnection);
    connect(m_updater, &IUpdater::checkError, this, &UpdateService::OnFailed, Qt::QueuedConnection);
    connect(m_updater, &IUpdater::updateAvailable, this, &UpdateService::OnEngineUpdateAvailable,
        Qt::QueuedConnection);
    // The same version with other files is offered like a new one.
    connect(m_updater, &IUpdater::updateRequered, this, &UpdateService::OnEngineUpdateAvailable,
        Qt::QueuedConnection);
    connect(
        m_updater, &IUpdater::finished, this, &UpdateService::OnDownloaded, Qt::QueuedConnection);
    connect(m_updater, &IUpdater::error, this, [](int code, const QString &text) {
        LOG_WARN() << "Update engine error:" << code << text;
    });
    // Back to waiting for the next periodic check after every result.
    connect(m_updater, &IUpdater::actual, m_updater, &IUpdater::Wait);
    connect(m_updater, &IUpdater::canceled, m_updater, &IUpdater::Wait);
    connect(m_updater, &IUpdater::failed, m_updater, &IUpdater::Wait);
    if (!m_options.channelUrl.isEmpty() && m_options.firstCheckDelayMs >= 0) {
        QTimer::singleShot(m_options.firstCheckDelayMs, m_updater, &IUpdater::Check);
    }
}

UpdateService::~UpdateService() = default;

QString UpdateService::IndexFile() const
{
    return QDir::cleanPath(m_options.downloadFolder) + QStringLiteral(".xml");
}

QString UpdateService::StagingFolder() const
{
    if (m_options.downloadFolder.isEmpty())
        return QString();
    return QDir::cleanPath(m_options.downloadFolder) + QStringLiteral(".part");
}

bool UpdateService::AutoUpdateEnabled() const
{
    return !m_options.autoUpdateEnabled || m_options.autoUpdateEnabled();
}

bool UpdateService::HasDownload() const
{
    // A folder without its index is a download that never finished.
    return !m_options.downloadFolder.isEmpty() && QFileInfo::exists(IndexFile()) &&
        QFileInfo(m_options.downloadFolder).isDir();
}

bool UpdateService::PerformAutoUpdate()
{
    if (m_verifying)
        return true;
    if (!HasDownload() || !AutoUpdateEnabled())
        return false;
    LOG_INFO() << "Verifying local update package" << m_options.downloadFolder << "with XML"
               << IndexFile();
    if (m_updater->VerifyLocalUpdate(m_options.downloadFolder, IndexFile())) {
        m_verifying = true;
        return true;
    }
    LOG_ERROR() << "Local update verification failed";
    ForgetDownload();
    return false;
}

void UpdateService::CheckAutoUpdate()
{
    if (PerformAutoUpdate())
        return;
    ForgetDownload();
    emit localUpdateNotAvailable();
}

void UpdateService::OnVerified(bool verified)
{
    if (!m_verifying)
        return;
    m_verifying = false;
    if (verified) {
        LOG_INFO() << "Updating version from downloaded package" << m_options.downloadFolder;
        if (m_options.installDownloaded && m_options.installDownloaded(m_options.downloadFolder))
            return;
    } else {
        LOG_ERROR() << "Local update verification failed";
    }
    ForgetDownload();
    emit localUpdateNotAvailable();
    // A confirmed update falls back to the installed updater program.
    if (m_confirmed)
        UpdateThroughUpdater();
}

void UpdateService::ForgetDownload()
{
    // A partial or refused package is never taken up later.
    if (m_options.downloadFolder.isEmpty())
        return;
    QDir folder(m_options.downloadFolder);
    if (folder.exists() && !folder.removeRecursively())
        LOG_ERROR() << "Local update dir remove failed" << m_options.downloadFolder;
    QFile::remove(IndexFile());
}

void UpdateService::CheckUpdate()
{
    if (m_options.channelUrl.isEmpty())
        return;
    m_manualCheck = true;
    QMetaObject::invokeMethod(m_updater, &updater::IUpdater::Check, Qt::QueuedConnection);
}

void UpdateService::SetNotices(
    std::function<void(const QString &title, const QString &text)> showInfo,
    std::function<void(const QString &text)> showError)
{
    m_options.showInfo = std::move(showInfo);
    m_options.showError = std::move(showError);
}

void UpdateService::OnActual()
{
    LOG_INFO() << "The installed version is the current one";
    if (!m_manualCheck)
        return;
    m_manualCheck = false;
    // An information, not a dialog that holds the window.
    if (m_options.showInfo) {
        m_options.showInfo(
            tr("Проверка обновлений"), tr("Вы используете актуальную версию программы."));
    }
    emit actualVersionUsed();
}

void UpdateService::OnFailed()
{
    m_downloading = false; // a failed download is not taken for a later success
    if (!m_manualCheck)
        return;
    m_manualCheck = false;
    if (m_options.showError)
        m_options.showError(
            tr("Не удалось проверить обновления. Попробуйте повторить попытку позже."));
    emit checkUpdateVersionFailed();
}

void UpdateService::OnEngineUpdateAvailable()
{
    const QString version = m_updater->AvailableVersion();
    LOG_INFO() << "Update available:" << version;
    if (AutoUpdateEnabled() && !m_options.downloadFolder.isEmpty()) {
        if (m_manualCheck && m_options.showInfo) {
            m_options.showInfo(tr("Обновление до версии %1").arg(version),
                tr("Выполняется загрузка обновления..."));
        }
        m_downloading = true;
        m_updater->Download();
        return;
    }
    m_manualCheck = false;
    emit updateAvailable(version);
}

void UpdateService::OnDownloaded()
{
    if (!m_downloading)
        return;
    m_downloading = false;
    m_manualCheck = false;
    const QString target = m_options.downloadFolder;
    const QString staging = m_updater->DownloadPath();
    const QFileInfo existing(target);
    if (existing.isDir() && !QDir(target).removeRecursively()) {
        LOG_ERROR() << "failed to remove dir" << existing.absoluteFilePath();
        return;
    }
    if (existing.exists() && !existing.isDir() && !QFile::remove(target)) {
        LOG_ERROR() << "failed to remove file" << existing.absoluteFilePath();
        return;
    }
    QFile::remove(IndexFile());
    if (QFileInfo::exists(target) || !QDir().rename(staging, target)) {
        LOG_ERROR() << "failed to move" << staging << "->" << target;
        return;
    }
    // The index is written last: it marks the folder as a whole download.
    QFile index(IndexFile());
    if (!index.open(QIODevice::WriteOnly) || index.write(m_updater->PackageXML().toUtf8()) < 0 ||
        !index.flush()) {
        LOG_ERROR() << "Failed to write update package XML" << index.fileName()
                    << index.errorString();
        index.close();
        ForgetDownload();
        return;
    }
    index.close();
    emit updateAvailable(m_updater->AvailableVersion());
}

void UpdateService::OnUpdateConfirm()
{
    m_confirmed = true;
    QMetaObject::invokeMethod(this, &UpdateService::Update, Qt::QueuedConnection);
}

void UpdateService::Update()
{
    if (!PerformAutoUpdate())
        UpdateThroughUpdater();
}

void UpdateService::UpdateThroughUpdater()
{
    LOG_INFO() << "Updating version...";
    if (m_options.updateApplication)
        m_options.updateApplication();
}

void UpdateService::OnCancelUpdateVersion()
{
    m_downloading = false;
    ForgetDownload();
    m_updater->Cancel();
}

void UpdateService::SetChannel(const QString &channel)
{
    const auto found = m_options.channels.constFind(channel);
    if (channel.isEmpty() || found == m_options.channels.cend()) {
        LOG_ERROR() << "Bad update channel name:" << channel;
        return;
    }
    m_updater->SetURL(found.value());
}

} // namespace ks::app
