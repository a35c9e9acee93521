#pragma once

#include <QtCore/QFileDevice>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>

#include "ksupdater/ksupdater_export.h"

namespace updater {

/// One entry of a package or of a scanned folder: a file or a symbolic link, named by its
/// path relative to the tree's root with "/" separators.
class KSUPDATER_EXPORT File
{
public:
    File() = default;
    File(const QString &name, const QString &md5, quint64 size, const QString &permissions,
        const QString &symlink);

    const QString &Name() const { return m_name; }
    /// Hexadecimal digest of the content; for a link, of its target text.
    const QString &MD5() const { return m_md5; }
    /// Bytes; for a link, the length of its target text.
    quint64 Size() const { return m_size; }
    /// Ten characters such as "-rwxr-xr-x"; empty when unknown.
    const QString &PermissionsString() const { return m_permissions; }
    /// The link's target relative to the link's folder; empty for an ordinary file.
    const QString &SymlinkPath() const { return m_symlink; }
    bool IsSymlink() const { return !m_symlink.isEmpty(); }
    /// The permission text as flags for owner, group and others.
    QFileDevice::Permissions Permissions() const;

    /// Same size, name and link target and the same MD5 in any letter case; the
    /// permissions take no part.
    bool operator==(const File &other) const;
    bool operator!=(const File &other) const { return !(*this == other); }

private:
    QString m_name;
    QString m_md5;
    QString m_permissions;
    quint64 m_size = 0;
    QString m_symlink;
};

/// Consistent with operator==, so lists can be compared through hash sets.
KSUPDATER_EXPORT size_t qHash(const File &file, size_t seed = 0);

using FileList = QList<File>;

/// The records of `a` that have no equal record in `b`, each once.
KSUPDATER_EXPORT FileList SubtractFiles(const FileList &a, const FileList &b);
/// The records of `a` that have an equal record in `b` (with a's permissions), each once.
KSUPDATER_EXPORT FileList IntersectFiles(const FileList &a, const FileList &b);
/// The links of `a`, in a's order.
KSUPDATER_EXPORT FileList SelectSymlinks(const FileList &a);
/// The records of `a` that are not links, each once.
KSUPDATER_EXPORT FileList ExcludeSymlinks(const FileList &a);

/// Registers FileList for queued signals; safe to call any number of times.
KSUPDATER_EXPORT void RegisterFileListType();

} // namespace updater

Q_DECLARE_METATYPE(updater::FileList)
