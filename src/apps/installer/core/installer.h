#pragma once

#include <QtCore/QSharedPointer>

#include <atomic>
#include <functional>
#include <memory>

#include "core/iinstaller.h"
#include "core/installpaths.h"
#include "core/registration.h"

class QThread;

namespace ks::archiver {
class Archiver;
}

namespace ks::installer {

class ClientLock;

/// Installs, upgrades and removes the client for the current user. A new version is
/// unpacked beside the installed one and takes its place only once it is whole; the
/// replaced version is removed after that.
class Installer : public IInstaller
{
    Q_OBJECT

public:
    /// The pauses of the waits for running programs; tests make them short.
    struct Timing
    {
        int clientCheckMs = 250;
        int watchdogCheckMs = 50;
        int watchdogPauseMs = 1000;
    };
    /// Asks the user to close the running client: 1 for OK, 0 for Cancel.
    using CloseQuestion = std::function<int(const QString &applicationName)>;

    explicit Installer(QObject *parent = nullptr);
    ~Installer() override;

    int Mode() const override { return m_mode; }
    QLocale Locale() const override { return m_locale; }
    QString CompanyName() const override;
    QString ApplicationName() const override;
    QString ProductName() const override;
    QString ProductFullName() const override;
    QString BrandName() const override;
    QString HomePageUrl() const override;
    QString InstallPath() const override { return m_installPath; }
    QString StartMenuPath() const override { return m_startMenuPath; }
    QString TargetAppPath() const override;
    QString TargetDataPath() const override;
    QString TargetAppExecutable() const override;
    QString SettingsFilePath() const override;
    QString WatchdogExecutable() const override;
    QString UninstallRegistryKey() const override;
    QString CompanyRegistryKey() const override;
    bool UseProxy() const override { return m_useProxy; }
    QString ProxyHost() const override { return m_proxyHost; }
    int ProxyPort() const override { return m_proxyPort; }
    bool UseProxyAuth() const override { return m_useProxyAuth; }
    QString ProxyLogin() const override { return m_proxyLogin; }
    QString ProxyPassword() const override { return m_proxyPassword; }
    bool IsQuickLaunchAvailable() const override;
    bool DesktopShortcut() const override { return m_desktopShortcut; }
    bool QuickLaunchShortcut() const override { return m_quickLaunchShortcut; }
    bool StartMenuShortcut() const override { return m_startMenuShortcut; }
    bool RunOnSystemStart() const override { return m_runOnSystemStart; }
    bool RunAfterInstall() const override { return m_runAfterInstall; }
    bool ImportUserData() const override { return m_importUserData; }
    bool RemoveUserData() const override { return m_removeUserData; }
    bool SilentMode() const override { return m_silentMode; }
    bool UninstallMode() const override { return m_uninstallMode; }
    bool AutoRemoveMode() const override { return m_autoRemove; }
    bool IsRunning() const override;
    bool PreviousInstallationFound() const override { return m_previousInstallationFound; }

    QString ClientExecutable() const;
    QString UpdaterExecutable() const;
    QString RegistryRoot() const;
    QString UserConfigFilePath() const;
    QString LegacySettingsFilePath() const;
    bool InstallChromeEx() const { return m_installChromeEx; }
    bool UseSoftwareRenderer() const { return m_useSoftwareRenderer; }
    bool Succeeded() const { return m_succeeded; }

    /// The running installer program; its folder decides the uninstall rerun.
    QString ProgramPath() const { return m_programPath; }
    void SetProgramPath(const QString &path);
    /// The package; "kavro-solvek.zip" beside the program unless set.
    QString PackagePath() const;
    void SetPackagePath(const QString &path) { m_packagePath = path; }
    void SetTiming(const Timing &timing) { m_timing = timing; }
    void SetCloseQuestion(CloseQuestion question) { m_closeQuestion = std::move(question); }
    /// The release channel; the build's unless set.
    void SetReleaseChannel(const QString &channel) { m_channel = channel; }
    QString ReleaseChannel() const { return m_channel; }
    /// The extensions the browser host's manifest allows; the build's unless set.
    void SetAllowedExtensionIds(const QStringList &ids) { m_allowedExtensionIds = ids; }

    /// The temporary folder of the uninstall rerun.
    QString UninstallCopyPath() const { return m_uninstallCopyPath; }

