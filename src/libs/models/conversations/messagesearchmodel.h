#pragma once

#include <QtCore/QSet>

#include "kschat/iconversation.h"
#include "kschat/isearchquery.h"
#include "models/base/abstractdatamodel.h"
#include "models/conversations/chatmodelsources.h"

namespace Models {

/// The messages of all the user's chats that contain the search text, as the chat
/// library's search finds them, each with its chat. Rows of one text accumulate over the
/// library's answers; a new text or the end of the chat login empties the list.
class MessageSearchModel : public AbstractDataModel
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
        MessageIdRole,
        MessageDateRole,
        LastMessageFromRole,
        LastMessageStatusRole,
        LastMessageIconTypeRole,
        IsMutedRole,
        IsPinnedRole,
        IsMentionedRole,
        UnreadCountRole,
        DateRole,
        ChatSourceRole,
        SectionRole,
    };

    struct Row
    {
        ks::chat::IConversationPtr conversation;
        ks::chat::IMessagePtr message;
    };

    explicit MessageSearchModel(ChatModelSources sources, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex &) const override { return false; }

    void setFilter(const QString &text);
    QString filter() const { return m_filter; }
    void setTreatmentsOnly(bool only) { m_treatmentsOnly = only; }
    /// The row at that position; empty past the end.
    Row rowAt(int row) const { return m_rows.value(row); }

    /// Delivery status and icon of a message as the chat rows show them (`Utils` values).
    static int deliveryStatus(const ks::chat::IMessagePtr &message);
    static int iconType(const ks::chat::IMessagePtr &message, bool videoCalls);

public slots:
    /// Creates the search query once the chat login is registered.
    void initialize();
    /// Empties the rows (the end of the chat login).
    void clearRows() { reset(); }

protected:
    void clear() override;

private slots:
    void OnMessagesFound(const QString &text, const ks::chat::IMessagePtrList &messages);

private:
    void search();

    ChatModelSources m_sources;
    QList<Row> m_rows;
    ks::chat::ISearchQueryPtr m_query;
    QString m_filter;
    QSet<QString> m_seen;
    bool m_treatmentsOnly = false;
};

} // namespace Models
