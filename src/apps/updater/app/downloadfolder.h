#pragma once

#include <QtCore/QString>

namespace ks::updater {

/// The updater's own download folder: "download" inside a fresh private temporary folder,
/// which a marker file names as the updater's. Only such a folder is ever removed, so a
/// download path given on the command line can never make the updater delete anything
/// else.
class DownloadFolder
{
public:
    static const QString FolderName; // "download"
    static const QString MarkerName;

    DownloadFolder() = delete;

    /// Makes a new temporary folder with the marker and returns the download folder
    /// inside it (not yet created); empty when the temporary folder cannot be made.
    static QString Create();
    /// The temporary folder around downloadPath when the updater made it: directly in the
    /// system's temporary folder, not a link, and marked. Empty otherwise.
    static QString OwnedRoot(const QString &downloadPath);
    /// Has the owned temporary folder removed after this process has ended; false when
    /// the folder is not provably the updater's or the removal could not be started.
    static bool RemoveAfterExit(const QString &downloadPath);
};

} // namespace ks::updater
