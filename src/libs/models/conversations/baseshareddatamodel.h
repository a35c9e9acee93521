#pragma once

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <functional>
#include <memory>

#include "kschat/iconversation.h"
#include "models/base/modelcontext.h"
#include "models/messages/basemessagelistmodel.h"
#include "models/messages/messagelistitem.h"
#include "models/messages/messagelistmodel.h"
#include "models/messages/messagesearcher.h"

namespace Models {

class SharedRowIndex;

/// The common protocol of a chat's shared files and shared links: the conversation's list is
/// read page by page (20 a page), kept newest first, followed live while open and searched
/// through a MessageSearcher when a filter is typed. Subclasses say which list is read,
/// which messages belong and how a row looks and acts. GUI thread only.
// Qualified base: the QML type registrar resolves only qualified names of a foreign type's base.
class BaseSharedDataModel : public Models::BaseMessageListModel
{
    Q_OBJECT
    Q_PROPERTY(Models::MessageSearcher *messageSearcher READ messageSearcher WRITE
            setMessageSearcher NOTIFY messageSearcherChanged)
    Q_PROPERTY(bool nothingFound READ nothingFound NOTIFY nothingFoundChanged)

public:
    static constexpr int kPageSize = 20;
    /// After the filter is cleared the list reloads this much later, unless typing goes on.
    static constexpr int kReloadDelayMs = 500;

    explicit BaseSharedDataModel(QObject *parent = nullptr);

    /// What both shared lists reach through a client context: the session, the desktop's
    /// opener, the file manager, the call cards and the downloads.
    static MessageListEnvironment EnvironmentOf(const ModelContext *context);
    ~BaseSharedDataModel() override;

    /// The session, the link and file openers and the caller; empty members do nothing.
    void setEnvironment(MessageListEnvironment environment);
    /// The interface language ("ru_RU", "en_US", ...) for dates and sections.
    void setLanguageSource(std::function<QString()> language);

    MessageSearcher *messageSearcher() const { return m_searcher.data(); }
    void setMessageSearcher(MessageSearcher *searcher);
    bool nothingFound() const { return m_nothingFound; }
    QString filter() const { return m_filter; }
    ks::chat::IConversationPtr conversation() const { return m_conversation; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // BaseMessageListModel
    ks::chat::IMessagePtr FindMessageByIds(
        const QString &sid, const QString &localId) const override;
    int IndexOfItem(const QObject *item) const override;
    int IndexOfMessage(const ks::chat::IMessagePtr &message) const override;
    /// The item of the message's row; null when it has none.
    MessageListItemPtr GetItem(const ks::chat::IMessagePtr &message) const;

    /// Shows the shared messages of the conversation with that account; the filter stays.
    Q_INVOKABLE void setConversation(const QString &account);
    void SetConversation(const ks::chat::IConversationPtr &conversation);
    Q_INVOKABLE void handleItem(int index);
    /// A non-empty filter searches; an empty one reloads the list a moment later.
    Q_INVOKABLE void setFilter(const QString &filter);

    /// "dd MMMM" in the language; empty for an invalid date.
    static QString FormatDate(const QDate &date, const QString &language);
    /// The month's name and the year ("Март 2024"); empty for an invalid date.
    static QString FormatSection(const QDate &date, const QString &language);
    static QString FormatSize(qint64 bytes, bool withUnit = true);
    /// "600/2 мб" while a transfer runs, the size alone once it is whole.
    static QString FormatWeight(qint64 received, qint64 total);
    /// The filter (or a keyboard-layout form of it) is in the text, as one piece.
    static bool MatchesText(const QString &filter, const QString &text);

signals:
    void messageSearcherChanged();
    void nothingFoundChanged();

protected:
    virtual void HandleItem(const MessageListItemPtr &item) = 0;
    virtual QList<QMetaObject::Connection> ConnectConversation(
        ks::chat::IConversation *conversation) = 0;
    /// The row's item was just built whole: the subclass follows what the row shows.
    virtual void FollowItem(MessageListItem *item) = 0;
    virtual ks::chat::IMessagePtrList ReceivedMessages() const = 0;
    virtual void ApplyFoundMessages(const ks::chat::IMessagePtrList &messages) = 0;
    virtual void ResetReceived() = 0;
    virtual void RequestPage(const QString &fromSid) = 0;
    virtual bool AcceptsMessage(const ks::chat::IMessagePtr &message) const = 0;
    virtual bool MatchesFilter(const ks::chat::IMessagePtr &message) const = 0;
    virtual QStringList SearchTypes() const = 0;
    virtual bool IsLinksSearch() const = 0;
    /// A message changed in the conversation: rows that no longer qualify go.
    virtual void onMessageUpdated(int row, const ks::chat::IMessagePtr &message) = 0;

    void onMessageAdded(int row, const ks::chat::IMessagePtr &message);
    void onMessageRemoved(int row, const ks::chat::IMessagePtr &message);
    void onMessagesReceived();
    void onMessagesReceivedFailed();
    void onMessagesFound(const ks::chat::IMessagePtrList &messages);
    void onMessagesNotFound();
    void onEmptySearch();
    void onItemChanged(const MessageListItem *item);

    void clear() override;
    const QList<MessageListItemPtr> &Items() const { return m_items; }
    /// The row's item, built whole on its first read: a long list shows few of its rows.
    const MessageListItem &ReadItem(int row) const;
    QString Language() const;
    const MessageListEnvironment &Environment() const { return m_environment; }
    void EmitRowChanged(int row, const QList<int> &roles = {});

private:
    MessageListItemPtr CreateItem(const ks::chat::IMessagePtr &message);
    int UpperBound(const MessageListItemPtr &item, int skipRow = -1) const;
    void AppendMessages(const ks::chat::IMessagePtrList &messages);
    /// Sorts rows of messages (no separators) as ItemComesBefore does.
    static void SortNewestFirst(QList<MessageListItemPtr> &items);
    void InsertItem(const ks::chat::IMessagePtr &message);
    void MoveToSortedPosition(int row);
    void EmitAround(int row);
    void SetNothingFound(bool nothingFound);
    void ConfigureSearcher();
    /// The look-up of the rows' ids and the oldest server id, rebuilt only after a removal
    /// or a reset; insertions keep it current.
    SharedRowIndex &Lookup();
    void Track(const ks::chat::IMessagePtr &message);
    void ForgetLookup();

    MessageListEnvironment m_environment;
    std::function<QString()> m_language;
    ks::chat::IConversationPtr m_conversation;
    QList<QMetaObject::Connection> m_conversationConnections;
    QList<MessageListItemPtr> m_items;
    QTimer m_reloadTimer;
    QString m_filter;
    QPointer<MessageSearcher> m_searcher;
    QList<QMetaObject::Connection> m_searcherConnections;
    bool m_nothingFound = false;
    std::unique_ptr<SharedRowIndex> m_lookup;
    /// This list while it lives, for the rows' connections, which go with their items.
    QSharedPointer<BaseSharedDataModel *> m_self =
        QSharedPointer<BaseSharedDataModel *>::create(this);
    /// How much of the conversation's received list the rows already took in, and its last
    /// message then: pages are appended to that list, so only the tail is new.
    int m_receivedTaken = 0;
    ks::chat::IMessagePtr m_lastTaken;
};

} // namespace Models
