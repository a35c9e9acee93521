/*
 * Tests the incoming phone lines with their order, activity, wait time and schedule, and the list
 * of outgoing lines with the choice of the current one. The static caption and conversion helpers
 * are tested on plain values; the models run on a chat fixture that signs in to a test service.
 * Edits go from the model to the profile's PBX card and on to the service, partly with a delay, so
 * the tests count the service's requests and wait with QTRY macros. The test of the dialer puts a
 * second model on the same card to show that both follow one switch.
 */
#include <QAbstractItemModelTester>
#include <QtTest/QtTest>

#include "chatprofilefixture.h"
#include "kschat/ipbxinfo.h"
#include "kschat/iprofile.h"
#include "kschat/ivcard.h"
#include "qmlapp/settings/outgoinglinesmodel.h"
#include "qmlapp/settings/phonelinesmodel.h"

using QmlApp::OutgoingLinesModel;
using QmlApp::PhoneLinesModel;

namespace {

// Sets only the name and the state, 1 for an active line and 0 for an inactive one. Dates,
// schedule and wait time keep their defaults, which some tests rely on.
ks::chat::PhoneLine phoneLine(const QString &name, int state)
{
    ks::chat::PhoneLine line;
    line.name = name;
    line.state = state;
    return line;
}

// Goes through toString(), so numeric roles can be compared as text too: order 1 reads "1".
QStringList rowTexts(const QAbstractItemModel &model, int role)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 0).data(role).toString());
    return texts;
}

// Follows the pointers without checking them, so it may be called only after signIn() has
// succeeded.
ks::chat::IPBXInfoPtr pbxOf(const ks::chat::ISessionPtr &session)
{
    return session->GetProfile()->GetVCard()->GetPbxInfo();
}

} // namespace

class TestSettingsLines : public QObject
{
    Q_OBJECT

private slots:
    // An itemType of 0 stands for a line with no schedule entry; other values add one entry from
    // 09:00 to 18:00 of that type.
    void periodAndItemCaptions_data()
    {
        QTest::addColumn<QDateTime>("since");
        QTest::addColumn<QDateTime>("till");
        QTest::addColumn<int>("itemType");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("items");
        const QDateTime since(QDate(2026, 2, 1), QTime(9, 0));
        const QDateTime till(QDate(2026, 3, 1), QTime(18, 0));
        QTest::newRow("since only") << since << QDateTime() << 0 << "C 09:00 01.02.2026"
                                    << "";
        QTest::newRow("till only") << QDateTime() << till << 0 << "По 18:00 01.03.2026"
                                   << "";
        // The word for "till" starts with a capital letter when it opens the caption and with a
        // small one after the start date.
        QTest::newRow("both") << since << till << 0 << "C 09:00 01.02.2026 по 18:00 01.03.2026"
                              << "";
        QTest::newRow("nothing") << QDateTime() << QDateTime() << 0 << "Без расписания"
                                 << "";
        // The text for "no schedule" needs both dates and entries to be missing. Here an entry
        // exists without dates, so the period stays empty and the entry's caption says it all.
        QTest::newRow("working days") << QDateTime() << QDateTime() << 2 << ""
                                      << "Рабочие дни 09:00-18:00";
        QTest::newRow("a weekday") << QDateTime() << QDateTime() << 5 << ""
                                   << "пн 09:00-18:00";
    }

    void periodAndItemCaptions()
    {
        QFETCH(QDateTime, since);
        QFETCH(QDateTime, till);
        QFETCH(int, itemType);
        QFETCH(QString, period);
        QFETCH(QString, items);
        ks::chat::PhoneLine line = phoneLine(QStringLiteral("101"), 1);
        line.since = since;
        line.till = till;
        if (itemType)
            line.schedule.append({ itemType, QTime(9, 0), QTime(18, 0), QDate() });
        QCOMPARE(PhoneLinesModel::periodCaption(line), period);
        // The locale is passed in, so the short weekday name does not depend on the machine that
        // runs the test.
        QCOMPARE(PhoneLinesModel::itemsCaption(line, QStringLiteral("ru_RU")), items);
    }

