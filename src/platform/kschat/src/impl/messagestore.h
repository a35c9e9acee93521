#pragma once

#include "kschat/db/query.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

class QSqlDatabase;

namespace ks::chat::impl::store {

/// The key a message is filed under: its local id, or "s:" and its server id.
QString MessageKey(const QJsonObject &message);

/// Writes the messages (their JSON as the message objects hold it), replacing what was
/// stored under the same chat and key.
db::QueryPtr SaveMessages(const QList<QJsonObject> &messages);
db::QueryPtr RemoveMessages(const QString &chat, const QStringList &keys);
db::QueryPtr RemoveChatMessages(const QString &chat);
db::QueryPtr RemoveAllMessages();

/// Up to limit messages of the chat older than beforeMs (0: the newest), oldest first.
QJsonArray LoadMessages(QSqlDatabase &database, const QString &chat, qint64 beforeMs, int limit);
/// The message of the chat with that server id; empty when not stored.
QJsonObject LoadMessage(QSqlDatabase &database, const QString &chat, const QString &sid);
/// Messages of every chat being sent or failed (never acknowledged), oldest first.
QJsonArray LoadUnsent(QSqlDatabase &database);

} // namespace ks::chat::impl::store
