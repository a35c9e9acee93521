#pragma once

#include "kschat/db/query.h"
#include "kschat/kschat_export.h"

namespace ks::chat::db {

/// Writes a user's status into the user table. Values are bound, never spliced into SQL.
class KSCHAT_EXPORT StoreUserStatusQuery final : public Query
{
public:
    /// lastSeen: milliseconds since 1970-01-01 UTC written in decimal.
    StoreUserStatusQuery(
        const QString &account, int status, const QString &text, const QString &lastSeen);

    bool Run(QSqlDatabase &database) override;

private:
    QString m_account;
    int m_status;
    QString m_text;
    QString m_lastSeen;
};

} // namespace ks::chat::db
