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
};

} // namespace ks::chat::tools
