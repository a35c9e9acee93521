#pragma once

#include <QtCore/QDir>
#include <QtCore/QList>
#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace common {

/// What the programs need of the desktop shell and of other processes: the user's
/// folders, file and folder copying, shortcuts, showing a file in the file manager,
/// finding, waiting for and killing processes, detached starts and removal of a folder
/// after the program has exited. Static operations only; safe on any thread.
class KSCOMMON_EXPORT Shell
{
public:
    /// The user's application-data folder, created when missing.
    static QString AppPath();
    /// The user's desktop folder, created when missing.
    static QString DesktopPath();
    /// The folder of the user's menu entries, created when missing.
    static QString StartMenuPath();
    /// AppPath + "/Microsoft/Internet Explorer/Quick Launch", native; there is no quick
    /// launch bar on this desktop (see IsQuickLaunchAvailable).
    static QString QuickLaunchPath();
    static bool IsQuickLaunchAvailable();
    static bool Is64BitSystem();
    /// A new private folder "ZAVEZ_<yyyyMMddHHmmss>_<counter>_<random>" in the temporary
    /// folder, created (owner only) so that nobody can take its name first; the counter
    /// starts at 100 and grows with every call. Empty when it cannot be created.
    static QString TempPath();
    /// Whether a folder is one that TempPath made, in this or an earlier process of this user.
    static bool IsTempPath(const QString &folder);
    /// The system's first interface language ("ru-RU"), else the locale name ("ru_RU").
    static QString LocaleName();
    /// The folder of the running program's executable, also before an application
    /// object exists; empty when it cannot be read.
    static QString applicationDirPath();

    static bool Copy(const QString &source, const QString &destination, bool overwrite);
    static bool Copy(const QList<QString> &files, const QString &sourceDir, const QString &destDir,
        bool overwrite);
    static bool CopyDir(const QString &source, const QString &destination, QDir::Filters filters,
        bool ignoreFileErrors);
    static bool MoveDir(const QString &source, const QString &destination);
    static QList<QString> ScanFiles(const QString &folder, const QList<QString> &nameFilters);

    /// Writes a desktop entry that starts target with the arguments (split like a command
    /// line) in workingDir, at ShortcutFilePath(shortcutPath), overwriting.
    static bool CreateShortcut(const QString &target, const QString &workingDir,
        const QString &arguments, const QString &shortcutPath, const QString &description,
        const QString &appUserModelId);
    /// The file CreateShortcut writes for a link path: a ".lnk" suffix becomes ".desktop",
    /// and ".desktop" is appended to any other name that lacks it.
    static QString ShortcutFilePath(const QString &shortcutPath);
    /// Shows the file or folder selected in the file manager; false when the path does not
    /// exist or nothing could show it.
    static bool ShowFile(const QString &path);
    /// Removes the folder about five seconds later from a separate process, so that it
    /// goes after this program exits. Only the program's own folder, a folder TempPath made
    /// in this process, and folders inside those are accepted. True when the folder does
    /// not exist or the removal was started.
    static bool RemoveAfterExit(const QString &folder);

    /// Processes are matched by the full path of their executable, among the current
    /// user's processes other than this one; a bare file name matches nothing.
    static bool ProcessExists(const QString &executable);
    /// 0 when none ran or all were killed, -1 otherwise.
    static int ProcessKill(const QString &executable);
    /// 0 when none runs or all ended in time, 1 on time-out (-1 milliseconds: no limit).
    static int ProcessWait(const QString &executable, int milliseconds);
    /// Full paths of the files loaded into this process whose path contains `part`.
    static QList<QString> ProcessModules(const QString &part);
    static bool ProcessStartDetached(
        const QString &program, const QList<QString> &arguments, const QString &workingDir);

    /// There are no in-process components to register here: nothing is loaded and the
    /// result is E_NOINTERFACE (0x80004002).
    static quint32 RegisterComponent(const QString &library, bool admin);
    static quint32 UnregisterComponent(const QString &library, bool admin);
};

} // namespace common
