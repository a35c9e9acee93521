#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>

#include <csignal>
#include <memory>

#include <execinfo.h>
#include <unistd.h>

#include "common/logger/logger.h"
#include "kschat/tools/userdevice.h"
#include "ksdiagnost/diagnost.h"
#include "ksgui/app/application.h"
#include "ksgui/utils/fileiconprovider.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contactcardmanager.h"
#include "libks/app/application.h"
#include "libks/app/clientoptions.h"
#include "libks/app/clientservices.h"
#include "libks/app/loginservice.h"
#include "libks/app/noticemanager.h"
#include "libks/app/services.h"
#include "libks/app/startuptrace.h"
#include "libks/app/updateservice.h"
#include "libks/call/callcardmanager.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/gui/history/historywidgetmanager.h"
#include "libks/login/login.h"
#include "libks/login/loginutils.h"
#include "libks/settings/mediasettings.h"
#include "libks/settings/settingsmanager.h"
#include "libks/tracker/itrackerservice.h"
#include "libks/tracker/ks_sentry/sentrymanager.h"
#include "models/conversations/conversationlistsortfilterproxymodel.h"
#include "models/glue/callglue.h"
#include "models/glue/errorglue.h"
#include "models/glue/facade.h"
#include "models/glue/monitorglue.h"
#include "models/glue/statusglue.h"
#include "models/glue/trackerserviceglue.h"
#include "models/glue/uiglue.h"
#include "models/glue/utilityglue.h"
#include "phone/iphone.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/loginform.h"
#include "qmlapp/loginsessionsource.h"
#include "qmlapp/qmlapp.h"
#include "qmlapp/services/callservices.h"
#include "qmlapp/services/chatnotices.h"
#include "qmlapp/services/tracker.h"
#include "qmlapp/services/updatestate.h"
#include "settings/appsettings/appsettings.h"
#include "settings/config/config.h"
#include "settings/launcher/launcher.h"
#include "solvek/client/videocallmanager.h"
#include "videocallringer.h"

namespace {

// The deployment's meeting join site (scheme and host).
const char *const MeetingJoinHost = "https://join.kavro.example";

/// The glue between the services and the pages, made by the entry and handed to both.
struct Glues
{
    Glue::UiGlue ui;
    Glue::CallGlue call;
    Glue::ErrorGlue error { &ui };
    Glue::TrackerServiceGlue tracker;
    Glue::StatusGlue status;
    Glue::MonitorGlue monitor;
    Glue::UtilityGlue utility;

    explicit Glues(Glue::MonitorGlue::Restart restart)
        : monitor(std::move(restart))
    {
    }
};

/// Connects the hub's call cards, tracker and sound devices to the glue and the call pages'
/// services, once the hub has made them.
void WireCalls(ks::Services *hub, Glues *glues, QmlApp::CallServices *calls)
{
    if (auto *cards = hub->GetCallCardManager()) {
        using Cards = ks::gui::callcard::CallCardManager;
        Glue::CallGlue *call = &glues->call;
        QObject::connect(
            cards, &Cards::currentCallChanged, call, &Glue::CallGlue::currentCallChanged);
        QObject::connect(
            cards, &Cards::makeResultCallback, call, &Glue::CallGlue::makeResultCallback);
        QObject::connect(cards, &Cards::makeResultCallbackFailed, call,
            &Glue::CallGlue::makeResultCallbackFailed);
        QObject::connect(
            cards, &Cards::callNeedRateChanged, call, &Glue::CallGlue::callNeedRateChanged);
        const auto openDialer = [ui = &glues->ui] {
            ui->changeTabAndActivate(settings::MainWindowTab_Dialer);
        };
        QObject::connect(cards, &Cards::openDialerAndActivateApp, cards, openDialer);
        QObject::connect(cards, &Cards::makeCall, cards, openDialer);
    }
    if (auto *callLog = hub->GetCallLogManager()) {
        QObject::connect(callLog, &ks::gui::calllog::CallLogWidgetManager::goToCall, &glues->ui,
            [ui = &glues->ui] { ui->changeTab(settings::MainWindowTab_Dialer); });
    }
    if (auto *contactCards = hub->GetContactCardManager()) {
        QObject::connect(contactCards, &ks::gui::addressbook::ContactCardManager::openContactTab,
            &glues->ui, [ui = &glues->ui] { ui->changeTab(settings::MainWindowTab_Contacts); });
    }
    if (auto *tracker = hub->GetTrackerService()) {
        glues->ui.setStatsSink([tracker](const QString &name, const QJsonObject &parameters) {
            tracker->PushStat(name, parameters, false);
        });
        QObject::connect(&glues->tracker, &Glue::TrackerServiceGlue::appAboutToQuit, tracker,
            &ks::tracker::ITrackerService::OnQuit);
        QObject::connect(tracker, &ks::tracker::ITrackerService::finished, &glues->tracker,
            &Glue::TrackerServiceGlue::trackerServiceFinished);
    }
    auto *settings = qobject_cast<ks::settings::SettingsManager *>(hub->GetSettingsManager());
    if (auto *media = settings ? settings->GetMediaSettings() : nullptr) {
        using Media = ks::settings::MediaSettings;
        QObject::connect(
            media, &Media::audioDeviceListChanged, calls, &QmlApp::CallServices::microphoneChanged);
        QObject::connect(media, &Media::audioDeviceChanged, calls,
            [calls](::settings::AudioDeviceType type, const QString &) {
                if (type == ::settings::AudioDeviceType::Microphone)
                    emit calls->microphoneChanged();
            });
    }
}

// Until the crash-dump handler replaces it, an abort leaves at least its stack on stderr: the
// log and the dumps are not there yet.
void OnEarlyAbort(int number)
{
    static const char header[] = "Aborted at start-up; the stack:\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, header, sizeof header - 1);
    void *frames[64];
    ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), STDERR_FILENO);
    ::signal(number, SIG_DFL);
    ::raise(number);
}

