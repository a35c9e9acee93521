#include "common/shell/filecommands.h"

#include <QtCore/QThread>

#include "common/logger/logger.h"
#include "common/shell/filetree.h"

KS_LOG_CATEGORY("common.filecommands")

namespace common {

namespace {

template<typename Attempt>
bool Retry(Attempt attempt, const QString &failureText)
{
    for (int number = 1; number <= FileCommands::Attempts; ++number) {
        if (number > 1)
            QThread::msleep(FileCommands::PauseMs);
        if (attempt())
            return true;
        LOG_WARN() << failureText << QStringLiteral(", attempt '%1'").arg(number);
    }
    return false;
}

} // namespace

bool FileCommands::CopyFile(QFile &file, const QString &destination)
{
    return Retry([&] { return file.copy(destination); },
        QStringLiteral("Failed to copy file '%1' to '%2'").arg(file.fileName(), destination));
}

bool FileCommands::ReplaceFile(const QString &source, const QString &destination)
{
    return Retry([&] { return FileTree::CopyOver(source, destination); },
        QStringLiteral("Failed to copy file '%1' over '%2'").arg(source, destination));
}

bool FileCommands::ReplaceSymlink(const QString &target, const QString &link)
{
    return Retry([&] { return FileTree::LinkOver(target, link); },
        QStringLiteral("Failed to replace link '%1' --> '%2'").arg(link, target));
}

bool FileCommands::CreateDirectory(QDir &dir, const QString &path)
{
    return Retry([&] { return dir.mkpath(path); },
        QStringLiteral("Failed to create directory '%1'").arg(path));
}

bool FileCommands::CreateSymlink(const QString &target, const QString &link)
{
    return Retry([&] { return QFile::link(target, link); },
        QStringLiteral("Failed to create link '%1' --> '%2'").arg(link, target));
}

bool FileCommands::RemoveDirectory(QDir &dir, const QString &path)
{
    return Retry([&] { return dir.rmdir(path); },
        QStringLiteral("Failed to remove directory '%1'").arg(path));
}

bool FileCommands::RemoveFile(QFile &file)
{
    return Retry([&] { return file.remove(); },
        QStringLiteral("Failed to remove file '%1'").arg(file.fileName()));
}

bool FileCommands::RenameDirectory(QDir &dir, const QString &oldName, const QString &newName)
{
    const QString from = dir.absoluteFilePath(oldName);
    const QString to = dir.absoluteFilePath(newName);
    // rename() cannot cross file systems; every attempt would fail the same way.
    if (FileTree::OnDifferentFileSystems(from, to)) {
        bool sourceKept = false;
        return FileTree::MoveAcrossFileSystems(from, to, &sourceKept) && !sourceKept;
    }
    return Retry([&] { return dir.rename(oldName, newName); },
        QStringLiteral("Failed to rename directory '%1' to '%2'").arg(oldName, newName));
}

} // namespace common
