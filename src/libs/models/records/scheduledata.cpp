#include "models/records/scheduledata.h"

namespace Models {

bool ScheduleItem::matches(const ScheduleItem &other) const
{
    return type == other.type && (type != kDirect || date == other.date) &&
        startTime == other.startTime && endTime == other.endTime;
}

bool ScheduleData::sameEntries(const ScheduleData &other) const
{
    if (items.size() != other.items.size())
        return false;
    // Each entry pairs with one entry of its own of the other list, so repeats count:
    // [A, A, B] and [A, B, B] differ. Schedules hold a handful of entries.
    QList<bool> taken(other.items.size(), false);
    for (const ScheduleItem &item : items) {
        qsizetype i = 0;
        while (i < other.items.size() && (taken[i] || !item.matches(other.items[i])))
            ++i;
        if (i == other.items.size())
            return false;
        taken[i] = true;
    }
    return true;
}

bool ScheduleData::operator==(const ScheduleData &other) const
{
    if (!sameEntries(other) || scheduleId != other.scheduleId || hasPeriod != other.hasPeriod)
        return false;
    return !hasPeriod ||
        (sinceDate == other.sinceDate && tillDate == other.tillDate &&
            sinceTime == other.sinceTime && tillTime == other.tillTime);
}

bool ScheduleData::sameEntriesAndPeriod(const ScheduleData &other) const
{
    return sameEntries(other) && sinceDate == other.sinceDate && tillDate == other.tillDate &&
        sinceTime == other.sinceTime && tillTime == other.tillTime;
}

} // namespace Models
