/*
 * Exercises a signed-in virtual-PBX session against a fake HTTPS service: token refresh and check,
 * SIP list, logout, password change, ticket, and how refused commands affect the session. A test
 * scripts the reply of an endpoint with answer() or fail(), calls the session, then compares three
 * views of the result: the signals counted by spies, the state string, and the requests the server
 * recorded. Replies have to be scripted before the call that triggers the request, and spies are
 * mostly created after sign-in so that their counts start at zero.
 */
#include <QtTest/QtTest>

#include "vpbx/api/request.h"
#include "vpbxtesting.h"

using namespace vpbxtesting;
using Response = HttpServer::Response;

namespace {

// Gives the full path of an auth endpoint. The same string selects the endpoint when a reply is
// scripted and finds its recorded requests afterwards, so both uses go through here.
QString Path(const char *endpoint)
{
    return VpbxService::authPath(QLatin1String(endpoint));
}

} // namespace

// Qt Test runs the private slots in the order of declaration. Each test builds its own Session, so
// tokens, scripted replies and recorded requests do not carry over to the next one.
class TestUpkeep : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests: the sessions talk HTTPS to a local server, whose authority has
    // to be trusted before the first connection.
    void initTestCase() { TrustTestServers(); }

    void tokenRefresh()
    {
        Session s;
        QVERIFY(s.signIn());
        QSignalSpy refreshing(s.session.data(), &IVPBX::tokenRefreshing);
        QSignalSpy pair(s.session.data(), &IVPBX::authTokenPairRefreshed);
        QSignalSpy authorised(s.session.data(), &IVPBX::authorized);
        s.session->RequestAuthToken();
        // The signal is awaited before the state. The session already rests in SUCCESSED when the
        // refresh is requested, so waiting on the state alone could pass before anything had
        // happened.
        QTRY_COMPARE(pair.size(), 1);
        QTRY_COMPARE(s.state(), QStringLiteral("SUCCESSED"));
        QCOMPARE(refreshing.size(), 1);
        QCOMPARE(authorised.size(), 1);
        const VpbxService::Account &a = s.vpbx.account();
        QCOMPARE(pair.first().at(0).toString(), a.renewedAuthToken);
        QCOMPARE(pair.first().at(1).toString(), a.renewedRefreshToken);
        // The request has to carry the old pair, the one being replaced, although the session
        // holds the renewed pair by now.
        const auto sent = s.sent(Path("refresh")).first();
        QCOMPARE(sent.value("auth_token"), a.authToken);
        QCOMPARE(sent.value("refresh_token"), a.refreshToken);

        // A reply that leaves a token out keeps the stored one.
        s.vpbx.answer(Path("refresh"), VpbxService::envelope(1000, { { "auth_token", "auth-3" } }));
        s.session->RequestAuthToken();
        QTRY_COMPARE(pair.size(), 2);
        QCOMPARE(s.session->GetAuthToken(), QStringLiteral("auth-3"));
        QCOMPARE(s.session->GetRefreshToken(), a.renewedRefreshToken);
    }

    void refusedRefreshSignsOut()
    {
        Session s;
        QVERIFY(s.signIn());
        // Code 1103 is a refusal that is final: one request and the session ends. Compare 1107 in
        // the next test, which is tried again.
        s.vpbx.fail(Path("refresh"), 1103);
        QSignalSpy unauthorized(s.session.data(), &IVPBX::unauthorized);
        QSignalSpy unregistered(s.session.data(), &IVPBX::unregistered);
        QSignalSpy tokens(s.session.data(), &IVPBX::authTokenChanged);
        s.session->RequestAuthToken();
        QTRY_COMPARE(unregistered.size(), 1);
        QCOMPARE(unauthorized.size(), 1);
        // Listeners get the session's own code 10000 here, not the 1103 of the service.
        QCOMPARE(unauthorized.first().at(0).toInt(), 10000);
        QVERIFY(s.session->GetAuthToken().isEmpty());
        QVERIFY(s.session->GetSipAccounts().isEmpty());
        QCOMPARE(s.session->GetAuthorizationParams().accountId, 0);
        // The last change announced is the empty token, so a listener that stores tokens learns
        // that they were cleared.
        QCOMPARE(tokens.last().first().toString(), QString());
        // No second refresh was tried.
        QCOMPARE(s.server.requests(Path("refresh")).size(), 1);
    }

    void failingRefreshIsRetriedWithinItsState()
    {
        Session s;
        QVERIFY(s.signIn());
        // The replies are used in order: the first request gets 1107, the retry gets the renewed
        // tokens, which makes two requests and no sign-out.
        s.vpbx.answer(Path("refresh"), { VpbxService::envelope(1107), s.vpbx.renewedTokens() });
        s.session->RequestAuthToken();
        QTRY_COMPARE(s.server.requests(Path("refresh")).size(), 2);
        QTRY_COMPARE(s.state(), QStringLiteral("SUCCESSED"));
        QCOMPARE(s.session->GetAuthToken(), s.vpbx.account().renewedAuthToken);

        // A refresh that keeps failing gives up with its state: the session ends.
        s.vpbx.fail(Path("refresh"), 1107);
        // Without this the two requests of the first half would count towards the limit checked
        // below.
        s.server.clearRequests();
        s.session->RequestAuthToken();
        // Needs more than the default five seconds of QTRY_COMPARE, because the step time-out in
        // FastTimings() is itself 5000 ms.
        QTRY_COMPARE_WITH_TIMEOUT(s.state(), QStringLiteral("UNREGISTERED"), 10000);
        // One first request plus at most maxRetries repeats. It is an upper bound because the
        // state may also end before the retries are used up.
        QVERIFY(s.server.requests(Path("refresh")).size() <= 1 + FastTimings().maxRetries);
    }

    void tokenCheckIsRetried()
    {
        Session s;
        // Scripted before signIn() because the token check is part of signing in: the 503 is
        // answered first, then the normal reply, hence two requests.
        s.vpbx.answer(
            Path("check"), { VpbxService::status(503), s.vpbx.defaultAnswer(Path("check")) });
        QVERIFY(s.signIn());
        QCOMPARE(s.server.requests(Path("check")).size(), 2);
    }

    void tokenSignInStartedOnUnregisteredStays()
    {
        // The client's login hears that the session is unregistered at start and signs in
        // with its stored tokens right inside that announcement.
        ks::vpbx::SessionOptions options = Options();
        // Short enough that a step time-out left running from the start would fire within the
        // waits below.
        options.timings.stepTimeoutMs = 300;
        Session s(options);
        const VpbxService::Account &a = s.vpbx.account();
        QMetaObject::Connection once;
        // The handle is captured by reference because it gets its value only when connect()
        // returns. The handler disconnects itself first, so a later `unregistered` cannot sign in
        // again and hide a lost session.
        once = connect(s.session.data(), &IVPBX::unregistered, this, [&] {
            disconnect(once);
            s.session->LoginWithTokens(a.authToken, a.refreshToken);
        });
        QTRY_COMPARE(s.state(), QStringLiteral("SUCCESSED"));
        QCOMPARE(s.sent(Path("check")).first().value("auth_token"), a.authToken);
        QCOMPARE(s.session->GetRefreshToken(), a.refreshToken);

        // Several periods of upkeep later, with token renewals, the session is still there.
        QSignalSpy unregistered(s.session.data(), &IVPBX::unregistered);
        for (int period = 0; period < 3; ++period) {
            s.session->RequestAuthToken();
            QTRY_COMPARE(s.state(), QStringLiteral("SUCCESSED"));
            // wait() returns true as soon as the signal comes, so a pass lasts the full 2 * 300 =
            // 600 ms, and the three rounds watch for about 1.8 seconds.
            QVERIFY(!unregistered.wait(options.timings.stepTimeoutMs * 2));
        }
        QCOMPARE(s.state(), QStringLiteral("SUCCESSED"));
        QCOMPARE(s.session->GetAuthToken(), a.renewedAuthToken);
    }

    void sipAccounts()
    {
        Session s;
        s.vpbx.answer(Path("credentials/sip"),
            VpbxService::envelope(1000,
                { { "data",
                    QJsonArray { "200@pbx:pw:with:colons", "no colon", "201@pbx:", 7 } } }));
        QVERIFY(s.signIn());
        // Entries are split at the first colon: "200@pbx:pw:with:colons" keeps the later colons in
        // its password and "201@pbx:" has an empty one. The text without a colon and the number 7
        // are dropped.
        const IVPBX::SipAccounts expected { { "200@pbx", "pw:with:colons" }, { "201@pbx", "" } };
        QCOMPARE(s.session->GetSipAccounts(), expected);

        // A check of a SIP id that is still there says nothing, but keeps the new list.
        QSignalSpy sipLists(s.session.data(), &IVPBX::sipListReceived);
        QSignalSpy unauthorized(s.session.data(), &IVPBX::unauthorized);
        s.vpbx.answer(Path("credentials/sip"),
            VpbxService::envelope(1000, { { "data", QJsonArray { "200@pbx:new" } } }));
        s.session->CheckSipList(QStringLiteral("200@pbx"));
        // Waiting for the new password shows that the check has finished, which gives the two zero
        // counts below their meaning.
        QTRY_COMPARE(s.session->GetSipAccounts(), (IVPBX::SipAccounts { { "200@pbx", "new" } }));
        QCOMPARE(sipLists.size(), 0);
        QCOMPARE(unauthorized.size(), 0);
        // An empty id checks nothing.
        const auto asked = s.server.requests(Path("credentials/sip")).size();
        s.session->CheckSipList(QString());
        // Nothing can be awaited when no request is expected, so a short pause gives a wrong one
        // the time to arrive.
        QTest::qWait(50);
        QCOMPARE(s.server.requests(Path("credentials/sip")).size(), asked);

        // A SIP id that was deleted ends the session.
        s.session->CheckSipList(QStringLiteral("201@pbx"));
        // 201@pbx was in the list received at sign-in, but the check above replaced that list with
        // one holding only 200@pbx.
        QTRY_COMPARE(unauthorized.size(), 1);
        QCOMPARE(unauthorized.first().at(0).toInt(), 10005);
        QCOMPARE(unauthorized.first().at(1).toString(), QStringLiteral("Current SIP was deleted"));
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));
    }

    void emptySipListEndsTheSignIn()
    {
        Session s;
        s.vpbx.answer(
            Path("credentials/sip"), VpbxService::envelope(1000, { { "data", QJsonArray() } }));
        QSignalSpy sipLists(s.session.data(), &IVPBX::sipListReceived);
        QSignalSpy unauthorized(s.session.data(), &IVPBX::unauthorized);
        // signIn() cannot be used here, as it waits for SUCCESSED and this sign-in is meant to end
        // elsewhere. Login() is therefore called by hand once the session rests.
        QVERIFY(QTest::qWaitFor([&s] { return s.state() == QLatin1String("UNREGISTERED"); }));
        s.session->Login(QStringLiteral("u"), QStringLiteral("p"));
        QTRY_COMPARE(unauthorized.size(), 1);
        // The list is announced even though it is empty; the refusal comes in addition to it.
        QCOMPARE(sipLists.size(), 1);
        QCOMPARE(unauthorized.first().at(1).toString(), QStringLiteral("Received empty SIP list"));
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));
        // states() reads the entered states from the log, so this checks that the three follow one
        // another directly, with no SUCCESSED between.
        QVERIFY(
            s.states().join(' ').contains(QStringLiteral("GETSIPLIST CHECKTOKEN UNREGISTERED")));
    }

    void logout()
    {
        Session s;
        QVERIFY(s.signIn());
        QString tokenWhenUnregistered;
        // The token is copied inside the handler because reading it after the logout would only
        // show the cleared value.
        connect(s.session.data(), &IVPBX::unregistered, this,
            [&] { tokenWhenUnregistered = s.session->GetAuthToken(); });
        QSignalSpy tokens(s.session.data(), &IVPBX::authTokenChanged);
        QSignalSpy refreshTokens(s.session.data(), &IVPBX::refreshTokenChanged);
        s.session->Logout();
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));
        QCOMPARE(s.sent(Path("logoff")).first().value("auth_token"), s.vpbx.account().authToken);
        // Listeners of `unregistered` still see the token; the change follows.
        QCOMPARE(tokenWhenUnregistered, s.vpbx.account().authToken);
        QCOMPARE(tokens.size(), 1);
        QCOMPARE(refreshTokens.size(), 1);
        QVERIFY(s.session->GetAuthToken().isEmpty());
        // Logging out drops the tokens but keeps the user name and password.
        QCOMPARE(s.session->GetUsername(), QStringLiteral("user@example"));
        QCOMPARE(s.session->GetPassword(), QStringLiteral("secret"));
    }

    void passwordChange()
    {
        Session s;
        QVERIFY(s.signIn());
        QSignalSpy changed(s.session.data(), &IVPBX::passwordChanged);
        QSignalSpy failed(s.session.data(), &IVPBX::failed);
        s.session->ChangePassword(QStringLiteral("n3w p@ss"));
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("n3w p@ss"));
        const auto sent = s.sent(Path("credentials/user")).first();
        // The space and the "@" must survive the encoding of the request parameters.
        QCOMPARE(sent.value("password"), QStringLiteral("n3w p@ss"));
        QCOMPARE(sent.value("auth_token"), s.vpbx.account().authToken);

        s.vpbx.fail(Path("credentials/user"), 3108, QStringLiteral("Too short"));
        s.session->ChangePassword(QStringLiteral("x"));
        QTRY_COMPARE(failed.size(), 1);
        // Here the service's code and text reach the listener unchanged, and the session stays
        // signed in.
        QCOMPARE(failed.first().at(0).toInt(), 3108);
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("Too short"));
        QCOMPARE(s.state(), QStringLiteral("SUCCESSED"));

        s.session->ChangePassword(QString());
        // Compared without waiting: an empty password is refused inside the call itself.
        QCOMPARE(failed.last().at(1).toString(), QStringLiteral("Password cannot be empty"));
        QVERIFY(s.session->GetPassword().isEmpty());
        // The new password must not appear in any log record.
        QVERIFY(!s.logger.anyContains(QStringLiteral("n3w p@ss")));
    }

    void authTicket()
    {
        Session s;
        QSignalSpy tickets(s.session.data(), &IVPBX::authTicketReceived);
        QSignalSpy failed(s.session.data(), &IVPBX::failed);
        QVERIFY(QTest::qWaitFor([&s] { return s.state() == QLatin1String("UNREGISTERED"); }));
        s.session->RequestAuthTicket();
        // With no token the failure is emitted before RequestAuthTicket() returns, so no wait is
        // needed.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("Token is empty"));

        QVERIFY(s.signIn());
        s.session->RequestAuthTicket();
        QTRY_COMPARE(tickets.size(), 1);
        QCOMPARE(tickets.first().first().toString(), s.vpbx.account().ticket);
        const auto sent = s.sent(Path("auth/ticket/step1")).first();
        QCOMPARE(sent.value("refresh_token"), s.vpbx.account().refreshToken);

        // A state change on the way does not stop the ticket.
        s.vpbx.answer(Path("auth/ticket/step1"),
            VpbxService::slow(VpbxService::envelope(1000, { { "ticket", "t2" } }), 300));
        s.session->RequestAuthTicket();
        // The ticket reply takes 300 ms, so the refresh requested right after it changes the state
        // while the ticket is still pending.
        s.session->RequestAuthToken();
        QTRY_COMPARE(tickets.size(), 2);

        s.vpbx.answer(Path("auth/ticket/step1"), VpbxService::envelope(1000));
        s.session->RequestAuthTicket();
        QTRY_COMPARE(failed.size(), 2);
        // A reply with the success code 1000 but no ticket in it is reported as a failure with
        // code 500.
        QCOMPARE(failed.last().at(0).toInt(), 500);
        QCOMPARE(
            failed.last().at(1).toString(), QStringLiteral("Invalid response for ticket request!"));
    }

    void rateLimitKeepsTheSession()
    {
        Session s;
        QVERIFY(s.signIn());
        QSignalSpy unauthorized(s.session.data(), &IVPBX::unauthorized);
        s.vpbx.answer(VpbxService::clientPath("call/hold"), VpbxService::rateLimited(0));
        ks::vpbx::api::Request *request = s.api()->PostCallHold("k", "s", 1);
        // The spy is attached before control returns to the event loop, so the result of the
        // request is not missed.
        QSignalSpy failed(request, &ks::vpbx::api::Request::failed);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toInt(), 10002);
        // The command is repeated until its attempts are used up, and only then fails with 10002.
        QCOMPARE(s.server.requests(VpbxService::clientPath("call/hold")).size(),
            FastTimings().commandAttempts);
        // Leaves time for a sign-out that would follow the failure late.
        QTest::qWait(50);
        QCOMPARE(unauthorized.size(), 0);
        QCOMPARE(s.state(), QStringLiteral("SUCCESSED"));
        QVERIFY(s.logger.contains(QStringLiteral("the session is kept")));
    }

    void refusedAccountEndsTheSession()
    {
        Session s;
        QVERIFY(s.signIn());
        QSignalSpy unauthorized(s.session.data(), &IVPBX::unauthorized);
        s.vpbx.fail(VpbxService::clientPath("call/hold"), 1121);
        s.api()->PostCallHold("k", "s", 1);
        QTRY_COMPARE(unauthorized.size(), 1);
        // The service's 1121, received by an ordinary command, reaches listeners of the session as
        // 10006 and ends it, unlike the rate limit above.
        QCOMPARE(unauthorized.first().at(0).toInt(), 10006);
        QTRY_COMPARE(s.state(), QStringLiteral("UNREGISTERED"));
    }
};

// Provides main(). The .moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(TestUpkeep)
#include "tst_upkeep.moc"
