/*
 * Carries the client from its command line to its quit. run() first decides whether this process
 * goes on at all: it may end another copy, forward a call to it, bring it to the front or give way
 * to an updater. Otherwise it makes the services, connects phone and login before starting them,
 * and then builds the main window; the phone waits for the first frame. Messages of later starts
 * arrive in OnMessageReceived(). Updating and clearing data hand a command to the Launcher and
 * quit through the shared OrderlyQuit. m_services is null until Initialize(), hence the many
 * checks.
 */
#include "libks/app/application.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QFontDatabase>
#include <QtGui/QWindow>
#include <QtNetwork/QNetworkAccessManager>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QFileDialog>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "common/logger/logger.h"
#include "common/tools/converter.h"
#include "desktop/privatepaths.h"
#include "desktop/registry.h"
#include "desktop/terminationsignals.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "ksdiagnost/crashenvelope.h"
#include "ksdiagnost/diagnost.h"
#include "ksdiagnost/isysteminfo.h"
#include "ksgui/focus/focusdrawingproxystyle.h"
#include "ksgui/gui/ext/widgetactivator.h"
#include "ksidentity/identity.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/app/appfilelogrestorer.h"
#include "libks/app/calltocommand.h"
#include "libks/app/calltohandler.h"
#include "libks/app/clientoptions.h"
#include "libks/app/crashhandlercallback.h"
#include "libks/app/handoff.h"
#include "libks/app/iloginservice.h"
#include "libks/app/iupdateservice.h"
#include "libks/app/loginservice.h"
#include "libks/app/mainwindowinitializer.h"
#include "libks/app/menutheme.h"
#include "libks/app/noticemanager.h"
#include "libks/app/orderlyquit.h"
#include "libks/app/productpresence.h"
#include "libks/app/servicechecks.h"
#include "libks/app/services.h"
#include "libks/app/startuptrace.h"
#include "libks/gui/filedialoglocale.h"
#include "libks/login/loginutils.h"
#include "phone/iphone.h"
#include "settings/appsettings/appsettings.h"
#include "settings/config/appconfig.h"
#include "settings/config/config.h"
#include "settings/launcher/launcher.h"
#include "settings/launcher/launchprofiler.h"

KS_LOG_CATEGORY("libks.app");

