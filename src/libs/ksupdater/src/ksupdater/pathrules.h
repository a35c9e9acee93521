#pragma once

#include <QtCore/QString>

#include "ksupdater/ksupdater_export.h"

namespace updater {

class File;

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
    /// root + "/" + name in native separators, or an empty text when name is unsafe.
    static QString PathInside(const QString &root, const QString &name);
};

} // namespace updater
