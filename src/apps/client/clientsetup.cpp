/*
 * Joins the launcher's settings, the service hub, the window's glue and the crash reports to one
 * ks::Application. applicationSetup() only hands out two callbacks; follow() then stores the
 * application and makes the glue, which prepareQml() dereferences, so follow() has to run before
 * the engine is prepared. The service callbacks that need the application or the glue look for it
 * when they are called, not when they are made, and do without it while it is null. close() comes
 * after the run and ends the crash reports.
 */
#include "clientsetup.h"

#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>

#include "kschat/tools/userdevice.h"
#include "ksdiagnost/diagnost.h"
#include "libks/app/clientservices.h"
#include "libks/app/services.h"
#include "libks/app/updateservice.h"
#include "libks/login/login.h"
#include "libks/tracker/ks_sentry/sentrymanager.h"
#include "models/glue/glues.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/loginform.h"
#include "qmlapp/qmlapp.h"
#include "qmlapp/services/updatestate.h"
#include "settings/appsettings/appsettings.h"
#include "settings/config/config.h"
#include "settings/launcher/launcher.h"
#include "solvek/client/videocallmanager.h"

namespace {

// The deployment's meeting join site (scheme and host).
const char *const MeetingJoinHost = "https://join.kavro.example";

} // namespace

ClientSetup::ClientSetup(VideoCallFactory *videoCalls)
    : m_videoCalls(videoCalls)
{
}

// Defined here, where the classes that the header only declares are complete: unique_ptr needs
// that to delete them. Members go in reverse order of declaration, so the context goes before the
// login form and the glue it was built over, and the services go last.
ClientSetup::~ClientSetup() = default;

ks::ApplicationSetup ClientSetup::applicationSetup()
{
    ks::ApplicationSetup setup;
    // Both callbacks hold this object by plain pointer, so it must outlive the application that
    // calls them.
    setup.services = [this] { return makeServices(); };
    setup.prepareQml = [this](QQmlEngine *engine, ks::Services *hub) { prepareQml(engine, hub); };
    return setup;
}

void ClientSetup::follow(ks::Application *application)
{
    m_application = application;
    m_glues = std::make_unique<Glue::Glues>([application](const QStringList &arguments) {
        application->RestartApplication(arguments);
    });
    // The tracker sends its last events before the client goes.
    QObject::connect(application, &QCoreApplication::aboutToQuit, &m_glues->tracker,
        &Glue::TrackerServiceGlue::appAboutToQuit);
    QObject::connect(application, &common::app::Application::activateRequested, &m_glues->ui,
        &Glue::UiGlue::activate);
}

void ClientSetup::close()
{
    // Empty when the QML engine was never prepared in this run; there is nothing to close then.
    if (m_crashReports)
        m_crashReports->Close();
}

ks::app::ServiceFactory ClientSetup::makeServices()
{
    ks::app::ClientServices::Environment environment;
    environment.settings = Launcher::appSettings();
    environment.paths = Launcher::config()->path();
    environment.network = Launcher::networkAccessManager();
    environment.version = ks::Application::GetApplicationVersion();
    environment.channelUrl = Launcher::config()->channels()->updateUrl();
    const QVariantMap channels = Launcher::config()->channels()->predefined();
    // Each predefined channel is itself a map, of which only the update address is taken: an entry
    // "beta" holding { updateUrl: "u" } becomes channels["beta"] = "u". An entry without that
    // member, or one that is not a map, still gets its key, with an empty address.
    for (auto channel = channels.cbegin(); channel != channels.cend(); ++channel)
        environment.channels.insert(
            channel.key(), channel.value().toMap().value(QStringLiteral("updateUrl")).toString());
    environment.installDownloaded = [this](const QString &folder) {
        return m_application && m_application->UpdateApplicationFromDownloaded(folder);
    };
    environment.updateApplication = [this] {
        if (m_application)
            m_application->UpdateApplication({});
    };
    environment.sendReport = [this](const QString &requestId) {
        if (m_application)
            m_application->SendReport(requestId, false);
    };
    // The sign-in waits for the window's first frame.
    environment.afterFirstFrame = [this](std::function<void()> work) {
        // Without an application the work is dropped, not run at once.
        if (m_application)
            m_application->AfterFirstFrame(std::move(work));
    };
    // Fill in the environment above this line: it is moved from here, and a later write to it
    // would not reach the services.
    m_services = std::make_unique<ks::app::ClientServices>(std::move(environment));
    // The service changed the call encryption: it applies at the next start, which the window
    // asks the user for.
    m_services->FollowSrtpChange([this] {
        if (m_glues)
            m_glues->monitor.displaySrtp();
    });
    ks::app::ServiceFactory factory = m_services->Factory();
    factory.trayIcon = true;
    // The page counts as shown only while the window is active and the tab is open, so an open tab
    // in an inactive window gives false.
    factory.chatPageShown = [this] {
        return m_glues && m_glues->ui.isActiveWindow() && m_glues->ui.isHistoryTabOpen();
    };
    factory.treatmentsPageShown = [this] {
        return m_glues && m_glues->ui.isActiveWindow() && m_glues->ui.isTreatmentTabOpen();
    };
    // The call log follows the main window through the glue, made by then.
    factory.callLog = [this](ks::app::ILoginService *login,
                          ks::addressbook::AddressBookManager *books) {
        return ks::app::ClientServices::CallLogFor(
            login, books, m_glues ? m_glues->ui.callLogWindowState() : nullptr);
    };
    factory.videoCalls = [this](const QSharedPointer<ks::phone::IPhone> &phone,
                             ks::app::ILoginService *login,
                             QObject *parent) -> ks::app::ServiceFactory::VideoCalls {
        VideoCallManager::Sites sites;
        sites.joinHost = QString::fromLatin1(MeetingJoinHost);
        sites.ksWebUrl = Launcher::appSettings()->ksWebUrl();
        // The manager gets only a weak reference to the phone and a guarded pointer to the login
        // service, so it keeps neither alive. Once the login service is gone, the session lookup
        // gives a null session.
        auto *manager = new VideoCallManager(
            std::move(sites), phone.toWeakRef(), m_videoCalls,
            [login = QPointer<ks::app::ILoginService>(login)] {
                return login ? login->GetChatSession() : ks::chat::ISessionPtr();
            },
            parent);
        m_services->FollowKsWebUrl(
            [manager = QPointer<VideoCallManager>(manager)](const QString &url) {
                // The subscription may outlive the manager, hence the guarded pointer. An empty
                // address is passed over, so the manager keeps the one it had.
                if (manager && !url.isEmpty())
                    manager->setKsWebUrl(url);
            });
        // Initialization is handed back as a second step for the caller to run. That lambda holds
        // the plain pointer, so it may be called only while the manager exists.
        return { manager, [manager] { manager->initialize(); } };
    };
    return factory;
}

