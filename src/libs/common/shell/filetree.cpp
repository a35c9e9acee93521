#include "common/shell/filetree.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStorageInfo>
#include <QtCore/QTemporaryFile>

#include <cstdio>

#include "common/logger/logger.h"
#include "common/shell/filecommands.h"

KS_LOG_CATEGORY("common.filecommands")

namespace common {

namespace {

const QFile::Permissions OwnerAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

bool IsPresent(const QFileInfo &info)
{
    return info.exists() || info.isSymLink();
}

// The closest folder or file on the way up that exists, so that a destination
// still to be created can be placed on its file system.
QString NearestExisting(const QString &path)
{
    QString current = QDir::cleanPath(path);
    while (!QFileInfo::exists(current)) {
        const QString parent = QFileInfo(current).absolutePath();
        if (parent == current)
            return QString();
        current = parent;
    }
    return current;
}

} // namespace

QString FileTree::CleanPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(path).absolutePath()));
}

QString FileTree::Join(const QString &root, const QString &relative)
{
    if (root.endsWith(QDir::separator()))
        return root + relative;
    return root + QDir::separator() + relative;
}

QString FileTree::RelativeInside(const QString &root, const QString &path)
{
    const QString relative = QDir(root).relativeFilePath(path);
    if (relative.isEmpty() || relative == QLatin1String(".") || relative == QLatin1String("..") ||
        relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative)) {
        return QString();
    }
    return QDir::toNativeSeparators(relative);
}

QDir::Filters FileTree::ListFilters()
{
    return QDir::Dirs | QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
}

bool FileTree::IsSpecial(const QFileInfo &info)
{
    return info.exists() && !info.isSymLink() && !info.isDir() && !info.isFile();
}

bool FileTree::IsListable(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

void FileTree::GrantOwnerAccess(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir())
        return;
    const QFile::Permissions current = QFile::permissions(folder);
    if ((current & OwnerAll) != OwnerAll)
        QFile::setPermissions(folder, current | OwnerAll);
}

QString FileTree::LinkTarget(const QString &link, const QString &sourceRoot)
{
    const QFileInfo info(link);
    const QString target = info.symLinkTarget();
    if (target.isEmpty())
        return target;
    if (!sourceRoot.isEmpty() && QDir::cleanPath(target) != QDir::cleanPath(sourceRoot) &&
        RelativeInside(sourceRoot, target).isEmpty()) {
        return QDir::toNativeSeparators(target);
    }
    return QDir::toNativeSeparators(QDir(info.absolutePath()).relativeFilePath(target));
}

bool FileTree::CopyOver(const QString &source, const QString &destination)
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo target(destination);
    QTemporaryFile out(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
        QStringLiteral(".XXXXXX"));
    if (!out.open())
        return false;
    constexpr qint64 chunk = 256 * 1024;
    while (!in.atEnd()) {
        const QByteArray data = in.read(chunk);
        if (data.isEmpty() || out.write(data) != data.size())
            return false;
    }
    if (!out.flush() || !out.setPermissions(in.permissions()))
        return false;
    // rename() replaces the destination in one step; QFile::rename would refuse.
    if (std::rename(QFile::encodeName(out.fileName()).constData(),
            QFile::encodeName(destination).constData()) != 0)
        return false;
    out.setAutoRemove(false);
    return true;
}

bool FileTree::LinkOver(const QString &target, const QString &link)
{
    const QFileInfo info(link);
    const QString prefix =
        info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".link-");
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString temporary =
            prefix + QString::number(QRandomGenerator::global()->generate64(), 36);
        if (!QFile::link(target, temporary))
            continue; // taken, or the folder refuses new entries
        if (std::rename(
                QFile::encodeName(temporary).constData(), QFile::encodeName(link).constData()) == 0)
            return true;
        QFile::remove(temporary);
        return false;
    }
    return false;
}

bool FileTree::SameEntry(const QString &first, const QString &second)
{
    const auto key = [](const QString &path) {
        const QFileInfo info(path);
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + info.fileName();
    };
    const QString firstKey = key(first);
    return !firstKey.isEmpty() && firstKey == key(second);
}

bool FileTree::OnDifferentFileSystems(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    if (!IsPresent(source))
        return false;
    const QStorageInfo sourceStorage(source.absolutePath());
    const QString destination = NearestExisting(QFileInfo(to).absolutePath());
    if (destination.isEmpty())
        return false;
    const QStorageInfo destinationStorage(destination);
    return sourceStorage.isValid() && destinationStorage.isValid() &&
        sourceStorage.rootPath() != destinationStorage.rootPath();
}

