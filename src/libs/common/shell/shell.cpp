#include "common/shell/shell.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QMutex>
#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <atomic>

#include <unistd.h>

#include "common/logger/logger.h"
#include "common/shell/filetree.h"
#include "desktop/desktopentry.h"
#include "desktop/filemanager.h"
#include "desktop/processes.h"
#include "desktop/specialfolders.h"

KS_LOG_CATEGORY("common.shell");

namespace common {

namespace {

constexpr quint32 kNoInterface = 0x80004002;
constexpr int kProcessCapacity = 64;

QString madeFolder(const QString &path)
{
    if (path.isEmpty())
        return {};
    QDir().mkpath(path);
    return QDir::toNativeSeparators(path);
}

// Links may lead a folder back into itself; each real folder is entered once.
void scanFolder(const QString &folder, const QList<QString> &nameFilters, QSet<QString> &visited,
    QList<QString> &result)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.insert(canonical);
    const QFileInfoList entries = QDir(folder).entryInfoList(
        nameFilters, QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir())
            scanFolder(entry.absoluteFilePath(), nameFilters, visited, result);
        else
            result.append(entry.absoluteFilePath());
    }
}

QList<desktop::ProcessInfo> findProcesses(const QString &executable, int capacity)
{
    if (executable.isEmpty())
        return {};
    // A bare name would match any program of that name, someone else's copy included.
    if (!QDir::isAbsolutePath(executable)) {
        LOG_WARN() << "Process lookup needs a full path, not '" << executable << "'";
        return {};
    }
    return desktop::Processes::Find(QDir::fromNativeSeparators(executable), capacity);
}

bool isInside(const QString &path, const QString &root)
{
    return !root.isEmpty() && root != QLatin1String("/") &&
        (path == root || path.startsWith(root + QLatin1Char('/')));
}

// The folders TempPath made in this process, canonical.
class MadeFolders
{
public:
    void add(const QString &folder)
    {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        QMutexLocker lock(&m_mutex);
        if (!canonical.isEmpty())
            m_folders.insert(canonical);
    }
    bool holds(const QString &canonicalFolder) const
    {
        QMutexLocker lock(&m_mutex);
        return std::any_of(m_folders.cbegin(), m_folders.cend(),
            [&](const QString &made) { return isInside(canonicalFolder, made); });
    }

private:
    mutable QMutex m_mutex;
    QSet<QString> m_folders;
};

MadeFolders &madeFolders()
{
    static MadeFolders folders;
    return folders;
}

// TempPath marks its folders, so that a later process of ours (an updater copy run from one)
// knows the folder as the shell's own.
const QString kTempPrefix = QStringLiteral("ZAVEZ_");
const QString kTempMarker = QStringLiteral(".ks-shell-temp");

bool isShellTempFolder(const QString &canonicalFolder)
{
    const QFileInfo folder(canonicalFolder);
    const QString temp = QFileInfo(desktop::SpecialFolders::Temp()).canonicalFilePath();
    if (temp.isEmpty() || folder.absolutePath() != temp ||
        !folder.fileName().startsWith(kTempPrefix) || folder.ownerId() != ::getuid())
        return false;
    const QFileInfo marker(canonicalFolder + QLatin1Char('/') + kTempMarker);
    return marker.isFile() && !marker.isSymLink() && marker.ownerId() == ::getuid();
}

// Removal after exit runs unattended and recursively: it may only reach the program's own
// folder and the folders this shell made.
bool isRemovableFolder(const QString &canonicalFolder)
{
    const QString programFolder = QFileInfo(Shell::applicationDirPath()).canonicalFilePath();
    return isInside(canonicalFolder, programFolder) || madeFolders().holds(canonicalFolder) ||
        isShellTempFolder(canonicalFolder);
}

