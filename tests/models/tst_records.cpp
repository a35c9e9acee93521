/*
 * Exercises the record types that carry server data into the models: splitting and joining of
 * server date-times, auto-attendant rules with their schedules, and SMS lists. A function ending
 * in _data fills a table, and Qt Test runs the function of the same base name once for each row of
 * it. The rule tests build an API record, wrap it in the editable rule, and look at what counts as
 * modified and at what is sent back. The class holds no fields, so the tests share nothing and can
 * run in any order.
 */
#include <QtTest/QtTest>

#include "models/records/autoattendantruledata.h"
#include "models/records/servertime.h"
#include "models/records/smslistentry.h"
#include "webapi/apirecords/smslist.h"

using namespace Models;

using TimeParts = QPair<QString, QString>;

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void splitsServerTimes_data();
    void splitsServerTimes();
    void joinsShownTimes_data();
    void joinsShownTimes();
    void newRuleIsUnsaved();
    void modifiedOnlyByWhatTheRuleDoes_data();
    void modifiedOnlyByWhatTheRuleDoes();
    void scheduleKindsRoundTrip_data();
    void scheduleKindsRoundTrip();
    void schedulesCompareAsMultisets();
    void smsRecordAccessors();
    void smsListEntriesShareAndMove();
};

void TestRecords::splitsServerTimes_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<TimeParts>("shown");
    // Server times are in UTC and the shown ones three hours ahead: 09:00 becomes 12:00.
    QTest::newRow("utc to moscow") << "01.06.2024 09:00" << TimeParts("01.06.2024", "12:00");
    // 22:30 plus three hours is 01:30 of the next day, so here the day, the month and the year all
    // change with the time.
    QTest::newRow("across midnight") << "31.12.2024 22:30" << TimeParts("01.01.2025", "01:30");
    // Text that is no date is still split at its blank and passed on unconverted, so the user sees
    // what the server sent.
    QTest::newRow("unreadable, one blank") << "someday noon" << TimeParts("someday", "noon");
    // Without a blank there is nothing to split at, and both parts come back empty.
    QTest::newRow("no blank") << "garbage" << TimeParts();
    QTest::newRow("empty") << "" << TimeParts();
}

void TestRecords::splitsServerTimes()
{
    QFETCH(QString, server);
    // The alias keeps the comma of the pair type out of the macro, which would take it for a
    // further argument.
    QFETCH(TimeParts, shown);
    QCOMPARE(splitServerDateTime(server), shown);
}

void TestRecords::joinsShownTimes_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("convert");
    QTest::addColumn<QString>("server");
    QTest::newRow("moscow to utc") << "01.06.2024"
                                   << "12:00" << true << "01.06.2024 09:00";
    // With convert off the result is empty even though a date and a time are given.
    QTest::newRow("no period") << "01.06.2024"
                               << "12:00" << false << "";
    // The reverse of the unreadable row above: the two parts are put together with one blank, so
    // such text survives a round trip.
    QTest::newRow("unreadable kept") << "someday"
                                     << "noon" << true << "someday noon";
}

void TestRecords::joinsShownTimes()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(bool, convert);
    QFETCH(QString, server);
    QCOMPARE(joinServerDateTime(date, time, convert), server);
}

void TestRecords::newRuleIsUnsaved()
{
    const AutoAttendantRule rule = AutoAttendantRule::createNew();
    QVERIFY(rule.isNew());
    QVERIFY(!rule.current.active);
    // A new rule has a proposed name but an empty saved name, so it counts as edited and modified
    // before the user has touched it.
    QCOMPARE(rule.current.name, QStringLiteral("Правило1"));
    QVERIFY(rule.nameEdited());
    QVERIFY(rule.isModified());
    QVERIFY(rule.savedName().isEmpty());
}

void TestRecords::modifiedOnlyByWhatTheRuleDoes_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("modified");
    // The error code describes the address and is no setting of the rule, so a change in it leaves
    // nothing to save.
    QTest::newRow("validation result") << 1 << "emailError" << false;
    // The address matters for action 1 alone of the two tried: with action 0 the same edit is not
    // a modification.
    QTest::newRow("voice mail of a rule that hangs up") << 0 << "email" << false;
    QTest::newRow("voice mail of a voice-mail rule") << 1 << "email" << true;
    QTest::newRow("number of a forwarding rule") << 4 << "resendNumber" << true;
    // Action 4 forwards to a number, so the group is left out of the comparison while the number
    // in the row above is part of it.
    QTest::newRow("group of a number rule") << 4 << "resendGroupId" << false;
    QTest::newRow("sms number while sms off") << 0 << "sendSmsNumber" << false;
    // The empty field name matches no branch of the test, so nothing is edited here and the rule
    // is modified from the start.
    QTest::newRow("unknown action") << 9 << "" << true;
}

