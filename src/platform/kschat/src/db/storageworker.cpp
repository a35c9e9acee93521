#include "db/storageworker.h"

#include "db/schema.h"
#include "kschat/tools/files.h"
#include "logging.h"

#include <QtCore/QDateTime>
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

bool StorageWorker::Open(const QString &path, QString &error, QString *setAside)
{
    bool damaged = false;
    if (OpenOnce(path, error, damaged))
        return true;
    if (!damaged)
        return false;
    // Unreadable as a database: kept aside for whoever wants to look, and a fresh one
    // started, so that the chats have a local store again from this start on.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, aside))
        return false;
    for (const char *suffix : { "-wal", "-shm", "-journal" }) {
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            QFile::rename(path + QLatin1String(suffix), aside + QLatin1String(suffix));
    }
    qCWarning(lcChatStorage) << "the chat database was damaged (" << error << "); kept as" << aside;
    error.clear();
    if (!OpenOnce(path, error, damaged))
        return false;
    if (setAside)
        *setAside = aside;
    return true;
}

bool StorageWorker::OpenOnce(const QString &path, QString &error, bool &damaged)
{
    damaged = false;
    error.clear();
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
    // The first read of the schema meets a file that is no database, or a broken one.
    QSqlQuery probe(m_database);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        const QString code = probe.lastError().nativeErrorCode();
        damaged = code == QLatin1String("26") || code == QLatin1String("11"); // not a db, corrupt
        error = probe.lastError().text();
        probe = QSqlQuery();
        Close();
        return false;
    }
    probe = QSqlQuery();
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
