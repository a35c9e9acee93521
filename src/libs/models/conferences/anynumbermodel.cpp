/*
 * Holds a list of phone numbers for views, offering each as display text, raw text or the number
 * object itself. Both append and prepend overloads end in insert, which refuses invalid numbers
 * and announces the new row.
 */
#include "models/conferences/anynumbermodel.h"

namespace Models {

AnyNumberModel::AnyNumberModel(QObject *parent)
    : AbstractDataModel(parent)
{
}

int AnyNumberModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_numbers.size());
}

QVariant AnyNumberModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_numbers.size())
        return {};
    const AnyNumber &number = m_numbers.at(index.row());
    switch (role) {
    case TextRole:
        return number.toString(NumberFormat::Display);
    case NormalizedNumberRole:
        return number.toString(NumberFormat::Raw);
    case AnyNumberRole:
        return QVariant::fromValue(number);
    default:
        return {};
    }
}

QHash<int, QByteArray> AnyNumberModel::roleNames() const
{
    return { { TextRole, "text" }, { NormalizedNumberRole, "normalizedNumber" },
        { AnyNumberRole, "anyNumber" } };
}

// The row must lie between 0 and the current size; it is not checked here. Duplicates are
// accepted.
bool AnyNumberModel::insert(int row, const AnyNumber &number)
{
    // Tested before beginInsertRows, since a begin without its matching end would leave attached
    // views inconsistent.
    if (!number.isValid())
        return false;
    beginInsertRows({}, row, row);
    m_numbers.insert(row, number);
    endInsertRows();
    return true;
}

bool AnyNumberModel::prepend(const QString &number)
{
    return insert(0, AnyNumber(number));
}

bool AnyNumberModel::prepend(const AnyNumber &anyNumber)
{
    return insert(0, anyNumber);
}

bool AnyNumberModel::append(const QString &number)
{
    // The size is the row after the last: with three numbers, the new one gets row 3.
    return insert(int(m_numbers.size()), AnyNumber(number));
}

bool AnyNumberModel::append(const AnyNumber &anyNumber)
{
    return insert(int(m_numbers.size()), anyNumber);
}

} // namespace Models
