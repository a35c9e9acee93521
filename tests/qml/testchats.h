#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <memory>
#include <vector>

#include "kschat/types.h"
#include "libks/addressbook/icontact.h"

namespace standins {
class ChatSessionSource;
class DemoChatProfile;
} // namespace standins

namespace ks::gui::history {
class HistoryWidgetManager;
}

namespace apptest {
class FakeLogin;
}

namespace abtest {
class FakeBook;
}

namespace ks {
class Folder;
}

/// alice's chats on the simulated chat service for the chats tab's tests: the main list bound
/// to her session with the chat tab's conversations manager, as the sign-in binds the tab's
/// list; chats the tests add, change and remove on the service; the calls the list asked for.
class TestChats : public QObject
{
    Q_OBJECT

public:
    TestChats(standins::DemoChatProfile *profile, standins::ChatSessionSource *chat,
        QObject *parent = nullptr);
    ~TestChats() override;

    /// Signs alice in unless she is, and binds `chatList` (a ConversationListProxyModel) to
    /// her session and the conversations manager, whose address book knows only the contacts
    /// added here (or which has none, `withoutBook`: no row then has a contact context);
    /// false when either failed.
    Q_INVOKABLE bool bind(QObject *chatList, bool withoutBook = false);
    /// A chat on the service, announced to its members: "account", "topic", "kind" (1 a
    /// group, 2 a person's chat, 3 an SMS chat), "members" (accounts besides alice),
    /// "channel", "isPublic", "number", "role" (alice's; a group's owner by default), and
    /// "outsider" when alice is not in it. Given again, its fields change.
    Q_INVOKABLE void addChat(const QVariantMap &chat);
    Q_INVOKABLE void setTopic(const QString &account, const QString &topic);
    /// Deletes the chat for everybody.
    Q_INVOKABLE void removeChat(const QString &account);
    /// The chat's record as the chat search finds it for alice.
    Q_INVOKABLE QJsonObject record(const QString &account) const;
    /// alice's role in the chat; empty when she is not in it.
    Q_INVOKABLE QString aliceRole(const QString &account) const;
    /// An employee of the company's book by contact id, with a chat account.
    Q_INVOKABLE void addEmployee(const QString &contactId, const QString &account);
    /// A colleague of the address book, with a chat account and a mobile number (the book
    /// answers a lookup of any number with all its contacts).
    Q_INVOKABLE void addContact(const QString &name, const QString &account, const QString &number);
    Q_INVOKABLE void forgetContacts();
    /// Asks the conversations manager to open the chat, as a notice of it does.
    Q_INVOKABLE void requestOpen(const QString &account);
    /// A built-in folder of the service ("channels", "groups") over the main list `chatList`,
    /// owned here.
    Q_INVOKABLE ks::Folder *folder(QObject *chatList, const QString &kind);
    /// The calls the lists asked for since the last call: the numbers, comma-separated.
    Q_INVOKABLE QStringList takeCalls();

private:
    bool signIn();

    standins::DemoChatProfile *m_profile;
    standins::ChatSessionSource *m_chat;
    std::unique_ptr<abtest::FakeBook> m_book;
    std::unique_ptr<apptest::FakeLogin> m_login;
    std::unique_ptr<ks::gui::history::HistoryWidgetManager> m_manager;
    std::unique_ptr<ks::gui::history::HistoryWidgetManager> m_bookless;
    QHash<QString, QVariantMap> m_records;
    QHash<QString, ks::addressbook::IContactPtr> m_employees;
    QStringList m_calls;
    std::vector<std::unique_ptr<ks::Folder>> m_folders;
};