void TestRecords::modifiedOnlyByWhatTheRuleDoes()
{
    QFETCH(int, action);
    QFETCH(QString, field);
    QFETCH(bool, modified);
    ChatApi::AutoAttendantRule received;
    received.setId(7);
    received.setName("Ночь");
    received.setActionType(action);
    AutoAttendantRule rule(received);
    // Checked before the edit: a known action starts unmodified, while action 9 already differs
    // right after loading.
    QVERIFY(rule.isModified() == (action > 4));
    if (field == "emailError")
        rule.current.emailError = 2;
    else if (field == "email")
        rule.current.email = "box@example.invalid";
    else if (field == "resendNumber")
        rule.current.resendNumber = "79001234567";
    else if (field == "resendGroupId")
        rule.current.resendGroupId = 3;
    else if (field == "sendSmsNumber")
        rule.current.sendSmsNumber = "79001234567";
    QCOMPARE(rule.isModified(), modified);
    rule.revert();
    // Reverting undoes the edit but not the difference that an unknown action brings, so action 9
    // stays modified.
    QCOMPARE(rule.isModified(), action > 4);
}

void TestRecords::scheduleKindsRoundTrip_data()
{
    QTest::addColumn<int>("serverKind");
    QTest::addColumn<int>("shownKind");
    QTest::addColumn<int>("sentKind");
    // The server counts kinds from 1 and the shown schedule from 0, so 1 is shown as 0 and sent as
    // 1 again.
    QTest::newRow("every day") << 1 << 0 << 1;
    QTest::newRow("working days") << 2 << 1 << 2;
    QTest::newRow("one date") << 11 << 10 << 11;
    // Kinds outside 1 to 11 do not survive the trip: 0 and 12 are both shown as 0 and therefore
    // sent as 1.
    QTest::newRow("none") << 0 << 0 << 1;
    QTest::newRow("unknown") << 12 << 0 << 1;
}

void TestRecords::scheduleKindsRoundTrip()
{
    QFETCH(int, serverKind);
    QFETCH(int, shownKind);
    QFETCH(int, sentKind);
    ChatApi::RuleSchedule schedule;
    schedule.id = 5;
    schedule.from = "01.06.2024 09:00";
    schedule.until = "02.06.2024 09:00";
    schedule.items.append({ serverKind, "03.06.2024", "09:00", "18:00" });
    ChatApi::AutoAttendantRule received;
    received.setSchedule(schedule);
    const AutoAttendantRule rule(received);
    const ScheduleData &shown = rule.current.schedule;
    // The test never sets this switch; it follows from the period limits in the received schedule.
    QVERIFY(shown.hasPeriod);
    QCOMPARE(shown.sinceTime, QStringLiteral("12:00"));
    QCOMPARE(shown.items.first().type, shownKind);
    const ChatApi::RuleSchedule sent = rule.toApiRule().schedule();
    QCOMPARE(sent.items.first().scheduleType, sentKind);
    // The shown start was 12:00, so equality with the received 09:00 proves that the three hours
    // are taken off again on the way back.
    QCOMPARE(sent.from, schedule.from);
    QCOMPARE(sent.until, schedule.until);
    QCOMPARE(sent.id, schedule.id);
}

void TestRecords::schedulesCompareAsMultisets()
{
    ScheduleData a;
    a.items = { { 1, "", "09:00", "18:00" }, { 2, "", "10:00", "12:00" } };
    ScheduleData b = a;
    std::reverse(b.items.begin(), b.items.end());
    // The second schedule holds the same two entries in reverse, which must not count as a
    // difference.
    QCOMPARE(a, b);
    // Only a one-date entry compares its date.
    b.items[0].date = "01.01.2025";
    // After the reversal the first entry of b has type 2, so the date written into it is ignored.
    QCOMPARE(a, b);
    a.items = { { 10, "01.01.2025", "09:00", "18:00" } };
    b.items = { { 10, "02.01.2025", "09:00", "18:00" } };
    QVERIFY(a != b);
    // Repeated entries count: the same entries in other numbers differ.
    a.items = { { 1, "", "09:00", "18:00" }, { 1, "", "09:00", "18:00" },
        { 2, "", "10:00", "12:00" } };
    b.items = { { 2, "", "10:00", "12:00" }, { 1, "", "09:00", "18:00" },
        { 2, "", "10:00", "12:00" } };
    // Both lists have three entries and the same two distinct ones, so comparing sizes and looking
    // entries up would call them equal. The counts differ: two of type 1 against one.
    QVERIFY(a != b);
    std::swap(b.items[0], b.items[2]);
    b.items[2] = a.items[0];
    // Now b holds types 2, 1, 1 against 1, 1, 2 in a, so the counts agree again and the order is
    // ignored.
    QCOMPARE(a, b);
    a.items = { { 10, "01.01.2025", "09:00", "18:00" } };
    // The period counts only while it is on.
    b = a;
    b.sinceDate = "05.05.2025";
    QCOMPARE(a, b);
    // Switching the period on in both brings the differing start date, empty against 05.05.2025,
    // into the comparison.
    a.hasPeriod = b.hasPeriod = true;
    QVERIFY(a != b);
    QVERIFY(!a.sameEntriesAndPeriod(b));
}

