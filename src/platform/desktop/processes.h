#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "desktop/desktop_export.h"

namespace desktop {

/// One running process as /proc shows it.
struct KSDESKTOP_EXPORT ProcessInfo
{
    qint64 pid = 0;
    qint64 parentPid = 0;
    /// Real user id of the process.
    uint userId = 0;
    /// Start time in clock ticks after boot; tells a reused pid from the process seen.
    quint64 startTime = 0;
    /// Full path of the executable; empty when it cannot be read (another user's
    /// process). A replaced or deleted file still gives the path it ran from.
    QString executable;
};

/// Processes of the system, read from /proc, and their termination.
class KSDESKTOP_EXPORT Processes
{
public:
    /// Every live process (ended ones waiting to be reaped are left out), by pid.
    static QList<ProcessInfo> List();
    /// Live processes of the current user, other than this process, whose executable is
    /// the file at executablePath, at most `capacity` of them (all when negative).
    /// Only an absolute path can match; a bare file name matches nothing. With parentPid
    /// of 0 or more, only that process's children count.
    static QList<ProcessInfo> Find(
        const QString &executablePath, int capacity = -1, qint64 parentPid = -1);
    /// Whether the process seen is still alive (same pid and start time, not ended).
    static bool IsAlive(const ProcessInfo &process);
    /// Kills the process at once (SIGKILL), as a forced termination does; refuses pids
    /// below 1 and this process. True when the signal was delivered.
    static bool Terminate(qint64 pid);

    static qint64 CurrentPid();
    static uint CurrentUserId();
    /// Full path of the process's executable, or empty when it cannot be read.
    static QString ExecutablePath(qint64 pid);
    /// Files mapped into this process (the program and its libraries), in the order of
    /// their first mapping, each once.
    static QStringList LoadedFiles();
};

} // namespace desktop
