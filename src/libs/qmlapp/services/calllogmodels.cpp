/*
 * Connects the call history lists to the running client. MakeCallLogEnvironment fills a set of
 * callbacks that look their services up at the moment of the call, and CallLogModelsAttach hands
 * that set to a list and ties the list to the login's signals. Both list classes get there from
 * the constructor that takes services or from attachContext, and a services pointer already stored
 * stops a second attachment. The callbacks that need the services hold them through a QPointer, so
 * once the services are gone they fall back to a default answer or do nothing.
 */
#include "services/calllogmodels.h"

#include "call/icall.h"
#include "kschat/iservicestatus.h"
#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contactcardmanager.h"
#include "libks/addressbook/historycontactcontextmanager.h"
#include "libks/addressbook/icallpresencemonitor.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/call/calllogwatcher.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/call/callssearcher.h"
#include "libks/gui/history/base/controllers/baseconversationsmanager.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "libks/login/login.h"
#include "libks/login/loginutils.h"
#include "libks/tracker/helper/helper.h"
#include "phone/iphone.h"
#include "services/callservices.h"
#include "services/qmlutils.h"

namespace QmlApp {

namespace {

using Right = Models::CallLogEnvironment::Right;

// No login means no right. A value without a case of its own falls through to the final return, so
// a new Right stays refused until it is added here.
bool CallLogModelsHasRight(const ks::login::Login *login, Right right)
{
    if (!login)
        return false;
    switch (right) {
    case Right::CallRecordListening:
        return ks::login::IsCallRecordListeningAllowed(login);
    case Right::CallRecordManagement:
        return ks::login::IsCallRecordManagerAllowed(login);
    case Right::CallRecordPromo:
        return ks::login::IsCallRecordPromoAllowed(login);
    case Right::ChatAccess:
        return ks::login::IsChatAccessAllowed(login);
    case Right::ExternalAddressBookEdit:
        return ks::login::IsExternalAddressBookEditAllowed(login);
    }
    return false;
}

// A snapshot of this moment: sign-in and running calls change, so the callContext callback builds
// a new one at each request. The services must not be null here; that callback checks its guard
// first.
ks::gui::history::CallContext CallLogModelsCallContext(CallServices *services)
{
    ks::gui::history::CallContext context;
    auto *login = services->login();
    const auto session = login ? login->GetChatSession() : nullptr;
    context.account = ks::gui::history::GetCurrentAccount(session);
    context.userId = ks::gui::history::GetProfileUserId(session);
    const QString number = ks::gui::history::GetProfileNumber(session);
    // Without a number the field keeps its default instead of becoming a bare "sip:". A profile
    // number of 100 gives "sip:100".
    if (!number.isEmpty())
        context.ownNumber = QStringLiteral("sip:") + number;
    if (auto *phone = services->phone()) {
        for (const auto &call : phone->GetCalls())
            if (call && call->IsActive())
                context.runningCallIds.append(call->GetCallID());
    }
    return context;
}

/// Gives the model the client and follows the chat sign-in: signed out empties the list, a
/// new user re-reads every row.
void CallLogModelsAttach(Models::CallLogListModel *model, CallServices *services)
{
    // The environment goes in before any signal is connected, so a slot that runs later finds the
    // callbacks in place. Null services still give the model an environment, one that
    // MakeCallLogEnvironment has not filled.
    model->setEnvironment(MakeCallLogEnvironment(services));
    // The dialer's "make a first call" needs no sign-in.
    if (auto *manager = services ? services->callLog() : nullptr)
        QObject::connect(model, &Models::CallLogListModel::goToCall, manager,
            &ks::gui::calllog::CallLogWidgetManager::goToCall);
    auto *login = services ? services->login() : nullptr;
    if (!login)
        return;
    // The model is the receiver of these connections, so Qt drops them when it is destroyed and a
    // list may go before the login does.
    QObject::connect(
        login, &ks::login::Login::chatRegistered, model, &Models::CallLogListModel::refreshModel);
    QObject::connect(login, &ks::login::Login::chatUnregistered, model,
        &Models::CallLogListModel::onUnregistered);
    QObject::connect(
        login, &ks::login::Login::userChanged, model, &Models::CallLogListModel::onUserChanged);
    // The presence monitor and the session's service status come with the sign-in, so each
    // sign-in looks for them again; a unique connection keeps one per object.
    QPointer<CallServices> guard(services);
    // The services are guarded but the model is captured bare. That holds because the connection
    // further down names the model as its context, so the lambda is not called once the model is
    // gone.
    const auto follow = [guard, model] {
        auto *book = guard ? guard->addressBook() : nullptr;
        // Without the unique flag, a second sign-in that finds the same monitor would call
        // onPresenceUpdated twice for one update. Qt can compare only slots given as member
        // functions, so a lambda could not take the slot's place here.
        if (const auto monitor = book ? book->GetCallPresenceMonitor() : nullptr)
            QObject::connect(monitor.data(),
                &ks::addressbook::ICallPresenceMonitor::presenceUpdated, model,
                &Models::CallLogListModel::onPresenceUpdated, Qt::UniqueConnection);
        auto *signedIn = guard ? guard->login() : nullptr;
        const auto session = signedIn ? signedIn->GetChatSession() : nullptr;
        if (const auto status = session ? session->GetServiceStatus() : nullptr)
            QObject::connect(status.data(), &ks::chat::IServiceStatus::changed, model,
                &Models::CallLogListModel::onServiceStatusChanged, Qt::UniqueConnection);
    };
    // Connected after refreshModel, and Qt calls directly connected slots in the order of
    // connection, so on a sign-in the refresh comes first.
    QObject::connect(login, &ks::login::Login::chatRegistered, model, follow);
    // A list made after the sign-in gets no chatRegistered for it, so the lookup also runs once
    // now; otherwise presence and status changes would be missed until the next sign-in.
    follow();
}

} // namespace

Models::CallLogEnvironmentPtr MakeCallLogEnvironment(CallServices *services)
{
    auto environment = QSharedPointer<Models::CallLogEnvironment>::create();
    // The callbacks stay as the environment's own construction leaves them, so this result differs
    // from one whose services have gone later: there the callbacks are set and answer for
    // themselves.
    if (!services)
        return environment;
    QPointer<CallServices> guard(services);
    environment->watcher = [guard]() -> QSharedPointer<ks::gui::calllog::CallLogWatcher> {
        auto *manager = guard ? guard->callLog() : nullptr;
        return manager ? manager->GetCallLogWatcher() : nullptr;
    };
    environment->searcher = [guard]() -> QSharedPointer<ks::gui::calllog::CallsSearcher> {
        auto *manager = guard ? guard->callLog() : nullptr;
        return manager ? manager->GetCallsSearcher() : nullptr;
    };
    environment->contactContext =
        [guard](const QString &number) -> ks::addressbook::contact::IAddressBookContactContextPtr {
        auto *book = guard ? guard->addressBook() : nullptr;
        auto *contexts = book ? book->GetHistoryContextManager() : nullptr;
        // With no context manager the context is made from the number alone, so the caller gets an
        // object for that number and not a null pointer.
        if (!contexts)
            return ks::addressbook::contact::HistoryContactContext::Create(number, QString());
        return contexts->GetContext(number, QString());
    };
    environment->callContext = [guard] {
        return guard ? CallLogModelsCallContext(guard) : ks::gui::history::CallContext();
    };
    environment->hasRight = [guard](Right right) {
        return guard && CallLogModelsHasRight(guard->login(), right);
    };
    environment->addressBook = [guard] { return guard ? guard->addressBook() : nullptr; };
    environment->dateSection = [](const QDateTime &when) { return int(Utils::dateSection(when)); };
    environment->profileNumber = [guard] {
        auto *login = guard ? guard->login() : nullptr;
        return login ? ks::gui::history::GetProfileNumber(login->GetChatSession()) : QString();
    };
    environment->ownContactId = [guard] {
        auto *book = guard ? guard->addressBook() : nullptr;
        const auto own = book ? book->GetProfileContact() : nullptr;
        // Empty while no profile contact is known, so code that compares ids must not take two
        // empty ones for a match.
        return own ? own->GetId() : QString();
    };
    environment->isSmsAvailable = [guard](const QString &number) {
        return guard && ks::addressbook::IsSmsAvailable(number, guard->login());
    };
    environment->hasContactHistory = [guard](const ks::addressbook::IContactPtr &contact) {
        // The cast accepts null, so missing services, a missing manager and a manager of another
        // type all end the same way: no history is reported.
        auto *manager = qobject_cast<ks::gui::history::BaseConversationsManager *>(
            guard ? guard->conversations() : nullptr);
        return contact && manager && !manager->FindConversationsByContactNumbers(contact).isEmpty();
    };
    // The proxy tells the user when the chat service is away.
    environment->serviceAvailable = [guard] {
        auto *login = guard ? guard->login() : nullptr;
        return login && login->IsChatRegistered();
    };
    environment->sendStats = [](const QString &type, qint64 elapsedMs, qint64 count) {
        ks::tracker::helper::SendStats(type, elapsedMs, count);
    };
    environment->isInCall = [guard](const ks::addressbook::IContactPtr &contact) {
        auto *book = guard ? guard->addressBook() : nullptr;
        const auto monitor = book ? book->GetCallPresenceMonitor() : nullptr;
        return monitor && monitor->IsOnline(contact, 2);
    };
    environment->showError = [guard](const QString &text) {
        if (guard)
            guard->showError(text);
    };
    environment->removeCall = [guard](const ks::chat::IMessagePtr &call) {
        if (auto *manager = guard ? guard->callLog() : nullptr)
            manager->RemoveCall(call);
    };
    environment->showContact = [guard](const auto &context) {
        if (auto *cards = guard ? guard->contactCards() : nullptr)
            cards->ShowContact(context, true);
    };
    environment->editContact = [guard](const ks::addressbook::IContactPtr &contact) {
        if (auto *cards = guard ? guard->contactCards() : nullptr)
            cards->EditContact(contact, ks::addressbook::IContactNumberPtr(), true);
    };
    environment->removeContact = [guard](
                                     const ks::addressbook::IContactPtr &contact, bool history) {
        if (auto *cards = guard ? guard->contactCards() : nullptr)
            cards->RemoveContact(contact, history);
    };
    environment->addContact = [guard](const auto &context) {
        if (auto *cards = guard ? guard->contactCards() : nullptr)
            cards->NewContact(context);
    };
    return environment;
}

// The page makes the models: they take the client from their engine once complete.
static void CallLogModelsComplete(
    Models::CallLogListModel *model, CallServices *&services, CallServices *given)
{
    // Stored services mean the model is attached already, by its constructor or an earlier
    // completion. Attaching again would connect the login's signals twice, and one sign-in would
    // refresh the list twice.
    if (services)
        return;
    // The reference is to the list's own member, so this assignment is what makes the check above
    // work next time. If given is null the member stays null, no signal is connected, and a later
    // call can still attach.
    services = given;
    CallLogModelsAttach(model, services);
}

QmlCallLogListModel::QmlCallLogListModel(QObject *parent)
    : Models::CallLogListModel(parent)
{
}

// Attaches at once, without waiting for the page to complete. Null services leave the way open for
// attachContext to supply them.
QmlCallLogListModel::QmlCallLogListModel(CallServices *services, QObject *parent)
    : Models::CallLogListModel(parent)
    , m_services(services)
{
    CallLogModelsAttach(this, m_services);
}

void QmlCallLogListModel::attachContext(const ClientContext *context)
{
    CallLogModelsComplete(this, m_services, callsOf(context));
}

QmlCallLogSearchListModel::QmlCallLogSearchListModel(QObject *parent)
    : Models::CallLogSearchListModel(parent)
{
}

QmlCallLogSearchListModel::QmlCallLogSearchListModel(CallServices *services, QObject *parent)
    : Models::CallLogSearchListModel(parent)
    , m_services(services)
{
    // The search model is itself a CallLogListModel, so the same helper serves it and the sign-in
    // signals reach the search results as well.
    CallLogModelsAttach(this, m_services);
}

void QmlCallLogSearchListModel::attachContext(const ClientContext *context)
{
    CallLogModelsComplete(this, m_services, callsOf(context));
}

} // namespace QmlApp
