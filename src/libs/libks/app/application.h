#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

#include "ksgui/app/application.h"
#include "libks/app/config.h"
#include "libks/app/servicefactory.h"
#include "libks/libks_export.h"

class QQmlEngine;

namespace ks::diagnost {
class ISystemInfo;
}

namespace ks::app {
class CallToHandler;
class ILoginService;
class OrderlyQuit;
class ProductPresence;
struct HandOffPaths;
} // namespace ks::app

namespace ks {

class AppFileLogRestorer;
class CrashHandlerCallback;
class MainWindowInitializer;
class Services;

/// What the entry gives the application object: how to make the hub's services and how to
/// prepare the QML engine of the main window.
struct LIBKS_EXPORT ApplicationSetup
{
    std::function<app::ServiceFactory()> services;
    std::function<void(QQmlEngine *, Services *)> prepareQml;
    /// Asks the user for a style file to load; empty: the file dialog.
    std::function<QStringList()> chooseStyleFiles;
};

/// The client's application object. Its run takes the start-up decisions (forward a
/// request to a running instance, or refuse to start next to another copy or the updater),
/// then creates the service hub, wires the phone and the login and shows the main window.
class LIBKS_EXPORT Application : public common::app::Application
{
    Q_OBJECT

public:
    Application(int &argc, char **argv, ApplicationSetup setup);
    ~Application() override;

    int run() override;
    void ShowApplication() override;
    bool RestartApplication(const QStringList &arguments) override;
    QString GetLangFilePrefix() const override;
    QString PackageName() const override;

    /// Queues the updater to check for and install an update, and quits.
    virtual bool UpdateApplication(const QStringList &leading);
    /// Queues the updater of a downloaded package and quits; false when the folder is not
    /// in the installation or holds no executable updater.
    virtual bool UpdateApplicationFromDownloaded(const QString &folder);
    QString GetUserDataPath() const;
    QString GetUserCachePath() const;
    static QString GetApplicationVersion();

    Services *GetServices() const { return m_services.get(); }
    MainWindowInitializer &GetMainWindowInitializer() { return *m_mainWindowInitializer; }
    app::Config &GetWatchdogConfig() { return m_config; }

    /// Runs work once the main window drew its first frame, in the order given; without a
    /// shown window, from the event loop once the window is made.
    void AfterFirstFrame(std::function<void()> work);

    /// Forwards the target to the running instance; always 0.
    int CallToNumber(const QString &target);
    bool OnCallToCommand(const QString &text);

signals:
    void makeCall(const QString &number, bool video = false);
    void sendSMS(const QString &number);
    void sendFAX(const QString &number);

public slots:
    void SendReport(const QString &requestId = QString(), bool isCallProblem = false);
    void SendCrashReport();
    void CheckUpdate();
    bool CheckSipLogin();
    bool CheckChatLogin();
    bool CheckVpbxLogin();
    void LoadStyles();
    void ReloadStyles();
    void ResetLoadedStyles();
    bool ClearData();
    /// Quits once the tracker service sent what it holds, within a bounded wait.
    void QuitAfterTracker();
    /// Quits as the user's own quit does: signed out first, then as QuitAfterTracker, each
    /// step bounded in time.
    void QuitSignedOut();

protected slots:
    void OnMessageReceived(const QString &msg) override;
    void InitializeMainWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void OnQuit();
    void OnPhoneStarting();
    void OnPhoneStarted();
    void OnPhoneStopping();
    void OnPhoneStopped();
    void OnPhoneFailed(int error);
    void UpdateWatchdogLogin();

private:
    void Initialize();
    void ConnectPhoneAndLogin();
    /// Notes each step of the first sign-in in the start-up trace.
    void TraceSignIn(app::ILoginService *login);
    void WaitForFirstFrame();
    void ReleaseAfterFirstFrame();
    void WatchTerminationSignals();
    bool ProductPresenceHeld();
    void UpdateMenuTheme(QObject *watched, QEvent *event);
    QStringList ChooseStyleFiles();
    app::HandOffPaths Paths() const;
    void ActivateRootWindow();
    bool OptionSet(const QString &name) const;
    QString OptionValue(const QString &name) const;

    ApplicationSetup m_setup;
    app::Config m_config;
    std::unique_ptr<app::ProductPresence> m_presence;
    std::unique_ptr<CrashHandlerCallback> m_crashHandler;
    std::unique_ptr<Services> m_services;
    app::CallToHandler *m_callTo = nullptr;
    app::OrderlyQuit *m_orderlyQuit = nullptr;
    /// The service factory's hook for after the hub is gone.
    std::function<void()> m_servicesReleased;
    AppFileLogRestorer *m_fileLogRestorer = nullptr;
    QSharedPointer<ks::diagnost::ISystemInfo> m_systemInfo;
    std::unique_ptr<MainWindowInitializer> m_mainWindowInitializer;
    bool m_firstFrameDone = false;
    QList<std::function<void()>> m_afterFirstFrame;
};

} // namespace ks
