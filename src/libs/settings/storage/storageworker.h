#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QVariantList>

#include "settings/storage/abstractdeferredquery.h"

#include <settings/kssettings_export.h>

namespace Private {

/// Runs the storage's queries on the thread that owns the default database connection.
class KSSETTINGS_EXPORT StorageWorker : public QObject
{
    Q_OBJECT

public:
    explicit StorageWorker(QObject *parent = nullptr);

    /// Runs one query on the default connection and completes `deferred` with it. On the
    /// worker's own thread only.
    void execImpl(const QString &sql, const QVariantList &values,
        const QSharedPointer<Private::AbstractDeferredQuery> &deferred);
};

} // namespace Private
