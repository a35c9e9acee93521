#include "models/contactnumbers/filternumbermodel.h"

#include "models/contactnumbers/abstractcontactnumbermodel.h"
#include "models/numbers/basephonenumber.h"

namespace Models {

FilterNumberModel::FilterNumberModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void FilterNumberModel::setSourceModel(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    m_keys.clear();
    if (model) {
        // Connected before the base's own handlers, so the keys are current when it filters.
        const auto rebuild = [this] { rebuildKeys(); };
        m_sourceConnections = {
            connect(model, &QAbstractItemModel::modelReset, this, rebuild),
            connect(model, &QAbstractItemModel::rowsInserted, this, rebuild),
            connect(model, &QAbstractItemModel::rowsRemoved, this, rebuild),
            connect(model, &QAbstractItemModel::rowsMoved, this, rebuild),
            connect(model, &QAbstractItemModel::layoutChanged, this, rebuild),
            connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
                        if (row >= 0 && row < m_keys.size())
                            m_keys[row] = keyOf(row);
                    }
                }),
        };
    }
    QSortFilterProxyModel::setSourceModel(model);
    rebuildKeys();
    invalidateFilter();
}

FilterNumberModel::Key FilterNumberModel::keyOf(int sourceRow) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0);
    Key key;
    key.foldedText = index.data(m_textRole).toString().toCaseFolded();
    key.raw = index.data(m_numberRole).toString();
    const PhoneNumber phone(QStringLiteral("tel"), key.raw);
    if (phone.isValid())
        key.phoneDigits = phone.number;
    return key;
}

void FilterNumberModel::rebuildKeys()
{
    m_keys.clear();
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return;
    // By name, so that any list with these roles can be filtered.
    const QHash<int, QByteArray> names = source->roleNames();
    m_textRole = names.key("text", AbstractContactNumberModel::TextRole);
    m_numberRole = names.key("normalizedNumber", AbstractContactNumberModel::NormalizedNumberRole);
    const int rows = source->rowCount();
    m_keys.reserve(rows);
    for (int row = 0; row < rows; ++row)
        m_keys.append(keyOf(row));
}

int FilterNumberModel::mapToSource(int row) const
{
    const QModelIndex proxyIndex = index(row, 0);
    if (!proxyIndex.isValid())
        return -1;
    return QSortFilterProxyModel::mapToSource(proxyIndex).row();
}

void FilterNumberModel::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    m_foldedFilter = filter.toCaseFolded();
    m_filterDigits = BasePhoneNumber::normalize(filter);
    m_filterDigitsAs7 = m_filterDigits.startsWith(QLatin1Char('8'))
        ? QLatin1Char('7') + m_filterDigits.mid(1)
        : QString();
    emit filterChanged(filter);
    invalidateFilter();
}

bool FilterNumberModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_filter.isEmpty() || sourceParent.isValid())
        return true;
    if (sourceRow < 0 || sourceRow >= m_keys.size())
        return false;
    const Key &key = m_keys.at(sourceRow);
    if (key.foldedText.contains(m_foldedFilter) || key.raw.contains(m_filter))
        return true;
    // The telephone match of a typed number, with its "8" prefix read as "7".
    if (key.phoneDigits.isEmpty())
        return false;
    if (m_filterDigits.isEmpty())
        return false;
    return key.phoneDigits.contains(m_filterDigits) ||
        (!m_filterDigitsAs7.isEmpty() && key.phoneDigits.contains(m_filterDigitsAs7));
}

} // namespace Models
