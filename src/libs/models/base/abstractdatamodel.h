#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QByteArray>

namespace Models {

/// The base of every flat list model the pages show: a `busy` flag for spinners, a `count`
/// for empty-list placeholders and single-value reads by role name from script.
class AbstractDataModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit AbstractDataModel(QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    int count() const { return rowCount(); }

    using QAbstractListModel::data;
    /// The value of the role named `roleName` at `index`; a name no role has reads role 0.
    Q_INVOKABLE QVariant data(const QModelIndex &index, const QByteArray &roleName) const;
    /// The index of `row` under the root; invalid out of range.
    Q_INVOKABLE QModelIndex get(int row) const;

    bool canFetchMore(const QModelIndex &parent) const override;

signals:
    void busyChanged(bool busy);
    void countChanged(int count);

protected:
    void setBusy(bool busy);
    void setCanFetchMore(bool canFetchMore) { m_canFetchMore = canFetchMore; }
    bool moreDataFlag() const { return m_canFetchMore; }
    /// Empties the model through `clear()` inside a reset.
    void reset();
    /// Drops every row and paging state; called only inside a reset, so it emits nothing.
    virtual void clear() = 0;

private:
    bool m_busy = false;
    bool m_canFetchMore = true;
};

} // namespace Models
