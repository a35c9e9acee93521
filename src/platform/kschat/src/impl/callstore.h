#pragma once

#include "kschat/db/query.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QVariant>

class QSqlDatabase;

namespace ks::chat::impl::store {

/// Writes the calls (replacing every stored call first when replace is set).
db::QueryPtr SaveCalls(const QList<QJsonObject> &calls, bool replace);
db::QueryPtr RemoveCalls(const QStringList &keys);
/// Sets values of the history's state: "account", "missed", "more", "seenUntil".
db::QueryPtr SaveCallState(const QMap<QString, QString> &values);
/// Empties the history and its state.
db::QueryPtr ClearCalls();

/// {"state": {key: value}, "calls": [message JSON]} in history order.
QVariant LoadCalls(QSqlDatabase &database);

} // namespace ks::chat::impl::store
