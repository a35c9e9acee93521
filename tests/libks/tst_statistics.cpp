#include <QtTest/QtTest>

#include "libks/app/loginservice.h"
#include "libks/app/orderlyquit.h"
#include "libks/app/services.h"
#include "libks/login/baseservicelogin.h"
#include "libks/login/vpbxlogin.h"
#include "libks/tracker/trackerservice.h"
#include "logintesting.h"

using ks::Services;
using ks::login::Login;
using logintesting::World;

namespace {

const QString StatisticsUser = QStringLiteral("user@example");
const QString StatisticsPassword = QStringLiteral("secret");
const QString SipId = QStringLiteral("1001@pbx.kavro.net");
const QString ChatAccount = QStringLiteral("u-1001");

ks::chat::test::AccountRecord SipAccount()
{
    return logintesting::ChatAccount(SipId, QStringLiteral("sip-secret-1001"));
}

/// The hub as the client makes it, over the world's sign-in and the real tracker service
/// (without analytics and system information).
struct Client
{
    explicit Client(World &world)
    {
        ks::app::ServiceFactory factory;
        factory.login = [&world](const QSharedPointer<ks::phone::IPhone> &, QObject *parent) {
            return new ks::app::LoginService(world.services(), parent);
        };
        factory.tracker = [](ks::app::ILoginService *login) {
            ks::tracker::TrackerService::Services services;
            services.login = login;
            services.deviceId = [] { return QStringLiteral("device-1"); };
            return new ks::tracker::TrackerService(std::move(services));
        };
        hub = std::make_unique<Services>(std::move(factory));
        hub->Initialize();
    }

    Login *login() const
    {
        return qobject_cast<ks::app::LoginService *>(hub->GetLogin())->GetLogin();
    }

    bool waitFor(Login::State state) const
    {
        return QTest::qWaitFor([this, state] { return login()->GetState() == state; }, 15000);
    }

    /// Signs in with the password once the sign-in is ready.
    bool signIn() const
    {
        if (!QTest::qWaitFor([this] { return hub->GetLogin()->IsReady(); }, 10000))
            return false;
        login()->loginWithPassword(StatisticsUser, StatisticsPassword);
        return waitFor(Login::State::kRegistered);
    }

    /// The client's quit: pending statistics reach the chat service.
    bool quit() const
    {
        QSignalSpy finished(hub->GetTrackerService(), &ks::tracker::ITrackerService::finished);
        hub->GetTrackerService()->OnQuit();
        return finished.wait(10000);
    }

    std::unique_ptr<Services> hub;
};

QList<QJsonObject> LoginsRecords(const World &world)
{
    QList<QJsonObject> records;
    for (const QJsonObject &record : world.chat.Statistics(ChatAccount))
        if (record.value(QStringLiteral("type")).toString() == QLatin1String("logins"))
            records.append(record);
    return records;
}

/// A tracker service that never says it finished, as one whose back end hangs.
class SilentTrackerService : public ks::tracker::ITrackerService
{
public:
    using ks::tracker::ITrackerService::ITrackerService;
    int quits = 0;
    void SendEvent(const QString &, const QString &, const QString &) override { }
    void PushStat(const QString &, const QJsonObject &, bool) override { }
    void OnLogin() override { }
    void OnLogout() override { }
    void OnQuit() override { ++quits; }
};

} // namespace

// The statistics record of a sign-in's success, over a real sign-in: the fake virtual PBX,
// the simulated chat service and the simulated SIP network.
class TestStatistics : public QObject
{
    Q_OBJECT

private slots:
    void passwordSignInIsReportedOnce()
    {
        World world;
        ks::chat::test::AccountRecord account = SipAccount();
        account.user.extension = QStringLiteral("101");
        world.chat.AddAccount(account);
        QString signedInAccount;
        {
            Client client(world);
            QTRY_VERIFY_WITH_TIMEOUT(client.hub->GetLogin()->IsReady(), 10000);
            const qint64 before = QDateTime::currentMSecsSinceEpoch();
            client.login()->loginWithPassword(StatisticsUser, StatisticsPassword);
            QVERIFY(client.waitFor(Login::State::kRegistered));
            signedInAccount = client.login()->GetAccount();
            QVERIFY(!signedInAccount.isEmpty());
            QVERIFY(client.quit());
            const qint64 after = QDateTime::currentMSecsSinceEpoch();

            const QList<QJsonObject> records = LoginsRecords(world);
            QCOMPARE(records.size(), 1);
            QJsonObject record = records.first();
            const qint64 timestamp = record.take(QStringLiteral("timestamp")).toInteger();
            QVERIFY(timestamp >= before && timestamp <= after);
            QVERIFY(!record.take(QStringLiteral("version")).toString().isEmpty());
            const QJsonObject expected { { "type", "logins" }, { "value_account", signedInAccount },
                { "login_type", "auth_by_pass" }, { "product_id_name", "12345" },
                { "sip_id", SipId }, { "internal_number", 101 }, { "component", "linux" } };
            QCOMPARE(record, expected);

            // The client closes, keeping the credentials for the next start.
            client.login()->logout(false, false);
            QVERIFY(client.waitFor(Login::State::kUnregistered));
        }

        // The next start signs in with the stored tokens: no success to report.
        Client next(world);
        QVERIFY(next.waitFor(Login::State::kRegistered));
        QCOMPARE(next.login()->vpbx()->GetLoginType(), ks::login::BaseServiceLogin::kToken);
        QVERIFY(next.quit());
        QCOMPARE(LoginsRecords(world).size(), 1);
    }

