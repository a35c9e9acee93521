/*
 * Makes a marked temporary folder for downloads and later proves from a bare path that the folder
 * is the updater's before having it removed. The two halves usually run in different processes: a
 * check run creates the folder, and the install run gets its path on the command line and removes
 * it.
 */
#include "app/downloadfolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include "common/logger/logger.h"
#include "common/shell/shell.h"

KS_LOG_CATEGORY("updater.app")

namespace ks::updater {

namespace {

// Compared as a whole by OwnedRoot, possibly in a newer updater than the one that wrote it. If
// this text or either name below changes, such folders are left in place.
const QByteArray kMarkerText = QByteArrayLiteral("Kavro updater download folder\n");

} // namespace

const QString DownloadFolder::FolderName = QStringLiteral("download");
const QString DownloadFolder::MarkerName = QStringLiteral(".updater-download");

QString DownloadFolder::Create()
{
    const QString root = common::Shell::TempPath();
    if (root.isEmpty())
        return QString();
    // QSaveFile puts the file in place only on commit, so a failed write leaves no partial marker.
    QSaveFile marker(QDir(root).filePath(MarkerName));
    if (!marker.open(QIODevice::WriteOnly) || marker.write(kMarkerText) != kMarkerText.size() ||
        !marker.commit()) {
        LOG_ERROR() << "Failed to mark temporary directory '" << root << "'!";
        return QString();
    }
    return QDir::toNativeSeparators(root + QLatin1Char('/') + FolderName);
}

QString DownloadFolder::OwnedRoot(const QString &downloadPath)
{
    // cleanPath drops a trailing separator; without that "x/download/" would have an empty file
    // name and be refused.
    const QFileInfo download(QDir::cleanPath(QDir::fromNativeSeparators(downloadPath)));
    if (download.fileName() != FolderName)
        return QString();
    const QFileInfo root(download.absolutePath());
    if (!root.isDir() || root.isSymLink() || !common::Shell::IsTempPath(root.filePath()))
        return QString();
    QFile marker(QDir(root.filePath()).filePath(MarkerName));
    if (!marker.open(QIODevice::ReadOnly) || marker.readAll() != kMarkerText)
        return QString();
    return QDir::toNativeSeparators(root.canonicalFilePath());
}

bool DownloadFolder::RemoveAfterExit(const QString &downloadPath)
{
    const QString root = OwnedRoot(downloadPath);
    if (root.isEmpty()) {
        LOG_WARN() << "Download directory '" << downloadPath
                   << "' is not the updater's own temporary directory, left in place.";
        return false;
    }
    LOG_INFO() << QStringLiteral("Removing temporary directory '%1' at exit...").arg(root);
    if (!common::Shell::RemoveAfterExit(root)) {
        LOG_ERROR() << QStringLiteral("Failed to remove directory '%1'!").arg(root);
        return false;
    }
    return true;
}

} // namespace ks::updater
