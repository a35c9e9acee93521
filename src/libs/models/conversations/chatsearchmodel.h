#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include "models/base/abstractcontainerdatamodel.h"
#include "models/contacts/employeelistmodel.h"
#include "models/conversations/chatmodelsources.h"
#include "models/conversations/conversationsearchmodel.h"
#include "models/conversations/messagesearchmodel.h"

namespace Models {

/// The four sections of the chat tab's search as one list: the user's chats (the chat
/// list's model, handed in), the public chats the service finds, the people of the
/// address book and the messages the chat library finds. Roles are matched to each child's
/// by name; a role a child lacks gets a fixed value.
class ChatSearchModel : public AbstractContainerDataModel
{
    Q_OBJECT

public:
    enum Role {
        AvatarIdRole = Qt::UserRole,
        ContactIdRole,
        InitialsRole,
        StatusRole,
        ChatTypeRole,
        IsFavoriteRole,
        AccountRole,
        TextRole,
        TextFilterRole,
        ExtendedTextRole,
        ExtendedTextFilterRole,
        LastMessageFromRole,
        LastMessageStatusRole,
        LastMessageIconTypeRole,
        IsMutedRole,
        IsPinnedRole,
        IsMentionedRole,
        UnreadCountRole,
        DateRole,
        MessageIdRole,
        MessageDateRole,
        TypingRole,
        TalkingRole,
        IsPublicRole,
        SectionRole,
    };

    explicit ChatSearchModel(ChatModelSources sources,
        ConversationSearchModel::Search publicSearch = {}, QObject *parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;

    /// The chat list's model (not owned); null forgets it and keeps the three other sections.
    void setConversationModel(QAbstractItemModel *model);
    QAbstractItemModel *conversationModel() const { return m_conversationModel.data(); }
    /// Hands the lower-cased text to every section.
    void setFilter(const QString &text);

    EmployeeListModel *contactModel() const { return m_contactModel; }
    MessageSearchModel *messageModel() const { return m_messageModel; }
    ConversationSearchModel *publicModel() const { return m_publicModel; }
    const ChatModelSources &sources() const { return m_sources; }

    /// The chat list's role of that name, or -1.
    int conversationRole(const QByteArray &name) const;
    /// The flat row of the people's first row.
    int contactOffset() const { return offsetOf(m_contactModel); }

protected:
    int sourceRole(int role, const QAbstractItemModel *child) const override;
    int roleFromSource(int childRole, const QAbstractItemModel *child) const override;
    ContainerItem item(const QAbstractItemModel *child, int childRow) const override;
    QVariant extraData(const QModelIndex &childIndex, int role) const override;

private:
    /// Own role to the child's, resolved once per child from the child's role names.
    const QHash<int, int> &forwardTable(const QAbstractItemModel *child) const;
    void rebuildChildren();

    ChatModelSources m_sources;
    QPointer<QAbstractItemModel> m_conversationModel;
    EmployeeListModel *m_contactModel = nullptr;
    MessageSearchModel *m_messageModel = nullptr;
    ConversationSearchModel *m_publicModel = nullptr;
    mutable QHash<const QAbstractItemModel *, QHash<int, int>> m_forward;
};

} // namespace Models
