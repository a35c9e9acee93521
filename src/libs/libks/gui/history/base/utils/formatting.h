#pragma once

// Dates, durations and sizes as the client's lists show them. "Today" and the interface's
// time zone are the process's date watcher's, so that every list agrees on them.

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include "kschat/types.h"
#include "libks/libks_export.h"

namespace ks::gui::history {

/// Call-history date filter periods.
enum Period : int {
    PeriodToday = 1,
    PeriodYesterday = 2,
    PeriodWeek = 4,
    PeriodMonth = 8,
    PeriodQuarter = 16,
    PeriodHalfYear = 32,
    PeriodYear = 64,
    PeriodAll = 128,
};

/// "Пн, 5 Января", with the year when it is not this year; short months are cut to 3 letters.
LIBKS_EXPORT QString GetDayText(const QDate &date, bool longMonth);
/// "Завтра", "Сегодня", "Вчера" or the day with its long month name.
LIBKS_EXPORT QString GetDateSectionText(const QDate &date);
/// The time for this week and later, else the day with a short month name.
LIBKS_EXPORT QString GetChatDateText(const QDateTime &dateTime);
LIBKS_EXPORT QString GetTimeFormat();
LIBKS_EXPORT QDateTime ToCurrentTimeZone(const QDateTime &dateTime);
LIBKS_EXPORT QDateTime CurrentDateTimeUtcPlus3();
LIBKS_EXPORT QDateTime ToUtcPlus3(const QDateTime &dateTime);

LIBKS_EXPORT QDate GetPeriodStartDate(int period);
/// The dates of one period that no shorter period covers.
LIBKS_EXPORT void GetPeriodRange(int period, QDate &from, QDate &to);
LIBKS_EXPORT int GetNextPeriod(int period);
LIBKS_EXPORT QString GetPeriodCaption(int period);

/// "mm:ss" under an hour, else "h:mm:ss" (wrapping at 24 hours).
LIBKS_EXPORT QString FormatDuration(int seconds);
/// "1 ч. 2 мин. 5 сек.", leaving out leading zero units.
LIBKS_EXPORT QString FormatDurationWords(int seconds);
/// A video meeting's state and length; the own user id picks the state text.
LIBKS_EXPORT QString GetVcsDurationText(
    const ks::chat::IMessagePtr &message, const QString &ownUserId = QString());
/// "123 б", "1.50 Кб", "12.5 Мб"; nothing above megabytes.
LIBKS_EXPORT QString FormatFileSize(qint64 bytes);
/// "1023 байт", "1.50 Кбайт" up to "Тбайт".
LIBKS_EXPORT QString FormatFileSizeLong(qint64 bytes);

} // namespace ks::gui::history