    /// Run on the worker threads.
    void DoInstall();
    void DoUninstall();

public slots:
    void SetLocale(const QLocale &locale) override { m_locale = locale; }
    void SetInstallPath(const QString &path) override;
    void SetStartMenuPath(const QString &path) override;
    void SetDesktopShortcut(bool on) override { m_desktopShortcut = on; }
    void SetQuickLaunchShortcut(bool on) override { m_quickLaunchShortcut = on; }
    void SetStartMenuShortcut(bool on) override { m_startMenuShortcut = on; }
    void SetRunOnSystemStart(bool on) override { m_runOnSystemStart = on; }
    void SetRunAfterInstall(bool on) override { m_runAfterInstall = on; }
    void SetImportUserData(bool on) override { m_importUserData = on; }
    void SetRemoveUserData(bool on) override { m_removeUserData = on; }
    void SetInstallChromeEx(bool on) override { m_installChromeEx = on; }
    void SetUseSoftwareRenderer(bool on) override { m_useSoftwareRenderer = on; }
    void SetUseProxy(bool on) override { m_useProxy = on; }
    void SetProxyHost(const QString &host) override { m_proxyHost = host; }
    void SetProxyPort(int port) override { m_proxyPort = port; }
    void SetUseProxyAuth(bool on) override { m_useProxyAuth = on; }
    void SetProxyLogin(const QString &login) override { m_proxyLogin = login; }
    void SetProxyPassword(const QString &password) override { m_proxyPassword = password; }
    void ForceSilentMode(bool on) override { m_silentMode = on; }
    void ForceUninstallMode(bool on) override { m_uninstallMode = on; }
    void ForceAutoRemove(bool on) override { m_autoRemove = on; }

    bool Start() override;
    bool Install() override;
    bool Uninstall() override;
    bool Cancel() override { return false; }
    bool Finish() override;

signals:
    void askForCloseApplications(int *result);
    /// The replaced version is gone (after a successful extraction).
    void retiredRemoved();

private slots:
    void OnExtractionStarted();
    void OnExtractionFileStkipped(const QString &fileName);
    void OnExtractionProgress(quint64 current, quint64 total);
    void OnExtractionFinished(int result);
    void OnAskForCloseApplications(int *result);
    void OnDataRemoveProgress(const QString &file, quint64 current, quint64 total);
    void OnApplicationRemoveProgress(const QString &file, quint64 current, quint64 total);
    void OnRemoveFailed(const QString &file);
    void OnRetiredRemoved();

private:
    InstallPaths Paths() const { return InstallPaths(m_installPath); }
    Registration MakeRegistration();
    void SetStatus(const QString &text);
    void EmitProgress();
    bool StartProcess(const QString &program, const QStringList &arguments,
        const QString &workingDir = QString());
    int DetectMode();
    bool FindInstallation(QString *version, QString *location, QString *uninstallString) const;
    bool CheckPreviousInstallations(int *code);
    bool Extract();
    void SwapInStagedVersion();
    void RegisterInstallation();
    void RunProgram();

    // Running instances.
    bool StopRunnedProcesses();
    void KillApplications();
    bool KillWatchdogApp(const QString &path);
    bool WaitWatchdogApp();
    QString DataPathArgument() const;

    // Removal.
    bool RemoveFolder(
        const QString &folder, const QStringList &files, const QStringList &dirs, bool application);
    void RemoveKS2Application();
    void RemoveKS2UserData();
    bool PrepareUninstall();
    QStringList UninstallFiles() const;
    bool RunUninstall();
    void AutoRemove();
    void RemoveEmptyInstallFolders();

    int m_mode = ModeNone;
    QString m_installPath;
    QString m_startMenuPath;
    QString m_uninstallCopyPath;
    bool m_desktopShortcut = true;
    bool m_quickLaunchShortcut = true;
    bool m_startMenuShortcut = true;
    bool m_runOnSystemStart = true;
    bool m_runAfterInstall = true;
    bool m_importUserData = true;
    bool m_removeUserData = false;
    bool m_uninstallMode = false;
    bool m_silentMode = false;
    bool m_autoRemove = true;
    bool m_installChromeEx = false;
    bool m_useSoftwareRenderer = false;
    bool m_useProxy = false;
    QString m_proxyHost;
    int m_proxyPort = 0;
    bool m_useProxyAuth = false;
    QString m_proxyLogin;
    QString m_proxyPassword;
    quint64 m_installedBytes = 0;
    std::atomic_bool m_succeeded { false };
    std::atomic_bool m_previousInstallationFound { false };
    QLocale m_locale;
    std::unique_ptr<ClientLock> m_clientLock;
    std::unique_ptr<QThread> m_worker;
    // Removes the replaced version after a successful extraction.
    std::unique_ptr<QThread> m_retiredRemover;
    QSharedPointer<archiver::Archiver> m_archiver;
    std::atomic_int m_extractionPart { 0 };
    std::atomic_int m_dataRemovalPart { 0 };
    std::atomic_int m_appRemovalPart { 0 };

    QString m_programPath;
    QString m_packagePath;
    QString m_channel;
    QStringList m_allowedExtensionIds;
    Timing m_timing;
    CloseQuestion m_closeQuestion;
    bool m_installFolderCreated = false;
};

} // namespace ks::installer
