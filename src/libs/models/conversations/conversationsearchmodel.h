#pragma once

#include <functional>

#include "kschat/imessage.h"
#include "models/base/abstractchatapimodel.h"
#include "webapi/apiclient/api.h"
#include "webapi/apirecords/servicerecords.h"

namespace Models {

/// The company's public chats that the web service finds for the search text, those the
/// user has not joined included: one request per text, and only the reply to the current
/// text fills the list, so an earlier text never lists its chats beside a later one's.
class ConversationSearchModel : public AbstractChatApiModel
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
        DateRole,
        TextRole,
        TextFilterRole,
        ExtendedTextRole,
        ExtendedTextFilterRole,
        LastMessageFromRole,
        LastMessageStatusRole,
        LastMessageIconTypeRole,
        IsPublicRole,
    };

    struct Item
    {
        ChatApi::ConversationSearchData data;
        ks::chat::IMessagePtr lastMessage;
    };

    using Reply = ChatApi::Api::Reply<QList<ChatApi::ConversationSearchData>>;
    /// Asks the service for the public chats of a text; empty: the client's web API.
    using Search = std::function<Reply(const QString &text)>;

    explicit ConversationSearchModel(Search search = {}, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setFilter(const QString &text);
    QString filter() const { return m_filter; }
    /// A copy of the row at that position; empty past the end.
    Item itemAt(int row) const { return m_rows.value(row); }

public slots:
    void clearRows() { reset(); }

protected:
    void clear() override { m_rows.clear(); }

private slots:
    void updateModelDate();

private:
    void append(const QList<ChatApi::ConversationSearchData> &found);

    Search m_search;
    QList<Item> m_rows;
    QString m_filter;
};

} // namespace Models
