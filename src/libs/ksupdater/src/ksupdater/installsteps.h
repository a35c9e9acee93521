#pragma once

#include <QtCore/QString>

#include "ksupdater/file.h"

namespace updater {

/// The steps of preparation and installation that run on the engine's own thread, without
/// a worker: creating links and renaming folders. Each logs after `prefix` (the state name)
/// and reports how it ended.
class InstallSteps
{
public:
    struct Outcome
    {
        int code = 0; // 0: done
        QString text;
        bool ok() const { return code == 0; }
    };

    static constexpr int BackupFailed = 600407;
    static constexpr int SymlinkFailed = 600408;
    static constexpr int RestoreFailed = 600409;
    static constexpr int Restored = 600410;

    InstallSteps() = delete;

    /// Creates each link below `root`, replacing whatever is at its path; a link whose way
    /// passes a link on disk, or that would lead out of `root` through the links there,
    /// fails the step before anything is touched.
    static Outcome CreateSymlinks(
        const FileList &links, const QString &root, const QString &prefix);
    /// Renames the installed folder to the backup folder; a missing installed folder is no
    /// error.
    static Outcome Backup(const QString &installed, const QString &backup, const QString &prefix);
    /// Renames the backup folder back; success is reported as Restored, the update having
    /// failed.
    static Outcome Restore(const QString &backup, const QString &installed, const QString &prefix);
};

} // namespace updater
