/*
 * Gives chat lists a signed-in chat client to work on and lets tests change the chats on the
 * simulated service. bind() signs in when needed and connects a list to callbacks that reach the
 * session, the conversation managers and the employees held here. The managers belong to one
 * session and are rebuilt when it changes, while the address book and the employees last as long
 * as the object. Chats are added through one shared service controller and kept as given, so that
 * a later change can send the whole record again.
 */
#include "testchats.h"

#include <QtCore/QPointer>
#include <QtQml/QJSEngine>

#include "kschat/api/objects.h"
#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/fakebook.h"
#include "libks/appfakes.h"
#include "libks/gui/history/historywidgetmanager.h"
#include "models/conversations/conversationlistsortfilterproxymodel.h"
#include "models/folders/systemfolders.h"
#include "standins/demochatprofile.h"
#include "standins/standinchat.h"

namespace testchats {

const QString kAliceAccount = QStringLiteral("u-alice");

// One controller for the whole process, made at the first use, so that instances of TestChats work
// through the same one.
ks::chat::test::Controller &Service()
{
    static ks::chat::test::Controller service;
    return service;
}

// An employee whose chat account is the number the chat's contact is found by.
class Colleague : public ks::addressbook::Contact
{
public:
    QString account;
    QString GetAccount() const override { return account; }
    bool IsChatAvailable() const override { return true; }
    // A new number object at each call, filled from the account as it is then. The account can
    // therefore be set after the object is made, as addEmployee() does.
    ks::addressbook::IContactNumberPtr GetAccountContactNumber() const override
    {
        const auto number = CreatePhoneNumber();
        number->SetNumber(account);
        return number;
    }
};

} // namespace testchats

using testchats::Colleague;
using testchats::Service;