    // Every entry type goes to the dialog's rule and back unchanged.
    void schedulesSurviveTheDialogsRecord()
    {
        ks::chat::PhoneLine line = phoneLine(QStringLiteral("101"), 1);
        line.since = QDateTime(QDate(2026, 2, 1), QTime(9, 0));
        for (int type = 1; type <= 11; ++type)
            line.schedule.append(
                { type, QTime(8, 30), QTime(17, 45), type == 4 ? QDate(2026, 5, 9) : QDate() });
        // The line and the dialog number their entry types differently. Entries were added in the
        // order of types 1 to 11, so index n holds line type n + 1: index 3 is line type 4, which
        // becomes dialog type 10 and is the one entry with a date.
        const Models::ScheduleData data = PhoneLinesModel::toScheduleData(line);
        QCOMPARE(data.items.at(0).type, 0); // every day
        QCOMPARE(data.items.at(3).type, 10); // one date
        QCOMPARE(data.items.at(3).date, QStringLiteral("09.05.2026"));
        QCOMPARE(data.items.at(10).type, 3); // Sunday
        ks::chat::PhoneLine back = phoneLine(QStringLiteral("101"), 1);
        PhoneLinesModel::applyScheduleData(data, back);
        QCOMPARE(back.schedule, line.schedule);
        QCOMPARE(back.since, line.since);
        // The end was never set. It has to come back as an invalid date, not as some default day.
        QVERIFY(!back.till.isValid());
    }

    void ordersMovesAndTheLastActiveLine()
    {
        settingstest::ChatProfileFixture fixture;
        QVERIFY(fixture.signIn());
        // Active and inactive lines alternate, so that the order within each group can be told
        // apart from the row number.
        const QList<ks::chat::PhoneLine> lines { phoneLine("sip:a@pbx", 1), phoneLine("b", 0),
            phoneLine("c", 1), phoneLine("d", 0) };
        pbxOf(fixture.session)->SetPhoneLines(lines);
        PhoneLinesModel model(fixture.context());
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.populate();
        // The "sip:" prefix is left out of the shown name.
        QCOMPARE(
            rowTexts(model, PhoneLinesModel::NameRole), QStringList({ "a@pbx", "b", "c", "d" }));
        // The order is counted separately for active and inactive lines: a and c are 1 and 2 among
        // the active, b and d are 1 and 2 among the inactive.
        QCOMPARE(rowTexts(model, PhoneLinesModel::OrderRole), QStringList({ "1", "1", "2", "2" }));
        // phoneLine() sets no wait time, so 120 is the default.
        QCOMPARE(model.index(0, 0).data(PhoneLinesModel::WaitTimeRole).toInt(), 120);
        QVERIFY(model.activeEnabled());

        model.move(0, 1);
        QCOMPARE(
            rowTexts(model, PhoneLinesModel::NameRole), QStringList({ "b", "a@pbx", "c", "d" }));
        // The target works differently for a neighbour and for a row further down. move(0, 1) put
        // the line on row 1, but here b leaves row 0 and lands on row 2, just before d, which was
        // on row 3.
        model.move(0, 3);
        QCOMPARE(
            rowTexts(model, PhoneLinesModel::NameRole), QStringList({ "a@pbx", "c", "b", "d" }));
        model.move(3, 0);
        QCOMPARE(
            rowTexts(model, PhoneLinesModel::NameRole), QStringList({ "d", "a@pbx", "c", "b" }));
        QVERIFY(model.sendPending());

        // A reload before the edits are sent keeps them on the page.
        pbxOf(fixture.session)->SetScheme(0);
        // The profile's signal makes the model read the card again while the card still has the
        // old order. Without care for pending edits the three moves would be lost here.
        emit fixture.session->GetProfile()->changed();
        QCOMPARE(
            rowTexts(model, PhoneLinesModel::NameRole), QStringList({ "d", "a@pbx", "c", "b" }));

        // Three moves, one list, two seconds after the last.
        const int commits = fixture.service.RequestCount(QStringLiteral("pbx.commit"));
        // The limit of 4000 ms leaves room for the two-second delay. Expecting exactly one more
        // commit shows that the moves were gathered into one request.
        QTRY_COMPARE_WITH_TIMEOUT(
            fixture.service.RequestCount(QStringLiteral("pbx.commit")), commits + 1, 4000);
        QCOMPARE(pbxOf(fixture.session)->GetPhoneLines().first().name, QStringLiteral("d"));

        // The rows are now d, a, c, b, with a and c active. Switching off c on row 2 leaves a as
        // the only active line, and activeEnabled() turns false.
        model.setActive(2, false);
        QVERIFY(!model.activeEnabled());
        // The last active line stays on.
        model.setActive(1, false);
        QCOMPARE(model.index(1, 0).data(PhoneLinesModel::ActiveRole).toBool(), true);
        // Rows -1 and 4 are outside the four rows. No check follows; the calls only have to return
        // without upsetting the model tester.
        model.setActive(-1, true);
        model.setActive(4, true);
    }

