/*
 * Holds a name-sorted list of melodies that is handed in as a variant, from C++ or from a QML
 * script array. A new list replaces all rows, and single melodies are removed by id.
 */
#include "models/autoattendant/privateaudiomodel.h"

#include <QtCore/QSequentialIterable>
#include <QtQml/QJSValue>

#include <algorithm>

namespace Models {

namespace {

/// The melodies a variant holds: the list itself from C++, or what QML hands over for it, a
/// script array of the melodies; anything else holds none.
MelodiesData MelodiesOf(const QVariant &data)
{
    if (data.metaType() == QMetaType::fromType<MelodiesData>())
        return data.value<MelodiesData>();
    // A script array has to be turned into a variant list before it can be iterated.
    const QVariant list = data.metaType() == QMetaType::fromType<QJSValue>()
        ? data.value<QJSValue>().toVariant()
        : data;
    MelodiesData melodies;
    if (!list.canConvert<QSequentialIterable>())
        return melodies;
    for (const QVariant &item : list.value<QSequentialIterable>()) {
        // Elements of other types are skipped, so an array of 3 melodies and 1 string gives 3
        // rows.
        if (item.metaType() == QMetaType::fromType<MelodyData>())
            melodies.append(item.value<MelodyData>());
    }
    return melodies;
}

} // namespace

PrivateAudioModel::PrivateAudioModel(QObject *parent)
    : AbstractDataModel(parent)
{
    setCanFetchMore(false);
}

int PrivateAudioModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PrivateAudioModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MelodyData &melody = m_rows.at(index.row());
    if (role == IdentifierRole)
        return melody.id;
    if (role == NameRole)
        return melody.name;
    return {};
}

QHash<int, QByteArray> PrivateAudioModel::roleNames() const
{
    return { { IdentifierRole, "identifier" }, { NameRole, "name" } };
}

void PrivateAudioModel::setMelodiesData(const QVariant &data)
{
    if (!data.isValid())
        return;
    const MelodiesData melodies = MelodiesOf(data);
    // Melodies compare by id, and lists by position too. The rows are sorted while the incoming
    // list may not be, so ids 2, 5 against rows 5, 2 count as different and are loaded again.
    if (melodies == m_rows)
        return;
    setMelodies(melodies);
}

void PrivateAudioModel::setMelodies(const MelodiesData &melodies)
{
    // Removal and insertion are separate steps, each skipped when empty because Qt forbids a range
    // of (0, -1).
    if (!m_rows.isEmpty()) {
        beginRemoveRows({}, 0, int(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
    }
    if (!melodies.isEmpty()) {
        beginInsertRows({}, 0, int(melodies.size()) - 1);
        m_rows = melodies;
        // Sorted before endInsertRows, so views see only the final order.
        std::sort(m_rows.begin(), m_rows.end(),
            [](const MelodyData &a, const MelodyData &b) { return a.name < b.name; });
        endInsertRows();
    }
    emit melodiesDataChanged();
}

void PrivateAudioModel::removeAudio(int id)
{
    for (int row = 0; row < m_rows.size(); ++row) {
        // Stops at the first match; an unknown id changes nothing and emits nothing.
        if (m_rows.at(row).id == id) {
            beginRemoveRows({}, row, row);
            m_rows.removeAt(row);
            endRemoveRows();
            emit melodiesDataChanged();
            return;
        }
    }
}

// Unlike setMelodies, this does not emit melodiesDataChanged, so only views of the rows learn of
// it.
void PrivateAudioModel::clear()
{
    if (m_rows.isEmpty())
        return;
    beginRemoveRows({}, 0, int(m_rows.size()) - 1);
    m_rows.clear();
    endRemoveRows();
}

} // namespace Models
