#include "models/selection/concatenatelistsproxymodel.h"

#include <QtCore/QAbstractProxyModel>

namespace Models {

ConcatenateListsProxyModel::ConcatenateListsProxyModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

QQmlListProperty<QAbstractItemModel> ConcatenateListsProxyModel::sourceModels()
{
    return QQmlListProperty<QAbstractItemModel>(
        this, nullptr, &appendSource, &countSources, &sourceAt, &clearSources);
}

void ConcatenateListsProxyModel::appendSource(
    QQmlListProperty<QAbstractItemModel> *list, QAbstractItemModel *model)
{
    static_cast<ConcatenateListsProxyModel *>(list->object)->appendSourceModel(model);
}

qsizetype ConcatenateListsProxyModel::countSources(QQmlListProperty<QAbstractItemModel> *list)
{
    return static_cast<ConcatenateListsProxyModel *>(list->object)->m_sources.size();
}

QAbstractItemModel *ConcatenateListsProxyModel::sourceAt(
    QQmlListProperty<QAbstractItemModel> *list, qsizetype i)
{
    return static_cast<ConcatenateListsProxyModel *>(list->object)->m_sources.value(i);
}

void ConcatenateListsProxyModel::clearSources(QQmlListProperty<QAbstractItemModel> *list)
{
    static_cast<ConcatenateListsProxyModel *>(list->object)->clearSourceModels();
}

void ConcatenateListsProxyModel::connectSource(QAbstractItemModel *model)
{
    using Self = ConcatenateListsProxyModel;
    connect(
        model, &QAbstractItemModel::rowsAboutToBeInserted, this, &Self::onRowsAboutToBeInserted);
    connect(model, &QAbstractItemModel::rowsInserted, this, &Self::onRowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &Self::onRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &Self::onRowsRemoved);
    connect(model, &QAbstractItemModel::dataChanged, this, &Self::onDataChanged);
    connect(
        model, &QAbstractItemModel::layoutAboutToBeChanged, this, &Self::onLayoutAboutToBeChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &Self::onLayoutChanged);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &Self::onModelAboutToBeReset);
    connect(model, &QAbstractItemModel::modelReset, this, &Self::onModelReset);
    // Row moves are not forwarded one by one: a reset keeps the views right.
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &Self::onModelAboutToBeReset);
    connect(model, &QAbstractItemModel::rowsMoved, this, &Self::onModelReset);
    if (auto *proxy = qobject_cast<QAbstractProxyModel *>(model)) {
        connect(
            proxy, &QAbstractProxyModel::sourceModelChanged, this, &Self::rebuildRolesWithReset);
    }
    // A source destroyed while listed leaves the list instead of dangling.
    connect(model, &QObject::destroyed, this, [this, model] {
        onModelAboutToBeReset();
        m_sources.removeAll(model);
        rebuildRoles();
        onModelReset();
    });
}

void ConcatenateListsProxyModel::appendSourceModel(QAbstractItemModel *model)
{
    if (!model || m_sources.contains(model))
        return;
    connectSource(model);
    const int rows = model->rowCount();
    if (rows > 0)
        beginInsertRows({}, m_total, m_total + rows - 1);
    m_total += rows;
    m_sources.append(model);
    if (rows > 0) {
        rebuildRoles();
        endInsertRows();
    } else {
        // New role ids under existing rows: views must re-read them.
        rebuildRolesWithReset();
    }
}

void ConcatenateListsProxyModel::clearSourceModels()
{
    beginResetModel();
    for (QAbstractItemModel *model : std::as_const(m_sources))
        disconnect(model, nullptr, this, nullptr);
    m_sources.clear();
    m_total = 0;
    rebuildRoles();
    endResetModel();
}

int ConcatenateListsProxyModel::offsetOf(const QAbstractItemModel *model) const
{
    int offset = 0;
    for (const QAbstractItemModel *source : m_sources) {
        if (source == model)
            break;
        offset += source->rowCount();
    }
    return offset;
}

int ConcatenateListsProxyModel::sourceRole(int role, const QAbstractItemModel *model) const
{
    return m_roleMap.value(role).value(model, -1);
}

void ConcatenateListsProxyModel::rebuildRoles()
{
    m_roleNames.clear();
    m_roleIds.clear();
    m_roleMap.clear();
    int next = Qt::UserRole;
    for (const QAbstractItemModel *source : std::as_const(m_sources)) {
        const QHash<int, QByteArray> names = source->roleNames();
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            int role = m_roleIds.value(it.value(), -1);
            if (role < 0) {
                role = next++;
                m_roleNames.insert(role, it.value());
                m_roleIds.insert(it.value(), role);
            }
            m_roleMap[role].insert(source, it.key());
        }
    }
}

void ConcatenateListsProxyModel::rebuildRolesWithReset()
{
    // A proxy source changes its source inside its own reset, which is forwarded already.
    if (m_resetting) {
        rebuildRoles();
        return;
    }
    beginResetModel();
    rebuildRoles();
    endResetModel();
}

QModelIndex ConcatenateListsProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    int before = 0;
    for (QAbstractItemModel *source : m_sources) {
        const int rows = source->rowCount();
        if (proxyIndex.row() < before + rows)
            return source->index(proxyIndex.row() - before, proxyIndex.column());
        before += rows;
    }
    return {};
}