    void waitTimeAndScheduleOfTheCurrentLine()
    {
        settingstest::ChatProfileFixture fixture;
        QVERIFY(fixture.signIn());
        PhoneLinesModel model(fixture.context());
        model.populate();
        QCOMPARE(model.rowCount(), 3); // the service's lines take calls at first
        // With no current line the wait time reads 0 and the schedule is an invalid QVariant, so
        // callers can tell "no line" from "an empty schedule".
        QCOMPARE(model.currentWaitTime(), 0);
        QVERIFY(!model.currentSchedule().isValid());
        // Row 5 does not exist among three lines, so the selection stays at -1.
        model.setCurrentIndex(5);
        QCOMPARE(model.currentIndex(), -1);
        model.setCurrentIndex(1);
        QCOMPARE(model.currentWaitTime(), 120);
        model.setCurrentWaitTime(45);
        QCOMPARE(model.index(1, 0).data(PhoneLinesModel::WaitTimeRole).toInt(), 45);

        const int commits = fixture.service.RequestCount(QStringLiteral("pbx.commit"));
        Models::ScheduleData schedule = model.currentSchedule().value<Models::ScheduleData>();
        model.setCurrentSchedule(QVariant::fromValue(schedule));
        QVERIFY(model.sendPending()); // an equal schedule sends nothing of its own
        // Type 1 is the dialog's number for working days; the line's own number for them is 2.
        schedule.items.append({ 1, QString(), QStringLiteral("09:00"), QStringLiteral("18:00") });
        model.setCurrentSchedule(QVariant::fromValue(schedule));
        QVERIFY(!model.sendPending()); // a schedule goes at once, with the waiting edits
        QTRY_COMPARE(fixture.service.RequestCount(QStringLiteral("pbx.commit")), commits + 1);
        QCOMPARE(model.currentScheduleItemsString(), QStringLiteral("Рабочие дни 09:00-18:00"));
        // The new entry has no start or end date, so the period caption is empty, as in the
        // caption test above.
        QCOMPARE(model.currentScheduleString(), QString());
        // The request is counted when it is made, but the card may change only later, hence a
        // second wait. The wait time of 45 arrives with the schedule, although it was never sent
        // by itself.
        QTRY_COMPARE(pbxOf(fixture.session)->GetPhoneLines().at(1).waitTime, 45);

        QSignalSpy scheme(&model, &PhoneLinesModel::schemeTypeChanged);
        model.setSchemeType(QmlApp::SchemeType::Line);
        QCOMPARE(model.schemeType(), QmlApp::SchemeType::Line);
        // While the chat is signed out a new scheme is refused, and the getter goes on giving the
        // old one.
        fixture.setChatSignedIn(false);
        model.setSchemeType(QmlApp::SchemeType::All);
        QCOMPARE(model.schemeType(), QmlApp::SchemeType::Line);
    }

