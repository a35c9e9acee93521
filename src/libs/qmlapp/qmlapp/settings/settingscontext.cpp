/*
 * Builds the settings pages' bundle of callbacks from the client's services and gives it small
 * null-tolerant wrappers. fromServices() fills a SettingsContext with lambdas that look up their
 * service when called, so a page sees the account of that moment and not the one present when the
 * context was made. The services are mostly captured as QPointer, and a missing one gives null,
 * false, an empty value or no action. The wrapper methods apply the same rule to the call
 * services. The free functions at the end turn stored settings into editable text and back, with
 * -1 standing for an empty field.
 */
#include "qmlapp/settings/settingscontext.h"

#include <QtGui/QDesktopServices>

#include "kschat/isession.h"
#include "ksgui/app/application.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/app/application.h"
#include "libks/app/noticemanager.h"
#include "libks/app/servicechecks.h"
#include "libks/call/callcardmanager.h"
#include "libks/call/calllogseencountupdater.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/login/accessright.h"
#include "libks/login/login.h"
#include "libks/login/loginutils.h"
#include "libks/settings/provisordownloader.h"
#include "libks/settings/serversettings.h"
#include "libks/settings/settingsmanager.h"
#include "models/glue/facade.h"
#include "models/glue/monitorglue.h"
#include "models/glue/statusglue.h"
#include "qmlapp/qmlapp.h"
#include "qmlapp/services/callservices.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/autoprovisionsettings.h"
#include "settings/settings/settingssection.h"
#include "solvek/ui/chatsessionsource.h"
#include "vpbx/ivpbx.h"