QModelIndex ConcatenateListsProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() ||
        !m_sources.contains(const_cast<QAbstractItemModel *>(sourceIndex.model())))
        return {};
    return createIndex(sourceIndex.row() + offsetOf(sourceIndex.model()), sourceIndex.column(),
        sourceIndex.internalPointer());
}

int ConcatenateListsProxyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_total;
}

QVariant ConcatenateListsProxyModel::data(const QModelIndex &index, int role) const
{
    const QModelIndex source = mapToSource(index);
    const int mapped = source.isValid() ? sourceRole(role, source.model()) : -1;
    // A role the row's source does not name is not passed on as -1: some models store it.
    if (mapped < 0)
        return {};
    return source.data(mapped);
}

bool ConcatenateListsProxyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const QModelIndex source = mapToSource(index);
    const int mapped = source.isValid() ? sourceRole(role, source.model()) : -1;
    if (mapped < 0)
        return false;
    return const_cast<QAbstractItemModel *>(source.model())->setData(source, value, mapped);
}

bool ConcatenateListsProxyModel::setData(int row, const QVariant &value, const QByteArray &roleName)
{
    return setData(index(row, 0), value, m_roleIds.value(roleName, -1));
}

QHash<int, QByteArray> ConcatenateListsProxyModel::roleNames() const
{
    return m_roleNames;
}

void ConcatenateListsProxyModel::onRowsAboutToBeInserted(
    const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    const int offset = offsetOf(qobject_cast<QAbstractItemModel *>(sender()));
    beginInsertRows({}, offset + first, offset + last);
}

void ConcatenateListsProxyModel::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    m_total += last - first + 1;
    endInsertRows();
    // Some models (a QML ListModel) name their roles only with their first rows.
    if (rolesOutdated())
        rebuildRolesWithReset();
}

bool ConcatenateListsProxyModel::rolesOutdated() const
{
    for (const QAbstractItemModel *source : std::as_const(m_sources)) {
        const QHash<int, QByteArray> names = source->roleNames();
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            if (sourceRole(m_roleIds.value(it.value(), -1), source) != it.key())
                return true;
        }
    }
    return false;
}

void ConcatenateListsProxyModel::onRowsAboutToBeRemoved(
    const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    const int offset = offsetOf(qobject_cast<QAbstractItemModel *>(sender()));
    beginRemoveRows({}, offset + first, offset + last);
}

void ConcatenateListsProxyModel::onRowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    m_total -= last - first + 1;
    endRemoveRows();
}

void ConcatenateListsProxyModel::onDataChanged(
    const QModelIndex &from, const QModelIndex &to, const QList<int> &roles)
{
    const QModelIndex first = mapFromSource(from);
    const QModelIndex last = mapFromSource(to);
    if (!first.isValid() || !last.isValid())
        return;
    // The views know this model's role ids, not the source's.
    QList<int> mapped;
    const QAbstractItemModel *source = from.model();
    for (int role : roles) {
        for (auto it = m_roleMap.cbegin(); it != m_roleMap.cend(); ++it) {
            if (it.value().value(source, -1) == role)
                mapped.append(it.key());
        }
        if (role < Qt::UserRole && !mapped.contains(role))
            mapped.append(role);
    }
    emit dataChanged(first, last, mapped);
}

void ConcatenateListsProxyModel::onLayoutAboutToBeChanged(
    const QList<QPersistentModelIndex> &parents, QAbstractItemModel::LayoutChangeHint hint)
{
    if (!parents.isEmpty() && !parents.contains(QPersistentModelIndex()))
        return;
    emit layoutAboutToBeChanged({}, hint);
    m_layoutProxyIndexes = persistentIndexList();
    m_layoutSourceIndexes.clear();
    for (const QModelIndex &proxy : std::as_const(m_layoutProxyIndexes))
        m_layoutSourceIndexes.append(QPersistentModelIndex(mapToSource(proxy)));
}

void ConcatenateListsProxyModel::onLayoutChanged(
    const QList<QPersistentModelIndex> &parents, QAbstractItemModel::LayoutChangeHint hint)
{
    if (!parents.isEmpty() && !parents.contains(QPersistentModelIndex()))
        return;
    QModelIndexList moved;
    moved.reserve(m_layoutSourceIndexes.size());
    for (const QPersistentModelIndex &source : std::as_const(m_layoutSourceIndexes))
        moved.append(source.isValid() ? mapFromSource(source) : QModelIndex());
    changePersistentIndexList(m_layoutProxyIndexes, moved);
    m_layoutProxyIndexes.clear();
    m_layoutSourceIndexes.clear();
    emit layoutChanged({}, hint);
}

void ConcatenateListsProxyModel::onModelAboutToBeReset()
{
    m_resetting = true;
    beginResetModel();
}

void ConcatenateListsProxyModel::onModelReset()
{
    m_resetting = false;
    if (rolesOutdated())
        rebuildRoles();
    int total = 0;
    for (const QAbstractItemModel *source : std::as_const(m_sources))
        total += source->rowCount();
    m_total = total;
    endResetModel();
}

} // namespace Models
