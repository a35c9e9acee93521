/*
 * Builds the client's services from the factories it is given, owns them and wires their signals
 * together. The constructor makes what sign-in needs (phone, login, video calls, link previews);
 * Initialize first lets the update service check for a local update and then makes the rest in a
 * fixed order, because later services take pointers to earlier ones. Most callbacks handed out
 * look up the session, profile or tracker when they are called, so a service that is absent or not
 * yet signed in gives a neutral answer instead of a crash. Once all objects exist, ConnectServices
 * joins calls, contacts, history and statistics, and from then on the hub mainly relays events
 * between phone, chat session and tracker.
 */
#include "libks/app/services.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QSysInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "common/tools/datewatcher.h"
#include "common/version/version.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "kschat/iuser.h"
#include "kschat/linkpreviewstore.h"
#include "kshid/hiddevicemanager.h"
#include "ksidentity/identity.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contactcardmanager.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/app/calltohandler.h"
#include "libks/app/iloginservice.h"
#include "libks/app/isettingsmanager.h"
#include "libks/app/iupdateservice.h"
#include "libks/app/loginservice.h"
#include "libks/app/noticemanager.h"
#include "libks/app/provisioning.h"
#include "libks/app/remotefeatures.h"
#include "libks/call/callcardhelpers.h"
#include "libks/call/callcardmanager.h"
#include "libks/call/calllogwatcher.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/call/cticallmanager.h"
#include "libks/gui/history/base/controllers/messagesnotifycontroller.h"
#include "libks/gui/history/base/controllers/totalmessagescountercontroller.h"
#include "libks/gui/history/base/controllers/treatmentcontrollers.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/historycontextmanager.h"
#include "libks/gui/history/historywidgetmanager.h"
#include "libks/gui/status/statuswidgetmanager.h"
#include "libks/gui/trayicon.h"
#include "libks/login/loginutils.h"
#include "libks/settings/settingsmanager.h"
#include "libks/tracker/helper/callmilestones.h"
#include "libks/tracker/helper/milestonecounters.h"
#include "libks/tracker/implementer.h"
#include "libks/tracker/itrackerservice.h"
#include "libks/tracker/loginhelper.h"
#include "libks/webpreview/webpagepreviewmanager.h"
#include "phone/iphone.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/launchsettings.h"
#include "settings/appsettings/sipglobalsettings.h"
#include "settings/profilesettings/profilesettings.h"

KS_LOG_CATEGORY("libks.services");

