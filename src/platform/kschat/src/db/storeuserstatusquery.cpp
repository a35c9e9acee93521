/*
 * Writes a user's status, status text and last-seen time to the existing row of the account in the
 * user table.
 */
#include "kschat/db/storeuserstatusquery.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace ks::chat::db {

StoreUserStatusQuery::StoreUserStatusQuery(
    const QString &account, int status, const QString &text, const QString &lastSeen)
    : m_account(account)
    , m_status(status)
    , m_text(text)
    , m_lastSeen(lastSeen)
{
}

bool StoreUserStatusQuery::Run(QSqlDatabase &database)
{
    bool ok = false;
    const qint64 lastSeen = m_lastSeen.toLongLong(&ok, 10);
    QSqlQuery query(database);
    // An update, not an insert: an account without a row changes nothing and still counts as
    // success.
    query.prepare(QStringLiteral("update user set status_type = ?, text = ?, status_last_seen = ? "
                                 "where account = ?"));
    query.addBindValue(m_status);
    query.addBindValue(m_text);
    // Text that is no decimal number is stored as 0: "1700" gives 1700, "" gives 0.
    query.addBindValue(ok ? lastSeen : 0);
    query.addBindValue(m_account);
    if (!query.exec()) {
        SetLastError(query.lastError().text());
        return false;
    }
    return true;
}

} // namespace ks::chat::db
