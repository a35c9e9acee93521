/*
 * Runs the QML tree on the demo's own objects in place of the real client's. The DemoServices
 * constructor loads settings and configuration over a temporary folder and connects the update
 * state to QML; the context and the phone are made later, at their first request. Context keeps a
 * pointer back to DemoServices, and its getters mostly hand out pointers to members there, so what
 * they return must not be used after that object is gone. The pages' events sent through the
 * context gather in one list that a test can read.
 */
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

// The base class is built before m_demo is set, which is why parts() is static and takes the demo
// as an argument.
DemoServices::Context::Context(DemoServices *demo)
    : QmlApp::ClientContext(parts(demo))
    , m_demo(demo)
{
}

Glue::CallGlue *DemoServices::Context::callGlue() const
{
    return &m_demo->glues.call;
}

ProfileSettings *DemoServices::Context::profile() const
{
    return m_demo->m_profileSettings.get();
}

QSharedPointer<ks::chat::ISession> DemoServices::Context::chatSession() const
{
    // No login object here: the chat pages' own models read the demo's session.
    return m_demo->chat.GetChatSession();
}

QMediaPlayer *DemoServices::Context::mediaPlayer() const
{
    // The pictures play nothing: no media player, so no length appears late.
    return nullptr;
}

void DemoServices::Context::sendEvent(const QString &category, const QString &action) const
{
    // Category "call" with action "answer" is recorded as "call/answer", the same form the tracker
    // member writes to this list.
    m_demo->events.append(category + QLatin1Char('/') + action);
}

AppSettings *DemoServices::Context::appSettings() const
{
    return m_demo->m_appSettings.get();
}

// No login object here: the rights are the chat profile's stand-in's.
bool DemoServices::Context::outgoingNumberChangeAllowed() const
{
    return m_demo->chatProfile.rightsGranted();
}

bool DemoServices::Context::receivingMeansChangeAllowed() const
{
    return m_demo->chatProfile.rightsGranted();
}

bool DemoServices::Context::openFolder(const QUrl &folder) const
{
    return QDesktopServices::openUrl(folder);
}

ks::settings::PersonalDataCleaner::Services DemoServices::Context::cleanerServices() const
{
    // The check is handed over as a function, so the chat's registration is read when the cleaner
    // asks for it, not when this method runs.
    ks::settings::PersonalDataCleaner::Services cleaner;
    cleaner.chatRegistered = [] { return Glue::Facade::isChatRegistered(); };
    return cleaner;
}

void DemoServices::Context::restart() const
{
    m_demo->glues.monitor.restart();
}

QStringList DemoServices::Context::enabledLanguages() const
{
    // Without translation files the texts show as written, in Russian.
    return { QStringLiteral("ru_RU") };
}

QString DemoServices::Context::systemLocaleName() const
{
    return common::Shell::LocaleName();
}

void DemoServices::Context::applyProxy() const
{
    // Without a network object the call does nothing.
    if (Network *network = Launcher::network())
        network->applyProxySettings();
}

QtPromise::QPromise<int> DemoServices::Context::testProxy(
    const QString &host, quint16 port, const QString &user, const QString &password) const
{
    // The result comes through the promise; the tester's status is converted to a plain int, as
    // the interface knows nothing of its enum.
    return ProxyTester::checkProxy(host, port, user, password).then([](ProxyTester *tester) {
        return int(tester->status());
    });
}

Config *DemoServices::Context::config() const
{
    return m_demo->m_config.get();
}

ks::gui::IChatSessionSource *DemoServices::Context::chatSource() const
{
    return &m_demo->chat;
}

QFileIconProvider *DemoServices::Context::fileIcons() const
{
    return &m_demo->m_fileIcons;
}

QObject *DemoServices::Context::loginObject() const
{
    return &m_demo->login;
}

QmlApp::LoginForm *DemoServices::Context::loginForm() const
{
    return &m_demo->loginForm;
}

IWindowSession *DemoServices::Context::windowSession() const
{
    return &m_demo->windowSession;
}