namespace ks {

namespace {

// Takes the place of the account or user id while nobody is signed in, so the data and cache paths
// are defined at any time. Another value would move the signed-out folders.
const QString DefaultProfileId = QStringLiteral("{719F532D-B61F-4056-B854-BD09616DDBDF}");
// 300000 ms are five minutes: the longest the file log stays off when nobody connects to the
// restorer.
constexpr int FileLogPauseMs = 300000;
constexpr int ForwardTimeoutMs = 5000;
// A window that draws nothing for this long does not hold the sign-in back any more.
constexpr int FirstFrameWaitMs = 3000;

// Called for the base class's constructor argument, before any member of Application exists, so it
// stays a free function. The fixed id serves when there is no configuration.
QString ClientAppId()
{
    const Config *config = Launcher::config();
    return config && config->solvek() ? config->solvek()->appId() : QStringLiteral("kavro-solvek");
}

QString WatchdogAppId()
{
    const Config *config = Launcher::config();
    return config && config->watchdog() ? config->watchdog()->appId() : QString();
}

} // namespace

Application::Application(int &argc, char **argv, ApplicationSetup setup)
    : common::app::Application(ClientAppId(), argc, argv)
    , m_setup(std::move(setup))
    , m_config(settingsPath())
{
    LOGM_NOTICE() << "Z.EROROV"
                  << " v" << GetApplicationVersion() << "started.";
}

Application::~Application()
{
    LOGM_DEBUG() << "Application::~Application(void)";
    // The order matters. The window initializer goes before the services, because its prepare
    // callback holds a plain pointer to them, and the factory's released hook is told only after
    // the services are gone.
    m_mainWindowInitializer.reset();
    m_systemInfo.reset();
    m_services.reset();
    if (m_servicesReleased)
        m_servicesReleased();
    m_crashHandler.reset();
    m_presence.reset();
    // The shared network's connection thread ends now, while the application exists: it
    // closes its encrypted connections on the way, which needs the TLS back end (ended after
    // the application, it warned of a connect to nothing at every quit).
    if (QNetworkAccessManager *network = Launcher::networkAccessManager())
        network->clearConnectionCache();
}

QString Application::GetApplicationVersion()
{
    return QStringLiteral(KS_CLIENT_VERSION);
}

bool Application::OptionSet(const QString &name) const
{
    const QCommandLineParser *parser = Launcher::parser();
    return parser && parser->isSet(name);
}

// An empty result means either that the option was not given or that its value is empty; use
// OptionSet() to tell the two apart.
QString Application::OptionValue(const QString &name) const
{
    const QCommandLineParser *parser = Launcher::parser();
    return parser && parser->isSet(name) ? parser->value(name) : QString();
}

int Application::run()
{
    // The log file is open by now.
    app::StartupTrace::StartWriting();
    // Chosen before the log was open: by the rendering option, or for a display that offers
    // no direct rendering.
    if (QQuickWindow::sceneGraphBackend() == QLatin1String("software"))
        LOG_INFO() << "The window is drawn by the software scene graph";
    // Older versions and hand-made set-ups left the data readable by other users: reports'
    // keys, the device id, settings and caches are the user's alone.
    desktop::PrivatePaths::Tighten(dataPath());
    desktop::PrivatePaths::KeepFile(desktop::Registry::FilePath());
    // A start that only ends another copy gets no crash handler, which is why the report methods
    // check m_crashHandler.
    const bool kill = OptionSet(app::ClientOptions::Kill);
    if (!kill)
        m_crashHandler = std::make_unique<CrashHandlerCallback>(CrashHandlerCallback::Settings {
            applicationDirPath(), dataPath(), logsPath(), WatchdogAppId(), GetApplicationVersion(),
            diagnost::CrashEnvelope::DumpFolder(solvekSentryDatabasePath()) });
    m_fileLogRestorer = new AppFileLogRestorer(FileLogPauseMs, this);
    m_mainWindowInitializer = std::make_unique<MainWindowInitializer>();
    if (kill)
        return KillApplication();

    const QString callTo = OptionValue(app::ClientOptions::CallTo);
    if (!callTo.isEmpty()) {
        LOG_NOTICE() << QStringLiteral("callto number '%1' command detected!")
                            .arg(app::CallToCommand::ForLog(callTo));
        // Without a running copy this start becomes the client itself, and the number waits until
        // OnPhoneStarted() reads the option again.
        if (isRunning())
            return CallToNumber(callTo);
    }
    // False means another copy still holds on, and this process ends after asking that copy for
    // its window.
    if (!WaitForClose(OptionSet(app::ClientOptions::Wait) ? 1 : 0)) {
        LOG_NOTICE() << "Another copy of application is running!";
        return ActivateApplication();
    }
    if (ProductPresenceHeld()) {
        LOG_NOTICE() << "Updater is running!";
        return 0;
    }
    // Comes after the checks that may end this start, so only a process that goes on as the client
    // turns these signals into a signed-out quit.
    WatchTerminationSignals();
    Initialize();
    app::StartupTrace::Mark(QStringLiteral("services made"));
    // The services may finish within Initialize() or later. Asking first matters, as a signal sent
    // before the connection would never arrive and the window would not be built.
    if (m_services->IsInitialized())
        InitializeMainWindow();
    else
        connect(m_services.get(), &Services::initialized, this, &Application::InitializeMainWindow);
    return common::app::Application::run();
}

bool Application::ProductPresenceHeld()
{
    // Kept as a member because the presence has to last for the whole run; the destructor lets it
    // go after the services. A true result makes run() leave at once.
    m_presence = std::make_unique<app::ProductPresence>();
    return m_presence->Acquire();
}

void Application::Initialize()
{
    const LaunchProfiler::Step phase =
        LaunchProfiler::start(QStringLiteral("initialize application"));
    // Without a hook an empty factory is passed on.
    app::ServiceFactory factory = m_setup.services ? m_setup.services() : app::ServiceFactory();
    // Copied before the factory is moved into Services, since its content cannot be relied on
    // after the move.
    m_servicesReleased = factory.released;
    m_services = std::make_unique<Services>(std::move(factory));
    app::ILoginService *login = m_services->GetLogin();
    // Has to exist before ConnectPhoneAndLogin(), which connects the login's registered signal to
    // it. As a child of the application it outlives the services.
    m_callTo = new app::CallToHandler(login, Launcher::appSettings(), this);
    connect(m_callTo, &app::CallToHandler::makeCall, this, &Application::makeCall);
    connect(m_callTo, &app::CallToHandler::sendSMS, this, &Application::sendSMS);
    connect(m_callTo, &app::CallToHandler::sendFAX, this, &Application::sendFAX);
    connect(m_callTo, &app::CallToHandler::showApplication, this, [this] {
        ShowApplication();
        ActivateRootWindow();
    });
    // A fax goes only to a number that takes SMS, and only with the right to chat.
    m_callTo->SetFaxAllowed([login = QPointer<app::ILoginService>(login)](const QString &number) {
        // The handler lives longer than the login, so the login is held by a QPointer: once it is
        // gone, or if it is not a LoginService, the cast gives null and the fax is refused.
        auto *service = qobject_cast<app::LoginService *>(login.data());
        const ks::login::Login *held = service ? service->GetLogin() : nullptr;
        return held && addressbook::IsSmsAvailable(number, held) &&
            ks::login::IsChatAccessAllowed(held);
    });
    m_services->ConnectCallTo(m_callTo);

    LOG_DEBUG() << "application dir: '" << applicationDirPath() << "'.";
    LOG_DEBUG() << "command line arguments = '" << arguments().join(QStringLiteral(", ")) << "'";
    m_systemInfo = diagnost::Diagnost::CreateSystemInfo();
    QString systemInfo;
    if (m_systemInfo && m_systemInfo->WriteAllText(&systemInfo))
        LOG_DEBUG() << "system info:\n" << systemInfo;
    // Closing the last window leaves the client running; it ends by an explicit quit.
    setQuitOnLastWindowClosed(false);
    // Wraps the style in use, so it must run after the platform style is in place and before the
    // style files are applied.
    setStyle(new common::gui::ext::FocusDrawingProxyStyle(style()));
    // Before the services: the tray icon they show takes the application's icon.
    InitializeIcon(QStringLiteral(":/icon/logo.ico"));

    // Connected before the services start, so that a signal sent during their initialization is
    // not lost.
    ConnectPhoneAndLogin();
    {
        // The braces limit the life of this step object to the one call, apart from the step for
        // the styles below; the outer step lasts until the method returns.
        const LaunchProfiler::Step services =
            LaunchProfiler::start(QStringLiteral("initialize services"));
        m_services->Initialize();
    }
    connect(this, &QCoreApplication::aboutToQuit, this, &Application::OnQuit);
    if (const AppSettings *settings = Launcher::appSettings())
        SetLocale(QLocale(settings->language()));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/seguiemj.ttf"));
    {
        const LaunchProfiler::Step styles =
            LaunchProfiler::start(QStringLiteral("initialize styles"));
        InitializeStyles(GetStylesFilenames());
    }
    // Sees the events of every object: menus take the colour theme as they appear.
    installEventFilter(this);
}

void Application::ConnectPhoneAndLogin()
{
    if (const QSharedPointer<phone::IPhone> phone = m_services->GetPhone()) {
        connect(phone.data(), &phone::IPhone::starting, this, &Application::OnPhoneStarting);
        connect(phone.data(), &phone::IPhone::started, this, &Application::OnPhoneStarted);
        connect(phone.data(), &phone::IPhone::stopping, this, &Application::OnPhoneStopping);
        connect(phone.data(), &phone::IPhone::stopped, this, &Application::OnPhoneStopped);
        connect(phone.data(), &phone::IPhone::failed, this, &Application::OnPhoneFailed);
        connect(phone.data(), &phone::IPhone::userStatus, &m_config, &app::Config::SetUserStatus);
    }
    if (app::ILoginService *login = m_services->GetLogin()) {
        TraceSignIn(login);
        // Queued, so the pending command runs from the event loop, after the direct receivers of
        // the same signal have finished with the new sign-in.
        connect(login, &app::ILoginService::registered, m_callTo,
            &app::CallToHandler::ActivatePendingCommand, Qt::QueuedConnection);
        // Runs at each sign-in, because the credentials and the profile may differ from those of
        // the one before.
        connect(login, &app::ILoginService::registered, this, &Application::UpdateWatchdogLogin);
#if defined(__GLIBC__)
        // Building the window and the pages of the sign-in frees much on the way (pictures,
        // their textures, parsed data), which the allocator keeps in its arenas: what is free
        // goes back to the system once the signed-in window has settled.
        auto *trim = new QTimer(this);
        // A further sign-in within the ten seconds restarts the timer, so memory is trimmed once,
        // ten seconds after the last of them.
        trim->setSingleShot(true);
        trim->setInterval(std::chrono::seconds(10));
        connect(trim, &QTimer::timeout, this, [] { malloc_trim(0); });
        connect(login, &app::ILoginService::registered, trim, qOverload<>(&QTimer::start));
#endif
    }
}

void Application::TraceSignIn(app::ILoginService *login)
{
    // Generic because each signal's member pointer may have its own type. Connections are
    // single-shot, so the trace holds the first time of each phase and not later reconnects. The
    // phase is captured as a bare pointer, so pass string literals only.
    const auto step = [this, login](auto signal, const char *phase) {
        connect(
            login, signal, this,
            [phase] { app::StartupTrace::Mark(QLatin1String("sign-in: ") + QLatin1String(phase)); },
            Qt::SingleShotConnection);
    };
    step(&app::ILoginService::ready, "service logins ready");
    step(&app::ILoginService::chatAuthorized, "chat authorised");
    step(&app::ILoginService::chatRegistered, "chat registered");
    step(&app::ILoginService::registered, "signed in");
}

void Application::InitializeMainWindow()
{
    const LaunchProfiler::Step phase =
        LaunchProfiler::start(QStringLiteral("initialize main window"));
    Services *services = m_services.get();
    auto prepare = m_setup.prepareQml;
    // The hook is copied into the callback, while the services are held by a plain pointer; this
    // relies on the destructor dropping the window initializer first.
    m_mainWindowInitializer->SetPrepareEngine([prepare, services](QQmlEngine *engine) {
        if (prepare)
            prepare(engine, services);
    });
    // The phone starts once the window is on the screen: nothing of it is in the first frame.
    if (const QSharedPointer<phone::IPhone> phone = services->GetPhone())
        AfterFirstFrame([weak = phone.toWeakRef()] {
            // The waiting work holds the phone weakly, so it does not keep it alive; if the phone
            // has gone by then, nothing is started.
            if (const QSharedPointer<phone::IPhone> strong = weak.toStrongRef())
                strong->Start();
        });
    // Connected before Initialize(), which may already send the signal while it runs. Single-shot,
    // because the first frame is waited for once.
    connect(m_mainWindowInitializer.get(), &MainWindowInitializer::initialized, this,
        &Application::WaitForFirstFrame, Qt::SingleShotConnection);
    m_mainWindowInitializer->Initialize();
}

// Work given before the first frame is queued in order; later work is posted to the event loop. In
// neither case does it run inside the caller, so callers must not expect its effects on return.
void Application::AfterFirstFrame(std::function<void()> work)
{
    if (m_firstFrameDone)
        QTimer::singleShot(0, this, std::move(work));
    else
        m_afterFirstFrame.append(std::move(work));
}

void Application::WaitForFirstFrame()
{
    const QWindow *window = m_mainWindowInitializer->RootWindow();
    // A window that is not visible, as after a minimised start, may draw no frame for long.
    // Waiting for one would hold back the phone, so the work is released on the next turn of the
    // event loop.
    if (!window || !window->isVisible()) {
        QTimer::singleShot(0, this, &Application::ReleaseAfterFirstFrame);
        return;
    }
    connect(m_mainWindowInitializer.get(), &MainWindowInitializer::shown, this,
        &Application::ReleaseAfterFirstFrame);
    // Races with the shown signal: if the window draws after 200 ms, the work starts then, and the
    // timer finds it done at 3000 ms; if it draws nothing, the timer releases the work.
    QTimer::singleShot(FirstFrameWaitMs, this, [this] {
        if (!m_firstFrameDone)
            LOG_INFO() << "The main window drew no frame yet; starting without it.";
        ReleaseAfterFirstFrame();
    });
}

void Application::ReleaseAfterFirstFrame()
{
    // Both the shown signal and the timer end here, and shown may come again; the flag lets only
    // the first call through.
    if (m_firstFrameDone)
        return;
    // Set before the queue is emptied: from now on AfterFirstFrame() posts directly, and nothing
    // lands in a list that is not read again.
    m_firstFrameDone = true;
    app::StartupTrace::Mark(QStringLiteral("work held for the first frame released"));
    // One by one from the event loop: the window keeps drawing in between.
    for (std::function<void()> &work : m_afterFirstFrame)
        QTimer::singleShot(0, this, std::move(work));
    m_afterFirstFrame.clear();
}

void Application::WatchTerminationSignals()
{
    // SIGTERM and SIGINT end the client as its own quit does: in order, signed out.
    auto *termination = new desktop::TerminationSignals(this);
    connect(
        termination, &desktop::TerminationSignals::terminationRequested, this, [this](int number) {
            LOG_NOTICE() << "Signal " << number << " received: quitting.";
            // Works at any stage of the start, since QuitSignedOut() copes with services that do
            // not exist yet.
            QuitSignedOut();
        });
}

void Application::ShowApplication()
{
    // Only asks for the window; whoever is connected shows it. Bringing it to the front is the
    // separate job of ActivateRootWindow(), so callers that want both call both, in this order.
    emit activateRequested();
}

void Application::ActivateRootWindow()
{
    // Does nothing while there is no root window yet, so it may be called during the start.
    if (QWindow *window = m_mainWindowInitializer ? m_mainWindowInitializer->RootWindow() : nullptr)
        common::gui::ext::WidgetActivator::Activate(window, true);
}

bool Application::RestartApplication(const QStringList &arguments)
{
    Launcher::restart(arguments);
    return true;
}

QString Application::GetLangFilePrefix() const
{
    return QStringLiteral("kavro-solvek_");
}

QString Application::PackageName() const
{
    return QStringLiteral("application");
}

QString Application::GetUserDataPath() const
{
    const app::ILoginService *login = m_services ? m_services->GetLogin() : nullptr;
    const QString account =
        login && !login->CurrentAccount().isEmpty() ? login->CurrentAccount() : DefaultProfileId;
    // The hash serves as a folder name: whatever characters the account holds, the result is 32
    // hexadecimal digits, as in "<data>/cache/" followed by those digits. Another hash or spelling
    // of the account would lead to a different folder and leave the present data behind.
    const QByteArray hash = QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Md5);
    return QDir::toNativeSeparators(
        dataPath() + QStringLiteral("/cache/") + QString::fromLatin1(hash.toHex()));
}

