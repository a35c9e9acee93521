#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QVariantList>

#include <QtPromise/QtPromise>

#include <functional>
#include <type_traits>

#include "settings/storage/deferredquery.h"
#include "settings/storage/storageworker.h"

#include <settings/kssettings_export.h>

class QSqlQuery;
class QThread;

/// Runs SQL on the thread that owns the process's default database connection, so that the
/// caller's thread never blocks. Used from the user-interface thread only.
class KSSETTINGS_EXPORT Storage : public QObject
{
    Q_OBJECT

public:
    /// The reason of a query made while there is no worker.
    static constexpr const char *NotReadyReason = "storage is not ready";

    explicit Storage(QObject *parent = nullptr);
    ~Storage() override;

    /// The process's storage, created on first use.
    static Storage *instance();

    bool isReady() const { return m_ready; }

    /// Hands the storage thread over once: the worker moves there and the storage becomes
    /// ready. Later calls, and a null thread, change nothing.
    void setThread(QThread *thread);
    void start(QThread *thread) { setThread(thread); }

    /// Runs `sql` with `values` bound in order to its positional placeholders on the storage
    /// thread, where `mapper` reads the executed query. The promise rejects with
    /// NotReadyReason (a const char *) when there is no worker, and with
    /// QtPromise::QPromiseUndefinedException when the query fails.
    template<typename Mapper,
        typename = std::enable_if_t<std::is_invocable_v<Mapper &, QSqlQuery &>>>
    auto exec(const QString &sql, const QVariantList &values, Mapper mapper)
    {
        using T = std::decay_t<std::invoke_result_t<Mapper &, QSqlQuery &>>;
        if (!m_worker)
            return QtPromise::QPromise<T>::reject(NotReadyReason);
        auto deferred = QSharedPointer<Private::DeferredQuery<T>>::create();
        QtPromise::QPromise<T> promise =
            deferred->promise(typename Private::DeferredQuery<T>::Mapper(std::move(mapper)));
        exec(sql, values, deferred);
        return promise;
    }

    /// The same, with the result type named.
    template<typename T>
    QtPromise::QPromise<T> query(
        const QString &sql, const QVariantList &values, std::function<T(QSqlQuery &)> mapper)
    {
        return exec(sql, values, std::move(mapper));
    }

    /// Queues one query for the worker; without a worker nothing is queued and `deferred`,
    /// once released, rejects its promise.
    void exec(const QString &sql, const QVariantList &values,
        const QSharedPointer<Private::AbstractDeferredQuery> &deferred);

signals:
    void readyChanged(bool ready);

private:
    bool m_ready = false;
    QPointer<Private::StorageWorker> m_worker;
};
