#include "models/utils/datesection.h"

namespace Models {

namespace {

// A running count of ISO weeks: the Julian day of the week's Monday over 7 (day 0 is a Monday).
qint64 DateSectionWeekIndex(const QDate &date)
{
    return (date.toJulianDay() - (date.dayOfWeek() - 1)) / 7;
}

} // namespace

DateSection dateSectionOf(const QDateTime &dateTime)
{
    return dateSectionOf(dateTime, QDate::currentDate());
}

DateSection dateSectionOf(const QDateTime &dateTime, const QDate &today)
{
    const QDate day = dateTime.date();
    if (day == today)
        return DateSection::Today;
    if (day.daysTo(today) == 1)
        return DateSection::Yesterday;
    // Weeks are counted on the ISO week-year, so the last days of December and the first of
    // January that share a week stay together.
    const qint64 weeksApart = DateSectionWeekIndex(today) - DateSectionWeekIndex(day);
    if (weeksApart == 0)
        return DateSection::ThisWeek;
    if (weeksApart == 1)
        return DateSection::LastWeek;
    if (weeksApart == 2)
        return DateSection::TwoWeeksAgo;
    if (day.year() == today.year() && day.month() == today.month())
        return DateSection::ThisMonth;
    const int monthsApart = (today.year() - day.year()) * 12 + today.month() - day.month();
    if (monthsApart == 1)
        return DateSection::LastMonth;
    return DateSection::LongTimeAgo;
}

} // namespace Models
