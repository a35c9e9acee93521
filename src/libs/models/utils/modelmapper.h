#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>

namespace Models {

/// Copies every role of one row into same-named properties of a target object (a detail
/// card). It follows a row number, not an item: after rows move, the next synchronisation
/// maps whatever row now has that number.
class ModelMapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)

public:
    explicit ModelMapper(QObject *parent = nullptr);

    QObject *target() const { return m_target.data(); }
    QAbstractItemModel *model() const { return m_model.data(); }
    int row() const { return m_row; }

signals:
    void targetChanged(QObject *target);
    void modelChanged(QAbstractItemModel *model);
    void rowChanged(int row);

public slots:
    void setTarget(QObject *target);
    void setModel(QAbstractItemModel *model);
    void setRow(int row);

private:
    void applyAll();
    void clearTarget();
    void synchronise();
    void onDataChanged(
        const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);

    QPointer<QObject> m_target;
    QPointer<QAbstractItemModel> m_model;
    QPersistentModelIndex m_index;
    QHash<int, QByteArray> m_roleNames;
    int m_row = -1;
    bool m_shown = false;
};

} // namespace Models
