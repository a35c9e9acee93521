/*
 * Turns a client context into the sets of callbacks that the chat models call, so those models
 * need no direct tie to the context. One function fills the chat list's environment, the other
 * fills the sources of the search and member models. Both fetch the login, address book or card
 * manager from the context inside the callback, so a controller that appears or goes away later is
 * noticed at the next call. The environment watches a context given at the start, while the
 * sources go through a link whose context may be set after they are built.
 */
#include "models/conversations/chatcontext.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contactcardmanager.h"
#include "libks/addressbook/iaddressbook.h"
#include "libks/addressbook/icallpresencemonitor.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/call/callcardmanager.h"
#include "libks/login/login.h"
#include "models/utils/datesection.h"
#include "vpbx/ivpbx.h"

namespace Models {

// The result is shared and read as const by its users, so all callbacks are filled in here, before
// it is handed out.
ChatListEnvironmentPtr chatListEnvironmentOf(ModelContext *context)
{
    auto environment = QSharedPointer<ChatListEnvironment>::create();
    // Without a context every callback stays empty. Calling an empty std::function throws, so
    // users test a member first, as Session() and Conversations() do.
    if (!context)
        return environment;
    // Each callback that needs the context copies this guard. It turns null when the context is
    // destroyed; getters then give null, false or an empty string, and actions do nothing.
    const QPointer<ModelContext> guard(context);
    environment->session = [guard]() -> ks::chat::ISessionPtr {
        auto *login = guard ? guard->login() : nullptr;
        return login ? login->GetChatSession() : nullptr;
    };
    environment->chatRegistered = [guard] {
        auto *login = guard ? guard->login() : nullptr;
        return login && login->IsChatRegistered();
    };
    environment->conversations = [guard] { return guard ? guard->conversations() : nullptr; };
    environment->employee = [guard](const QString &id) -> ks::addressbook::IContactPtr {
        auto *book = guard ? guard->addressBook() : nullptr;
        const auto employees = book ? book->GetEmployeeAddressBook() : nullptr;
        return employees ? employees->GetContact(id) : nullptr;
    };
    environment->makeCall = [guard](const QStringList &numbers, bool video) {
        auto *cards = guard ? guard->callCards() : nullptr;
        // An empty list ends here, so first() below has a number to return.
        if (!cards || numbers.isEmpty())
            return;
        if (numbers.size() == 1)
            cards->MakeCall(numbers.first(), video);
        else
            cards->MakeCall(numbers, video);
    };
    // The parameter type comes from the std::function signature, so the lambda need not name the
    // context type.
    environment->showContact = [guard](const auto &contactContext) {
        if (auto *cards = guard ? guard->contactCards() : nullptr)
            cards->ShowContact(contactContext, true);
    };
    environment->contact = [guard](const QString &id) -> ks::addressbook::IContactPtr {
        auto *book = guard ? guard->addressBook() : nullptr;
        const auto books = book ? book->GetPersonalAndEmployeesAddressBook() : nullptr;
        return books ? books->GetContact(id) : nullptr;
    };
    environment->showEmployee = [guard](const ks::addressbook::IContactPtr &contact) {
        if (auto *cards = guard ? guard->contactCards() : nullptr)
            cards->ShowContact(contact);
    };
    environment->newContact = [guard](const auto &contactContext) {
        if (auto *cards = guard ? guard->contactCards() : nullptr)
            cards->NewContact(contactContext);
    };
    environment->vpbxToken = [guard] {
        auto *login = guard ? guard->login() : nullptr;
        const auto vpbx = login ? login->GetVpbxSession() : nullptr;
        return vpbx ? vpbx->GetAuthToken() : QString();
    };
    // Unlike chatRegistered, a failed check here also shows an error, so call it when the user
    // starts an action and not for passive state. With the context gone it returns false without a
    // message.
    environment->checkChatLogin = [guard] {
        auto *login = guard ? guard->login() : nullptr;
        if (login && login->IsChatRegistered())
            return true;
        if (guard)
            guard->showError(QObject::tr("Сервис временно недоступен"));
        return false;
    };
    environment->openChatVideoLink = [guard](const QString &link, const QString &account) {
        if (guard)
            guard->videoLinks().openChatVideoLink(link, account, true);
    };
    // This callback and dateSection use nothing of the context, so they keep working after it is
    // gone.
    environment->copyToClipboard = [](const QString &text) {
        if (auto *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    };
    // The chat list's events carry no label.
    environment->sendEvent = [guard](
                                 const QString &category, const QString &action, const QString &) {
        if (guard)
            guard->sendEvent(category, action);
    };
    environment->dateSection = [](const QDateTime &when) { return int(dateSectionOf(when)); };
    environment->isFaxAvailable = [guard](const QString &number) {
        return ks::addressbook::IsSmsAvailable(number, guard ? guard->login() : nullptr);
    };
    // Without a monitor the contact is dropped and not kept for later, so it has to be set again
    // once a monitor exists.
    environment->setChatContact = [guard](const ks::addressbook::IContactPtr &contact) {
        auto *book = guard ? guard->addressBook() : nullptr;
        if (const auto monitor = book ? book->GetCallPresenceMonitor() : nullptr)
            monitor->SetConversationContact(contact);
    };
    // No monitor counts as not in a call.
    environment->isInCall = [guard](const ks::addressbook::IContactPtr &contact) {
        auto *book = guard ? guard->addressBook() : nullptr;
        const auto monitor = book ? book->GetCallPresenceMonitor() : nullptr;
        return monitor && monitor->IsOnline(contact, ks::addressbook::ChatListView);
    };
    return environment;
}

// The link must not be null: the callbacks check its context but not the link itself.
ChatModelSources ChatContextLink::sourcesOf(const std::shared_ptr<ChatContextLink> &link)
{
    ChatModelSources sources;
    // The callbacks keep this plain pointer and no share of the link, so the owner must hold the
    // link for as long as a source can be called. The search proxy does this with m_link.
    const ChatContextLink *held = link.get();
    sources.session = [held]() -> ks::chat::ISessionPtr {
        ks::login::Login *login = held->context ? held->context->login() : nullptr;
        return login ? login->GetChatSession() : nullptr;
    };
    sources.employees = [held]() -> ks::addressbook::IAddressBookPtr {
        ks::addressbook::AddressBookManager *books =
            held->context ? held->context->addressBook() : nullptr;
        return books ? books->GetEmployeeAddressBook() : nullptr;
    };
    sources.contacts = [held]() -> ks::addressbook::IAddressBookPtr {
        ks::addressbook::AddressBookManager *books =
            held->context ? held->context->addressBook() : nullptr;
        return books ? books->GetPersonalAndEmployeesAddressBook() : nullptr;
    };
    sources.ownContact = [held]() -> ks::addressbook::IContactPtr {
        ks::addressbook::AddressBookManager *books =
            held->context ? held->context->addressBook() : nullptr;
        return books ? books->GetProfileContact() : nullptr;
    };
    sources.makeCall = [held](const QString &chatUser) {
        if (ks::gui::callcard::CallCardManager *cards =
                held->context ? held->context->callCards() : nullptr)
            cards->MakeCall(chatUser, false, false);
    };
    sources.showInfo = [held](const QString &text) {
        if (held->context)
            held->context->notify(ModelContext::Notice::Message, QString(), text);
    };
    sources.track = [held](const QString &category, const QString &action) {
        if (held->context)
            held->context->sendEvent(category, action);
    };
    return sources;
}

} // namespace Models
