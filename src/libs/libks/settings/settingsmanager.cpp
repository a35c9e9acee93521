/*
 * Builds the settings objects in dependency order and then lets login and phone signals drive
 * them. The constructor applies the global settings at once and loads a profile if an account is
 * already chosen; otherwise loading waits for chat authorisation. A profile load runs in a fixed
 * order: migrate the file, read it, then push the values to the sound and SIP sides. The device
 * manager follows the phone core, being initialised when the core starts and reset when it stops.
 * The finished manager is published through a guarded pointer that the free getter functions read.
 */
#include "libks/settings/settingsmanager.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>

#include <utility>

#include "common/logger/logger.h"
#include "kschat/isession.h"
#include "libks/app/iloginservice.h"
#include "libks/settings/devicemanagerholder.h"
#include "libks/settings/devicenotices.h"
#include "libks/settings/mediasettings.h"
#include "libks/settings/nativesettings.h"
#include "libks/settings/serversettings.h"
#include "phone/iphone.h"
#include "settings/appsettings/appsettings.h"
#include "settings/migrations/migratesettings.h"
#include "settings/paths/applicationpath.h"
#include "settings/profilesettings/profilesettings.h"
#include "soundserver/soundserver.h"

KS_LOG_CATEGORY("libks.settings");

namespace ks::settings {

namespace {

// QPointer clears itself when the manager is destroyed, so the getters then return null instead of
// a dangling pointer.
QPointer<SettingsManager> &current()
{
    static QPointer<SettingsManager> manager;
    return manager;
}

// Must not exceed the length of defaultRecentEmoji(): for an empty stored list applyRecentEmoji()
// reads the default indexes 0 to 9.
constexpr int kRecentEmojiCount = 10;

} // namespace

SettingsManager *GetSettingsManager()
{
    return current().data();
}

ProfileSettings *GetProfileSettings()
{
    const SettingsManager *manager = current().data();
    return manager ? manager->GetProfileSettings() : nullptr;
}

QStringList SettingsManager::defaultRecentEmoji()
{
    return { QStringLiteral("2705"), QStringLiteral("1F44D"), QStringLiteral("1F610"),
        QStringLiteral("1F602"), QStringLiteral("1F44C"), QStringLiteral("1F4AF"),
        QStringLiteral("1F44B"), QStringLiteral("1F440"), QStringLiteral("1F621"),
        QStringLiteral("1F64F") };
}

// The order of creation matters: the profile settings come first, then the device holder that
// reads them, then the applier and media settings that take pointers to both.
SettingsManager::SettingsManager(Services services, QObject *parent)
    : ks::app::ISettingsManager(parent)
    , m_services(std::move(services))
{
    // Filled in here so that updateProfileSettings() can call it without a check; calling an empty
    // std::function throws.
    if (!m_services.profileSettingsFile) {
        m_services.profileSettingsFile = [](const QString &account) {
            return ApplicationPath().profileSettingsFile(account);
        };
    }
    m_profileSettings = new ProfileSettings(this);
    // A settings file that cannot be written (a full disk) is told once; the change waits
    // for the next write.
    const auto tell = [notices = m_services.notices,
                          text = tr("Не удалось сохранить настройки. Проверьте, есть ли место "
                                    "на диске.")] {
        if (notices)
            notices->ShowWarning(text);
    };
    connect(m_profileSettings, &Settings::writeFailed, this, tell);
    if (m_services.global)
        connect(m_services.global, &Settings::writeFailed, this, tell);
    // A damaged file is kept aside and a fresh one takes its place: told once per file.
    const auto setAside = [notices = m_services.notices](const QString &, const QString &aside) {
        if (notices)
            notices->ShowWarning(tr("Файл настроек был повреждён и сохранён как %1; настройки "
                                    "начаты заново.")
                                     .arg(QDir::toNativeSeparators(aside)));
    };
    connect(m_profileSettings, &Settings::fileSetAside, this, setAside);
    if (m_services.global) {
        connect(m_services.global, &Settings::fileSetAside, this, setAside);
        // Loaded before this object was made.
        if (!m_services.global->setAsideFile().isEmpty())
            setAside(m_services.global->filePath(), m_services.global->setAsideFile());
    }
    // The accessor gets a weak reference to the phone, not a share in its ownership.
    CDeviceManager::Services deviceServices;
    deviceServices.core = utils::CCoreAccessor(m_services.phone.toWeakRef());
    deviceServices.headsets = m_services.headsets;
    deviceServices.notices = m_services.notices;
    // Read at the moment of the call, so a profile loaded later counts without rebuilding the
    // device manager. The captured profile outlives the holder: members are destroyed before
    // QObject deletes its children.
    deviceServices.autoConnectDevice = [profile = m_profileSettings] {
        return profile->sound()->autoConnectDevice();
    };
    m_devices = std::make_unique<DeviceManagerHolder>(std::move(deviceServices));

    m_sipSettingsApplier = new SipSettingsApplier(
        m_services.global, m_profileSettings, m_devices.get(), m_services.identity, this);
    // If no core is running yet, only the click-to-call part takes effect here;
    // onPhoneCoreInitialized() repeats the call for the rest.
    m_sipSettingsApplier->applyGlobalSettings();
    m_soundServer = new soundserver::SoundServer(this);
    m_mediaSettings = new MediaSettings(m_profileSettings, m_devices.get(), m_soundServer, this);
    m_nativeSettings =
        new NativeSettings(NativeSettings::DefaultLocations(), m_services.global->launch(), this);

    // The account may have been chosen before this object existed. This has to follow the creation
    // of the applier and the media settings, as it calls both.
    updateProfileSettings();

    watchChatStore();
    if (ks::app::ILoginService *login = m_services.login) {
        using ks::app::ILoginService;
        connect(login, &ILoginService::ready, this, &SettingsManager::onLoginReady);
        connect(login, &ILoginService::registered, this, &SettingsManager::onLoginRegistered);
        connect(
            login, &ILoginService::chatAuthorized, this, &SettingsManager::onLoginChatAuthorized);
        connect(login, &ILoginService::chatUnauthorized, this,
            &SettingsManager::onLoginChatUnauthorized);
    }
    if (auto *phone = m_services.phone.data()) {
        connect(phone, &ks::phone::IPhone::started, this, &SettingsManager::onPhoneCoreInitialized);
        connect(
            phone, &ks::phone::IPhone::stopping, this, &SettingsManager::onPhoneCoreUninitializing);
    }
    // Set last, so code that runs during construction gets null from the getters and not a
    // half-built manager.
    current() = this;
}

SettingsManager::~SettingsManager()
{
    // The media settings hold connections to the device manager: part them first.
    m_mediaSettings->clear();
    m_devices->Reset();
}

// Can be called repeatedly: with no account, or with the path already loaded, it returns before
// touching anything. A second call for the same account therefore does not read the file again.
void SettingsManager::updateProfileSettings()
{
    const QString account = m_services.login ? m_services.login->CurrentAccount() : QString();
    if (account.isEmpty())
        return;
    const QString path = m_services.profileSettingsFile(account);
    if (path == m_profileSettings->filePath())
        return;
    LOG_DEBUG() << "SettingsManager: loading profile settings from file: " << path;
    // The folder has to exist before the migration or a later save writes there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // No scripts (yet): nothing to migrate.
    if (QDir(m_services.profileMigrations).exists()) {
        // Migration works on the file itself, so it must finish before loadValues() reads it. A
        // failure is only logged and the file is loaded as it stands.
        registerMigrationTypes();
        if (!migrateSettingsFile(path, m_services.profileMigrations))
            LOG_WARN() << Q_FUNC_INFO << " profile settings migration failed for " << path;
    }
    // The steps from here on use the loaded values; run earlier, they would apply those of the
    // previous profile.
    m_profileSettings->setFilePath(path);
    m_profileSettings->loadValues();
    applyRecentEmoji();
    m_mediaSettings->initialize();
    m_sipSettingsApplier->applyProfileSettings();
}

// Tops the list up from the front of the defaults. With 7 stored emoji, defaults 0, 1 and 2 are
// appended to reach 10; a list of 10 or more is left alone and nothing is written.
void SettingsManager::applyRecentEmoji()
{
    QStringList emoji = m_profileSettings->recentEmoji();
    if (emoji.size() >= kRecentEmojiCount)
        return;
    const QStringList defaults = defaultRecentEmoji();
    for (int next = 0; emoji.size() < kRecentEmojiCount; ++next)
        emoji.append(defaults.at(next));
    m_profileSettings->setRecentEmoji(emoji);
    m_profileSettings->commitSpecificSettings({ QStringLiteral("RecentEmoji") });
}

void SettingsManager::UpdateUserAgent()
{
    updateUserAgent();
}

// A request before the first core start is dropped without loss, because onPhoneCoreInitialized()
// applies the user agent through applyGlobalSettings().
void SettingsManager::updateUserAgent()
{
    if (m_phoneCoreInitialized)
        m_sipSettingsApplier->applyUserAgent();
}

// Tried from the constructor and again from onLoginReady(). The flag is set only once a session
// and a notice sink are there, so an early call leaves the later one free to connect, and a
// repeated one does not connect twice.
void SettingsManager::watchChatStore()
{
    const auto session = m_services.login ? m_services.login->GetChatSession()
                                          : QSharedPointer<ks::chat::ISession>();
    if (m_chatStoreWatched || !session || !m_services.notices)
        return;
    m_chatStoreWatched = true;
    connect(session.data(), &ks::chat::ISession::storeSetAside, this,
        [notices = m_services.notices](const QString &aside) {
            notices->ShowWarning(tr("База сообщений была повреждена и сохранена как %1; "
                                    "переписка загрузится с сервера заново.")
                                     .arg(QDir::toNativeSeparators(aside)));
        });
    // The first signal finds false and shows the warning; later ones find true and stay silent.
    connect(session.data(), &ks::chat::ISession::storeUnavailable, this, [this] {
        if (!std::exchange(m_chatStoreMissingTold, true))
            m_services.notices->ShowWarning(tr("Не удалось открыть базу сообщений: переписка "
                                               "не сохраняется на этом компьютере."));
    });
}

// The server settings are made once and kept; a repeated `ready` only retries the chat store
// watch.
void SettingsManager::onLoginReady()
{
    watchChatStore();
    if (m_serverSettings)
        return;
    const auto session = m_services.login->GetChatSession();
    ServerSettings::Services services;
    services.profile = m_profileSettings;
    services.media = m_mediaSettings;
    services.core = m_devices->Core();
    services.track = m_services.track;
    // Created even when the session is null; only the status connection below is left out then.
    m_serverSettings = new ServerSettings(session, std::move(services), this);
    if (session)
        connect(session.data(), &ks::chat::ISession::statusChanged, m_serverSettings,
            &ServerSettings::onUserStatusChanged);
}

void SettingsManager::onLoginRegistered()
{
    if (m_serverSettings)
        m_serverSettings->onUserStatusChanged();
}

// Listeners of loginDoneChanged run before the profile is loaded, so they must not count on a
// newly chosen account's values yet.
void SettingsManager::onLoginChatAuthorized()
{
    m_sipSettingsApplier->connectProfileSettings(true);
    m_loginDone = true;
    emit loginDoneChanged(true);
    updateProfileSettings();
}

// Only the live link from settings to phone is cut: the profile stays loaded, and authorising the
// same account again reuses it.
void SettingsManager::onLoginChatUnauthorized()
{
    m_loginDone = false;
    emit loginDoneChanged(false);
    m_sipSettingsApplier->connectProfileSettings(false);
}

void SettingsManager::onPhoneCoreInitialized()
{
    // The device manager must be initialised before the media settings put the profile's choices
    // on it.
    m_devices->Get()->Initialize();
    // A core started again (after a stop) has lost the profile's device choices.
    if (!m_profileSettings->filePath().isEmpty())
        m_mediaSettings->initialize();
    m_sipSettingsApplier->applyGlobalSettings();
    m_phoneCoreInitialized = true;
    emit phoneCoreInitializedChanged(true);
}

// Same order as in the destructor: the media settings let go of the device manager before it is
// reset.
void SettingsManager::onPhoneCoreUninitializing()
{
    m_mediaSettings->clear();
    m_devices->Reset();
}

} // namespace ks::settings
