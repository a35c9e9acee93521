#pragma once

#include "kschat/db/query.h"
#include "kschat/kschat_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QVariant>

#include <functional>

class QSqlDatabase;

namespace ks::chat::db {

class StorageWorker;

/// The chat database of one profile. It is opened as Qt's default SQL connection of the
/// storage thread, which runs every query in order. The object itself lives on the GUI
/// thread, and none of its calls but Flush waits for the storage thread.
class KSCHAT_EXPORT Storage : public QObject
{
    Q_OBJECT

public:
    using Reader = std::function<QVariant(QSqlDatabase &)>;
    using ReadHandler = std::function<void(const QVariant &)>;
    using DoneHandler = std::function<void(bool ok, const QString &error)>;

    explicit Storage(QObject *parent = nullptr);
    ~Storage() override;

    bool IsReady() const { return m_ready; }
    QString GetPath() const { return m_path; }
    QPointer<QThread> GetThread() const;

    /// Opens (creating when needed) the database file; storageOpenSuccessed or
    /// storageOpenFailed follows. A store already open is closed first.
    void Open(const QString &path);
    /// Closes the database after the queued work ran, without waiting for it: storageClosed
    /// follows once it is closed. A later Open of the same file (by any storage) opens it
    /// only after this close.
    void Close();

    /// Queues the query; done (optional) runs on context's thread unless context is gone.
    void Execute(QueryPtr query, QObject *context = nullptr, DoneHandler done = {});
    /// Runs reader on the storage thread and hands its result to handler on context's thread.
    void Read(Reader reader, QObject *context, ReadHandler handler);
    /// Blocks until every query queued so far has run (for tests and worker threads; the
    /// GUI thread never calls it).
    void Flush();

signals:
    void storageOpenSuccessed(const QString &path);
    void storageOpenFailed(const QString &error);
    /// The file was no database (or a broken one): it was kept as aside and a fresh one
    /// opened in its place. Before the open's own signal.
    void storageSetAside(const QString &path, const QString &aside);
    void storageClosed();

private:
    void OnOpened(bool ok, const QString &path, const QString &error);

    QThread *m_thread; // outlives the object until the last close has run
    StorageWorker *m_worker = nullptr;
    QString m_path;
    quint64 m_serial = 0;
    bool m_ready = false;
};

/// Blocks until every storage destroyed so far has run the work queued before its end: its
/// open, writes and close. That work otherwise finishes on its own thread, and the end of the
/// application waits for it; call it on the GUI thread before removing a profile folder or
/// changing the process environment, which an open still on its way would race (tests).
KSCHAT_EXPORT void WaitForDestroyedStorages();

} // namespace ks::chat::db
