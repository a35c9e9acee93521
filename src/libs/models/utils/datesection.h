#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>

namespace Models {

/// Where a dated row of a list goes: the lists group their rows under these captions.
enum class DateSection {
    Today,
    Yesterday,
    ThisWeek,
    LastWeek,
    TwoWeeksAgo,
    ThisMonth,
    LastMonth,
    LongTimeAgo,
    Pinned
};

/// The section of a moment seen from `today`; weeks are ISO weeks.
DateSection dateSectionOf(const QDateTime &dateTime, const QDate &today);
/// The section of a moment seen from the local date now.
DateSection dateSectionOf(const QDateTime &dateTime);

} // namespace Models
