/*
 * Checks the profile settings page in two ways: the status and caption conversions are called
 * directly with table data, and the handler itself is run against a chat fixture with its own
 * service. A handler gets its card through initialize(), not its constructor, and the service
 * answers later, so results are awaited with QTRY macros. Where nothing should be sent, the test
 * waits briefly and then compares the request count or the service's status.
 */
#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include "chatprofilefixture.h"
#include "kschat/iprofile.h"
#include "qmlapp/settings/profilepagehandler.h"
#include "support/capturinglogger.h"

using QmlApp::ProfilePageHandler;
namespace ProfileStatus = QmlApp::ProfileStatus;

class TestSettingsProfile : public QObject
{
    Q_OBJECT

private slots:
    void presenceCodesReadAsStatuses_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("logged");
        QTest::newRow("offline") << 1 << int(ProfileStatus::Offline) << false;
        QTest::newRow("online") << 3 << int(ProfileStatus::Online) << false;
        QTest::newRow("away") << 7 << int(ProfileStatus::Away) << false;
        QTest::newRow("away, the other code") << 77 << int(ProfileStatus::Away) << false;
        QTest::newRow("do not disturb") << 8 << int(ProfileStatus::Occupied) << false;
        // Codes 2 and -1 both end as Other, but 2 leaves a log line and -1 does not, so the logged
        // column is what tells the rows apart.
        QTest::newRow("unknown") << 2 << int(ProfileStatus::Other) << true;
        // Every start reads the status before the service set one: not an error.
        QTest::newRow("not set yet") << -1 << int(ProfileStatus::Other) << false;
    }

    void presenceCodesReadAsStatuses()
    {
        QFETCH(int, code);
        QFETCH(int, status);
        QFETCH(bool, logged);
        // Has to exist before statusOfCode() runs, or the message would be missed.
        kstest::CapturingLogger logger;
        QCOMPARE(int(ProfilePageHandler::statusOfCode(code)), status);
        QCOMPARE(logger.contains(QStringLiteral("toProfileStatus unknown type")), logged);
    }

    void doNotDisturbCaptions_data()
    {
        QTest::addColumn<QDateTime>("until");
        QTest::addColumn<QString>("caption");
        // The same date is passed as today in doNotDisturbCaptions(), so the rows do not depend on
        // the clock; change both together. From 16 December, the 17th reads as tomorrow and the
        // 20th gets its full date.
        const QDate today(2026, 12, 16);
        QTest::newRow("today") << QDateTime(today, QTime(14, 5)) << "Не беспокоить до 14:05";
        QTest::newRow("tomorrow") << QDateTime(today.addDays(1), QTime(14, 5))
                                  << "Не беспокоить до завтра 14:05";
        QTest::newRow("later") << QDateTime(QDate(2026, 12, 20), QTime(14, 5))
                               << "Не беспокоить до 20.12.2026 14:05";
        QTest::newRow("no end") << QDateTime() << "Не беспокоить";
    }

    void doNotDisturbCaptions()
    {
        QFETCH(QDateTime, until);
        QFETCH(QString, caption);
        QCOMPARE(ProfilePageHandler::occupiedCaption(until, QDate(2026, 12, 16)), caption);
    }

    void theCardIsReadFromTheChatProfile()
    {
        settingstest::ChatProfileFixture fixture;
        fixture.account.user.sipIds = { QStringLiteral("bob@sip.invalid") };
        QVERIFY(fixture.signIn());
        ProfilePageHandler handler(fixture.context());
        QCOMPARE(handler.fullName(), QString());
        handler.initialize();
        // Just the full name is awaited. The other fields are compared at once, so the handler
        // must have them by the time the name appears.
        QTRY_COMPARE(handler.fullName(), QStringLiteral("Алиса Смирнова"));
        QCOMPARE(handler.initials(), QStringLiteral("АС"));
        // A job title without a department stands alone, without a trailing blank.
        QCOMPARE(handler.jobAndCompany(), QStringLiteral("Инженер"));
        QCOMPARE(handler.email(), QStringLiteral("alice@example.test"));
        QCOMPARE(handler.innerNumber(), QStringLiteral("101"));
        QCOMPARE(handler.currentSipId(), fixture.account.sipId);
        // The card lists another identifier: the PBX is asked to look again.
        QVERIFY(fixture.client.askedFor(QStringLiteral("sip")).contains(fixture.account.sipId));
        QCOMPARE(handler.avatarId(), QString());
    }

    void statusChangesReachTheService()
    {
        settingstest::ChatProfileFixture fixture;
        QVERIFY(fixture.signIn());
        ProfilePageHandler handler(fixture.context());
        handler.initialize();
        QSignalSpy status(&handler, &ProfilePageHandler::profileStatusChanged);

        handler.changeStatus(ProfileStatus::Away);
        QTRY_COMPARE(fixture.service.PresenceStatus(fixture.account.user.account), 7);
        QTRY_COMPARE(handler.profileStatus(), ProfileStatus::Away);

        // Do not disturb goes only through its own calls.
        const int requests = fixture.service.RequestCount(QStringLiteral("presence.set"));
        status.clear();
        // changeStatus() takes none of these three: no signal is raised, and the request count
        // taken above has to stay the same.
        for (const auto value :
            { ProfileStatus::Occupied, ProfileStatus::Offline, ProfileStatus::Other })
            handler.changeStatus(value);
        QCOMPARE(status.count(), 0);
        // An end a minute ago and an invalid end are both dropped; the wait gives a wrongly sent
        // request time to arrive before the count is compared.
        handler.changeOccupiedStatus(QDateTime::currentDateTime().addSecs(-60));
        handler.changeOccupiedStatus(QDateTime());
        QTest::qWait(100);
        QCOMPARE(fixture.service.RequestCount(QStringLiteral("presence.set")), requests);

        // A positive number is accepted, and the status goes to code 8. The caption then names an
        // end, so the handler has also worked out when that is.
        handler.changeOccupiedStatus(30);
        QTRY_COMPARE(fixture.service.PresenceStatus(fixture.account.user.account), 8);
        QTRY_COMPARE(handler.profileStatus(), ProfileStatus::Occupied);
        QVERIFY(handler.occupiedTillTime().startsWith(QStringLiteral("Не беспокоить до ")));

        // Without the chat signed in nothing is sent, but the page still re-reads.
        fixture.setChatSignedIn(false);
        status.clear();
        handler.changeStatus(ProfileStatus::Online);
        QCOMPARE(status.count(), 1);
        QTest::qWait(100);
        // 8 is still the do not disturb code set earlier: a request for online, which would have
        // made it 3, was not sent.
        QCOMPARE(fixture.service.PresenceStatus(fixture.account.user.account), 8);
    }

    void theWarningSwitchIsSavedOnce()
    {
        settingstest::ChatProfileFixture fixture;
        // No sign-in here: the switch lives in the profile settings and works without the chat.
        ProfilePageHandler handler(fixture.context());
        QSignalSpy changed(&handler, &ProfilePageHandler::showWarningDialogChanged);
        QVERIFY(handler.showWarningDialog());
        handler.setShowWarningDialog(true);
        QCOMPARE(changed.count(), 0);
        handler.setShowWarningDialog(false);
        QVERIFY(changed.count() >= 1);
        QVERIFY(!handler.showWarningDialog());
        QCOMPARE(QSettings(fixture.settings.profile->filePath(), QSettings::IniFormat)
                     .value(QStringLiteral("Dialogs/OccupiedNotice"))
                     .toBool(),
            false);
    }
};

QTEST_GUILESS_MAIN(TestSettingsProfile)
#include "tst_settingsprofile.moc"