void ClientSetup::prepareQml(QQmlEngine *engine, ks::Services *hub)
{
    QmlApp::ClientContext::Shell shell;
    shell.config = Launcher::config();
    shell.appSettings = Launcher::appSettings();
    // Null when the service factory has not been asked for yet, as m_services is made there.
    shell.reportConsent = m_services ? m_services->GetReportConsent() : nullptr;
    shell.loginForm = [this](ks::login::Login *login) {
        // The form stays owned here and the caller gets a plain pointer. Asking again destroys the
        // form handed out before.
        m_loginForm = std::make_unique<QmlApp::LoginForm>(nullptr);
        m_loginForm->follow(login);
        m_loginForm->followSavedLogins(login);
        m_loginForm->followSteps(login);
        return m_loginForm.get();
    };
    // Kept in a member because the engine is set up over it below and goes on using it after this
    // method returns.
    m_context = QmlApp::ClientContext::build(hub, *m_glues, shell);
    startCrashReports(hub);
    // The window's update banner follows the hub's update service.
    QmlApp::Updater::provideToQml(
        { [] {
             return QmlApp::Updater::clientOptions(Launcher::appSettings(), Launcher::config(),
                 Launcher::networkAccessManager(), ks::Application::GetApplicationVersion());
         },
            [hub = QPointer<ks::Services>(hub)]() -> ks::app::UpdateService * {
                // Looked up at each call: the result is null once the hub is gone, or when its
                // update service is of another class.
                return hub ? qobject_cast<ks::app::UpdateService *>(hub->GetUpdateService())
                           : nullptr;
            } });
    QmlApp::initQmlApp(engine, *m_context);
    // A new language: the glue tells the pages, and the engine translates them again.
    if (AppSettings *app = Launcher::appSettings())
        QObject::connect(app, &AppSettings::languageChanged, &m_glues->ui,
            &Glue::UiGlue::localeChanged, Qt::UniqueConnection);
    // Second link of the chain: languageChanged raises localeChanged on the glue, and that
    // retranslates the engine. Both connections are unique, so preparing the same engine twice
    // does not translate it twice for one change.
    QObject::connect(&m_glues->ui, &Glue::UiGlue::localeChanged, engine, &QQmlEngine::retranslate,
        Qt::UniqueConnection);
}

void ClientSetup::startCrashReports(ks::Services *hub)
{
    // One manager serves the whole run. It stays set even when Init() fails below, so a later call
    // does not try again.
    if (m_crashReports)
        return;
    ks::sentry::SentryManager::Options reporting;
    reporting.settings = Launcher::appSettings();
    reporting.settingsFile =
        Launcher::appSettings() ? Launcher::appSettings()->filePath() : QString();
    reporting.databasePath = common::app::Application::solvekSentryDatabasePath();
    reporting.version = ks::Application::GetApplicationVersion();
    reporting.deviceGuid = ks::chat::tools::UserDevice::GUID();
    m_crashReports = std::make_unique<ks::sentry::SentryManager>(std::move(reporting));
    // Setup() runs only after a successful Init(); without a hub it gets a null login.
    if (m_crashReports->Init())
        m_crashReports->Setup(
            hub ? hub->GetLogin() : nullptr, ks::diagnost::Diagnost::CreateSystemInfo());
}
