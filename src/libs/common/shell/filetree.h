#pragma once

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

namespace common {

/// Rules the copier, the remover, the file helper and the shell's folder copies share
/// when they walk a folder tree: every entry counts (dotfiles too), links are never
/// followed, and nothing derived from a root may leave it.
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
    /// Copies the file to a new file beside the destination and renames that over it, so
    /// an existing destination (a link too) stays whole until the copy is complete. The
    /// copy gets the source's permissions; nothing is left behind on failure.
    static bool CopyOver(const QString &source, const QString &destination);
    /// Makes the link under a new name beside `link` and renames it over `link`.
    static bool LinkOver(const QString &target, const QString &link);
    /// Whether both paths name the same directory entry (not just equal content).
    static bool SameEntry(const QString &first, const QString &second);
    static bool OnDifferentFileSystems(const QString &from, const QString &to);

    enum class Kind { Folder, File, Link, Special };
    struct Entry
    {
        QString relative; // empty for the root itself
        Kind kind;
    };
    enum class Walk { Done, Unlistable, Outside, Stopped };
    struct WalkOptions
    {
        /// Gives the owner full access to each folder before it is listed (for removal).
        bool grantOwnerAccess = false;
        /// Asked before each entry; true ends the walk.
        std::function<bool()> stop;
    };
    /// Lists every entry below root (not root itself), each folder before its contents;
    /// links and special files are listed, never entered. Stops at a folder that cannot
    /// be listed, an entry that is not below root, or when asked to.
    static Walk List(const QString &root, QList<Entry> &entries, const WalkOptions &options);
    static Walk List(const QString &root, QList<Entry> &entries);

    /// Copies the tree of `from` into the folder `to`: folders, files and links (re-created
    /// as links) alike, dotfiles too. `topFolders` chooses which of the top folders (and
    /// links to folders) go; every other top entry does. Nothing existing is overwritten: a
    /// file in the way counts as a failed file. With skipFailedFiles, a file or link that
    /// cannot be copied is passed over; a folder that cannot be made or listed always fails.
    static bool CopyTree(
        const QString &from, const QString &to, QDir::Filters topFolders, bool skipFailedFiles);
    /// Copies the tree, verifies sizes and contents, and only then removes the
    /// source; on any failure the source stays and the partial copy is removed.
    /// sourceKept tells, on success, that the source could not be removed completely.
    static bool MoveAcrossFileSystems(
        const QString &from, const QString &to, bool *sourceKept = nullptr);

private:
    static QString EntryPath(const QString &root, const Entry &entry);
    static Walk ListFolder(const QString &root, const QString &folder, QList<Entry> &entries,
        const WalkOptions &options);
    static bool Collect(const QString &root, QList<Entry> &entries);
    static bool CopyEntry(const QString &from, const QString &to, const Entry &entry);
    static bool CopyEntries(const QString &from, const QString &to, const QList<Entry> &entries);
    static bool Verify(const QString &from, const QString &to, const QList<Entry> &entries);
    static bool SameContent(const QString &first, const QString &second);
    static void CopyPermissions(
        const QString &from, const QString &to, const QList<Entry> &entries);
    static bool RemoveEntries(const QString &root, const QList<Entry> &entries);
};

} // namespace common
