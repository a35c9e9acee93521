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
    /// holds the default); false with error on failure. A file that is no database (or a
    /// broken one) is moved aside, its new name in setAside, and a fresh one opened.
    bool Open(const QString &path, QString &error, QString *setAside = nullptr);
    void Close();
    bool IsOpen() const { return m_database.isOpen(); }
    QSqlDatabase &Database() { return m_database; }

private:
    bool OpenOnce(const QString &path, QString &error, bool &damaged);

    QSqlDatabase m_database;
    QString m_connection;
};

} // namespace ks::chat::db
