#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace common::logger {
class ILogger;
}

namespace ks::watchdog {

/// Deletes the client's local data: only the folders it is given, which are the data
/// folder's own and the program's web caches.
class DataCleaner
{
public:
    struct Folders
    {
        QString settings;
        QString cache;
        QString logs;
        QString crashDatabase;
        QString webCache;
        QString webPersistentCache;
    };

    /// The folders of the current data folder and of this program's web engine.
    static Folders Current();
    /// Empties the folders: the settings and logs folders lose the files matching "*.*"
    /// directly inside them, the others are emptied except for ".dat" entries. The logger's
    /// files are closed first so that the logs can go.
    static void Clear(const Folders &folders, common::logger::ILogger *logger);
    /// Deletes the files of the folder that match the filters; nothing recursive.
    static void RemoveFiles(const QString &folder, const QStringList &filters);
    /// Empties the folder, keeping entries whose name contains ".dat".
    static void RemoveDir(const QString &folder);
};

} // namespace ks::watchdog
