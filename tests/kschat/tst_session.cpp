/*
 * Follows a session through its life: creation, login, synchronisation, status changes, pushed
 * events, statistics and sign-out. Tests script the simulated service through the controller,
 * drive a session through its public interface and count the signals it emits with spies. Counts
 * compared straight after a call show that the signal came within that call, while the waiting
 * macros mark results that arrive through the event loop. The statistics test puts its own service
 * between the session and the simulated one to lose requests.
 */
#include "kschattesting.h"

#include "support/qtmessagecapture.h"
#include "support/temphome.h"

#include "kschat/idevicestatus.h"
#include "kschat/iprofile.h"
#include "kschat/service.h"

using namespace kschattest;

namespace {

/// The simulated service behind a connection that can go down: requests made while it is
/// down, and those of one method at any time, wait unanswered, as over a dropped network.
class SeveredService : public Service
{
public:
    // Requests that are let through reach the shared LocalService, so its pushes and connection
    // losses are passed on as this object's own signals; otherwise a session using this service
    // would not hear them.
    explicit SeveredService(const QString &unanswered)
        : m_unanswered(unanswered)
    {
        connect(LocalService::Instance(), &Service::pushed, this, &Service::pushed);
        connect(LocalService::Instance(), &Service::connectionLost, this, &Service::connectionLost);
    }

    bool IsConnected() const override { return m_connected; }
    // The flag changes before the signal goes out, so a slot that calls IsConnected sees the new
    // state. Slots connected directly have finished when this returns, which the statistics test
    // relies on.
    void SetConnected(bool connected)
    {
        m_connected = connected;
        emit connectedChanged(connected);
    }
    // Lifts the block on the one method for later requests. Requests dropped earlier were not
    // stored and are not repeated.
    void AnswerAll() { m_unanswered.clear(); }

    // A request that is not let through is dropped without calling the handler, not even with an
    // error, so the caller cannot learn of the loss from here.
    void Request(const QString &token, const QString &method, const QJsonObject &params,
        QObject *context, ReplyHandler handler) override
    {
        if (m_connected && method != m_unanswered)
            LocalService::Instance()->Request(token, method, params, context, handler);
    }

private:
    QString m_unanswered;
    // Starts connected, so a login works before the test takes the connection down.
    bool m_connected = true;
};

} // namespace

// Sessions are locals of the tests, so they are released even when a failed check returns early.
// Only the temporary home and the controller are shared between tests.
class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void announcesOfflineOnceCreated();
    void logsInAndOut();
    void refusedLoginsReportTheirError_data();
    void refusedLoginsReportTheirError();
    void loginWhileStartingIsIgnored();
    void failureDuringSynchronisationEndsOffline();
    void droppedConnectionGoesOffline();
    void logoutDuringLoginWinsOverTheLateAnswer();
    void credentialsAreTheConnectionsNotTheUsers();
    void statusFollowsTheService();
    void eventsCarryTheirNumericType();
    void statisticsWaitForNoLostConnection();

private:
    kstest::TempHome m_home;
    test::Controller m_service;
};

// Tests do not undo their latencies, scripted errors or the unreachable service, so the next one
// depends on this reset.
void TestSession::init()
{
    m_service.Reset();
    m_service.AddAccount(Alice());
    m_service.AddAccount(Bob());
}

// The spy can only be attached once the session exists, so the announcement has to come later from
// the event loop; emitted during construction it would be missed and the wait would time out.
void TestSession::announcesOfflineOnceCreated()
{
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/p1"));
    QSignalSpy offline(session.data(), &ISession::offline);
    QVERIFY(offline.wait());
    QCOMPARE(offline.count(), 1);
    QVERIFY(!session->IsOnline());
}