// The book is made once, since the managers get a plain pointer to it and contacts added before a
// sign-in must still be there after it.
TestChats::TestChats(
    standins::DemoChatProfile *profile, standins::ChatSessionSource *chat, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_chat(chat)
    , m_book(std::make_unique<abtest::FakeBook>())
{
}

// The order matters: both managers hold a plain pointer to the login, so they must be gone before
// it is. The folders made for the lists go first.
TestChats::~TestChats()
{
    m_folders.clear();
    m_manager.reset();
    m_bookless.reset();
    m_login.reset();
}

// Cheap to repeat: while the session is the same, the login and the managers stay. A different
// session means another set of conversations, so both managers are made again.
bool TestChats::signIn()
{
    if (!m_profile->signIn())
        return false;
    const ks::chat::ISessionPtr session = m_chat->GetChatSession();
    if (m_login && m_login->session == session)
        return true;
    // A new sign-in (the service starts afresh at each): managers of its own.
    m_manager.reset();
    // The managers have to go before the next line replaces the login they point to.
    m_bookless.reset();
    m_login = std::make_unique<apptest::FakeLogin>();
    m_login->session = session;
    m_login->chat = true;
    ks::gui::history::ConversationsEnvironment environment;
    environment.checkChatAvailable = [] { return true; };
    // Made before the address book is put in the environment, which is the one difference between
    // the two managers.
    m_bookless = std::make_unique<ks::gui::history::HistoryWidgetManager>(m_login.get(),
        ks::gui::history::MessagesNotifyEnvironment(), nullptr, nullptr, environment);
    // The book knows nobody: every number is a stranger's.
    environment.addressBook = [book = m_book.get()] { return book; };
    m_manager = std::make_unique<ks::gui::history::HistoryWidgetManager>(m_login.get(),
        ks::gui::history::MessagesNotifyEnvironment(), nullptr, nullptr, environment);
    // Emitted after both managers exist; a signal sent earlier would reach neither of them.
    emit m_login->chatRegistered();
    return true;
}

// False when the object is not a chat list or the sign-in failed. `withoutBook` picks the manager
// that was made with no address book.
bool TestChats::bind(QObject *chatList, bool withoutBook)
{
    auto *list = qobject_cast<Models::ConversationListSortFilterProxyModel *>(chatList);
    if (!list || !signIn())
        return false;
    auto environment = QSharedPointer<Models::ChatListEnvironment>::create();
    const QPointer<TestChats> self(this);
    environment->session = [chat = QPointer<standins::ChatSessionSource>(m_chat)] {
        return chat ? chat->GetChatSession() : ks::chat::ISessionPtr();
    };
    environment->chatRegistered = [] { return true; };
    environment->checkChatLogin = [] { return true; };
    // The manager is looked up at each call, not captured: signIn() may replace it, and a bound
    // list must then get the new one.
    environment->conversations =
        [self, withoutBook]() -> ks::gui::history::BaseConversationsManager * {
        if (!self)
            return nullptr;
        return withoutBook ? self->m_bookless.get() : self->m_manager.get();
    };
    environment->employee = [self](const QString &id) {
        return self ? self->m_employees.value(id) : ks::addressbook::IContactPtr();
    };
    // Any number of a contact takes faxes.
    environment->isFaxAvailable = [](const QString &) { return true; };
    // Calls are noted as text and not made: the numbers 101 and 102 with video become
    // "101,102/video", without video "101,102".
    environment->makeCall = [self](const QStringList &numbers, bool video) {
        if (self)
            self->m_calls.append(
                numbers.join(QLatin1Char(',')) + (video ? QStringLiteral("/video") : QString()));
    };
    list->setEnvironment(environment);
    return true;
}

// Absent keys fall back to empty or false, and the kind to 1. Members other than bob and carol are
// registered as users here, with the account as first name.
void TestChats::addChat(const QVariantMap &chat)
{
    ks::chat::test::ConversationRecord record;
    record.account = chat.value(QStringLiteral("account")).toString();
    record.kind = chat.value(QStringLiteral("kind"), 1).toInt();
    record.topic = chat.value(QStringLiteral("topic")).toString();
    record.channel = chat.value(QStringLiteral("channel")).toBool();
    record.isPublic = chat.value(QStringLiteral("isPublic")).toBool();
    record.number = chat.value(QStringLiteral("number")).toString();
    const QStringList members = chat.value(QStringLiteral("members")).toStringList();
    for (const QString &member : members) {
        record.roles.insert(member, QStringLiteral("member"));
        if (member == QStringLiteral("u-bob") || member == QStringLiteral("u-carol"))
            continue;
        ks::chat::test::UserRecord user;
        user.account = member;
        user.firstName = member;
        Service().AddUser(user);
    }
    // Alice's role unless the map names one: owner in a chat of kind 1, member in others. With
    // "outsider" set she gets no role, and the first member's "member" is replaced by "owner": of
    // u-dan and u-bob, u-dan owns the chat.
    const QString role = record.kind == 1 ? QStringLiteral("owner") : QStringLiteral("member");
    if (!chat.value(QStringLiteral("outsider")).toBool())
        record.roles.insert(
            testchats::kAliceAccount, chat.value(QStringLiteral("role"), role).toString());
    // Owned by a member when alice is not in it.
    else if (!members.isEmpty())
        record.roles.insert(members.first(), QStringLiteral("owner"));
    // Kept as it was given, for setTopic() to start from.
    m_records.insert(record.account, chat);
    Service().AddConversation(record);
}

// Sends the whole record again with only the topic changed, so the chat must have come from
// addChat(). The roles are those first given, not any the service has changed since.
void TestChats::setTopic(const QString &account, const QString &topic)
{
    QVariantMap chat = m_records.value(account);
    chat.insert(QStringLiteral("topic"), topic);
    addChat(chat);
}

// The kept record goes too, so setTopic() has nothing to build on until the chat is added again.
void TestChats::removeChat(const QString &account)
{
    m_records.remove(account);
    Service().RemoveConversation(account);
}

// The chat as alice sees it, with "channel" repeated as "isChannel". When the service gives no
// "channel", the value is undefined and Qt leaves the key out.
QJsonObject TestChats::record(const QString &account) const
{
    // The search names a few fields its own way.
    QJsonObject found = Service().ConversationJson(account, testchats::kAliceAccount);
    found.insert(QStringLiteral("isChannel"), found.value(QStringLiteral("channel")));
    return found;
}

QString TestChats::aliceRole(const QString &account) const
{
    return Service().MemberRole(account, testchats::kAliceAccount);
}

// Employees are found by contact id through the list's callback and are not put in the address
// book. Adding the same id again replaces the earlier one.
void TestChats::addEmployee(const QString &contactId, const QString &account)
{
    auto colleague = QSharedPointer<Colleague>::create();
    colleague->SetId(contactId);
    colleague->account = account;
    m_employees.insert(contactId, colleague);
}

// Goes into the address book, so the manager made without a book does not learn of it. The contact
// can be matched by its account or by the phone number; its id is derived, "u-dan" giving
// "id-u-dan".
void TestChats::addContact(const QString &name, const QString &account, const QString &number)
{
    auto contact = QSharedPointer<testchats::Colleague>::create();
    contact->account = account;
    contact->SetId(QStringLiteral("id-") + account);
    contact->SetName(name);
    const auto phone = contact->CreatePhoneNumber();
    phone->SetNumber(number);
    phone->SetType(1);
    contact->AddPhoneNumber(phone);
    m_book->AddContact(contact);
}

// Empties the address book only; the employees stay.
void TestChats::forgetContacts()
{
    m_book->m_contacts.clear();
}

// Does nothing before the first signIn(), without a session or for a chat the session does not
// know. The request goes to the manager with the address book, so lists bound without it are not
// asked.
void TestChats::requestOpen(const QString &account)
{
    const ks::chat::ISessionPtr session = m_chat->GetChatSession();
    const ks::chat::IConversationPtr conversation =
        session ? session->GetConversation(account) : nullptr;
    // As a notice of the chat opens it.
    if (m_manager && conversation)
        m_manager->Activate(conversation, nullptr);
}

// Makes a new folder over the list at each call. A kind other than "channels" gets the second id,
// so a misspelt one is not reported.
ks::Folder *TestChats::folder(QObject *chatList, const QString &kind)
{
    auto *list = qobject_cast<QAbstractItemModel *>(chatList);
    const QString id = kind == QStringLiteral("channels")
        ? QStringLiteral("00000000-0000-0000-0000-000000000005")
        : QStringLiteral("00000000-0000-0000-0000-000000000004");
    if (!list)
        return nullptr;
    ks::chat::api::FolderInfo record;
    record.id = id.toStdString();
    m_folders.push_back(ks::CreateFolderModel(record));
    ks::Folder *made = m_folders.back().get();
    made->setSourceModel(list);
    // QML takes ownership of a parentless object returned from an invokable method and may collect
    // it. m_folders already owns this one, so without this line it could be deleted twice.
    QJSEngine::setObjectOwnership(made, QJSEngine::CppOwnership);
    return made;
}

// Returns the calls noted since the last time and starts an empty list.
QStringList TestChats::takeCalls()
{
    return std::exchange(m_calls, {});
}