QString Application::GetUserCachePath() const
{
    const app::ILoginService *login = m_services ? m_services->GetLogin() : nullptr;
    // Keyed by the user id, unlike GetUserDataPath(), which uses the account, so the two folder
    // names cannot be derived from each other.
    const QString user = login && !login->UserId().isEmpty() ? login->UserId() : DefaultProfileId;
    return QDir::toNativeSeparators(
        cachePath() + QLatin1Char('/') + tools::string::converter::ToUuidForm(user, 8));
}

int Application::CallToNumber(const QString &target)
{
    const QString command = app::CallToCommand::Make(target);
    LOG_INFO() << QStringLiteral("Sending %1 command to application...")
                      .arg(app::CallToCommand::ForLog(command));
    // Waits up to five seconds for the other copy. A failure is logged, and the exit code is 0
    // either way.
    if (!sendMessage(command, ForwardTimeoutMs))
        LOG_ERROR() << "Send callto command failed!";
    return 0;
}

bool Application::OnCallToCommand(const QString &text)
{
    // False also while no handler exists, in which case OnMessageReceived() goes on to its other
    // cases.
    return m_callTo && m_callTo->OnCallToCommand(text);
}

void Application::OnMessageReceived(const QString &msg)
{
    // Tried first, so that a call command is not taken for a plain request for the window. For
    // example, "activate" is no call command and not "stop", so it falls through to showing the
    // window.
    if (OnCallToCommand(msg))
        return;
    if (msg == QLatin1String("stop")) {
        common::app::Application::OnMessageReceived(msg);
        return;
    }
    // Another start hands over its first argument or "activate": either way the person
    // started the program again and wants its window in front.
    LOG_DEBUG() << "Another start asked for the window: '" << msg << "'";
    ShowApplication();
    ActivateRootWindow();
}