void TestSession::logsInAndOut()
{
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/p2"));
    QSignalSpy starting(session.data(), &ISession::starting);
    QSignalSpy authorized(session.data(), &ISession::authorized);
    QSignalSpy started(session.data(), &ISession::sessionStarted);
    QVERIFY(LogIn(session, Alice()));
    QCOMPARE(starting.count(), 1);
    QCOMPARE(authorized.count(), 1);
    // The signal carries the account id, not the SIP id used to log in.
    QCOMPARE(authorized.at(0).at(0).toString(), QStringLiteral("u-alice"));
    QCOMPARE(started.count(), 1);
    QVERIFY(session->IsOnline());
    QCOMPARE(m_service.ConnectionCount(QStringLiteral("u-alice")), 1);
    QCOMPARE(session->GetProfile()->GetAccount(), QStringLiteral("u-alice"));
    QCOMPARE(session->GetProfile()->GetProductId(), QStringLiteral("P-100"));
    QCOMPARE(session->GetProfile()->GetAbonentId(), qint64(4242));

    QSignalSpy unregistering(session.data(), &ISession::unregistering);
    QSignalSpy offline(session.data(), &ISession::offline);
    QSignalSpy unregistered(session.data(), &ISession::unregistered);
    // The three signals are expected within the call itself. The service may notice the closed
    // connection later, which is why its count is polled below.
    session->Logout(false);
    QCOMPARE(unregistering.count(), 1);
    QCOMPARE(offline.count(), 1);
    QCOMPARE(unregistered.count(), 1);
    QVERIFY(!session->IsOnline());
    QTRY_COMPARE(m_service.ConnectionCount(QStringLiteral("u-alice")), 0);

    session->Logout(true); // already offline: nothing
    QCOMPARE(offline.count(), 1);

    QVERIFY(LogIn(session, Alice())); // and back online
}

// A scripted value of 0 means that no outcome is set, and the unauthorized column picks the signal
// that must report the error. In these rows 401 and 403 are refusals, while 500 and 503 are
// failures.
void TestSession::refusedLoginsReportTheirError_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("scripted");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<bool>("unauthorized");
    QTest::addColumn<int>("error");

    QTest::newRow("wrong password") << "nope" << 0 << true << true << 401;
    // The password is the right one here, so the 403 can only come from the script.
    QTest::newRow("scripted refusal") << "alice-secret" << 403 << true << true << 403;
    QTest::newRow("scripted failure") << "alice-secret" << 500 << true << false << 500;
    QTest::newRow("service unreachable") << "alice-secret" << 0 << false << false << 503;
}

void TestSession::refusedLoginsReportTheirError()
{
    QFETCH(QString, password);
    QFETCH(int, scripted);
    QFETCH(bool, reachable);
    QFETCH(bool, unauthorized);
    QFETCH(int, error);

    if (scripted)
        m_service.SetLoginOutcome(Alice().sipId, scripted, QStringLiteral("scripted"));
    m_service.SetReachable(reachable);
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/p3"));
    QSignalSpy refused(session.data(), &ISession::unauthorized);
    QSignalSpy failed(session.data(), &ISession::failed);
    QSignalSpy offline(session.data(), &ISession::offline);
    QSignalSpy online(session.data(), &ISession::online);
    session->Login(Alice().sipId, password);
    // Waits for whichever signal comes first; the sum also shows that the other one stayed silent.
    // With a scripted 500, failed has one entry, refused has none, and the first argument of that
    // entry is 500.
    QTRY_COMPARE(refused.count() + failed.count(), 1);
    QSignalSpy &which = unauthorized ? refused : failed;
    QCOMPARE(which.count(), 1);
    QCOMPARE(which.at(0).at(0).toInt(), error);
    // Not an exact count, because a new session also announces itself offline, and that may fall
    // into this spy too.
    QTRY_VERIFY(offline.count() >= 1);
    QCOMPARE(online.count(), 0);
    QVERIFY(!session->IsOnline());
    QCOMPARE(m_service.ConnectionCount(QStringLiteral("u-alice")), 0);
}

void TestSession::loginWhileStartingIsIgnored()
{
    // The delay keeps the first login pending while the second call is made. The second must
    // neither emit starting again nor send a request.
    m_service.SetLatency(QStringLiteral("login"), 50);
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/p4"));
    QSignalSpy starting(session.data(), &ISession::starting);
    QSignalSpy online(session.data(), &ISession::online);
    session->Login(Alice().sipId, Alice().password);
    session->Login(Alice().sipId, Alice().password);
    QVERIFY(online.wait());
    QCOMPARE(starting.count(), 1);
    QCOMPARE(m_service.RequestCount(QStringLiteral("login")), 1);
}

