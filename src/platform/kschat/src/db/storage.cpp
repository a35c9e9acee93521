#include "kschat/db/storage.h"

#include "db/storageworker.h"
#include "logging.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <algorithm>
#include <chrono>
#include <future>

namespace ks::chat::db {

namespace {

// Closing runs on the storage threads, so the GUI thread never waits for it. A later open
// waits (on its own storage thread) for the closes still running, so that it reads what they
// wrote and gets Qt's default connection back; the threads of destroyed storages are kept
// until they have ended.
struct Closings
{
    QMutex mutex;
    QList<std::shared_future<void>> running;
    QSet<QThread *> threads;
};

Closings &TheClosings()
{
    static Closings closings;
    return closings;
}

bool IsDone(const std::shared_future<void> &future)
{
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<std::promise<void>> StartClosing()
{
    auto done = std::make_shared<std::promise<void>>();
    Closings &closings = TheClosings();
    QMutexLocker locker(&closings.mutex);
    closings.running.erase(std::remove_if(closings.running.begin(), closings.running.end(), IsDone),
        closings.running.end());
    closings.running.append(done->get_future().share());
    return done;
}

QList<std::shared_future<void>> RunningCloses()
{
    Closings &closings = TheClosings();
    QMutexLocker locker(&closings.mutex);
    return closings.running;
}

// Keeps the thread of a destroyed storage until it has run its last close.
void Retire(QThread *thread)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) {
        // Past the application's end the queued close may never be delivered: stop the loop
        // and never hang the program's exit on it (the database keeps what it committed).
        thread->quit();
        if (thread->wait(QDeadlineTimer(5000)))
            delete thread;
        return;
    }
    static const bool registered = [] {
        // At the application's end: the stores still closing finish their writes first.
        qAddPostRoutine(WaitForDestroyedStorages);
        return true;
    }();
    Q_UNUSED(registered)
    Closings &closings = TheClosings();
    {
        QMutexLocker locker(&closings.mutex);
        closings.threads.insert(thread);
    }
    // Guarded: WaitForDestroyedStorages may have deleted the thread before this runs, and a
    // new thread may have taken its address since.
    QObject::connect(
        thread, &QThread::finished, application,
        [guard = QPointer<QThread>(thread)] {
            QThread *const thread = guard.data();
            if (!thread)
                return;
            Closings &closings = TheClosings();
            QMutexLocker locker(&closings.mutex);
            if (closings.threads.remove(thread)) {
                thread->wait();
                delete thread;
            }
        },
        Qt::QueuedConnection);
}

// Runs f on the GUI thread while the storage lives. Called on the storage thread: the storage
// may be destroyed meanwhile, so it is only looked at on the GUI thread, where it dies.
template<typename F>
void PostHome(const QPointer<Storage> &self, F f)
{
    if (self.isNull())
        return;
    QObject *home = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        home ? home : self.data(),
        [self, f]() {
            if (self)
                f(self.data());
        },
        Qt::QueuedConnection);
}

} // namespace

void WaitForDestroyedStorages()
{
    Closings &closings = TheClosings();
    QSet<QThread *> threads;
    {
        QMutexLocker locker(&closings.mutex);
        threads.swap(closings.threads);
    }
    for (QThread *thread : std::as_const(threads)) {
        thread->wait();
        delete thread;
    }
}

Storage::Storage(QObject *parent)
    : QObject(parent)
    , m_thread(new QThread)
    , m_worker(new StorageWorker)
{
    m_thread->setObjectName(QStringLiteral("kschat-storage"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

Storage::~Storage()
{
    ++m_serial;
    auto done = StartClosing();
    StorageWorker *worker = m_worker;
    QThread *thread = m_thread;
    QMetaObject::invokeMethod(m_worker, [worker, done, thread]() {
        worker->Close();
        delete worker;
        done->set_value();
        thread->quit();
    });
    Retire(m_thread);
}

QPointer<QThread> Storage::GetThread() const
{
    return QPointer<QThread>(m_thread);
}

void Storage::Open(const QString &path)
{
    if (m_ready || !m_path.isEmpty())
        Close();
    m_path = path;
    const quint64 serial = ++m_serial;
    StorageWorker *worker = m_worker;
    const QList<std::shared_future<void>> closing = RunningCloses();
    QPointer<Storage> self(this);
    QMetaObject::invokeMethod(m_worker, [self, worker, path, serial, closing]() {
        for (const std::shared_future<void> &close : closing)
            close.wait(); // another store is still writing, maybe to this file
        QString error;
        QString setAside;
        const bool ok = worker->Open(path, error, &setAside);
        PostHome(self, [ok, path, error, setAside, serial](Storage *storage) {
            if (serial != storage->m_serial)
                return;
            if (!setAside.isEmpty())
                emit storage->storageSetAside(path, setAside);
            storage->OnOpened(ok, path, error);
        });
    });
}

void Storage::OnOpened(bool ok, const QString &path, const QString &error)
{
    if (!ok) {
        qCCritical(lcChatStorage) << "cannot open the chat database:" << error;
        m_path.clear();
        emit storageOpenFailed(error);
        return;
    }
    m_ready = true;
    qCInfo(lcChatStorage) << "chat database open";
    emit storageOpenSuccessed(path);
}

void Storage::Close()
{
    const bool wasOpen = m_ready;
    ++m_serial; // an open still on its way is void now
    m_ready = false;
    auto done = StartClosing();
    m_path.clear();
    StorageWorker *worker = m_worker;
    QPointer<Storage> self(this);
    QMetaObject::invokeMethod(m_worker, [self, worker, done, wasOpen]() {
        worker->Close();
        done->set_value();
        if (wasOpen)
            PostHome(self, [](Storage *storage) { emit storage->storageClosed(); });
    });
}

void Storage::Execute(QueryPtr query, QObject *context, DoneHandler done)
{
    if (!query)
        return;
    QPointer<QObject> guard(context);
    const bool wantsAnswer = bool(done);
    StorageWorker *worker = m_worker;
    QPointer<Storage> self(this);
    QMetaObject::invokeMethod(m_worker, [self, worker, query, guard, done, wantsAnswer]() {
        bool ok = false;
        QString error = QStringLiteral("chat database is not open");
        if (worker->IsOpen()) {
            ok = query->Run(worker->Database());
            error = ok ? QString() : query->LastError();
        }
        if (!ok)
            qCCritical(lcChatStorage) << "query failed:" << error;
        if (!wantsAnswer)
            return;
        PostHome(self, [guard, done, ok, error](Storage *) {
            if (guard)
                done(ok, error);
        });
    });
}

void Storage::Read(Reader reader, QObject *context, ReadHandler handler)
{
    QPointer<QObject> guard(context);
    StorageWorker *worker = m_worker;
    QPointer<Storage> self(this);
    QMetaObject::invokeMethod(m_worker, [self, worker, reader, guard, handler]() {
        QVariant result;
        if (worker->IsOpen())
            result = reader(worker->Database());
        PostHome(self, [guard, handler, result](Storage *) {
            if (guard)
                handler(result);
        });
    });
}

void Storage::Flush()
{
    if (QThread::currentThread() == m_thread)
        return;
    QMetaObject::invokeMethod(
        m_worker, []() {}, Qt::BlockingQueuedConnection);
}

} // namespace ks::chat::db