    // The update's hand-off quits this way: the loop ends only after the sign-in's record
    // reached the chat service (a bare quit left it pending in the session).
    void orderlyQuitWaitsForTheStatistics()
    {
        World world;
        world.chat.AddAccount(SipAccount());
        Client client(world);
        QVERIFY(client.signIn());
        QCOMPARE(LoginsRecords(world).size(), 0);

        int quits = 0;
        qsizetype recordsAtQuit = -1;
        ks::app::OrderlyQuit quit([&] {
            ++quits;
            recordsAtQuit = LoginsRecords(world).size();
        });
        quit.Start(client.hub->GetTrackerService());
        QCOMPARE(quits, 0); // never from inside the request
        QTRY_COMPARE_WITH_TIMEOUT(quits, 1, 10000);
        QCOMPARE(recordsAtQuit, 1);
        quit.Start(client.hub->GetTrackerService());
        QTest::qWait(50);
        QCOMPARE(quits, 1);
    }

    // SIGTERM and SIGINT quit this way: signed out as the user's own quit does, the stored
    // sign-in kept, then the statistics, then the loop ends.
    void signedOutQuitSignsOutFirst()
    {
        World world;
        world.chat.AddAccount(SipAccount());
        Client client(world);
        QVERIFY(client.signIn());

        int quits = 0;
        Login::State stateAtQuit = Login::State::kRegistered;
        qsizetype recordsAtQuit = -1;
        const Login *login = client.login();
        ks::app::OrderlyQuit quit([&quits, &stateAtQuit, &recordsAtQuit, &world, login] {
            ++quits;
            stateAtQuit = login->GetState();
            recordsAtQuit = LoginsRecords(world).size();
        });
        quit.StartSignedOut(client.login(), client.hub->GetTrackerService());
        QVERIFY(quit.IsQuitting());
        QCOMPARE(quits, 0);
        QTRY_COMPARE_WITH_TIMEOUT(quits, 1, 15000);
        QCOMPARE(stateAtQuit, Login::State::kUnregistered);
        QCOMPARE(recordsAtQuit, 1);
        QVERIFY(!world.phone->GetLogin()->IsRegistered());
        QVERIFY(client.login()->GetCache().hasUser());
        quit.StartSignedOut(client.login(), client.hub->GetTrackerService());
        QTest::qWait(50);
        QCOMPARE(quits, 1);
    }

    // A sign-out that never ends does not hold the quit.
    void signedOutQuitIsBounded()
    {
        World world;
        world.chat.AddAccount(SipAccount());
        Client client(world);
        QVERIFY(client.signIn());
        // The sign-out's end is never seen: the quit goes on at its limit.
        QSignalBlocker blocker(client.login());
        int quits = 0;
        ks::app::OrderlyQuit quit([&] { ++quits; });
        quit.StartSignedOut(client.login(), nullptr, 100);
        QTRY_COMPARE_WITH_TIMEOUT(quits, 1, 5000);
    }

    // With the services gone at the moment of the quit, the sign-out that cannot be answered
    // is not waited for: the quit goes on once the chat service is known to be out of reach.
    void signedOutQuitGoesOnWithoutTheServices_data()
    {
        QTest::addColumn<bool>("goneBefore");
        QTest::newRow("gone before the quit") << true;
        QTest::newRow("gone during the sign-out") << false;
    }

    void signedOutQuitGoesOnWithoutTheServices()
    {
        QFETCH(bool, goneBefore);
        World world;
        world.chat.AddAccount(SipAccount());
        Client client(world);
        QVERIFY(client.signIn());
        // The sign-out's end is never seen, as with services that never answer; only its
        // limit, which no test waits for, would end it.
        QSignalBlocker blocker(client.login());
        if (goneBefore)
            world.chat.SetReachable(false);
        int quits = 0;
        ks::app::OrderlyQuit quit([&] { ++quits; });
        quit.StartSignedOut(client.login(), client.hub->GetTrackerService(), 3600 * 1000);
        QCOMPARE(quits, 0);
        if (!goneBefore)
            world.chat.SetReachable(false);
        QTRY_COMPARE(quits, 1);
    }

    void orderlyQuitIsBounded_data()
    {
        QTest::addColumn<bool>("withTracker");
        QTest::newRow("tracker that never finishes") << true;
        QTest::newRow("no tracker") << false;
    }

    void orderlyQuitIsBounded()
    {
        QFETCH(bool, withTracker);
        SilentTrackerService tracker;
        int quits = 0;
        ks::app::OrderlyQuit quit([&] { ++quits; });
        quit.Start(withTracker ? &tracker : nullptr, 100);
        QCOMPARE(quits, 0);
        QCOMPARE(tracker.quits, withTracker ? 1 : 0);
        QTRY_COMPARE_WITH_TIMEOUT(quits, 1, 5000);
        // The limit's timer and a late finish change nothing.
        emit tracker.finished();
        QTest::qWait(150);
        QCOMPARE(quits, 1);
    }
};

QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
