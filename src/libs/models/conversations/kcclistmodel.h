#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

#include "kschat/types.h"
#include "models/base/abstractdatamodel.h"
#include "models/conversations/chatlistenvironment.h"
#include "models/conversations/conversationlistitem.h"

namespace Models {

/// The customer inquiries (treatments) of the chat session, one row each in the session's
/// order; new ones enter at the top. The environment's conversations manager is the
/// inquiries tab's own. It never sorts or filters: KCCListSortFilterProxyModel does.
///
/// Roles: 0 topic, 256 identifier, 257 lastMessage, 258 from, 259 lastMessageIsDraft,
/// 260 lastMessageStatus, 261 date, 262 description ("Обращение через <source>"),
/// 263 unreadCount, 264 isMuted, 265 initials, 266 chatSource, 267 section, 268 nameFilter,
/// 269 descriptionFilter (always empty), 270 oldMessagesRange.
class KCCListModel : public AbstractDataModel
{
    Q_OBJECT

public:
    enum Role {
        TopicRole = Qt::DisplayRole,
        IdentifierRole = Qt::UserRole,
        LastMessageRole,
        FromRole,
        LastMessageIsDraftRole,
        LastMessageStatusRole,
        DateRole,
        DescriptionRole,
        UnreadCountRole,
        IsMutedRole,
        InitialsRole,
        ChatSourceRole,
        SectionRole,
        NameFilterRole,
        DescriptionFilterRole,
        OldMessagesRangeRole,
    };
    Q_ENUM(Role)

    explicit KCCListModel(QObject *parent = nullptr);
    ~KCCListModel() override;

    /// Hands the model the client; fills at once when the chat is registered.
    void setEnvironment(ChatListEnvironmentPtr environment);
    ChatListEnvironmentPtr environment() const { return m_environment; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    using AbstractDataModel::data;
    QHash<int, QByteArray> roleNames() const override;

    void SetCurrentConversation(const QString &account);
    QString CurrentAccount() const { return m_currentAccount; }
    void SetFilterText(const QString &text);
    ConversationListItemPtr CreateItem(const ks::chat::IConversationPtr &conversation);
    ConversationListItemPtr ItemAt(int row) const { return m_items.value(row); }
    const QList<ConversationListItemPtr> &Items() const { return m_items; }

    /// The lists' order as "comes before": pinned first in their pin order, then the newest
    /// activity first, ties by account; a strict weak order over the rows' cached keys.
    static bool ComesBefore(const ConversationListItem &a, const ConversationListItem &b);
    /// "Обращение через %1" with the caption of the source code.
    static QString TreatmentDescription(const QString &source);

signals:
    void selectConversation(ks::chat::IConversationPtr conversation, bool force);
    void initialized();
    void updateUnreadCounts();

public slots:
    void Initialize();
    /// Unbinds from the session and drops every row (the chat login ended).
    void Unbind() { reset(); }

private slots:
    void OnConversationCreated(const ks::chat::IConversationPtr &conversation);
    void OnConversationRemoved(const ks::chat::IConversationPtr &conversation);

protected:
    void clear() override;

private:
    int RowOf(const ks::chat::IConversationPtr &conversation) const;
    void OnItemChanged(const QObject *item);

    ChatListEnvironmentPtr m_environment;
    QList<ConversationListItemPtr> m_items;
    ks::chat::ISessionPtr m_session;
    QString m_currentAccount;
    QString m_filterText;
};

} // namespace Models
