/*
 * Sorts the groups by name, narrows them by a typed text and translates between group ids and
 * visible rows. Sorting, filtering and lookups all read the group records straight from the source
 * model by source row, so every proxy row has to be mapped first. Changes of the current item are
 * passed on from the source as this model's own signals.
 */
#include "models/autoattendant/resendgroupsortproxymodel.h"

namespace Models {

ResendGroupSortProxyModel::ResendGroupSortProxyModel(QObject *parent)
    : AbstractSortProxyModel(new ResendGroupListModel, parent)
    , m_groups(static_cast<ResendGroupListModel *>(sourceModel()))
{
    connect(m_groups, &ResendGroupListModel::currentItemIdChanged, this,
        &ResendGroupSortProxyModel::currentItemIdChanged);
    connect(m_groups, &ResendGroupListModel::currentItemTextChanged, this,
        &ResendGroupSortProxyModel::currentItemTextChanged);
    // QSortFilterProxyModel keeps source order until sort is called once; later changes then stay
    // sorted dynamically.
    sort(0, Qt::AscendingOrder);
}

int ResendGroupSortProxyModel::getRow(int id) const
{
    for (int row = 0; row < m_groups->rowCount(); ++row) {
        if (m_groups->group(row).id == id) {
            // A group hidden by the filter has no proxy index, so it reports -1 like an unknown
            // id.
            const QModelIndex mapped = mapFromSource(m_groups->index(row));
            return mapped.isValid() ? mapped.row() : -1;
        }
    }
    return -1;
}

int ResendGroupSortProxyModel::getIdByIndex(int index) const
{
    const QModelIndex mapped = mapToSource(this->index(index, 0));
    return mapped.isValid() && mapped.row() < m_groups->rowCount()
        ? m_groups->group(mapped.row()).id
        : -1;
}

void ResendGroupSortProxyModel::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    invalidateFilter();
}

bool ResendGroupSortProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return m_filter.isEmpty() ||
        m_groups->group(sourceRow).name.contains(m_filter, Qt::CaseInsensitive);
}

bool ResendGroupSortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (!left.isValid() || !right.isValid())
        return false;
    // Compares case-sensitively, so "Zeta" precedes "alpha", although the filter ignores case.
    return m_groups->group(left.row()).name < m_groups->group(right.row()).name;
}

} // namespace Models
