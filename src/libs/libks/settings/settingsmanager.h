#pragma once

#include <functional>
#include <memory>

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include "libks/app/isettingsmanager.h"
#include "libks/libks_export.h"
#include "libks/settings/sipsettingsapplier.h"

class AppSettings;
class ProfileSettings;

namespace ks::app {
class ILoginService;
}

namespace ks::hid {
class HidDeviceManager;
}

namespace ks::phone {
class IPhone;
}

namespace soundserver {
class SoundServer;
}

namespace ks::settings {

class DeviceManagerHolder;
class IDeviceNotices;
class MediaSettings;
class NativeSettings;
class ServerSettings;

/// Owns the signed-in profile's settings objects and keeps them in step with the login and
/// the phone: loads and migrates the chosen account's settings file, applies the SIP and
/// sound settings, keeps the audio device manager while the phone core runs and creates the
/// server-kept e-mail setting once the login is ready.
class LIBKS_EXPORT SettingsManager : public ks::app::ISettingsManager
{
    Q_OBJECT
    Q_PROPERTY(bool loginDone READ loginDone NOTIFY loginDoneChanged)
    Q_PROPERTY(
        bool phoneCoreInitialized READ phoneCoreInitialized NOTIFY phoneCoreInitializedChanged)

public:
    struct Services
    {
        AppSettings *global = nullptr;
        ks::app::ILoginService *login = nullptr;
        QSharedPointer<ks::phone::IPhone> phone;
        ks::hid::HidDeviceManager *headsets = nullptr;
        IDeviceNotices *notices = nullptr;
        /// The settings file of an account (default: the profile file of the data folder).
        std::function<QString(const QString &)> profileSettingsFile;
        /// The migration scripts of profile files.
        QString profileMigrations = QStringLiteral(":/settings/migrations/profile");
        SipSettingsApplier::Identity identity = SipSettingsApplier::DefaultIdentity();
        /// Tracker events (category, action); may be empty.
        std::function<void(const QString &, const QString &)> track;
    };

    /// `global` and `login` outlive the manager; the phone's signals are followed.
    explicit SettingsManager(Services services, QObject *parent = nullptr);
    ~SettingsManager() override;

    void UpdateUserAgent() override;
    ProfileSettings *GetProfileSettings() const override { return m_profileSettings; }
    /// Null until the login was first ready.
    ServerSettings *GetServerSettings() const { return m_serverSettings; }
    MediaSettings *GetMediaSettings() const { return m_mediaSettings; }
    NativeSettings *GetNativeSettings() const { return m_nativeSettings; }
    SipSettingsApplier *GetSipSettingsApplier() const { return m_sipSettingsApplier; }
    DeviceManagerHolder *GetDeviceManagerHolder() const { return m_devices.get(); }

    bool loginDone() const { return m_loginDone; }
    bool phoneCoreInitialized() const { return m_phoneCoreInitialized; }

    /// The ten emoji the recent list is filled up with.
    static QStringList defaultRecentEmoji();

signals:
    void loginDoneChanged(bool loginDone);
    void phoneCoreInitializedChanged(bool initialized);

public slots:
    void updateUserAgent();

private slots:
    void updateProfileSettings();
    void onLoginReady();
    void onLoginChatAuthorized();
    void onLoginChatUnauthorized();
    void onLoginRegistered();
    void onPhoneCoreInitialized();
    void onPhoneCoreUninitializing();
    void applyRecentEmoji();

private:
    /// Shows what became of the chat database: kept aside when damaged, or missing.
    void watchChatStore();

    Services m_services;
    std::unique_ptr<DeviceManagerHolder> m_devices;
    ProfileSettings *m_profileSettings = nullptr;
    ServerSettings *m_serverSettings = nullptr;
    MediaSettings *m_mediaSettings = nullptr;
    // The machine's mixer, for the system levels of the media settings.
    soundserver::SoundServer *m_soundServer = nullptr;
    NativeSettings *m_nativeSettings = nullptr;
    SipSettingsApplier *m_sipSettingsApplier = nullptr;
    bool m_phoneCoreInitialized = false;
    bool m_loginDone = false;
    bool m_chatStoreWatched = false;
    bool m_chatStoreMissingTold = false;
};

/// The client's settings manager; null until the service hub has made it.
LIBKS_EXPORT SettingsManager *GetSettingsManager();
/// The signed-in profile's settings; null before the settings manager exists.
LIBKS_EXPORT ProfileSettings *GetProfileSettings();

} // namespace ks::settings
