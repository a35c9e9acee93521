/*
 * Filters a number list against search keys read from the source in advance, one per source row.
 * Source signals keep the keys current, and setFilter() prepares the folded and digit forms of the
 * typed text that filterAcceptsRow() compares with them. A second per-row array, m_mayPass,
 * remembers which rows already failed, so that a longer filter skips them. Keys and flags share
 * the source row as index and must be rebuilt together.
 */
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
    // Disconnects just the handlers made here; the base class manages its own connections.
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
                        if (row >= 0 && row < m_keys.size()) {
                            m_keys[row] = keyOf(row);
                            // The new data may match where the old did not; a flag left false
                            // would refuse the row untested.
                            m_mayPass[size_t(row)] = true;
                        }
                    }
                }),
        };
    }
    QSortFilterProxyModel::setSourceModel(model);
    // Only now does sourceModel() return the new model. The keys were empty until here, so a set
    // filter refused each row tested meanwhile, hence the invalidation that follows.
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
    m_mayPass.clear();
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return;
    // By name, so that any list with these roles can be filtered.
    const QHash<int, QByteArray> names = source->roleNames();
    // The second argument is the role used when the source has no role of that name.
    m_textRole = names.key("text", AbstractContactNumberModel::TextRole);
    m_numberRole = names.key("normalizedNumber", AbstractContactNumberModel::NormalizedNumberRole);
    const int rows = source->rowCount();
    m_keys.reserve(rows);
    for (int row = 0; row < rows; ++row)
        m_keys.append(keyOf(row));
    // Same length as m_keys, because filterAcceptsRow() checks the row against m_keys alone before
    // it indexes both.
    m_mayPass.assign(size_t(rows), true);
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
    const QString folded = filter.toCaseFolded();
    const QString digits = BasePhoneNumber::normalize(filter);
    // For a number typed as "89" this is "79", which is found in the digits 79161234567.
    const QString digitsAs7 =
        digits.startsWith(QLatin1Char('8')) ? QLatin1Char('7') + digits.mid(1) : QString();
    // Failures found under the old filter stay valid only if the new one narrows it. This must run
    // before the members below are overwritten, as it compares old with new.
    if (filter.isEmpty() || m_filter.isEmpty() ||
        !narrows(folded, filter, digits, digitsAs7, m_foldedFilter, m_filter, m_filterDigits,
            m_filterDigitsAs7))
        m_mayPass.assign(m_mayPass.size(), true);
    m_filter = filter;
    m_foldedFilter = folded;
    m_filterDigits = digits;
    m_filterDigitsAs7 = digitsAs7;
    // Sent before the rows are filtered again, so a directly connected slot may still see the old
    // rows.
    emit filterChanged(filter);
    invalidateFilter();
}

bool FilterNumberModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // Keys exist for top-level rows only, so child rows pass unfiltered.
    if (m_filter.isEmpty() || sourceParent.isValid())
        return true;
    if (sourceRow < 0 || sourceRow >= m_keys.size() || !m_mayPass[size_t(sourceRow)])
        return false;
    const Key &key = m_keys.at(sourceRow);
    const bool passes = key.foldedText.contains(m_foldedFilter) || key.raw.contains(m_filter) ||
        // The telephone match of a typed number, with its "8" prefix read as "7".
        (!key.phoneDigits.isEmpty() && !m_filterDigits.isEmpty() &&
            (key.phoneDigits.contains(m_filterDigits) ||
                (!m_filterDigitsAs7.isEmpty() && key.phoneDigits.contains(m_filterDigitsAs7))));
    m_mayPass[size_t(sourceRow)] = passes;
    return passes;
}

bool FilterNumberModel::narrows(const QString &folded, const QString &text, const QString &digits,
    const QString &digitsAs7, const QString &oldFolded, const QString &oldText,
    const QString &oldDigits, const QString &oldDigitsAs7)
{
    // Each way a row passes must imply it passed the same way before: the name and the bare
    // number hold the old text inside the new one. The digits are not simply longer text: an
    // "8" turns into "7" at eleven digits and "810" drops at fourteen, so each new digit form
    // must hold one of the old ones.
    if (!folded.contains(oldFolded) || !text.contains(oldText))
        return false;
    // Going from 8916123456 to its eleventh digit gives 79161234567: the old digits are not in it,
    // but their "7" form 7916123456 is, so it still narrows.
    const auto holdsOld = [&oldDigits, &oldDigitsAs7](const QString &form) {
        return form.isEmpty() || form.contains(oldDigits) ||
            (!oldDigitsAs7.isEmpty() && form.contains(oldDigitsAs7));
    };
    // Without digits the new filter accepts no row by telephone, and the name and number checks
    // above suffice.
    if (digits.isEmpty())
        return true;
    // An old filter without digits accepted no row by telephone, so a new one with digits may
    // accept rows that had failed.
    return !oldDigits.isEmpty() && holdsOld(digits) && holdsOld(digitsAs7);
}

} // namespace Models
