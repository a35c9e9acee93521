/*
 * Decides whether an edited schedule may be saved: the period and all entry times must be well
 * formed and in order, and something must differ from the saved schedule.
 */
#include "models/autoattendant/settingsschedulelistmodel.h"

#include <QtCore/QDate>

#include "models/autoattendant/scheduletexts.h"

namespace Models {

bool SettingsScheduleListModel::canSave() const
{
    using ScheduleTexts::isValidTime;
    // In the test below, a date with the time "9:00" gives false == false and is refused.
    const ScheduleData &s = edited();
    // A date and its time are given together or not at all.
    if (s.sinceDate.isEmpty() == isValidTime(s.sinceTime) ||
        s.tillDate.isEmpty() == isValidTime(s.tillTime))
        return false;
    if (!s.sinceDate.isEmpty() && !s.tillDate.isEmpty()) {
        const QDate since = QDate::fromString(s.sinceDate, QStringLiteral("dd.MM.yyyy"));
        const QDate till = QDate::fromString(s.tillDate, QStringLiteral("dd.MM.yyyy"));
        // Times matter only when both dates are the same day; string order is then time order, as
        // in "09:00" <= "18:00".
        if (!(since < till || (since == till && s.sinceTime <= s.tillTime)))
            return false;
    }
    for (const ScheduleItem &item : s.items) {
        if (!isValidTime(item.startTime) || !isValidTime(item.endTime) ||
            item.startTime > item.endTime)
            return false;
    }
    return !isEqual(edited(), saved());
}

bool SettingsScheduleListModel::isEqual(const ScheduleData &a, const ScheduleData &b) const
{
    // Adds the count comparison, so that repeated entries must match in number too.
    return a.sameEntriesAndPeriod(b) && ScheduleTexts::sameEntryCounts(a, b);
}

} // namespace Models
