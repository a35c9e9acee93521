/*
 * Drives the Login object through whole sign-in and sign-out sequences against the services that
 * World provides, covering the virtual PBX session, the chat and the SIP line. A typical test
 * starts the world, attaches signal spies, signs in with a password and waits for a Login state,
 * since the work goes on in the event loop. Outcomes are read from three places: the signals and
 * states of Login, the requests the server recorded, and the cache file on disk. Faults are set up
 * on the service, chat or SIP engine side, before the step that is to meet them.
 */
#include <QtCore/QFile>
#include <QtTest/QtTest>

#include "common/shell/devinfo.h"
#include "common/tools/sleepwatcher.h"
#include "libks/login/logincache.h"
#include "logintesting.h"

using ks::login::BaseServiceLogin;
using ks::login::Login;
using ks::login::LoginCache;
using logintesting::VpbxService;
using logintesting::World;

namespace {
const QString User = QStringLiteral("user@example");
const QString Password = QStringLiteral("secret");

// Loads a new LoginCache from the file in the host's cache folder, so the tests see what was
// really stored and not what the running Login holds in memory. Call it again after a step that
// changes the file: an earlier result does not follow later writes.
LoginCache ReadCache(const World &world)
{
    return LoginCache(QString(), world.host.cacheFolder() + QStringLiteral("/logincache.dat"));
}
} // namespace