app::HandOffPaths Application::Paths() const
{
    // The values are matched to the fields of HandOffPaths by position; keep the order in step
    // with that type.
    return { applicationFilePath(), applicationDirPath(), PackagePath(), dataPath() };
}

bool Application::UpdateApplication(const QStringList &leading)
{
    LOG_INFO() << "Exit and update application...";
    // Stops writing to the log files before the updater takes over. Should the quit take longer
    // than the pause, the restorer's timer turns the file log on again.
    m_fileLogRestorer->OnPauseFileLog();
    const app::HandOff run = app::HandOffCommands::Updater(Paths(), leading);
    if (Launcher *launcher = Launcher::instance())
        launcher->runPostProcess(run.program, run.arguments, run.workingDir);
    QuitAfterTracker();
    return true;
}

bool Application::UpdateApplicationFromDownloaded(const QString &folder)
{
    const app::HandOff run = app::HandOffCommands::DownloadedUpdater(Paths(), folder);
    const QFileInfo updater(run.program);
    // Checked before anything is handed to the Launcher: the folder must lie inside the
    // installation and the program must be an executable file. On false nothing has been scheduled
    // and the client keeps running, so the caller can react.
    if (!app::HandOffCommands::IsInsideInstallation(Paths(), folder) || !updater.isFile() ||
        !updater.isExecutable()) {
        LOG_ERROR() << "updater file is not executable: " << run.program;
        return false;
    }
    if (Launcher *launcher = Launcher::instance())
        launcher->runPostProcess(run.program, run.arguments, run.workingDir);
    LOG_INFO() << "Exit and update application with downloaded updater " << folder << "...";
    QuitAfterTracker();
    return true;
}

