#include "models/reactive/reactivelistviewmodel.h"

#include <algorithm>

namespace ks {

ReactiveListViewModel::~ReactiveListViewModel()
{
    Detach();
}

void ReactiveListViewModel::Detach()
{
    disconnect(m_added);
    disconnect(m_removed);
    disconnect(m_moved);
}

int ReactiveListViewModel::rowCount(const QModelIndex &) const
{
    return int(Size());
}

QVariant ReactiveListViewModel::data(const QModelIndex &index, int role) const
{
    if (role != ItemRole || index.row() < 0)
        return {};
    return ItemAt(size_t(index.row()));
}

QHash<int, QByteArray> ReactiveListViewModel::roleNames() const
{
    static const QHash<int, QByteArray> names { { ItemRole, "item" } };
    return names;
}

QVariant ReactiveListViewModel::ItemAt(size_t row) const
{
    return row < m_rows.size() ? m_rows[row] : QVariant();
}

void ReactiveListViewModel::OnAdded(size_t position, const QVariant &item)
{
    beginInsertRows({}, int(position), int(position));
    m_rows.insert(m_rows.begin() + qint64(position), item);
    endInsertRows();
}

void ReactiveListViewModel::OnRemoved(size_t position)
{
    beginRemoveRows({}, int(position), int(position));
    m_rows.erase(m_rows.begin() + qint64(position));
    endRemoveRows();
}

void ReactiveListViewModel::OnMoved(size_t from, size_t to)
{
    if (from == to)
        return;
    // Qt counts the destination before the row leaves its place.
    beginMoveRows({}, int(from), int(from), {}, int(to > from ? to + 1 : to));
    const auto first = m_rows.begin();
    if (to > from)
        std::rotate(first + qint64(from), first + qint64(from) + 1, first + qint64(to) + 1);
    else
        std::rotate(first + qint64(to), first + qint64(from), first + qint64(from) + 1);
    endMoveRows();
}

} // namespace ks
