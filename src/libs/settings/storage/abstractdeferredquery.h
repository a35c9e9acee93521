#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QSharedPointer>

#include <settings/kssettings_export.h>

class QSqlQuery;

namespace Private {

/// The completion of one queued storage query; called on the storage thread.
class KSSETTINGS_EXPORT AbstractDeferredQuery
{
public:
    virtual ~AbstractDeferredQuery() = default;
    /// The query ran; it is positioned before its first row.
    virtual void resolve(QSqlQuery &query) = 0;
    /// Preparing or executing the query failed.
    virtual void reject() = 0;
};

} // namespace Private

Q_DECLARE_METATYPE(QSharedPointer<Private::AbstractDeferredQuery>)
