#include "models/selection/selectionproxymodel.h"

namespace Models {

SelectionProxyModel::SelectionProxyModel(QObject *parent)
    : QIdentityProxyModel(parent)
{
    // A removed or reset row's range turns invalid; it must stop counting against the cap.
    connect(this, &QAbstractItemModel::rowsRemoved, this, &SelectionProxyModel::dropStaleRanges);
    connect(this, &QAbstractItemModel::modelReset, this, &SelectionProxyModel::dropStaleRanges);
}

int SelectionProxyModel::selectionCount() const
{
    int count = 0;
    for (const QItemSelectionRange &range : m_selection) {
        if (range.isValid())
            ++count;
    }
    return count;
}

void SelectionProxyModel::dropStaleRanges()
{
    const int before = m_selection.size();
    m_selection.removeIf([](const QItemSelectionRange &range) { return !range.isValid(); });
    if (m_selection.size() != before)
        emit selectionCountChanged(selectionCount());
}

void SelectionProxyModel::setMaximumSelectionCount(int maximumSelectionCount)
{
    if (m_maximumSelectionCount == maximumSelectionCount)
        return;
    m_maximumSelectionCount = maximumSelectionCount;
    emit maximumSelectionCountChanged(m_maximumSelectionCount);
}

void SelectionProxyModel::deselectAll()
{
    beginResetModel();
    m_selection.clear();
    endResetModel();
    emit selectionCountChanged(0);
}

void SelectionProxyModel::select(int row)
{
    select(index(row, 0));
}

void SelectionProxyModel::select(const QModelIndex &index)
{
    if (index.isValid())
        setData(index, true, SelectedRole);
}

void SelectionProxyModel::deselect(int row)
{
    deselect(index(row, 0));
}

void SelectionProxyModel::deselect(const QModelIndex &index)
{
    if (index.isValid())
        setData(index, false, SelectedRole);
}

void SelectionProxyModel::toggle(int row)
{
    toggle(index(row, 0));
}

void SelectionProxyModel::toggle(const QModelIndex &index)
{
    if (index.isValid())
        setData(index, !index.data(SelectedRole).toBool(), SelectedRole);
}

QVariant SelectionProxyModel::data(const QModelIndex &index, int role) const
{
    if (role == SelectedRole)
        return index.isValid() && m_selection.contains(index);
    return QIdentityProxyModel::data(index, role);
}

bool SelectionProxyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != SelectedRole)
        return QIdentityProxyModel::setData(index, value, role);
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const bool selecting = value.toBool();
    if (selecting && m_maximumSelectionCount >= 1 && selectionCount() >= m_maximumSelectionCount)
        return false;
    m_selection.merge(QItemSelection(index, index),
        selecting ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    emit dataChanged(index, index, { SelectedRole });
    emit selectionCountChanged(selectionCount());
    return true;
}

QHash<int, QByteArray> SelectionProxyModel::roleNames() const
{
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    names.insert(SelectedRole, QByteArrayLiteral("selected"));
    return names;
}

} // namespace Models
