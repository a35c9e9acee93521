#include "models/selection/selecteditemsproxymodel.h"

namespace Models {

namespace {
constexpr int SelectedItemsRole = Qt::CheckStateRole;
}

SelectedItemsProxyModel::SelectedItemsProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    const auto recount = [this] { emit countChanged(rowCount()); };
    connect(this, &QAbstractItemModel::rowsInserted, this, recount);
    connect(this, &QAbstractItemModel::rowsRemoved, this, recount);
    connect(this, &QAbstractItemModel::modelReset, this, recount);
}

QVariant SelectedItemsProxyModel::get(int row, const QByteArray &roleName) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const int role = roleNames().key(roleName, -1);
    if (role < 0)
        return {};
    return index(row, 0).data(role);
}

void SelectedItemsProxyModel::deselect(int row)
{
    if (row < 0 || row >= rowCount() || !sourceModel())
        return;
    sourceModel()->setData(mapToSource(index(row, 0)), false, SelectedItemsRole);
}

bool SelectedItemsProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (!sourceModel())
        return false;
    const QModelIndex source = sourceModel()->index(sourceRow, 0);
    return source.isValid() && source.data(SelectedItemsRole).toBool();
}

} // namespace Models
