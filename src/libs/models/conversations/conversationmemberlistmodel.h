#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMultiHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include "kschat/iconversation.h"
#include "models/base/abstractdatamodel.h"
#include "models/conversations/chatmodelsources.h"

namespace Models {

/// The members of one chat as contacts of the employee book (the user's own contact first),
/// in no particular order: a member who is not an employee has no row. The proxy sorts.
class ConversationMemberListModel : public AbstractDataModel
{
    Q_OBJECT

public:
    enum Role {
        IdentifierRole = Qt::UserRole,
        NameRole,
        StatusRole,
        StatusDescriptionRole,
        RoleRole,
        AvatarIdRole,
        InitialsRole,
        AccountRole,
        ActionsAvailableRole,
        IsAdminRole,
        IsOwnerRole,
        IsProfileRole,
    };

    explicit ConversationMemberListModel(ChatModelSources sources, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex &) const override { return false; }

    void SetConversation(const ks::chat::IConversationPtr &conversation);
    ks::chat::IConversationPtr conversation() const { return m_conversation; }
    ks::addressbook::IContactPtr contactAt(int row) const { return m_rows.value(row); }
    bool isOwn(const ks::addressbook::IContactPtr &contact) const;
    /// The member contacts of the chat: the user's own contact, then the employees, each
    /// once; empty without a chat.
    ks::addressbook::IContactList memberContacts() const;
    const ChatModelSources &sources() const { return m_sources; }

    /// "owner" and "admin" entries of a chat's members, by account.
    static QHash<QString, QString> memberRoles(const ks::chat::IConversationPtr &conversation);
    /// The chat's "owner" and "admin" entries as the rows show them.
    const QHash<QString, QString> &roles() const { return m_roles; }

signals:
    void conversationChanged();
    void memberRolesChanged();

protected:
    void clear() override;

private slots:
    void OnContactUpdated();
    void OnConversationChanged();
    void OnConversationMemberRolesChanged();

private:
    void watch(const ks::addressbook::IContactPtr &contact);
    static QHash<QString, QString> rolesOf(const QList<ks::chat::MemberInfo> &members);
    /// memberContacts() for the chat's member list read once by the caller.
    ks::addressbook::IContactList contactsOf(const QList<ks::chat::MemberInfo> &members) const;
    /// The book's rows of the accounts, in the book's order; false when the book's list is
    /// not the one indexed, which is then remembered and indexed when seen again.
    bool bookRowsOf(const ks::addressbook::IAddressBookPtr &book,
        const ks::addressbook::IContactList &contacts, const QSet<QString> &accounts,
        QList<int> *rows) const;

    ChatModelSources m_sources;
    ks::chat::IConversationPtr m_conversation;
    QList<ks::addressbook::IContactPtr> m_rows;
    QHash<QString, QString> m_roles;
    // The employee book's rows by account: a chat of a few members must not read every
    // employee. Kept while the book hands out the same list and announces no update.
    mutable QPointer<ks::addressbook::IAddressBook> m_indexedBook;
    mutable ks::addressbook::IContactList m_indexedContacts;
    mutable QMultiHash<QString, int> m_rowsByAccount;
    mutable bool m_indexed = false;
};

} // namespace Models
