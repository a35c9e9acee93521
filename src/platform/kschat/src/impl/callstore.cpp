/*
 * Writes the call history to the call_history and call_history_state tables and reads it back as
 * one JSON value. The writers do no database work when called: they hand Make a lambda that later
 * gets the database, returns false at the first statement that fails and leaves the reason in
 * error. LoadCalls works at once on the connection it is given, and takes what it returns from the
 * stored JSON, not from the other columns.
 */
#include "impl/callstore.h"

#include "impl/callhistory.h"
#include "impl/store.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace ks::chat::impl::store {

db::QueryPtr SaveCalls(const QList<QJsonObject> &calls, bool replace)
{
    // The list is captured by value, so the lambda does not depend on the caller's list still
    // existing when it runs.
    return Make([calls, replace](QSqlDatabase &database, QString &error) {
        // Deleting first means that replace with an empty list empties the table. The state table
        // is left alone; ClearCalls empties both.
        if (replace && !ExecText(database, QStringLiteral("delete from call_history"), error))
            return false;
        for (const QJsonObject &call : calls) {
            QSqlQuery query(database);
            // An existing row is overwritten when it collides on a unique key, so saving a call
            // again updates it instead of failing.
            query.prepare(QStringLiteral("insert or replace into call_history (call_key, sid, "
                                         "time, json) values (?, ?, ?, ?)"));
            query.addBindValue(calls::Key(call));
            query.addBindValue(calls::Sid(call));
            query.addBindValue(calls::TimeMs(call));
            query.addBindValue(
                QString::fromUtf8(QJsonDocument(call).toJson(QJsonDocument::Compact)));
            if (!Exec(query, error))
                return false;
        }
        return true;
    });
}

db::QueryPtr RemoveCalls(const QStringList &keys)
{
    return Make([keys](QSqlDatabase &database, QString &error) {
        // An empty key list runs no statement and succeeds, and a key without a row is no error
        // either.
        for (const QString &key : keys) {
            QSqlQuery query(database);
            query.prepare(QStringLiteral("delete from call_history where call_key = ?"));
            query.addBindValue(key);
            if (!Exec(query, error))
                return false;
        }
        return true;
    });
}

db::QueryPtr SaveCallState(const QMap<QString, QString> &values)
{
    return Make([values](QSqlDatabase &database, QString &error) {
        // Keys not in the map keep their stored values, so a caller can set a single value.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            QSqlQuery query(database);
            query.prepare(QStringLiteral(
                "insert or replace into call_history_state (key, value) values (?, ?)"));
            query.addBindValue(it.key());
            query.addBindValue(it.value());
            if (!Exec(query, error))
                return false;
        }
        return true;
    });
}

db::QueryPtr ClearCalls()
{
    return Make([](QSqlDatabase &database, QString &error) {
        // The state is deleted only after the calls were, because && stops at a failure.
        return ExecText(database, QStringLiteral("delete from call_history"), error) &&
            ExecText(database, QStringLiteral("delete from call_history_state"), error);
    });
}

QVariant LoadCalls(QSqlDatabase &database)
{
    QJsonObject state;
    QSqlQuery values(database);
    // A failed select leaves the state empty and loading goes on with the calls.
    if (values.exec(QStringLiteral("select key, value from call_history_state"))) {
        while (values.next())
            state.insert(values.value(0).toString(), values.value(1).toString());
    }
    QList<QJsonObject> list;
    QSqlQuery query(database);
    if (query.exec(QStringLiteral("select json from call_history"))) {
        while (query.next()) {
            const QJsonObject call = ParseObject(query.value(0));
            // Rows that do not hold a call message are dropped here, before the sort compares
            // them.
            if (calls::IsCallMessage(call))
                list.append(call);
        }
    }
    // The select names no order, so the history order comes from this sort alone.
    std::sort(list.begin(), list.end(), calls::GoesBefore);
    QJsonArray sorted;
    for (const QJsonObject &call : std::as_const(list))
        sorted.append(call);
    return QJsonObject { { QStringLiteral("state"), state }, { QStringLiteral("calls"), sorted } };
}

} // namespace ks::chat::impl::store
