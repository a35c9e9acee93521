#include "standins/demoservices.h"

#include <QtCore/QTimer>
#include <QtMultimedia/QMediaPlayer>
#include <QtNetwork/QNetworkAccessManager>

#include <limits>

#include "desktop/registry.h"
#include "libks/app/updateservice.h"
#include "models/glue/facade.h"
#include "qmlapp/services/onboardingflag.h"
#include "qmlapp/services/updatestate.h"
#include "settings/appsettings/appsettings.h"
#include "settings/config/config.h"
#include "settings/profilesettings/profilesettings.h"

namespace demo {

/// What the QML tree is given of the stand-ins; the rest is the client context's own.
class DemoServices::Context final : public QmlApp::ClientContext
{
public:
    Context(Parts parts, DemoServices &services)
        : QmlApp::ClientContext(std::move(parts))
        , m_services(services)
    {
    }

    Config *config() const override { return m_services.m_config.get(); }
    AppSettings *appSettings() const override { return m_services.m_appSettings.get(); }
    ks::gui::IChatSessionSource *chatSource() const override { return &m_services.chat; }
    QFileIconProvider *fileIcons() const override { return &m_services.m_fileIcons; }
    QObject *loginObject() const override { return &m_services.login; }
    QmlApp::LoginForm *loginForm() const override { return &m_services.loginForm; }
    IWindowSession *windowSession() const override { return &m_services.windowSession; }
    QmlApp::Tracker *pageTracker() const override { return &m_services.tracker; }
    Glue::Glues *glues() const override { return &m_services.glues; }

private:
    DemoServices &m_services;
};

DemoServices::DemoServices()
    : m_config(std::make_unique<Config>())
    , m_appSettings(std::make_unique<AppSettings>(m_folder.filePath(QStringLiteral("settings.ini")),
          QStringLiteral("ksqmldemo"), QStringLiteral("Kavro Telecom")))
    , m_profileSettings(
          std::make_unique<ProfileSettings>(m_folder.filePath(QStringLiteral("profile.ini"))))
{
    // A profile file, so that what the pages write is committed as in the client.
    m_profileSettings->loadValues();
    // The onboarding flag and the other per-user values stay in the scratch folder.
    desktop::Registry::SetFilePath(m_folder.filePath(QStringLiteral("registry.ini")));
    loginForm.follow(&login);
    m_config->loadDefault();
    m_config->loadUser(new ApplicationPath(m_folder.path() + QStringLiteral("/bin")));
    windowSession.onResetOnboarding = [this] { setOnboardingShown(true); };
    m_appSettings->setColorTheme(settings::ColorTheme::Light);
    m_appSettings->commit();

    m_network = std::make_unique<QNetworkAccessManager>();
    ks::app::UpdateService::Options updates;
    updates.currentVersion = QStringLiteral("5.15.1");
    updates.firstCheckDelayMs = std::numeric_limits<int>::max();
    m_updates = std::make_unique<ks::app::UpdateService>(m_network.get(), std::move(updates));
    QmlApp::Updater::provideToQml({ [this] {
                                       return QmlApp::Updater::clientOptions(m_appSettings.get(),
                                           m_config.get(), nullptr, QStringLiteral("5.15.1"));
                                   },
        [this] { return m_updates.get(); } });
}

DemoServices::~DemoServices()
{
    QmlApp::Updater::provideToQml({});
}

void DemoServices::offerUpdate(const QString &version)
{
    QTimer::singleShot(
        0, m_updates.get(), [this, version] { emit m_updates->updateAvailable(version); });
}

QmlApp::ClientContext &DemoServices::context()
{
    if (!m_context) {
        QmlApp::Services services;
        services.appSettings = m_appSettings.get();
        services.profileSettings = m_profileSettings.get();
        services.chat = &chat;
        services.statusGlue = &glues.status;
        services.monitorGlue = &glues.monitor;
        QmlApp::SettingsContext context = QmlApp::SettingsContext::fromServices(services, &calls);
        // No login object here: the rights are the chat profile's stand-in's.
        const auto granted = [this] { return chatProfile.rightsGranted(); };
        context.outgoingNumberChangeAllowed = granted;
        context.receivingMeansChangeAllowed = granted;
        QmlApp::ClientContext::Parts parts;
        parts.settings = std::move(context);
        parts.ui = &glues.ui;
        parts.facade = Glue::Facade::instance();
        m_context = std::make_unique<Context>(std::move(parts), *this);
    }
    return *m_context;
}

QmlApp::CallServices::Parts DemoServices::callParts()
{
    QmlApp::CallServices::Parts parts;
    parts.callGlue = &glues.call;
    parts.profile = [this] { return m_profileSettings.get(); };
    // No login object here: the chat pages' own models read the demo's session.
    parts.chatSession = [this] { return chat.GetChatSession(); };
    // The pictures play nothing: no media player, so no length appears late.
    parts.mediaPlayer = [] { return static_cast<QMediaPlayer *>(nullptr); };
    parts.sendEvent = [this](const QString &category, const QString &action, const QString &) {
        events.append(category + QLatin1Char('/') + action);
    };
    return parts;
}

void DemoServices::setDarkTheme(bool dark)
{
    m_appSettings->setColorTheme(dark ? settings::ColorTheme::Dark : settings::ColorTheme::Light);
    m_appSettings->commit();
}

} // namespace demo

namespace demo {

void DemoServices::setOnboardingShown(bool shown)
{
    OnboardingFlag(m_appSettings->organizationName(), m_appSettings->applicationName())
        .setShow(shown);
}

} // namespace demo
