// The SIP account and login: refused logins, registration errors, the password's lifetime,
// presence, account settings and the delivery of SMS reports.

#include <QtTest/QtTest>

#include "phone/sms/isms.h"
#include "phonefixture.h"
#include "support/capturinglogger.h"

using namespace phonetest;
using ks::phone::IAccount;
using ks::phone::ILogin;
using ks::phone::ISMS;

// Drives the phone's login, account and SMS objects through their public interfaces and checks the
// signals, states and status codes they give back. Each test gets its own fixture from init() and
// runs once for each delivery row, so the results must hold whether the stack answers inline or
// from its own thread. Tests that answer by hand, read the stack's record or inject failures skip
// themselves on the network back end, which leaves refusedLogins() as the only one run over real
// SIP. The usual order is to log in, put the spies in place, then play the event.
class tst_Account : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { DeliveryRows(); }
    // The fixture's constructor fetches the global "threaded" value, so it can only be built while
    // a test row is running, not as a plain member of the test class.
    void init() { m_fixture.reset(new PhoneFixture); }
    void cleanup()
    {
        // The phone has to go first, since it holds stack objects. Those may be let go from
        // another thread, hence the retrying check that nothing of this test is left to leak into
        // the next.
        m_fixture.reset();
        QTRY_VERIFY2(Network::LiveStackObjects() == 0, qPrintable(Network::LiveReport()));
    }

    void refusedLogins_data();
    void refusedLogins();
    void registrarRefusesThePassword();
    void repeatedRegistrationErrorsGiveUp();
    void errorsBetweenAttemptsDoNotAddUp();
    void loginWhileRegisteredChangesNothing();
    void presence();
    void accountSettings();
    void deliveryReportsFindTheirMessage();
    void lateReportAfterTimeoutIsIgnored();
    void messageTheUserAgentRefuses();

private:
    // The raw pointer stays valid only as long as the phone keeps its account, so it must not be
    // used past cleanup().
    IAccount *Account() const { return m_fixture->phone->GetAccount().data(); }
    ILogin *Login() const { return m_fixture->phone->GetLogin().data(); }

    QScopedPointer<PhoneFixture> m_fixture;
};

void tst_Account::refusedLogins_data()
{
    QTest::addColumn<QString>("sipId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("status");
    QTest::newRow("empty password") << "1001@pbx.kavro.net"
                                    << ""
                                    << "Bad password";
    // The id is well formed but its host is not the domain the other tests log in to, and that is
    // enough for a refusal.
    QTest::newRow("not a SIP id") << "1001@example.org"
                                  << "secret"
                                  << "Bad SIP ID";
    QTest::newRow("nothing") << ""
                             << "secret"
                             << "Bad SIP ID";
}

void tst_Account::refusedLogins()
{
    QFETCH(QString, sipId);
    QFETCH(QString, password);
    QFETCH(QString, status);
    kstest::CapturingLogger log;
    QVERIFY(m_fixture->Start());
    // Both spies exist before Login() because the refusal may be signalled during the call itself.
    // WaitFor() looks at the count first, so an early signal is not lost.
    QSignalSpy authFailed(Login(), &ILogin::authFailed);
    QSignalSpy registering(Login(), &ILogin::registering);
    Login()->Login(sipId, password);
    QVERIFY(WaitFor(authFailed));
    QCOMPARE(authFailed.at(0).at(0).toInt(), 403);
    QCOMPARE(authFailed.at(0).at(1).toString(), status);
    // No registering signal means that the phone turned the login down by itself: the 403 here
    // does not come from the registrar.
    QCOMPARE(registering.count(), 0);
    // A refused login keeps no password, and none was ever logged.
    QVERIFY(Login()->GetPassword().isEmpty());
    // The row with the empty password has no text to look for in the log.
    if (!password.isEmpty())
        QVERIFY(!log.anyContains(password));
    // The account still takes a good login afterwards.
    QVERIFY(m_fixture->LogIn());
}

void tst_Account::registrarRefusesThePassword()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("the registrar is told the password");
    kstest::CapturingLogger log;
    QVERIFY(m_fixture->Start());
    Network::RequirePassword(QStringLiteral("1001"), QStringLiteral("right-one"));
    QSignalSpy authFailed(Login(), &ILogin::authFailed);
    Login()->Login(QStringLiteral("1001@pbx.kavro.net"), QStringLiteral("wrong-one"));
    QVERIFY(WaitFor(authFailed));
    QCOMPARE(authFailed.at(0).at(0).toInt(), 403);
    // The password may be cleared only after authFailed has been delivered, so this check retries
    // instead of looking once.
    QTRY_VERIFY(Login()->GetPassword().isEmpty());
    QVERIFY(!Login()->IsRegistered());
    QVERIFY(!log.anyContains(QStringLiteral("wrong-one")));
    QVERIFY(m_fixture->LogIn(QStringLiteral("1001@pbx.kavro.net"), QStringLiteral("right-one")));
}

