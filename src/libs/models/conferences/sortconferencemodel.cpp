/*
 * Keeps the rows of a source model sorted by name and filtered by a search text that may have been
 * typed in another keyboard layout. SetFilter turns the text into one regular expression, which
 * decides the rows that stay, and keeps the lower-cased text so that data can tell for a row which
 * form of it was found. Views learn of a new search through an explicit dataChanged.
 */
#include "models/conferences/sortconferencemodel.h"

#include <QtCore/QRegularExpression>

#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/utils/searchmatching.h"

namespace Models {

namespace {

QString sortConferenceAlternation(const QString &word)
{
    return QStringList { QRegularExpression::escape(word),
        QRegularExpression::escape(ks::gui::history::ConvertKeyboardLayout2(word)),
        QRegularExpression::escape(ks::gui::history::ConvertKeyboardLayout1(word)) }
        .join(QLatin1Char('|'));
}

} // namespace

SortConferenceModel::SortConferenceModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(true);
    // Without this call the proxy would keep the source's order; dynamic sorting then places later
    // rows and changed names through lessThan.
    sort(0, Qt::AscendingOrder);
}

QString SortConferenceModel::FilterPattern(const QString &filter)
{
    const QString lowered = filter.toLower();
    if (lowered.trimmed().isEmpty())
        return {};
    const QStringList words = lowered.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return sortConferenceAlternation(lowered);
    QString pattern;
    // Each lookahead starts at the same position and consumes nothing, so the words may come in
    // any order: "ann bob" also accepts "Bob Ann".
    for (const QString &word : words)
        pattern += QStringLiteral("(?=.*(%1).*)").arg(sortConferenceAlternation(word));
    return pattern;
}

void SortConferenceModel::SetFilter(const QString &filter)
{
    m_filter = filter.toLower();
    setFilterRegularExpression(
        QRegularExpression(FilterPattern(filter), QRegularExpression::CaseInsensitiveOption));
    // Rows that pass both the old and the new filter get no signal from the proxy itself, yet
    // their found variant may differ.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), { TextFilterRole });
}

QVariant SortConferenceModel::data(const QModelIndex &index, int role) const
{
    if (role != TextFilterRole)
        return QSortFilterProxyModel::data(index, role);
    if (m_filter.isEmpty())
        return QString();
    const QString text = QSortFilterProxyModel::data(index, Qt::DisplayRole).toString();
    for (const QString &variant : { m_filter, ks::gui::history::ConvertKeyboardLayout1(m_filter),
             ks::gui::history::ConvertKeyboardLayout2(m_filter) }) {
        if (text.contains(variant, Qt::CaseInsensitive))
            return variant;
    }
    return QString();
}

QHash<int, QByteArray> SortConferenceModel::roleNames() const
{
    if (!sourceModel())
        return {};
    QHash<int, QByteArray> names = QSortFilterProxyModel::roleNames();
    names.insert(TextFilterRole, QByteArrayLiteral("textFilter"));
    return names;
}

bool SortConferenceModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return ks::addressbook::CompareContactNames(
        left.data(Qt::DisplayRole).toString(), right.data(Qt::DisplayRole).toString());
}

} // namespace Models
