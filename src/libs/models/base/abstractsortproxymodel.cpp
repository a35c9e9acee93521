/*
 * Passes a web API list model's client, busy state and row count through a sorting proxy. Client
 * changes are forwarded to the source, whose signals then come back out as the proxy's own, so no
 * second copy of that state is kept. The count signal is wired separately, each time a source
 * model is set.
 */
#include "models/base/abstractsortproxymodel.h"

namespace Models {

AbstractSortProxyModel::AbstractSortProxyModel(AbstractChatApiModel *source, QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // During construction this virtual call runs this class's version, which also wires the count
    // signal.
    setSourceModel(source);
    if (!source)
        return;
    // From here on the proxy deletes the source with itself.
    source->setParent(this);
    connect(source, &AbstractDataModel::busyChanged, this, &AbstractSortProxyModel::busyChanged);
    connect(
        source, &AbstractChatApiModel::clientChanged, this, &AbstractSortProxyModel::clientChanged);
}

AbstractChatApiModel *AbstractSortProxyModel::chatApiSource() const
{
    // Gives null for no source or one of another type; the accessors then fall back to null, false
    // or no action.
    return qobject_cast<AbstractChatApiModel *>(sourceModel());
}

ChatApi::Client *AbstractSortProxyModel::client() const
{
    const AbstractChatApiModel *source = chatApiSource();
    return source ? source->client() : nullptr;
}

bool AbstractSortProxyModel::busy() const
{
    const AbstractChatApiModel *source = chatApiSource();
    return source && source->busy();
}

int AbstractSortProxyModel::count() const
{
    return sourceModel() ? sourceModel()->rowCount() : 0;
}

void AbstractSortProxyModel::setClient(ChatApi::Client *client)
{
    if (AbstractChatApiModel *source = chatApiSource())
        source->setClient(client);
}

void AbstractSortProxyModel::setSourceModel(QAbstractItemModel *source)
{
    // Removes just the stored count connections, so a replaced source no longer reports counts
    // here and the base class's wiring is left to the base class.
    for (const QMetaObject::Connection &connection : std::as_const(m_countConnections))
        disconnect(connection);
    m_countConnections.clear();
    // The base connects its own handlers first, so with direct connections its row mapping is
    // updated before countChanged goes out.
    QSortFilterProxyModel::setSourceModel(source);
    if (!source)
        return;
    m_countConnections = {
        connect(
            source, &QAbstractItemModel::rowsInserted, this, &AbstractSortProxyModel::countChanged),
        connect(
            source, &QAbstractItemModel::rowsRemoved, this, &AbstractSortProxyModel::countChanged),
        connect(
            source, &QAbstractItemModel::modelReset, this, &AbstractSortProxyModel::countChanged),
        connect(source, &QAbstractItemModel::layoutChanged, this,
            &AbstractSortProxyModel::countChanged),
    };
}

} // namespace Models
