#include "settings/storage/storageworker.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace Private {

StorageWorker::StorageWorker(QObject *parent)
    : QObject(parent)
{
}

void StorageWorker::execImpl(const QString &sql, const QVariantList &values,
    const QSharedPointer<Private::AbstractDeferredQuery> &deferred)
{
    if (!deferred)
        return;

    // An empty database handle selects the process's default connection of this thread.
    QSqlQuery query { QString(), QSqlDatabase() };
    // Mappers read each row once, front to back: no cache of every row behind them.
    query.setForwardOnly(true);
    bool ok = query.prepare(sql);
    if (ok) {
        for (const QVariant &value : values)
            query.addBindValue(value, QSql::In);
        ok = query.exec();
    }
    if (ok)
        deferred->resolve(query);
    else
        deferred->reject();
}

} // namespace Private
