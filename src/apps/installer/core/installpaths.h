#pragma once

#include <QtCore/QString>

namespace ks::installer {

/// The files and folders of one installation, all derived from its folder.
class InstallPaths
{
public:
    explicit InstallPaths(const QString &installPath);

    /// The per-user data folder + "/Kavro Telecom/<application name>".
    static QString DefaultInstallPath();

    QString InstallPath() const { return m_installPath; }
    QString AppPath() const;
    QString DataPath() const;
    /// The folder a new version is unpacked into before it replaces AppPath.
    QString StagingPath() const;
    /// Where the replaced version waits for its removal.
    QString RetiredPath() const;
    QString ClientExecutable() const;
    QString WatchdogExecutable() const;
    QString UpdaterExecutable() const;
    QString BrowserHostExecutable() const;
    QString SettingsFile() const;
    QString UserConfigFile() const;
    QString LegacySettingsFile() const;
    QString UninstallerFolder() const;
    /// The file by which an installation folder says that the installer made it.
    QString CreatedMarkerFile() const;

    /// The name of the file that marks a folder as made by the installer.
    static QString CreatedMarkerName();
    /// Writes the marker into the folder (created when missing).
    static bool MarkCreated(const QString &folder);
    static bool IsMarkedCreated(const QString &folder);

private:
    QString m_installPath;
};

} // namespace ks::installer
