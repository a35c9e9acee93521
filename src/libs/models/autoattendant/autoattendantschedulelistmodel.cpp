/*
 * Keeps two copies of a schedule, the edited one and the saved one, and offers saving only when
 * the edited one is valid and differs. Loading fills both copies; setters and row operations touch
 * the edited copy alone and finish by recomputing the save flag. Saving copies edited over saved,
 * and cancelling loads the saved copy back. Row names of entries other than Direct are derived
 * from the type, so they are rewritten on load, on adding and on a language change.
 */
#include "models/autoattendant/autoattendantschedulelistmodel.h"

#include <QtCore/QTime>

#include "models/autoattendant/autoattendantenums.h"
#include "models/autoattendant/autoattendantlanguage.h"
#include "models/autoattendant/scheduletexts.h"

namespace Models {

namespace {

// Setters write the period dates in this format and getters parse them with it, so date text
// arriving through setScheduleData has to use it too, or sinceDate and tillDate come back invalid.
const QString kScheduleModelDateFormat = QStringLiteral("dd.MM.yyyy");

// Accepts only a variant holding exactly a ScheduleData. Any other type yields an empty schedule
// instead of an error.
ScheduleData scheduleModelFromVariant(const QVariant &value)
{
    return value.canConvert<ScheduleData>() &&
            value.metaType() == QMetaType::fromType<ScheduleData>()
        ? value.value<ScheduleData>()
        : ScheduleData();
}

} // namespace

AutoAttendantScheduleListModel::AutoAttendantScheduleListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // The callback covers later changes only, so the current language is applied once by hand.
    AutoAttendantLanguage::follow(this, [this](const QString &language) { setLanguage(language); });
    setLanguage(AutoAttendantLanguage::current());
}

int AutoAttendantScheduleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_edited.items.size());
}

QVariant AutoAttendantScheduleListModel::data(const QModelIndex &index, int role) const
{
    // Invalid, foreign and out-of-range indexes stop here, so at() below is reached only with an
    // existing row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ScheduleItem &item = m_edited.items.at(index.row());
    switch (role) {
    case TypeRole:
        return item.type;
    // Holds the caller's date for a Direct entry and the translated day name for other types.
    case NameRole:
        return item.date;
    case StartTimeRole:
        return item.startTime;
    case EndTimeRole:
        return item.endTime;
    default:
        return {};
    }
}

// Only the two times can be edited in place. The text is stored unchecked, and canSave judges it
// afterwards, so a half-typed time merely turns enableSave off.
bool AutoAttendantScheduleListModel::setData(
    const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        (role != StartTimeRole && role != EndTimeRole))
        return false;
    ScheduleItem &item = m_edited.items[index.row()];
    (role == StartTimeRole ? item.startTime : item.endTime) = value.toString();
    emit dataChanged(index, index, { role });
    updateEnableSave();
    return true;
}

QHash<int, QByteArray> AutoAttendantScheduleListModel::roleNames() const
{
    return { { TypeRole, "type" }, { NameRole, "name" }, { StartTimeRole, "startTime" },
        { EndTimeRole, "endTime" } };
}

void AutoAttendantScheduleListModel::setScheduleData(const QVariant &data)
{
    // An invalid variant leaves the current edits alone, while a valid one of a foreign type
    // counts as an empty schedule and clears the rows.
    if (!data.isValid())
        return;
    const ScheduleData schedule = scheduleModelFromVariant(data);
    // An equal schedule returns before load, so views keep their rows and m_saved stays as it was.
    if (isEqual(schedule, m_edited))
        return;
    load(schedule);
}

