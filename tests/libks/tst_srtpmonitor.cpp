/*
 * Checks that an SRTPSettingsMonitor brings the host's SRTP flag and the SIP account's option in
 * line with the chat service's answer, and prompts when the flag changes. After a sign-in the
 * login already runs a monitor of its own, so the tests count the service's answers to know whose
 * turn it is. The remaining cases cover an offline session and SRTP switched on before sign-in.
 */
#include <QtTest/QtTest>

#include "libks/login/srtpsettingsmonitor.h"
#include "logintesting.h"

using ks::login::Login;
using ks::login::SRTPSettingsMonitor;
using logintesting::World;

namespace {
const QString SettingsGet = QStringLiteral("settings.get");
const QString SrtpSetting = QStringLiteral("SRTP_ENCRYPTION");

/// The account option of the SIP stack's account: 1 once SRTP was switched on.
int StackOption()
{
    // Reads the account made last, so it has to be called after a sign-in.
    return KavroSIP::Test::Account(KavroSIP::Test::LastAccount()).option;
}

// Returns false if the login cannot be started or does not reach the registered state in time.
bool SignIn(World &world)
{
    Login *login = world.start();
    if (!login)
        return false;
    login->loginWithPassword(QStringLiteral("user@example"), QStringLiteral("secret"));
    return world.waitFor(Login::State::kRegistered);
}
} // namespace

// The SRTP setting following the service's answer, over a real sign-in (fake virtual PBX,
// simulated chat service and SIP network).
class TestSrtpMonitor : public QObject
{
    Q_OBJECT

private slots:
    void followsTheService_data()
    {
        QTest::addColumn<int>("answer"); // -1: the service has no such setting
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<int>("prompts");

        // A prompt is due when answer and flag differ. Without an answer the flag stays as it is
        // and nobody is prompted.
        QTest::newRow("on, was off") << 1 << false << true << 1;
        QTest::newRow("on, was on") << 1 << true << true << 0;
        QTest::newRow("off, was on") << 0 << true << false << 1;
        QTest::newRow("off, was off") << 0 << false << false << 0;
        QTest::newRow("no answer keeps on") << -1 << true << true << 0;
        QTest::newRow("no answer keeps off") << -1 << false << false << 0;
    }

    void followsTheService()
    {
        QFETCH(int, answer);
        QFETCH(bool, local);
        QFETCH(bool, expected);
        QFETCH(int, prompts);

        World world;
        QVERIFY(SignIn(world));
        // The login's own monitor asks once after a second; the service knows nothing yet.
        QTRY_COMPARE_WITH_TIMEOUT(world.chat.AnswerCount(SettingsGet), 1, 10000);
        QCOMPARE(world.host.srtpPrompts, 0);

        // Set after the first answer has arrived; otherwise the login's own monitor could act on
        // it before the one under test. With -1 the service is left without the setting.
        if (answer >= 0)
            world.chat.SetServiceSetting(SrtpSetting, answer == 1);
        world.host.srtp = local;
        SRTPSettingsMonitor monitor(
            world.login->GetChatSession(), world.phone->GetLogin(), &world.host);
        QTRY_COMPARE_WITH_TIMEOUT(world.chat.AnswerCount(SettingsGet), 2, 10000);
        QCOMPARE(world.host.srtp, expected);
        QCOMPARE(world.host.srtpPrompts, prompts);
        // The stack follows the answer and not the flag: in "no answer keeps on" the flag is true
        // while the option stays 0.
        QCOMPARE(StackOption(), answer == 1 ? 1 : 0);

        // The next check with the same answer only switches SRTP on again.
        QVERIFY(QMetaObject::invokeMethod(&monitor, "onTimeout"));
        QTRY_COMPARE_WITH_TIMEOUT(world.chat.AnswerCount(SettingsGet), 3, 10000);
        QCOMPARE(world.host.srtp, expected);
        // The flag already matches the answer since the first check, so there is no second prompt.
        QCOMPARE(world.host.srtpPrompts, prompts);
        QCOMPARE(StackOption(), answer == 1 ? 1 : 0);
    }

    void sessionNotOnlineIsNotAsked()
    {
        QTemporaryDir home;
        logintesting::TestHost host(home.path());
        ks::chat::test::Controller chat;
        chat.Reset();
        // Switched on at the service, so a request sent by mistake could change the flag.
        chat.SetServiceSetting(SrtpSetting, true);
        const auto session = ks::chat::CreateSession(ks::chat::LocalService::Instance(), nullptr);
        QVERIFY(!session->IsOnline());
        SRTPSettingsMonitor monitor(session, nullptr, &host);
        QVERIFY(QMetaObject::invokeMethod(&monitor, "onTimeout"));
        // Counts requests and not answers, so that even an unanswered one would show.
        QCOMPARE(chat.RequestCount(SettingsGet), 0);
        QVERIFY(!host.srtp);
        QCOMPARE(host.srtpPrompts, 0);
    }

    void switchedOnBeforeSignInReachesTheStackAccount()
    {
        World world;
        world.phone->EnableSrtp();
        QVERIFY(world.phone->IsSrtpEnabled());
        QVERIFY(SignIn(world));
        // The service was given no SRTP setting here, so the 1 comes from the earlier EnableSrtp()
        // call.
        QCOMPARE(StackOption(), 1);
        QVERIFY(world.phone->GetLogin()->GetAccountOption());
    }
};

QTEST_MAIN(TestSrtpMonitor)
#include "tst_srtpmonitor.moc"
