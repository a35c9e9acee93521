/*
 * Checks the editing of schedules in two models, one for auto-attendant rules and one derived from
 * it for phone-line settings, together with the texts that summarise a schedule. Both models get
 * the same tables, with separate expected results where their rules on period and id differ. A
 * model keeps the edited schedule beside a saved one: saving is possible when the two differ and
 * the edited one is valid, and cancelling returns to the saved one. The last test changes the
 * default locale of the whole process and puts it back.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "models/autoattendant/autoattendantenums.h"
#include "models/autoattendant/autoattendantlanguage.h"
#include "models/autoattendant/autoattendantschedulelistmodel.h"
#include "models/autoattendant/scheduletexts.h"
#include "models/autoattendant/settingsschedulelistmodel.h"

using namespace Models;

namespace {

ScheduleItem entry(int type, const QString &start, const QString &end, const QString &date = {})
{
    ScheduleItem item;
    item.type = type;
    item.date = date;
    item.startTime = start;
    item.endTime = end;
    return item;
}

// The defaults give a schedule without a period. The schedule id is left as it is by default, and
// tests that need one set it afterwards.
ScheduleData schedule(const QList<ScheduleItem> &items, bool period = false,
    const QString &since = {}, const QString &sinceTime = {}, const QString &till = {},
    const QString &tillTime = {})
{
    ScheduleData data;
    data.items = items;
    data.hasPeriod = period;
    data.sinceDate = since;
    data.sinceTime = sinceTime;
    data.tillDate = till;
    data.tillTime = tillTime;
    return data;
}

const ScheduleItem kWork = entry(1, "09:00", "18:00");
const ScheduleItem kSat = entry(9, "10:00", "14:00");

} // namespace

class TestSchedule : public QObject
{
    Q_OBJECT

private slots:
    void equalities_data();
    void equalities();
    void canSave_data();
    void canSave();
    void loadingEditingAndCancel();
    void summaryTexts_data();
    void summaryTexts();
    void languageRenamesRowsOnly();
    void datesFollowTheInterfaceLanguage();
};

void TestSchedule::equalities_data()
{
    QTest::addColumn<ScheduleData>("a");
    QTest::addColumn<ScheduleData>("b");
    // The expected verdict of the rules model; the next column holds that of the settings model.
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("settings");

    ScheduleData otherId = schedule({ kWork });
    otherId.scheduleId = 7;
    QTest::newRow("order does not count")
        << schedule({ kWork, kSat }) << schedule({ kSat, kWork }) << true << true;
    // Equal length and equal distinct entries, but two of the first kind against one, so a plain
    // lookup of each entry would wrongly find a match.
    QTest::newRow("entries are counted")
        << schedule({ kWork, kWork, kSat }) << schedule({ kWork, kSat, kSat }) << false << false;
    QTest::newRow("an extra duplicate")
        << schedule({ kWork }) << schedule({ kWork, kWork }) << false << false;
    // For a day set the date field may carry its display name, which both models ignore.
    QTest::newRow("names of day sets do not count")
        << schedule({ entry(1, "09:00", "18:00", "Рабочие дни") }) << schedule({ kWork }) << true
        << true;
    QTest::newRow("a direct date counts")
        << schedule({ entry(10, "09:00", "18:00", "01.01.2030") })
        << schedule({ entry(10, "09:00", "18:00", "02.01.2030") }) << false << false;
    // The id is part of the comparison for rules but not for the settings.
    QTest::newRow("schedule id") << schedule({ kWork }) << otherId << false << true;
    // The settings model ignores the switch and compares the dates and times, which are the same
    // here; for the rules the switch itself is a difference.
    QTest::newRow("period switch")
        << schedule({}, true, "01.01.2030", "09:00", "02.01.2030", "18:00")
        << schedule({}, false, "01.01.2030", "09:00", "02.01.2030", "18:00") << false << true;
    // The opposite case: the rules skip the period fields while the switch is off, but the
    // settings still see 01.01.2030 against an empty date.
    QTest::newRow("period texts while off")
        << schedule({}, false, "01.01.2030", "09:00") << schedule({}) << true << false;
}

void TestSchedule::equalities()
{
    QFETCH(ScheduleData, a);
    QFETCH(ScheduleData, b);
    QFETCH(bool, full);
    QFETCH(bool, settings);
    AutoAttendantScheduleListModel rules;
    SettingsScheduleListModel phoneLine;
    QCOMPARE(rules.isEqual(a, b), full);
    // Compared in both directions, because a check that looks for the entries of one list in the
    // other could pass one way and fail the other.
    QCOMPARE(rules.isEqual(b, a), full);
    QCOMPARE(phoneLine.isEqual(a, b), settings);
    QCOMPARE(phoneLine.isEqual(b, a), settings);
}

void TestSchedule::canSave_data()
{
    QTest::addColumn<ScheduleData>("edited");
    QTest::addColumn<bool>("rules");
    QTest::addColumn<bool>("settings");

    // The saved schedule is empty in this test, so a valid entry is also a change, and saving
    // needs both.
    QTest::newRow("valid entry") << schedule({ kWork }) << true << true;
    // The rules want the end after the start, while the settings also accept the two being equal.
    QTest::newRow("equal entry times") << schedule({ entry(0, "10:00", "10:00") }) << false << true;
    QTest::newRow("entry ends first") << schedule({ entry(0, "18:00", "09:00") }) << false << false;
    // Hours need two digits: 9:00 is refused although it would be readable as a time.
    QTest::newRow("one-digit hour") << schedule({ entry(0, "9:00", "18:00") }) << false << false;
    // 24:00 is no valid time, so an entry for a whole day ends at 23:59, as in the loading test.
    QTest::newRow("hour 24") << schedule({ entry(0, "00:00", "24:00") }) << false << false;
    // The limits on one day follow the same split as entry times: equal ones pass for the settings
    // and fail for the rules.
    QTest::newRow("same day, equal times")
        << schedule({}, true, "01.01.2030", "10:00", "01.01.2030", "10:00") << false << true;
    QTest::newRow("same day, ordered")
        << schedule({}, true, "01.01.2030", "09:00", "01.01.2030", "10:00") << true << true;
    // Switching the period on obliges the rules to have dates. The settings ignore the switch, see
    // no dates at all and accept the valid entry.
    QTest::newRow("period on without dates") << schedule({ kWork }, true) << false << true;
    // With the period off the rules look at no period field: nothing counts as changed.
    QTest::newRow("till date without time")
        << schedule({}, false, "01.01.2030", "09:00", "02.01.2030", "") << false << false;
    // Both refuse, for different reasons: the rules see no change because the period is off, and
    // the settings see an end before the start.
    QTest::newRow("settings: dates reversed")
        << schedule({}, false, "02.01.2030", "09:00", "01.01.2030", "18:00") << false << false;
}

void TestSchedule::canSave()
{
    QFETCH(ScheduleData, edited);
    QFETCH(bool, rules);
    QFETCH(bool, settings);
    AutoAttendantScheduleListModel ruleModel;
    SettingsScheduleListModel settingsModel;
    // The cast gives both list elements the same pointer type, without which the braced list could
    // not be deduced.
    for (AutoAttendantScheduleListModel *model :
        { &ruleModel, static_cast<AutoAttendantScheduleListModel *>(&settingsModel) }) {
        // Built through the dialog's own operations, so that the saved schedule stays empty.
        model->setPeriodActivated(edited.hasPeriod);
        // An empty text parses to an invalid QDate, so rows without a period pass an invalid date
        // to the setter.
        model->setSinceDate(QDate::fromString(edited.sinceDate, "dd.MM.yyyy"));
        model->setSinceTime(edited.sinceTime);
        model->setTillDate(QDate::fromString(edited.tillDate, "dd.MM.yyyy"));
        model->setTillTime(edited.tillTime);
        for (const ScheduleItem &item : edited.items)
            model->addSchedule(item.type, item.startTime, item.endTime, item.date);
    }
    QCOMPARE(ruleModel.enableSave(), rules);
    QCOMPARE(settingsModel.enableSave(), settings);

    // Clearing a half-given end makes the settings' period whole again.
    if (QByteArray(QTest::currentDataTag()) == "till date without time") {
        // The start stays at 01.01.2030 09:00, so the settings accept a period with no end at all,
        // though not one whose end has a date and no time.
        settingsModel.clearTill();
        QVERIFY(settingsModel.enableSave());
    }
}

void TestSchedule::loadingEditingAndCancel()
{
    AutoAttendantScheduleListModel model;
    QAbstractItemModelTester tester(&model);
    ScheduleData loaded = schedule({ kWork, entry(10, "00:00", "23:59", "01.01.2030") }, true,
        "01.01.2030", "09:00", "31.01.2030", "18:00");
    // A recognisable id, to check at the end of the edits that saving and cancelling have kept it.
    loaded.scheduleId = 5501;
    model.setScheduleData(QVariant::fromValue(loaded));
    QCOMPARE(model.rowCount(), 2);
    // Loading sets the saved schedule too, so there is nothing to save yet.
    QVERIFY(!model.enableSave());
    QCOMPARE(model.data(model.index(0), Qt::DecorationRole).toString(), QString("Рабочие дни"));
    // The decoration role gives the name of a day set, but the date itself for an entry of type
    // 10.
    QCOMPARE(model.data(model.index(1), Qt::DecorationRole).toString(), QString("01.01.2030"));
    QCOMPARE(model.sinceDate(), QDate(2030, 1, 1));

    // The value being edited again does not reset the rows.
    QSignalSpy resets(&model, &QAbstractItemModel::rowsRemoved);
    model.setScheduleData(model.scheduleData());
    // Replacing the rows would remove the old ones first, so no removal signal means they were
    // left in place.
    QCOMPARE(resets.count(), 0);

    QSignalSpy enable(&model, &AutoAttendantScheduleListModel::enableSaveChanged);
    // The edit role writes the start time, here from 09:00 to 10:00; the same value under the
    // display role is refused.
    QVERIFY(model.setData(model.index(0), "10:00", Qt::EditRole));
    QVERIFY(!model.setData(model.index(0), "10:00", Qt::DisplayRole));
    QVERIFY(model.enableSave());
    model.addSchedule(9, "10:00", "09:00");
    QVERIFY(!model.enableSave()); // the new entry ends before it starts
    // Row 2 is the invalid entry just added, and its removal makes the schedule valid again.
    model.removeSchedule(2);
    // Two rows are left, so index 5 is out of range and the call has no effect.
    model.removeSchedule(5);
    QVERIFY(model.enableSave());
    // Three switches: on with the edited time, off with the bad entry, on after its removal. The
    // call with the bad index adds none.
    QCOMPARE(enable.count(), 3);

    model.cancel();
    // Cancelling restores the loaded start time in place of 10:00.
    QCOMPARE(model.data(model.index(0), Qt::EditRole).toString(), QString("09:00"));
    QVERIFY(!model.enableSave());

    model.setSinceTime("08:00");
    model.save();
    QVERIFY(!model.enableSave());
    // Saving made 08:00 part of the saved schedule, so a cancel after it has nothing older to go
    // back to.
    model.cancel();
    QCOMPARE(model.sinceTime(), QString("08:00"));
    QCOMPARE(model.scheduleData().value<ScheduleData>().scheduleId, 5501);

    // Anything but a schedule is the empty schedule; nothing at all changes nothing.
    model.setScheduleData(QVariant());
    // An invalid variant is ignored and the two rows stay.
    QCOMPARE(model.rowCount(), 2);
    model.setScheduleData(QVariant(42));
    // A valid variant of another type does replace the schedule, with an empty one.
    QCOMPARE(model.rowCount(), 0);
}

void TestSchedule::summaryTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<ScheduleData>("data");
    QTest::addColumn<QString>("text");

    QTest::newRow("any time") << "ru_RU" << schedule({}) << "В любое время";
    // The first line describes the period and the second joins the entries with a comma and a
    // blank; type 4 is Monday.
    QTest::newRow("any time with entries")
        << "ru_RU" << schedule({ kWork, entry(4, "08:00", "12:00") })
        << "В любое время\nРабочие дни 09:00-18:00, пн 08:00-12:00";
    QTest::newRow("period, Russian")
        << "ru_RU"
        << schedule({ entry(10, "00:00", "23:59", "08.03.2030") }, true, "01.03.2030", "09:00",
               "31.03.2030", "18:00")
        << "C 09:00 01 марта 2030 по 18:00 31 марта 2030\n08 марта 2030 00:00-23:59";
    // The language decides the month and day names, while the words around the period are the same
    // as in the Russian row.
    QTest::newRow("period, English")
        << "en_US"
        << schedule(
               { entry(3, "10:00", "11:00") }, true, "01.03.2030", "09:00", "31.03.2030", "18:00")
        << "C 09:00 01 March 2030 по 18:00 31 March 2030\nSun 10:00-11:00";
    // The dates are filled in but the switch is off, so the text is that of a schedule with no
    // period.
    QTest::newRow("period off shows no dates")
        << "ru_RU" << schedule({}, false, "01.03.2030", "09:00", "31.03.2030", "18:00")
        << "В любое время";
    // Type 42 yields no text at all and 31 February yields an empty date before its times. Joined,
    // that leaves a comma, two blanks and one time range.
    QTest::newRow("unknown type and bad date")
        << "ru_RU"
        << schedule({ entry(42, "09:00", "10:00"), entry(10, "09:00", "10:00", "31.02.2030") })
        << "В любое время\n,  09:00-10:00";
}

void TestSchedule::summaryTexts()
{
    QFETCH(QString, language);
    QFETCH(ScheduleData, data);
    QFETCH(QString, text);
    QCOMPARE(ScheduleTexts::summary(data, language), text);
}

void TestSchedule::languageRenamesRowsOnly()
{
    AutoAttendantScheduleListModel model;
    model.setLanguage("ru_RU");
    model.setScheduleData(QVariant::fromValue(schedule({ kWork })));
    // The spies are set up after loading, so they count what the language switch causes and not
    // the inserted row.
    QSignalSpy names(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy rus(&model, &AutoAttendantScheduleListModel::isRusChanged);
    model.setLanguage("en_US");
    QVERIFY(!model.isRus());
    QCOMPARE(rus.count(), 1);
    QCOMPARE(names.count(), 1);
    // The day names are the one thing reported as changed; the times are not language dependent.
    QCOMPARE(names.at(0).at(2).value<QList<int>>(), QList<int> { Qt::DecorationRole });
    // A renamed row is no edit, so the switch of language must not offer saving.
    QVERIFY(!model.enableSave());
}

void TestSchedule::datesFollowTheInterfaceLanguage()
{
    // The language the application applied at start, whatever the system's locale ("C" on
    // many machines) or the stored setting say.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    AutoAttendantScheduleListModel model;
    // No language was set on the model, so it has taken the default locale in force when it was
    // created.
    QVERIFY(model.isRus());
    const QString language = AutoAttendantLanguage::current();
    // The stored 01.01.2025 is written out with the Russian month name, in the form that needs the
    // genitive.
    QCOMPARE(ScheduleTexts::entryText(
                 entry(ScheduleRuleType::Direct, "09:00", "18:00", "01.01.2025"), language),
        QStringLiteral("01 января 2025 09:00-18:00"));
    QCOMPARE(ScheduleTexts::entryText(entry(ScheduleRuleType::Mon, "09:00", "18:00"), language),
        QStringLiteral("пн 09:00-18:00"));
    // The default locale belongs to the whole process, so it is restored for whatever runs after
    // this.
    QLocale::setDefault(before);
}

QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
