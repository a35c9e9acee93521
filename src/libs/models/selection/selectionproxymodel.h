#pragma once

#include <QtCore/QIdentityProxyModel>
#include <QtCore/QItemSelection>

namespace Models {

/// Passes its source through and adds a tick per row, role 10 "selected" (true when ticked),
/// up to an optional cap. Rows the source removes or resets lose their tick.
class SelectionProxyModel : public QIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int maximumSelectionCount READ maximumSelectionCount WRITE setMaximumSelectionCount
            NOTIFY maximumSelectionCountChanged)
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY selectionCountChanged)

public:
    static constexpr int SelectedRole = Qt::CheckStateRole;

    explicit SelectionProxyModel(QObject *parent = nullptr);

    int maximumSelectionCount() const { return m_maximumSelectionCount; }
    /// The ticked rows that still exist.
    int selectionCount() const;

    Q_INVOKABLE void deselectAll();
    Q_INVOKABLE void select(int row);
    Q_INVOKABLE void select(const QModelIndex &index);
    Q_INVOKABLE void deselect(int row);
    Q_INVOKABLE void deselect(const QModelIndex &index);
    Q_INVOKABLE void toggle(int row);
    Q_INVOKABLE void toggle(const QModelIndex &index);

    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void setMaximumSelectionCount(int maximumSelectionCount);

signals:
    void maximumSelectionCountChanged(int maximumSelectionCount);
    void selectionCountChanged(int selectionCount);

private:
    void dropStaleRanges();

    QItemSelection m_selection;
    int m_maximumSelectionCount = -1;
};

} // namespace Models
