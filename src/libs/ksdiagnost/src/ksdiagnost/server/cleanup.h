#pragma once

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <ksdiagnost/ksdiagnost_export.h>

namespace ks::diagnost {

/// Pruning of the diagnostic files by count and size; safe to run on any thread.
class KSDIAGNOST_EXPORT CleanUp
{
public:
    /// Archives, dumps and descriptions in the logs folder, then the crash-report database.
    static void Run(const QString &logsPath, const QString &crashDatabasePath,
        quint32 archivesMaxCount, quint32 archivesMaxSize, quint32 dumpsMaxCount,
        quint32 dumpsMaxSize);
    /// Deletes the oldest matching files until at most maxCount remain.
    static void ByCount(const QString &folder, const QString &wildcards, quint32 maxCount,
        QStringList *removed = nullptr);
    /// Deletes the oldest matching files until their sizes sum to at most maxSize MiB.
    static void BySize(const QString &folder, const QString &wildcards, quint32 maxSizeMb,
        QStringList *removed = nullptr);
    /// Keeps the newest maxCount minidumps of the database's "reports" folder and removes the
    /// attachment folders of the ones deleted.
    static void Sentry(const QString &databasePath, quint32 maxCount);
    static bool DeleteFile(QDir folder, const QFileInfo &file);
    /// Files directly in the folder (not hidden) matching one of the ";"-separated wildcards,
    /// newest first; equal times by name.
    static QFileInfoList List(const QString &folder, const QString &wildcards);
};

} // namespace ks::diagnost