bool Application::ClearData()
{
    // Nothing is deleted in this process; the hand-off names the program that does the work, and
    // the client then quits.
    const app::HandOff run = app::HandOffCommands::ClearData(Paths(), arguments());
    if (Launcher *launcher = Launcher::instance())
        launcher->runPostProcess(run.program, run.arguments, run.workingDir);
    QuitAfterTracker();
    return true;
}

void Application::QuitAfterTracker()
{
    // A bare quit ends the loop before the statistics of the session reach the chat service.
    if (!m_orderlyQuit)
        m_orderlyQuit = new app::OrderlyQuit([this] { quit(); }, this);
    // The same object serves QuitSignedOut(), so a second request to quit, of either kind, reaches
    // it instead of a new one. Without services there is no tracker, and null is passed.
    m_orderlyQuit->Start(m_services ? m_services->GetTrackerService() : nullptr);
}

void Application::QuitSignedOut()
{
    if (!m_orderlyQuit)
        m_orderlyQuit = new app::OrderlyQuit([this] { quit(); }, this);
    // The login is passed on as well, which is the difference from QuitAfterTracker(). Before
    // Initialize() both the login and the tracker are null, as when a signal comes early.
    auto *service =
        qobject_cast<app::LoginService *>(m_services ? m_services->GetLogin() : nullptr);
    m_orderlyQuit->StartSignedOut(service ? service->GetLogin() : nullptr,
        m_services ? m_services->GetTrackerService() : nullptr);
}

