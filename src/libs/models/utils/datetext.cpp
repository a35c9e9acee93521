#include "models/utils/datetext.h"

namespace Models {

namespace {

// A running count of ISO weeks: the Julian day of the week's Monday over 7 (day 0 is a Monday).
qint64 WeekIndex(const QDate &date)
{
    return (date.toJulianDay() - (date.dayOfWeek() - 1)) / 7;
}

} // namespace

QString dateTimeText(const QDateTime &dateTime, const QDate &today, const QLocale &locale)
{
    const QDate day = dateTime.date();
    if (day == today)
        return locale.toString(dateTime, QStringLiteral("hh:mm"));
    if (WeekIndex(day) == WeekIndex(today))
        return locale.toString(dateTime, QStringLiteral("ddd, hh:mm"));
    if (day.year() != today.year())
        return locale.toString(dateTime, QStringLiteral("ddd, d MMM yyyy"));
    return locale.toString(dateTime, QStringLiteral("ddd, dd MMM"));
}

QString dateTimeText(const QDateTime &dateTime, const QLocale &locale)
{
    return dateTimeText(dateTime, QDate::currentDate(), locale);
}

QString dateTimeTooltip(const QDateTime &dateTime, const QLocale &locale)
{
    return locale.toString(dateTime, QStringLiteral("dddd, dd.MM.yyyy HH:mm:ss"));
}

} // namespace Models
