#include "desktop/processes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <optional>
#include <sys/types.h>
#include <unistd.h>

namespace desktop {

namespace {

const QString kProc = QStringLiteral("/proc/");

QByteArray readProcFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // /proc files report size 0, so read until the end.
    return file.readAll();
}

struct StatFields
{
    char state = '?';
    qint64 parentPid = 0;
    quint64 startTime = 0;
};

// /proc/<pid>/stat is "pid (comm) state ppid ... starttime ..."; comm may hold blanks
// and parentheses, so the fields are counted after the last ')'.
std::optional<StatFields> readStat(qint64 pid)
{
    const QByteArray stat = readProcFile(kProc + QString::number(pid) + QStringLiteral("/stat"));
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
    // fields[0] is field 3 (state), fields[1] field 4 (ppid), fields[19] field 22.
    if (fields.size() < 20 || fields[0].isEmpty())
        return std::nullopt;
    StatFields result;
    result.state = fields[0].at(0);
    result.parentPid = fields[1].toLongLong();
    result.startTime = fields[19].toULongLong();
    return result;
}

std::optional<uint> readRealUserId(qint64 pid)
{
    const QByteArray status =
        readProcFile(kProc + QString::number(pid) + QStringLiteral("/status"));
    for (const QByteArray &line : status.split('\n')) {
        if (line.startsWith("Uid:")) {
            const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
            bool ok = false;
            const uint uid = ids.value(0).toUInt(&ok);
            if (ok)
                return uid;
        }
    }
    return std::nullopt;
}

bool isEnded(char state)
{
    return state == 'Z' || state == 'X' || state == 'x';
}

std::optional<ProcessInfo> readProcess(qint64 pid)
{
    const std::optional<StatFields> stat = readStat(pid);
    if (!stat || isEnded(stat->state))
        return std::nullopt;
    const std::optional<uint> uid = readRealUserId(pid);
    if (!uid)
        return std::nullopt;
    ProcessInfo info;
    info.pid = pid;
    info.parentPid = stat->parentPid;
    info.userId = *uid;
    info.startTime = stat->startTime;
    info.executable = Processes::ExecutablePath(pid);
    return info;
}

QString comparablePath(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

} // namespace

QList<ProcessInfo> Processes::List()
{
    QList<ProcessInfo> result;
    const QStringList entries = QDir(kProc).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        // A process may end while the folder is walked; it is simply not listed.
        if (const std::optional<ProcessInfo> info = readProcess(pid))
            result.append(*info);
    }
    std::sort(result.begin(), result.end(),
        [](const ProcessInfo &a, const ProcessInfo &b) { return a.pid < b.pid; });
    return result;
}

QList<ProcessInfo> Processes::Find(const QString &executablePath, int capacity, qint64 parentPid)
{
    QList<ProcessInfo> result;
    if (capacity == 0 || !QDir::isAbsolutePath(executablePath))
        return result;
    const QString wanted = comparablePath(executablePath);
    const qint64 self = CurrentPid();
    const uint user = CurrentUserId();
    for (const ProcessInfo &process : List()) {
        if (process.pid == self || process.userId != user || process.executable.isEmpty())
            continue;
        if (parentPid >= 0 && process.parentPid != parentPid)
            continue;
        // The kernel reports the resolved path, so only the wanted one needs resolving.
        if (process.executable != wanted)
            continue;
        result.append(process);
        if (capacity > 0 && result.size() >= capacity)
            break;
    }
    return result;
}

bool Processes::IsAlive(const ProcessInfo &process)
{
    const std::optional<StatFields> stat = readStat(process.pid);
    return stat && !isEnded(stat->state) && stat->startTime == process.startTime;
}

bool Processes::Terminate(qint64 pid)
{
    // kill() with 0 or a negative pid signals whole process groups: never let one through.
    if (pid < 1 || pid > INT_MAX || pid == CurrentPid())
        return false;
    return ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

qint64 Processes::CurrentPid()
{
    return ::getpid();
}

uint Processes::CurrentUserId()
{
    return ::getuid();
}

QString Processes::ExecutablePath(qint64 pid)
{
    const QByteArray link = (kProc + QString::number(pid) + QStringLiteral("/exe")).toLocal8Bit();
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(link.constData(), buffer, sizeof(buffer));
    if (length <= 0 || length >= ssize_t(sizeof(buffer)))
        return {};
    QString path = QFile::decodeName(QByteArray(buffer, int(length)));
    // The kernel marks a program file that was replaced or removed while it runs.
    const QString deleted = QStringLiteral(" (deleted)");
    if (path.endsWith(deleted) && !QFileInfo::exists(path))
        path.chop(deleted.size());
    return path;
}

QStringList Processes::LoadedFiles()
{
    QStringList result;
    QSet<QString> seen;
    const QByteArray maps = readProcFile(QStringLiteral("/proc/self/maps"));
    for (const QByteArray &line : maps.split('\n')) {
        // "address perms offset dev inode path"; the path is the rest after five fields.
        const int slash = line.indexOf(" /");
        if (slash < 0)
            continue;
        const QString path = QFile::decodeName(line.mid(slash + 1).trimmed());
        if (!seen.contains(path)) {
            seen.insert(path);
            result.append(path);
        }
    }
    return result;
}

} // namespace desktop