quint32 runComponentEntry(const QString &library, bool admin, bool registering)
{
    const char *entry = registering ? "DllRegisterServer" : "DllUnregisterServer";
    LOG_DEBUG() << (registering ? "Registering" : "Unregistering") << " DLL: '" << library
                << "' from " << (admin ? "admin" : "user");
    // No component is ever loaded from a path here: there is no in-process component
    // model on this desktop, so no entry point can be found.
    LOG_ERROR() << QStringLiteral("Failed to resolve %1()").arg(QLatin1String(entry));
    return kNoInterface;
}

} // namespace

QString Shell::AppPath()
{
    return madeFolder(desktop::SpecialFolders::AppData());
}

QString Shell::DesktopPath()
{
    return madeFolder(desktop::SpecialFolders::Desktop());
}

QString Shell::StartMenuPath()
{
    return madeFolder(desktop::SpecialFolders::Applications());
}

QString Shell::QuickLaunchPath()
{
    const QString appData = AppPath();
    if (appData.isEmpty())
        return {};
    return QDir::toNativeSeparators(
        appData + QStringLiteral("/Microsoft/Internet Explorer/Quick Launch"));
}

bool Shell::IsQuickLaunchAvailable()
{
    return false;
}

bool Shell::Is64BitSystem()
{
    return true;
}