namespace QmlApp {

// The short form of an event: category and label go out as empty strings.
void SettingsContext::event(const QString &action) const
{
    sendEvent(QString(), action, QString());
}

void SettingsContext::sendEvent(
    const QString &category, const QString &action, const QString &label) const
{
    // calls is a QPointer, so this test also covers call services destroyed after the context was
    // filled; the event is then dropped.
    if (calls)
        calls->sendEvent(category, action, label);
}

void SettingsContext::showNotice(const QString &title, const QString &text) const
{
    if (calls)
        calls->showMessage(title, text);
}

void SettingsContext::openUrl(const QUrl &page) const
{
    if (calls)
        calls->openUrl(page);
}

void SettingsContext::openMail(const QString &address) const
{
    // Uses the openUrl part directly instead of CallServices::openUrl, since that path is meant
    // for web pages and this is a mailto address. The part is a callable that may be unset, so it
    // is tested as well as calls.
    if (calls && calls->parts().openUrl)
        calls->parts().openUrl(QUrl(QStringLiteral("mailto:") + address));
}

QString SettingsContext::findProgram(const QString &program) const
{
    // The whole && expression is the condition of the ?:, so an unset findProgram part gives the
    // empty string, the same answer as a program that was not found.
    return calls && calls->parts().findProgram ? calls->parts().findProgram(program) : QString();
}

bool SettingsContext::startDetached(const QString &program, const QStringList &arguments) const
{
    // False covers missing call services, an unset part and a failed start alike; callers cannot
    // tell them apart.
    return calls && calls->parts().startDetached &&
        calls->parts().startDetached(program, arguments);
}

SettingsContext SettingsContext::fromServices(const Services &services, CallServices *callServices)
{
    SettingsContext context;
    // The QPointer is made once here, but data() is read per call, so the getter returns null
    // after the settings object is destroyed instead of a dangling pointer.
    context.global = [settings = QPointer<AppSettings>(services.appSettings)] {
        return settings.data();
    };
    const QPointer<CallServices> calls(callServices);
    const QPointer<ProfileSettings> fixedProfile(services.profileSettings);
    // Three sources in order of preference: the profile given with the services, then the call
    // services' profile, then the facade's. Each is tried again at every call, so a fixed profile
    // that is destroyed later falls through to the next one.
    context.profile = [calls, fixedProfile]() -> ProfileSettings * {
        if (fixedProfile)
            return fixedProfile.data();
        if (ProfileSettings *profile = calls ? calls->profileSettings() : nullptr)
            return profile;
        return Glue::Facade::profileSettings();
    };
    context.calls = calls;
    context.loggedIn = [] { return Glue::Facade::isLoggedIn(); };
    context.session = [] { return Glue::Facade::instance(); };
    // The login is looked up again on each call because it may be absent; the address is then
    // empty.
    context.sipAccount = [calls]() -> QString {
        const ks::login::Login *login = calls ? calls->login() : nullptr;
        return login ? login->GetCache().sipId() : QString();
    };
    context.markAllSeen = [calls] {
        if (!calls)
            return;
        // The missed calls first: they are counted whether or not the chat is signed in.
        if (auto *callLog = calls->callLog()) {
            // The log may exist without an updater, so the updater is tested separately.
            if (const auto updater = callLog->GetSeenCountUpdater())
                updater->ResetNotSeenCount();
        }
        // Chats are marked only with a login and a registered chat; without them the call log's
        // count above has still been reset.
        const ks::login::Login *login = calls->login();
        if (login && Glue::Facade::isChatRegistered())
            ks::gui::history::MarkAllMessagesViewed(login->GetChatSession());
    };
    context.openFolder = [](const QUrl &folder) { return QDesktopServices::openUrl(folder); };
    // Each call builds a new Services object. Its lambdas carry their own copy of the calls
    // pointer, so they do not depend on this context staying alive.
    context.cleanerServices = [calls] {
        ks::settings::PersonalDataCleaner::Services cleaner;
        cleaner.chatRegistered = [] { return Glue::Facade::isChatRegistered(); };
        cleaner.session = [calls]() -> ks::chat::ISessionPtr {
            const ks::login::Login *login = calls ? calls->login() : nullptr;
            return login ? login->GetChatSession() : nullptr;
        };
        // Reuses the session getter by copying it into the closure. The shared pointer is kept in
        // a local so that the session lives until GetRecentCalls() has returned.
        cleaner.recentCalls = [session = cleaner.session]() -> ks::chat::IRecentCallsPtr {
            const ks::chat::ISessionPtr held = session();
            return held ? held->GetRecentCalls() : nullptr;
        };
        cleaner.personalContacts = [calls]() -> ks::addressbook::IAddressBook * {
            ks::addressbook::AddressBookManager *books = calls ? calls->addressBook() : nullptr;
            return books ? books->GetPersonalAddressBook().data() : nullptr;
        };
        return cleaner;
    };
    // The manager is kept as a plain QObject and cast at use; qobject_cast gives null both for a
    // null pointer and for another type, so one test of the result is enough.
    context.native = [manager = QPointer<QObject>(
                          services.settingsManager)]() -> ks::settings::NativeSettings * {
        auto *settings = qobject_cast<ks::settings::SettingsManager *>(manager.data());
        return settings ? settings->GetNativeSettings() : nullptr;
    };
    context.restart = [glue = QPointer<Glue::MonitorGlue>(services.monitorGlue)] {
        if (glue)
            glue->restart();
    };
    // The result is never empty: no application of the expected type and an empty language list
    // both end in the single fallback locale.
    context.enabledLanguages = [] {
        auto *application = qobject_cast<common::app::Application *>(QCoreApplication::instance());
        const QStringList languages =
            application ? application->GetEnabledLanguages() : QStringList();
        // Without translation files the texts show as written, in Russian.
        return languages.isEmpty() ? QStringList { QStringLiteral("ru_RU") } : languages;
    };
    context.chatAllowed = [calls] {
        const ks::login::Login *login = calls ? calls->login() : nullptr;
        return login && login->HasAccessRight(ks::login::AccessRight::ChatAccess);
    };
    // A login takes precedence even when its own session is null; the chat source is asked only
    // when there is no login at all.
    context.chatSession = [calls,
                              source = QPointer<ks::gui::IChatSessionSource>(
                                  services.chat)]() -> ks::chat::ISessionPtr {
        if (const ks::login::Login *login = calls ? calls->login() : nullptr)
            return login->GetChatSession();
        return source ? source->GetChatSession() : nullptr;
    };
    // Returns false whether or not the error could be shown, so a caller can stop on the result
    // alone. Use chatRegistered for a check that shows nothing.
    context.checkChatLogin = [calls] {
        if (Glue::Facade::isChatRegistered())
            return true;
        if (calls && calls->parts().showError)
            calls->parts().showError(
                ks::app::ServiceUnavailableText(ks::app::CheckedService::Chat));
        return false;
    };
    context.checkSipList = [calls](const QString &sipId) {
        const ks::login::Login *login = calls ? calls->login() : nullptr;
        // The session is tested in the if itself, so without a login or a virtual PBX session the
        // request is dropped silently.
        if (const auto vpbx = login ? login->GetVpbxSession() : nullptr)
            vpbx->CheckSipList(sipId);
    };
    // This rule and the next one hand a null login on to the libks function, which decides the
    // answer for that case.
    context.outgoingNumberChangeAllowed = [calls] {
        return ks::login::IsOutgoingNumberChangeAllowed(calls ? calls->login() : nullptr);
    };
    context.receivingMeansChangeAllowed = [calls] {
        return ks::login::IsReceivingCallMeansChangeAllowed(calls ? calls->login() : nullptr);
    };
    context.statusGlue = [glue = QPointer<Glue::StatusGlue>(services.statusGlue)] {
        return glue.data();
    };
    context.media = [calls] { return calls ? calls->media() : nullptr; };
    const QPointer<QObject> manager(services.settingsManager);
    // Shared by the two e-mail callbacks below, which each hold a copy. It looks the settings up
    // at every use and gives null when the manager is gone or is of another type.
    const auto serverSettings = [manager]() -> ks::settings::ServerSettings * {
        auto *settings = qobject_cast<ks::settings::SettingsManager *>(manager.data());
        return settings ? settings->GetServerSettings() : nullptr;
    };
    // Fetches by calling the same slot that reacts to a session coming back online.
    context.fetchEmailSettings = [serverSettings] {
        if (auto *server = serverSettings())
            server->onSessionRestoredOnline();
    };
    context.sendEmailSettings = [serverSettings] {
        if (auto *server = serverSettings())
            server->sendEmailNotification();
    };
    // A missing notice manager counts as notifications being unavailable.
    context.systemNotificationsAvailable = [notices = QPointer<QObject>(services.noticeManager)] {
        const auto *manager = qobject_cast<ks::app::NoticeManager *>(notices.data());
        return manager && manager->IsSystemAvailable();
    };
    context.chatRegistered = [] { return Glue::Facade::isChatRegistered(); };
    context.makeCall = [calls](const QString &number, bool video) {
        if (auto *cards = calls ? calls->callCards() : nullptr)
            cards->MakeCall(number, video);
    };
    // The report goes out with an empty first argument; only the kind of problem is chosen by the
    // caller. Under an application object of another class the cast gives null and nothing
    // happens.
    context.sendReport = [](bool isCallProblem) {
        if (auto *application = dynamic_cast<ks::Application *>(QCoreApplication::instance()))
            application->SendReport(QString(), isCallProblem);
    };
    context.clearData = [] {
        if (auto *application = dynamic_cast<ks::Application *>(QCoreApplication::instance()))
            application->ClearData();
    };
    return context;
}

QString SettingsContext::refusedProvisioningServer() const
{
    const AppSettings *settings = appSettings();
    if (!settings || !settings->autoprovision())
        return {};
    // An address that passes the check gives an empty result, one that fails is returned for
    // display. An empty server gives empty text either way.
    const QString server = settings->autoprovision()->autoprovisionServerUrl();
    return ks::settings::ProvisorDownloader::IsSecureAddress(QUrl(server)) ? QString() : server;
}

ks::chat::ISessionPtr SettingsContext::currentChatSession() const
{
    return chatSession ? chatSession() : nullptr;
}

QString settingAsString(const SettingsSection *section, const QString &key)
{
    if (!section)
        return QString();
    // A string is returned as it is; a number such as 5060 goes through the conversion below and
    // becomes "5060".
    const QVariant value = section->propertyValue(key);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    // convert() changes the variant in place, so it works on a copy of the const value. A failed
    // conversion gives empty text.
    QVariant converted = value;
    return converted.convert(QMetaType::fromType<QString>()) ? converted.toString() : QString();
}

QString intSettingText(const SettingsSection *section, const QString &key)
{
    if (!section)
        return QString();
    // toInt() gives 0 for a value that is not a number, so such a value shows as "0"; only -1
    // shows as an empty field.
    const int value = section->propertyValue(key).toInt();
    return value == -1 ? QString() : QString::number(value);
}

int intFromSettingText(const QString &text)
{
    // The reverse of intSettingText(): "" gives -1, "12" gives 12 and "abc" gives 0. A typed "-1"
    // is also stored as -1 and so reads back as empty.
    return text.isEmpty() ? -1 : settingTextNumber(text);
}

int settingTextNumber(const QString &text)
{
    bool ok = false;
    // ok is also false when the number does not fit an int, so "3000000000" gives 0 just as
    // letters do.
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace QmlApp