void TestSession::failureDuringSynchronisationEndsOffline()
{
    // The user list is fetched after the login request itself has succeeded, so this failure hits
    // a session that already has a connection. The test therefore also waits for that connection
    // to be closed again.
    m_service.FailNext(QStringLiteral("users.list"), 500, QStringLiteral("broken"));
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/p5"));
    QSignalSpy failed(session.data(), &ISession::failed);
    QSignalSpy online(session.data(), &ISession::online);
    session->Login(Alice().sipId, Alice().password);
    QVERIFY(failed.wait());
    QCOMPARE(failed.at(0).at(0).toInt(), 500);
    QCOMPARE(online.count(), 0);
    QTRY_COMPARE(m_service.ConnectionCount(QStringLiteral("u-alice")), 0);
    QVERIFY(LogIn(session, Alice())); // the failure was one-off
}

void TestSession::droppedConnectionGoesOffline()
{
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/p6"));
    QVERIFY(LogIn(session, Alice()));
    // Attached after the login, so that the announcement made at creation is not counted as part
    // of the drop.
    QSignalSpy offline(session.data(), &ISession::offline);
    QSignalSpy unregistered(session.data(), &ISession::unregistered);
    m_service.DropConnection(QStringLiteral("u-alice"));
    QCOMPARE(offline.count(), 1);
    QCOMPARE(unregistered.count(), 1);
    QVERIFY(!session->IsOnline());
    QCOMPARE(session->GetStatus(), int(StatusOffline));
    QVERIFY(LogIn(session, Alice()));
}

void TestSession::logoutDuringLoginWinsOverTheLateAnswer()
{
    // Holds the profile back, which leaves a gap between authorized and online. The logout below
    // falls into that gap.
    m_service.SetLatency(QStringLiteral("profile.get"), 30);
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/p7"));
    QSignalSpy authorized(session.data(), &ISession::authorized);
    QSignalSpy online(session.data(), &ISession::online);
    session->Login(Alice().sipId, Alice().password);
    QVERIFY(authorized.wait());
    session->Logout(true);
    // The late answers find the session signed out and change nothing.
    QTRY_COMPARE(m_service.AnswerCount(QStringLiteral("profile.get")), 1);
    // Means something only after the delayed answer has been counted; before that, online would be
    // 0 in any case.
    QCOMPARE(online.count(), 0);
    QVERIFY(!session->IsOnline());
}

void TestSession::credentialsAreTheConnectionsNotTheUsers()
{
    // Started before the session is created, so messages logged during creation and login are
    // covered by the password check below.
    kstest::QtMessageCapture log;
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/p8"));
    QVERIFY(!session->HasCredentials());
    QVERIFY(LogIn(session, Alice()));
    QVERIFY(session->HasCredentials());
    // The credentials belong to the connection: the name is the account id, and the password is a
    // different one from what the user typed. They exist only while signed in.
    QCOMPARE(session->GetUserName(), QStringLiteral("u-alice"));
    QVERIFY(!session->GetPassword().isEmpty());
    QVERIFY(session->GetPassword() != Alice().password);
    QCOMPARE(session->GetProfile()->GetBasicPassword(), session->GetPassword());
    QVERIFY(!log.contains(Alice().password));
    session->Logout(false);
    QVERIFY(!session->HasCredentials());
}

void TestSession::statusFollowsTheService()
{
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/p9"));
    QVERIFY(LogIn(session, Alice()));
    QCOMPARE(session->GetStatus(), int(StatusOnline));
    QSignalSpy status(session.data(), &ISession::statusChanged);
    // The new status is polled for, since it shows only after the service has answered. The 600
    // must produce an end time in the future; the 0 passed with the next status must clear it.
    session->SetStatus(StatusOccupied, 600, QStringLiteral("meeting"));
    QTRY_COMPARE(session->GetStatus(), int(StatusOccupied));
    QVERIFY(status.count() >= 1);
    QVERIFY(session->GetOccupiedUntil().isValid());
    QVERIFY(session->GetOccupiedUntil() > QDateTime::currentDateTime());
    QCOMPARE(session->GetDeviceStatus()->GetStatus(), int(StatusOccupied));
    QCOMPARE(session->GetProfile()->GetUser()->GetStatus(), int(StatusOccupied));

    session->SetStatus(StatusAway, 0, QString());
    QTRY_COMPARE(session->GetStatus(), int(StatusAway));
    QVERIFY(!session->GetOccupiedUntil().isValid());

    m_service.SetPresence(QStringLiteral("u-alice"), StatusOnline); // set on another device
    // Compared without waiting: a change pushed by the service reaches the session and its profile
    // within the SetPresence call.
    QCOMPARE(session->GetStatus(), int(StatusOnline));
    QCOMPARE(session->GetProfile()->GetUser()->GetStatus(), int(StatusOnline));
    session->SetStatus(StatusAway, 0, QString());
    QTRY_COMPARE(session->GetStatus(), int(StatusAway));

    session->SetStatus(42, 0, QString()); // not a status: refused, nothing changes
    // The three accepted changes above plus this one make four; the change made through the
    // controller is not a request. Waiting for the fourth answer ensures that the refusal has come
    // in before the status is compared.
    QTRY_COMPARE(m_service.AnswerCount(QStringLiteral("presence.set")), 4);
    QCOMPARE(session->GetStatus(), int(StatusAway));
}

