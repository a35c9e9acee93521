#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>

#include "models/base/containeritem.h"

namespace Models {

/// Shows several child list models one after the other as one flat list. Offsets are not
/// cached: every mapping asks each child before the one concerned for its row count, which
/// is cheap for the handful of children a search shows.
class AbstractContainerDataModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit AbstractContainerDataModel(QObject *parent = nullptr);

    /// Replaces the children inside a reset; the container does not own them.
    void setModels(const QList<QAbstractItemModel *> &models);
    const QList<QAbstractItemModel *> &models() const { return m_models; }

    /// The row behind a flat row; kind None out of range.
    ContainerItem itemAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

protected:
    /// The child's role that serves the container's `role`, or -1.
    virtual int sourceRole(int role, const QAbstractItemModel *child) const = 0;
    /// The container's role that a change of the child's `childRole` affects, or -1.
    virtual int roleFromSource(int childRole, const QAbstractItemModel *child) const = 0;
    virtual ContainerItem item(const QAbstractItemModel *child, int childRow) const = 0;
    /// A container role no child serves; invalid by default.
    virtual QVariant extraData(const QModelIndex &childIndex, int role) const;

    /// The flat index of a child's index; invalid when the index is not a child's.
    QModelIndex mapFromModel(const QModelIndex &childIndex) const;
    /// The sum of the rows of the children before `child`, or -1 when it is not one.
    int offsetOf(const QAbstractItemModel *child) const;

private slots:
    void OnDataChanged(
        const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);
    void OnDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void OnRowsAboutToBeInserted(const QModelIndex &parent, int start, int end);
    void OnRowsAboutToBeMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
        const QModelIndex &destinationParent, int destinationRow);
    void OnRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void OnRowsInserted(const QModelIndex &parent, int first, int last);
    void OnRowsMoved(
        const QModelIndex &parent, int start, int end, const QModelIndex &destination, int row);
    void OnRowsRemoved(const QModelIndex &parent, int first, int last);

private:
    /// The child holding flat row `row` and the row inside it; null past the last child.
    QAbstractItemModel *childAt(int row, int *localRow) const;
    int senderOffset() const;

    QList<QAbstractItemModel *> m_models;
};

} // namespace Models
