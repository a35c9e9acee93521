#include "models/utils/modelvalue.h"

#include "models/utils/modeladapter.h"

namespace Models {

ModelValue::ModelValue(QObject *parent)
    : QObject(parent)
{
}

int ModelValue::row() const
{
    return m_index.isValid() ? m_index.row() : -1;
}

int ModelValue::effectiveRow() const
{
    return isValid() ? m_index.row() : -1;
}

bool ModelValue::isValid() const
{
    return m_model && m_roleId >= 0 && m_index.isValid();
}

void ModelValue::setModel(QAbstractItemModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        connect(model, &QAbstractItemModel::dataChanged, this,
            qOverload<const QModelIndex &, const QModelIndex &, const QList<int> &>(
                &ModelValue::dataChanged));
        connect(model, &QAbstractItemModel::modelReset, this, &ModelValue::modelReset);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ModelValue::rowsChanged);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ModelValue::rowsChanged);
        connect(model, &QAbstractItemModel::rowsMoved, this, &ModelValue::rowsMoved);
        // A sort moves the tracked item as surely as a move does.
        connect(model, &QAbstractItemModel::layoutChanged, this,
            [this] { announceEffectiveRow(false); });
    }
    emit modelChanged(model);
    updateIndex();
    resolveRole();
    updateValue();
    // The role is known only now: say so when that made the row effective.
    announceEffectiveRow(false);
}

void ModelValue::setRow(int row)
{
    if (m_row == row)
        return;
    m_row = row;
    emit rowChanged(row);
    updateIndex();
    updateValue();
}

void ModelValue::setRole(const QByteArray &role)
{
    if (m_role == role)
        return;
    m_role = role;
    resolveRole();
    emit roleChanged(role);
    updateValue();
    announceEffectiveRow(false);
}

void ModelValue::resolveRole()
{
    m_roleId = (m_model && !m_role.isEmpty()) ? ModelAdapter::roleId(m_model, m_role) : -1;
}

void ModelValue::updateIndex()
{
    if (m_model && m_row >= 0 && m_row != m_index.row())
        m_index = m_model->index(m_row, 0);
    announceEffectiveRow(true);
}

void ModelValue::updateValue()
{
    const QVariant candidate = isValid() ? m_index.data(m_roleId) : QVariant();
    if (candidate == m_value)
        return;
    m_value = candidate;
    emit valueChanged(m_value);
}

void ModelValue::announceEffectiveRow(bool always)
{
    const int current = effectiveRow();
    if (!always && current == m_announcedEffectiveRow)
        return;
    m_announcedEffectiveRow = current;
    emit effectiveRowChanged(current);
}

void ModelValue::dataChanged(
    const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    if (isValid()) {
        const int tracked = m_index.row();
        if (tracked < topLeft.row() || tracked > bottomRight.row())
            return;
        if (!roles.isEmpty() && !roles.contains(m_roleId))
            return;
    }
    updateValue();
}

void ModelValue::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    dataChanged(topLeft, bottomRight, {});
}

void ModelValue::modelReset()
{
    updateIndex();
    updateValue();
}

void ModelValue::rowsChanged(const QModelIndex &, int, int)
{
    // A removed row invalidates the persistent index: the value goes with it.
    updateValue();
    announceEffectiveRow(false);
}

void ModelValue::rowsMoved(const QModelIndex &, int, int, const QModelIndex &, int)
{
    announceEffectiveRow(false);
}

} // namespace Models