void AutoAttendantScheduleListModel::load(const ScheduleData &schedule)
{
    // Qt requires last >= first for row changes. With no rows the call would be (0, -1), hence the
    // emptiness checks here and before the insertion.
    if (!m_edited.items.isEmpty()) {
        beginRemoveRows({}, 0, int(m_edited.items.size()) - 1);
        m_edited.items.clear();
        endRemoveRows();
    }
    if (!schedule.items.isEmpty()) {
        beginInsertRows({}, 0, int(schedule.items.size()) - 1);
        m_edited.items = schedule.items;
        // Names are replaced before endInsertRows, so views never read the names that came with
        // the schedule.
        for (ScheduleItem &item : m_edited.items) {
            if (item.type != ScheduleRuleType::Direct)
                item.date = ScheduleTexts::dayName(item.type);
        }
        endInsertRows();
    }
    // Fields are assigned and announced one by one: a handler of sinceDateChanged still reads the
    // previous tillDate. The save flag is therefore recomputed only after the last field.
    m_edited.scheduleId = schedule.scheduleId;
    m_edited.sinceDate = schedule.sinceDate;
    emit sinceDateChanged();
    m_edited.sinceTime = schedule.sinceTime;
    emit sinceTimeChanged();
    m_edited.tillDate = schedule.tillDate;
    emit tillDateChanged();
    m_edited.tillTime = schedule.tillTime;
    emit tillTimeChanged();
    m_edited.hasPeriod = schedule.hasPeriod;
    emit periodActivatedChanged();
    // Taken from m_edited, not from the argument, so the saved copy carries the same derived names
    // and the two compare equal.
    m_saved = m_edited;
    updateEnableSave();
}

QDate AutoAttendantScheduleListModel::sinceDate() const
{
    return QDate::fromString(m_edited.sinceDate, kScheduleModelDateFormat);
}

QDate AutoAttendantScheduleListModel::tillDate() const
{
    return QDate::fromString(m_edited.tillDate, kScheduleModelDateFormat);
}

// Tells the setters whether the text really changed; without a change they emit nothing, which
// stops two-way bindings from looping.
bool AutoAttendantScheduleListModel::setPeriodText(QString &field, const QString &text)
{
    if (field == text)
        return false;
    field = text;
    return true;
}

void AutoAttendantScheduleListModel::setSinceDate(const QDate &date)
{
    // An invalid date formats to an empty string, so passing one empties the field, and canSave
    // then refuses an active period.
    if (setPeriodText(m_edited.sinceDate, date.toString(kScheduleModelDateFormat))) {
        emit sinceDateChanged();
        updateEnableSave();
    }
}

void AutoAttendantScheduleListModel::setTillDate(const QDate &date)
{
    if (setPeriodText(m_edited.tillDate, date.toString(kScheduleModelDateFormat))) {
        emit tillDateChanged();
        updateEnableSave();
    }
}

void AutoAttendantScheduleListModel::setSinceTime(const QString &time)
{
    if (setPeriodText(m_edited.sinceTime, time)) {
        emit sinceTimeChanged();
        updateEnableSave();
    }
}

void AutoAttendantScheduleListModel::setTillTime(const QString &time)
{
    if (setPeriodText(m_edited.tillTime, time)) {
        emit tillTimeChanged();
        updateEnableSave();
    }
}

// Switching the period off keeps its dates and times; canSave just skips them, and switching it on
// again brings them back.
void AutoAttendantScheduleListModel::setPeriodActivated(bool activated)
{
    if (m_edited.hasPeriod == activated)
        return;
    m_edited.hasPeriod = activated;
    emit periodActivatedChanged();
    updateEnableSave();
}

// The date argument counts only for Direct entries. Times are not checked here, so a bad row is
// added but blocks saving.
void AutoAttendantScheduleListModel::addSchedule(
    int scheduleType, const QString &startTime, const QString &endTime, const QString &date)
{
    ScheduleItem item;
    item.type = scheduleType;
    item.date =
        scheduleType == ScheduleRuleType::Direct ? date : ScheduleTexts::dayName(scheduleType);
    item.startTime = startTime;
    item.endTime = endTime;
    // The new row's number is the size before appending: with 3 entries it is row 3.
    const int row = int(m_edited.items.size());
    beginInsertRows({}, row, row);
    m_edited.items.append(item);
    endInsertRows();
    updateEnableSave();
}

