/*
 * Builds the factory through which the service hub creates the client's services, and wires each
 * of them to the shared environment, login host and chat connection. The constructor first reads
 * extra certificate authorities, which then serve both the process-wide TLS settings and the chat
 * socket. Factory creates no service itself: it stores functions that do so when called, and
 * several of them capture this object, which is why it has to outlive their user. The chat
 * connection is made when a session first needs it, shared by later sessions and dropped by the
 * released hook.
 */
#include "libks/app/clientservices.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtNetwork/QSslCertificate>

#include "common/http/tlstrust.h"
#include "common/logger/logger.h"
#include "kschat/isession.h"
#include "kschat/websocketservice.h"
#include "ksdiagnost/diagnost.h"
#include "ksdiagnost/isysteminfo.h"
#include "kshid/hiddevicemanager.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/app/loginservice.h"
#include "libks/app/provisioning.h"
#include "libks/app/sessionapienvironment.h"
#include "libks/app/updateservice.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/login/loginservices.h"
#include "libks/settings/provisordownloader.h"
#include "libks/settings/settingsmanager.h"
#include "libks/tracker/trackerservice.h"
#include "phone/iphone.h"
#include "phone/login/ilogin.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/autoprovisionsettings.h"
#include "settings/appsettings/launchsettings.h"
#include "settings/paths/applicationpath.h"
#include "vpbx/ivpbx.h"

KS_LOG_CATEGORY("libks.services");

