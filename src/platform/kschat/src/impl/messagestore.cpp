/*
 * Files messages in the SQL table "message" and reads them back. Each row holds the full message
 * JSON next to a few columns copied from it: loading returns only the JSON, while the columns
 * serve to find and order rows. Writes and removals are packed as query objects that do their work
 * when run with a database, whereas the load functions query the given database at once.
 * MessageKey ties them together, since a row is replaced or removed by its chat and that key.
 */
#include "impl/messagestore.h"

#include "impl/messagejson.h"
#include "impl/store.h"

#include <QtCore/QJsonDocument>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace ks::chat::impl::store {

// The local id comes first so that a message sent from here keeps its key once the service gives
// it a server id, and the next save replaces its row instead of adding a second one.
QString MessageKey(const QJsonObject &message)
{
    const QString local = message.value(QStringLiteral("localId")).toString();
    if (!local.isEmpty())
        return local;
    return QStringLiteral("s:") + message.value(QStringLiteral("sid")).toString();
}

// The lambda holds its own copy of the list, so it does not depend on the caller's. The first
// failing row ends the batch with false and the error; an empty list succeeds without writing.
db::QueryPtr SaveMessages(const QList<QJsonObject> &messages)
{
    return Make([messages](QSqlDatabase &database, QString &error) {
        // Prepared once for the whole batch.
        QSqlQuery query(database);
        query.prepare(QStringLiteral(
            "insert or replace into message (chat, msg_key, sid, local_id, time, type, "
            "status, sender, json) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QJsonObject &m : messages) {
            // Values are bound by position, so these calls must keep the order of the column list
            // above.
            query.addBindValue(m.value(QStringLiteral("chat")).toString());
            query.addBindValue(MessageKey(m));
            query.addBindValue(m.value(QStringLiteral("sid")).toString());
            query.addBindValue(m.value(QStringLiteral("localId")).toString());
            // Stored as an integer even when the JSON has the time as a string, so that the loads
            // compare and sort it as a number.
            query.addBindValue(json::Int64(m.value(QStringLiteral("time"))));
            query.addBindValue(m.value(QStringLiteral("type")).toInt());
            query.addBindValue(m.value(QStringLiteral("status")).toInt());
            query.addBindValue(m.value(QStringLiteral("sender")).toString());
            query.addBindValue(QString::fromUtf8(QJsonDocument(m).toJson(QJsonDocument::Compact)));
            if (!Exec(query, error))
                return false;
        }
        return true;
    });
}

// The keys must be in the form MessageKey gives, with "s:" before a server id. A key that is not
// stored deletes nothing and is no error.
db::QueryPtr RemoveMessages(const QString &chat, const QStringList &keys)
{
    return Make([chat, keys](QSqlDatabase &database, QString &error) {
        for (const QString &key : keys) {
            QSqlQuery query(database);
            query.prepare(QStringLiteral("delete from message where chat = ? and msg_key = ?"));
            query.addBindValue(chat);
            query.addBindValue(key);
            if (!Exec(query, error))
                return false;
        }
        return true;
    });
}

db::QueryPtr RemoveChatMessages(const QString &chat)
{
    return Make([chat](QSqlDatabase &database, QString &error) {
        QSqlQuery query(database);
        query.prepare(QStringLiteral("delete from message where chat = ?"));
        query.addBindValue(chat);
        return Exec(query, error);
    });
}

db::QueryPtr RemoveAllMessages()
{
    return Make([](QSqlDatabase &database, QString &error) {
        QSqlQuery query(database);
        query.prepare(QStringLiteral("delete from message"));
        return Exec(query, error);
    });
}

QJsonArray LoadMessages(QSqlDatabase &database, const QString &chat, qint64 beforeMs, int limit)
{
    QSqlQuery query(database);
    // The newest rows are picked first so that the limit cuts off the oldest, and the id settles
    // equal times. With times 10, 20, 30 and 40, beforeMs 40 and limit 2, the query gives 30, 20
    // and the caller gets 20, 30.
    query.prepare(QStringLiteral("select json from message where chat = ? and (? = 0 or time < ?) "
                                 "order by time desc, id desc limit ?"));
    query.addBindValue(chat);
    // Bound twice, once for the test against 0 and once for the comparison.
    query.addBindValue(beforeMs);
    query.addBindValue(beforeMs);
    // SQLite takes a negative limit as no limit at all; here it means no rows.
    query.addBindValue(qMax(0, limit));
    QList<QJsonObject> newestFirst;
    if (query.exec()) {
        while (query.next())
            newestFirst.append(ParseObject(query.value(0)));
    }
    QJsonArray messages;
    for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it)
        messages.append(*it);
    return messages;
}

// A failed query gives the same empty object as a message that is not stored.
QJsonObject LoadMessage(QSqlDatabase &database, const QString &chat, const QString &sid)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("select json from message where chat = ? and sid = ? limit 1"));
    query.addBindValue(chat);
    query.addBindValue(sid);
    if (query.exec() && query.next())
        return ParseObject(query.value(0));
    return QJsonObject();
}

// Goes by the status column, which is as current as the last save of the message. Drafts are not
// included.
QJsonArray LoadUnsent(QSqlDatabase &database)
{
    QSqlQuery query(database);
    query.prepare(
        QStringLiteral("select json from message where status in (?, ?) order by time, id"));
    query.addBindValue(int(json::StatusSending));
    query.addBindValue(int(json::StatusFailed));
    QJsonArray messages;
    if (query.exec()) {
        while (query.next())
            messages.append(ParseObject(query.value(0)));
    }
    return messages;
}

} // namespace ks::chat::impl::store
