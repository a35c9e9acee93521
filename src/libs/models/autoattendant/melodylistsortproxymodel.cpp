/*
 * Sorts and filters a melody list that it creates itself, and forwards that list's signals as its
 * own. Callers speak in proxy rows, so lookups by id or row are mapped between the two models.
 */
#include "models/autoattendant/melodylistsortproxymodel.h"

namespace Models {

// The cast holds because the source handed to the base is the MelodyListModel created here.
MelodyListSortProxyModel::MelodyListSortProxyModel(QObject *parent)
    : AbstractSortProxyModel(new MelodyListModel, parent)
    , m_melodies(static_cast<MelodyListModel *>(sourceModel()))
{
    using Proxy = MelodyListSortProxyModel;
    connect(m_melodies, &MelodyListModel::currentItemIdChanged, this, &Proxy::currentItemIdChanged);
    connect(
        m_melodies, &MelodyListModel::currentItemTextChanged, this, &Proxy::currentItemTextChanged);
    connect(m_melodies, &MelodyListModel::melodiesDataChanged, this, &Proxy::melodiesDataChanged);
    connect(m_melodies, &MelodyListModel::melodyRemoved, this, &Proxy::melodyRemoved);
    // Without this call the proxy would keep the source order and ignore lessThan.
    sort(0, Qt::AscendingOrder);
}

int MelodyListSortProxyModel::getRow(int id) const
{
    // Negative ids stand for "no melody", so -1 finds the placeholder's row. A melody hidden by
    // the filter gives -1, like an unknown one.
    const int wanted = id < 0 ? MelodyData::kPlaceholderId : id;
    for (int row = 0; row < m_melodies->rowCount(); ++row) {
        if (m_melodies->melody(row).id == wanted) {
            const QModelIndex mapped = mapFromSource(m_melodies->index(row));
            return mapped.isValid() ? mapped.row() : -1;
        }
    }
    return -1;
}

int MelodyListSortProxyModel::getIdByIndex(int index) const
{
    const QModelIndex mapped = mapToSource(this->index(index, 0));
    // The placeholder's row returns its own id, the smallest int; -1 means there is no such row.
    return mapped.isValid() && mapped.row() < m_melodies->rowCount()
        ? m_melodies->melody(mapped.row()).id
        : -1;
}

QString MelodyListSortProxyModel::getFileIdByIndex(int index) const
{
    const QModelIndex mapped = mapToSource(this->index(index, 0));
    return mapped.isValid() && mapped.row() < m_melodies->rowCount()
        ? m_melodies->melody(mapped.row()).fileId
        : QString();
}

void MelodyListSortProxyModel::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    invalidateFilter();
}

void MelodyListSortProxyModel::setCurrentItem(int melodyId)
{
    m_melodies->setCurrentItem(melodyId < 0 ? MelodyData::kPlaceholderId : melodyId);
}

bool MelodyListSortProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    // The placeholder is filtered by its text as well, so it disappears when the prompt does not
    // match.
    return m_filter.isEmpty() ||
        m_melodies->melody(sourceRow).name.contains(m_filter, Qt::CaseInsensitive);
}

bool MelodyListSortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (!left.isValid() || !right.isValid())
        return false;
    const MelodyData a = m_melodies->melody(left.row());
    const MelodyData b = m_melodies->melody(right.row());
    // Personal melodies come first; the placeholder counts as system and is placed by name among
    // those. Names compare by character code, so "Zoo" precedes "alarm".
    if (a.isSystem != b.isSystem)
        return !a.isSystem;
    return a.name < b.name;
}

} // namespace Models