void ReportEarlyAborts()
{
    // The first backtrace loads the unwinder; inside the handler it must not.
    void *warmUp[1];
    ::backtrace(warmUp, 1);
    struct sigaction action = {};
    action.sa_handler = OnEarlyAbort;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(SIGABRT, &action, nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    ReportEarlyAborts();
    // Until the launcher configures the log, Qt's warnings (a display it cannot open among
    // them) go to stderr rather than nowhere.
    common::logger::GetLogger()->SetLevel(common::logger::Warning);
    ks::app::StartupTrace::Mark(QStringLiteral("libraries loaded, main entered"));
    const int renderingOption =
        ks::app::ClientOptions::StoredRenderingOption(ks::app::ClientOptions::DataFolderAtStart());
    ks::app::ClientOptions::PrepareProcess(renderingOption);

    ks::Application *client = nullptr;
    // Outlive the application object and its service hub, which use what they keep. The
    // address book comes after the video-call manager: callers are looked up when they ring.
    VideoCallRinger ringer(ks::call::EmployeeContactLookup([&client] {
        ks::Services *hub = client ? client->GetServices() : nullptr;
        return hub ? hub->GetAddressBookManager().data() : nullptr;
    }));
    std::unique_ptr<ks::app::ClientServices> services;
    std::unique_ptr<Glues> glues;
    std::unique_ptr<Glue::Facade> facade;
    std::unique_ptr<QmlApp::Tracker> tracker;
    std::unique_ptr<QmlApp::ClientContext> context;
    std::unique_ptr<QmlApp::CallServices> calls;
    std::unique_ptr<QmlApp::NotificationCounters> counters;
    std::unique_ptr<QmlApp::LoginForm> loginForm;
    std::unique_ptr<QmlApp::LoginSessionSource> chatSource;
    std::unique_ptr<tools::FileIconProvider> icons;
    // Crash reports carry this run's scope; closed when the application has run.
    std::unique_ptr<ks::sentry::SentryManager> crashReports;

    Launcher launcher;
    launcher.setApplicationName(QStringLiteral("solvek"));
    launcher.setOptionsStep(&ks::app::ClientOptions::Options);
    launcher.setApplicationFactory([&]() -> QCoreApplication * {
        ks::ApplicationSetup setup;
        setup.services = [&services, &client, &ringer, &glues] {
            ks::app::ClientServices::Environment environment;
            environment.settings = Launcher::appSettings();
            environment.paths = Launcher::config()->path();
            environment.network = Launcher::networkAccessManager();
            environment.version = ks::Application::GetApplicationVersion();
            environment.channelUrl = Launcher::config()->channels()->updateUrl();
            const QVariantMap channels = Launcher::config()->channels()->predefined();
            for (auto channel = channels.cbegin(); channel != channels.cend(); ++channel)
                environment.channels.insert(channel.key(),
                    channel.value().toMap().value(QStringLiteral("updateUrl")).toString());
            environment.installDownloaded = [&client](const QString &folder) {
                return client && client->UpdateApplicationFromDownloaded(folder);
            };
            environment.updateApplication = [&client] {
                if (client)
                    client->UpdateApplication({});
            };
            environment.sendReport = [&client](const QString &requestId) {
                if (client)
                    client->SendReport(requestId, false);
            };
            // The sign-in waits for the window's first frame.
            environment.afterFirstFrame = [&client](std::function<void()> work) {
                if (client)
                    client->AfterFirstFrame(std::move(work));
            };
            services = std::make_unique<ks::app::ClientServices>(std::move(environment));
            // The service changed the call encryption: it applies at the next start, which
            // the window asks the user for.
            services->FollowSrtpChange([&glues] {
                if (glues)
                    glues->monitor.displaySrtp();
            });
            ks::app::ServiceFactory factory = services->Factory();
            factory.trayIcon = true;
            factory.chatPageShown = [&glues] {
                return glues && glues->ui.isActiveWindow() && glues->ui.isHistoryTabOpen();
            };
            factory.treatmentsPageShown = [&glues] {
                return glues && glues->ui.isActiveWindow() && glues->ui.isTreatmentTabOpen();
            };
            // The call log follows the main window through the glue, made by then.
            factory.callLog = [&glues](ks::app::ILoginService *login,
                                  ks::addressbook::AddressBookManager *books) {
                return ks::app::ClientServices::CallLogFor(
                    login, books, glues ? glues->ui.callLogWindowState() : nullptr);
            };
            factory.videoCalls = [&ringer, &services](
                                     const QSharedPointer<ks::phone::IPhone> &phone,
                                     ks::app::ILoginService *login,
                                     QObject *parent) -> ks::app::ServiceFactory::VideoCalls {
                VideoCallManager::Sites sites;
                sites.joinHost = QString::fromLatin1(MeetingJoinHost);
                sites.ksWebUrl = Launcher::appSettings()->ksWebUrl();
                auto *manager = new VideoCallManager(
                    std::move(sites), phone.toWeakRef(), &ringer,
                    [login = QPointer<ks::app::ILoginService>(login)] {
                        return login ? login->GetChatSession() : ks::chat::ISessionPtr();
                    },
                    parent);
                services->FollowKsWebUrl(
                    [manager = QPointer<VideoCallManager>(manager)](const QString &url) {
                        if (manager && !url.isEmpty())
                            manager->setKsWebUrl(url);
                    });
                return { manager, [manager] { manager->initialize(); } };
            };
            return factory;
        };
        setup.prepareQml = [&](QQmlEngine *engine, ks::Services *hub) {
            icons = std::make_unique<tools::FileIconProvider>();
            QmlApp::Services qml;
            qml.config = Launcher::config();
            qml.appSettings = Launcher::appSettings();
            qml.fileIcons = icons.get();
            if (hub) {
                if (!facade) {
                    Glue::Facade::Sources sources = Glue::Facade::hubSources(hub);
                    // The chat page and the folders share one main chat list.
                    sources.makeChatList =
                        [&context](
                            QObject *parent) -> Models::ConversationListSortFilterProxyModel * {
                        if (!context)
                            return nullptr;
                        return new Models::ConversationListSortFilterProxyModel(
                            context.get(), parent);
                    };
                    facade = std::make_unique<Glue::Facade>(std::move(sources));
                }
                qml.apiEnvironment = hub->GetApiEnvironment();
                // Avatars, message pictures and link previews are drawn from the sign-in's chat.
                if (!chatSource)
                    chatSource = std::make_unique<QmlApp::LoginSessionSource>(hub->GetLogin());
                qml.chat = chatSource.get();
                // The pages drive the sign-in itself, not the hub's view of it.
                if (auto *login = qobject_cast<ks::app::LoginService *>(hub->GetLogin())) {
                    qml.login = login->GetLogin();
                    if (!loginForm) {
                        loginForm = std::make_unique<QmlApp::LoginForm>(nullptr);
                        loginForm->follow(login->GetLogin());
                        loginForm->followSavedLogins(login->GetLogin());
                        loginForm->followSteps(login->GetLogin());
                    }
                    qml.loginForm = loginForm.get();
                }
                qml.settingsManager = hub->GetSettingsManager();
                // One object for the client's life; it reloads for each signed-in user.
                if (ks::app::ISettingsManager *settings = hub->GetSettingsManager())
                    qml.profileSettings = settings->GetProfileSettings();
                qml.videoCallManager = hub->GetVideoCallManager();
                qml.noticeManager = hub->GetNoticeManager();
                qml.tracker = hub->GetTrackerService();
                qml.phoneHasCalls = [phone = hub->GetPhone().toWeakRef()] {
                    const QSharedPointer<ks::phone::IPhone> held = phone.toStrongRef();
                    return held && held->GetCallCount() > 0;
                };
            }
            qml.loginUtils = ks::login::LoginUtils::instance();
            qml.reportConsent = services ? services->GetReportConsent() : nullptr;
            QmlApp::CallServices::Parts parts =
                hub ? QmlApp::CallServices::HubParts(hub) : QmlApp::CallServices::Parts();
            parts.callGlue = &glues->call;
            parts.uiGlue = &glues->ui;
            calls = std::make_unique<QmlApp::CallServices>(std::move(parts));
            tracker = std::make_unique<QmlApp::Tracker>(
                [hub = QPointer<ks::Services>(hub)](
                    const QString &category, const QString &action, const QString &label, int) {
                    if (hub && hub->GetTrackerService())
                        hub->GetTrackerService()->SendEvent(category, action, label);
                });
            counters = std::make_unique<QmlApp::NotificationCounters>();
            QmlApp::NotificationCounters::provideToQml(counters.get());
            if (hub) {
                const auto wireHub = [hub, &glues, &calls, &counters] {
                    WireCalls(hub, glues.get(), calls.get());
                    QmlApp::WireChatNotices(hub, &glues->ui, counters.get());
                    // A chat's "send a fax" goes to the fax sender, which asks for the file.
                    if (auto *history = hub->GetHistoryManager())
                        QObject::connect(history,
                            &ks::gui::history::HistoryWidgetManager::sendFaxRequested,
                            &glues->utility, &Glue::UtilityGlue::emitTryingSendingFax);
                };
                if (hub->IsInitialized())
                    wireHub();
                else
                    QObject::connect(hub, &ks::Services::initialized, calls.get(), wireHub);
            }
            qml.pageTracker = tracker.get();
            qml.uiGlue = &glues->ui;
            qml.callGlue = &glues->call;
            qml.errorGlue = &glues->error;
            qml.trackerServiceGlue = &glues->tracker;
            qml.statusGlue = &glues->status;
            qml.monitorGlue = &glues->monitor;
            qml.utilityGlue = &glues->utility;
            // What the objects the pages make work on, in one typed context.
            QmlApp::ClientContext::Parts contextParts;
            contextParts.settings = QmlApp::SettingsContext::fromServices(qml, calls.get());
            contextParts.ui = &glues->ui;
            contextParts.facade = facade.get();
            context = std::make_unique<QmlApp::ClientContext>(std::move(contextParts));
            qml.context = context.get();
            if (!crashReports) {
                ks::sentry::SentryManager::Options reporting;
                reporting.settings = Launcher::appSettings();
                reporting.settingsFile =
                    Launcher::appSettings() ? Launcher::appSettings()->filePath() : QString();
                reporting.databasePath = common::app::Application::solvekSentryDatabasePath();
                reporting.version = ks::Application::GetApplicationVersion();
                reporting.deviceGuid = ks::chat::tools::UserDevice::GUID();
                crashReports = std::make_unique<ks::sentry::SentryManager>(std::move(reporting));
                if (crashReports->Init())
                    crashReports->Setup(hub ? hub->GetLogin() : nullptr,
                        ks::diagnost::Diagnost::CreateSystemInfo());
            }
            // The window's update banner follows the hub's update service.
            QmlApp::Updater::provideToQml({ [] {
                                               return QmlApp::Updater::clientOptions(
                                                   Launcher::appSettings(), Launcher::config(),
                                                   Launcher::networkAccessManager(),
                                                   ks::Application::GetApplicationVersion());
                                           },
                [hub = QPointer<ks::Services>(hub)]() -> ks::app::UpdateService * {
                    return hub ? qobject_cast<ks::app::UpdateService *>(hub->GetUpdateService())
                               : nullptr;
                } });
            QmlApp::initQmlApp(engine, qml);
            // A new language: the glue tells the pages, and the engine translates them again.
            if (AppSettings *app = Launcher::appSettings())
                QObject::connect(app, &AppSettings::languageChanged, &glues->ui,
                    &Glue::UiGlue::localeChanged, Qt::UniqueConnection);
            QObject::connect(&glues->ui, &Glue::UiGlue::localeChanged, engine,
                &QQmlEngine::retranslate, Qt::UniqueConnection);
        };
        auto *application = new ks::Application(argc, argv, setup);
        ks::app::ClientOptions::PickSceneGraph(renderingOption);
        ks::app::StartupTrace::Mark(QStringLiteral("application made"));
        client = application;
        glues = std::make_unique<Glues>([application](const QStringList &arguments) {
            application->RestartApplication(arguments);
        });
        // The tracker sends its last events before the client goes.
        QObject::connect(application, &QCoreApplication::aboutToQuit, &glues->tracker,
            &Glue::TrackerServiceGlue::appAboutToQuit);
        QObject::connect(application, &common::app::Application::activateRequested, &glues->ui,
            &Glue::UiGlue::activate);
        return application;
    });
    const int result = launcher.execute([](QCoreApplication *application) {
        return static_cast<ks::Application *>(application)->run();
    });
    if (crashReports)
        crashReports->Close();
    return result;
}
