/*
 * Turns two stored texts, the order of all codecs and the list of enabled ones, into rows, and
 * writes both back when the user changes them. fillCodecs() builds the rows, checkItem() toggles
 * one and stores at once, while move() only rearranges them, so recalculatePriority() has to
 * follow a move to save it. store() derives priorities from the row order, and updateEnabled()
 * derives which rows may be toggled from the checks. Both results live in the rows, so views must
 * be told after either has run.
 */
#include "qmlapp/settings/codecsmodel.h"

#include "libks/settings/displayhelpers.h"
#include "settings/profilesettings/profilesettings.h"
#include "settings/profilesettings/soundsettings.h"

namespace QmlApp {

namespace {

const QString kCodecsOpus = QStringLiteral("opus/48000/2");
const QString kCodecsPcma = QStringLiteral("PCMA/8000/1");
const QString kCodecsG729 = QStringLiteral("G729/8000/1");
// store() joins with this text and codecsSplit() splits on it, space included. Names parted by a
// comma alone would stay one part and match no codec.
const QString kCodecsSeparator = QStringLiteral(", ");

const QStringList &codecsCatalogue()
{
    // Serves as the filter for stored names and as the order in which codecs missing from the
    // stored order are added.
    static const QStringList catalogue { kCodecsOpus, kCodecsPcma, kCodecsG729 };
    return catalogue;
}

QString codecsToggleAction(const QString &codec)
{
    if (codec == kCodecsOpus)
        return QStringLiteral("codec_opus");
    if (codec == kCodecsPcma)
        return QStringLiteral("codec_g711a");
    if (codec == kCodecsG729)
        return QStringLiteral("codec_g729");
    // An empty result means the codec has no event, and checkItem() then sends none.
    return QString();
}

QStringList codecsSplit(const QString &text)
{
    QStringList parts;
    for (const QString &part : text.split(kCodecsSeparator, Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    return parts;
}

} // namespace

CodecsModel::CodecsModel(QObject *parent)
    : Models::AbstractDataModel(parent)
{
}

void CodecsModel::beginWithContext(const ClientContext *context)
{
    m_context = context;
    attach();
}

CodecsModel::CodecsModel(const ClientContext *context, QObject *parent)
    : Models::AbstractDataModel(parent)
    , m_context(context)
{
    attach();
}

void CodecsModel::attach() { }

int CodecsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant CodecsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const CodecItem &item = m_items.at(index.row());
    switch (role) {
    case NameRole:
        return ks::settings::utils::CodecDisplayName(item.name);
    case CheckedRole:
        return item.checked;
    case PriorityRole:
        return item.priority;
    case EnabledRole:
        return item.enabled;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> CodecsModel::roleNames() const
{
    return { { NameRole, "name" }, { CheckedRole, "checked" }, { PriorityRole, "priority" },
        { EnabledRole, "enabled" } };
}

void CodecsModel::clear()
{
    // fillCodecs() appends its rows, so entries left here would show up twice.
    m_items.clear();
}

void CodecsModel::fillCodecs()
{
    reset();
    ProfileSettings *profile = m_context->profile();
    if (!profile)
        return;
    const SoundSettings *sound = profile->sound();
    // Known names from the stored order come first, without repeats; the remaining catalogue
    // codecs follow. A stored order of just "G729/8000/1" gives G729, opus, PCMA, and an empty one
    // gives the catalogue order.
    QStringList order;
    for (const QString &codec : codecsSplit(sound->audioCodecsOrder()))
        if (codecsCatalogue().contains(codec) && !order.contains(codec))
            order.append(codec);
    for (const QString &codec : codecsCatalogue())
        if (!order.contains(codec))
            order.append(codec);

    const QStringList enabled = codecsSplit(sound->audioCodecs());
    beginResetModel();
    for (const QString &codec : order) {
        // The priority comes from the place in the enabled list, counted from its end. With
        // "PCMA/8000/1, opus/48000/2" the size is 2, so PCMA gets 2 - 0 = 2 and opus 2 - 1 = 1;
        // G729 is not found and gets 0, which also leaves it unchecked.
        const int at = int(enabled.indexOf(codec));
        const int priority = at < 0 ? 0 : int(enabled.size()) - at;
        m_items.append(CodecItem { codec, priority != 0, priority, true });
    }
    // Runs inside the reset, so views first see the rows with their final enabled flags.
    updateEnabled();
    endResetModel();
}

// Needs two passes, since a row's flag depends on the checks of other rows. An unchecked row may
// always be checked; a checked one is locked if clearing it would leave neither PCMA nor G729.
// With PCMA checked and G729 not, PCMA is locked; once G729 is checked too, both are free. A
// checked opus is locked while neither of them is checked.
void CodecsModel::updateEnabled()
{
    bool pcma = false;
    bool g729 = false;
    for (const CodecItem &item : std::as_const(m_items)) {
        if (item.name == kCodecsPcma)
            pcma = item.checked;
        else if (item.name == kCodecsG729)
            g729 = item.checked;
    }
    for (CodecItem &item : m_items) {
        if (!item.checked)
            item.enabled = true;
        else if (item.name == kCodecsPcma)
            item.enabled = g729;
        else if (item.name == kCodecsG729)
            item.enabled = pcma;
        else if (item.name == kCodecsOpus)
            item.enabled = pcma || g729;
        else
            item.enabled = true;
    }
}

void CodecsModel::announceAll()
{
    // An empty list has no first or last row to name. Without a role list the signal covers all
    // roles.
    if (!m_items.isEmpty())
        emit dataChanged(index(0), index(int(m_items.size()) - 1));
}

void CodecsModel::checkItem(int row, bool checked)
{
    if (row < 0 || row >= m_items.size() || m_items.at(row).checked == checked)
        return;
    // Brings the flags up to date first, because the refusal below rests on them.
    updateEnabled();
    if (!checked && !m_items.at(row).enabled) {
        // The check box already shows the refused state: show the stored one again.
        announceAll();
        return;
    }
    const QString action = codecsToggleAction(m_items.at(row).name);
    // Sent for checking and clearing alike, but only after the refusal test, so a refused click
    // sends nothing.
    if (!action.isEmpty())
        m_context->sendEvent(QString(), action);
    m_items[row].checked = checked;
    // The new check has to be in the row before this: store() counts the checked rows. One toggle
    // can change the priorities and locks of other rows, hence the announcement of all rows at the
    // end.
    store();
    updateEnabled();
    announceAll();
}

void CodecsModel::move(int from, int to)
{
    const int size = int(m_items.size());
    if (from < 0 || to < 0 || from >= size || to >= size || from == to)
        return;
    // Qt names the place before which the row lands, counted before it is taken out.
    const bool moved = to == from + 1
        ? beginMoveRows(QModelIndex(), to, to, QModelIndex(), from)
        : beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    // QList::move() takes the final position, while the model call names a gap: 0 to 2 is
    // announced with destination 3. A single step down, 0 to 1, is announced as row 1 moving
    // before row 0, which gives the same order.
    m_items.move(from, to);
    // endMoveRows() may only follow a beginMoveRows() that returned true.
    if (moved)
        endMoveRows();
}

void CodecsModel::recalculatePriority()
{
    store();
    announceAll();
}

// Counts the checked rows first, so that the top one gets the highest number. With opus checked,
// PCMA clear and G729 checked, the priorities become 2, 0, 1 and the enabled text is
// "opus/48000/2, G729/8000/1". The order text names all rows, so a cleared codec keeps its place.
void CodecsModel::store()
{
    int remaining = 0;
    for (const CodecItem &item : std::as_const(m_items))
        remaining += item.checked ? 1 : 0;
    QStringList order;
    QStringList enabled;
    for (CodecItem &item : m_items) {
        order.append(item.name);
        if (item.checked) {
            item.priority = remaining--;
            enabled.append(item.name);
        } else {
            item.priority = 0;
        }
    }
    ProfileSettings *profile = m_context->profile();
    // The rows are already renumbered here; without a profile only the saving is skipped.
    if (!profile)
        return;
    profile->sound()->setAudioCodecs(enabled.join(kCodecsSeparator));
    profile->sound()->setAudioCodecsOrder(order.join(kCodecsSeparator));
    profile->commitSection(ProfileSettings::Sound);
}

} // namespace QmlApp
