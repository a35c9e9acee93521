#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QString>

#include <memory>

class QSqlDatabase;

namespace ks::chat::db {

/// A unit of work on the chat database, run on the storage thread with its default
/// connection.
class KSCHAT_EXPORT Query
{
public:
    virtual ~Query();

    /// Runs the work; false (with LastError) when it failed.
    virtual bool Run(QSqlDatabase &database) = 0;
    QString LastError() const { return m_lastError; }

protected:
    void SetLastError(const QString &error) { m_lastError = error; }

private:
    QString m_lastError;
};

using QueryPtr = std::shared_ptr<Query>;

} // namespace ks::chat::db