QString Shell::TempPath()
{
    static std::atomic<int> counter { 100 };
    const int number = counter.fetch_add(1);
    const QString name =
        (kTempPrefix + QStringLiteral("%1_%2_XXXXXX"))
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")))
            .arg(number);
    // A predictable name in a shared folder could be taken first by someone else.
    QTemporaryDir dir(desktop::SpecialFolders::Temp() + QLatin1Char('/') + name);
    if (!dir.isValid()) {
        LOG_ERROR() << "Failed to create temporary folder '" << name << "': " << dir.errorString();
        return {};
    }
    dir.setAutoRemove(false);
    QFile marker(dir.path() + QLatin1Char('/') + kTempMarker);
    if (!marker.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        LOG_WARN() << "Failed to mark temporary folder '" << dir.path() << "'";
    marker.close();
    madeFolders().add(dir.path());
    return QDir::toNativeSeparators(dir.path());
}

bool Shell::IsTempPath(const QString &folder)
{
    const QString canonical = QFileInfo(QDir::fromNativeSeparators(folder)).canonicalFilePath();
    return !canonical.isEmpty() && isShellTempFolder(canonical);
}

QString Shell::LocaleName()
{
    const QLocale system = QLocale::system();
    const QStringList languages = system.uiLanguages();
    if (!languages.isEmpty())
        return QString(languages.first()).replace(QLatin1Char('_'), QLatin1Char('-'));
    return system.name();
}

QString Shell::applicationDirPath()
{
    const QString executable = desktop::Processes::ExecutablePath(desktop::Processes::CurrentPid());
    if (executable.isEmpty()) {
        LOG_ERROR() << "Shell::applicationDirPath failed";
        return {};
    }
    return QFileInfo(executable).absolutePath();
}

bool Shell::Copy(const QString &source, const QString &destination, bool overwrite)
{
    const QString folder = QFileInfo(destination).absolutePath();
    if (!QDir().mkpath(folder))
        LOG_ERROR() << "Failed to create path '" << folder << "'.";
    // An old file is replaced only by a whole copy: a failed copy leaves it as it was.
    const bool copied =
        overwrite ? FileTree::CopyOver(source, destination) : QFile::copy(source, destination);
    if (!copied) {
        LOG_ERROR() << "Copy file '" << source << "' to '" << destination << "' failed!";
        return false;
    }
    return true;
}

bool Shell::Copy(
    const QList<QString> &files, const QString &sourceDir, const QString &destDir, bool overwrite)
{
    const QString sourceRoot = FileTree::CleanPath(sourceDir);
    for (const QString &file : files) {
        // Each file keeps its place below the source folder; one outside it would land
        // outside the destination.
        const QString relative = FileTree::RelativeInside(
            sourceRoot, FileTree::CleanPath(QDir(sourceRoot).absoluteFilePath(file)));
        if (relative.isEmpty()) {
            LOG_ERROR() << "Copy file '" << file << "' refused: it is not inside '" << sourceDir
                        << "'.";
            return false;
        }
        const QString from = QDir::toNativeSeparators(sourceDir + QDir::separator() + relative);
        const QString to = QDir::toNativeSeparators(destDir + QDir::separator() + relative);
        if (!Copy(from, to, overwrite))
            return false;
    }
    return true;
}

bool Shell::CopyDir(
    const QString &source, const QString &destination, QDir::Filters filters, bool ignoreFileErrors)
{
    if (!QFileInfo(source).isDir())
        return false;
    return FileTree::CopyTree(source, destination, filters, ignoreFileErrors);
}

bool Shell::MoveDir(const QString &source, const QString &destination)
{
    if (!QDir::isAbsolutePath(source) || !QDir::isAbsolutePath(destination)) {
        LOG_ERROR() << "MoveDir: source or destination dir is not absolute path: " << source << " "
                    << destination;
        return QDir().rename(source, destination);
    }
    // A rename works within one file system; across them the tree is copied, verified and
    // only then removed.
    if (!FileTree::OnDifferentFileSystems(source, destination))
        return QDir().rename(source, destination);
    bool sourceKept = false;
    if (!FileTree::MoveAcrossFileSystems(source, destination, &sourceKept)) {
        LOG_ERROR() << "MoveDir: failed to copy dir: " << source << " -> " << destination;
        return false;
    }
    if (sourceKept)
        LOG_WARN() << "MoveDir: failed to delete source dir: " << source;
    return true;
}

QList<QString> Shell::ScanFiles(const QString &folder, const QList<QString> &nameFilters)
{
    QList<QString> result;
    QSet<QString> visited;
    scanFolder(folder, nameFilters, visited, result);
    return result;
}

bool Shell::CreateShortcut(const QString &target, const QString &workingDir,
    const QString &arguments, const QString &shortcutPath, const QString &description,
    const QString &appUserModelId)
{
    const QString file = ShortcutFilePath(shortcutPath);
    const QString group = desktop::DesktopEntry::MainGroup();
    desktop::DesktopEntry entry;
    entry.setValue(group, QStringLiteral("Type"), QStringLiteral("Application"));
    entry.setValue(group, QStringLiteral("Name"), QFileInfo(file).completeBaseName());
    if (!description.isEmpty())
        entry.setValue(group, QStringLiteral("Comment"), description);
    entry.setValue(group, QStringLiteral("Exec"),
        desktop::DesktopEntry::execLine(
            QDir::fromNativeSeparators(target), QProcess::splitCommand(arguments)));
    if (!workingDir.isEmpty())
        entry.setValue(group, QStringLiteral("Path"), QDir::fromNativeSeparators(workingDir));
    entry.setValue(group, QStringLiteral("Terminal"), QStringLiteral("false"));
    // Windows of the program group with the entry whose window class matches.
    if (!appUserModelId.isEmpty())
        entry.setValue(group, QStringLiteral("StartupWMClass"), appUserModelId);
    if (!entry.save(file)) {
        LOG_ERROR() << "Failed to write shortcut '" << file << "'";
        return false;
    }
    // Desktops launch an entry on the desktop only when it is executable.
    QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner | QFile::ExeUser);
    return true;
}

