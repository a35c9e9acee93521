/*
 * Makes and inspects the files that archive tests compare. writeArchive() turns a list of entries
 * into a zip or tar, readArchive() turns an archive back into a map from name to content, and
 * listTree() names what lies in a folder on disk. The functions share no state, and both archive
 * functions free their libarchive handle before returning.
 */
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include "common/filetesting.h"

// Fixture archives written and read with libarchive, independently of the archiver.
namespace archivetest {

/// One entry of a fixture archive: a file with content, a folder (name ending in "/"), or
/// a symbolic link when linkTarget is set.
struct Entry
{
    QString name;
    QByteArray content;
    QString linkTarget;
    // Takes precedence over linkTarget; such an entry is written as a regular file of size 0 that
    // refers to this name.
    QString hardlinkTarget;
};

inline bool writeArchive(const QString &path, const QList<Entry> &entries, bool tar = false)
{
    archive *handle = archive_write_new();
    if (tar)
        archive_write_set_format_pax_restricted(handle);
    else
        archive_write_set_format_zip(handle);
    bool ok =
        archive_write_open_filename(handle, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    // Stops at the first failure, but the handle is still closed and freed below.
    for (const Entry &item : entries) {
        if (!ok)
            break;
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.name.toUtf8().constData());
        if (!item.hardlinkTarget.isEmpty()) {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink(entry, item.hardlinkTarget.toUtf8().constData());
            archive_entry_set_size(entry, 0);
        } else if (!item.linkTarget.isEmpty()) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, item.linkTarget.toUtf8().constData());
        } else if (item.name.endsWith(QLatin1Char('/'))) {
            archive_entry_set_filetype(entry, AE_IFDIR);
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            // The size has to be known before the header is written, because a tar header carries
            // it ahead of the data.
            archive_entry_set_size(entry, item.content.size());
        }
        archive_entry_set_perm(entry, item.name.endsWith(QLatin1String(".sh")) ? 0755 : 0644);
        ok = archive_write_header(handle, entry) == ARCHIVE_OK;
        // The call returns the number of bytes taken, so a short write counts as a failure too.
        if (ok && !item.content.isEmpty())
            ok = archive_write_data(handle, item.content.constData(),
                     size_t(item.content.size())) == item.content.size();
        archive_entry_free(entry);
    }
    // Closing stands first in the condition so that it runs even after an earlier failure. It
    // writes the end of the archive, so its result counts as well.
    ok = archive_write_close(handle) == ARCHIVE_OK && ok;
    archive_write_free(handle);
    return ok;
}

/// Entry names with their contents; empty when the file is not a readable archive.
inline QMap<QString, QByteArray> readArchive(const QString &path)
{
    QMap<QString, QByteArray> entries;
    archive *handle = archive_read_new();
    archive_read_support_format_all(handle);
    archive_read_support_filter_all(handle);
    if (archive_read_open_filename(handle, QFile::encodeName(path).constData(), 10240) ==
        ARCHIVE_OK) {
        archive_entry *entry = nullptr;
        // The end of the archive and an error both end the loop, so entries read before any damage
        // are kept.
        while (archive_read_next_header(handle, &entry) == ARCHIVE_OK) {
            QByteArray content;
            char buffer[4096];
            la_ssize_t read = 0;
            while ((read = archive_read_data(handle, buffer, sizeof buffer)) > 0)
                content.append(buffer, int(read));
            // Null when the name can't be converted to UTF-8; the raw name is used then.
            const char *utf8 = archive_entry_pathname_utf8(entry);
            // A repeated name replaces the earlier content, and the map keeps its keys sorted,
            // whatever their order in the archive.
            entries.insert(QString::fromUtf8(utf8 ? utf8 : archive_entry_pathname(entry)), content);
        }
    }
    archive_read_free(handle);
    return entries;
}

using filetest::readFile;
using filetest::writeFile;

/// Every file and link below the folder, as relative paths.
inline QStringList listTree(const QString &folder)
{
    QStringList names;
    const QDir root(folder);
    // On Unix the System flag is what makes broken symbolic links show up.
    const QFileInfoList entries = root.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &info : entries) {
        // A link to a folder is listed by name and not followed, so the walk can't leave the tree
        // or go round in a loop. An empty folder adds no name.
        if (info.isDir() && !info.isSymLink()) {
            for (const QString &child : listTree(info.filePath()))
                names.append(info.fileName() + QLatin1Char('/') + child);
        } else {
            names.append(info.fileName());
        }
    }
    return names;
}

} // namespace archivetest
