#include "common/shell/filecopytask.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QThread>

#include <new>

#include "common/logger/logger.h"
#include "common/shell/filecommands.h"
#include "common/shell/filetree.h"

KS_LOG_CATEGORY("common.filecopy")

namespace common {

namespace {

// BeforeCopy's answer for an entry that is its own destination: nothing to do.
constexpr int AlreadyInPlace = -1;

QString FailureText(int code)
{
    return QStringLiteral("Copying failed with error '%1'!").arg(code);
}

} // namespace

FileCopyTask::FileCopyTask(const PathPairs &files, const PathPairs &directories,
    const PathPairs &symlinks, QObject *parent)
    : ThreadedTask(&ks_logCategory, QStringLiteral("copier"), NoThread, parent)
    , m_files(files)
    , m_directories(directories)
{
    for (const PathPair &pair : symlinks)
        m_symlinks.append({ pair, QString() });
}

void FileCopyTask::run()
{
    QElapsedTimer timer;
    timer.start();
    int code = Scan();
    if (code == NoError)
        code = CopyAll();
    Finish(code, code == NoError ? QString() : FailureText(code),
        QStringLiteral("Copying finished in %1 msec.").arg(timer.elapsed()));
}

int FileCopyTask::Scan()
{
    LOG_DEBUG() << "Start scanning directories...";
    for (const PathPair &pair : qAsConst(m_directories)) {
        if (AbortRequested())
            return Aborted;
        // Roots are walked in their cleaned form so no derived path can climb out.
        const QString source = FileTree::CleanPath(pair.first);
        const QString destination = FileTree::CleanPath(pair.second);
        const int code = ScanFolder(source, destination);
        if (code != NoError) {
            LOG_ERROR() << QStringLiteral("Scanning directory '%1' failed with error '%2'!")
                               .arg(pair.first)
                               .arg(code);
            return code;
        }
    }
    LOG_DEBUG() << "Directories scanning finished.";
    return NoError;
}

int FileCopyTask::ScanFolder(const QString &source, const QString &destination)
{
    if (!QFileInfo::exists(source)) {
        LOG_WARN() << QStringLiteral("Path '%1' doesn't exists!").arg(source);
        return SourceFolderMissing;
    }
    QList<FileTree::Entry> entries;
    const int code = ListTree(source, entries, false, SourceFolderMissing, Aborted);
    if (code != NoError)
        return code;
    for (const FileTree::Entry &entry : qAsConst(entries)) {
        const PathPair pair { FileTree::Join(source, entry.relative),
            FileTree::Join(destination, entry.relative) };
        switch (entry.kind) {
        case FileTree::Kind::File:
            m_files.append(pair);
            break;
        case FileTree::Kind::Link:
            m_symlinks.append({ pair, source });
            LOG_DEBUG() << "Found symlink: '" + entry.relative + "'.";
            break;
        case FileTree::Kind::Special:
            LOG_WARN() << QStringLiteral("Skipping special file '%1'").arg(pair.first);
            break;
        case FileTree::Kind::Folder:
            break; // made with the first file copied into it
        }
    }
    return NoError;
}

int FileCopyTask::CopyAll()
{
    const int fileCount = int(m_files.size());
    const int total = fileCount + int(m_symlinks.size());
    const QSet<PathPair> filePairs(m_files.cbegin(), m_files.cend());
    for (int index = 0; index < total; ++index) {
        if (AbortRequested())
            return Aborted;
        const bool listedAsFile = index < fileCount;
        const PathPair &pair =
            listedAsFile ? m_files.at(index) : m_symlinks.at(index - fileCount).pair;
        const int code = listedAsFile || filePairs.contains(pair)
            ? CopyFile(pair.first, pair.second)
            : CopySymlink(pair.first, pair.second, m_symlinks.at(index - fileCount).sourceRoot);
        if (code != NoError) {
            LOG_ERROR() << QStringLiteral("Copying from '%1' to '%2' failed with error '%3'!")
                               .arg(pair.first, pair.second)
                               .arg(code);
            return code;
        }
        emit progress(index + 1, total);
    }
    return NoError;
}

int FileCopyTask::BeforeCopy(const QString &source, const QString &destination)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isSymLink() && !sourceInfo.exists()) {
        LOG_ERROR() << QStringLiteral("Source file '%1' doesn't exist!").arg(source);
        return SourceFileMissing;
    }
    if (!sourceInfo.isSymLink() && !sourceInfo.isFile()) {
        // A folder cannot be copied as a file, and reading a FIFO or device may never end;
        // refuse before the destination is touched.
        LOG_ERROR() << QStringLiteral("Source '%1' is not a regular file!").arg(source);
        return CopyFailed;
    }
    // Removing the destination first would destroy the source itself.
    if (FileTree::SameEntry(source, destination)) {
        LOG_WARN() << QStringLiteral("'%1' is its own destination, left as it is").arg(source);
        return AlreadyInPlace;
    }
    const QString folder = QFileInfo(destination).absolutePath();
    if (!QFileInfo::exists(folder)) {
        QDir dir;
        if (!FileCommands::CreateDirectory(dir, folder)) {
            LOG_ERROR() << QStringLiteral("Cannot create path to '%1'").arg(destination);
            return DestinationFolderNotCreated;
        }
    }
    // Files and links are replaced in one step; a folder in the way stays.
    const QFileInfo destinationInfo(destination);
    if (destinationInfo.isDir() && !destinationInfo.isSymLink()) {
        LOG_ERROR() << QStringLiteral("Cannot replace folder '%1'!").arg(destination);
        return DestinationNotRemoved;
    }
    return NoError;
}

int FileCopyTask::CopyFile(const QString &source, const QString &destination)
{
    const int code = BeforeCopy(source, destination);
    if (code == AlreadyInPlace)
        return NoError;
    if (code != NoError)
        return code;
    if (FileCommands::ReplaceFile(source, destination)) {
        LOG_DEBUG()
            << QStringLiteral("Successfully copied from '%1' to '%2'").arg(source, destination);
        return NoError;
    }
    LOG_ERROR() << QStringLiteral("Cannot copy from '%1' to '%2'").arg(source, destination);
    return CopyFailed;
}

int FileCopyTask::CopySymlink(
    const QString &source, const QString &destination, const QString &sourceRoot)
{
    const int code = BeforeCopy(source, destination);
    if (code == AlreadyInPlace)
        return NoError;
    if (code != NoError)
        return code;
    const QString target = FileTree::LinkTarget(source, sourceRoot);
    if (!target.isEmpty() && FileCommands::ReplaceSymlink(target, destination)) {
        LOG_DEBUG() << QStringLiteral("Successfully copied link from '%1' to '%2' -> '%3'.")
                           .arg(source, destination, target);
        return NoError;
    }
    LOG_ERROR() << QStringLiteral("Cannot copy link from '%1' to '%2' -> '%3'.")
                       .arg(source, destination, target);
    return CopyFailed;
}

} // namespace common