void AutoAttendantScheduleListModel::removeSchedule(int ind)
{
    if (ind < 0 || ind >= m_edited.items.size())
        return;
    beginRemoveRows({}, ind, ind);
    m_edited.items.removeAt(ind);
    endRemoveRows();
    updateEnableSave();
}

void AutoAttendantScheduleListModel::clearSince()
{
    // Both fields are emptied before the first signal, so a handler never sees a time without its
    // date.
    m_edited.sinceDate.clear();
    m_edited.sinceTime.clear();
    emit sinceDateChanged();
    emit sinceTimeChanged();
    updateEnableSave();
}

void AutoAttendantScheduleListModel::clearTill()
{
    m_edited.tillDate.clear();
    m_edited.tillTime.clear();
    emit tillDateChanged();
    emit tillTimeChanged();
    updateEnableSave();
}

// Accepts the edits as they stand without asking canSave, so callers check enableSave first. The
// empty role list in dataChanged tells views that any role may have changed.
void AutoAttendantScheduleListModel::save()
{
    m_saved = m_edited;
    if (!m_edited.items.isEmpty())
        emit dataChanged(index(0), index(int(m_edited.items.size()) - 1), {});
    updateEnableSave();
}

void AutoAttendantScheduleListModel::cancel()
{
    if (!isEqual(m_edited, m_saved)) {
        // load emits signals while still reading its argument, and a handler calling save would
        // overwrite m_saved; the copy keeps the source fixed.
        const ScheduleData saved = m_saved;
        load(saved);
    }
}

bool AutoAttendantScheduleListModel::canSave() const
{
    const ScheduleData &s = m_edited;
    using ScheduleTexts::isValidTime;
    if (s.hasPeriod) {
        if (s.sinceDate.isEmpty() || s.tillDate.isEmpty() || !isValidTime(s.sinceTime) ||
            !isValidTime(s.tillTime))
            return false;
        // Times are compared only when both dates are the same. On one day 09:00 to 18:00 passes
        // and 18:00 to 18:00 fails; across two different dates 18:00 to 09:00 passes.
        if (s.sinceDate == s.tillDate &&
            QTime::fromString(s.sinceTime, QStringLiteral("HH:mm")) >=
                QTime::fromString(s.tillTime, QStringLiteral("HH:mm")))
            return false;
    }
    // Entry times are compared as text, which follows the clock only with two-digit hours: "09:00"
    // sorts before "10:00", but "9:00" sorts after it. An entry cannot run past midnight, so 22:00
    // to 06:00 is refused. An empty list passes.
    for (const ScheduleItem &item : s.items) {
        if (!isValidTime(item.startTime) || !isValidTime(item.endTime) ||
            item.startTime >= item.endTime)
            return false;
    }
    return !isEqual(m_edited, m_saved);
}

// setScheduleData, cancel and canSave all decide through this method, so an override changes all
// three.
bool AutoAttendantScheduleListModel::isEqual(const ScheduleData &a, const ScheduleData &b) const
{
    return a == b && ScheduleTexts::sameEntryCounts(a, b);
}

// Emits only when the result flips, so it can be called after every edit.
void AutoAttendantScheduleListModel::updateEnableSave()
{
    const bool enable = canSave();
    if (enable == m_enableSave)
        return;
    m_enableSave = enable;
    emit enableSaveChanged();
}

void AutoAttendantScheduleListModel::setLanguage(const QString &language)
{
    const bool rus = language == QLatin1String("ru_RU");
    if (rus != m_isRus) {
        m_isRus = rus;
        emit isRusChanged();
    }
    // dayName takes no language, so the argument here decides only isRus. Direct entries keep
    // their date, which needs no translation.
    for (ScheduleItem &item : m_edited.items) {
        if (item.type != ScheduleRuleType::Direct)
            item.date = ScheduleTexts::dayName(item.type);
    }
    if (!m_edited.items.isEmpty())
        emit dataChanged(index(0), index(int(m_edited.items.size()) - 1), { NameRole });
}

} // namespace Models
