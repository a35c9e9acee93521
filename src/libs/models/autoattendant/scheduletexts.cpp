/*
 * Turns schedule records into display text, and compares and checks their parts. A summary
 * consists of a period line followed by the entries, each built by entryText, which picks its
 * label by the entry's type. Fixed words go through the application's translation, while month
 * names and short weekday names follow the language passed in. The functions keep no state between
 * calls apart from constants and a compiled time pattern.
 */
#include "models/autoattendant/scheduletexts.h"

#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include "models/autoattendant/autoattendantenums.h"
#include "models/autoattendant/autoattendantlanguage.h"
#include "models/logging.h"

namespace Models::ScheduleTexts {

namespace {

// Translations are looked up by this context together with the source text, so changing either one
// loses the existing translation.
const char *const kScheduleTextsContext = "AutoAttendantSchedule";
const QString kScheduleTextsDateFormat = QStringLiteral("dd.MM.yyyy");

QString scheduleTextsTr(const char *source)
{
    return QCoreApplication::translate(kScheduleTextsContext, source);
}

// Reparses the stored date and spells out the month: "05.03.2024" becomes "05 March 2024" in an
// English locale. Text that does not parse gives an empty string.
QString scheduleTextsDate(const QString &text, const QLocale &locale)
{
    const QDate date = QDate::fromString(text, kScheduleTextsDateFormat);
    if (!date.isValid()) {
        qCDebug(lcModelsAutoAttendant) << "ERROR date is not valid";
        return {};
    }
    return locale.toString(date, QStringLiteral("dd MMMM yyyy"));
}

} // namespace

QString dayName(int scheduleType)
{
    switch (scheduleType) {
    case ScheduleRuleType::All:
        return scheduleTextsTr("Все дни");
    case ScheduleRuleType::Work:
        return scheduleTextsTr("Рабочие дни");
    case ScheduleRuleType::Off:
        return scheduleTextsTr("Нерабочие дни");
    case ScheduleRuleType::Sun:
        return scheduleTextsTr("Воскресенье");
    case ScheduleRuleType::Mon:
        return scheduleTextsTr("Понедельник");
    case ScheduleRuleType::Tue:
        return scheduleTextsTr("Вторник");
    case ScheduleRuleType::Wed:
        return scheduleTextsTr("Среда");
    case ScheduleRuleType::Thu:
        return scheduleTextsTr("Четверг");
    case ScheduleRuleType::Fri:
        return scheduleTextsTr("Пятница");
    case ScheduleRuleType::Sat:
        return scheduleTextsTr("Суббота");
    default:
        qCDebug(lcModelsAutoAttendant) << "ERROR getNameFromScheduleType unknown type";
        return {};
    }
}

QString entryText(const ScheduleItem &item, const QString &language)
{
    const QLocale locale = AutoAttendantLanguage::locale(language);
    QString label;
    // The range tests here and below rely on All to Off and Sun to Sat being consecutive enum
    // values.
    if (item.type >= ScheduleRuleType::All && item.type <= ScheduleRuleType::Off) {
        label = dayName(item.type);
    } else if (item.type >= ScheduleRuleType::Sun && item.type <= ScheduleRuleType::Sat) {
        // Qt counts Monday 1 … Sunday 7; the schedule Sunday 3 … Saturday 9.
        const int day = item.type == ScheduleRuleType::Sun ? 7 : item.type - ScheduleRuleType::Sun;
        // Monday is 4, so 4 - 3 gives Qt's day 1, and Saturday gives 9 - 3 = 6. Sunday would give
        // 0, which Qt does not count as a day, hence its own case.
        label = locale.dayName(day, QLocale::ShortFormat);
    } else if (item.type == ScheduleRuleType::Direct) {
        label = scheduleTextsDate(item.date, locale);
    } else {
        return {};
    }
    // The times are copied as they stand; this function does not check them.
    return label + QLatin1Char(' ') + item.startTime + QLatin1Char('-') + item.endTime;
}

QString summary(const ScheduleData &schedule, const QString &language)
{
    const QLocale locale = AutoAttendantLanguage::locale(language);
    const QDate since = QDate::fromString(schedule.sinceDate, kScheduleTextsDateFormat);
    const QDate till = QDate::fromString(schedule.tillDate, kScheduleTextsDateFormat);
    QString text;
    // The period is shown only when it is switched on and both dates parse; one usable end is not
    // enough and falls back to the any-time text.
    if (!since.isValid() || !till.isValid() || !schedule.hasPeriod) {
        text = scheduleTextsTr("В любое время");
    } else {
        text = scheduleTextsTr("C ") + schedule.sinceTime + QLatin1Char(' ') +
            scheduleTextsDate(schedule.sinceDate, locale) + QLatin1Char(' ') +
            scheduleTextsTr("по ") + schedule.tillTime + QLatin1Char(' ') +
            scheduleTextsDate(schedule.tillDate, locale);
    }
    // The line break is added only when entries follow, so a schedule without entries stays on one
    // line.
    if (!text.isEmpty() && !schedule.items.isEmpty())
        text += QLatin1Char('\n');
    QStringList entries;
    for (const ScheduleItem &item : schedule.items)
        entries << entryText(item, language);
    return text + entries.join(QStringLiteral(", "));
}

// Compares the entries as a multiset, so their order does not matter. Each entry of the first list
// is counted in both lists, which takes quadratic time.
bool sameEntryCounts(const ScheduleData &a, const ScheduleData &b)
{
    if (a.items.size() != b.items.size())
        return false;
    const auto countIn = [](const QList<ScheduleItem> &list, const ScheduleItem &item) {
        return std::count_if(list.cbegin(), list.cend(),
            [&item](const ScheduleItem &other) { return item.matches(other); });
    };
    // For [A, A, B] and [A, B, B], A counts 2 against 1, so the result is false. Walking only the
    // first list is enough because the sizes are equal: once all its counts agree, the second list
    // has no room for a foreign entry.
    return std::all_of(a.items.cbegin(), a.items.cend(),
        [&](const ScheduleItem &item) { return countIn(a.items, item) == countIn(b.items, item); });
}

// Both parts need two digits, so "9:30" and "24:00" fail. This fixed width lets callers compare
// valid times as plain strings.
bool isValidTime(const QString &time)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-1][0-9]|[2][0-3]):([0-5][0-9])$"));
    return pattern.match(time).hasMatch();
}

} // namespace Models::ScheduleTexts