namespace ks {

namespace {

// Caches of versions before this one have a layout the client no longer reads.
const char *const CacheLayoutVersion = "5.9.0";
// Sent with the what's-new request of CheckWhatsNew.
const char *const ProductCode = KS_PRODUCT_NAME;
// The chat status that sets the phone's status flag.
constexpr int BusyElsewhereStatus = 8;

} // namespace

// Order matters here: the login is made with the phone, and the API environment and video calls
// are made with the login. A missing factory leaves its member null, and the later factories that
// take it get that null.
Services::Services(app::ServiceFactory factory)
    : m_factory(std::move(factory))
{
    if (m_factory.phone)
        m_phone = m_factory.phone();
    if (m_factory.login)
        m_login = m_factory.login(m_phone, this);
    // Unlike the video calls below, this factory is not called at all without a login.
    if (m_login && m_factory.apiEnvironment)
        m_apiEnvironment = m_factory.apiEnvironment(m_login, this);
    if (m_factory.videoCalls) {
        app::ServiceFactory::VideoCalls videoCalls = m_factory.videoCalls(m_phone, m_login, this);
        m_videoCallManager = videoCalls.manager;
        // The initializer runs on each ready signal of the login, with the manager as context, so
        // it is no longer called once the manager is gone.
        if (m_videoCallManager && m_login && videoCalls.initialize)
            connect(m_login, &app::ILoginService::ready, m_videoCallManager,
                std::move(videoCalls.initialize));
    }
    if (m_factory.network) {
        // Looks the session up at each call instead of keeping one, as this runs before the user
        // may have signed in. No login or no session means no store.
        auto store = [login = m_login] {
            const auto session = login ? login->GetChatSession() : nullptr;
            return session ? session->GetLinkPreviewStore() : nullptr;
        };
        // The profile's switch, once the settings manager has a profile; on until then.
        auto enabled = [this] {
            ProfileSettings *profile =
                m_settingsManager ? m_settingsManager->GetProfileSettings() : nullptr;
            return !profile || profile->chat()->webPagePreview();
        };
        m_webPagePreviews = std::make_unique<webpreview::WebPagePreviewManager>(
            m_factory.network, std::move(store), std::move(enabled));
    }
    // Uses only the settings and folders of the factory, so it needs none of the services above.
    ClearCachesAfterUpgrade();
}

Services::~Services()
{
    // Members go in reverse order: settings manager, CTI call manager, tracker, update
    // service, status manager, notice manager, call cards, call log, contact cards, the headset
    // library, then the address book and the phone; the login object last, as a Qt child.
}

// Deletes the cached databases when an upgrade crosses the layout version. This method does not
// record the new version; CheckWhatsNew does so after the chat sign-in, so until then each start
// compares with the same previous version.
void Services::ClearCachesAfterUpgrade()
{
    if (!m_factory.appSettings)
        return;
    const QString previous = m_factory.appSettings->previousVersion();
    // Same version as last time: nothing to compare. An empty previous version does not stop here
    // but goes on to the comparison.
    if (!previous.isEmpty() && previous == m_factory.version)
        return;
    const common::Version layout(CacheLayoutVersion);
    // Clears only if the running version has reached the layout and the previous one had not. From
    // 5.8.0 to 6.0.0: 5.9.0 is not above 6.0.0 but is above 5.8.0, so the caches go. From 6.0.0 to
    // 6.1.0: 5.9.0 is not above 6.0.0, so they stay.
    if (!(layout > common::Version(m_factory.version)) && layout > common::Version(previous))
        clearCaches(m_factory.cachePath);
}

// Runs once or twice. With an update service the first call only starts the update check and
// returns; the localUpdateNotAvailable signal then calls this again to make the services. Returns
// false only when the services already exist, so true does not yet mean that they do: wait for the
// initialized signal.
bool Services::Initialize()
{
    if (m_initialized)
        return false;
    // Done before the update check, and again in the second pass when there is one.
    if (m_phone && m_factory.appSettings && m_factory.appSettings->sip()->srtp())
        m_phone->EnableSrtp();
    // A null m_updateService marks the first pass. In the second pass it is set, so this block is
    // skipped and the services are made. A factory that returns null also falls through to them at
    // once.
    if (!m_updateService && m_factory.updateService) {
        m_updateService.reset(m_factory.updateService());
        if (m_updateService) {
            // Connected before the check starts, so an answer given during CheckAutoUpdate itself
            // is not lost.
            connect(m_updateService.get(), &app::IUpdateService::localUpdateNotAvailable, this,
                &Services::Initialize);
            m_updateService->CheckAutoUpdate();
            return true;
        }
    }
    InitializeServices();
    return true;
}

// The second phase. The order of steps follows who needs whom: notice manager, headsets, settings
// manager, address book, call log, call cards, tracker, call managers, chat managers, then the
// connections and last provisioning. Moving a step up can hand a null pointer to a service that
// keeps it.
void Services::InitializeServices()
{
    // First: the settings manager's sound devices report through it.
    {
        auto notices = std::make_unique<app::NoticeManager>();
        m_noticeManager.swap(notices);
    }
    if (m_updateService) {
        // The update service was made before the notice manager and keeps these callbacks, so they
        // hold a QPointer and do nothing once the notice manager is gone.
        const QPointer<app::NoticeManager> notices = m_noticeManager.get();
        m_updateService->SetNotices(
            [notices](const QString &title, const QString &text) {
                if (notices)
                    notices->ShowInfo(title, text);
            },
            [notices](const QString &text) {
                if (notices)
                    notices->ShowError(text);
            });
    }
    // Made in every case, without a factory; the tray icon later takes its status controller
    // without a null check.
    m_statusManager =
        std::make_unique<gui::status::StatusWidgetManager>(m_login, m_noticeManager.get());
    // Must come before the settings manager and the call cards, which both receive the plain
    // pointer. It stays null without a factory.
    if (m_factory.headsets)
        m_headsets.reset(m_factory.headsets());
    if (m_factory.settingsManager) {
        app::SettingsManagerParts parts;
        parts.login = m_login;
        parts.phone = m_phone;
        parts.headsets = m_headsets.get();
        parts.notices = m_noticeManager.get();
        // Goes through Track, which looks at the tracker at the time of the event. The tracker is
        // made further down, so events sent while the settings manager is being built are dropped,
        // not queued.
        parts.track = [this](const QString &category, const QString &action) {
            Track(category, action);
        };
        std::unique_ptr<app::ISettingsManager> manager(m_factory.settingsManager(parts));
        // Until this swap m_settingsManager is null, so callbacks that ask for the profile while
        // the factory runs get none.
        m_settingsManager.swap(manager);
        if (m_settingsManager)
            m_settingsManager->UpdateUserAgent();
    }
    // The call log takes the address book, and the call cards take the call log's watcher, so
    // these three steps keep this order.
    InitializeAddressBook();
    if (m_factory.callLog) {
        std::unique_ptr<gui::calllog::CallLogWidgetManager> callLog(
            m_factory.callLog(m_login, m_addressBookManager.data()));
        m_callLogManager.swap(callLog);
    }
    InitializeCallCards();
    if (m_factory.tracker) {
        std::unique_ptr<tracker::ITrackerService> service(m_factory.tracker(m_login));
        m_trackerService.swap(service);
        // Records sent before now wait in the front's queues; they go out here.
        if (m_trackerService)
            tracker::Implementer::Instance().Bind(m_trackerService.get(), m_login);
    }
    if (m_factory.appSettings) {
        // The helper gets a plain pointer to the counters; m_milestones keeps the ownership.
        m_milestones = std::make_unique<tracker::helper::MilestoneCounters>(m_factory.appSettings);
        tracker::helper::SetMilestoneCounters(m_milestones.get());
    }
    InitializeCallManagers();
    // Must run before ConnectServices, which connects the call log and the call-to commands to the
    // history manager made here. The other way round those connections would be skipped without a
    // message.
    InitializeChatNotices();
    ConnectServices();
    // Last, because provisioning starts at once and works on the settings manager, login and
    // phone.
    InitializeProvisioning();
    LOG_DEBUG() << "Services initialized...";
    // Set before the signal, so that a slot of initialized that calls ConnectCallTo gets its
    // handler connected at once, and a repeated Initialize returns false.
    m_initialized = true;
    emit initialized();
}

// Makes the address book and, on top of it, the contact cards. Both stay null when the factory is
// empty or returns null, so contact cards never exist without an address book; ConnectContactCards
// relies on that.
void Services::InitializeAddressBook()
{
    if (!m_factory.addressBook)
        return;
    m_addressBookManager = m_factory.addressBook(m_login);
    if (!m_addressBookManager)
        return;
    // The phone is held by the hub and released after the address book.
    m_addressBookManager->SetPhone(m_phone.data());
    // The account is reached through a weak reference, so this callback does not keep the phone
    // alive; once the phone is released it returns null. The second callback reports call presence
    // as off when there are no settings.
    m_addressBookManager->SetCallPresenceSources(
        [weakPhone = m_phone.toWeakRef()]() -> phone::IAccount * {
            const auto strong = weakPhone.toStrongRef();
            return strong ? strong->GetAccount().data() : nullptr;
        },
        [settings = m_factory.appSettings] { return settings && settings->callPresenceEnabled(); });
    // One known folder is enough; the other is then passed on empty.
    if (!m_factory.dataPath.isEmpty() || !m_factory.cachePath.isEmpty())
        m_addressBookManager->SetImportFolders(m_factory.dataPath, m_factory.cachePath);
    // No conversation history yet to remove along with a contact.
    auto cards = std::make_unique<gui::addressbook::ContactCardManager>(
        m_addressBookManager.data(), gui::addressbook::ContactCardManager::HistoryRemover());
    m_contactCardManager.swap(cards);
}

// Fills the table of callbacks through which the call cards reach the rest of the client. There
// are no call cards without a phone, so other code must check m_callCardManager before use.
void Services::InitializeCallCards()
{
    if (!m_phone)
        return;
    using Cards = gui::callcard::CallCardManager;
    Cards::Services services;
    services.phone = m_phone.data();
    services.headset = m_headsets.get();
    services.profile = [this] {
        return m_settingsManager ? m_settingsManager->GetProfileSettings() : nullptr;
    };
    // The callbacks hold a QPointer: with the login missing or gone, the checks answer false, the
    // SIP id is empty and the session is null.
    const QPointer<app::ILoginService> login = m_login;
    services.checkSipLogin = [login] { return login && login->IsSipRegistered(); };
    services.checkVpbxLogin = [login] { return login && login->IsVpbxRegistered(); };
    services.isRegistered = [login] { return login && login->IsRegistered(); };
    services.ownSipId = [login] { return login ? login->SipIdentity() : QString(); };
    services.chatSession = [login] {
        return login ? login->GetChatSession() : QSharedPointer<chat::ISession>();
    };
    services.showError = [this](const QString &text) {
        if (m_noticeManager)
            m_noticeManager->ShowError(text);
    };
    // Warnings are shown as error notices, by a copy of the callback above.
    services.showWarning = services.showError;
    // Calls the tracker directly, since Track has no parameter for the label.
    services.sendEvent = [this](
                             const QString &category, const QString &action, const QString &label) {
        if (m_trackerService)
            m_trackerService->SendEvent(category, action, label);
    };
    if (m_callLogManager) {
        // Held weakly, so the call cards do not prolong the life of the watcher. Once it is gone
        // the lookup returns 0; without a call log the callback itself stays empty.
        const QWeakPointer<gui::calllog::CallLogWatcher> watcher =
            m_callLogManager->GetCallLogWatcher();
        services.callIdOfPhoneCall = [watcher](const phone::ICall *call) {
            const auto strong = watcher.toStrongRef();
            return strong ? gui::callcard::GetCallIdOfPhoneCall(call, strong->GetCalls()) : 0;
        };
    }
    m_callCardManager = std::make_unique<Cards>(std::move(services));
}

// Makes the CTI call manager from three sources that are asked again at each use, so a profile, a
// sign-in or calls that appear later count without rebuilding it.
void Services::InitializeCallManagers()
{
    if (!m_phone)
        return;
    call::CtiCallManager::Sources sources;
    sources.useCti = [this] {
        ProfileSettings *profile =
            m_settingsManager ? m_settingsManager->GetProfileSettings() : nullptr;
        // Without a profile CTI counts as off.
        return profile && profile->useCTI();
    };
    sources.isRegistered = [login = m_login] { return login && login->IsRegistered(); };
    QWeakPointer<gui::calllog::CallLogWatcher> watcher;
    // Without a call log the weak pointer stays empty and the history source returns an empty
    // list.
    if (m_callLogManager)
        watcher = m_callLogManager->GetCallLogWatcher();
    sources.history = [watcher] {
        const auto strong = watcher.toStrongRef();
        return strong ? strong->GetCalls() : chat::IMessagePtrList();
    };
    m_ctiCallManager = std::make_unique<call::CtiCallManager>(m_phone.data(), std::move(sources));
}

// Joins the finished services by signals. Each block first checks the optional services it uses,
// so a missing one only loses its own connections. Run once, after all managers are made: a second
// run would double most connections, and their slots would run twice per signal.
void Services::ConnectServices()
{
    if (m_addressBookManager)
        connect(m_addressBookManager.data(), &addressbook::AddressBookManager::errorNotice,
            m_noticeManager.get(), &app::NoticeManager::ShowError);
    ConnectContactCards();
    ConnectCallToCommands();
    if (m_callCardManager) {
        using Cards = gui::callcard::CallCardManager;
        Cards *cards = m_callCardManager.get();
        if (m_callLogManager) {
            using CallLog = gui::calllog::CallLogWidgetManager;
            // The call log has two makeCall signals, one for a single number and one for a list;
            // both are connected, each to the matching MakeCall.
            connect(m_callLogManager.get(), qOverload<const QString &, bool>(&CallLog::makeCall),
                cards,
                [cards](const QString &number, bool video) { cards->MakeCall(number, video); });
            connect(m_callLogManager.get(),
                qOverload<const QStringList &, bool>(&CallLog::makeCall), cards,
                qOverload<const QStringList &, bool>(&Cards::MakeCall));
        }
        if (m_login) {
            connect(m_login, &app::ILoginService::ready, cards, &Cards::OnReady);
            connect(m_login, &app::ILoginService::registered, cards, &Cards::OnRegistered);
            connect(m_login, &app::ILoginService::unregistered, cards, &Cards::OnUnregistered);
        }
    }
    // The call history's "Написать сообщение" opens the chat, or the SMS chat, in the chats tab.
    if (m_callLogManager && m_historyManager) {
        using CallLog = gui::calllog::CallLogWidgetManager;
        using History = gui::history::HistoryWidgetManager;
        connect(m_callLogManager.get(), &CallLog::sendMessage, m_historyManager.get(),
            qOverload<const QString &>(&History::SendChatMessage));
        connect(m_callLogManager.get(), &CallLog::sendSms, m_historyManager.get(),
            qOverload<const QString &, const QString &>(&History::SendSms));
    }
    if (m_ctiCallManager && m_callLogManager) {
        // The strong pointer is needed only while connecting; the connections do not keep the
        // watcher alive.
        if (const auto watcher = m_callLogManager->GetCallLogWatcher()) {
            using Cti = call::CtiCallManager;
            using Watcher = gui::calllog::CallLogWatcher;
            connect(watcher.data(), &Watcher::eventReceived, m_ctiCallManager.get(),
                &Cti::OnCallEventReceived);
            // Added and updated calls go to the same slot, so the CTI manager handles both alike.
            connect(watcher.data(), &Watcher::callsAdded, m_ctiCallManager.get(),
                &Cti::OnCallsAddedOrUpdated);
            connect(watcher.data(), &Watcher::callsUpdated, m_ctiCallManager.get(),
                &Cti::OnCallsAddedOrUpdated);
        }
    }
    // Any login lost ends the PBX's calls here without asking the PBX: without it their
    // state no longer reaches the client.
    if (m_ctiCallManager && m_login)
        connect(m_login, &app::ILoginService::anyUnregistered, m_ctiCallManager.get(),
            &call::CtiCallManager::SilentDrop);
    if (m_phone)
        connect(m_phone.data(), &phone::IPhone::callCreated, this, &Services::OnCallCreated);
    if (m_login) {
        connect(m_login, &app::ILoginService::ready, this, &Services::OnLoginReady);
        connect(m_login, &app::ILoginService::chatRegistered, this, &Services::CheckWhatsNew);
        // The tracker is checked once here, so without one at this point none of the sign-in
        // events are followed.
        if (m_trackerService) {
            // The success goes before the sign-in's flush of the tracker's queue.
            connect(m_login, &app::ILoginService::registered, this, [this] {
                tracker::helper::LoginSuccess(m_trackerService.get(), m_login->CurrentAccount());
            });
            connect(m_login, &app::ILoginService::passwordLoginStarted, this,
                [this] { tracker::helper::LoginSignInPassword(m_trackerService.get()); });
            connect(m_login, &app::ILoginService::ldapAuthorized, this,
                [this] { tracker::helper::LoginLdap(m_trackerService.get()); });
            // Qt calls the slots of a signal in the order they were connected, so this must stay
            // below the LoginSuccess connection.
            connect(m_login, &app::ILoginService::registered, m_trackerService.get(),
                &tracker::ITrackerService::OnLogin);
            connect(m_login, &app::ILoginService::unregistered, m_trackerService.get(),
                &tracker::ITrackerService::OnLogout);
        }
        // A login that became ready before this phase has already sent its signal, so the handler
        // is called by hand.
        if (m_login->IsReady())
            OnLoginReady();
    }
    if (ProfileSettings *profile =
            m_settingsManager ? m_settingsManager->GetProfileSettings() : nullptr) {
        // Both signals lead to one handler, which reads the current DTMF mode itself; a payload
        // change therefore reports the mode again.
        connect(profile->sip(), &SipPersonalSettings::dtmfChanged, this, &Services::OnDtmfChanged);
        connect(
            profile->sip(), &SipPersonalSettings::payloadChanged, this, &Services::OnDtmfChanged);
    }
}

void Services::ConnectContactCards()
{
    if (!m_contactCardManager)
        return;
    using Cards = gui::addressbook::ContactCardManager;
    Cards *cards = m_contactCardManager.get();
    // Needs no null check: InitializeAddressBook makes the contact cards only with an address
    // book.
    connect(m_addressBookManager.data(), &addressbook::AddressBookManager::initialized, cards,
        &Cards::Init);
    connect(m_addressBookManager.data(), &addressbook::AddressBookManager::cleared, cards,
        &Cards::Clear);
    connect(cards, &Cards::errorNotice, m_noticeManager.get(), &app::NoticeManager::ShowError);
    connect(cards, &Cards::trackEvent, this, &Services::Track);
    using Context = addressbook::contact::IAddressBookContactContextPtr;
    // Creating or showing a contact from a call ends in the same contact cards as from the address
    // book. A new contact can start from a contact context or from a bare number, hence the two
    // overloads.
    if (auto *callCards = m_callCardManager.get()) {
        using CallCards = gui::callcard::CallCardManager;
        connect(callCards, qOverload<const Context &>(&CallCards::createContact), cards,
            qOverload<const Context &>(&Cards::NewContact));
        connect(callCards, qOverload<const QString &>(&CallCards::createContact), cards,
            qOverload<const QString &>(&Cards::NewContact));
        connect(callCards, &CallCards::showContact, cards,
            [cards](const Context &context) { cards->ShowContact(context); });
    }
    if (auto *callLog = m_callLogManager.get())
        connect(callLog, &gui::calllog::CallLogWidgetManager::showContact, cards,
            [cards](const addressbook::IContactPtr &contact,
                const addressbook::IContactNumberList &numbers) {
                cards->ShowContact(contact, numbers);
            });
}

// May be called before or after Initialize. Before, the handler is only stored and ConnectServices
// connects it; after, it is connected here. Once initialized, call it once per handler: the
// connections go to lambdas, which Qt does not recognize as duplicates, so a repeated call would
// place each call twice.
void Services::ConnectCallTo(app::CallToHandler *commands)
{
    m_callTo = commands;
    if (m_initialized)
        ConnectCallToCommands();
}

// Null means that no handler has been given. Calls go to the call cards, SMS and fax to the
// history manager, each only if that manager exists.
void Services::ConnectCallToCommands()
{
    if (!m_callTo)
        return;
    using Commands = app::CallToHandler;
    if (auto *cards = m_callCardManager.get())
        connect(m_callTo, &Commands::makeCall, cards,
            [cards](const QString &number, bool video) { cards->MakeCall(number, video); });
    if (auto *history = m_historyManager.get()) {
        connect(m_callTo, &Commands::sendSMS, history,
            [history](const QString &number) { history->SendSms(number, QString()); });
        connect(m_callTo, &Commands::sendFAX, history,
            [history](const QString &number) { history->SendFax(number, QString()); });
    }
}

// The callbacks through which the conversation pages reach the client. It is built separately for
// the chats and for the customer inquiries; both sets look at the same services when they are
// called.
gui::history::ConversationsEnvironment Services::ConversationsEnvironment()
{
    gui::history::ConversationsEnvironment environment;
    QPointer<app::ILoginService> login = m_login;
    // Asks and tells in one step: a login without chat shows the error notice, while a missing
    // login returns false silently.
    environment.checkChatAvailable = [this, login] {
        if (!login)
            return false;
        if (login->IsChatRegistered())
            return true;
        if (m_noticeManager)
            m_noticeManager->ShowError(tr("Сервис временно недоступен"));
        return false;
    };
    environment.showError = [this](const QString &text) {
        if (m_noticeManager)
            m_noticeManager->ShowError(text);
    };
    // The third argument is dropped, as Track sends only category and action.
    environment.track = [this](const QString &category, const QString &action, qint64) {
        Track(category, action);
    };
    environment.addressBook = [this]() -> addressbook::IAddressBook * {
        return m_addressBookManager ? m_addressBookManager->GetFullAddressBook().data() : nullptr;
    };
    environment.chooseFile = [] {
        // Only the first dialog of the process opens in the documents folder.
        static QString startFolder =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The first call takes the documents folder and leaves an empty path for the later ones,
        // even if that first dialog is cancelled. The static belongs to the one lambda, so chats
        // and inquiries share it: a file chosen in a chat uses up the first time for the inquiries
        // too.
        const QString folder = std::exchange(startFolder, QString());
        return QFileDialog::getOpenFileName(
            QApplication::activeWindow(), tr("Выберите файл для отправки"), folder);
    };
    environment.showFile = [](const QString &path) { return common::Shell::ShowFile(path); };
    // Needs the concrete LoginService for its sign-in object; with any other login, or none, SMS
    // counts as not available.
    environment.isSmsAvailable = [login](const QString &number) {
        auto *service = qobject_cast<app::LoginService *>(login.data());
        return service && addressbook::IsSmsAvailable(number, service->GetLogin());
    };
    return environment;
}

// Makes the tray icon, the history and inquiry managers, and the path from a new message to its
// notice and sound. It needs the notice and status managers, which it uses without null checks.
void Services::InitializeChatNotices()
{
    // Without the tray icon m_trayIcon stays null, and the history manager is given that null.
    if (m_factory.trayIcon) {
        LaunchSettings *launch = m_factory.appSettings ? m_factory.appSettings->launch() : nullptr;
        // Without launch settings the update entry starts as not allowed.
        const bool allowUpdate = launch && launch->allowUpdate();
        m_trayIcon = QSharedPointer<gui::TrayIcon>::create(
            m_statusManager->GetStatusController(), allowUpdate);
        if (m_login) {
            connect(m_login, &app::ILoginService::registered, m_trayIcon.data(),
                &gui::TrayIcon::OnRegistered);
            connect(m_login, &app::ILoginService::unregistered, m_trayIcon.data(),
                &gui::TrayIcon::OnUnregistered);
        }
        if (launch)
            connect(launch, &LaunchSettings::allowUpdateChanged, m_trayIcon.data(),
                &gui::TrayIcon::SetUpdateVisibility);
        // The tray menu's check for updates is the user's own check.
        if (m_updateService)
            connect(m_trayIcon.data(), &gui::TrayIcon::checkUpdate, m_updateService.get(),
                &app::IUpdateService::CheckUpdate);
        // The icon object exists and is connected even where the system has no tray; only showing
        // it depends on the tray.
        if (QSystemTrayIcon::isSystemTrayAvailable())
            m_trayIcon->Show();
    }
    gui::history::MessagesNotifyEnvironment environment;
    QPointer<app::ILoginService> login = m_login;
    environment.session = [login] {
        return login ? login->GetChatSession() : QSharedPointer<chat::ISession>();
    };
    // As with SMS, only the concrete LoginService can answer; otherwise access counts as denied.
    environment.chatAccessAllowed = [login] {
        auto *service = qobject_cast<app::LoginService *>(login.data());
        return service && ks::login::IsChatAccessAllowed(service->GetLogin());
    };
    environment.profileSettings = [this]() -> ProfileSettings * {
        return m_settingsManager ? m_settingsManager->GetProfileSettings() : nullptr;
    };
    environment.chatPageShown = m_factory.chatPageShown;
    // The phone is held weakly and made strong only for the count, so this callback does not delay
    // its release. No phone means no active call.
    environment.callActive = [phone = m_phone.toWeakRef()] {
        const QSharedPointer<phone::IPhone> held = phone.toStrongRef();
        return held && held->GetCallCount() > 0;
    };
    m_historyManager = std::make_unique<gui::history::HistoryWidgetManager>(m_login, environment,
        m_trayIcon, tools::DateWatcher::GetDateWatcher(), ConversationsEnvironment());
    // The inquiries use the same environment with only the page check replaced. The history
    // manager must be made above this line, or it would be given the check of the wrong page.
    environment.chatPageShown = m_factory.treatmentsPageShown;
    m_treatmentManager =
        std::make_unique<gui::history::TreatmentWidgetManager>(m_login, m_noticeManager.get(),
            environment, tools::DateWatcher::GetDateWatcher(), ConversationsEnvironment());
    using Notify = gui::history::BaseMessagesNotifyController;
    // The two controllers are cast to their common base, because the list in the loop needs one
    // element type. Chats and inquiries thus share the same notice and sound handling.
    for (Notify *notify : { static_cast<Notify *>(m_historyManager->GetNotifyController()),
             static_cast<Notify *>(m_treatmentManager->GetNotifyController()) }) {
        // Fills the notice in steps that each have a fallback: the author's name and an empty
        // picture stand unless the context manager finds something better.
        connect(notify, &Notify::messageNotice, m_noticeManager.get(),
            [this, login](const chat::IConversationPtr &conversation,
                const chat::IMessagePtr &message, const QString &author) {
                const QSharedPointer<chat::ISession> session =
                    login ? login->GetChatSession() : QSharedPointer<chat::ISession>();
                // The sender as the address book names them, else as the chat does.
                QString name = author;
                // A group's notice shows the group's picture, any other the author's.
                QImage picture;
                if (auto *contexts = m_historyManager->GetContextManager()) {
                    const auto context =
                        contexts->GetMessageContext(message, conversation, session);
                    // Brought up to date before HasContact is asked, so that the name and picture
                    // come from the current mapping.
                    contexts->UpdateMappingNow();
                    if (context && context->HasContact())
                        name = context->DisplayName();
                    if (gui::history::IsGroup(conversation)) {
                        // A group without a context leaves the picture empty; the author's picture
                        // is not used in its place.
                        if (const auto group = contexts->GetConversationContext(conversation))
                            group->Avatar(picture);
                    } else if (context) {
                        context->Avatar(picture);
                    }
                }
                m_noticeManager->ShowChatMessage(conversation, message, name, session, picture);
            });
        connect(notify, &Notify::soundRequested, this, [this] {
            LOG_INFO() << "New-message sound";
            // The hub plays nothing itself; whoever listens to this signal does.
            emit notificationSoundRequested();
        });
    }
    connect(m_noticeManager.get(), &app::NoticeManager::openMessage, m_historyManager.get(),
        &gui::history::HistoryWidgetManager::OpenMessage);
    if (m_login) {
        connect(m_login, &app::ILoginService::unregistered, m_noticeManager.get(),
            &app::NoticeManager::OnUnregistered);
        // Signed in before this phase: follow the chat at once.
        if (m_login->IsChatRegistered()) {
            m_historyManager->Init();
            m_treatmentManager->Init();
        }
    }
}

// Makes and starts auto-provisioning. An empty factory or a null result leaves it out.
void Services::InitializeProvisioning()
{
    if (!m_factory.provisioning)
        return;
    app::ProvisioningParts parts;
    parts.settingsManager = m_settingsManager.get();
    parts.login = m_login;
    parts.phone = m_phone;
    parts.track = [this](
                      const QString &category, const QString &action) { Track(category, action); };
    m_provisioning.reset(m_factory.provisioning(parts));
    if (!m_provisioning)
        return;
    // Connected before Start, so settings applied during Start still give a notice. The notice
    // manager is also the context of the connection, so its captured pointer is not used after it
    // is gone.
    connect(m_provisioning.get(), &app::Provisioning::applied, m_noticeManager.get(),
        [notices = m_noticeManager.get()](
            const QString &notice) { notices->ShowInfo(tr("Применение настроек"), notice); });
    m_provisioning->Start();
}

// Sends a statistics event if there is a tracker and drops it otherwise. Callbacks made before the
// tracker can therefore use this at any time.
void Services::Track(const QString &category, const QString &action)
{
    if (m_trackerService)
        m_trackerService->SendEvent(category, action);
}

// Follows each new call of the phone. The handlers find their call by sender() instead of storing
// it, and Qt removes the connections with the call object, so the hub keeps no list of calls.
void Services::OnCallCreated(QSharedPointer<ks::phone::ICall> call)
{
    if (!call)
        return;
    connect(call.data(), &phone::ICall::answered, this, &Services::OnCallAnswered);
    connect(call.data(), &phone::ICall::confirmed, this, &Services::OnCallConfirmed);
    connect(call.data(), &phone::ICall::finished, this, &Services::OnCallFinished);
    tracker::helper::SendEventMakeCall(call.data());
}

// This and the next two handlers depend on sender(), so they work only when run by a call's
// signal; called directly they would see a null call.
void Services::OnCallFinished()
{
    tracker::helper::UpdateCallDuration(qobject_cast<phone::ICall *>(sender()));
}

void Services::OnCallAnswered()
{
    auto *call = qobject_cast<phone::ICall *>(sender());
    // The statistics event goes out whether or not there is a chat session; only the report below
    // needs one.
    tracker::helper::SendEventAnsweredCall(call);
    const auto session = m_login ? m_login->GetChatSession() : nullptr;
    if (call && session)
        session->ReportCallAnswered(call->GetContextID(), call->GetSessionID());
}

void Services::OnCallConfirmed()
{
    auto *call = qobject_cast<phone::ICall *>(sender());
    const auto session = m_login ? m_login->GetChatSession() : nullptr;
    // The context and session ids tell the service which call is meant. Without a session the
    // confirmation is not reported later.
    if (call && session)
        session->ReportCallConfirmed(call->GetContextID(), call->GetSessionID());
}

// Connects the new sign-in to chat status, remote features and the phone's call control. It may
// run many times: on each ready signal, and once from ConnectServices if the login was ready
// before.
void Services::OnLoginReady()
{
    if (!m_login)
        return;
    const QSharedPointer<chat::ISession> session = m_login->GetChatSession();
    // The unique connection keeps a repeated ready with the same session from doubling the slot.
    // Qt can recognize duplicates only for member functions, so this must not become a lambda.
    if (session)
        connect(session.data(), &chat::ISession::statusChanged, this,
            &Services::OnChatStatusChanged, Qt::UniqueConnection);
    if (session) {
        if (const chat::IProfilePtr profile = session->GetProfile()) {
            using Feature = chat::IProfile::Feature;
            const QList<Feature> features { Feature(app::AutoUpdateOff), Feature(app::AutoUpdateOn),
                Feature(app::AutoProvisionOff), Feature(app::AutoProvisionOn) };
            // The settings, profile and tracker are read when the answer arrives, not when the
            // request is sent, and each may be null in the call to ApplyRemoteFeatures.
            profile->RequestFeatures(
                this, features, [this](const chat::IProfile::FeatureMap &answer) {
                    // The feature keys are turned back into plain numbers, the inverse of the
                    // casts in the request.
                    QMap<int, bool> flags;
                    for (auto it = answer.cbegin(); it != answer.cend(); ++it)
                        flags.insert(int(it.key()), it.value());
                    app::ApplyRemoteFeatures(flags, m_factory.appSettings,
                        m_settingsManager ? m_settingsManager->GetProfileSettings() : nullptr,
                        m_trackerService.get());
                });
        }
    }
    if (m_phone)
        if (phone::IACSFactory *callControl = m_login->GetCallControlFactory())
            m_phone->SetACSFactory(callControl);
}

// Carries the user's own chat status over to the phone: status 8 sets the flag, any other value
// clears it. If the session, profile or user is missing, the flag stays as it was.
void Services::OnChatStatusChanged()
{
    const QSharedPointer<chat::ISession> session = m_login ? m_login->GetChatSession() : nullptr;
    const chat::IProfilePtr profile = session ? session->GetProfile() : nullptr;
    const chat::IUserPtr user = profile ? profile->GetUser() : nullptr;
    if (m_phone && user)
        m_phone->SetStatusFlag(user->GetStatus() == BusyElsewhereStatus);
}

// Runs at each chat sign-in but acts once per version change. From 5.9.0 to 6.0.0 the first
// sign-in asks for the news and stores 6.0.0; at the next one both are equal and it returns at
// once.
void Services::CheckWhatsNew()
{
    AppSettings *settings = m_factory.appSettings;
    if (!settings)
        return;
    const QString previous = settings->previousVersion();
    if (previous == m_factory.version)
        return;
    const auto session = m_login ? m_login->GetChatSession() : nullptr;
    // A first installation has no previous version, so it asks for nothing and only records its
    // own. Without a session the version is recorded as well.
    if (!previous.isEmpty() && session)
        session->RequestWhatsNew(previous, m_factory.version, GetOsName(QSysInfo::productType()),
            settings->language(), QString::fromLatin1(ProductCode));
    // Also the value that ClearCachesAfterUpgrade compares with at the next start.
    settings->setPreviousVersion(m_factory.version);
    settings->commit();
}

// Counts the DTMF mode in use after a change. Changes made while the chat is not signed in are not
// reported.
void Services::OnDtmfChanged()
{
    if (!m_login || !m_login->IsChatRegistered() || !m_trackerService || !m_settingsManager)
        return;
    ProfileSettings *profile = m_settingsManager->GetProfileSettings();
    if (!profile)
        return;
    switch (profile->sip()->dtmf()) {
    case ::settings::DTMFType::Inband:
        m_trackerService->SendEvent(QStringLiteral("DTMF"), QStringLiteral("Inband_set"));
        break;
    case ::settings::DTMFType::RFC2833:
        m_trackerService->SendEvent(QStringLiteral("DTMF"), QStringLiteral("RFC_set"));
        break;
    // Other modes send no event.
    default:
        break;
    }
}

// Null without a login or with a login that is not a LoginService. The object belongs to the
// service, so the caller must not delete it.
login::Login *Services::GetSignIn() const
{
    auto *service = qobject_cast<app::LoginService *>(m_login.data());
    return service ? service->GetLogin() : nullptr;
}

// Null also when a settings manager exists but is another implementation of the interface.
settings::SettingsManager *Services::GetClientSettings() const
{
    return qobject_cast<settings::SettingsManager *>(m_settingsManager.get());
}

QString Services::GetOsName(const QString &productType)
{
    if (productType == QLatin1String("windows"))
        return QStringLiteral("Windows");
    // Qt has used both names for macOS, so both give one result. Any other name, such as "ubuntu",
    // is returned unchanged.
    if (productType == QLatin1String("osx") || productType == QLatin1String("macos"))
        return QStringLiteral("MacOS");
    return productType;
}

// Goes exactly one level deep: chat/a.db under the cache folder is removed, while a.db directly in
// it and chat/old/a.db stay. The folders themselves are kept.
void clearCaches(const QString &cachePath)
{
    LOG_DEBUG() << "Clearing caches...";
    // Needed because QDir takes an empty path as the current directory, whose subfolders would
    // then lose their .db files.
    if (cachePath.isEmpty())
        return;
    const QDir cache(cachePath);
    for (const QString &folder : cache.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir sub(cache.filePath(folder));
        for (const QFileInfo &file : sub.entryInfoList({ QStringLiteral("*.db") }, QDir::Files)) {
            // A file that cannot be removed, for instance because it is open, is only logged and
            // the loop goes on with the next.
            const bool removed = QFile::remove(file.absoluteFilePath());
            LOG_DEBUG() << "Remove cache file: " << file.absoluteFilePath()
                        << " result: " << removed;
        }
    }
}

} // namespace ks