QmlApp::Tracker *DemoServices::Context::pageTracker() const
{
    return &m_demo->tracker;
}

Glue::Glues *DemoServices::Context::glues() const
{
    return &m_demo->glues;
}

ks::phone::IPhone *DemoServices::Context::phone() const
{
    // Null until usePhone() has run. The member is read at each call, so a context made before the
    // phone still finds it afterwards.
    return m_demo->m_phone ? m_demo->m_phone->phone() : nullptr;
}

ks::gui::callcard::CallCardManager *DemoServices::Context::callCards() const
{
    return m_demo->m_phone ? m_demo->m_phone->cards() : nullptr;
}

QmlApp::ClientContext::Parts DemoServices::Context::parts(DemoServices *demo)
{
    Parts parts;
    parts.ui = &demo->glues.ui;
    parts.facade = Glue::Facade::instance();
    return parts;
}

// Members are built in the order the header declares them: m_folder precedes the settings objects
// that take their file paths from it, and it is destroyed after them, so the temporary files
// outlast their users.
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
    // The application path is "bin" inside the temporary folder, not the place the demo runs from.
    m_config->loadUser(new ApplicationPath(m_folder.path() + QStringLiteral("/bin")));
    windowSession.onResetOnboarding = [this] { setOnboardingShown(true); };
    m_appSettings->setColorTheme(settings::ColorTheme::Light);
    m_appSettings->commit();

    m_network = std::make_unique<QNetworkAccessManager>();
    ks::app::UpdateService::Options updates;
    updates.currentVersion = QStringLiteral("5.15.1");
    // The largest int is 2147483647 ms, almost 25 days, so the first check does not fall within a
    // normal run.
    updates.firstCheckDelayMs = std::numeric_limits<int>::max();
    // The service gets a raw pointer to the network manager. m_network is declared before
    // m_updates and therefore destroyed after it.
    m_updates = std::make_unique<ks::app::UpdateService>(m_network.get(), std::move(updates));
    // Both functions capture this and are called later, so they see the members as they are then;
    // the destructor has to withdraw them.
    QmlApp::Updater::provideToQml({ [this] {
                                       return QmlApp::Updater::clientOptions(m_appSettings.get(),
                                           m_config.get(), nullptr, QStringLiteral("5.15.1"));
                                   },
        [this] { return m_updates.get(); } });
}

DemoServices::~DemoServices()
{
    // Replaces the functions that capture this with empty ones while the members they read still
    // exist.
    QmlApp::Updater::provideToQml({});
}

void DemoServices::offerUpdate(const QString &version)
{
    // The signal is emitted from the event loop, after the caller has returned. With m_updates as
    // the context object, the pending call is dropped if the service is destroyed first.
    QTimer::singleShot(
        0, m_updates.get(), [this, version] { emit m_updates->updateAvailable(version); });
}

DemoPhone &DemoServices::usePhone(DemoPhone::Placing placing)
{
    // The placing counts only at the first call: asking for Nowhere after SipWorld returns the
    // existing phone, which still places into the SIP world.
    if (!m_phone)
        m_phone = std::make_unique<DemoPhone>(this, placing);
    return *m_phone;
}

QmlApp::ClientContext &DemoServices::context()
{
    // One context serves the whole life of this object, so the returned reference stays valid
    // until then.
    if (!m_context)
        m_context = std::make_unique<Context>(this);
    return *m_context;
}

void DemoServices::setDarkTheme(bool dark)
{
    m_appSettings->setColorTheme(dark ? settings::ColorTheme::Dark : settings::ColorTheme::Light);
    m_appSettings->commit();
}

} // namespace demo

namespace demo {

// Also runs through windowSession.onResetOnboarding. It needs m_appSettings, whose organization
// and application names are passed to the flag.
void DemoServices::setOnboardingShown(bool shown)
{
    OnboardingFlag(m_appSettings->organizationName(), m_appSettings->applicationName())
        .setShow(shown);
}

} // namespace demo
