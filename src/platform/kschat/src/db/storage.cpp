#include "kschat/db/storage.h"

#include "common/logger/logger.h"
#include "db/storageworker.h"

#include <QtCore/QPointer>

KS_LOG_CATEGORY("chat.storage");

namespace ks::chat::db {

Storage::Storage(QObject *parent)
    : QObject(parent)
    , m_worker(new StorageWorker)
{
    m_thread.setObjectName(QStringLiteral("kschat-storage"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

Storage::~Storage()
{
    Close();
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

QPointer<QThread> Storage::GetThread() const
{
    return QPointer<QThread>(const_cast<QThread *>(&m_thread));
}

void Storage::Open(const QString &path)
{
    if (m_ready || !m_path.isEmpty())
        Close();
    m_path = path;
    const quint64 serial = ++m_serial;
    StorageWorker *worker = m_worker;
    QMetaObject::invokeMethod(m_worker, [this, worker, path, serial]() {
        QString error;
        const bool ok = worker->Open(path, error);
        QMetaObject::invokeMethod(
            this,
            [this, ok, path, error, serial]() {
                if (serial == m_serial)
                    OnOpened(ok, path, error);
            },
            Qt::QueuedConnection);
    });
}

void Storage::OnOpened(bool ok, const QString &path, const QString &error)
{
    if (!ok) {
        LOG_ERROR() << "cannot open the chat database:" << error;
        m_path.clear();
        emit storageOpenFailed(error);
        return;
    }
    m_ready = true;
    LOG_INFO() << "chat database open";
    emit storageOpenSuccessed(path);
}

void Storage::Close()
{
    const bool wasOpen = m_ready;
    ++m_serial; // an open still on its way is void now
    m_ready = false;
    m_path.clear();
    StorageWorker *worker = m_worker;
    if (m_thread.isRunning() && QThread::currentThread() != &m_thread)
        QMetaObject::invokeMethod(
            m_worker, [worker]() { worker->Close(); }, Qt::BlockingQueuedConnection);
    if (wasOpen)
        emit storageClosed();
}

void Storage::Execute(QueryPtr query, QObject *context, DoneHandler done)
{
    if (!query)
        return;
    QPointer<QObject> guard(context);
    const bool wantsAnswer = bool(done);
    StorageWorker *worker = m_worker;
    QMetaObject::invokeMethod(m_worker, [this, worker, query, guard, done, wantsAnswer]() {
        bool ok = false;
        QString error = QStringLiteral("chat database is not open");
        if (worker->IsOpen()) {
            ok = query->Run(worker->Database());
            error = ok ? QString() : query->LastError();
        }
        if (!ok)
            LOG_ERROR() << "query failed:" << error;
        if (!wantsAnswer)
            return;
        QMetaObject::invokeMethod(
            this,
            [guard, done, ok, error]() {
                if (guard)
                    done(ok, error);
            },
            Qt::QueuedConnection);
    });
}

void Storage::Read(Reader reader, QObject *context, ReadHandler handler)
{
    QPointer<QObject> guard(context);
    StorageWorker *worker = m_worker;
    QMetaObject::invokeMethod(m_worker, [this, worker, reader, guard, handler]() {
        QVariant result;
        if (worker->IsOpen())
            result = reader(worker->Database());
        QMetaObject::invokeMethod(
            this,
            [guard, handler, result]() {
                if (guard)
                    handler(result);
            },
            Qt::QueuedConnection);
    });
}

void Storage::Flush()
{
    if (QThread::currentThread() == &m_thread)
        return;
    QMetaObject::invokeMethod(
        m_worker, []() {}, Qt::BlockingQueuedConnection);
}

} // namespace ks::chat::db
