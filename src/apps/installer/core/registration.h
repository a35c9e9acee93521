#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

#include "core/installpaths.h"

namespace ks::installer {

/// What an installation registers with the desktop and writes as its first settings, and
/// the removal of the same on uninstall. Failures are logged and never stop the run.
class Registration
{
public:
    struct Choices
    {
        QString startMenuPath;
        bool desktopShortcut = true;
        bool startMenuShortcut = true;
        bool runOnSystemStart = true;
        bool installChromeEx = false;
        bool useSoftwareRenderer = false;
        QLocale locale;
        bool useProxy = false;
        QString proxyHost;
        int proxyPort = 0;
        bool useProxyAuth = false;
        QString proxyLogin;
        QString proxyPassword;
        /// The release channel; a channel other than "production" gets a configuration overlay.
        QString channel;
        /// Extensions allowed to reach the browser host.
        QStringList allowedExtensionIds;
    };
    using StatusFunction = std::function<void(const QString &)>;

    Registration(const InstallPaths &paths, const Choices &choices, StatusFunction status);

    /// The emulated registry key of the uninstall entry.
    static QString UninstallRegistryKey();
    static QString CompanyRegistryKey();
    static QString NativeHostRegistryKey();
    /// The desktop entries of the shortcuts and of autostart, by folder.
    static QString ShortcutName();
    static QString AutostartEntryPath();
    /// The native-messaging manifests the browsers read.
    static QStringList NativeHostManifestPaths();
    static QString CallLinkDesktopId(const QString &scheme);

    void CreateShortcuts();
    void RegisterCallLinks();
    void InstallChromeNativeHost();
    void InstallChromeExtension();
    void InstallStartOnSystemStart();
    /// Copies the installer program into the application folder and writes the uninstall
    /// entry; answers the bytes the copy added.
    quint64 SaveUninstall(const QString &installerProgram, quint64 installedBytes);
    void SaveSettings();
    void SetUpdaterServerURL();

    void RemoveShortcuts();
    /// Removes everything the installation registered outside its folders.
    void RemoveRegistrations();

private:
    void SaveProxy();
    void SetStatus(const QString &text) const;

    InstallPaths m_paths;
    Choices m_choices;
    StatusFunction m_status;
};

} // namespace ks::installer
