/*
 * Plays both sides of the e-mail notification setting, the local profile and a simulated chat
 * service, and checks which one ServerSettings lets win. EmailFixture joins the inherited profile
 * and phone with a chat session and a ServerSettings object whose tracking events land in a list.
 * A test changes one side, lets the session sign in or report, then reads the other side. The
 * simulator's counts of requests and answers show when an exchange is through. The last test uses
 * the same setup for the volume that follows the user's status.
 */
#include <QtTest/QtTest>

#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "kschat/iuser.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"
#include "libks/settings/serversettings.h"
#include "settingsfixture.h"
#include "support/capturinglogger.h"

using namespace ks::settings;
using settings::EmailNotification;
using settingstest::SettingsFixture;

namespace emailtest {

const QString kUser = QStringLiteral("u-ann");

ks::chat::test::AccountRecord Ann()
{
    ks::chat::test::AccountRecord account;
    account.sipId = QStringLiteral("ann@sip.invalid");
    account.password = QStringLiteral("ann-secret");
    account.user.account = kUser;
    account.user.userId = 7;
    account.user.firstName = QStringLiteral("Ann");
    account.user.status = ks::chat::StatusOnline;
    return account;
}

struct EmailFixture : SettingsFixture
{
    ks::chat::test::Controller service;
    ks::chat::ISessionPtr session;
    QList<QPair<QString, QString>> tracked;
    std::unique_ptr<ServerSettings> server;

    EmailFixture()
    {
        service.Reset();
        service.AddAccount(Ann());
        // The service starts with three days, a value the tests can tell from the daily and weekly
        // choices they make themselves.
        service.SetEmailSettings(kUser, QStringLiteral("old@example.invalid"), 3);
        session = ks::chat::CreateSession(ks::chat::LocalService::Instance(), nullptr);
        session->SetProfileCacheFolder(folder.filePath(QStringLiteral("chat")));
        session->SetAccount(QStringLiteral("ann"));
        ServerSettings::Services services;
        services.profile = profile.get();
        // The accessor gets a weak reference, so it does not by itself keep the phone alive.
        services.core = ks::settings::utils::CCoreAccessor(phone.toWeakRef());
        services.track = [this](const QString &category, const QString &action) {
            tracked.append({ category, action });
        };
        server = std::make_unique<ServerSettings>(session, services);
    }
    // The server holds a plain profile pointer and a callback that writes to tracked, so it goes
    // first, then the session, while the simulator still exists.
    ~EmailFixture()
    {
        server.reset();
        session.reset();
    }
    bool logIn()
    {
        // The spy must exist before Login(): a signal raised inside that call is then already
        // counted, and wait(), which needs a further signal, is skipped.
        QSignalSpy online(session.data(), &ks::chat::ISession::online);
        session->Login(Ann().sipId, Ann().password);
        return online.count() > 0 || online.wait(5000);
    }
    /// A report of the service has been handled.
    bool report()
    {
        // The count runs on from the sign-in, so a new answer shows as a rise above this value,
        // not as a fixed number.
        const int before = service.AnswerCount(QStringLiteral("email.get"));
        server->onSessionRestoredOnline();
        return QTest::qWaitFor(
            [&] { return service.AnswerCount(QStringLiteral("email.get")) > before; }, 5000);
    }
    int updates() const { return service.RequestCount(QStringLiteral("email.update")); }
    // sendEmailNotification() takes no argument, so the choice has to be committed to the profile
    // before the call.
    void choose(EmailNotification type)
    {
        profile->setEmailNotificationType(type);
        profile->commit();
        server->sendEmailNotification();
    }
};

} // namespace emailtest

using emailtest::EmailFixture;

class TestEmailNotify : public QObject
{
    Q_OBJECT

private slots:
    void conversions();
    void reportOfTheServiceIsAdoptedAndSaved();
    void ownChoiceWinsUntilTheServiceShowsIt();
    void offlineChoiceIsSentWhenBackOnline();
    void occupiedStatusSilencesTheRingtone();
};

