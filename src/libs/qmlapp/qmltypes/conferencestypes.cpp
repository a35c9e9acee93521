/*
 * Connects the conference, presence and call-history models that QML creates to the client's call
 * services. On attachContext, a model takes CallServices from its engine's context and hands its
 * base class a set of callbacks, each holding the services through a QPointer. The callbacks look
 * up the login, session or address book at the moment they are called, so a later sign-in is
 * picked up, and a missing link gives a null, empty or false answer, or no action. Changes come
 * the other way as signals from the login, the address book manager and the call log watcher.
 */
#include "conferencestypes.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include "client/videocallmanager.h"
#include "kschat/db/storage.h"
#include "kschat/db/storeuserstatusquery.h"
#include "kschat/isession.h"
#include "kschat/session/session.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/iaddressbookcontactcontext.h"
#include "libks/call/callcardhelpers.h"
#include "libks/call/callcardmanager.h"
#include "libks/call/calllogwatcher.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/gui/history/base/controllers/filedownloader.h"
#include "libks/login/login.h"
#include "libks/login/loginutils.h"
#include "models/glue/callglue.h"
#include "services/callservices.h"
#include "settings/profilesettings/profilesettings.h"
#include "vpbx/ivpbx.h"

namespace QmlApp {

QmlConferenceModel::QmlConferenceModel(QObject *parent)
    : Models::ConferenceModel(parent)
{
}

void QmlConferenceModel::attachContext(const ClientContext *context)
{
    // Services given earlier through setServices win: the engine's are taken only while none are
    // held, so a test's or demo's choice survives the completion of the QML object.
    if (!m_services)
        setServices(callsOf(context));
}

Models::ConferenceModel::Sources QmlConferenceModel::MakeSources(CallServices *services)
{
    // Each callback copies this QPointer, not the raw pointer, because the model may outlive the
    // services. With null services the callbacks are still set and simply answer with nothing.
    QPointer<CallServices> held = services;
    Sources sources;
    sources.chatSession = [held]() -> ks::chat::ISessionPtr {
        ks::login::Login *login = held ? held->login() : nullptr;
        return login ? login->GetChatSession() : nullptr;
    };
    sources.vpbxToken = [held] {
        ks::login::Login *login = held ? held->login() : nullptr;
        // The token is read from the session at each request rather than stored here; without a
        // virtual PBX session it is an empty string.
        const auto session = login ? login->GetVpbxSession() : nullptr;
        return session ? session->GetAuthToken() : QString();
    };
    sources.call = [held](const QString &number) {
        if (auto *cards = held ? held->callCards() : nullptr)
            cards->MakeCall(number, false, false);
    };
    // The call card's helper picks the room's number; the call glue's request opens the
    // order dialog, whose order goes to the virtual PBX.
    sources.callBack = [held](const ks::addressbook::IContactPtr &contact) {
        // The glue can be absent while the services exist, so it is checked separately before its
        // callbacks are used.
        Glue::CallGlue *glue = held ? held->parts().callGlue : nullptr;
        if (glue)
            ks::gui::callcard::RequestCallback(contact, glue->callbacks());
    };
    sources.trackEvent = [held](const QString &category, const QString &action) {
        if (held)
            held->sendEvent(category, action);
    };
    sources.openVideoLink = [held](const QString &link) {
        if (VideoCallManager *videoCalls = held ? held->videoCalls() : nullptr)
            videoCalls->openVideoLink(link);
    };
    // Only the host of the session's API address is returned: scheme, port and path are dropped.
    // Without a session the result is empty.
    sources.meetingHost = [held] {
        ks::login::Login *login = held ? held->login() : nullptr;
        const auto session = login ? login->GetChatSession() : nullptr;
        return session ? QUrl(session->GetVcsApiUrl()).host() : QString();
    };
    return sources;
}

void QmlConferenceModel::setServices(CallServices *services)
{
    m_services = services;
    setSources(MakeSources(services));
    // The sources are already in place here, so a chatRegistered that arrives later finds them
    // ready for connectSession. The unique connection keeps a second call with the same login from
    // running connectSession twice per signal.
    ks::login::Login *login = services ? services->login() : nullptr;
    if (login) {
        // A page made before the chat signed in connects once it has.
        connect(login, &ks::login::Login::chatRegistered, this, &QmlConferenceModel::connectSession,
            Qt::UniqueConnection);
    }
    bindBook();
}

void QmlConferenceModel::bindBook()
{
    // Without services or a manager nothing is bound. This method is also the slot for
    // initialized, so it must stand being run many times.
    ks::addressbook::AddressBookManager *manager = m_services ? m_services->addressBook() : nullptr;
    if (!manager)
        return;
    // The signals are connected once per manager. Without this check each initialized signal would
    // add another pair of connections, and Qt cannot make a lambda connection unique.
    if (m_boundManager != manager) {
        m_boundManager = manager;
        connect(manager, &ks::addressbook::AddressBookManager::initialized, this,
            &QmlConferenceModel::bindBook);
        // The book is detached before the rooms are cleared. The manager stays bound, so its next
        // initialized signal brings the room book back through bindBook.
        connect(manager, &ks::addressbook::AddressBookManager::cleared, this, [this] {
            setBook(nullptr);
            clearRooms();
        });
    }
    // Kept outside the check above so that a repeated call for the same manager still fetches its
    // current room book.
    setBook(manager->GetConferenceRoomAddressBook());
}

QmlUserContactNumberModel::QmlUserContactNumberModel(QObject *parent)
    : Models::UserContactNumberModel(parent)
{
}

void QmlUserContactNumberModel::attachContext(const ClientContext *context)
{
    // The writer keeps the services weakly, and it is installed even when there are none; each
    // status change then ends without a write.
    QPointer<CallServices> services = callsOf(context);
    setStatusWriter([services](const QString &account, const Models::ContactStatus &status) {
        ks::login::Login *login = services ? services->login() : nullptr;
        // The database queue belongs to the concrete Session, not to the interface the login
        // returns, hence the cast. A session of another class gives null, and the status is not
        // stored.
        const auto session =
            login ? login->GetChatSession().dynamicCast<ks::chat::session::Session>() : nullptr;
        ks::chat::db::Storage *queue = session ? session->GetDatabaseQueue() : nullptr;
        // Past this check the last-seen time is written as decimal text in milliseconds since the
        // epoch: one second after it becomes "1000".
        if (!queue)
            return;
        // Queued on the database thread; nobody waits for it.
        queue->Execute(std::make_shared<ks::chat::db::StoreUserStatusQuery>(account,
            Models::ContactStatus::toChatStatusCode(status), status.text,
            QString::number(status.lastSeen.toMSecsSinceEpoch())));
    });
}

QmlContactsInRoomModel::QmlContactsInRoomModel(QObject *parent)
    : Models::ContactsInRoomModel(parent)
{
}

void QmlContactsInRoomModel::attachContext(const ClientContext *context)
{
    QPointer<CallServices> services = callsOf(context);
    setResolver([services](const QString &id) -> ks::addressbook::IContactPtr {
        ks::addressbook::AddressBookManager *book = services ? services->addressBook() : nullptr;
        // This local context is the address book's lookup result and hides the method's parameter
        // of the same name. An unknown id gives null here, and so a null contact.
        const auto context = book ? book->FindContact(id) : nullptr;
        return context ? context->GetContact() : nullptr;
    });
}

QmlRecentCallsModel::QmlRecentCallsModel(QObject *parent)
    : Models::RecentCallsModel(parent)
{
}

Models::RecentCallsModel::Sources QmlRecentCallsModel::MakeSources(CallServices *services)
{
    QPointer<CallServices> held = services;
    Sources sources;
    sources.createRequest = [held](
                                const QStringList &numbers) -> ks::chat::ICallsHistoryRequestPtr {
        // A request is made from the session current at the call; signed out, the caller gets null
        // and must be ready for it.
        ks::login::Login *login = held ? held->login() : nullptr;
        const auto session = login ? login->GetChatSession() : nullptr;
        return session ? session->CreateCallsHistoryRequest(numbers) : nullptr;
    };
    sources.mayListen = [held] {
        return held && ks::login::IsCallRecordListeningAllowed(held->login());
    };
    sources.mayDownload = [held] {
        return held && ks::login::IsCallRecordManagerAllowed(held->login());
    };
    sources.downloadFolder = [held] {
        ProfileSettings *profile = held ? held->profileSettings() : nullptr;
        return profile ? profile->downloadFolder() : QString();
    };
    sources.createDownloader = [held] {
        // Each call makes a new downloader that the caller owns. It is made even when the services
        // are gone, then with null profile settings.
        return std::make_unique<ks::gui::history::FileDownloader>(
            held ? held->profileSettings() : nullptr, ks::gui::history::DesktopDownloadDialogs());
    };
    // A folder needs the services and reports false without them, while a file opens through the
    // desktop either way. An address that is not local has an empty local path, so it is not taken
    // for a folder.
    sources.openUrl = [held](const QUrl &url) {
        // A folder is shown in the file manager; a file is an audio record checked by the model.
        if (QFileInfo(url.toLocalFile()).isDir())
            return held && held->showFile(url.toLocalFile());
        return QDesktopServices::openUrl(url);
    };
    sources.showError = [held](const QString &text) {
        if (held)
            held->showError(text);
    };
    return sources;
}

void QmlRecentCallsModel::attachContext(const ClientContext *context)
{
    // The sources are set before the signals are connected, so a slot never runs against a model
    // without them.
    CallServices *services = callsOf(context);
    setSources(MakeSources(services));
    // Another user may listen to and download other records.
    if (ks::login::Login *login = services ? services->login() : nullptr)
        connect(login, &ks::login::Login::userChanged, this, &QmlRecentCallsModel::onUserChanged);
    // The watcher is reached through two steps that may each be null. Without it the model gets no
    // live additions, removals or updates, but its sources still work.
    ks::gui::calllog::CallLogWidgetManager *callLog = services ? services->callLog() : nullptr;
    const auto watcher = callLog ? callLog->GetCallLogWatcher() : nullptr;
    if (watcher) {
        // Connecting by the raw pointer does not keep the watcher alive; Qt drops the connections
        // when either side is destroyed.
        connect(watcher.data(), &ks::gui::calllog::CallLogWatcher::callsAdded, this,
            &QmlRecentCallsModel::addCalls);
        connect(watcher.data(), &ks::gui::calllog::CallLogWatcher::callsRemoved, this,
            &QmlRecentCallsModel::removeCalls);
        connect(watcher.data(), &ks::gui::calllog::CallLogWatcher::callsUpdated, this,
            &QmlRecentCallsModel::updateCalls);
    }
}

} // namespace QmlApp
