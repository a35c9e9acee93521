/*
 * Writes, removes and lists the rows of the conversation table. The two writers return a query
 * object that Make builds around a lambda taking the database and an error string, while
 * LoadConversations runs its select at once on the database it is given. Text and Value are the
 * two halves of one column encoding, so a change to one needs the matching change to the other.
 */
#include "impl/conversationstore.h"

#include "impl/store.h"

#include <QtCore/QJsonDocument>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace ks::chat::impl::store {

namespace {

QString Text(const QJsonValue &value)
{
    // Wrapped so that any JSON value, also a bare string or null, survives the round trip.
    return QString::fromUtf8(QJsonDocument(
        QJsonObject { { QStringLiteral("v"),
            value } }).toJson(QJsonDocument::Compact));
}

QJsonValue Value(const QVariant &text)
{
    // The string hi is stored as {"v":"hi"} and comes back as hi. A null column or text that does
    // not parse yields an undefined value, which toObject() in LoadConversations turns into an
    // empty object.
    return QJsonDocument::fromJson(text.toString().toUtf8()).object().value(QStringLiteral("v"));
}

} // namespace

db::QueryPtr SaveConversation(const StoredConversation &c)
{
    // The conversation is captured by value, so the lambda does not depend on the caller's struct
    // staying alive.
    return Make([c](QSqlDatabase &database, QString &error) {
        QSqlQuery query(database);
        // The upsert leaves draft_json out of its update list, so an existing row keeps its draft,
        // while a new row still takes the bound c.draft. Both statements list the same five
        // columns in the same order, which lets one set of bindings serve either.
        query.prepare(c.keepStoredDraft
                ? QStringLiteral("insert into conversation (account, json, draft_json, data_json, "
                                 "position) values (?, ?, ?, ?, ?) on conflict (account) do "
                                 "update set json = excluded.json, data_json = "
                                 "excluded.data_json, position = excluded.position")
                : QStringLiteral("insert or replace into conversation (account, json, "
                                 "draft_json, data_json, position) values (?, ?, ?, ?, ?)"));
        query.addBindValue(c.account);
        query.addBindValue(Text(c.json));
        query.addBindValue(Text(c.draft));
        query.addBindValue(Text(c.data));
        query.addBindValue(c.position);
        return Exec(query, error);
    });
}

db::QueryPtr RemoveConversation(const QString &account)
{
    return Make([account](QSqlDatabase &database, QString &error) {
        for (const char *text : { "delete from conversation where account = ?",
                 "delete from message where chat = ?" }) {
            QSqlQuery query(database);
            query.prepare(QLatin1String(text));
            query.addBindValue(account);
            // The first failing statement ends the run, so messages are not touched when deleting
            // the conversation row fails.
            if (!Exec(query, error))
                return false;
        }
        return true;
    });
}

QJsonArray LoadConversations(QSqlDatabase &database)
{
    QJsonArray list;
    QSqlQuery query(database);
    // Account breaks ties between equal positions, which keeps the order stable. A failed select
    // gives the same empty list as an empty table.
    if (!query.exec(QStringLiteral("select account, json, draft_json, data_json, position from "
                                   "conversation order by position, account")))
        return list;
    while (query.next()) {
        list.append(QJsonObject { { QStringLiteral("account"), query.value(0).toString() },
            { QStringLiteral("json"), Value(query.value(1)).toObject() },
            { QStringLiteral("draft"), Value(query.value(2)).toObject() },
            { QStringLiteral("data"), Value(query.value(3)) },
            { QStringLiteral("position"), query.value(4).toInt() } });
    }
    return list;
}

} // namespace ks::chat::impl::store
