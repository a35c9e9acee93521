#pragma once

#include <QtCore/QObject>
#include <QtSql/QSqlDatabase>

namespace ks::chat::db {

/// Lives on the storage thread and owns the database connection there.
class StorageWorker : public QObject
{
    Q_OBJECT

public:
    StorageWorker() = default;

    /// Opens path as the thread's default connection (or a named one when another storage
    /// holds the default); false with error on failure.
    bool Open(const QString &path, QString &error);
    void Close();
    bool IsOpen() const { return m_database.isOpen(); }
    QSqlDatabase &Database() { return m_database; }

private:
    QSqlDatabase m_database;
    QString m_connection;
};

} // namespace ks::chat::db