void Application::SendReport(const QString &requestId, bool isCallProblem)
{
    LOG_NOTICE() << (requestId.isEmpty()
            ? QStringLiteral("User requested send report!")
            : QStringLiteral("Server requested log report, id = ") + requestId);
    const app::ILoginService *login = m_services ? m_services->GetLogin() : nullptr;
    // GetUserDataPath() is never empty, as it falls back to the default profile, so this flag
    // tells whether there is an account. Without one the report arguments get an empty path.
    const bool account = login && !login->CurrentAccount().isEmpty();
    // The profile's e-mail and name and the last call's information come with the chat
    // profile and call models; until they are wired, the values stay empty.
    m_config.SetUserEMail(GetUserDataPath(), QString());
    m_config.SetUserName(GetUserDataPath(), QString());
    m_config.SetCallInfo(QString());
    if (!m_crashHandler)
        return;
    // Paused only once a crash handler is known to exist; otherwise the file log would stay off
    // until the timeout with no report under way. The server name goes along so the report program
    // can end the pause early.
    m_fileLogRestorer->OnPauseFileLog();
    m_crashHandler->SendReport(
        app::HandOffCommands::ReportArguments(account ? GetUserDataPath() : QString(), requestId,
            isCallProblem, m_fileLogRestorer->ServerName()));
}

