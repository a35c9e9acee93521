#include "models/records/scheduledata.h"

#include <algorithm>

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
    const auto foundIn = [](const QList<ScheduleItem> &list) {
        return [&list](const ScheduleItem &item) {
            return std::any_of(list.cbegin(), list.cend(),
                [&item](const ScheduleItem &candidate) { return item.matches(candidate); });
        };
    };
    return std::all_of(items.cbegin(), items.cend(), foundIn(other.items)) &&
        std::all_of(other.items.cbegin(), other.items.cend(), foundIn(items));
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