namespace ks::app {

namespace {

const char *const PackageName = "application";

} // namespace

// The members are built in the order the class declares them, and each needs the one before: the
// consent and the host read m_environment, not the parameter, which has been moved from by then,
// and the host keeps a pointer to the consent. The environment's paths must not be null, since the
// body uses them at once.
ClientServices::ClientServices(Environment environment)
    : m_environment(std::move(environment))
    , m_reportConsent(m_environment.sendReport)
    , m_host(m_environment.settings, m_environment.paths, &m_reportConsent)
{
    QString error;
    // A failed read is logged and the start goes on.
    if (!common::http::TlsTrust::ReadTrustedAuthorities(
            m_environment.paths->globalSettingsFile(), m_authorities, error))
        LOG_ERROR() << error;
    // Without extra authorities the process keeps its default trust untouched.
    if (!m_authorities.isEmpty())
        common::http::TlsTrust::SetExtraCaCertificates(m_authorities);
}

// Defined here because the header only declares WebSocketService, and the unique_ptr needs the
// complete type to delete it.
ClientServices::~ClientServices() = default;

QUrl ClientServices::ChatServiceUrl(const QString &settingsFile)
{
    const QSettings settings(settingsFile, QSettings::IniFormat);
    const QUrl configured(settings.value(QStringLiteral("Chat/ws-api")).toString());
    // An address that is missing, empty or malformed falls through to the one derived from the
    // chat API.
    if (configured.isValid() && !configured.isEmpty())
        return configured;
    QUrl api(settings.value(QStringLiteral("Chat/api"), QStringLiteral("https://chat.invalid/api/"))
                 .toString());
    // Only the scheme changes; host, port and path stay. "http" becomes "ws", and everything else,
    // "https" included, becomes "wss", so an unknown scheme ends up encrypted.
    api.setScheme(
        api.scheme() == QLatin1String("http") ? QStringLiteral("ws") : QStringLiteral("wss"));
    return api;
}

QSharedPointer<ks::addressbook::AddressBookManager> ClientServices::AddressBookFor(
    ILoginService *login)
{
    // The cast gives null for a null login as well as for another implementation, and the manager
    // is then created without a login.
    const auto *service = qobject_cast<LoginService *>(login);
    return ks::addressbook::AddressBookManager::CreateInstance(
        service ? service->GetLogin() : nullptr);
}

ks::gui::calllog::CallLogWidgetManager *ClientServices::CallLogFor(
    ILoginService *login, ks::addressbook::AddressBookManager *addressBook)
{
    // Kept as a separate two-argument form because the factory stores a pointer to it, and a
    // default argument would not be part of that function's type.
    return CallLogFor(login, addressBook, nullptr);
}

ks::gui::calllog::CallLogWidgetManager *ClientServices::CallLogFor(ILoginService *login,
    ks::addressbook::AddressBookManager *addressBook, ks::gui::calllog::CallLogWindowState *window)
{
    ks::gui::calllog::CallLogSources sources;
    sources.window = window;
    // The guarded pointer turns null when the login is destroyed, so a call log that lives longer
    // gets no session instead of a dangling one. The session is looked up at each call and so
    // follows the login's current state.
    sources.chatSession = [login = QPointer<ILoginService>(login)] {
        return login ? login->GetChatSession() : nullptr;
    };
    // The hub releases the address book after the call log.
    sources.fullAddressBook = [addressBook]() -> QSharedPointer<ks::addressbook::IAddressBook> {
        return addressBook ? addressBook->GetFullAddressBook() : nullptr;
    };
    sources.checkChatLogin = [login = QPointer<ILoginService>(login)] {
        return login && login->IsChatRegistered();
    };
    auto manager = ks::gui::calllog::CallLogWidgetManager::CreateInstance(std::move(sources));
    if (const auto *service = qobject_cast<LoginService *>(login))
        manager->ConnectLogin(service->GetLogin());
    // Ownership passes to the caller with the raw pointer.
    return manager.release();
}

ks::chat::WebSocketService *ClientServices::ChatService()
{
    // The address is read from the settings file only when the connection object is created, so a
    // change in the file has no effect on an existing one. After the released hook has reset
    // m_chat, another call would create a new object.
    if (!m_chat) {
        const QUrl url = ChatServiceUrl(m_environment.paths->globalSettingsFile());
        LOG_INFO() << "Chat service:" << url.toString();
        m_chat = std::make_unique<ks::chat::WebSocketService>(url);
        m_chat->SetExtraCaCertificates(m_authorities);
    }
    return m_chat.get();
}

ServiceFactory ClientServices::Factory()
{
    ServiceFactory factory;
    // The chat connection ends with the application, not after it: closing its encrypted
    // socket needs the TLS back end, which goes with the application.
    factory.released = [this] { m_chat.reset(); };
    factory.appSettings = m_environment.settings;
    // The paths and the version are taken at the moment Factory is called, while the functions
    // below read the environment when they run.
    factory.cachePath = m_environment.paths->cache();
    factory.dataPath = m_environment.paths->data();
    factory.version = m_environment.version;
    factory.network = m_environment.network;
    factory.phone = [] { return ks::phone::CreateInstance(false, false); };
    factory.login = [this](const QSharedPointer<ks::phone::IPhone> &phone, QObject *parent) {
        ks::login::LoginServices services;
        // Each login created here gets the same host, so the receivers set through FollowKsWebUrl
        // and FollowSrtpChange stay in force for a later login.
        services.host = &m_host;
        services.network = m_environment.network;
        services.createVpbxSession = [network = m_environment.network] {
            return ks::vpbx::CreateInstance(network);
        };
        // Each call makes a new session over the one shared connection; the first call also
        // creates that connection.
        services.createChatSession = [this] {
            return ks::chat::CreateSession(ChatService(), m_environment.network);
        };
        // Weak: the hub releases the phone before the login goes.
        services.engineLogin = [weak = phone.toWeakRef()] {
            // The strong reference keeps the phone alive while its login is fetched. Once the
            // phone is gone the answer is a null pointer.
            const auto strong = weak.toStrongRef();
            return strong ? strong->GetLogin() : QSharedPointer<ks::phone::ILogin>();
        };
        services.scheduleStart = m_environment.afterFirstFrame;
        return new LoginService(services, parent);
    };
    factory.apiEnvironment = [this](ILoginService *login, QObject *parent) {
        return new SessionApiEnvironment(login, m_environment.network, parent);
    };
    factory.updateService = [this]() -> IUpdateService * {
        UpdateService::Options options;
        options.channelUrl = m_environment.channelUrl.toString();
        // The downloads lie under the data folder, apart from the application folder that holds
        // the installed client.
        options.downloadFolder = m_environment.paths->data() + QStringLiteral("/update/package");
        options.currentVersion = m_environment.version;
        options.packageName = QString::fromLatin1(PackageName);
        options.installedFolder = m_environment.paths->applicationFolder();
        options.channels = m_environment.channels;
        options.installDownloaded = m_environment.installDownloaded;
        options.updateApplication = m_environment.updateApplication;
        // Without settings the function stays empty. With them it asks at each call, so a changed
        // switch is seen by an update service that already exists.
        if (AppSettings *settings = m_environment.settings) {
            options.autoUpdateEnabled = [settings] {
                return settings->launch()->autoUpdateEnabled();
            };
        }
        return new UpdateService(m_environment.network, std::move(options));
    };
    factory.settingsManager = [this](const SettingsManagerParts &parts) -> ISettingsManager * {
        ks::settings::SettingsManager::Services services;
        services.global = m_environment.settings;
        services.login = parts.login;
        services.phone = parts.phone;
        services.headsets = parts.headsets;
        services.notices = parts.notices;
        // The account arrives as an argument because the profile is not known when the manager is
        // created; only the paths pointer is kept, and it must stay valid as long as the manager.
        services.profileSettingsFile = [paths = m_environment.paths](const QString &account) {
            return paths->profileSettingsFile(account);
        };
        services.track = parts.track;
        return new ks::settings::SettingsManager(std::move(services));
    };
    // The system's headsets through hidapi and udev.
    factory.headsets = [] { return new ks::hid::HidDeviceManager(); };
    factory.addressBook = &ClientServices::AddressBookFor;
    // The overload has to be named, as CallLogFor alone would be ambiguous. This one passes no
    // window state.
    factory.callLog = qOverload<ILoginService *, ks::addressbook::AddressBookManager *>(
        &ClientServices::CallLogFor);
    factory.provisioning = [this](const ProvisioningParts &parts) {
        Provisioning::Services services;
        services.global = m_environment.settings;
        services.settingsManager = parts.settingsManager;
        services.phone = parts.phone;
        services.network = m_environment.network;
        // The server address is read once, when the provisioning is created, and is empty without
        // settings.
        services.downloads = ks::settings::ProvisorDownloader::DefaultOptions(m_environment.settings
                ? m_environment.settings->autoprovision()->autoprovisionServerUrl()
                : QString());
        services.track = parts.track;
        // Done means registered with the chat service. A login that has been destroyed counts as
        // not done.
        services.loginDone = [login = QPointer<ILoginService>(parts.login)] {
            return login && login->IsChatRegistered();
        };
        return new Provisioning(std::move(services));
    };
    // Without an analytics key in the build events are dropped; statistics records still go
    // to the chat service.
    factory.tracker = [this](ILoginService *login) {
        ks::tracker::TrackerService::Services services;
        services.tracker = ks::tracker::TrackerService::CreateTracker(
            m_environment.network, m_environment.settings);
        services.systemInfo = ks::diagnost::Diagnost::CreateSystemInfo();
        services.login = login;
        return new ks::tracker::TrackerService(std::move(services));
    };
    return factory;
}

} // namespace ks::app
