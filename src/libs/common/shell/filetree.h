#pragma once

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QString>

namespace common {

/// Rules the copier, the remover and the file helper share when they walk a
/// folder tree: every entry counts (dotfiles too), links are never followed,
/// and nothing derived from a root may leave it.
class FileTree
{
public:
    FileTree() = delete;

    /// Absolute, cleaned and with native separators: the form roots are walked in.
    static QString CleanPath(const QString &path);
    static QString Join(const QString &root, const QString &relative);
    /// The entry's path relative to root, or an empty text when it is not below root.
    static QString RelativeInside(const QString &root, const QString &path);
    /// Folders, files, dotfiles, links (broken ones too) and special files.
    static QDir::Filters ListFilters();
    /// A FIFO, socket or device: reading one may block forever.
    static bool IsSpecial(const QFileInfo &info);
    /// Whether the folder's entries can be listed.
    static bool IsListable(const QString &folder);
    /// Gives the owner full access to a folder that is about to be emptied, so
    /// read-only entries go as they would where "read-only" is a mere attribute.
    static void GrantOwnerAccess(const QString &folder);
    /// Target for a re-created link: relative to the link's folder, so a copied
    /// tree keeps its inner links; with a root, a target outside the root stays
    /// absolute instead of climbing out of the new root through "..".
    static QString LinkTarget(const QString &link, const QString &sourceRoot = QString());
    /// Whether both paths name the same directory entry (not just equal content).
    static bool SameEntry(const QString &first, const QString &second);
    static bool OnDifferentFileSystems(const QString &from, const QString &to);
    /// Copies the tree, verifies sizes and contents, and only then removes the
    /// source; on any failure the source stays and the partial copy is removed.
    static bool MoveAcrossFileSystems(const QString &from, const QString &to);

private:
    enum class Kind { Folder, File, Link };
    struct Entry
    {
        QString relative; // empty for the root itself
        Kind kind;
    };

    static QString EntryPath(const QString &root, const Entry &entry);
    static bool Collect(const QString &root, QList<Entry> &entries);
    static bool CollectFolder(const QString &root, const QString &folder, QList<Entry> &entries);
    static bool CopyEntries(const QString &from, const QString &to, const QList<Entry> &entries);
    static bool Verify(const QString &from, const QString &to, const QList<Entry> &entries);
    static bool SameContent(const QString &first, const QString &second);
    static void CopyPermissions(
        const QString &from, const QString &to, const QList<Entry> &entries);
    static bool RemoveEntries(const QString &root, const QList<Entry> &entries);
};

} // namespace common
