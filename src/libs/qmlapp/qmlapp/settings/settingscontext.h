#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariant>

#include <QtPromise/QtPromise>

#include <functional>

#include "libks/settings/personaldatacleaner.h"

class AppSettings;
class ProfileSettings;
class SettingsSection;

namespace Glue {
class Facade;
class StatusGlue;
} // namespace Glue

namespace ks::chat {
class ISession;
}

namespace ks::settings {
class MediaSettings;
class NativeSettings;
} // namespace ks::settings

namespace QmlApp {

class CallServices;
struct Services;

/// What the settings pages' handlers work on: the global and the profile settings, the
/// analytics, the in-app notices and the sign-in's signals. Every part may be empty; a
/// handler then reads empty values and stores nothing. Getters are asked at each use, since
/// the profile's settings change with the signed-in account.
struct SettingsContext
{
    std::function<AppSettings *()> global;
    std::function<ProfileSettings *()> profile;
    /// Where analytics events, notices, web pages, letters and programs go: the client's call
    /// services own those getters; without them nothing is sent, shown, opened or started.
    QPointer<CallServices> calls;
    /// The SIP, chat and virtual-PBX sign-ins are all registered.
    std::function<bool()> loggedIn;
    /// Whose initialized(), unregistered() and userChanged() the handlers follow.
    std::function<Glue::Facade *()> session;
    /// The signed-in account's SIP identifier; empty when there is none.
    std::function<QString()> sipAccount;
    /// Marks every chat and missed call as seen.
    std::function<void()> markAllSeen;
    /// Opens a local folder in the file manager; false when that could not start.
    std::function<bool(const QUrl &folder)> openFolder;
    /// What the personal-data page's cleaner deletes through.
    std::function<ks::settings::PersonalDataCleaner::Services()> cleanerServices;

    /// The autostart entry's keeper.
    std::function<ks::settings::NativeSettings *()> native;
    /// Restarts the program with its current command line.
    std::function<void()> restart;
    /// The locale names the program has translations for, and the system's own.
    std::function<QStringList()> enabledLanguages;
    std::function<QString()> systemLocaleName;
    /// The signed-in user may use the chat.
    std::function<bool()> chatAllowed;
    /// Puts the committed proxy of the global settings on the process's network access.
    std::function<void()> applyProxy;
    /// Tries a proxy; resolves with the proxy tester's status number, never rejects.
    std::function<QtPromise::QPromise<int>(
        const QString &host, quint16 port, const QString &user, const QString &password)>
        testProxy;

    /// The chat session of the signed-in account; null without one.
    std::function<QSharedPointer<ks::chat::ISession>()> chatSession;
    /// The chat is signed in; when it is not, the user is told the service is unavailable.
    std::function<bool()> checkChatLogin;
    /// Asks the virtual PBX to look again at a SIP identifier the user's card lacks.
    std::function<void(const QString &sipId)> checkSipList;
    /// The access rights to change the outgoing number and the means that take calls.
    std::function<bool()> outgoingNumberChangeAllowed;
    std::function<bool()> receivingMeansChangeAllowed;
    /// Where the status menus' requests come from.
    std::function<Glue::StatusGlue *()> statusGlue;
    /// The chosen audio devices, for previews on the ringtone speaker.
    std::function<ks::settings::MediaSettings *()> media;
    /// The e-mail digest kept by the service: fetch its values, send the profile's copy.
    std::function<void()> fetchEmailSettings;
    std::function<void()> sendEmailSettings;
    /// The desktop's own notifications can be shown.
    std::function<bool()> systemNotificationsAvailable;
    /// The chat is signed in (no notice when it is not).
    std::function<bool()> chatRegistered;
    /// Places a call the ordinary way, with its own notices.
    std::function<void(const QString &number, bool video)> makeCall;
    /// Collects the logs and sends them to the support desk; clears every local datum and
    /// restarts the client.
    std::function<void(bool isCallProblem)> sendReport;
    std::function<void()> clearData;

    AppSettings *appSettings() const { return global ? global() : nullptr; }
    ProfileSettings *profileSettings() const { return profile ? profile() : nullptr; }
    Glue::Facade *facade() const { return session ? session() : nullptr; }
    bool isLoggedIn() const { return loggedIn && loggedIn(); }
    /// The provisioning server of the global settings when the client will not fetch from
    /// it (not HTTPS); empty when it will, or without settings.
    QString refusedProvisioningServer() const;
    QSharedPointer<ks::chat::ISession> currentChatSession() const;
    void event(const QString &action) const;
    /// An analytics event (category, action, label).
    void sendEvent(const QString &category, const QString &action, const QString &label) const;
    /// An in-app information notice with a title.
    void showNotice(const QString &title, const QString &text) const;
    /// Opens a web page in the system's browser (https only).
    void openUrl(const QUrl &page) const;
    /// Starts a letter to an address in the system's mail program.
    void openMail(const QString &address) const;
    /// Finds a program on PATH (empty when there is none) and starts one detached.
    QString findProgram(const QString &program) const;
    bool startDetached(const QString &program, const QStringList &arguments) const;

    /// Over the QML bootstrap's services and the call services: the call services' profile,
    /// events and notices, the process's facade.
    static SettingsContext fromServices(const Services &services, CallServices *callServices);
};

/// The key of a section with its pending value applied, as text: a string is copied, any
/// other value converted by Qt's meta-types. Empty when the section is missing.
QString settingAsString(const SettingsSection *section, const QString &key);

/// An integer setting edited as text: -1 reads as the empty text.
QString intSettingText(const SettingsSection *section, const QString &key);
/// The value an integer text field stores: -1 for the empty text, 0 for one not a number.
int intFromSettingText(const QString &text);
/// The number a validity rule reads from a text: 0 for one not a number.
int settingTextNumber(const QString &text);

} // namespace QmlApp