// Bob's session is there to show that an event goes to the addressed account and not to others who
// are online.
void TestSession::eventsCarryTheirNumericType()
{
    ISessionPtr alice = MakeSession(m_home.path() + QStringLiteral("/p10"));
    ISessionPtr bob = MakeSession(m_home.path() + QStringLiteral("/p11"), QStringLiteral("bob"));
    QVERIFY(LogIn(alice, Alice()));
    QVERIFY(LogIn(bob, Bob()));
    QSignalSpy aliceEvents(alice.data(), &ISession::eventReceived);
    QSignalSpy bobEvents(bob.data(), &ISession::eventReceived);
    m_service.PushEvent(
        QStringLiteral("u-alice"), 17, QJsonObject { { QStringLiteral("ticket"), 5 } });
    QCOMPARE(aliceEvents.count(), 1);
    QCOMPARE(bobEvents.count(), 0);
    const auto event = aliceEvents.at(0).at(0).value<IEventPtr>();
    QVERIFY(event);
    QCOMPARE(event->GetType(), 17);
    // The type is a number on the event object but a string in its JSON, next to the fields that
    // were pushed.
    QCOMPARE(event->GetJson().value(QStringLiteral("type")).toString(), QStringLiteral("17"));
    QCOMPARE(event->GetJson().value(QStringLiteral("ticket")).toInt(), 5);

    alice->Logout(false);
    m_service.PushEvent(QStringLiteral("u-alice"), 18);
    QCOMPARE(aliceEvents.count(), 1); // offline sessions hear nothing
}

// A sign-out or a quit waits for the statistics' flush: a connection that is down, or goes
// down meanwhile, answers at once, and what was not sent goes with a later flush.
void TestSession::statisticsWaitForNoLostConnection()
{
    // Declared before the session, which is handed a plain pointer to it, so that the service is
    // destroyed last.
    SeveredService service(QStringLiteral("stats.flush"));
    ISessionPtr session =
        MakeSession(m_home.path() + QStringLiteral("/p9"), QStringLiteral("alice"), &service);
    QVERIFY(LogIn(session, Alice()));
    QSignalSpy sent(session.data(), &ISession::statSent);
    session->SendStatistics(QStringLiteral("call"), { { QStringLiteral("n"), 1 } });
    session->FlushStatistics();
    // Gives an answer the chance to arrive; there must be none, because the flush request was
    // dropped.
    QCoreApplication::processEvents();
    QCOMPARE(sent.count(), 0);
    service.SetConnected(false);
    // The waiting flush is finished by the connectedChanged signal, inside the SetConnected call.
    QCOMPARE(sent.count(), 1);

    session->SendStatistics(QStringLiteral("call"), { { QStringLiteral("n"), 2 } });
    session->FlushStatistics();
    // With the connection already down, the flush still reports back, this time through the event
    // loop.
    QVERIFY(sent.wait());
    QCOMPARE(sent.count(), 2);

    service.AnswerAll();
    service.SetConnected(true);
    session->FlushStatistics();
    QVERIFY(sent.wait());
    const QList<QJsonObject> records = m_service.Statistics(QStringLiteral("u-alice"));
    // The first record was handed to the connection before it went down and is lost with that
    // request. The second was flushed while the connection was down, so the session kept it, and
    // it is the one that arrives now.
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().value(QStringLiteral("n")).toInt(), 2);
}

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
