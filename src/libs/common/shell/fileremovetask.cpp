#include "common/shell/fileremovetask.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <new>

#include "common/logger/logger.h"
#include "common/shell/filecommands.h"
#include "common/shell/filetree.h"

KS_LOG_CATEGORY("common.fileremove")

namespace common {

FileRemoveTask::FileRemoveTask(
    const QStringList &files, const QStringList &directories, QObject *parent)
    : ThreadedTask(&ks_logCategory, QStringLiteral("remover"), NoThread, parent)
    , m_files(files)
    , m_directories(directories)
{
}

void FileRemoveTask::run()
{
    QElapsedTimer timer;
    timer.start();
    int code = Scan();
    if (code == NoError)
        code = RemoveAll();
    Finish(code,
        code == NoError ? QString() : QStringLiteral("Removing failed with error '%1'!").arg(code),
        QStringLiteral("Removing finished in %1 msec.").arg(timer.elapsed()));
}

int FileRemoveTask::Scan()
{
    LOG_DEBUG() << "Start scanning directories...";
    // Queued folders are scanned and removed in their cleaned form, so what is
    // removed is exactly what was scanned and nothing climbs out through "..".
    QStringList queued;
    for (const QString &folder : qAsConst(m_directories))
        queued.append(FileTree::CleanPath(folder));
    m_directories = queued;

    for (const QString &root : qAsConst(queued)) {
        if (AbortRequested())
            return Aborted;
        const int code = ScanFolder(root);
        if (code != NoError) {
            LOG_ERROR() << QStringLiteral("Scanning directory '%1' failed with error '%2'!")
                               .arg(root)
                               .arg(code);
            return code;
        }
    }
    LOG_DEBUG() << "Directories scanning finished.";
    return NoError;
}

int FileRemoveTask::ScanFolder(const QString &root)
{
    const QFileInfo folder(root);
    if (folder.isSymLink())
        return NoError; // a queued link to a folder goes as a link, its target stays
    if (!folder.exists()) {
        LOG_WARN() << QStringLiteral("Path '%1' doesn't exists!").arg(root);
        return NoError;
    }
    if (!folder.isDir())
        return NoError; // its removal as a folder fails in its turn
    QList<FileTree::Entry> entries;
    const int code = ListTree(root, entries, true, FolderNotRemoved, Aborted);
    if (code != NoError)
        return code;
    for (const FileTree::Entry &entry : qAsConst(entries)) {
        const QString path = FileTree::Join(root, entry.relative);
        if (entry.kind != FileTree::Kind::Folder) {
            m_files.append(path);
            continue;
        }
        LOG_DEBUG() << "Found directory: '" + entry.relative + "'.";
        // Each folder goes to the front, so every folder comes after its sub-folders.
        m_directories.prepend(path);
    }
    return NoError;
}

int FileRemoveTask::RemoveAll()
{
    const int total = int(m_files.size() + m_directories.size());
    int current = 0;
    for (const QString &path : qAsConst(m_files)) {
        if (AbortRequested())
            return Aborted;
        const int code = RemoveFile(path);
        if (code != NoError) {
            LOG_ERROR()
                << QStringLiteral("Removing file '%1' failed with error '%2'!").arg(path).arg(code);
            return code;
        }
        emit progress(++current, total);
    }
    for (const QString &path : qAsConst(m_directories)) {
        if (AbortRequested())
            return Aborted;
        const int code = RemoveDirectory(path);
        if (code != NoError) {
            LOG_ERROR() << QStringLiteral("Removing directory '%1' failed with error '%2'!")
                               .arg(path)
                               .arg(code);
            return code;
        }
        emit progress(++current, total);
    }
    return NoError;
}

int FileRemoveTask::RemoveFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink() && !info.exists()) {
        LOG_WARN() << QStringLiteral("File '%1' doesn't exist!").arg(path);
        return NoError;
    }
    QFile file(path);
    if (FileCommands::RemoveFile(file)) {
        LOG_DEBUG() << QStringLiteral("Successfully removed file '%1'").arg(path);
        return NoError;
    }
    LOG_ERROR() << QStringLiteral("Cannot remove file '%1'!").arg(path);
    return FileNotRemoved;
}

int FileRemoveTask::RemoveDirectory(const QString &path)
{
    const QFileInfo info(path);
    bool removed = false;
    if (info.isSymLink()) {
        QFile link(path);
        removed = FileCommands::RemoveFile(link);
    } else if (!info.exists()) {
        LOG_WARN() << QStringLiteral("Directory '%1' doesn't exist!").arg(path);
        return NoError;
    } else {
        QDir dir(path);
        removed = FileCommands::RemoveDirectory(dir, path);
    }
    if (removed) {
        LOG_DEBUG() << QStringLiteral("Successfully removed directory '%1'").arg(path);
        return NoError;
    }
    LOG_ERROR() << QStringLiteral("Cannot remove directory '%1'!").arg(path);
    return FolderNotRemoved;
}

} // namespace common
