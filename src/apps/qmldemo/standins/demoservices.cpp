#include "standins/demoservices.h"

#include <QtCore/QTimer>
#include <QtGui/QDesktopServices>
#include <QtMultimedia/QMediaPlayer>
#include <QtNetwork/QNetworkAccessManager>

#include <limits>

#include "common/shell/shell.h"
#include "desktop/registry.h"
#include "libks/app/updateservice.h"
#include "models/glue/facade.h"
#include "qmlapp/services/onboardingflag.h"
#include "qmlapp/services/updatestate.h"
#include "settings/appsettings/appsettings.h"
#include "settings/config/config.h"
#include "settings/launcher/launcher.h"
#include "settings/network/network.h"
#include "settings/network/proxytester.h"
#include "settings/profilesettings/profilesettings.h"

namespace demo {

/// The client context of the demo: the demo's settings, glue and stand-ins, the process's
/// facade and the desktop; no hub, so no login, no call cards and no report.
class DemoServices::Context final : public QmlApp::ClientContext
{
public:
    Context(DemoServices *demo, AppSettings *global)
        : QmlApp::ClientContext(parts(demo))
        , m_demo(demo)
        , m_global(global)
    {
    }

    AppSettings *appSettings() const override { return m_global; }
    // No login object here: the rights are the chat profile's stand-in's.
    bool outgoingNumberChangeAllowed() const override
    {
        return m_demo->chatProfile.rightsGranted();
    }
    bool receivingMeansChangeAllowed() const override
    {
        return m_demo->chatProfile.rightsGranted();
    }
    bool openFolder(const QUrl &folder) const override { return QDesktopServices::openUrl(folder); }
    ks::settings::PersonalDataCleaner::Services cleanerServices() const override
    {
        ks::settings::PersonalDataCleaner::Services cleaner;
        cleaner.chatRegistered = [] { return Glue::Facade::isChatRegistered(); };
        return cleaner;
    }
    void restart() const override { m_demo->glues.monitor.restart(); }
    // Without translation files the texts show as written, in Russian.
    QStringList enabledLanguages() const override { return { QStringLiteral("ru_RU") }; }
    QString systemLocaleName() const override { return common::Shell::LocaleName(); }
    void applyProxy() const override
    {
        if (Network *network = Launcher::network())
            network->applyProxySettings();
    }
    QtPromise::QPromise<int> testProxy(const QString &host, quint16 port, const QString &user,
        const QString &password) const override
    {
        return ProxyTester::checkProxy(host, port, user, password).then([](ProxyTester *tester) {
            return int(tester->status());
        });
    }
    Glue::StatusGlue *statusGlue() const override { return &m_demo->glues.status; }

    // What the QML tree is given of the stand-ins.
    Config *config() const override { return m_demo->m_config.get(); }
    ks::gui::IChatSessionSource *chatSource() const override { return &m_demo->chat; }
    QFileIconProvider *fileIcons() const override { return &m_demo->m_fileIcons; }
    QObject *loginObject() const override { return &m_demo->login; }
    QmlApp::LoginForm *loginForm() const override { return &m_demo->loginForm; }
    IWindowSession *windowSession() const override { return &m_demo->windowSession; }
    QmlApp::Tracker *pageTracker() const override { return &m_demo->tracker; }
    Glue::Glues *glues() const override { return &m_demo->glues; }

private:
    static Parts parts(DemoServices *demo)
    {
        Parts parts;
        parts.calls = &demo->calls;
        parts.ui = &demo->glues.ui;
        parts.facade = Glue::Facade::instance();
        return parts;
    }

    DemoServices *m_demo;
    AppSettings *m_global;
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
    if (!m_context)
        m_context = std::make_unique<Context>(this, m_appSettings.get());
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
