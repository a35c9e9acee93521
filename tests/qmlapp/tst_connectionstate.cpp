// The connection banner's state after sign-in, and the loss reports with their hour, sleep,
// wake and logout rules.

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "qmlapp/services/connectionstatehandler.h"
#include "windowfakes.h"

using SessionService = IWindowSession::Service;
using State = ConnectionStateHandler::ConnectionState;

class TestConnectionState : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noProblemBeforeSignIn();
    void statesAndReports_data();
    void statesAndReports();
    void aLossIsReportedOnceAnHour();
    void nothingIsReportedSoonAfterWaking();
    void nothingIsReportedWhileSleepingOrDuringTheUsersLogout();
    void withoutNetworkTheLossIsNoNetwork();
    void signingOutHidesTheProblem();
    void madeAfterTheSignInWatchesAtOnce();

private:
    std::unique_ptr<ConnectionStateHandler> make();
    void signIn(ConnectionStateHandler *handler);

    std::unique_ptr<windowfakes::Session> m_session;
    std::unique_ptr<windowfakes::Tracker> m_tracker;
    QDateTime m_now;
    bool m_sleeping = false;
    bool m_network = true;
};

void TestConnectionState::init()
{
    m_session = std::make_unique<windowfakes::Session>();
    m_tracker = std::make_unique<windowfakes::Tracker>();
    m_now = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    m_sleeping = false;
    m_network = true;
}

void TestConnectionState::cleanup()
{
    m_session.reset();
    m_tracker.reset();
}

std::unique_ptr<ConnectionStateHandler> TestConnectionState::make()
{
    ConnectionStateHandler::Environment environment;
    environment.session = m_session.get();
    environment.tracker = m_tracker.get();
    environment.checkNetwork = [this] { return QtPromise::resolve(m_network); };
    environment.sleeping = [this] { return m_sleeping; };
    environment.now = [this] { return m_now; };
    return std::make_unique<ConnectionStateHandler>(std::move(environment));
}

void TestConnectionState::signIn(ConnectionStateHandler *handler)
{
    m_session->signIn();
    QCOMPARE(handler->state(), ConnectionStateHandler::Connected);
    QVERIFY(!handler->connectionProblem());
}

void TestConnectionState::noProblemBeforeSignIn()
{
    const auto handler = make();
    m_session->setRegistered({ SessionService::Sip });
    m_session->setRegistered({});
    QVERIFY(!handler->connectionProblem());
    QCOMPARE(handler->state(), ConnectionStateHandler::Unknown);
}

void TestConnectionState::statesAndReports_data()
{
    QTest::addColumn<QList<SessionService>>("registered");
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("reported");

    QTest::newRow("all lost") << QList<SessionService> {} << int(State::Disconnected)
                              << QStringList { "veraDarorurUruruz", "failConnectVATS",
                                     "failConnectSip" };
    QTest::newRow("only sip left")
        << QList<SessionService> { SessionService::Sip } << int(State::JustSipConnected)
        << QStringList { "veraDarorurUruruz", "failConnectVATS" };
    QTest::newRow("chat lost") << QList<SessionService> { SessionService::Sip,
        SessionService::Vpbx } << int(State::ChatDisconnected)
                               << QStringList { "veraDarorurUruruz" };
    QTest::newRow("chat lost, pbx lost too")
        << QList<SessionService> { SessionService::Sip, SessionService::Chat }
        << int(State::VpbxDisconnected) << QStringList { "failConnectVATS" };
    QTest::newRow("sip lost") << QList<SessionService> { SessionService::Chat,
        SessionService::Vpbx } << int(State::SipDisconnected)
                              << QStringList { "failConnectSip" };
    QTest::newRow("all there") << QList<SessionService> { SessionService::Chat,
        SessionService::Vpbx, SessionService::Sip }
                               << int(State::Connected) << QStringList {};
}

void TestConnectionState::statesAndReports()
{
    QFETCH(QList<SessionService>, registered);
    QFETCH(int, state);
    QFETCH(QStringList, reported);
    const auto handler = make();
    signIn(handler.get());
    QSignalSpy problem(handler.get(), &ConnectionStateHandler::connectionProblemChanged);
    m_session->setRegistered(registered);
    QCOMPARE(int(handler->state()), state);
    QCOMPARE(handler->connectionProblem(), state < State::Connected);
    QCOMPARE(problem.count(), 1);
    QStringList expectedEvents;
    QList<QJsonObject> expectedStats;
    for (const QString &name : reported) {
        expectedEvents.append(QStringLiteral("Error|") + name + QLatin1Char('|'));
        expectedStats.append(QJsonObject { { QStringLiteral("value_account"), "account-1" },
            { QStringLiteral("value_error"), name } });
    }
    QTRY_COMPARE(m_tracker->events, expectedEvents);
    QCOMPARE(m_tracker->statData, expectedStats);
}

