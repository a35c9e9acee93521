/*
 * Gives the chat member list and the chat search access to call services that may arrive after the
 * models are built. Each model creates a ChatModelsLink, builds its base from functions that read
 * that link, and keeps the link as a member. attachContext fills the link from the engine unless
 * services were set before, and setServices then refreshes what was looked up without them.
 */
#include "services/qmlchatmodels.h"

#include "apiclient/apienvironment.h"
#include "apiclient/client.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/call/callcardmanager.h"
#include "libks/login/login.h"
#include "qmlapp/singletoninstance.h"
#include "services/callservices.h"

namespace QmlApp {

Models::ChatModelSources ChatModelsLink::sourcesOf(const std::shared_ptr<ChatModelsLink> &link)
{
    Models::ChatModelSources sources;
    // The functions hold a plain pointer and don't keep the link alive, so they may be called only
    // while a model's `m_link` holds it. The services are looked up through it at each call; while
    // they are unset or already destroyed, the getters return null and the actions do nothing.
    const ChatModelsLink *held = link.get();
    sources.session = [held]() -> ks::chat::ISessionPtr {
        ks::login::Login *login = held->services ? held->services->login() : nullptr;
        return login ? login->GetChatSession() : nullptr;
    };
    sources.employees = [held]() -> ks::addressbook::IAddressBookPtr {
        ks::addressbook::AddressBookManager *books =
            held->services ? held->services->addressBook() : nullptr;
        return books ? books->GetEmployeeAddressBook() : nullptr;
    };
    sources.contacts = [held]() -> ks::addressbook::IAddressBookPtr {
        ks::addressbook::AddressBookManager *books =
            held->services ? held->services->addressBook() : nullptr;
        return books ? books->GetPersonalAndEmployeesAddressBook() : nullptr;
    };
    sources.ownContact = [held]() -> ks::addressbook::IContactPtr {
        ks::addressbook::AddressBookManager *books =
            held->services ? held->services->addressBook() : nullptr;
        return books ? books->GetProfileContact() : nullptr;
    };
    sources.makeCall = [held](const QString &chatUser) {
        if (ks::gui::callcard::CallCardManager *cards =
                held->services ? held->services->callCards() : nullptr)
            cards->MakeCall(chatUser, false, false);
    };
    sources.showInfo = [held](const QString &text) {
        if (held->services)
            held->services->showMessage(QString(), text);
    };
    sources.track = [held](const QString &category, const QString &action) {
        if (held->services)
            held->services->sendEvent(category, action);
    };
    return sources;
}

// The base needs sources that point at the link, but `m_link` is initialised only after the base.
// The link is therefore made first and passed to the private constructor.
QmlConversationMemberListProxyModel::QmlConversationMemberListProxyModel(QObject *parent)
    : QmlConversationMemberListProxyModel(std::make_shared<ChatModelsLink>(), parent)
{
}

QmlConversationMemberListProxyModel::QmlConversationMemberListProxyModel(
    const std::shared_ptr<ChatModelsLink> &link, QObject *parent)
    : Models::ConversationMemberSortFilterProxyModel(ChatModelsLink::sourcesOf(link), parent)
    , m_link(link)
{
}

void QmlConversationMemberListProxyModel::attachContext(const ClientContext *context)
{
    if (!m_link->services)
        setServices(callsOf(context));
}

void QmlConversationMemberListProxyModel::setServices(CallServices *services)
{
    m_link->services = services;
    // A chat named before the services came is looked up again.
    const QString account = conversation();
    if (account.isEmpty())
        return;
    // Clearing first makes the second call a real change of value; setting the same name again
    // could pass as no change. `account` is a copy, so it survives the clearing.
    setConversation(QString());
    setConversation(account);
}

QmlChatSearchListProxyModel::QmlChatSearchListProxyModel(QObject *parent)
    : QmlChatSearchListProxyModel(std::make_shared<ChatModelsLink>(), parent)
{
}

QmlChatSearchListProxyModel::QmlChatSearchListProxyModel(
    const std::shared_ptr<ChatModelsLink> &link, QObject *parent)
    : Models::ChatSearchListSortFilterProxyModel(ChatModelsLink::sourcesOf(link), {}, parent)
    , m_link(link)
{
}

void QmlChatSearchListProxyModel::attachContext(const ClientContext *context)
{
    if (!m_link->services)
        setServices(callsOf(context));
    // Done whether or not the services were already set. A client that has an environment keeps
    // it.
    ChatApi::Client *client = searchModel()->publicModel()->client();
    if (client && !client->environment())
        client->setEnvironment(SingletonInstance<ChatApi::ApiEnvironment>::get());
}

void QmlChatSearchListProxyModel::setServices(CallServices *services)
{
    m_link->services = services;
    Models::ChatSearchModel *model = searchModel();
    // Without services or an address book this sets null, so the employees of earlier services
    // don't stay in the search.
    model->contactModel()->setAddressBook(services && services->addressBook()
            ? services->addressBook()->GetEmployeeAddressBook()
            : nullptr);
    model->messageModel()->initialize();
}

} // namespace QmlApp