    void displayTexts_data()
    {
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("text");
        QTest::newRow("with a comment") << "office"
                                        << "reception"
                                        << "office (reception)";
        QTest::newRow("blanks only") << "office"
                                     << "   "
                                     << "office";
        // Only the comment is cut. Of 45 characters 39 remain, and the brackets and the main text
        // are not counted.
        QTest::newRow("cut to 39") << "1" << QString(45, 'x') << "1 (" + QString(39, 'x') + ")";
        // For the model's own entry the identifier is not shown; the comment alone becomes the
        // text.
        QTest::newRow("own entry") << "noline"
                                   << "Нет"
                                   << "Нет";
    }

    void displayTexts()
    {
        QFETCH(QString, main);
        QFETCH(QString, comment);
        QFETCH(QString, text);
        QCOMPARE(OutgoingLinesModel::displayText(main, comment), text);
    }

    void outgoingLinesAndTheChoice()
    {
        settingstest::ChatProfileFixture fixture;
        QVERIFY(fixture.signIn());
        OutgoingLinesModel model(fixture.context());
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.populate();
        // Three lines come from the account, and the model appends two entries of its own,
        // "noline" and "addnumber".
        QCOMPARE(rowTexts(model, OutgoingLinesModel::IdentifierRole),
            QStringList(
                { "74950000001", "74950000002", "sip:alice@pbx.invalid", "noline", "addnumber" }));
        QCOMPARE(model.index(3, 0).data(OutgoingLinesModel::NumberRole).toString(), QString());
        QCOMPARE(model.index(2, 0).data(OutgoingLinesModel::SectionRole).toString(), "SIP");
        // The current line may be known only after the event loop has run, so this waits instead
        // of comparing at once.
        QTRY_COMPARE(model.currentIndex(), 0);
        QCOMPARE(model.currentOutgoingLine(), QStringLiteral("74950000001"));
        QVERIFY(model.linesEnabled());

        // The blanks around the filter are ignored, and "0002" matches in the middle of a number.
        // The current line is filtered out, so the index becomes -1 until the filter is cleared.
        model.SetFilter(QStringLiteral(" 0002 "));
        QCOMPARE(
            rowTexts(model, OutgoingLinesModel::IdentifierRole), QStringList({ "74950000002" }));
        QCOMPARE(model.currentIndex(), -1);
        // None of the identifiers above contains this text, yet two rows remain.
        model.SetFilter(QStringLiteral("separator"));
        QCOMPARE(model.rowCount(), 2);
        model.SetFilter(QString());

        QSignalSpy promo(&model, &OutgoingLinesModel::addNumberPromoClicked);
        QSignalSpy index(&model, &OutgoingLinesModel::currentIndexChanged);
        const int requests = fixture.service.RequestCount(QStringLiteral("pbx.outgoing"));
        // "addnumber" is an action and not a line: it raises the promo signal and asks the service
        // for nothing. Picking the line that is already current sends no request either.
        model.SetCurrentIdentifier(QStringLiteral("addnumber"));
        model.SetCurrentIdentifier(QStringLiteral("74950000001"));
        QCOMPARE(promo.count(), 1);
        QCOMPARE(index.count(), 1);
        QCOMPARE(fixture.service.RequestCount(QStringLiteral("pbx.outgoing")), requests);

        model.setCurrentIndex(3); // no outgoing line
        // The change is pending as soon as the row is chosen, but the index follows only when the
        // service has answered.
        QVERIFY(model.outgoingLineChangePending());
        QTRY_VERIFY(!model.outgoingLineChangePending());
        QTRY_COMPARE(model.currentIndex(), 3);
        QCOMPARE(
            model.currentOutgoingLine(), QStringLiteral("Не указан номер - Нет исходящей связи"));

        model.setCurrentIndex(2);
        QTRY_COMPARE(model.currentOutgoingLine(), QStringLiteral("alice@pbx.invalid"));
        // Rights are asked for at the time of the call: the result changes without populating the
        // model again.
        fixture.client.rightsGranted = false;
        QVERIFY(!model.linesEnabled());
    }

