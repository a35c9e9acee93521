#include "models/utils/modeladapter.h"

namespace Models {

int ModelAdapter::roleId(const QAbstractItemModel *model, const QByteArray &roleName)
{
    return model ? model->roleNames().key(roleName, -1) : -1;
}

int ModelAdapter::count(QAbstractItemModel *model) const
{
    return model ? model->rowCount() : 0;
}

QVariant ModelAdapter::get(QAbstractItemModel *model, int row, int role) const
{
    if (!model || row < 0 || row >= model->rowCount())
        return {};
    return model->index(row, 0).data(role);
}

QVariant ModelAdapter::get(QAbstractItemModel *model, int row, const QByteArray &roleName) const
{
    return get(model, row, roleId(model, roleName));
}

QVariantList ModelAdapter::collect(QAbstractItemModel *model, int role) const
{
    QVariantList values;
    if (!model)
        return values;
    const int rows = model->rowCount();
    values.reserve(rows);
    for (int row = 0; row < rows; ++row)
        values.append(model->index(row, 0).data(role));
    return values;
}

QVariantList ModelAdapter::collect(QAbstractItemModel *model, const QByteArray &roleName) const
{
    return collect(model, roleId(model, roleName));
}

bool ModelAdapter::matchExactly(QAbstractItemModel *model, int role, const QVariant &value) const
{
    if (!model)
        return false;
    return !model->match(model->index(0, 0), role, value, 1, Qt::MatchExactly).isEmpty();
}

bool ModelAdapter::matchExactly(
    QAbstractItemModel *model, const QByteArray &roleName, const QVariant &value) const
{
    return matchExactly(model, roleId(model, roleName), value);
}

} // namespace Models
