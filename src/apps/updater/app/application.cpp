/*
 * Runs one updater pass: it reads the options, checks that no other copy holds the client marker,
 * sets up the engine and its callback, shows the window and runs the event loop. The slots for the
 * engine's end choose the one program the launcher starts next and whether the download folder
 * goes. Options must be read first, since mode and paths derive from them. Removal of the folder
 * waits for the destructor, so the early returns of an update run get it too.
 */
#include "app/application.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "app/downloadfolder.h"
#include "app/instancemarker.h"
#include "app/queuedstart.h"
#include "app/uninstallentry.h"
#include "app/updatercallback.h"
#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "gui/updaterwidget.h"
#include "ksupdater/iupdater.h"
#include "settings/appsettings/appsettings.h"
#include "settings/config/config.h"
#include "settings/launcher/launcher.h"

KS_LOG_CATEGORY("updater.app")

namespace ks::updater {

namespace {

constexpr int kInstallCloseTimeoutMs = 5000;

// Evaluated while the base class is being constructed, so it reads the launcher's configuration
// and no member. Without a configuration or its updater part the id is empty.
QString ApplicationId()
{
    const Config *config = Launcher::config();
    return config && config->updater() ? config->updater()->appId() : QString();
}

} // namespace

Application::Application(int &argc, char **argv)
    : common::app::Application(ApplicationId(), argc, argv)
{
    setQuitOnLastWindowClosed(true);
    connect(this, &QCoreApplication::aboutToQuit, this, &Application::OnQuit);
}

Application::~Application()
{
    LOG_DEBUG() << "Application::~Application(void)";
    // The flag is false after a check run that found an update ready: the install run queued by it
    // still needs the folder and removes it in its own turn.
    if (m_removeDownloadAtExit)
        RemoveDownload();
    m_instanceMarker.reset();
}

QString Application::GetLangFilePrefix() const
{
    return QStringLiteral("updater_");
}

QString Application::PackageName() const
{
    return QStringLiteral("application");
}

QString Application::BuildVersion()
{
    const Config *config = Launcher::config();
    return config ? config->build()->version() : ::Build().version();
}

QString Application::TmpDirPath()
{
    // A folder from the command line wins; a new one is made only without it. The result is kept
    // because a second Create would give the engine and the cleanup different folders. When Create
    // fails the path stays empty, and the next call tries again.
    if (m_tmpDirPath.isEmpty()) {
        m_tmpDirPath = m_options.TmpDirPath(applicationDirPath());
        if (m_tmpDirPath.isEmpty())
            m_tmpDirPath = DownloadFolder::Create();
    }
    return m_tmpDirPath;
}

QString Application::AppPackagePath() const
{
    return m_options.AppPackagePath(PackagePath());
}

int Application::run()
{
    if (const QCommandLineParser *parser = Launcher::parser())
        m_options = UpdaterOptions(*parser);
    const bool updating = m_options.IsCheckMode() || m_options.IsInstallMode();
    LOG_DEBUG() << "Application directory: '" << applicationDirPath() << "'";
    LOG_DEBUG() << "Command line: '" << arguments().join(QLatin1Char(' ')) << "'";
    LOG_DEBUG() << "Application package path: '" << AppPackagePath() << "'";
    // The default download folder is made only for an update run.
    LOG_DEBUG() << "Temporary downloads path: '"
                << (updating ? TmpDirPath() : m_options.TmpDirPath(applicationDirPath())) << "'";

    // Tested before the mode, so "--kill" wins over any update options given with it.
    if (m_options.kill)
        return KillApplication();
    if (!updating) {
        LOG_INFO() << "No arguments for update!";
        RunPackageApplication(true);
        return 0;
    }
    return RunUpdate();
}

int Application::RunUpdate()
{
    // Set before the first early return, so a run that ends without an engine does not leave its
    // download folder behind.
    m_removeDownloadAtExit = true;
    // An install run allows another copy 5000 ms to close; a check run passes 0.
    const int closeTimeout = m_options.IsInstallMode() ? kInstallCloseTimeoutMs : 0;
    if (m_options.IsInstallMode())
        LOG_DEBUG() << "Waiting " << closeTimeout << " ms for another copy to close.";
    if (!WaitForClose(closeTimeout)) {
        LOG_NOTICE() << "Another copy of application is running!";
        return ActivateApplication();
    }
    m_instanceMarker = std::make_unique<InstanceMarker>(InstanceMarker::Kind::Client);
    // Lock answers true when another process has the marker, so this branch is the refusal. On
    // false this object holds the marker until the destructor resets it.
    if (m_instanceMarker->Lock()) {
        LOG_NOTICE() << "Updater/Z.EROROV is running!";
        RunPackageApplication(true);
        return 0;
    }
    // The release channel is the operator's: it may need the authority the client trusts.
    Launcher::trustConfiguredAuthorities();
    if (!CreateUpdaterCore()) {
        LOG_CRIT() << "Failed to create updater core!";
        return -1;
    }
    // From here on OnUpdaterFinished and OnUpdaterFailed decide whether the folder is removed.
    m_removeDownloadAtExit = false;
    InitializeInterface();

    const int result = common::app::Application::run();
    // The window was given the engine's pointer and goes first. The engine is deleted here and not
    // left to its parent: m_callback, which it points to, is destroyed with the members, before
    // QObject deletes its children.
    m_window.reset();
    delete m_engine;
    m_engine = nullptr;
    return result;
}

bool Application::CreateUpdaterCore()
{
    m_engine = ::updater::CreateUpdater(Launcher::networkAccessManager(), this);
    if (!m_engine)
        return false;
    m_callback = std::make_unique<UpdaterCallback>(dataPath());
    const Config *config = Launcher::config();
    m_engine->SetAppCallback(m_callback.get());
    m_engine->SetURL(config ? config->channels()->updateUrl().toString() : QString());
    m_engine->SetCurrentVersion(BuildVersion());
    m_engine->SetPackageName(PackageName());
    m_engine->SetDownloadPath(TmpDirPath());
    m_engine->SetLocalPackagePath(AppPackagePath());

    // The queued connection makes the engine start from the event loop and not inside the emission
    // of started. Exactly one of Install and Check is connected.
    if (m_options.IsInstallMode()) {
        connect(this, &common::app::Application::started, m_engine, &::updater::IUpdater::Install,
            Qt::QueuedConnection);
    } else {
        connect(this, &common::app::Application::started, m_engine, &::updater::IUpdater::Check,
            Qt::QueuedConnection);
    }
    connect(m_engine, &::updater::IUpdater::canceled, this, &Application::OnUpdaterFailed);
    connect(m_engine, &::updater::IUpdater::failed, this, &Application::OnUpdaterFailed);
    connect(m_engine, &::updater::IUpdater::finished, this, &Application::OnUpdaterFinished);
    return true;
}

void Application::InitializeInterface()
{
    const AppSettings *settings = Launcher::appSettings();
    // An empty language setting, like missing settings, falls back to the system's locale name.
    QString language = settings ? settings->language() : QString();
    if (language.isEmpty())
        language = common::Shell::LocaleName();
    SetLocale(QLocale(language));
    InitializeStyles(GetStylesFilenames());
    InitializeIcon(QStringLiteral(":/icon/logo.ico"));

    m_window = std::make_unique<UpdaterWidget>(m_engine);
    setActivationWindow(m_window.get());
    m_window->show();
}

void Application::OnQuit()
{
    LOG_NOTICE() << "application is about to quit!";
}

void Application::OnUpdaterFinished()
{
    LOG_INFO() << "Updater finished successfully...";
    if (m_options.IsCheckMode()) {
        // sender() is valid only while a signal is being delivered, so this slot must not be
        // called directly in check mode.
        auto *engine = qobject_cast<::updater::IUpdater *>(sender());
        if (!engine) {
            LOG_CRIT() << "Can't get updater instance!";
        } else if (engine->IsActual()) {
            LOG_DEBUG() << "Version is actual!";
            // The temporary folder made for this run holds nothing of use.
            m_removeDownloadAtExit = true;
        } else if (!QFileInfo(engine->PostExecPath()).isFile()) {
            // Without a program to install it the package is of no use; the client goes on.
            LOG_ERROR() << "Post-install program '" << engine->PostExecPath()
                        << "' is missing from the package!";
            m_removeDownloadAtExit = true;
        } else {
            LOG_DEBUG() << "Update is ready for install! Trying to start installation...";
            // The folder stays, since the program to be started lies in the downloaded package.
            // With this start queued the client is not queued below; the install run brings it
            // back.
            Queue(QueuedStart::InstallRun(engine->PostExecPath(), engine->DownloadPath(),
                engine->LocalPackagePath(), dataPath(), m_options.executor));
        }
    } else {
        m_removeDownloadAtExit = true;
        SaveUninstall();
    }
    // Reached with nothing queued after an installation, or after a check that leads to none. The
    // client is then taken from the package folder, not from "--executor".
    if (!m_queued)
        RunPackageApplication(false);
}

void Application::OnUpdaterFailed()
{
    LOG_ERROR() << "Updater failed!";
    m_removeDownloadAtExit = true;
    // A failed installation has put the old version back; the user gets the client again
    // either way.
    RunPackageApplication(true);
}

void Application::RunPackageApplication(bool useExecutor)
{
    LOG_DEBUG() << "Adding package application to run list...";
    Queue(QueuedStart::Client(useExecutor ? m_options.executor : QString(), AppPackagePath()));
}

void Application::Queue(const QueuedStart &start)
{
    Launcher *launcher = Launcher::instance();
    // The first start wins and later ones are dropped, so one run never queues both the installer
    // and the client. Without a launcher nothing is queued and m_queued stays false.
    if (!launcher || m_queued)
        return;
    launcher->runPostProcess(start.program, start.arguments, start.workingFolder);
    m_queued = true;
}

void Application::SaveUninstall()
{
    // An install run is the new package's own updater, so its build version is the one to record.
    UninstallEntry::Save(BuildVersion());
}

void Application::RemoveDownload()
{
    if (!m_tmpDirPath.isEmpty())
        DownloadFolder::RemoveAfterExit(m_tmpDirPath);
}

} // namespace ks::updater
