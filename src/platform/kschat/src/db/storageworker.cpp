#include "db/storageworker.h"

#include "db/schema.h"
#include "kschat/tools/files.h"
#include "logging.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace ks::chat::db {

namespace {

// Choosing a connection name and adding it must be one step: storages of several sessions
// open on their own threads at the same time.
QMutex &ConnectionsMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

bool StorageWorker::Open(const QString &path, QString &error)
{
    Close();
    // The store is the user's alone: every folder made for it is owner-only.
    if (!tools::Files::MakePrivateFolder(QFileInfo(path).absolutePath())) {
        error = QStringLiteral("cannot create the folder of ") + path;
        return false;
    }
    // SQLite gives its journal files the database's mode: an owner-only file from the start,
    // and one an older version left readable to others narrowed.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    for (const QString &file : { path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"),
             path + QStringLiteral("-journal") }) {
        if (QFileInfo(file).isFile())
            QFile::setPermissions(file, ownerOnly);
    }
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.setPermissions(ownerOnly);
    }
    {
        QMutexLocker locker(&ConnectionsMutex());
        m_connection = QString::fromLatin1(QSqlDatabase::defaultConnection);
        if (QSqlDatabase::contains(m_connection)) {
            // Another session's storage still holds the default connection. Nothing is
            // logged: several sessions in one process are normal, and this runs on the
            // storage thread, whose messages can race a test's change of data row.
            m_connection = QStringLiteral("kschat-%1").arg(quintptr(this), 0, 16);
        }
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    }
    m_database.setDatabaseName(path);
    if (!m_database.open()) {
        error = m_database.lastError().text();
        Close();
        return false;
    }
    QSqlQuery(m_database).exec(QStringLiteral("pragma journal_mode = wal"));
    if (!CreateSchema(m_database, error)) {
        Close();
        return false;
    }
    return true;
}

void StorageWorker::Close()
{
    if (m_connection.isEmpty())
        return;
    m_database.close();
    m_database = QSqlDatabase();
    QMutexLocker locker(&ConnectionsMutex());
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

} // namespace ks::chat::db
