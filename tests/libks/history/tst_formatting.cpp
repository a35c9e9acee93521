/*
 * Pins the exact texts that the history shows for dates, durations, file sizes and meeting
 * lengths, together with search period ranges and time zone conversions. Expected dates are worked
 * out from the current day, so the tests give the same verdict on whatever day they run, with
 * guards where a week or a year boundary would change the answer. The table-driven tests take
 * their rows from the matching _data method, and QTEST compares a result with the named column of
 * the current row.
 */
#include <QtTest/QTest>

#include "common/tools/datewatcher.h"
#include "historymessages.h"
#include "libks/gui/history/base/utils/formatting.h"

#include <QtCore/QLocale>

using namespace ks::gui::history;

namespace {

// Expected dates start from DateWatcher's current day instead of asking QDate directly.
QDate Today()
{
    return tools::DateWatcher::CurrentDate();
}

class TestFormatting : public QObject
{
    Q_OBJECT

private slots:
    // Month and day names come from the default locale. Without fixing it, expectations such as "
    // March " and "Sep" would depend on the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void sectionTexts()
    {
        const QDate today = Today();
        QCOMPARE(GetDateSectionText(today.addDays(1)), QStringLiteral("Завтра"));
        QCOMPARE(GetDateSectionText(today), QStringLiteral("Сегодня"));
        QCOMPARE(GetDateSectionText(today.addDays(-1)), QStringLiteral("Вчера"));
        QVERIFY(GetDateSectionText(QDate()).isEmpty());

        // Two days back is the nearest past day without a word of its own. On 10 March 2026 the
        // text would be "Sun, 8 March"; on 1 January 2026 it would be "Tue, 30 December 2025", as
        // the year is added only when it differs from today's.
        const QDate earlier = today.addDays(-2);
        const QString expected = QLocale().dayName(earlier.dayOfWeek(), QLocale::ShortFormat) +
            QStringLiteral(", ") + QString::number(earlier.day()) + QLatin1Char(' ') +
            QLocale().monthName(earlier.month(), QLocale::LongFormat) +
            (earlier.year() == today.year() ? QString()
                                            : QLatin1Char(' ') + QString::number(earlier.year()));
        QCOMPARE(GetDateSectionText(earlier), expected);

        // A date in last year must carry its year on whatever day the test runs.
        const QDate lastYear(today.year() - 1, 3, 9);
        QVERIFY(GetDateSectionText(lastYear).endsWith(
            QStringLiteral(" March ") + QString::number(lastYear.year())));
        // With false the month is abbreviated. The date lies in the current year, so no year
        // follows and the month is the last word.
        QCOMPARE(
            GetDayText(QDate(today.year(), 9, 1), false).section(' ', -1), QStringLiteral("Sep"));
    }

    void chatDate()
    {
        const QDate today = Today();
        const QTime time(9, 5);
        // Yesterday shows a time even when today is Monday and yesterday belongs to the previous
        // week. A date three days ahead is treated the same way, while eight days back cannot
        // share a week with today and falls back to the day text.
        QCOMPARE(GetChatDateText(QDateTime(today.addDays(-1), time)), QStringLiteral("09:05"));
        QCOMPARE(GetChatDateText(QDateTime(today.addDays(3), time)), QStringLiteral("09:05"));
        QCOMPARE(GetChatDateText(QDateTime(today.addDays(-8), time)),
            GetDayText(today.addDays(-8), false));
        // Monday of this week is in the same week, whatever today is.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so on a Thursday the offset is 1 - 4 =
        // -3. The check is skipped when the week straddles New Year: for Thursday 1 January 2026
        // the Monday is 29 December 2025.
        if (monday.year() == today.year())
            QCOMPARE(GetChatDateText(QDateTime(monday, time)), QStringLiteral("09:05"));
        // The same week number a year earlier is another week.
        QDate sameWeek = today.addDays(-364);
        // 364 days are 52 whole weeks, so the weekday is the same and the week number usually is
        // too. Both conditions are needed: 31 December 2025 and 1 January 2025 are 364 days apart
        // and both in a week 1, yet share a calendar year.
        if (sameWeek.weekNumber() == today.weekNumber() && sameWeek.year() != today.year())
            QCOMPARE(GetChatDateText(QDateTime(sameWeek, time)), GetDayText(sameWeek, false));
        QVERIFY(GetChatDateText(QDateTime()).isEmpty());
    }

    void periods_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("fromDaysAgo"); // -1: no lower bound
        QTest::addColumn<int>("toDaysAgo");
        QTest::addColumn<int>("next");
        // Both bounds are inclusive and counted in days before today. The rows join without gaps
        // or overlaps: the week ends at 2 because yesterday covers 1, and the month begins its
        // newer end at 8 because the week reaches back to 7.
        QTest::newRow("today") << 1 << 0 << 0 << 2;
        QTest::newRow("yesterday") << 2 << 1 << 1 << 4;
        QTest::newRow("week") << 4 << 7 << 2 << 8;
        QTest::newRow("month") << 8 << 30 << 8 << 16;
        QTest::newRow("quarter") << 16 << 90 << 31 << 32;
        QTest::newRow("half year") << 32 << 180 << 91 << 64;
        QTest::newRow("everything") << 128 << -1 << -1 << 129;
    }
    void periods()
    {
        QFETCH(int, period);
        QFETCH(int, fromDaysAgo);
        QFETCH(int, toDaysAgo);
        QDate from;
        QDate to;
        GetPeriodRange(period, from, to);
        if (fromDaysAgo < 0) {
            QVERIFY(from.isNull());
            // The open-ended period stops one day before this date last year: on 10 March 2026 it
            // ends on 9 March 2025.
            QCOMPARE(to, Today().addYears(-1).addDays(-1));
        } else {
            QCOMPARE(from, Today().addDays(-fromDaysAgo));
            QCOMPARE(to, Today().addDays(-toDaysAgo));
        }
        QTEST(GetNextPeriod(period), "next");
        QVERIFY(!GetPeriodCaption(period).isEmpty());
    }