    // The dialer's selector and the settings' list over one card: a switch started in either
    // is pending in both, refused in both while it runs, and both show the line it brought,
    // or the old one when it fails.
    void theDialerAndTheSettingsAgreeOnASwitch()
    {
        settingstest::ChatProfileFixture fixture;
        QVERIFY(fixture.signIn());
        OutgoingLinesModel settings(fixture.context());
        settings.populate();
        const ks::chat::ISessionPtr session = fixture.session;
        Models::OutgoingDialLinesModel::Sources sources;
        // The dialer gets its profile through a function. The session is captured by value, so the
        // function does not depend on the fixture's member.
        sources.profile = [session] { return session->GetProfile(); };
        // Changes are always allowed here, so a disabled selector in the dialer can only come from
        // a pending switch.
        sources.changeAllowed = [] { return true; };
        Models::OutgoingDialLinesModel dialer(sources);
        QTRY_COMPARE(dialer.outgoingNumber(), QStringLiteral("74950000001"));
        QCOMPARE(settings.currentOutgoingLine(), QStringLiteral("74950000001"));
        QSignalSpy settingsPending(
            &settings, &OutgoingLinesModel::outgoingLineChangePendingChanged);
        QSignalSpy dialerPending(
            &dialer, &Models::OutgoingDialLinesModel::outgoingLineChangePendingChanged);
        // All three have to agree: both models report the same pending state, and the dialer's
        // selector is enabled exactly when nothing is pending.
        const auto pendingInBoth = [&](bool pending) {
            return settings.outgoingLineChangePending() == pending &&
                dialer.outgoingLineChangePending() == pending &&
                dialer.outgoingLinesChangeEnabled() == !pending;
        };

        const QString method = QStringLiteral("pbx.outgoing");
        const int requests = fixture.service.RequestCount(method);
        settings.SetCurrentIdentifier(QStringLiteral("74950000002"));
        QVERIFY(pendingInBoth(true));
        // Both attempts fall into the running switch and are dropped, not queued: the request
        // count ends at requests + 1, and both models show 74950000002.
        dialer.setOutgoingNumber(QStringLiteral("sip:alice@pbx.invalid"));
        settings.SetCurrentIdentifier(QStringLiteral("noline"));
        QTRY_VERIFY(pendingInBoth(false));
        QCOMPARE(fixture.service.RequestCount(method), requests + 1);
        QCOMPARE(dialer.outgoingNumber(), QStringLiteral("74950000002"));
        QCOMPARE(settings.currentOutgoingLine(), QStringLiteral("74950000002"));
        QCOMPARE(settings.currentIndex(), 1);

        fixture.service.FailNext(method, 500);
        // An empty number asks for no outgoing line. The service was told to fail this request, so
        // both models keep 74950000002.
        dialer.setOutgoingNumber(QString());
        QVERIFY(pendingInBoth(true));
        QTRY_VERIFY(pendingInBoth(false));
        QCOMPARE(dialer.outgoingNumber(), QStringLiteral("74950000002"));
        QCOMPARE(settings.currentOutgoingLine(), QStringLiteral("74950000002"));
        // Two accepted switches, each turning pending on and off, make four signals per model. The
        // refused attempts add none.
        QCOMPARE(settingsPending.count(), 4);
        QCOMPARE(dialerPending.count(), 4);
    }

    void noLinesNoOwnEntries()
    {
        settingstest::ChatProfileFixture fixture;
        // The account is emptied before signing in, so the profile arrives without lines. The
        // entries "noline" and "addnumber" are then left out as well, which gives 0 rows and not
        // 2.
        fixture.account.user.lines.clear();
        fixture.account.user.outgoingLine.clear();
        QVERIFY(fixture.signIn());
        OutgoingLinesModel model(fixture.context());
        model.populate();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.linesEnabled());
        QCOMPARE(model.currentIndex(), -1);
    }
};

QTEST_GUILESS_MAIN(TestSettingsLines)
#include "tst_settingslines.moc"
