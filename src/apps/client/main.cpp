#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>

#include <memory>

#include "client/videocallmanager.h"
#include "ksgui/utils/fileiconprovider.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/app/application.h"
#include "libks/app/clientoptions.h"
#include "libks/app/clientservices.h"
#include "libks/app/loginservice.h"
#include "libks/app/noticemanager.h"
#include "libks/app/services.h"
#include "libks/login/login.h"
#include "libks/login/loginutils.h"
#include "phone/iphone.h"
#include "qmlapp/qmlapp.h"
#include "settings/appsettings/appsettings.h"
#include "settings/config/config.h"
#include "settings/launcher/launcher.h"
#include "standins/standinservices.h"
#include "videocallringer.h"

namespace {

// The deployment's meeting join site (scheme and host).
const char *const MeetingJoinHost = "https://join.kavro.example";

} // namespace

int main(int argc, char *argv[])
{
    ks::app::ClientOptions::PrepareProcess(ks::app::ClientOptions::DataFolderAtStart());
    // The client's softphone speaks real SIP (KAVROSIP_BACKEND=simulation still chooses the
    // scripted stack); the unit tests keep the simulation.
    ks::phone::SetStackBackend(ks::phone::StackBackend::Network);

    ks::Application *client = nullptr;
    // Outlive the application object and its service hub, which use what they keep. The
    // address book comes after the video-call manager: callers are looked up when they ring.
    VideoCallRinger ringer(ks::call::EmployeeContactLookup([&client] {
        ks::Services *hub = client ? client->GetServices() : nullptr;
        return hub ? hub->GetAddressBookManager().data() : nullptr;
    }));
    std::unique_ptr<ks::app::ClientServices> services;
    // The window's glue and tracker singletons, until the client's own ones exist.
    std::unique_ptr<standins::Tracker> tracker;
    std::unique_ptr<standins::UiGlue> glue;
    std::unique_ptr<tools::FileIconProvider> icons;

    Launcher launcher;
    launcher.setApplicationName(QStringLiteral("solvek"));
    launcher.setOptionsStep(&ks::app::ClientOptions::Options);
    launcher.setApplicationFactory([&]() -> QCoreApplication * {
        ks::ApplicationSetup setup;
        setup.services = [&services, &client, &ringer] {
            ks::app::ClientServices::Environment environment;
            environment.settings = Launcher::appSettings();
            environment.paths = Launcher::config()->path();
            environment.network = Launcher::networkAccessManager();
            environment.version = ks::Application::GetApplicationVersion();
            environment.channelUrl = Launcher::config()->channels()->updateUrl();
            environment.installDownloaded = [&client](const QString &folder) {
                return client && client->UpdateApplicationFromDownloaded(folder);
            };
            environment.sendReport = [&client](const QString &requestId) {
                if (client)
                    client->SendReport(requestId, false);
            };
            services = std::make_unique<ks::app::ClientServices>(std::move(environment));
            ks::app::ServiceFactory factory = services->Factory();
            factory.videoCalls = [&ringer, &services](
                                     const QSharedPointer<ks::phone::IPhone> &phone,
                                     ks::app::ILoginService *login, QObject *parent) -> QObject * {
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
                return manager;
            };
            return factory;
        };
        setup.prepareQml = [&](QQmlEngine *engine, ks::Services *hub) {
            icons = std::make_unique<tools::FileIconProvider>();
            QmlApp::Services qml { Launcher::config(), Launcher::appSettings(), nullptr, nullptr,
                icons.get() };
            if (hub) {
                qml.apiEnvironment = hub->GetApiEnvironment();
                // The pages drive the sign-in itself, not the hub's view of it.
                if (auto *login = qobject_cast<ks::app::LoginService *>(hub->GetLogin()))
                    qml.login = login->GetLogin();
                qml.settingsManager = hub->GetSettingsManager();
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
            QmlApp::initQmlApp(engine, qml);
            standins::registerTypes(tracker.get(), glue.get());
        };
        auto *application = new ks::Application(argc, argv, setup);
        client = application;
        tracker = std::make_unique<standins::Tracker>();
        glue = std::make_unique<standins::UiGlue>();
        QObject::connect(application, &common::app::Application::activateRequested, glue.get(),
            &standins::UiGlue::restoreActivation);
        return application;
    });
    const int result = launcher.execute([](QCoreApplication *application) {
        return static_cast<ks::Application *>(application)->run();
    });
    return result;
}
