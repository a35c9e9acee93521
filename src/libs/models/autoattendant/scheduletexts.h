#pragma once

#include <QtCore/QString>

#include "models/records/scheduledata.h"

namespace Models::ScheduleTexts {

/// The name of a day set (All … Sat) in the current translation; empty for any other type.
QString dayName(int scheduleType);
/// "<label> HH:mm-HH:mm" of one entry in `language`; empty for an unknown type.
QString entryText(const ScheduleItem &item, const QString &language);
/// The period line (or "any time") and the entries, as the rules list shows a schedule.
QString summary(const ScheduleData &schedule, const QString &language);
/// Each entry occurs as often in one schedule as in the other: [A, A, B] is not [A, B, B].
bool sameEntryCounts(const ScheduleData &a, const ScheduleData &b);
/// True for "HH:mm" with hours 00-23 and minutes 00-59.
bool isValidTime(const QString &time);

} // namespace Models::ScheduleTexts