void tst_Account::repeatedRegistrationErrorsGiveUp()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("the registrar answers by hand");
    QVERIFY(m_fixture->Start());
    Network::RegistrarAnswersItself(false);
    QSignalSpy registering(Login(), &ILogin::registering);
    QSignalSpy failed(Login(), &ILogin::registerFailed);
    QSignalSpy unregistered(Login(), &ILogin::unregistered);
    Login()->Login(QStringLiteral("1001@pbx.kavro.net"), QStringLiteral("secret"));
    QVERIFY(WaitFor(registering));
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // The attempts are refused with 501, 502 and 503. The first two leave registerFailed
        // silent; the third raises it once, carrying the code of the last refusal.
        QVERIFY(Network::RejectRegistration(500 + attempt, QStringLiteral("Server Error"), false));
        Network::Settle();
        QCOMPARE(failed.count(), attempt == 3 ? 1 : 0);
    }
    QCOMPARE(failed.at(0).at(0).toInt(), 503);
    // Giving up logs the account out.
    Network::RegistrarAnswersItself(true);
    // The registrar answers by itself again at this point, so the logout that follows the third
    // error need not be answered by hand.
    QVERIFY(WaitFor(unregistered));
    QVERIFY(Login()->GetPassword().isEmpty());
}

void tst_Account::errorsBetweenAttemptsDoNotAddUp()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("the registrar answers by hand");
    QVERIFY(m_fixture->Ready());
    QSignalSpy failed(Login(), &ILogin::registerFailed);
    QSignalSpy lost(Account(), &IAccount::registerLost);
    QSignalSpy recovered(Account(), &IAccount::registerRecovered);
    Network::RegistrarAnswersItself(false);
    // Two losses, each recovered: the count starts again after every recovery.
    for (int round = 0; round < 2; ++round) {
        // Each round brings a loss and one refusal. Two rounds make four errors, more than the
        // three in a row that end a login in repeatedRegistrationErrorsGiveUp(), yet no round has
        // more than two.
        QVERIFY(Network::LoseRegistration(408, QStringLiteral("Request Timeout")));
        // The spies live through both rounds and keep counting, so round 0 waits for one signal
        // and round 1 for two.
        QVERIFY(WaitFor(lost, round + 1));
        QVERIFY(Network::RejectRegistration(503, QStringLiteral("Busy"), false));
        QVERIFY(Network::AcceptRegistration());
        QVERIFY(WaitFor(recovered, round + 1));
    }
    QCOMPARE(failed.count(), 0);
    QVERIFY(Login()->IsRegistered());
}

void tst_Account::loginWhileRegisteredChangesNothing()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("reads the stack's record of the account");
    QVERIFY(m_fixture->Ready());
    QSignalSpy registering(Login(), &ILogin::registering);
    QSignalSpy unregistering(Login(), &ILogin::unregistering);
    // A different user and password, so that any effect of the second login would show in the
    // registered user or in UserID().
    Login()->Login(QStringLiteral("1002@pbx.kavro.net"), QStringLiteral("other"));
    Network::Settle();
    QCOMPARE(registering.count(), 0);
    QCOMPARE(Network::RegisteredUser(), QStringLiteral("1001"));
    QCOMPARE(Login()->UserID(), QStringLiteral("1001@pbx.kavro.net"));
    Login()->Logout();
    QTRY_COMPARE(unregistering.count(), 1);
    // A logout while unregistered is ignored.
    Network::Settle();
    Login()->Logout();
    Network::Settle();
    QCOMPARE(unregistering.count(), 1);
}

void tst_Account::presence()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("presence is published by the script");
    QVERIFY(m_fixture->Ready());
    const QString colleague = QStringLiteral("2002@pbx.kavro.net");
    QVERIFY(Account()->SubscribeToPresence(colleague));
    QVERIFY(Account()->SubscribeToPresence(colleague));
    // Subscribing twice succeeds both times, but the stack holds a single subscription.
    QCOMPARE(int(Sim::Account(Sim::LastAccount()).subscriptions.size()), 1);
    QVERIFY(!Account()->SubscribeToPresence(QStringLiteral("not an id")));

    QSignalSpy updated(Account(), &IAccount::presenceUpdated);
    QVERIFY(Sim::PublishPresence(Sim::LastAccount(), "sip:2002@pbx.kavro.net", 2));
    QVERIFY(WaitFor(updated));
    Network::FailNext(QStringLiteral("presence.subscribe"), 200001);
    QVERIFY(!Account()->SubscribeToPresence(QStringLiteral("2003@pbx.kavro.net")));
    QCOMPARE(Account()->GetPresenceState(QStringLiteral("2003@pbx.kavro.net")), 0);
    Account()->UnsubscribeFromAllPresence();
    // State 2 was published for this colleague above; once all subscriptions are dropped, the
    // account reports 0 again.
    QCOMPARE(Account()->GetPresenceState(colleague), 0);
}

