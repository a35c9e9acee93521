#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <functional>

#include <libks/libks_export.h>

class AppSettings;
class QNetworkAccessManager;
class QObject;

namespace ChatApi {
class ApiEnvironment;
}

namespace ks::addressbook {
class AddressBookManager;
}

namespace ks::hid {
class HidDeviceManager;
}

namespace ks::phone {
class IPhone;
}

namespace ks::gui::calllog {
class CallLogWidgetManager;
}

namespace ks::settings {
class IDeviceNotices;
}

namespace ks::tracker {
class ITrackerService;
}

namespace ks::app {

class ILoginService;
class ISettingsManager;
class Provisioning;
class IUpdateService;

/// What the settings manager is made with: the hub's login, phone, headset library and notice
/// manager (for the sound devices' notices), and a sender of tracker events that reaches the
/// tracker once the hub has one.
struct LIBKS_EXPORT SettingsManagerParts
{
    ILoginService *login = nullptr;
    QSharedPointer<ks::phone::IPhone> phone;
    /// Null without one; outlives the settings manager.
    ks::hid::HidDeviceManager *headsets = nullptr;
    ks::settings::IDeviceNotices *notices = nullptr;
    std::function<void(const QString &category, const QString &action)> track;
};

/// What auto-provisioning is made with, after the settings manager.
struct LIBKS_EXPORT ProvisioningParts
{
    ISettingsManager *settingsManager = nullptr;
    ILoginService *login = nullptr;
    QSharedPointer<ks::phone::IPhone> phone;
    std::function<void(const QString &category, const QString &action)> track;
};

/// What the service hub is given: the settings and folders it works with, and one factory
/// per service it creates. A factory left empty (or returning null) leaves that service
/// out; the hub then skips every step that needs it.
struct LIBKS_EXPORT ServiceFactory
{
    /// The global settings; the hub reads and writes a few keys of them.
    AppSettings *appSettings = nullptr;
    /// The application's cache folder, whose databases an upgrade clears.
    QString cachePath;
    /// The application's data folder; with the cache folder, where the address book finds
    /// what earlier clients kept.
    QString dataPath;
    /// The client's own version text.
    QString version;
    /// The process-wide network access manager; with it the hub makes the link-preview
    /// service in its constructor (none without it).
    QNetworkAccessManager *network = nullptr;

    std::function<QSharedPointer<ks::phone::IPhone>()> phone;
    /// Made in the constructor after the phone (null without one), with the hub as parent.
    std::function<ILoginService *(const QSharedPointer<ks::phone::IPhone> &phone, QObject *parent)>
        login;
    /// The manager of the service's video meetings (a plain QObject here: its library sits
    /// beside this one) and what the login's ready runs on it.
    struct VideoCalls
    {
        QObject *manager = nullptr;
        std::function<void()> initialize;
    };
    /// Made in the constructor after the login, with the hub as parent.
    std::function<VideoCalls(
        const QSharedPointer<ks::phone::IPhone> &phone, ILoginService *login, QObject *parent)>
        videoCalls;
    /// Made right after the login (not without one), with the hub as parent: what the web
    /// API clients of the window follow.
    std::function<ChatApi::ApiEnvironment *(ILoginService *login, QObject *parent)> apiEnvironment;
    /// The headset library, made first in the second phase: the settings manager gives it the
    /// chosen sound devices and the call cards follow its buttons. The hub owns it and
    /// releases it after both.
    std::function<ks::hid::HidDeviceManager *()> headsets;
    /// Made by the first Initialize; without one the second phase follows at once.
    std::function<IUpdateService *()> updateService;
    /// Made in the second phase, before everything that reads settings.
    std::function<ISettingsManager *(const SettingsManagerParts &parts)> settingsManager;
    /// Made in the second phase, after the settings manager; follows the login's sign-in.
    std::function<QSharedPointer<ks::addressbook::AddressBookManager>(ILoginService *login)>
        addressBook;
    /// Made in the second phase after the contact cards; follows the login's sign-in.
    std::function<ks::gui::calllog::CallLogWidgetManager *(
        ILoginService *login, ks::addressbook::AddressBookManager *addressBook)>
        callLog;
    /// Made in the second phase; its statistics go through the login's chat session.
    std::function<ks::tracker::ITrackerService *(ILoginService *login)> tracker;
    /// Made and started at the end of the second phase.
    std::function<Provisioning *(const ProvisioningParts &parts)> provisioning;
    /// The main window is active and shows the chat page (a new message there needs no
    /// notice); empty counts as never.
    std::function<bool()> chatPageShown;
    /// The same for the customer inquiries' page.
    std::function<bool()> treatmentsPageShown;
    /// The hub shows the client's tray icon; only a widgets application can.
    bool trayIcon = false;
    /// Run by the hub's owner once the hub and all it made are gone, while the application
    /// still exists: what the factories lent the hub may end then.
    std::function<void()> released;
};

} // namespace ks::app