// A test function builds its own World, so sign-in state does not carry over from one test to the
// next.
class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void freshInstallationWaitsForTheUser()
    {
        World world;
        QVERIFY(world.start());
        Login *login = world.login.get();
        QCOMPARE(login->GetState(), Login::State::kUnregistered);
        // The sessions exist before anybody has signed in, so callers may connect to them early.
        QVERIFY(login->GetChatSession());
        QVERIFY(login->GetVpbxSession());
        QCOMPARE(login->vpbx()->GetState(), BaseServiceLogin::kUnregistered);
        // Gives the event loop time in which an unwanted automatic sign-in would show. Without the
        // wait the two checks below would pass before such a sign-in had any chance to run.
        QTest::qWait(100);
        QCOMPARE(login->GetState(), Login::State::kUnregistered);
        QVERIFY(
            world.server.requests(VpbxService::authPath(QStringLiteral("auth/vpbx"))).isEmpty());
        QCOMPARE(world.host.ksWebUrl, QStringLiteral("https://web.example/"));
        QCOMPARE(common::shell::DeviceInfo::GetAlternativeDeviceId(), world.host.altDeviceId);
    }

    void passwordSignInRegistersAllThreeServices()
    {
        World world;
        Login *login = world.start();
        QVERIFY(login);
        // The spies must be in place before the sign-in, because passwordLoginStarted is emitted
        // inside loginWithPassword and a spy attached later would miss it.
        QSignalSpy registered(login, &Login::registered);
        QSignalSpy authorized(login, &Login::authorized);
        QSignalSpy chatRegistered(login, &Login::chatRegistered);
        QSignalSpy selectSip(login, &Login::requestSelectSipId);
        QSignalSpy passwordStarted(login, &Login::passwordLoginStarted);
        QSignalSpy ldapAuthorized(login, &Login::ldapAuthorized);

        login->loginWithPassword(User, Password);
        // Read without running the event loop: the change of state and the signal both have to
        // happen within the call itself.
        QCOMPARE(login->GetState(), Login::State::kRegistering);
        QCOMPARE(passwordStarted.size(), 1);
        QVERIFY(world.waitFor(Login::State::kRegistered));
        // The overall signal comes once for the whole sign-in, not once for each service that
        // registers.
        QCOMPARE(registered.size(), 1);
        QCOMPARE(authorized.size(), 1);
        QCOMPARE(chatRegistered.size(), 1);
        QCOMPARE(selectSip.size(), 0); // one SIP account: chosen without asking
        QVERIFY(login->IsRegistered());
        QVERIFY(world.phone->GetLogin()->IsRegistered());
        QCOMPARE(world.host.logins, 1);
        // An ordinary password sign-in does not emit this signal, so the count of 1 below can only
        // come from the signal raised by hand on the session.
        QCOMPARE(ldapAuthorized.size(), 0);
        // A domain sign-in the virtual PBX accepts is passed on (for usage tracking).
        emit login->GetVpbxSession()->ldapAuthorized();
        QCOMPARE(ldapAuthorized.size(), 1);

        // Remember me is on by default: the next start can sign in with the tokens.
        const LoginCache cache = ReadCache(world);
        QVERIFY(cache.hasUser());
        QCOMPARE(cache.name(), User);
        QCOMPARE(cache.sipId(), QStringLiteral("1001@pbx.kavro.net"));
        QCOMPARE(cache.account(), QStringLiteral("88@") + ks::login::VpbxLogin::kChatDomain);
    }

    void severalSipAccountsAreOfferedToTheUser()
    {
        VpbxService::Account account;
        account.sipAccounts = { QStringLiteral("1001@pbx.kavro.net:sip-secret-1001"),
            QStringLiteral("1002@pbx.kavro.net:sip-secret-1002") };
        World world { account };
        Login *login = world.start();
        QVERIFY(login);
        QSignalSpy selectSip(login, &Login::requestSelectSipId);
        QSignalSpy authFailed(login, &Login::authFailed);
        login->loginWithPassword(User, Password);
        // The sign-in stops here until an ID is selected; with two accounts none is chosen
        // automatically.
        QTRY_COMPARE_WITH_TIMEOUT(selectSip.size(), 1, 15000);
        const auto offered = selectSip.first().at(0).value<ks::login::AuthDataList>();
        QCOMPARE(offered.size(), 2);
        QCOMPARE(offered.at(1).sipId, QStringLiteral("1002@pbx.kavro.net"));

        // An ID that was not offered is reported at once with code -1 and a text naming it. The
        // state stays kRegistering, so the sign-in is not lost and a second selection can still
        // complete it.
        login->selectSipId(QStringLiteral("9999@pbx.kavro.net"));
        QCOMPARE(authFailed.size(), 1);
        QCOMPARE(authFailed.first().at(0).toInt(), -1);
        QCOMPARE(authFailed.first().at(1).toString(),
            QStringLiteral("Failed to find sip auth for SIP ID: 9999@pbx.kavro.net"));
        QCOMPARE(login->GetState(), Login::State::kRegistering);

        login->selectSipId(QStringLiteral("1002@pbx.kavro.net"));
        QVERIFY(world.waitFor(Login::State::kRegistered));
        // The selected account is stored, not the first one of the list.
        QCOMPARE(ReadCache(world).sipId(), QStringLiteral("1002@pbx.kavro.net"));
    }

    // A sign-in that changes the password: the session signs in with the current one, the
    // chat and the SIP line wait for the new one; a refused new one can be mended.
    void signInChangesThePasswordOnTheWay()
    {
        World world;
        const QString change = VpbxService::authPath(QStringLiteral("credentials/user"));
        // Only the first change request is refused with 3108. The second one, with a longer
        // password, goes through within the same sign-in.
        world.vpbx.failOnce(change, 3108, QStringLiteral("Password is too short"));
        Login *login = world.start();
        QVERIFY(login);
        QSignalSpy refused(login, &Login::registerFailed);
        QSignalSpy changed(login, &Login::passwordChanged);
        login->changePassword(User, Password, QStringLiteral("short"));
        QTRY_COMPARE_WITH_TIMEOUT(refused.size(), 1, 15000);
        QCOMPARE(refused.first().at(0).toInt(), 3108);
        // The refusal leaves the sign-in pending instead of ending it. The chat still being
        // unregistered shows that it did not go ahead with the old password.
        QCOMPARE(login->GetState(), Login::State::kRegistering);
        QCOMPARE(login->chat()->GetState(), BaseServiceLogin::kUnregistered);
        QCOMPARE(changed.size(), 0);

        login->changePassword(User, Password, QStringLiteral("n3w-Passw0rd"));
        QVERIFY(world.waitFor(Login::State::kRegistered));
        QCOMPARE(changed.size(), 1);
        const auto sent = world.server.requests(change);
        // One request was refused and one accepted. The last one must carry the new password
        // together with the auth_token, which shows that the session was already signed in when
        // the change was asked for.
        QCOMPARE(sent.size(), 2);
        const auto values = VpbxService::parameters(sent.last());
        QCOMPARE(values.value(QStringLiteral("password")), QStringLiteral("n3w-Passw0rd"));
        QVERIFY(!values.value(QStringLiteral("auth_token")).isEmpty());

        // Signed in, at once, and the session stays as it is.
        login->changePassword(QString(), QString(), QStringLiteral("an0ther-Passw0rd"));
        // The spy still counts the change made during the sign-in, so the second change brings it
        // to 2.
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 2, 15000);
        QCOMPARE(login->GetState(), Login::State::kRegistered);
    }

    void refusedPasswordLogsOutAndReports()
    {
        World world;
        // The refusal has to be in place before loginWithPassword, so that the password request
        // meets code 1102.
        world.vpbx.answer(
            VpbxService::authPath(QStringLiteral("auth/vpbx")), VpbxService::envelope(1102));
        Login *login = world.start();
        QVERIFY(login);
        QSignalSpy authFailed(login, &Login::authFailed);
        login->loginWithPassword(User, Password);
        QTRY_COMPARE_WITH_TIMEOUT(authFailed.size(), 1, 15000);
        // authFailed may arrive before the logout has finished, so the state is waited for
        // separately.
        QVERIFY(world.waitFor(Login::State::kUnregistered));
        QVERIFY(!ReadCache(world).hasUser());
        QVERIFY(!world.phone->GetLogin()->IsRegistered());
    }

    void storedTokensSignInAtTheNextStart()
    {
        // One World is started twice, so the second start finds the cache file that the first
        // sign-in left behind.
        World world;
        QVERIFY(world.start());
        world.login->loginWithPassword(User, Password);
        QVERIFY(world.waitFor(Login::State::kRegistered));
        // A logout that keeps the credentials (the client closing).
        world.login->logout(false, false);
        QVERIFY(world.waitFor(Login::State::kUnregistered));
        QVERIFY(ReadCache(world).hasUser());

        // The first sign-in did send a password request. The record is cleared so that the check
        // at the end sees only what the second start sends, and a token sign-in must not touch
        // auth/vpbx.
        world.server.clearRequests();
        Login *login = world.start();
        QVERIFY(login);
        QCOMPARE(login->GetState(), Login::State::kRegistering); // started inside ready
        QCOMPARE(login->vpbx()->GetLoginType(), BaseServiceLogin::kToken);
        QVERIFY(world.waitFor(Login::State::kRegistered));
        QVERIFY(
            world.server.requests(VpbxService::authPath(QStringLiteral("auth/vpbx"))).isEmpty());
    }

    void logoutByUserForgetsTheCredentials()
    {
        World world;
        QVERIFY(world.start());
        Login *login = world.login.get();
        login->loginWithPassword(User, Password);
        QVERIFY(world.waitFor(Login::State::kRegistered));
        QSignalSpy userChange(login, &Login::userChange);
        QSignalSpy unregistered(login, &Login::unregistered);
        QSignalSpy unauthorized(login, &Login::unauthorized);
        login->logout(true);
        // userChange and kUnregistering belong to the logout call itself, so they are checked
        // without waiting. The unregistered and unauthorized signals are counted only after the
        // wait, when the services have ended.
        QCOMPARE(userChange.size(), 1);
        QCOMPARE(login->GetState(), Login::State::kUnregistering);
        QVERIFY(login->IsLogoutByUser());
        QVERIFY(world.waitFor(Login::State::kUnregistered));
        QCOMPARE(unregistered.size(), 1);
        QCOMPARE(unauthorized.size(), 1);
        // The mark for a logout by the user lasts only as long as that logout. If it stayed set, a
        // later loss of the session would look like the user's own choice.
        QVERIFY(!login->IsLogoutByUser());
        QVERIFY(!world.phone->GetLogin()->IsRegistered());

        const LoginCache cache = ReadCache(world);
        QVERIFY(!cache.hasUser());
        // The tokens are gone but the name stays in the list of recent users, so it can still be
        // offered at the next sign-in.
        QCOMPARE(cache.users(), QStringList { User });

        // A second logout has nothing to do.
        login->logout(true);
        QCOMPARE(userChange.size(), 1);
    }

    void rememberMeOffKeepsNoTokens()
    {
        World world;
        Login *login = world.start();
        QVERIFY(login);
        QSignalSpy list(login, &Login::userLoginListUpdated);
        // Must come before the sign-in, so that its tokens are never meant for the disk. The list
        // signal is emitted within the call, hence the check without a wait.
        login->setAutoLogin(false);
        QCOMPARE(list.size(), 1);
        login->loginWithPassword(User, Password);
        QVERIFY(world.waitFor(Login::State::kRegistered));

        // A token renewal of a complete user must not put the tokens on disk either.
        login->GetVpbxSession()->RequestAuthToken();
        // The renewal is asynchronous, so the test first waits until the server has recorded the
        // request.
        QTRY_VERIFY_WITH_TIMEOUT(
            !world.server.requests(VpbxService::authPath(QStringLiteral("refresh"))).isEmpty(),
            10000);
        // A recorded request does not mean that its answer has been handled. The pause lets the
        // new tokens reach the cache before the file is read; otherwise a wrong write could come
        // after the check.
        QTest::qWait(200);
        const LoginCache cache = ReadCache(world);
        QVERIFY(!cache.hasUser());
        QVERIFY(cache.authToken().isEmpty());
        QCOMPARE(cache.users(), QStringList { User });
        QFile file(world.host.cacheFolder() + QStringLiteral("/logincache.dat"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("auth-token"));
    }

    void lostVpbxSessionIsReportedAndSignedInAgain()
    {
        World world;
        Login *login = world.start();
        QVERIFY(login);
        login->loginWithPassword(User, Password);
        QVERIFY(world.waitFor(Login::State::kRegistered));
        // Both spies are attached after the first sign-in, so their counts cover only the loss and
        // the return.
        QSignalSpy lost(login, &Login::connectionLost);
        QSignalSpy registered(login, &Login::registered);
        // The stored tokens may sign in again before the spy is looked at: the state is read
        // when the loss is told.
        Login::State stateWhenLost = Login::State::kRegistered;
        connect(login, &Login::connectionLost, this,
            [&stateWhenLost, login] { stateWhenLost = login->GetState(); });

        // The token renewal keeps failing until its state gives up: the session ends without
        // a refusal.
        const QString refresh = VpbxService::authPath(QStringLiteral("refresh"));
        const QString check = VpbxService::authPath(QStringLiteral("check"));
        world.vpbx.fail(refresh, 1107);
        // Leaves only the requests that follow the first sign-in, so the check request found below
        // belongs to the signing in again.
        world.server.clearRequests();
        login->GetVpbxSession()->RequestAuthToken();
        QTRY_COMPARE_WITH_TIMEOUT(lost.size(), 1, 15000);
        // The signal names the service that was lost.
        QCOMPARE(lost.first().first().toString(), QStringLiteral("VPBX"));
        QVERIFY(stateWhenLost != Login::State::kRegistered);

        // The stored tokens sign the session in again; the user is not asked.
        QVERIFY(world.waitFor(Login::State::kRegistered));
        QCOMPARE(registered.size(), 1);
        QVERIFY(login->IsVpbxRegistered());
        QTRY_VERIFY(!world.server.requests(check).isEmpty());
        // The check must carry the auth token of the server's account, which shows that the stored
        // token was used and not the password.
        QCOMPARE(VpbxService::parameters(world.server.requests(check).last())
                     .value(QStringLiteral("auth_token")),
            world.vpbx.account().authToken);
        // The loss was not a refusal of the credentials, so they must still be on disk afterwards.
        QVERIFY(ReadCache(world).hasUser());
    }

    void lostSipRegistrationIsRetried()
    {
        // The registrar is switched to manual mode after the normal sign-in, and from then on the
        // test itself rejects and accepts registrations. Switching earlier would leave the first
        // sign-in waiting for an answer.
        World world;
        Login *login = world.start();
        QVERIFY(login);
        login->loginWithPassword(User, Password);
        QVERIFY(world.waitFor(Login::State::kRegistered));
        QSignalSpy anyUnregistered(login, &Login::anyUnregistered);
        QSignalSpy registered(login, &Login::registered);

        // The registrar refuses for good: the engine drops to unregistered.
        KavroSIP::Test::SetRegistrarMode(KavroSIP::Test::ServerMode::Manual);
        QVERIFY(KavroSIP::Test::LoseRegistration(KavroSIP::Test::LastAccount(), 503, "gone"));
        QVERIFY(KavroSIP::Test::RejectRegistration(
            KavroSIP::Test::LastAccount(), 503, "Service Unavailable", true));
        QVERIFY(world.waitFor(Login::State::kRegistering, 10000));
        // At least one, because a failed retry may report the loss again.
        QVERIFY(anyUnregistered.size() >= 1);

        // A retry logs SIP in again (the engine may refuse the first one while it is still
        // ending the lost registration; the register timer then tries again).
        QTRY_COMPARE_WITH_TIMEOUT(login->sip()->GetState(), BaseServiceLogin::kRegistering, 40000);
        QVERIFY(KavroSIP::Test::AcceptRegistration(KavroSIP::Test::LastAccount()));
        QVERIFY(world.waitFor(Login::State::kRegistered));
        // Counts only the return, since the spy was attached after the first sign-in.
        QCOMPARE(registered.size(), 1);
    }

    void sipRegistersAgainWhenTheConnectionReturns_data()
    {
        // The column selects the trigger: true emits the wake signal, false drops the chat
        // connection. Both must end in one new SIP registration.
        QTest::addColumn<bool>("sleep");
        // A registrar that restarted meanwhile forgot the binding it still holds on this side.
        QTest::newRow("chat connection back") << false;
        QTest::newRow("computer woke") << true;
    }

    void sipRegistersAgainWhenTheConnectionReturns()
    {
        QFETCH(bool, sleep);
        World world;
        Login *login = world.start();
        QVERIFY(login);
        login->loginWithPassword(User, Password);
        QVERIFY(world.waitFor(Login::State::kRegistered));
        const uint64_t account = KavroSIP::Test::LastAccount();
        // The first registration must be complete before the counter is read, or its own request
        // could be counted as the one expected later.
        QTRY_COMPARE(KavroSIP::Test::Account(account).regState, 1); // registered
        const int before = KavroSIP::Test::Account(account).registers;

        if (sleep) {
            // Waking is simulated by emitting the signal of the shared SleepWatcher. The
            // connections are left alone, so there is no loss to wait for in this branch.
            emit tools::SleepWatcher::instance()->wake();
        } else {
            QSignalSpy lost(login, &Login::connectionLost);
            world.chat.DropConnection(QStringLiteral("u-1001"));
            // The loss has to be seen first. Login is still registered just after the drop, so
            // waiting for kRegistered straight away could succeed without any reconnection.
            QTRY_COMPARE(lost.size(), 1);
            QVERIFY(world.waitFor(Login::State::kRegistered, 30000));
        }
        // The engine's own counter is compared because the SIP state alone could stay registered
        // throughout. If it stood at 1 before, it must reach 2.
        QTRY_COMPARE(KavroSIP::Test::Account(account).registers, before + 1);
        QTRY_VERIFY(login->IsSipRegistered());
    }
};

// Runs the tests under a QCoreApplication, which gives them an event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
