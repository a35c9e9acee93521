#include "ksupdater/installsteps.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "common/logger/logger.h"
#include "common/shell/filecommands.h"
#include "ksupdater/pathrules.h"

KS_LOG_CATEGORY("ksupdater.core")

namespace updater {

namespace {

InstallSteps::Outcome Failure(int code, const QString &text, const QString &prefix)
{
    LOG_ERROR() << prefix << text;
    return { code, text };
}

bool Rename(const QString &from, const QString &to)
{
    QDir dir;
    return common::FileCommands::RenameDirectory(dir, from, to);
}

} // namespace

InstallSteps::Outcome InstallSteps::CreateSymlinks(
    const FileList &links, const QString &root, const QString &prefix)
{
    for (const File &link : links) {
        const QString path = PathRules::PathInside(root, link.Name());
        const QString target = link.SymlinkPath();
        if (path.isEmpty() || !PathRules::IsSafeLinkTarget(link.Name(), target)) {
            return Failure(SymlinkFailed,
                QStringLiteral("Cannot create symlink '%1' -> '%2'!").arg(link.Name(), target),
                prefix);
        }
        // The folder may hold links of this package or of an earlier run: nothing is removed
        // or made through one, and the new link must lead inside with them in place.
        const QString onTheWay = PathRules::LinkOnTheWay(root, link.Name());
        if (!onTheWay.isEmpty() || !PathRules::LeadsInside(root, link.Name(), target)) {
            LOG_ERROR() << prefix
                        << (onTheWay.isEmpty()
                                   ? QStringLiteral("'%1' would lead out of '%2'.").arg(path, root)
                                   : QStringLiteral("'%1' lies below the symlink '%2'.")
                                         .arg(path, onTheWay));
            return Failure(SymlinkFailed,
                QStringLiteral("Cannot create symlink '%1' -> '%2'!").arg(path, target), prefix);
        }
        const QFileInfo info(path);
        if (!QDir().mkpath(info.absolutePath())) {
            return Failure(
                SymlinkFailed, QStringLiteral("Cannot create path to '%1'").arg(path), prefix);
        }
        if (info.exists() || info.isSymLink()) {
            LOG_WARN() << prefix
                       << QStringLiteral(
                              "'%1' already exists. Trying to remove before creating symlink...")
                              .arg(path);
            if (!QFile::remove(path)) {
                return Failure(
                    SymlinkFailed, QStringLiteral("Cannot remove '%1'!").arg(path), prefix);
            }
        }
        if (!QFile::link(target, path)) {
            return Failure(SymlinkFailed,
                QStringLiteral("Cannot create symlink '%1' -> '%2'!").arg(path, target), prefix);
        }
        LOG_DEBUG()
            << prefix
            << QStringLiteral("Successfully created symlink '%1' --> '%2'!").arg(path, target);
    }
    // A later link can change where an earlier one leads.
    for (const File &link : links) {
        if (!PathRules::LeadsInside(root, link.Name(), link.SymlinkPath())) {
            return Failure(SymlinkFailed,
                QStringLiteral("Cannot create symlink '%1' -> '%2'!")
                    .arg(PathRules::PathInside(root, link.Name()), link.SymlinkPath()),
                prefix);
        }
    }
    return {};
}

InstallSteps::Outcome InstallSteps::Backup(
    const QString &installed, const QString &backup, const QString &prefix)
{
    if (!QDir(installed).exists()) {
        LOG_WARN() << prefix
                   << QStringLiteral(
                          "Cannot create backup. Application directory '%1' isn't exist!")
                          .arg(installed);
        return {};
    }
    if (QFileInfo::exists(backup) || QFileInfo(backup).isSymLink()) {
        return Failure(BackupFailed,
            QStringLiteral("Backup directory '%1' already exists!").arg(backup), prefix);
    }
    if (!Rename(installed, backup)) {
        return Failure(BackupFailed,
            QStringLiteral("Cannot rename directory '%1' to '%2'!").arg(installed, backup), prefix);
    }
    LOG_DEBUG() << prefix
                << QStringLiteral("Successfully renamed from '%1' to '%2'!").arg(installed, backup);
    return {};
}

InstallSteps::Outcome InstallSteps::Restore(
    const QString &backup, const QString &installed, const QString &prefix)
{
    if (QFileInfo::exists(installed) || QFileInfo(installed).isSymLink()) {
        return Failure(RestoreFailed,
            QStringLiteral("Cannot restore! Local package directory '%1' already exists!")
                .arg(installed),
            prefix);
    }
    if (!Rename(backup, installed)) {
        return Failure(RestoreFailed,
            QStringLiteral("Cannot rename directory '%1' to '%2'!").arg(backup, installed), prefix);
    }
    return Failure(
        Restored, QStringLiteral("Update failed! Restored from '%1'!").arg(backup), prefix);
}

} // namespace updater
