#include "ksdiagnost/server/cleanup.h"

#include <algorithm>

#include <QtCore/QDateTime>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("ksdiagnost.server");

namespace ks::diagnost {

namespace {
constexpr quint32 kMebibyte = 1048576;
} // namespace

QFileInfoList CleanUp::List(const QString &folder, const QString &wildcards)
{
    const QStringList patterns = wildcards.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QFileInfoList files = QDir(folder).entryInfoList(patterns, QDir::Files | QDir::NoSymLinks);
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime aTime = a.lastModified();
        const QDateTime bTime = b.lastModified();
        if (aTime != bTime)
            return aTime > bTime;
        return a.fileName() < b.fileName();
    });
    return files;
}

bool CleanUp::DeleteFile(QDir folder, const QFileInfo &file)
{
    LOG_DEBUG() << "deleting file: " << file.fileName() << ", time: "
                << file.lastModified().toLocalTime().toString(
                       QStringLiteral("yyyy.MM.dd HH:mm:ss:zzz"));
    if (folder.remove(file.fileName()))
        return true;
    LOG_ERROR() << "Can't delete file: " << file.fileName();
    return false;
}

void CleanUp::ByCount(
    const QString &folder, const QString &wildcards, quint32 maxCount, QStringList *removed)
{
    LOG_DEBUG() << "CleanUpByCount(): wildCards='" << wildcards << "', maxFilesCount=" << maxCount;
    QFileInfoList files = List(folder, wildcards);
    if (files.isEmpty()) {
        LOG_DEBUG() << "Files '" << wildcards << "' not found!";
        return;
    }
    QDir dir(folder);
    while (quint32(files.size()) > maxCount) {
        const QFileInfo oldest = files.takeLast();
        DeleteFile(dir, oldest);
        if (removed)
            removed->append(oldest.fileName());
    }
}

void CleanUp::BySize(
    const QString &folder, const QString &wildcards, quint32 maxSizeMb, QStringList *removed)
{
    LOG_DEBUG() << "CleanUpBySize(): wildCards='" << wildcards << "', maxSizeInMB=" << maxSizeMb;
    QFileInfoList files = List(folder, wildcards);
    if (files.isEmpty()) {
        LOG_DEBUG() << "Files '" << wildcards << "' not found!";
        return;
    }
    quint64 total = 0;
    for (const QFileInfo &file : std::as_const(files))
        total += quint64(file.size());
    LOG_DEBUG() << "found " << files.size() << " files, total size=" << total;
    // Limits of 4096 MiB and more are held whole rather than wrapped round.
    const quint64 limit = quint64(maxSizeMb) * kMebibyte;
    QDir dir(folder);
    while (!files.isEmpty() && total > limit) {
        const QFileInfo oldest = files.takeLast();
        total -= quint64(oldest.size());
        DeleteFile(dir, oldest);
        if (removed)
            removed->append(oldest.fileName());
    }
}

void CleanUp::Sentry(const QString &databasePath, quint32 maxCount)
{
    LOG_INFO() << "Cleaning up Sentry database - " << databasePath;
    const QString attachments = databasePath + QDir::separator() + QStringLiteral("attachments");
    const QString reports = databasePath + QDir::separator() + QStringLiteral("reports");
    QStringList removed;
    ByCount(reports, QStringLiteral("*.dmp"), maxCount, &removed);
    for (const QString &file : std::as_const(removed)) {
        const QString folder = attachments + QDir::separator() +
            QFileInfo(file).fileName().section(QLatin1Char('.'), 0, 0);
        QDir dir(folder);
        if (!dir.exists())
            continue;
        LOG_INFO() << "Removing Sentry attachment dir - " << folder;
        if (!dir.removeRecursively())
            LOG_ERROR() << "Failed to remove Sentry attachment dir - " << folder;
    }
}

void CleanUp::Run(const QString &logsPath, const QString &crashDatabasePath,
    quint32 archivesMaxCount, quint32 archivesMaxSize, quint32 dumpsMaxCount, quint32 dumpsMaxSize)
{
    LOG_INFO() << "Cleaning up dumps directory...";
    LOG_INFO() << "Scaning for archives...";
    ByCount(logsPath, QStringLiteral("*.7z"), archivesMaxCount);
    BySize(logsPath, QStringLiteral("*.7z"), archivesMaxSize);
    ByCount(logsPath, QStringLiteral("*.zip"), archivesMaxCount);
    BySize(logsPath, QStringLiteral("*.zip"), archivesMaxSize);
    LOG_INFO() << "Scaning for dumps...";
    ByCount(logsPath, QStringLiteral("*.dmp"), dumpsMaxCount);
    ByCount(logsPath, QStringLiteral("*.rpt"), dumpsMaxCount);
    BySize(logsPath, QStringLiteral("*.dmp;*.rpt"), dumpsMaxSize);
    Sentry(crashDatabasePath, dumpsMaxCount);
}

} // namespace ks::diagnost
