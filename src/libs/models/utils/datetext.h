#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

namespace Models {

/// A row's moment as the lists show it, seen from `today`: the time today, the weekday and
/// time this week, the day and month this year, the day with its year before.
QString dateTimeText(const QDateTime &dateTime, const QDate &today, const QLocale &locale);
/// The same seen from the local date now.
QString dateTimeText(const QDateTime &dateTime, const QLocale &locale);
/// A moment in full, for tool tips.
QString dateTimeTooltip(const QDateTime &dateTime, const QLocale &locale);

} // namespace Models
