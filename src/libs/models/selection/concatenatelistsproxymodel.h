#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtQml/QQmlListProperty>

namespace Models {

/// Several list models one after another as one flat list; its roles are the union of the
/// sources' role names, so rows of differently built models read and write by name.
class ConcatenateListsProxyModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QAbstractItemModel> sourceModels READ sourceModels)

public:
    explicit ConcatenateListsProxyModel(QObject *parent = nullptr);

    QQmlListProperty<QAbstractItemModel> sourceModels();
    void appendSourceModel(QAbstractItemModel *model);
    void clearSourceModels();
    QList<QAbstractItemModel *> sources() const { return m_sources; }

    /// Writes the role named `roleName` of `row`.
    Q_INVOKABLE bool setData(int row, const QVariant &value, const QByteArray &roleName);
    Q_INVOKABLE QModelIndex mapToSource(const QModelIndex &proxyIndex) const;
    Q_INVOKABLE QModelIndex mapFromSource(const QModelIndex &sourceIndex) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

private:
    int offsetOf(const QAbstractItemModel *model) const;
    int sourceRole(int role, const QAbstractItemModel *model) const;
    void rebuildRoles();
    bool rolesOutdated() const;
    void rebuildRolesWithReset();
    void connectSource(QAbstractItemModel *model);

    void onRowsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    void onDataChanged(const QModelIndex &from, const QModelIndex &to, const QList<int> &roles);
    void onLayoutAboutToBeChanged(
        const QList<QPersistentModelIndex> &parents, QAbstractItemModel::LayoutChangeHint hint);
    void onLayoutChanged(
        const QList<QPersistentModelIndex> &parents, QAbstractItemModel::LayoutChangeHint hint);
    void onModelAboutToBeReset();
    void onModelReset();

    static void appendSource(QQmlListProperty<QAbstractItemModel> *list, QAbstractItemModel *model);
    static qsizetype countSources(QQmlListProperty<QAbstractItemModel> *list);
    static QAbstractItemModel *sourceAt(QQmlListProperty<QAbstractItemModel> *list, qsizetype i);
    static void clearSources(QQmlListProperty<QAbstractItemModel> *list);

    QList<QAbstractItemModel *> m_sources;
    int m_total = 0;
    bool m_resetting = false;
    QHash<int, QByteArray> m_roleNames;
    QHash<QByteArray, int> m_roleIds;
    QHash<int, QHash<const QAbstractItemModel *, int>> m_roleMap;
    QModelIndexList m_layoutProxyIndexes;
    QList<QPersistentModelIndex> m_layoutSourceIndexes;
};

} // namespace Models
