#pragma once

#include <QtCore/QString>

namespace ks::updater {

/// The version values of the installation's uninstall entry in the current user's
/// registry, which the updater brings up to date after an installation.
class UninstallEntry
{
public:
    static const QString KeyPath; // below HKEY_CURRENT_USER

    UninstallEntry() = delete;

    /// Writes "VersionMajor", "VersionMinor" and "DisplayVersion" for the version text;
    /// false when the registry cannot be written.
    static bool Save(const QString &version);
};

} // namespace ks::updater
