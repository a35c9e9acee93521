#pragma once

#include <QtCore/QSortFilterProxyModel>

namespace Models {

/// The ticked rows of a selection proxy (role 10 true) as a list of their own, read and
/// un-ticked from there.
class SelectedItemsProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit SelectedItemsProxyModel(QObject *parent = nullptr);

    int count() const { return rowCount(); }

    /// The value of the role named `roleName` at `row`; invalid for an unknown name or row.
    Q_INVOKABLE QVariant get(int row, const QByteArray &roleName) const;
    Q_INVOKABLE void deselect(int row);

signals:
    void countChanged(int count);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

} // namespace Models
