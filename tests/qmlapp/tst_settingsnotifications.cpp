/*
 * Checks the notification settings and the ringtone list against a fixture profile and a client
 * that records what it is asked to do. Most tests build a Stage, drive the handler through its
 * setters, and compare its properties, the keys in the profile's ini file or the client's record.
 * The digest tests rest on one rule: a valid pair of period and address starts the save timer, and
 * the service is asked when that runs out.
 */
#include <QAbstractItemModelTester>
#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include "libks/settingsfixture.h"
#include "qmlapp/settings/notificationspagehandler.h"
#include "qmlapp/settings/ringtonemodel.h"
#include "settings/profilesettings/soundsettings.h"
#include "settingstestcontext.h"

using QmlApp::NotificationsPageHandler;
using QmlApp::RingtoneModel;
namespace Period = QmlApp::EmailNotificationPeriod;

class TestSettingsNotifications : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the handler goes first, while the client and the
    // profile it reaches through the client still exist. Keep it declared last.
    struct Stage
    {
        settingstest::SettingsFixture settings;
        settingstest::SettingsTestContext client;
        std::unique_ptr<NotificationsPageHandler> handler;

        Stage()
        {
            client.profileSettings = settings.profile.get();
            handler = std::make_unique<NotificationsPageHandler>(&client);
        }

        // The digests sent to the service.
        int sent() const { return int(client.askedFor(QStringLiteral("send email")).size()); }

        // Reads through a QSettings object of its own, so a test sees what was stored under the
        // key and not what the handler remembers. A missing key gives an invalid QVariant, which
        // turns into an empty string or false.
        QVariant stored(const QString &key) const
        {
            return QSettings(settings.profile->filePath(), QSettings::IniFormat).value(key);
        }
    };

