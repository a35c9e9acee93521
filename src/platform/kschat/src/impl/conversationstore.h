#pragma once

#include "kschat/db/query.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

class QSqlDatabase;

namespace ks::chat::impl::store {

/// One conversation as the store keeps it: the service's JSON, the draft message JSON
/// (empty: none), the client's own JSON data and the position in the list.
struct StoredConversation
{
    QString account;
    QJsonObject json;
    QJsonObject draft;
    QJsonValue data;
    int position = 0;
    /// The stored draft stays as it is (not read back yet, so not known here).
    bool keepStoredDraft = false;
};

db::QueryPtr SaveConversation(const StoredConversation &conversation);
/// Forgets the conversation and its messages.
db::QueryPtr RemoveConversation(const QString &account);
/// Every stored conversation as {account, json, draft, data, position}, by position.
QJsonArray LoadConversations(QSqlDatabase &database);

} // namespace ks::chat::impl::store
