#include "models/utils/modelmapper.h"

#include <QtCore/QAbstractProxyModel>

namespace Models {

ModelMapper::ModelMapper(QObject *parent)
    : QObject(parent)
{
}

void ModelMapper::setTarget(QObject *target)
{
    if (m_target == target)
        return;
    clearTarget();
    m_target = target;
    emit targetChanged(target);
    if (m_target) {
        applyAll();
    } else {
        m_index = QPersistentModelIndex();
        m_shown = false;
    }
}

void ModelMapper::setModel(QAbstractItemModel *model)
{
    if (m_model == model)
        return;
    if (m_model) {
        disconnect(m_model, nullptr, this, nullptr);
        clearTarget();
        m_index = QPersistentModelIndex();
        m_shown = false;
        m_roleNames.clear();
    }
    m_model = model;
    if (model) {
        connect(model, &QAbstractItemModel::dataChanged, this, &ModelMapper::onDataChanged);
        connect(model, &QAbstractItemModel::modelReset, this, &ModelMapper::synchronise);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ModelMapper::synchronise);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ModelMapper::synchronise);
        m_roleNames = model->roleNames();
        if (auto *proxy = qobject_cast<QAbstractProxyModel *>(model)) {
            connect(proxy, &QAbstractProxyModel::sourceModelChanged, this, [this] {
                if (m_model)
                    m_roleNames = m_model->roleNames();
                synchronise();
            });
        }
    }
    emit modelChanged(model);
    synchronise();
}

void ModelMapper::setRow(int row)
{
    if (m_row == row)
        return;
    m_row = row;
    emit rowChanged(row);
    synchronise();
}

void ModelMapper::applyAll()
{
    if (!m_target || !m_model || !m_index.isValid())
        return;
    for (auto it = m_roleNames.cbegin(); it != m_roleNames.cend(); ++it)
        m_target->setProperty(it.value().constData(), m_index.data(it.key()));
}

void ModelMapper::clearTarget()
{
    if (!m_target)
        return;
    for (const QByteArray &name : qAsConst(m_roleNames))
        m_target->setProperty(name.constData(), QVariant());
}

void ModelMapper::synchronise()
{
    if (m_index.isValid() && m_index.row() == m_row)
        return;
    if (m_model && m_row >= 0 && m_row < m_model->rowCount()) {
        m_index = m_model->index(m_row, 0);
        applyAll();
        m_shown = true;
    } else if (m_shown) {
        // A reset or removal may have taken the index already: the card must still empty.
        clearTarget();
        m_index = QPersistentModelIndex();
        m_shown = false;
    }
}

void ModelMapper::onDataChanged(
    const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    if (!m_target || !m_index.isValid())
        return;
    const int mapped = m_index.row();
    if (mapped < topLeft.row() || mapped > bottomRight.row())
        return;
    if (roles.isEmpty()) {
        applyAll();
        return;
    }
    for (int role : roles) {
        const QByteArray name = m_roleNames.value(role);
        if (!name.isEmpty())
            m_target->setProperty(name.constData(), m_index.data(role));
    }
}

} // namespace Models