void TestConnectionState::aLossIsReportedOnceAnHour()
{
    const auto handler = make();
    signIn(handler.get());
    const QList<SessionService> chatLost { SessionService::Sip, SessionService::Vpbx };
    const QList<SessionService> all { SessionService::Chat, SessionService::Sip,
        SessionService::Vpbx };
    m_session->setRegistered(chatLost);
    QTRY_COMPARE(m_tracker->events.size(), 1);

    // Back and lost again within the hour: nothing more.
    m_session->setRegistered(all);
    m_now = m_now.addSecs(3599);
    m_session->setRegistered(chatLost);
    QTest::qWait(0);
    QCOMPARE(m_tracker->events.size(), 1);

    // Moving to another problem state reports only its own services.
    m_session->setRegistered({ SessionService::Chat, SessionService::Sip });
    QTRY_COMPARE(m_tracker->events.size(), 2);
    QCOMPARE(m_tracker->events.last(), QStringLiteral("Error|failConnectVATS|"));

    m_session->setRegistered(all);
    m_now = m_now.addSecs(2);
    m_session->setRegistered(chatLost);
    QTRY_COMPARE(m_tracker->events.size(), 3);
    QCOMPARE(m_tracker->events.last(), QStringLiteral("Error|veraDarorurUruruz|"));
}

void TestConnectionState::nothingIsReportedSoonAfterWaking()
{
    const auto handler = make();
    signIn(handler.get());
    handler->onWake();
    const QList<SessionService> all { SessionService::Chat, SessionService::Sip,
        SessionService::Vpbx };
    m_now = m_now.addSecs(4199);
    m_session->setRegistered({});
    QTest::qWait(0);
    QVERIFY(m_tracker->events.isEmpty());
    QVERIFY(handler->connectionProblem());

    m_session->setRegistered(all);
    m_now = m_now.addSecs(2);
    m_session->setRegistered({ SessionService::Chat, SessionService::Vpbx });
    QTRY_COMPARE(m_tracker->events, QStringList { QStringLiteral("Error|failConnectSip|") });
}

void TestConnectionState::nothingIsReportedWhileSleepingOrDuringTheUsersLogout()
{
    const auto handler = make();
    signIn(handler.get());
    m_sleeping = true;
    m_session->setRegistered({ SessionService::Sip, SessionService::Vpbx });
    m_sleeping = false;
    m_session->logoutByUser = true;
    m_session->setRegistered({ SessionService::Chat, SessionService::Vpbx });
    // A service never registered since the last logout is not reported either.
    m_session->logoutByUser = false;
    m_session->everRegistered = { SessionService::Chat, SessionService::Sip };
    m_session->setRegistered({ SessionService::Chat, SessionService::Sip });
    QTest::qWait(0);
    QVERIFY(m_tracker->events.isEmpty());
    QVERIFY(m_tracker->stats.isEmpty());
}

void TestConnectionState::withoutNetworkTheLossIsNoNetwork()
{
    m_network = false;
    const auto handler = make();
    signIn(handler.get());
    m_session->setRegistered({ SessionService::Chat, SessionService::Vpbx });
    QTRY_COMPARE(m_tracker->events, QStringList { QStringLiteral("Error|NoNetwork|") });
    QVERIFY(m_tracker->stats.isEmpty());
}

void TestConnectionState::signingOutHidesTheProblem()
{
    const auto handler = make();
    signIn(handler.get());
    m_session->setRegistered({});
    QVERIFY(handler->connectionProblem());
    QSignalSpy problem(handler.get(), &ConnectionStateHandler::connectionProblemChanged);
    emit m_session->unregistering();
    QCOMPARE(problem.count(), 1);
    QVERIFY(!handler->connectionProblem());
    QCOMPARE(handler->state(), ConnectionStateHandler::Unknown);
    m_session->setRegistered({ SessionService::Sip });
    QVERIFY(!handler->connectionProblem());
}

void TestConnectionState::madeAfterTheSignInWatchesAtOnce()
{
    m_session->signIn();
    const auto handler = make();
    QCOMPARE(handler->state(), ConnectionStateHandler::Connected);
    m_session->setRegistered({ IWindowSession::Service::Chat, IWindowSession::Service::Vpbx });
    QVERIFY(handler->connectionProblem());
    // Made while a service is reconnecting: the problem shows at once.
    const auto later = make();
    QCOMPARE(later->state(), ConnectionStateHandler::SipDisconnected);
    QVERIFY(later->connectionProblem());
}

QTEST_GUILESS_MAIN(TestConnectionState)
#include "tst_connectionstate.moc"
