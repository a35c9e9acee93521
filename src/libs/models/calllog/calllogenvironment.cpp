/*
 * Builds the set of functions through which the call log reaches the client's services.
 * CallLogEnvironmentOf fills it with lambdas that share a few small getters, and each getter asks
 * the guarded context again at every call. A service that appears late is therefore found, and one
 * that is gone turns into an empty answer or an action that does nothing. CallLogCallContext
 * gathers the account, the own number and the running calls for one moment.
 */
#include "models/calllog/calllogenvironment.h"

#include <QtCore/QPointer>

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
#include "models/base/modelcontext.h"
#include "models/utils/datesection.h"
#include "phone/call/icall.h"
#include "phone/iphone.h"

namespace Models {

namespace {

using Right = CallLogEnvironment::Right;

// Without a login no right is granted, and a value outside the listed cases is refused as well.
bool HasLoginRight(const ks::login::Login *login, Right right)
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

} // namespace

ks::gui::history::CallContext CallLogCallContext(ks::login::Login *login, ks::phone::IPhone *phone)
{
    ks::gui::history::CallContext context;
    // Without a login the session is null, and the profile helpers are still called with it.
    const auto session = login ? login->GetChatSession() : nullptr;
    context.account = ks::gui::history::GetCurrentAccount(session);
    context.userId = ks::gui::history::GetProfileUserId(session);
    const QString number = ks::gui::history::GetProfileNumber(session);
    // A profile number of 101 becomes "sip:101"; without a number the field keeps its default, so
    // a bare "sip:" never appears.
    if (!number.isEmpty())
        context.ownNumber = QStringLiteral("sip:") + number;
    if (phone) {
        // Takes only calls that are active at this moment, so the result is a snapshot and must be
        // built anew when calls start or end.
        for (const auto &call : phone->GetCalls())
            if (call && call->IsActive())
                context.runningCallIds.append(call->GetCallID());
    }
    return context;
}

CallLogEnvironmentPtr CallLogEnvironmentOf(ModelContext *context)
{
    auto environment = QSharedPointer<CallLogEnvironment>::create();
    // A null context still yields an environment object, so callers get a valid pointer, but none
    // of its functions is assigned here.
    if (!context)
        return environment;
    // The lambdas can outlive this call and the context; the guarded pointer lets them notice its
    // deletion.
    const QPointer<ModelContext> held(context);
    // The getters look up their service at each use, so a sign-in or a manager made after this
    // point is still picked up. Keeping the returned pointer instead would miss that.
    const auto login = [held] { return held ? held->login() : nullptr; };
    const auto book = [held] { return held ? held->addressBook() : nullptr; };
    const auto callLog = [held] { return held ? held->callLog() : nullptr; };
    const auto cards = [held] { return held ? held->contactCards() : nullptr; };
    environment->watcher = [callLog]() -> QSharedPointer<ks::gui::calllog::CallLogWatcher> {
        auto *manager = callLog();
        return manager ? manager->GetCallLogWatcher() : nullptr;
    };
    environment->searcher = [callLog]() -> QSharedPointer<ks::gui::calllog::CallsSearcher> {
        auto *manager = callLog();
        return manager ? manager->GetCallsSearcher() : nullptr;
    };
    // A context is returned even before the address book exists: it is then created from the
    // number alone, without the book's manager.
    environment->contactContext =
        [book](const QString &number) -> ks::addressbook::contact::IAddressBookContactContextPtr {
        auto *books = book();
        auto *contexts = books ? books->GetHistoryContextManager() : nullptr;
        if (!contexts)
            return ks::addressbook::contact::HistoryContactContext::Create(number, QString());
        return contexts->GetContext(number, QString());
    };
    // The login and the phone are read at each call, and either may be null without stopping the
    // other's part from being filled.
    environment->callContext = [held, login] {
        return CallLogCallContext(login(), held ? held->phone() : nullptr);
    };
    environment->hasRight = [login](Right right) { return HasLoginRight(login(), right); };
    environment->addressBook = book;
    environment->dateSection = [](const QDateTime &when) { return int(dateSectionOf(when)); };
    // An empty text stands for no login.
    environment->profileNumber = [login] {
        auto *signedIn = login();
        return signedIn ? ks::gui::history::GetProfileNumber(signedIn->GetChatSession())
                        : QString();
    };
    // Gives an empty id while there is no address book or no profile contact, so a comparison with
    // it should allow for that.
    environment->ownContactId = [book] {
        auto *books = book();
        const auto own = books ? books->GetProfileContact() : nullptr;
        return own ? own->GetId() : QString();
    };
    // Signed out, the answer is false for each number, and the matching helper is not asked.
    environment->isSmsAvailable = [login](const QString &number) {
        auto *signedIn = login();
        return signedIn && ks::addressbook::IsSmsAvailable(number, signedIn);
    };
    // True only when at least one conversation is found for the contact's numbers; a null contact
    // or an absent manager counts as no history.
    environment->hasContactHistory = [held](const ks::addressbook::IContactPtr &contact) {
        auto *manager = held ? held->conversations() : nullptr;
        return contact && manager && !manager->FindConversationsByContactNumbers(contact).isEmpty();
    };
    // The proxy tells the user when the chat service is away.
    environment->serviceAvailable = [login] {
        auto *signedIn = login();
        return signedIn && signedIn->IsChatRegistered();
    };
    environment->sendStats = [](const QString &type, qint64 elapsedMs, qint64 count) {
        ks::tracker::helper::SendStats(type, elapsedMs, count);
    };
    // The monitor belongs to the address book, so without a book nobody is shown as being in a
    // call.
    environment->isInCall = [book](const ks::addressbook::IContactPtr &contact) {
        auto *books = book();
        const auto monitor = books ? books->GetCallPresenceMonitor() : nullptr;
        return monitor && monitor->IsOnline(contact, 2);
    };
    environment->showError = [held](const QString &text) {
        if (held)
            held->showError(text);
    };
    // This and the contact actions below do nothing while their manager is absent, and the caller
    // gets no sign of it.
    environment->removeCall = [callLog](const ks::chat::IMessagePtr &call) {
        if (auto *manager = callLog())
            manager->RemoveCall(call);
    };
    environment->showContact = [cards](const auto &context) {
        if (auto *manager = cards())
            manager->ShowContact(context, true);
    };
    // The null number means that no particular number of the contact is passed along.
    environment->editContact = [cards](const ks::addressbook::IContactPtr &contact) {
        if (auto *manager = cards())
            manager->EditContact(contact, ks::addressbook::IContactNumberPtr(), true);
    };
    environment->removeContact = [cards](
                                     const ks::addressbook::IContactPtr &contact, bool history) {
        if (auto *manager = cards())
            manager->RemoveContact(contact, history);
    };
    environment->addContact = [cards](const auto &context) {
        if (auto *manager = cards())
            manager->NewContact(context);
    };
    return environment;
}

} // namespace Models