void TestEmailNotify::conversions()
{
    QCOMPARE(
        ServerSettings::dayIntervalToEmailNotificationType(3), EmailNotification::EveryThreeDays);
    QCOMPARE(ServerSettings::emailNotificationToDayInterval(EmailNotification::EveryWeek), 7);
    kstest::CapturingLogger log;
    // Five days matches no notification type, so the result falls back to TurnOff and a message is
    // logged. The logger is created first to catch it.
    QCOMPARE(ServerSettings::dayIntervalToEmailNotificationType(5), EmailNotification::TurnOff);
    QVERIFY(log.contains(QStringLiteral("No conversion found")));
}

void TestEmailNotify::reportOfTheServiceIsAdoptedAndSaved()
{
    EmailFixture fixture;
    QVERIFY(fixture.logIn());
    // No report() is needed here: signing in alone brings the service's three days into the
    // profile.
    QTRY_COMPARE(fixture.profile->emailNotificationType(), EmailNotification::EveryThreeDays);
    QCOMPARE(fixture.profile->email(), QStringLiteral("old@example.invalid"));
    // A second object reads the file again, which shows that the adopted value was written and not
    // just held in memory.
    ProfileSettings reread(fixture.folder.filePath(QStringLiteral("profile.ini")));
    reread.loadValues();
    QCOMPARE(reread.emailNotificationType(), EmailNotification::EveryThreeDays);
}

void TestEmailNotify::ownChoiceWinsUntilTheServiceShowsIt()
{
    EmailFixture fixture;
    QVERIFY(fixture.logIn());
    QVERIFY(fixture.report());
    fixture.choose(EmailNotification::EveryWeek);
    QTRY_COMPARE(fixture.updates(), 1);
    QCOMPARE(fixture.tracked.size(), 1);
    QCOMPARE(fixture.tracked.first().second, QStringLiteral("enable_7day"));
    // The update must be answered before the next report, or that report could still carry the old
    // three days.
    QTRY_COMPARE(fixture.service.AnswerCount(QStringLiteral("email.update")), 1);

    // The service shows the new choice: nothing more to do.
    QVERIFY(fixture.report());
    QCOMPARE(fixture.updates(), 1);
    QCOMPARE(fixture.profile->emailNotificationType(), EmailNotification::EveryWeek);

    // After the service confirmed, its reports count again.
    fixture.service.SetEmailSettings(emailtest::kUser, QStringLiteral("old@example.invalid"), 1);
    QVERIFY(fixture.report());
    QCOMPARE(fixture.profile->emailNotificationType(), EmailNotification::EveryDay);
}

void TestEmailNotify::offlineChoiceIsSentWhenBackOnline()
{
    EmailFixture fixture;
    fixture.profile->setEmail(QStringLiteral("old@example.invalid"));
    fixture.choose(EmailNotification::EveryDay);
    // Nobody has signed in yet, so the choice causes neither a request nor a tracking event.
    QCOMPARE(fixture.updates(), 0);
    QVERIFY(fixture.tracked.isEmpty());

    QVERIFY(fixture.logIn());
    // choose() is not called again; the sign-in itself sends the stored choice.
    QTRY_COMPARE(fixture.service.AnswerCount(QStringLiteral("email.update")), 1);
    QVERIFY(fixture.report());
    // The service's older three days did not overwrite the choice made offline.
    QCOMPARE(fixture.profile->emailNotificationType(), EmailNotification::EveryDay);
}

void TestEmailNotify::occupiedStatusSilencesTheRingtone()
{
    EmailFixture fixture;
    fixture.profile->sound()->setOtherAppVolumeOnCall(30);
    fixture.profile->commit();
    QVERIFY(fixture.logIn());
    fixture.server->onUserStatusChanged();
    QCOMPARE(fixture.phone->core->appVolume, 30.0F);
    QSignalSpy status(fixture.session.data(), &ks::chat::ISession::statusChanged);
    fixture.session->SetStatus(ks::chat::StatusOccupied, 0);
    // The new status arrives some time after SetStatus(), so the test waits for it before the
    // server looks at it.
    QTRY_VERIFY(fixture.session->GetProfile()->GetUser()->GetStatus() == ks::chat::StatusOccupied);
    fixture.server->onUserStatusChanged();
    // The same call that gave the profile's 30 now gives 100, because the status is Occupied.
    QCOMPARE(fixture.phone->core->appVolume, 100.0F);
}

QTEST_GUILESS_MAIN(TestEmailNotify)
#include "tst_emailnotify.moc"
