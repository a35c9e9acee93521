#include "settings/storage/storage.h"

#include <QtCore/QThread>

namespace {

void registerDeferredQueryType()
{
    // The queued call names the argument type by exactly this text.
    static const int id = qRegisterMetaType<QSharedPointer<Private::AbstractDeferredQuery>>(
        "QSharedPointer<Private::AbstractDeferredQuery>");
    Q_UNUSED(id);
}

} // namespace

Storage::Storage(QObject *parent)
    : QObject(parent)
{
    registerDeferredQueryType();
}

Storage::~Storage()
{
    if (m_worker)
        m_worker->deleteLater();
}

Storage *Storage::instance()
{
    static Storage storage;
    return &storage;
}

void Storage::setThread(QThread *thread)
{
    if (m_ready)
        return;
    // Without a thread the worker would run on the caller's, where the database connection
    // is not usable; stay not ready so that a real hand-over can still come.
    if (!thread)
        return;
    if (!m_worker) {
        auto *worker = new Private::StorageWorker;
        connect(thread, &QThread::finished, worker, &QObject::deleteLater);
        worker->moveToThread(thread);
        m_worker = worker;
    }
    m_ready = true;
    emit readyChanged(true);
}

void Storage::exec(const QString &sql, const QVariantList &values,
    const QSharedPointer<Private::AbstractDeferredQuery> &deferred)
{
    Private::StorageWorker *worker = m_worker.data();
    if (!worker)
        return;
    QMetaObject::invokeMethod(
        worker, [worker, sql, values, deferred] { worker->execImpl(sql, values, deferred); },
        Qt::QueuedConnection);
}