FileTree::Walk FileTree::List(
    const QString &root, QList<Entry> &entries, const WalkOptions &options)
{
    return ListFolder(root, root, entries, options);
}

FileTree::Walk FileTree::List(const QString &root, QList<Entry> &entries)
{
    return ListFolder(root, root, entries, WalkOptions());
}

FileTree::Walk FileTree::ListFolder(
    const QString &root, const QString &folder, QList<Entry> &entries, const WalkOptions &options)
{
    if (options.grantOwnerAccess)
        GrantOwnerAccess(folder);
    // An unreadable folder would otherwise look empty.
    if (!IsListable(folder)) {
        LOG_ERROR() << "Cannot list '" << folder << "'";
        return Walk::Unlistable;
    }
    const QFileInfoList found = QDir(folder).entryInfoList(ListFilters(), QDir::NoSort);
    for (const QFileInfo &info : found) {
        if (options.stop && options.stop())
            return Walk::Stopped;
        const QString relative = RelativeInside(root, info.absoluteFilePath());
        if (relative.isEmpty()) {
            LOG_ERROR() << "'" << info.absoluteFilePath() << "' is not below '" << root << "'";
            return Walk::Outside;
        }
        // Tested first: a link to a folder is listed, never entered.
        if (info.isSymLink()) {
            entries.append({ relative, Kind::Link });
        } else if (info.isDir()) {
            entries.append({ relative, Kind::Folder });
            const Walk walk = ListFolder(root, info.absoluteFilePath(), entries, options);
            if (walk != Walk::Done)
                return walk;
        } else {
            entries.append({ relative, info.isFile() ? Kind::File : Kind::Special });
        }
    }
    return Walk::Done;
}

bool FileTree::CopyTree(
    const QString &from, const QString &to, QDir::Filters topFolders, bool skipFailedFiles)
{
    const QString source = CleanPath(from);
    const QString destination = CleanPath(to);
    QList<Entry> entries;
    if (!QFileInfo(source).isDir() || List(source, entries) != Walk::Done)
        return false;
    QDir dir;
    if (!FileCommands::CreateDirectory(dir, destination))
        return false;
    // Dot folders are chosen like any other.
    const QStringList chosen = QDir(source).entryList(topFolders | QDir::Hidden, QDir::NoSort);
    QString skipped; // a top folder left out, with everything below it
    for (const Entry &entry : qAsConst(entries)) {
        if (!skipped.isEmpty() && entry.relative.startsWith(skipped))
            continue;
        const bool top = !entry.relative.contains(QDir::separator());
        if (top && QFileInfo(EntryPath(source, entry)).isDir() &&
            !chosen.contains(entry.relative)) {
            skipped = entry.relative + QDir::separator();
            continue;
        }
        if (CopyEntry(source, destination, entry))
            continue;
        if (entry.kind == Kind::Folder || !skipFailedFiles)
            return false;
        LOG_WARN() << "'" << EntryPath(source, entry) << "' is left out of the copy";
    }
    return true;
}

bool FileTree::MoveAcrossFileSystems(const QString &from, const QString &to, bool *sourceKept)
{
    if (sourceKept)
        *sourceKept = false;
    LOG_INFO() << "Moving '" << from << "' to '" << to << "' across file systems";
    if (!IsPresent(QFileInfo(from))) {
        LOG_WARN() << "Cannot move '" << from << "': it doesn't exist";
        return false;
    }
    if (IsPresent(QFileInfo(to))) {
        LOG_WARN() << "Cannot move '" << from << "': '" << to << "' already exists";
        return false;
    }
    // As with a rename: the new parent must exist, and a tree cannot go inside itself
    // (its removal afterwards would take the copy with it).
    if (!QFileInfo(QFileInfo(to).absolutePath()).isDir() ||
        !RelativeInside(CleanPath(from), CleanPath(to)).isEmpty()) {
        LOG_WARN() << "Cannot move '" << from << "' to '" << to << "'";
        return false;
    }
    QList<Entry> entries;
    if (!Collect(from, entries))
        return false;
    if (!CopyEntries(from, to, entries) || !Verify(from, to, entries)) {
        LOG_ERROR() << "Moving '" << from << "' to '" << to
                    << "' failed while copying; the source is kept";
        RemoveEntries(to, entries);
        return false;
    }
    CopyPermissions(from, to, entries);
    if (!RemoveEntries(from, entries)) {
        LOG_ERROR() << "'" << from << "' was copied to '" << to
                    << "' but could not be removed completely";
        if (sourceKept)
            *sourceKept = true;
        return true;
    }
    LOG_INFO() << "Moved '" << from << "' to '" << to << "'";
    return true;
}

