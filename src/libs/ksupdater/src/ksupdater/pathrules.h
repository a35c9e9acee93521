#pragma once

#include <QtCore/QString>

#include "ksupdater/file.h"
#include "ksupdater/ksupdater_export.h"

namespace updater {

/// What a package index may name. Its names become paths inside the installation, so a
/// name or a link target that could reach outside the installed tree is refused.
class KSUPDATER_EXPORT PathRules
{
public:
    PathRules() = delete;

    /// A relative path in clean form ("a/b", never "/a", "a/../b", "./a", "a//b" or "a/"),
    /// without a backslash, a drive letter or a control character.
    static bool IsSafeName(const QString &name);
    /// A relative target that, taken from the folder of the link `name`, stays inside the
    /// tree; the tree's root itself does not count as inside.
    static bool IsSafeLinkTarget(const QString &name, const QString &target);
    /// Both of the above for a record; the reason is logged under the caller's category.
    static bool IsSafe(const File &file, QString *reason = nullptr);
    /// Every record of `files` is safe, none lies below one of the list's links (nothing
    /// is ever written through a link), and every link, followed as the system follows it
    /// with all the list's links in place, ends inside the tree.
    static bool IsSafeTree(const FileList &files, QString *reason = nullptr);
    /// The first folder on the way from root to name that is a link on disk, or an empty
    /// text; root itself is not looked at.
    static QString LinkOnTheWay(const QString &root, const QString &name);
    /// Whether the link `name` -> `target` below root, followed as the system follows it
    /// through the links on disk now, ends inside the tree.
    static bool LeadsInside(const QString &root, const QString &name, const QString &target);
    /// root + "/" + name in native separators, or an empty text when name is unsafe.
    static QString PathInside(const QString &root, const QString &name);
};

} // namespace updater