void Application::SendCrashReport()
{
    LOG_NOTICE() << "App crashed send crash report !";
    const app::ILoginService *login = m_services ? m_services->GetLogin() : nullptr;
    const bool account = login && !login->CurrentAccount().isEmpty();
    // Unlike SendReport(), this writes no call information and passes no request id.
    m_config.SetUserEMail(GetUserDataPath(), QString());
    m_config.SetUserName(GetUserDataPath(), QString());
    if (!m_crashHandler)
        return;
    m_fileLogRestorer->OnPauseFileLog();
    m_crashHandler->SendCrashReport(app::HandOffCommands::CrashReportArguments(
        account ? GetUserDataPath() : QString(), m_fileLogRestorer->ServerName()));
}

void Application::CheckUpdate()
{
    LOG_NOTICE() << "User requested check update!";
    if (app::IUpdateService *update = m_services ? m_services->GetUpdateService() : nullptr)
        update->CheckUpdate();
}

bool Application::CheckSipLogin()
{
    // The login and the notices may both be null here and are passed on as they are; the three
    // checks differ only in the service they name.
    return app::CheckServiceLogin(m_services ? m_services->GetLogin() : nullptr,
        app::CheckedService::Sip, m_services ? m_services->GetNoticeManager() : nullptr);
}

bool Application::CheckChatLogin()
{
    return app::CheckServiceLogin(m_services ? m_services->GetLogin() : nullptr,
        app::CheckedService::Chat, m_services ? m_services->GetNoticeManager() : nullptr);
}

bool Application::CheckVpbxLogin()
{
    return app::CheckServiceLogin(m_services ? m_services->GetLogin() : nullptr,
        app::CheckedService::Vpbx, m_services ? m_services->GetNoticeManager() : nullptr);
}

