#pragma once

#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace ks::installer {

/// The installation engine as its front ends (wizard, silent assistant) and the analytics
/// observer see it. Lives on the GUI thread; signals may come from its worker thread.
class IInstaller : public QObject
{
    Q_OBJECT

public:
    /// What Start decided.
    enum RunMode { ModeNone = 0, ModeInstall = 1, ModePrepareUninstall = 2, ModeUninstall = 3 };
    Q_ENUM(RunMode)

    using QObject::QObject;
    ~IInstaller() override = default;

    virtual int Mode() const = 0;
    virtual QLocale Locale() const = 0;
    virtual QString CompanyName() const = 0;
    virtual QString ApplicationName() const = 0;
    virtual QString ProductName() const = 0;
    virtual QString ProductFullName() const = 0;
    virtual QString BrandName() const = 0;
    virtual QString HomePageUrl() const = 0;
    virtual QString InstallPath() const = 0;
    virtual QString StartMenuPath() const = 0;
    virtual QString TargetAppPath() const = 0;
    virtual QString TargetDataPath() const = 0;
    virtual QString TargetAppExecutable() const = 0;
    virtual QString SettingsFilePath() const = 0;
    virtual QString WatchdogExecutable() const = 0;
    virtual QString UninstallRegistryKey() const = 0;
    virtual QString CompanyRegistryKey() const = 0;
    virtual bool UseProxy() const = 0;
    virtual QString ProxyHost() const = 0;
    virtual int ProxyPort() const = 0;
    virtual bool UseProxyAuth() const = 0;
    virtual QString ProxyLogin() const = 0;
    virtual QString ProxyPassword() const = 0;
    virtual bool IsQuickLaunchAvailable() const = 0;
    virtual bool DesktopShortcut() const = 0;
    virtual bool QuickLaunchShortcut() const = 0;
    virtual bool StartMenuShortcut() const = 0;
    virtual bool RunOnSystemStart() const = 0;
    virtual bool RunAfterInstall() const = 0;
    virtual bool ImportUserData() const = 0;
    virtual bool RemoveUserData() const = 0;
    virtual bool SilentMode() const = 0;
    virtual bool UninstallMode() const = 0;
    virtual bool AutoRemoveMode() const = 0;
    virtual bool IsRunning() const = 0;
    /// An installation of this product was found before installing.
    virtual bool PreviousInstallationFound() const = 0;

public slots:
    virtual void SetLocale(const QLocale &locale) = 0;
    virtual void SetInstallPath(const QString &path) = 0;
    virtual void SetStartMenuPath(const QString &path) = 0;
    virtual void SetDesktopShortcut(bool on) = 0;
    virtual void SetQuickLaunchShortcut(bool on) = 0;
    virtual void SetStartMenuShortcut(bool on) = 0;
    virtual void SetRunOnSystemStart(bool on) = 0;
    virtual void SetRunAfterInstall(bool on) = 0;
    virtual void SetImportUserData(bool on) = 0;
    virtual void SetRemoveUserData(bool on) = 0;
    virtual void SetInstallChromeEx(bool on) = 0;
    virtual void SetUseSoftwareRenderer(bool on) = 0;
    virtual void SetUseProxy(bool on) = 0;
    virtual void SetProxyHost(const QString &host) = 0;
    virtual void SetProxyPort(int port) = 0;
    virtual void SetUseProxyAuth(bool on) = 0;
    virtual void SetProxyLogin(const QString &login) = 0;
    virtual void SetProxyPassword(const QString &password) = 0;
    virtual void ForceSilentMode(bool on) = 0;
    virtual void ForceUninstallMode(bool on) = 0;
    virtual void ForceAutoRemove(bool on) = 0;

    /// Decides the mode once; false when already started.
    virtual bool Start() = 0;
    virtual bool Install() = 0;
    virtual bool Uninstall() = 0;
    /// Does nothing and answers false.
    virtual bool Cancel() = 0;
    /// The closing action of the run: starts the client, the uninstall copy, or the removal
    /// of the uninstall copy's folder.
    virtual bool Finish() = 0;

signals:
    void install();
    void uninstall();
    void silent();
    void failed(int error, const QString &text);
    void progress(int value);
    void status(const QString &text);
    void finished();
    void abort();
    void uninstallFinished(const QString &text);
};

} // namespace ks::installer