void tst_Account::accountSettings()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("reads the stack's record and injects a failure");
    QCOMPARE(Account()->GetKeepAliveInterval(), 15);
    QCOMPARE(Account()->GetRegistrationExpires(), 300);
    // Set before the login, so that the check after Ready() shows the stack got the proxy along
    // with the account.
    QVERIFY(Account()->SetOutboundProxy(QStringLiteral("edge.kavro.net")));
    QVERIFY(m_fixture->Ready());
    QCOMPARE(Network::OutboundProxy(), QStringLiteral("edge.kavro.net"));
    QVERIFY(Account()->SetKeepAliveInterval(15)); // unchanged: nothing sent
    QVERIFY(Account()->SetKeepAliveInterval(40));
    QCOMPARE(Account()->GetKeepAliveInterval(), 40);
    // Armed only after the keep-alive change, so that the failure is left for the next call. 600
    // differs from the current 300, so there is a change to send.
    Network::FailNext(QStringLiteral("account.update"), 200001);
    QVERIFY(!Account()->SetRegistrationExpires(600));
}

void tst_Account::deliveryReportsFindTheirMessage()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("the message server answers by hand");
    QVERIFY(m_fixture->Ready());
    Network::MessageServerAnswersItself(false);
    const auto first = Account()->SendSMS(QStringLiteral("2002"), QStringLiteral("one"));
    const auto second = Account()->SendSMS(QStringLiteral("2003"), QStringLiteral("two"));
    QVERIFY(first && second);
    QVERIFY(first->GetID() != second->GetID());
    QTRY_COMPARE(Network::MessagesSent(), 2);
    // Reports name messages by their place in sending order, from 0. Answering the second one
    // first shows that a report is matched to its own message and not to the oldest one waiting.
    // Both must arrive before the fixture's shortened SMS wait runs out, or the message would end
    // as TimedOut.
    QVERIFY(Network::ReportMessage(1, 503, QStringLiteral("Service Unavailable")));
    QTRY_COMPARE(second->GetState(), int(ISMS::Failed));
    QCOMPARE(second->GetCode(), 503);
    QCOMPARE(second->GetStatusText(), QStringLiteral("Service Unavailable"));
    QCOMPARE(first->GetState(), int(ISMS::Sending));
    QVERIFY(Network::ReportMessage(0, 200, QStringLiteral("OK")));
    QTRY_COMPARE(first->GetState(), int(ISMS::Delivered));
}

void tst_Account::lateReportAfterTimeoutIsIgnored()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("the message server answers by hand");
    QVERIFY(m_fixture->Ready());
    Network::MessageServerAnswersItself(false);
    const auto sms = Account()->SendSMS(QStringLiteral("2002"), QStringLiteral("hello"));
    QSignalSpy finished(sms.data(), &ISMS::finished);
    // Nobody reports on the message, so it ends by itself with a local 408.
    QVERIFY(WaitFor(finished));
    QCOMPARE(sms->GetState(), int(ISMS::TimedOut));
    QCOMPARE(sms->GetCode(), 408);
    QCOMPARE(sms->GetStatusText(), QStringLiteral("Wait Timeout"));
    // Created after the timeout, so it counts only what the late report causes. The report itself
    // is accepted by the message server, which makes the silence the phone's doing.
    QSignalSpy changed(sms.data(), &ISMS::changed);
    QVERIFY(Network::ReportMessage(0, 200, QStringLiteral("OK")));
    Network::Settle();
    QCOMPARE(sms->GetState(), int(ISMS::TimedOut));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(finished.count(), 1);
}

void tst_Account::messageTheUserAgentRefuses()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("injects a failure into the stack");
    QVERIFY(m_fixture->Ready());
    Network::FailNext(QStringLiteral("account.message"), 200001);
    m_fixture->phone->SendSMS(QStringLiteral("2002"), QStringLiteral("hello"));
    // Checked without waiting: smsCreated has to be emitted before SendSMS() returns, even for a
    // message the stack refuses.
    QCOMPARE(m_fixture->messages.size(), 1);
    const auto sms = m_fixture->messages.at(0);
    QCOMPARE(sms->GetState(), int(ISMS::SendFailed));
    QCOMPARE(sms->GetCode(), 200001);
    QCOMPARE(sms->GetStatusText(), QStringLiteral("Send failed"));
    // The message must finish later than the failed send, not during it, or this spy would miss
    // the signal and the wait would fail.
    QSignalSpy finished(sms.data(), &ISMS::finished);
    QVERIFY(WaitFor(finished));
    // The same code again changes nothing.
    QSignalSpy changed(sms.data(), &ISMS::changed);
    sms->SetCode(200001);
    QCOMPARE(changed.count(), 0);
}

// The test class is declared in a source file, so its moc output has to be included here, after
// the declaration.
QTEST_MAIN(tst_Account)
#include "tst_account.moc"
