/*
 * Connects the main chat list to the running client. MakeChatListEnvironment builds the callbacks
 * through which the list reads the session, contacts and conversations and starts calls or opens
 * cards, and Attach installs them and then connects the login's signals to the list model and its
 * proxy. Attach runs from the constructor that takes services or from attachContext, whichever
 * supplies them first. The callbacks that use the services check for them at each call, since the
 * services may be gone by then.
 */
#include "services/chatlistmodels.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "client/videocallmanager.h"
#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contactcardmanager.h"
#include "libks/addressbook/iaddressbook.h"
#include "libks/addressbook/icallpresencemonitor.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/call/callcardmanager.h"
#include "libks/gui/history/base/controllers/baseconversationsmanager.h"
#include "libks/login/login.h"
#include "services/callservices.h"
#include "services/qmlutils.h"
#include "vpbx/ivpbx.h"

namespace QmlApp {

Models::ChatListEnvironmentPtr MakeChatListEnvironment(CallServices *services)
{
    auto environment = QSharedPointer<Models::ChatListEnvironment>::create();
    if (!services)
        return environment;
    QPointer<CallServices> guard(services);
    environment->session = [guard]() -> ks::chat::ISessionPtr {
        auto *login = guard ? guard->login() : nullptr;
        return login ? login->GetChatSession() : nullptr;
    };
    environment->chatRegistered = [guard] {
        auto *login = guard ? guard->login() : nullptr;
        return login && login->IsChatRegistered();
    };
    environment->conversations = [guard]() -> ks::gui::history::BaseConversationsManager * {
        // Null is returned both when there is no manager and when it is of another type, so
        // callers have one case to test, as sendMessage does.
        return qobject_cast<ks::gui::history::BaseConversationsManager *>(
            guard ? guard->conversations() : nullptr);
    };
    environment->employee = [guard](const QString &id) -> ks::addressbook::IContactPtr {
        auto *book = guard ? guard->addressBook() : nullptr;
        // Looks among employees only, while the contact callback further down searches personal
        // contacts and employees together, so the two may answer differently for the same id.
        const auto employees = book ? book->GetEmployeeAddressBook() : nullptr;
        return employees ? employees->GetContact(id) : nullptr;
    };
    environment->makeCall = [guard](const QStringList &numbers, bool video) {
        auto *cards = guard ? guard->callCards() : nullptr;
        if (!cards || numbers.isEmpty())
            return;
        // One number goes to the overload that takes a single string, two or more to the one that
        // takes a list. An empty list has already returned, so first() has an element to read.
        if (numbers.size() == 1)
            cards->MakeCall(numbers.first(), video);
        else
            cards->MakeCall(numbers, video);
    };
    environment->showContact = [guard](const auto &context) {
        if (auto *cards = guard ? guard->contactCards() : nullptr)
            cards->ShowContact(context, true);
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
    environment->newContact = [guard](const auto &context) {
        if (auto *cards = guard ? guard->contactCards() : nullptr)
            cards->NewContact(context);
    };
    environment->vpbxToken = [guard] {
        auto *login = guard ? guard->login() : nullptr;
        const auto vpbx = login ? login->GetVpbxSession() : nullptr;
        return vpbx ? vpbx->GetAuthToken() : QString();
    };
    // Unlike chatRegistered, a refusal here is shown to the user, so it suits an action the user
    // has just asked for and not a check that is repeated in the background. With the services
    // gone it returns false without a message.
    environment->checkChatLogin = [guard] {
        auto *login = guard ? guard->login() : nullptr;
        if (login && login->IsChatRegistered())
            return true;
        if (guard)
            guard->showError(QObject::tr("Сервис временно недоступен"));
        return false;
    };
    environment->openChatVideoLink = [guard](const QString &link, const QString &account) {
        if (VideoCallManager *calls = guard ? guard->videoCalls() : nullptr)
            calls->openChatVideoLink(link, account, true);
    };
    environment->copyToClipboard = [](const QString &text) {
        if (auto *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    };
    environment->sendEvent = [guard](const QString &category, const QString &action,
                                 const QString &label) {
        if (guard)
            guard->sendEvent(category, action, label);
    };
    environment->dateSection = [](const QDateTime &when) { return int(Utils::dateSection(when)); };
    environment->isFaxAvailable = [guard](const QString &number) {
        return ks::addressbook::IsSmsAvailable(number, guard ? guard->login() : nullptr);
    };
    environment->setChatContact = [guard](const ks::addressbook::IContactPtr &contact) {
        auto *book = guard ? guard->addressBook() : nullptr;
        // With no monitor, as may be the case before the sign-in, the contact is dropped and not
        // remembered, so it has to be set again once a monitor exists.
        if (const auto monitor = book ? book->GetCallPresenceMonitor() : nullptr)
            monitor->SetConversationContact(contact);
    };
    environment->isInCall = [guard](const ks::addressbook::IContactPtr &contact) {
        auto *book = guard ? guard->addressBook() : nullptr;
        const auto monitor = book ? book->GetCallPresenceMonitor() : nullptr;
        return monitor && monitor->IsOnline(contact, ks::addressbook::ChatListView);
    };
    return environment;
}

QmlConversationListProxyModel::QmlConversationListProxyModel(QObject *parent)
    : Models::ConversationListSortFilterProxyModel(parent)
{
}

QmlConversationListProxyModel::QmlConversationListProxyModel(
    CallServices *services, QObject *parent)
    : Models::ConversationListSortFilterProxyModel(parent)
    , m_services(services)
{
    // The initialiser list has stored the services by now, and Attach reads them from the member.
    Attach();
}

void QmlConversationListProxyModel::attachContext(const ClientContext *context)
{
    // Attaching twice would connect the login's signals twice, so services given to the
    // constructor win over those of the engine.
    if (m_services)
        return;
    m_services = callsOf(context);
    // Runs even if the context has no call services: the list then gets an unfilled environment
    // and is told not to wait for the chat.
    Attach();
}

void QmlConversationListProxyModel::sendMessage(const QString &account, const QString &text)
{
    const auto &environment = *model()->environment();
    const auto session = environment.Session();
    auto *manager = environment.Conversations();
    const auto conversation = session ? session->GetConversation(account) : nullptr;
    // Trimming serves only the emptiness test. The text is sent as typed, so " hi " keeps its
    // spaces while "   " sends nothing.
    if (conversation && manager && !text.trimmed().isEmpty())
        manager->SendMessage(conversation, text);
}

void QmlConversationListProxyModel::Attach()
{
    // Comes before the connections, so that Initialize and the other slots find the environment in
    // place.
    setEnvironment(MakeChatListEnvironment(m_services));
    auto *login = m_services ? m_services->login() : nullptr;
    // The list waits only if there is a login, because the chatRegistered connection below is what
    // calls Initialize later. Without a login that signal would never come.
    model()->SetWaitsForChat(login != nullptr);
    if (!login)
        return;
    connect(login, &ks::login::Login::chatRegistered, model(),
        &Models::ConversationListModel::Initialize);
    connect(
        login, &ks::login::Login::unregistered, model(), &Models::ConversationListModel::Unbind);
    // The receiver here is the proxy and not the model, since clearing scroll positions is the
    // proxy's own method.
    connect(login, &ks::login::Login::unregistered, this,
        &Models::ConversationListSortFilterProxyModel::ClearScrollPositions);
    // The presence monitor comes with the sign-in: each sign-in looks for it again.
    QPointer<CallServices> guard(m_services);
    // The unique flag matters because this runs at each sign-in: finding the same monitor again
    // must not add a second connection and handle each update twice.
    const auto follow = [guard, list = model()] {
        auto *book = guard ? guard->addressBook() : nullptr;
        if (const auto monitor = book ? book->GetCallPresenceMonitor() : nullptr)
            connect(monitor.data(), &ks::addressbook::ICallPresenceMonitor::presenceUpdated, list,
                &Models::ConversationListModel::OnCallPresenceUpdated, Qt::UniqueConnection);
    };
    connect(login, &ks::login::Login::chatRegistered, this, follow);
    // Covers a list made when the user is already signed in, for which no chatRegistered signal is
    // due.
    follow();
}

} // namespace QmlApp
