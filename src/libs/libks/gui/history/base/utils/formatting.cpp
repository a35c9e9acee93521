/*
 * Turns dates, filter periods, durations and byte counts into translated display text, with one
 * list of unit names as the only state kept between calls. Relative dates are measured from the
 * date watcher's current date, and both the section headings and the chat dates fall back to
 * GetDayText. For the period filter, GetPeriodRange builds its bounds from GetPeriodStartDate,
 * while GetNextPeriod steps through the same values. GetVcsDurationText joins a meeting's state
 * text to a length computed from its call payload.
 */
#include "libks/gui/history/base/utils/formatting.h"

#include "common/tools/datewatcher.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/utils/calltexts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <QtCore/QTimeZone>

namespace ks::gui::history {

namespace {

// In seconds, as QTimeZone's offset constructor expects: 10800. The offset is fixed, so daylight
// saving never shifts it.
constexpr int kFormattingUtcPlus3 = 3 * 3600;

// Looks the text up in the "QObject" context, so translations must be filed there. With n left at
// -1 no plural form is chosen and %n stays unreplaced; strings containing %n need a count.
QString FormattingTr(const char *text, int n = -1)
{
    return QCoreApplication::translate("QObject", text, nullptr, n);
}

QString CapitalizeFirst(QString text)
{
    // Reading the first character of an empty string would be out of range.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

/// 2 decimals below 10, 1 below 100, else the whole number.
QString FormattingScaled(double value)
{
    if (value < 10)
        return QString::number(value, 'f', 2);
    if (value < 100)
        return QString::number(value, 'f', 1);
    // The cast drops the fraction instead of rounding: 250.9 gives "250".
    return QString::number(qint64(value));
}

} // namespace

QString GetDayText(const QDate &date, bool longMonth)
{
    if (!date.isValid())
        return {};
    const QLocale locale;
    const QString day = CapitalizeFirst(locale.dayName(date.dayOfWeek(), QLocale::ShortFormat));
    // Some locales have short month names longer than three letters or ending in a dot; the cut
    // keeps the width even.
    QString month = longMonth ? locale.monthName(date.month(), QLocale::LongFormat)
                              : locale.monthName(date.month(), QLocale::ShortFormat).left(3);
    month = CapitalizeFirst(month);
    // The translations render the marker as nothing; untranslated, it must not show.
    const QString separator =
        FormattingTr(", ${day_prefix} ").replace(QLatin1String("${day_prefix} "), QString());
    QString text = day + separator + QString::number(date.day()) + QLatin1Char(' ') + month;
    if (date.year() != tools::DateWatcher::CurrentDate().year())
        text += QLatin1Char(' ') + QString::number(date.year());
    return text;
}

QString GetDateSectionText(const QDate &date)
{
    if (!date.isValid())
        return {};
    const QDate today = tools::DateWatcher::CurrentDate();
    if (date == today.addDays(1))
        return FormattingTr("Завтра");
    if (date == today)
        return FormattingTr("Сегодня");
    if (date == today.addDays(-1))
        return FormattingTr("Вчера");
    return GetDayText(date, true);
}

QString GetChatDateText(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QDate date = dateTime.date();
    const QDate today = tools::DateWatcher::CurrentDate();
    // The first test covers yesterday even when it fell in the previous week, as on a Monday. The
    // date is read in the value's own time zone; nothing is converted here.
    if (date >= today.addDays(-1) ||
        (date.year() == today.year() && date.weekNumber() == today.weekNumber()))
        return dateTime.time().toString(GetTimeFormat());
    return GetDayText(date, false);
}

QString GetTimeFormat()
{
    return QStringLiteral("HH:mm");
}

QDateTime ToCurrentTimeZone(const QDateTime &dateTime)
{
    return dateTime.toTimeZone(tools::DateWatcher::CurrentTimeZone());
}

QDateTime CurrentDateTimeUtcPlus3()
{
    return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(kFormattingUtcPlus3));
}

// Changes only the zone the value is expressed in; the instant stays the same, so differences
// between times are unaffected.
QDateTime ToUtcPlus3(const QDateTime &dateTime)
{
    return dateTime.toTimeZone(QTimeZone(kFormattingUtcPlus3));
}

QDate GetPeriodStartDate(int period)
{
    const QDate today = tools::DateWatcher::CurrentDate();
    switch (period) {
    case PeriodToday:
        return today;
    case PeriodYesterday:
        return today.addDays(-1);
    case PeriodWeek:
        return today.addDays(-7);
    // Months count as 30 days here and in the two longer periods below; only the year follows the
    // calendar.
    case PeriodMonth:
        return today.addDays(-30);
    case PeriodQuarter:
        return today.addDays(-90);
    case PeriodHalfYear:
        return today.addDays(-180);
    case PeriodYear:
        return today.addYears(-1);
    case PeriodAll:
        // The null date stands for "no lower bound".
        return {};
    default:
        // GetPeriodRange relies on this for PeriodToday, where it passes 0 as the previous period
        // and needs today back.
        return today;
    }
}

// Both bounds are inclusive. The upper one is the day before the next shorter period starts, so
// neighbouring ranges don't overlap: PeriodWeek runs from today - 7 to today - 2, since yesterday
// has its own period. For PeriodToday both starts are equal, nothing is subtracted, and the range
// is today alone.
void GetPeriodRange(int period, QDate &from, QDate &to)
{
    int previous = 1;
    switch (period) {
    case PeriodToday:
        previous = 0;
        break;
    case PeriodWeek:
        previous = PeriodYesterday;
        break;
    case PeriodMonth:
        previous = PeriodWeek;
        break;
    case PeriodQuarter:
        previous = PeriodMonth;
        break;
    case PeriodHalfYear:
        previous = PeriodQuarter;
        break;
    case PeriodYear:
        previous = PeriodHalfYear;
        break;
    case PeriodAll:
        previous = PeriodYear;
        break;
    default:
        break;
    }
    to = GetPeriodStartDate(previous);
    from = GetPeriodStartDate(period);
    // A null from-date (no lower bound) counts as earlier than any date.
    if (from < to || (from.isNull() && to.isValid()))
        to = to.addDays(-1);
}

int GetNextPeriod(int period)
{
    switch (period) {
    case PeriodToday:
    case PeriodYesterday:
    case PeriodWeek:
    case PeriodMonth:
    case PeriodQuarter:
    case PeriodHalfYear:
    case PeriodYear:
        // Periods are powers of two, so doubling gives the next: 64 becomes 128, PeriodAll.
        return period * 2;
    default:
        // 129 matches no period and maps to itself, so a loop can run while the value is at most
        // PeriodAll.
        return PeriodAll + 1;
    }
}

QString GetPeriodCaption(int period)
{
    switch (period) {
    case PeriodToday:
        return FormattingTr("Сегодня");
    case PeriodYesterday:
        return FormattingTr("Вчера");
    case PeriodWeek:
        return FormattingTr("7 дней");
    case PeriodMonth:
        return FormattingTr("30 дней");
    case PeriodQuarter:
        return FormattingTr("3 месяца");
    case PeriodHalfYear:
        return FormattingTr("6 месяцев");
    case PeriodYear:
        return FormattingTr("1 год");
    case PeriodAll:
        return FormattingTr("C самого начала");
    default:
        return {};
    }
}

QString FormatDuration(int seconds)
{
    const QTime time = QTime(0, 0).addSecs(seconds);
    return time.toString(time.hour() == 0 ? QStringLiteral("mm:ss") : QStringLiteral("h:mm:ss"));
}

QString FormatDurationWords(int seconds)
{
    const int hours = seconds / 3600;
    const int minutes = (seconds - hours * 3600) / 60;
    const int rest = seconds - hours * 3600 - minutes * 60;
    QString text = QString::number(rest) + QLatin1Char(' ') + FormattingTr("сек.");
    // Minutes are kept at zero when there are hours: 3605 gives "1 ч. 0 мин. 5 сек.".
    if (hours != 0 || minutes != 0)
        text = QString::number(minutes) + QLatin1Char(' ') + FormattingTr("мин.") +
            QLatin1Char(' ') + text;
    if (hours != 0)
        text = QString::number(hours) + QLatin1Char(' ') + FormattingTr("ч.") + QLatin1Char(' ') +
            text;
    return text;
}

QString GetVcsDurationText(const ks::chat::IMessagePtr &message, const QString &ownUserId)
{
    if (!IsVcsCall(message))
        return {};
    const auto payload = GetCallPayload(message);
    const QDateTime start = payload->GetVcsStart();
    QDateTime end = payload->GetEndTime();
    // Without an end time the length runs up to now. secsTo compares instants, so the UTC+3 offset
    // doesn't affect the result.
    if (!end.isValid())
        end = CurrentDateTimeUtcPlus3();
    if (!start.isValid())
        return {};
    const qint64 seconds = start.secsTo(end);
    const qint64 days = seconds / 86400;
    // QTime holds less than a day, so whole days are taken out first: 90061 seconds become 1 day
    // and 01:01:01. Units equal to zero are then left out.
    const QTime clock = QTime(0, 0).addSecs(int(seconds - days * 86400));
    QString length;
    if (days > 0)
        length += FormattingTr(QT_TRANSLATE_N_NOOP("QObject", "%n дней "), int(days));
    if (clock.hour() > 0)
        length += FormattingTr(QT_TRANSLATE_N_NOOP("QObject", "%n ч "), clock.hour());
    if (clock.minute() > 0)
        length += FormattingTr(QT_TRANSLATE_N_NOOP("QObject", "%n мин "), clock.minute());
    if (clock.second() > 0)
        length += FormattingTr(QT_TRANSLATE_N_NOOP("QObject", "%n сек"), clock.second());
    return QStringLiteral("%1, %2").arg(GetVcsStateText(message, ownUserId), length);
}

QString FormatFileSize(qint64 bytes)
{
    if (bytes < 1048576) {
        if (bytes < 1024)
            return QString::number(bytes) + QLatin1Char(' ') + FormattingTr("б");
        return FormattingScaled(bytes / 1024.0) + QLatin1Char(' ') + FormattingTr("Кб");
    }
    // Larger sizes stay in megabytes: 1073741824 bytes give "1024 Мб".
    return FormattingScaled(bytes / 1048576.0) + QLatin1Char(' ') + FormattingTr("Мб");
}

QString FormatFileSizeLong(qint64 bytes)
{
    // Translated once, on the first call, and reused for the rest of the process.
    static const QStringList units { FormattingTr("Кбайт"), FormattingTr("Мбайт"),
        FormattingTr("Гбайт"), FormattingTr("Тбайт") };
    double value = double(bytes);
    QString unit = FormattingTr("байт");
    int decimals = 0;
    // Divides until the value drops below 1024 or the units run out, so huge sizes stay in the
    // last unit. 1536 is divided once and gives "1.50 Кбайт"; 1023 is never divided and keeps no
    // decimals.
    for (const QString &next : units) {
        if (value < 1024)
            break;
        unit = next;
        value /= 1024;
        decimals = 2;
    }
    return QString::number(value, 'f', decimals) + QLatin1Char(' ') + unit;
}

} // namespace ks::gui::history
