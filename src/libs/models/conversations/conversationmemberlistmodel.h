#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>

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

    ChatModelSources m_sources;
    ks::chat::IConversationPtr m_conversation;
    QList<ks::addressbook::IContactPtr> m_rows;
    QHash<QString, QString> m_roles;
};

} // namespace Models
