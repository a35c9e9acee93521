/*
 * Joins several child models into one flat list by adding up row counts. Reads go from a flat row
 * to a child and its local row, while change signals go the other way, adding the sender's offset
 * before they are repeated as the container's own. The "about to" handlers open a change and the
 * matching later handlers close it, so a child's signals must arrive in their usual pairs.
 * Subclasses decide how roles translate in both directions.
 */
#include "models/base/abstractcontainerdatamodel.h"

namespace Models {

AbstractContainerDataModel::AbstractContainerDataModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

// Both the switch of children and the rewiring sit inside one reset, so views drop their old
// indexes and read the new list afterwards. Null entries are allowed and count as no rows.
void AbstractContainerDataModel::setModels(const QList<QAbstractItemModel *> &models)
{
    beginResetModel();
    for (QAbstractItemModel *child : qAsConst(m_models)) {
        // Without this, a former child would go on driving this model's row changes. It removes
        // every connection from the child to this object, including the reset lambdas.
        if (child)
            disconnect(child, nullptr, this, nullptr);
    }
    m_models = models;
    for (QAbstractItemModel *child : qAsConst(m_models)) {
        if (!child)
            continue;
        connect(child, &QAbstractItemModel::rowsAboutToBeInserted, this,
            &AbstractContainerDataModel::OnRowsAboutToBeInserted);
        connect(child, &QAbstractItemModel::rowsAboutToBeMoved, this,
            &AbstractContainerDataModel::OnRowsAboutToBeMoved);
        connect(child, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &AbstractContainerDataModel::OnRowsAboutToBeRemoved);
        connect(child, &QAbstractItemModel::rowsInserted, this,
            &AbstractContainerDataModel::OnRowsInserted);
        connect(
            child, &QAbstractItemModel::rowsMoved, this, &AbstractContainerDataModel::OnRowsMoved);
        connect(child, &QAbstractItemModel::rowsRemoved, this,
            &AbstractContainerDataModel::OnRowsRemoved);
        // The slot has two overloads, so qOverload is needed to choose the one that receives the
        // roles.
        connect(child, &QAbstractItemModel::dataChanged, this,
            qOverload<const QModelIndex &, const QModelIndex &, const QList<int> &>(
                &AbstractContainerDataModel::OnDataChanged));
        // A child's reset is the container's: its offsets all change.
        connect(
            child, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(child, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    }
    endResetModel();
}

ContainerItem AbstractContainerDataModel::itemAt(int row) const
{
    int localRow = -1;
    const QAbstractItemModel *child = childAt(row, &localRow);
    // The subclass's item gets the child and its local row, not the flat row.
    return child ? item(child, localRow) : ContainerItem();
}

int AbstractContainerDataModel::rowCount(const QModelIndex &parent) const
{
    // Flat list rows have no children, so only the root reports rows.
    if (parent.isValid())
        return 0;
    int rows = 0;
    for (const QAbstractItemModel *child : m_models)
        rows += child ? child->rowCount() : 0;
    return rows;
}

QVariant AbstractContainerDataModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    int localRow = -1;
    const QAbstractItemModel *child = childAt(index.row(), &localRow);
    if (!child)
        return {};
    const QModelIndex childIndex = child->index(localRow, 0);
    if (!childIndex.isValid())
        return {};
    // The role is translated per child, since the same container role may be served by different
    // roles in different children. When the child has none, extraData gets the child's index with
    // the container's role.
    const int childRole = sourceRole(role, child);
    return childRole != -1 ? child->data(childIndex, childRole) : extraData(childIndex, role);
}

QVariant AbstractContainerDataModel::extraData(const QModelIndex &, int) const
{
    return {};
}

QModelIndex AbstractContainerDataModel::mapFromModel(const QModelIndex &childIndex) const
{
    const int offset = offsetOf(childIndex.model());
    // An invalid index has a null model and so maps to the invalid root index. The row handlers
    // below rely on this when they pass on a child's root parent.
    if (offset < 0 || !childIndex.isValid())
        return {};
    return index(offset + childIndex.row(), 0);
}

int AbstractContainerDataModel::offsetOf(const QAbstractItemModel *child) const
{
    if (!child)
        return -1;
    int offset = 0;
    for (const QAbstractItemModel *each : m_models) {
        // The test comes before the addition, so the offset excludes the child's own rows. With 3
        // rows, a null entry and 5 rows, the last child starts at 3.
        if (each == child)
            return offset;
        offset += each ? each->rowCount() : 0;
    }
    return -1;
}

QAbstractItemModel *AbstractContainerDataModel::childAt(int row, int *localRow) const
{
    if (row < 0)
        return nullptr;
    int offset = 0;
    for (QAbstractItemModel *child : m_models) {
        const int rows = child ? child->rowCount() : 0;
        // With row counts 3, 0 and 5, flat row 4 passes the first two children, as 4 is not below
        // 3, and stops at the third because 4 < 3 + 5, giving local row 1. An empty child can
        // never match. When nothing matches, localRow keeps its former value.
        if (row < offset + rows) {
            *localRow = row - offset;
            return child;
        }
        offset += rows;
    }
    return nullptr;
}

int AbstractContainerDataModel::senderOffset() const
{
    // sender() is only set while a slot runs because of a signal; in a plain call it is null and
    // the result is -1.
    return offsetOf(qobject_cast<const QAbstractItemModel *>(sender()));
}

void AbstractContainerDataModel::OnDataChanged(
    const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    if (!topLeft.isValid())
        return;
    QList<int> translated;
    for (int role : roles) {
        // Roles without a counterpart in the container are dropped.
        const int own = roleFromSource(role, topLeft.model());
        if (own != -1)
            translated.append(own);
    }
    // In Qt an empty role list means that all roles changed. If none of the named roles matters
    // here, emitting the empty translation would therefore refresh everything, so nothing is
    // emitted.
    if (!roles.isEmpty() && translated.isEmpty())
        return;
    emit dataChanged(mapFromModel(topLeft), mapFromModel(bottomRight), translated);
}

void AbstractContainerDataModel::OnDataChanged(
    const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    OnDataChanged(topLeft, bottomRight, {});
}

void AbstractContainerDataModel::OnRowsAboutToBeInserted(
    const QModelIndex &parent, int start, int end)
{
    // Only the children before the sender are counted, so the sender's own changing row count does
    // not affect the offset.
    const int offset = senderOffset();
    if (offset < 0)
        return;
    // With an offset of 3, a child's rows 1 to 2 become flat rows 4 to 5.
    beginInsertRows(mapFromModel(parent), offset + start, offset + end);
}

void AbstractContainerDataModel::OnRowsAboutToBeMoved(const QModelIndex &sourceParent,
    int sourceStart, int sourceEnd, const QModelIndex &destinationParent, int destinationRow)
{
    const int offset = senderOffset();
    if (offset < 0)
        return;
    // The destination is shifted by the same offset because the rows move within one child.
    beginMoveRows(mapFromModel(sourceParent), offset + sourceStart, offset + sourceEnd,
        mapFromModel(destinationParent), offset + destinationRow);
}

void AbstractContainerDataModel::OnRowsAboutToBeRemoved(
    const QModelIndex &parent, int first, int last)
{
    const int offset = senderOffset();
    if (offset < 0)
        return;
    beginRemoveRows(mapFromModel(parent), offset + first, offset + last);
}

void AbstractContainerDataModel::OnRowsInserted(const QModelIndex &, int, int)
{
    // Closes the insertion opened by OnRowsAboutToBeInserted; Qt requires the two calls to be
    // paired.
    endInsertRows();
}

void AbstractContainerDataModel::OnRowsMoved(
    const QModelIndex &, int, int, const QModelIndex &, int)
{
    endMoveRows();
}

void AbstractContainerDataModel::OnRowsRemoved(const QModelIndex &, int, int)
{
    endRemoveRows();
}

} // namespace Models
