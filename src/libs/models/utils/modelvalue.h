#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QObject>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>

namespace Models {

/// One value of one role at one row of a model, kept up to date. The row is followed as an
/// item (a persistent index) once it has been found.
class ModelValue : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(int effectiveRow READ effectiveRow NOTIFY effectiveRowChanged)
    Q_PROPERTY(QByteArray role READ role WRITE setRole NOTIFY roleChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)

public:
    explicit ModelValue(QObject *parent = nullptr);

    QAbstractItemModel *model() const { return m_model.data(); }
    /// The tracked row now, -1 when it is gone.
    int row() const;
    int effectiveRow() const;
    QByteArray role() const { return m_role; }
    QVariant value() const { return m_value; }

signals:
    void modelChanged(QAbstractItemModel *model);
    void rowChanged(int row);
    void roleChanged(const QByteArray &role);
    void valueChanged(const QVariant &value);
    void effectiveRowChanged(int effectiveRow);

public slots:
    void setModel(QAbstractItemModel *model);
    void setRow(int row);
    bool isValid() const;
    void setRole(const QByteArray &role);

private slots:
    void dataChanged(
        const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void modelReset();
    void rowsChanged(const QModelIndex &parent, int first, int last);
    void rowsMoved(
        const QModelIndex &parent, int start, int end, const QModelIndex &destination, int row);

private:
    void resolveRole();
    void updateIndex();
    void updateValue();
    void announceEffectiveRow(bool always);

    QPointer<QAbstractItemModel> m_model;
    QPersistentModelIndex m_index;
    int m_roleId = -1;
    int m_row = -1;
    QByteArray m_role;
    QVariant m_value;
    int m_announcedEffectiveRow = -1;
};

} // namespace Models