void TestRecords::smsRecordAccessors()
{
    QVERIFY(!ChatApi::AccountSid({ "list", "" }).isValid());
    QVERIFY(ChatApi::AccountSid({ "list", "sid" }).isValid());

    ChatApi::SmsList list;
    list.setAccount("list-1");
    list.setStime(1000);
    QVERIFY(list.isAccount("list-1"));
    QVERIFY(!list.isAccount("LIST-1"));
    // Without a last message the activity time is taken from the list's own time, given in
    // milliseconds.
    QCOMPARE(list.lastActivity().toMSecsSinceEpoch(), 1000);
    const QDateTime sent = QDateTime::fromMSecsSinceEpoch(5000, Qt::UTC);
    list.setLastMessage(ChatApi::SmsListMessage("sid", "list-1", "hello", sent));
    // The last message now supplies the time, 5000 ms instead of 1000.
    QCOMPARE(list.lastActivity(), sent);
    QCOMPARE(list.lastMessageText(), QStringLiteral("hello"));
    QCOMPARE(list.lastMessage().state(), ChatApi::SmsSendState::InProgress);
    QCOMPARE(list.lastMessage().sendTime(), sent);

    ChatApi::SmsListMessage message = list.lastMessage();
    message.reset();
    QVERIFY(message.text().isEmpty());
    // Resetting the copy must leave the message inside the list as it was.
    QCOMPARE(list.lastMessageText(), QStringLiteral("hello"));

    ChatApi::SmsListResults results;
    ChatApi::SmsListResult delivered;
    delivered.setNumber("79001234567");
    results.setState(ChatApi::SmsSendState::Done);
    results.setResults({ delivered });
    QCOMPARE(results.count(), 1);
    QCOMPARE(results.at(0).number(), QStringLiteral("79001234567"));
    // An index past the end yields an empty result instead of failing.
    QVERIFY(results.at(1).number().isEmpty());
    QCOMPARE(std::distance(results.begin(), results.end()), 1);
    results.clear();
    QVERIFY(results.isEmpty());
    // Clearing drops the state too, from Done back to Unknown, and not just the rows.
    QCOMPARE(results.state(), ChatApi::SmsSendState::Unknown);

    // Copies share until one is written.
    ChatApi::SmsList copy = list;
    copy.setNumbers({ "79001234567", "79007654321" });
    QCOMPARE(copy.numbersCount(), 2);
    QCOMPARE(list.numbersCount(), 0);
    QVERIFY(list.numbers().isEmpty());
}

void TestRecords::smsListEntriesShareAndMove()
{
    const QDateTime made = QDateTime::fromMSecsSinceEpoch(7000, Qt::UTC);
    Models::SmsListEntry entry("list-2", "Clients", made, { "79001234567" });
    QCOMPARE(entry.list().numbersCount(), 1);
    // The entry has no message yet, so its creation time stands in as the last activity.
    QCOMPARE(entry.list().lastActivity(), made);
    entry.messages().append(Models::SmsListEntry::Message::create());
    const Models::SmsListEntry shared = entry;
    QCOMPARE(shared.messages().first(), entry.messages().first());
    Models::SmsListEntry moved = std::move(entry);
    QCOMPARE(moved.list().account(), QStringLiteral("list-2"));
    // C++ in general leaves a moved-from object valid but unspecified; this type promises more,
    // namely an empty entry that can still be read. The copy made above still holds the data, so
    // the emptiness comes from the move itself.
    QVERIFY(entry.list().account().isEmpty());
    QVERIFY(entry.messages().isEmpty());
    Models::SmsListEntry target;
    // Move assignment keeps the same promise as move construction: the target takes the message
    // and the source ends up empty.
    target = std::move(moved);
    QCOMPARE(target.messages().size(), 1);
    QVERIFY(moved.messages().isEmpty());
    QVERIFY(moved.list().account().isEmpty());
}

// A core application is enough for these value types. The moc include that follows is needed
// because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