QString Shell::ShortcutFilePath(const QString &shortcutPath)
{
    const QString path = QDir::fromNativeSeparators(shortcutPath);
    const QFileInfo info(path);
    if (info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return path;
    if (info.suffix().compare(QLatin1String("lnk"), Qt::CaseInsensitive) == 0)
        return info.path() + QLatin1Char('/') + info.completeBaseName() +
            QStringLiteral(".desktop");
    return path + QStringLiteral(".desktop");
}

bool Shell::ShowFile(const QString &path)
{
    const QFileInfo info(QDir::fromNativeSeparators(path));
    if (path.isEmpty() || !info.exists()) {
        LOG_ERROR() << "Shell::ShowFile() - '" << path << "' does not exist";
        return false;
    }
    if (desktop::FileManager::ShowItem(info.absoluteFilePath()))
        return true;
    // Without a file manager service, open the folder that holds the item.
    const QString folder = info.absolutePath();
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) &&
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return true;
    LOG_ERROR() << "Shell::ShowFile() - unable to open '" << folder << "'";
    return false;
}

bool Shell::RemoveAfterExit(const QString &folder)
{
    const QFileInfo info(QDir::fromNativeSeparators(folder));
    if (folder.isEmpty() || !info.exists())
        return true;
    const QString canonical = info.canonicalFilePath();
    if (!info.isDir() || !isRemovableFolder(canonical)) {
        LOG_ERROR() << "RemoveAfterExit() - refusing to remove '" << folder
                    << "': not the program's folder nor one the shell made";
        return false;
    }
    // The folder travels as an argument of a fixed script, never as part of its text.
    const QString shell = QStringLiteral("/bin/sh");
    const QStringList arguments { QStringLiteral("-c"),
        QStringLiteral("sleep 5; exec rm -rf -- \"$1\""), QStringLiteral("ks-remove-after-exit"),
        canonical };
    // Started from the parent, so the remover holds nothing inside the folder.
    const QString workingDir = QFileInfo(canonical).absolutePath();
    if (!QProcess::startDetached(shell, arguments, workingDir)) {
        LOG_ERROR() << "RemoveAfterExit() - removal of '" << canonical << "' from '" << workingDir
                    << "' failed to start!";
        return false;
    }
    LOG_DEBUG() << "RemoveAfterExit() - removal of '" << canonical << "' from '" << workingDir
                << "' successfully started!";
    return true;
}

bool Shell::ProcessExists(const QString &executable)
{
    return !findProcesses(executable, 1).isEmpty();
}

int Shell::ProcessKill(const QString &executable)
{
    int result = 0;
    for (const desktop::ProcessInfo &process : findProcesses(executable, kProcessCapacity))
        if (!desktop::Processes::Terminate(process.pid) && desktop::Processes::IsAlive(process))
            result = -1;
    return result;
}

int Shell::ProcessWait(const QString &executable, int milliseconds)
{
    QList<desktop::ProcessInfo> running = findProcesses(executable, kProcessCapacity);
    // A negative time means no limit, as QDeadlineTimer takes it.
    const QDeadlineTimer deadline(milliseconds);
    for (;;) {
        running.removeIf([](const desktop::ProcessInfo &process) {
            return !desktop::Processes::IsAlive(process);
        });
        if (running.isEmpty())
            return 0;
        if (deadline.hasExpired())
            return 1;
        const qint64 left = deadline.remainingTime();
        QThread::msleep(left < 0 ? 10 : std::clamp<qint64>(left, 1, 10));
    }
}

QList<QString> Shell::ProcessModules(const QString &part)
{
    QList<QString> result;
    const QString native = QDir::toNativeSeparators(part);
    for (const QString &file : desktop::Processes::LoadedFiles())
        if (file.contains(native))
            result.append(file);
    return result;
}

bool Shell::ProcessStartDetached(
    const QString &program, const QList<QString> &arguments, const QString &workingDir)
{
    // Our descriptors are opened close-on-exec, so the program inherits none of them.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDir);
    return process.startDetached();
}

quint32 Shell::RegisterComponent(const QString &library, bool admin)
{
    return runComponentEntry(library, admin, true);
}

quint32 Shell::UnregisterComponent(const QString &library, bool admin)
{
    return runComponentEntry(library, admin, false);
}

} // namespace common
