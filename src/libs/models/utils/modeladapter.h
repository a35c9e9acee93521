#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QObject>
#include <QtCore/QVariantList>

namespace Models {

/// Reads any list model from script without a delegate: counting, single values, whole
/// columns and exact matches. Holds no state.
class ModelAdapter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE int count(QAbstractItemModel *model) const;
    Q_INVOKABLE QVariant get(QAbstractItemModel *model, int row, int role) const;
    Q_INVOKABLE QVariant get(QAbstractItemModel *model, int row, const QByteArray &roleName) const;
    Q_INVOKABLE QVariantList collect(QAbstractItemModel *model, int role) const;
    Q_INVOKABLE QVariantList collect(QAbstractItemModel *model, const QByteArray &roleName) const;
    Q_INVOKABLE bool matchExactly(QAbstractItemModel *model, int role, const QVariant &value) const;
    Q_INVOKABLE bool matchExactly(
        QAbstractItemModel *model, const QByteArray &roleName, const QVariant &value) const;

    /// The id of the role named `roleName`, or -1.
    static int roleId(const QAbstractItemModel *model, const QByteArray &roleName);
};

} // namespace Models