QString FileTree::EntryPath(const QString &root, const Entry &entry)
{
    return entry.relative.isEmpty() ? root : Join(root, entry.relative);
}

bool FileTree::Collect(const QString &root, QList<Entry> &entries)
{
    const QFileInfo info(root);
    if (info.isSymLink()) {
        entries.append({ QString(), Kind::Link });
        return true;
    }
    if (info.isFile()) {
        entries.append({ QString(), Kind::File });
        return true;
    }
    if (!info.isDir()) {
        LOG_ERROR() << "Cannot move '" << root << "': not a file, folder or link";
        return false;
    }
    entries.append({ QString(), Kind::Folder });
    if (List(root, entries) != Walk::Done)
        return false;
    for (const Entry &entry : qAsConst(entries)) {
        // A FIFO, socket or device cannot be re-created by copying.
        if (entry.kind == Kind::Special) {
            LOG_ERROR() << "Cannot move special file '" << EntryPath(root, entry) << "'";
            return false;
        }
    }
    return true;
}

bool FileTree::CopyEntry(const QString &from, const QString &to, const Entry &entry)
{
    const QString source = EntryPath(from, entry);
    const QString destination = EntryPath(to, entry);
    switch (entry.kind) {
    case Kind::Folder: {
        QDir dir;
        return FileCommands::CreateDirectory(dir, destination);
    }
    case Kind::File: {
        QFile file(source);
        return FileCommands::CopyFile(file, destination);
    }
    case Kind::Link:
        return FileCommands::CreateSymlink(LinkTarget(source, from), destination);
    case Kind::Special:
        LOG_ERROR() << "Cannot copy special file '" << source << "'";
        break;
    }
    return false;
}

bool FileTree::CopyEntries(const QString &from, const QString &to, const QList<Entry> &entries)
{
    for (const Entry &entry : entries) {
        if (!CopyEntry(from, to, entry))
            return false;
    }
    return true;
}

bool FileTree::Verify(const QString &from, const QString &to, const QList<Entry> &entries)
{
    for (const Entry &entry : entries) {
        const QString source = EntryPath(from, entry);
        const QString destination = EntryPath(to, entry);
        const QFileInfo copy(destination);
        bool same = false;
        switch (entry.kind) {
        case Kind::Folder:
            same = copy.isDir() && !copy.isSymLink();
            break;
        case Kind::File:
            same = copy.isFile() && !copy.isSymLink() && copy.size() == QFileInfo(source).size() &&
                SameContent(source, destination);
            break;
        case Kind::Link:
            same = copy.isSymLink() && LinkTarget(destination, to) == LinkTarget(source, from);
            break;
        case Kind::Special:
            break;
        }
        if (!same) {
            LOG_ERROR() << "Copy '" << destination << "' differs from '" << source << "'";
            return false;
        }
    }
    return true;
}

bool FileTree::SameContent(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 chunk = 64 * 1024;
    while (!a.atEnd() || !b.atEnd()) {
        const QByteArray left = a.read(chunk);
        if (left != b.read(chunk) || (left.isEmpty() && (!a.atEnd() || !b.atEnd())))
            return false;
    }
    return true;
}

void FileTree::CopyPermissions(const QString &from, const QString &to, const QList<Entry> &entries)
{
    // The "user" flags describe the caller's access, and setting them would set owner
    // bits (a copy made by the superuser would lose its read-only state).
    const QFile::Permissions userFlags = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    for (const Entry &entry : entries) {
        if (entry.kind != Kind::Link) {
            QFile::setPermissions(
                EntryPath(to, entry), QFile::permissions(EntryPath(from, entry)) & ~userFlags);
        }
    }
}

bool FileTree::RemoveEntries(const QString &root, const QList<Entry> &entries)
{
    for (const Entry &entry : entries) {
        if (entry.kind == Kind::Folder)
            GrantOwnerAccess(EntryPath(root, entry));
    }
    bool removed = true;
    // Entries were collected parents first, so backwards every folder is empty
    // by the time it comes up.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const QString path = EntryPath(root, *it);
        if (!IsPresent(QFileInfo(path)))
            continue;
        if (it->kind == Kind::Folder) {
            QDir dir;
            removed = FileCommands::RemoveDirectory(dir, path) && removed;
        } else {
            QFile file(path);
            removed = FileCommands::RemoveFile(file) && removed;
        }
    }
    return removed;
}

} // namespace common