QStringList Application::ChooseStyleFiles()
{
    // A hook from the setup replaces the dialog completely, its result being used as it is.
    if (m_setup.chooseStyleFiles)
        return m_setup.chooseStyleFiles();
    QFileDialog dialog(activationWindow(), tr("Выберите файл стилей"), QString(),
        tr("Файлы стилей (*.qss *.conf)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList files;
    if (dialog.exec() == QDialog::Accepted)
        for (const QString &file : dialog.selectedFiles())
            files.append(QDir::toNativeSeparators(file));
    return files;
}

void Application::LoadStyles()
{
    // After a cancelled dialog the list is empty, so this does the same as ReloadStyles().
    InitializeStyles(CachedStylesFilenames(ChooseStyleFiles()));
}

void Application::ReloadStyles()
{
    InitializeStyles(CachedStylesFilenames(QStringList()));
}

void Application::ResetLoadedStyles()
{
    // The remembered files go first, so that GetStylesFilenames() is read without them, and the
    // styles are then built as at the start.
    ResetCachedStylesFilenames();
    InitializeStyles(GetStylesFilenames());
}

bool Application::eventFilter(QObject *watched, QEvent *event)
{
    // Called for the events of every object in the application, so keep this path cheap: the event
    // type is tested before the cast. Apply() gets null for a polished object that is no file
    // dialog. The base class decides the result; nothing is swallowed here.
    UpdateMenuTheme(watched, event);
    // Qt's file dialog, however it was opened, writes sizes and dates in the interface language.
    if (event->type() == QEvent::Polish)
        ks::gui::FileDialogLocale::Apply(qobject_cast<QFileDialog *>(watched));
    return common::app::Application::eventFilter(watched, event);
}

void Application::UpdateMenuTheme(QObject *watched, QEvent *event)
{
    // Leaves before the settings are read, as other events are far more frequent. Without settings
    // the menu counts as not dark.
    if (event->type() != QEvent::Show && event->type() != QEvent::Polish)
        return;
    const AppSettings *settings = Launcher::appSettings();
    app::MenuTheme::Update(watched, event, settings && settings->isDarkTheme());
}

void Application::UpdateWatchdogLogin()
{
    const app::ILoginService *login = m_services ? m_services->GetLogin() : nullptr;
    const QSharedPointer<chat::ISession> session = login ? login->GetChatSession() : nullptr;
    // Past this point the login is not null, since a session can only have come from one.
    if (!session)
        return;
    // Without credentials an empty authorization is still stored, so that of a former user does
    // not remain.
    const QString auth = session->HasCredentials()
        ? app::Config::BasicAuthorization(session->GetUserName(), session->GetPassword())
        : QString();
    QString productId;
    QString abonentId;
    // The profile may not be there yet; both ids then stay empty, while the authorization and
    // login name are stored all the same.
    if (const chat::IProfilePtr profile = session->GetProfile()) {
        productId = profile->GetProductId();
        abonentId = QString::number(profile->GetAbonentId());
    }
    m_config.SetUserAuth(auth, productId, abonentId, login->UserLogin());
}

void Application::OnQuit()
{
    LOG_NOTICE() << "application is about to quit!";
}

void Application::OnPhoneStarting()
{
    LOG_INFO() << "Phone starting...";
}

void Application::OnPhoneStarted()
{
    LOG_NOTICE() << "Phone started.";
    app::StartupTrace::Mark(QStringLiteral("sign-in: phone started"));
    const app::ILoginService *login = m_services ? m_services->GetLogin() : nullptr;
    // Started at logon (the entry carries "--autostart" only when the user chose to start
    // minimised), the window stays minimised while the sign-in is automatic.
    const bool stayHidden =
        login && login->IsAutoLogin() && OptionSet(app::ClientOptions::Autostart);
    // An automatic sign-in without the autostart option still shows the window, and so does an
    // autostart that needs the user to sign in.
    if (!stayHidden)
        ShowApplication();
    const QString callTo = OptionValue(app::ClientOptions::CallTo);
    if (!callTo.isEmpty())
        OnCallToCommand(app::CallToCommand::Make(callTo));
}

void Application::OnPhoneStopping()
{
    LOG_INFO() << "Phone stopping...";
}

void Application::OnPhoneStopped()
{
    LOG_NOTICE() << "Phone stopped.";
}

void Application::OnPhoneFailed(int error)
{
    LOG_FATAL() << "Phone failed with error " << error;
    // Shown even after a minimised start, because a client without a working phone would otherwise
    // fail unnoticed.
    ShowApplication();
}

} // namespace ks
