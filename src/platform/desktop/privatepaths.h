#pragma once

#include <QtCore/QString>

#include "desktop/desktop_export.h"

namespace desktop {

/// What the user's data folder holds is the user's alone: folders 0700, files 0600.
class KSDESKTOP_EXPORT PrivatePaths
{
public:
    /// Creates the folder and every missing folder above it, each owner-only; folders that
    /// exist already are left as they are. False when one could not be made.
    static bool MakeFolder(const QString &path);
    /// Narrows an existing file to owner read and write; true when the file is so or absent.
    static bool KeepFile(const QString &path);
};

} // namespace desktop
