/*
 * Supplies the shared state of the list models: a busy flag, a more-data flag and a count signal
 * driven by the model's own row signals. Emptying goes through reset, which wraps the subclass's
 * clear.
 */
#include "models/base/abstractdatamodel.h"

namespace Models {

AbstractDataModel::AbstractDataModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // The count is read when a row signal fires, so subclasses need not emit countChanged for
    // insertions, removals or resets.
    const auto announceCount = [this] { emit countChanged(rowCount()); };
    connect(this, &QAbstractItemModel::rowsInserted, this, announceCount);
    connect(this, &QAbstractItemModel::rowsRemoved, this, announceCount);
    connect(this, &QAbstractItemModel::modelReset, this, announceCount);
}

QVariant AbstractDataModel::data(const QModelIndex &index, const QByteArray &roleName) const
{
    if (!index.isValid())
        return {};
    // Finds the role by its name; the fallback 0 is Qt::DisplayRole.
    return data(index, roleNames().key(roleName, 0));
}

QModelIndex AbstractDataModel::get(int row) const
{
    return index(row, 0);
}

bool AbstractDataModel::canFetchMore(const QModelIndex &) const
{
    return m_canFetchMore;
}

void AbstractDataModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

void AbstractDataModel::reset()
{
    beginResetModel();
    clear();
    endResetModel();
}

} // namespace Models