private slots:
    // Turned off, the digest needs no address. With a period set, an empty address fails, and so
    // does one with no dot after the @ or a single letter after the last dot.
    void emailValidity_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("off, no address") << int(Period::TurnOff) << "" << true;
        QTest::newRow("weekly, an address") << int(Period::EveryWeek) << "a.b@mail.ru" << true;
        QTest::newRow("weekly, no dot after @") << int(Period::EveryWeek) << "a@mail" << false;
        QTest::newRow("daily, no address") << int(Period::EveryDay) << "" << false;
        QTest::newRow("daily, one-letter zone") << int(Period::EveryDay) << "a@b.c" << false;
    }

    void emailValidity()
    {
        QFETCH(int, period);
        QFETCH(QString, email);
        QFETCH(bool, valid);
        Stage stage;
        // Daily without an address first: invalid, so nothing is saved before the case.
        stage.handler->setEmailNotificationPeriodIndex(Period::EveryDay);
        QVERIFY(!stage.handler->saveTimerActive());
        // The address arrives while the period is still daily, and the row's period follows. With
        // the digest off, the empty address is still an error after setEmail() and stops being one
        // when the period becomes TurnOff; that last call is what starts the timer.
        stage.handler->setEmail(email);
        stage.handler->setEmailNotificationPeriodIndex(static_cast<Period::Value>(period));
        QCOMPARE(stage.handler->hasErrors(), !valid);
        QCOMPARE(stage.handler->saveTimerActive(), valid);
    }

    // Pairs each page period with its number in ::settings::EmailNotification: off is 0, daily 1,
    // three days 2, weekly 3. Both directions are checked, so a pair changed in fromPeriod() alone
    // fails one of the two comparisons.
    void periodsMapByName_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("stored");
        QTest::newRow("daily") << int(Period::EveryDay) << 1;
        QTest::newRow("three days") << int(Period::EveryThreeDays) << 2;
        QTest::newRow("weekly") << int(Period::EveryWeek) << 3;
        QTest::newRow("off") << int(Period::TurnOff) << 0;
    }

    void periodsMapByName()
    {
        QFETCH(int, period);
        QFETCH(int, stored);
        QCOMPARE(
            int(NotificationsPageHandler::fromPeriod(static_cast<Period::Value>(period))), stored);
        QCOMPARE(int(NotificationsPageHandler::toPeriod(
                     static_cast<::settings::EmailNotification>(stored))),
            period);
    }

    void anInvalidDigestStaysPendingUntilCancelled()
    {
        Stage stage;
        QSignalSpy errors(stage.handler.get(), &NotificationsPageHandler::emailErrorChanged);
        stage.handler->setEmailNotificationPeriodIndex(Period::EveryWeek);
        stage.handler->setEmail(QStringLiteral("a@mail"));
        QVERIFY(stage.handler->hasErrors());
        QVERIFY(!stage.handler->emailError()); // shown only when the page asks
        QCOMPARE(stage.stored(QStringLiteral("Email")).toString(), QString());
        stage.handler->evaluateErrors();
        QVERIFY(stage.handler->emailError());

        stage.handler->cancelChanges();
        QVERIFY(!stage.handler->hasErrors());
        QVERIFY(!stage.handler->emailError());
        QCOMPARE(stage.handler->email(), QString());
        QCOMPARE(stage.handler->emailNotificationPeriodIndex(), Period::TurnOff);
        // One change when evaluateErrors() raises the flag and one when cancelChanges() lowers it
        // by going back to the saved state, no address and the digest off. Typing the bad address
        // signals nothing.
        QCOMPARE(errors.count(), 2);
    }

    // Typing restarts the wait: the service hears once, 3 s after the last valid state.
    void aValidDigestReachesTheServiceOnce()
    {
        Stage stage;
        stage.handler->setEmailNotificationPeriodIndex(Period::EveryDay);
        for (const char *typed : { "a@b.ru", "a@b.rus", "a@b.russ" })
            stage.handler->setEmail(QString::fromLatin1(typed));
        // The settings do not wait for the timer: the last address is already stored while nothing
        // has been sent.
        QCOMPARE(stage.stored(QStringLiteral("Email")).toString(), QStringLiteral("a@b.russ"));
        QCOMPARE(stage.sent(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(stage.sent(), 1, 5000);
        // One request has gone out by now; the extra 200 ms give a surplus one, left by an earlier
        // setEmail(), time to show up.
        QTest::qWait(200);
        QCOMPARE(stage.sent(), 1);
    }

    void switchesCommitTheirGroup_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("initial");
        QTest::newRow("message sound")
            << QByteArray("soundNotification") << "Sound/NotifyIncomingMessage" << true;
        QTest::newRow("private chats")
            << QByteArray("privateChats") << "Chat/PrivateNotice" << true;
        QTest::newRow("groups") << QByteArray("groups") << "Chat/GroupNotice" << true;
        QTest::newRow("channels") << QByteArray("channels") << "Chat/ChannelNotice" << true;
        QTest::newRow("system") << QByteArray("systemNotifications") << "UseSystemNotifications"
                                << false;
    }

    void switchesCommitTheirGroup()
    {
        QFETCH(QByteArray, property);
        QFETCH(QString, key);
        QFETCH(bool, initial);
        Stage stage;
        // Pins the default in a new profile, on which the rest relies: !initial below must be a
        // real change.
        QCOMPARE(stage.handler->property(property).toBool(), initial);
        QSignalSpy committed(stage.settings.profile.get(), &ProfileSettings::committedSection);
        stage.handler->setProperty(property, initial); // the same value stores nothing
        QCOMPARE(committed.count(), 0);
        stage.handler->setProperty(property, !initial);
        QCOMPARE(stage.handler->property(property).toBool(), !initial);
        QCOMPARE(stage.stored(key).toBool(), !initial);
    }

    void theTestNoticeIsShown()
    {
        Stage stage;
        stage.handler->testNotification();
        QCOMPARE(stage.client.askedFor(QStringLiteral("notice")),
            QStringList {
                QStringLiteral("Тестовое уведомление|Так будет выглядеть текст уведомления") });
        // Without a ringtone speaker nothing plays and nothing claims to.
        stage.handler->playRingtone(RingtoneModel::defaultRingtone());
        QVERIFY(!stage.handler->ringtoneSoundPlaying());
    }

    void ringtoneRows()
    {
        settingstest::SettingsFixture settings;
        settingstest::SettingsTestContext client;
        client.profileSettings = settings.profile.get();
        {
            // The block ends this model before the profile gets a ringtone from outside the list,
            // so the second model below has to build its rows from the changed setting.
            RingtoneModel model(&client);
            QAbstractItemModelTester tester(
                &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            QCOMPARE(model.rowCount(), 6);
            QCOMPARE(model.currentRingtonIndex(), 0);
            // An empty choice reads as the default, which is stored the first time.
            QCOMPARE(settings.profile->sound()->ringtone(), RingtoneModel::defaultRingtone());
            QCOMPARE(model.index(1, 0).data(RingtoneModel::NameRole).toString(), "Arabian Salsa");
            QSignalSpy changed(&model, &RingtoneModel::currentRingtonIndexChanged);
            // With six rows, -1 and 6 are the nearest indexes outside 0 to 5; both are ignored
            // without a signal.
            model.setCurrentRingtonIndex(-1);
            model.setCurrentRingtonIndex(6);
            QCOMPARE(changed.count(), 0);
            // Row 0 is the default, so a built-in ringtone sits one row below its place in the
            // list: row 3 is builtInRingtones().at(2).
            model.setCurrentRingtonIndex(3);
            QCOMPARE(model.currentRingoteName(), QStringLiteral("Classica"));
            QCOMPARE(
                settings.profile->sound()->ringtone(), RingtoneModel::builtInRingtones().at(2));
        }
        settings.profile->sound()->setRingtone(QStringLiteral("/home/a/Мелодия.mp3"));
        settings.profile->commitSection(ProfileSettings::Sound);
        RingtoneModel model(&client);
        // A path that is not built in adds a row at the end, index 6, named after the file without
        // folder or extension.
        QCOMPARE(model.rowCount(), 7);
        QCOMPARE(model.currentRingtonIndex(), 6);
        QCOMPARE(model.currentRingoteName(), QStringLiteral("Мелодия"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsNotifications)
#include "tst_settingsnotifications.moc"
