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
    /// Takes the group's and others' rights from the folder and everything under it (folders
    /// become 0700, files keep only their owner's bits and at least 0600); links are not
    /// followed. For data written by older versions or by hand. False when one could not be
    /// changed; the rest are changed still.
    static bool Tighten(const QString &folder);
};

} // namespace desktop
