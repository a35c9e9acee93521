/*
 * Finds the client's local data folders and empties them. Current() only collects paths into a
 * Folders value; Clear() does the deleting, through RemoveFiles() for one level and RemoveDir()
 * for whole trees. A failed deletion does not stop the run, and the caller is not told of it.
 */
#include "app/datacleaner.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include "common/logger/logger.h"
#include "ksgui/app/application.h"

KS_LOG_CATEGORY("kswatchdog.app");

namespace ks::watchdog {

DataCleaner::Folders DataCleaner::Current()
{
    Folders folders;
    folders.settings = common::app::Application::settingsPath();
    folders.cache = common::app::Application::cachePath();
    folders.logs = common::app::Application::logsPath();
    folders.crashDatabase = common::app::Application::sentryBaseDatabasePath();
    folders.webCache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Without this test an empty location would give "/QtWebEngine", a folder at the file system's
    // root.
    if (!appData.isEmpty())
        folders.webPersistentCache = appData + QStringLiteral("/QtWebEngine");
    return folders;
}

void DataCleaner::Clear(const Folders &folders, common::logger::ILogger *logger)
{
    const QStringList filters = { QStringLiteral("*.*") };
    RemoveFiles(folders.settings, filters);
    RemoveDir(folders.cache);
    if (logger)
        logger->EnableFileAppenders(false);
    RemoveFiles(folders.logs, filters);
    RemoveDir(folders.crashDatabase);
    LOG_INFO() << "web cache path: " << folders.webCache;
    LOG_INFO() << "web persistent cache path: " << folders.webPersistentCache;
    if (!folders.webCache.isEmpty())
        RemoveDir(folders.webCache);
    if (!folders.webPersistentCache.isEmpty())
        RemoveDir(folders.webPersistentCache);
}

void DataCleaner::RemoveFiles(const QString &folder, const QStringList &filters)
{
    // An empty path would make QDir stand for the current directory, whose files would then be
    // deleted.
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    const QStringList names =
        dir.entryList(filters, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        dir.remove(name);
}

void DataCleaner::RemoveDir(const QString &folder)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return;
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        // The test looks anywhere in the name and covers folders too: "a.dat", "a.database" and a
        // folder "b.dat.d" with all its content stay.
        if (entry.fileName().contains(QLatin1String(".dat")))
            continue;
        // A link is removed itself; what it points to is not the client's to delete.
        if (entry.isDir() && !entry.isSymLink()) {
            // rmdir() removes only an empty folder, so the content goes first; a subfolder that
            // still holds a kept entry stays, and the result is ignored.
            RemoveDir(entry.absoluteFilePath());
            dir.rmdir(entry.fileName());
        } else if (!dir.remove(entry.fileName())) {
            LOG_INFO() << "Could not remove dir " << entry.absoluteFilePath();
        }
    }
}

} // namespace ks::watchdog