    void durations_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << 0 << "00:00"
                              << "0 сек.";
        QTest::newRow("59") << 59 << "00:59"
                            << "59 сек.";
        // Units above the largest non-zero one are left out, while zero units below it stay, hence
        // the "0 сек." here and the "0 мин." of a full hour.
        QTest::newRow("a minute") << 60 << "01:00"
                                  << "1 мин. 0 сек.";
        QTest::newRow("65") << 65 << "01:05"
                            << "1 мин. 5 сек.";
        QTest::newRow("an hour") << 3600 << "1:00:00"
                                 << "1 ч. 0 мин. 0 сек.";
        QTest::newRow("3725") << 3725 << "1:02:05"
                              << "1 ч. 2 мин. 5 сек.";
        // 90000 s is 25 hours. The clock form drops whole days, leaving 25 - 24 = 1 hour, whereas
        // the words keep counting hours past 24.
        QTest::newRow("25 hours wrap") << 90000 << "1:00:00"
                                       << "25 ч. 0 мин. 0 сек.";
    }
    void durations()
    {
        QFETCH(int, seconds);
        QTEST(FormatDuration(seconds), "clock");
        QTEST(FormatDurationWords(seconds), "words");
    }

    void sizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("longText");
        // The short form keeps about three digits, so 1.50, 10.0 and 100 lose decimals as they
        // grow, and its unit stops at "Мб". The long form keeps two decimals once it leaves bytes
        // and goes on to larger units.
        QTest::newRow("1023") << qint64(1023) << "1023 б"
                              << "1023 байт";
        QTest::newRow("1024") << qint64(1024) << "1.00 Кб"
                              << "1.00 Кбайт";
        QTest::newRow("1536") << qint64(1536) << "1.50 Кб"
                              << "1.50 Кбайт";
        QTest::newRow("10240") << qint64(10240) << "10.0 Кб"
                               << "10.00 Кбайт";
        QTest::newRow("102400") << qint64(102400) << "100 Кб"
                                << "100.00 Кбайт";
        QTest::newRow("1 MiB") << qint64(1048576) << "1.00 Мб"
                               << "1.00 Мбайт";
        QTest::newRow("2 GiB") << qint64(2147483648) << "2048 Мб"
                               << "2.00 Гбайт";
        QTest::newRow("5 GiB") << qint64(5368709120) << "5120 Мб"
                               << "5.00 Гбайт";
        // The cast comes before the shift so that it is done in 64 bits. 2048 TiB is 2^51 bytes,
        // and divided by 2^20 that gives 2^31 = 2147483648 "Мб".
        QTest::newRow("2048 TiB") << (qint64(2048) << 40) << "2147483648 Мб"
                                  << "2048.00 Тбайт";
    }
    void sizes()
    {
        QFETCH(qint64, bytes);
        QTEST(FormatFileSize(bytes), "text");
        QTEST(FormatFileSizeLong(bytes), "longText");
    }

    void meetingLength_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("ending");
        QTest::newRow("an hour") << 3600 << ", 1 ч ";
        QTest::newRow("30 seconds") << 30 << ", 30 сек";
        // 86460 is 86400 + 60. The zero hours are skipped, unlike in FormatDurationWords, and the
        // trailing blank belongs to the expected text.
        QTest::newRow("a day and a minute") << 86460 << ", 1 дней 1 мин ";
    }
    void meetingLength()
    {
        QFETCH(int, seconds);
        // Two days back leaves room for the longest row, so the end of the day-long meeting is in
        // the past as well.
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-2);
        const auto meeting = historytest::Call(QJsonObject {
            { "vcs", QJsonObject { { "state", 2 }, { "start", historytest::Ms(start) } } },
            { "end", historytest::Ms(start.addSecs(seconds)) } });
        const QString text = GetVcsDurationText(meeting);
        QVERIFY2(text.startsWith(QStringLiteral("Завершена, ")), qPrintable(text));
        // Cutting at the first comma removes the word before it, so the expected endings begin
        // with ", ".
        QTEST(text.mid(text.indexOf(',')), "ending");
        QVERIFY(GetVcsDurationText(historytest::Call({})).isEmpty());
    }

    void zones()
    {
        // 21:30 plus three hours passes midnight, so the date has to move along with the time.
        const QDateTime utc(QDate(2024, 1, 1), QTime(21, 30), Qt::UTC);
        QCOMPARE(
            ToUtcPlus3(utc).toString(Qt::ISODate), QStringLiteral("2024-01-02T00:30:00+03:00"));
        // QDateTime compares moments and not zones, so equality holds whatever zone the machine
        // uses.
        QCOMPARE(ToCurrentTimeZone(utc), utc);
        QCOMPARE(CurrentDateTimeUtcPlus3().offsetFromUtc(), 10800);
    }
};

} // namespace

QTEST_MAIN(TestFormatting)

#include "tst_formatting.moc"
