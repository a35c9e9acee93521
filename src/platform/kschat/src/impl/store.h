#pragma once

#include "kschat/db/query.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QVariant>

#include <functional>

class QSqlDatabase;
class QSqlQuery;

namespace ks::chat::impl::store {

/// A query made of a function; the function runs inside one transaction.
class FunctionQuery final : public db::Query
{
public:
    using Work = std::function<bool(QSqlDatabase &, QString &)>;
    explicit FunctionQuery(Work work)
        : m_work(std::move(work))
    {
    }
    bool Run(QSqlDatabase &database) override;

private:
    Work m_work;
};

// Building blocks of the store's queries; a failed statement leaves the driver's text in error.
bool Exec(QSqlQuery &query, QString &error);
/// Prepares and runs a statement without bound values.
bool ExecText(QSqlDatabase &database, const QString &text, QString &error);
db::QueryPtr Make(FunctionQuery::Work work);
/// The queries run one after the other in one transaction: all of them are kept, or none.
db::QueryPtr Together(const QList<db::QueryPtr> &queries);
/// The object stored as JSON text in a column (empty when the text is no object).
QJsonObject ParseObject(const QVariant &text);

/// A user as the store keeps it: the service's record and the presence apart. The record is
/// the user's own (shared, not copied): merging thousands of them on the GUI thread to write
/// them copied and then freed every record there.
struct UserRecord
{
    QJsonObject user;
    QJsonObject status;
};

// Snapshots: each replaces the whole table with the given records.
db::QueryPtr SaveContacts(const QList<QJsonObject> &contacts);
db::QueryPtr SaveUsers(const QList<UserRecord> &users);
db::QueryPtr SaveRooms(const QList<QJsonObject> &rooms);
db::QueryPtr SaveProfile(const QString &account, const QJsonObject &profile);
db::QueryPtr SaveYellowPage(const QString &number, const QJsonObject &info);
/// Empties every table (another account signed in with this store).
db::QueryPtr ClearAll();

/// Reads the whole store: {"account", "profile", "contacts", "users", "rooms", "yellowPages"}.
QVariant LoadAll(QSqlDatabase &database);

} // namespace ks::chat::impl::store
