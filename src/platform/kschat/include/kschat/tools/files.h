#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QString>

namespace ks::chat::tools {

class KSCHAT_EXPORT Files
{
public:
    /// "folder/name.suffix", or with " (n)" after the name, the first that is not taken.
    /// The name loses path separators so it never leaves the folder.
    static QString EmptyPath(const QString &folder, const QString &name, const QString &suffix);
    /// Makes the folder and every missing one above it, each owner-only (the chat's data is
    /// the user's alone); folders that exist are left as they are. False when it is no folder.
    static bool MakePrivateFolder(const QString &folder);
};

} // namespace ks::chat::tools
