/*
 * Drives call control through IACSProvider and checks both ends: the signals the provider emits
 * and the commands the service receives. init() signs a new Session in and creates a provider for
 * every case; a case then scripts the service's answers, attaches a Signals object, issues a call
 * and waits for its signal. A call returning true only means that it was started, the outcome
 * comes later through a signal. Commands need an API key, fetched before the first one and kept,
 * so many cases count the api_key/generate requests to see when a new key was asked for.
 */
#include <QtTest/QtTest>

#include <functional>

#include "phone/iacsprovider.h"
#include "vpbxtesting.h"

using namespace vpbxtesting;
using ks::phone::AudioConfIdent;
using ks::phone::IACSProvider;
using Response = HttpServer::Response;

namespace {

// Builds the full path from the short endpoint name. Scripted answers and the reading of received
// requests both go through it, so they refer to the same path.
QString Client(const char *endpoint)
{
    return VpbxService::clientPath(QLatin1String(endpoint));
}

// An answer that hands out the given key. Two of them in a list let a case tell from a command's
// api_key whether the key was fetched anew.
Response Key(const char *key)
{
    return VpbxService::envelope(1000, { { "api_key", key } });
}

// Accepts a lower-case UUID without braces. An empty string does not match, which callCommands()
// relies on for commands that carry no cmd_id.
bool IsCommandId(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return form.match(text).hasMatch();
}

/// Every signal of one provider.
struct Signals
{
    // Spies count from their construction on, so create this before issuing a call.
    explicit Signals(IACSProvider *p)
        : conferenceStarted(p, &IACSProvider::conferenceStarted)
        , conferenceFailed(p, &IACSProvider::conferenceFailed)
        , callbackStarted(p, &IACSProvider::callbackStarted)
        , callbackFailed(p, &IACSProvider::callbackFailed)
        , membersAdded(p, &IACSProvider::membersAdded)
        , membersAddFailed(p, &IACSProvider::membersAddFailed)
        , hangupSucceeded(p, &IACSProvider::hangupSucceeded)
        , hangupFailed(p, &IACSProvider::hangupFailed)
        , holdSucceeded(p, &IACSProvider::holdSucceeded)
        , holdFailed(p, &IACSProvider::holdFailed)
        , connectSucceeded(p, &IACSProvider::connectSucceeded)
        , connectFailed(p, &IACSProvider::connectFailed)
        , transferSucceeded(p, &IACSProvider::transferSucceeded)
        , transferFailed(p, &IACSProvider::transferFailed)
        , recordingSucceeded(p, &IACSProvider::recordingSucceeded)
        , recordingFailed(p, &IACSProvider::recordingFailed)
    {
    }
    // Members are initialised in this order, whatever the order of the list above, so a new spy
    // belongs at the same place in both.
    QSignalSpy conferenceStarted, conferenceFailed, callbackStarted, callbackFailed, membersAdded,
        membersAddFailed, hangupSucceeded, hangupFailed, holdSucceeded, holdFailed,
        connectSucceeded, connectFailed, transferSucceeded, transferFailed, recordingSucceeded,
        recordingFailed;
};

// One row of the table in Commands(): a call, the spies that should see its outcome and the
// parameters the service should receive.
struct Command
{
    const char *name;
    const char *endpoint;
    std::function<bool(IACSProvider *)> call;
    // A pointer to member, because the table is built before any Signals object exists;
    // s.*c.success then picks the spy from the case's own object.
    QSignalSpy Signals::*success;
    QSignalSpy Signals::*failure;
    // The call id expected as first argument of the success signal. Connect takes two calls, 5 and
    // 6, and reports the first, 5.
    int reportedCallId;
    QMap<QString, QString> parameters; // besides auth_token, api_key and cmd_id
    bool hasCommandId;
};

// The calls use different ids, 17 to 20 and 5, so a signal that reports the wrong one is noticed.
// Only the transfer is expected to carry a cmd_id.
QList<Command> Commands()
{
    return {
        { "hang-up", "call/hangup", [](IACSProvider *p) { return p->Hangup("s1", 17); },
            &Signals::hangupSucceeded, &Signals::hangupFailed, 17,
            { { "session_id", "s1" }, { "call_id", "17" } }, false },
        { "hold", "call/hold", [](IACSProvider *p) { return p->Hold("s1", 18); },
            &Signals::holdSucceeded, &Signals::holdFailed, 18,
            { { "session_id", "s1" }, { "call_id", "18" } }, false },
        { "connect", "call/connect", [](IACSProvider *p) { return p->Connect("s1", 5, 6); },
            &Signals::connectSucceeded, &Signals::connectFailed, 5,
            { { "session_id", "s1" }, { "call_id1", "5" }, { "call_id2", "6" } }, false },
        { "transfer", "call/transfer",
            [](IACSProvider *p) { return p->Transfer("s1", "attended", 19, "+70001112233"); },
            &Signals::transferSucceeded, &Signals::transferFailed, 19,
            { { "session_id", "s1" }, { "method", "attended" }, { "call_id", "19" },
                { "to_number", "+70001112233" } },
            true },
        { "recording", "recording/start",
            [](IACSProvider *p) { return p->RecordingStart("s1", 20); },
            &Signals::recordingSucceeded, &Signals::recordingFailed, 20,
            { { "session_id", "s1" }, { "call_id", "20" } }, false },
    };
}

} // namespace

class TestCallControl : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Session> m_session;
    // Created by the session, and therefore released before it in cleanup().
    QSharedPointer<IACSProvider> m_provider;

    // The parameters of each request that reached this endpoint, in the order they came, with
    // repeated attempts included.
    QList<QMap<QString, QString>> sent(const char *endpoint) const
    {
        return m_session->sent(Client(endpoint));
    }

private slots:
    void initTestCase() { TrustTestServers(); }
    // Runs before every case, unlike initTestCase(). Signing in comes first because the provider's
    // commands carry the token obtained by it.
    void init()
    {
        m_session = std::make_unique<Session>();
        QVERIFY(m_session->signIn());
        m_provider = m_session->session->CreateACSProvider();
        QVERIFY(m_provider);
        // Each call must create a provider of its own. The second one is a temporary and is gone
        // after this line.
        QVERIFY(m_provider != m_session->session->CreateACSProvider());
    }
    // The provider goes first, while its session still exists. In providerGoneBeforeTheReply() it
    // is already null, and resetting it again does nothing.
    void cleanup()
    {
        m_provider.reset();
        m_session.reset();
    }

    // Only the index goes into the data column, as Command is not a type the test data can hold
    // without registration. Row "hold", for example, carries 1, and callCommands() looks it up in
    // a new list of the same order.
    void callCommands_data()
    {
        QTest::addColumn<int>("command");
        const QList<Command> commands = Commands();
        for (int i = 0; i < commands.size(); ++i)
            QTest::newRow(commands.at(i).name) << i;
    }

    // Runs each command twice, once accepted and once refused, to show that both use the same key.
    void callCommands()
    {
        QFETCH(int, command);
        const Command c = Commands().at(command);
        Signals s(m_provider.data());
        QVERIFY(c.call(m_provider.data()));
        // The parentheses are needed: .* binds more loosely than the member access that follows.
        QTRY_COMPARE((s.*c.success).size(), 1);
        QCOMPARE((s.*c.success).first().first().toInt(), c.reportedCallId);

        auto parameters = sent(c.endpoint).first();
        // take() strips the parameters common to the commands, so that what remains can be
        // compared whole with the row. A missing cmd_id is returned as an empty string and so
        // counts as no command id.
        QCOMPARE(parameters.take("auth_token"), m_session->vpbx.account().authToken);
        QCOMPARE(parameters.take("api_key"), m_session->vpbx.account().apiKey);
        QCOMPARE(IsCommandId(parameters.take("cmd_id")), c.hasCommandId);
        QCOMPARE(parameters, c.parameters);
        QCOMPARE(sent("api_key/generate").size(), 1);

        // The key is kept; a failure carries the service's code and text.
        m_session->vpbx.fail(Client(c.endpoint), 3108, QStringLiteral("refused"));
        QVERIFY(c.call(m_provider.data()));
        QTRY_COMPARE((s.*c.failure).size(), 1);
        QCOMPARE((s.*c.failure).first().at(0).toInt(), 3108);
        QCOMPARE((s.*c.failure).first().at(1).toString(), QStringLiteral("refused"));
        // Still one key request and just two commands: a refusal with 3108 neither renews the key
        // nor sends the command again.
        QCOMPARE(sent("api_key/generate").size(), 1);
        QCOMPARE(sent(c.endpoint).size(), 2);
    }

    // A key belongs to one sign-in. The same provider must ask for another after signing out and
    // in, and not go on with key-1.
    void keyIsRenewedAfterSignOut()
    {
        Signals s(m_provider.data());
        m_session->vpbx.answer(Client("api_key/generate"), { Key("key-1"), Key("key-2") });
        QVERIFY(m_provider->Hangup("s", 1));
        QTRY_COMPARE(s.hangupSucceeded.size(), 1);
        m_session->session->Logout();
        // Signing out takes time, so the state has to be reached before signing in again.
        QTRY_COMPARE(m_session->state(), QStringLiteral("UNREGISTERED"));
        QVERIFY(m_session->signIn());
        QVERIFY(m_provider->Hangup("s", 2));
        // The spies stay on the same provider throughout, so the second success brings the count
        // to 2.
        QTRY_COMPARE(s.hangupSucceeded.size(), 2);
        QCOMPARE(sent("api_key/generate").size(), 2);
        QCOMPARE(sent("call/hangup").last().value("api_key"), QStringLiteral("key-2"));
    }

    // Hold() still returns true, because the key request fails only later. Its code then arrives
    // through holdFailed and the hold command itself is never sent.
    void failedKeyRequestFailsTheCommand()
    {
        Signals s(m_provider.data());
        m_session->vpbx.fail(Client("api_key/generate"), 4501, QStringLiteral("no keys"));
        QVERIFY(m_provider->Hold("s", 1));
        QTRY_COMPARE(s.holdFailed.size(), 1);
        QCOMPARE(s.holdFailed.first().at(0).toInt(), 4501);
        QCOMPARE(sent("call/hold").size(), 0);
    }

    // A callback refused with 3107 fetches a new key and is sent once more. If it is refused
    // again, the failure is reported.
    void callbackRenewsItsKeyOnce()
    {
        Signals s(m_provider.data());
        m_session->vpbx.answer(Client("api_key/generate"), { Key("key-1"), Key("key-2") });
        m_session->vpbx.failOnce(Client("callback"), 3107, QStringLiteral("key expired"));
        QVERIFY(m_provider->Callback("101", "102"));
        QTRY_COMPARE(s.callbackStarted.size(), 1);
        QCOMPARE(s.callbackStarted.first().at(0).toString(), QStringLiteral("101"));
        QCOMPARE(s.callbackStarted.first().at(1).toString(), QStringLiteral("102"));
        const auto callbacks = sent("callback");
        QCOMPARE(callbacks.size(), 2);
        QCOMPARE(callbacks.at(0).value("api_key"), QStringLiteral("key-1"));
        QCOMPARE(callbacks.at(1).value("api_key"), QStringLiteral("key-2"));
        QCOMPARE(callbacks.at(1).value("from"), QStringLiteral("101"));
        // The second attempt counts as a new command and gets an id of its own.
        QVERIFY(callbacks.at(0).value("cmd_id") != callbacks.at(1).value("cmd_id"));

        // Refused again after the renewal: reported, nothing more sent.
        m_session->vpbx.fail(Client("callback"), 3107, QStringLiteral("key expired"));
        QVERIFY(m_provider->Callback("101", "102"));
        QTRY_COMPARE(s.callbackFailed.size(), 1);
        QCOMPARE(s.callbackFailed.first().at(0).toInt(), 3107);
        // Leaves time for an unwanted further attempt to show up; waiting for a count could not
        // prove that nothing more comes.
        QTest::qWait(50);
        // The first call sent two callbacks with key-1 and key-2. The second began with the kept
        // key, was refused, fetched a third key and was refused again: four callbacks and three
        // keys in all.
        QCOMPARE(sent("callback").size(), 4);
        QCOMPARE(sent("api_key/generate").size(), 3);
    }

    // Here the conference starts by a callback to the given number, so there is no session id. The
    // members are only passed back in the identity; no conference/add follows.
    void conferenceByCallback()
    {
        Signals s(m_provider.data());
        QVERIFY(m_provider->StartConference("+7001", { "101", "102" }, 0));
        QTRY_COMPARE(s.conferenceStarted.size(), 1);
        const auto identity = s.conferenceStarted.first().first().value<AudioConfIdent>();
        QVERIFY(identity.sessionId.isEmpty());
        QCOMPARE(identity.account, m_session->vpbx.account().apiKey);
        QCOMPARE(identity.extra, m_session->vpbx.account().commandId);
        QCOMPARE(identity.members, QStringList({ "101", "102" }));
        QCOMPARE(identity.id, m_session->vpbx.account().conferenceId);
        QCOMPARE(sent("conference/callback").first().value("number"), QStringLiteral("+7001"));
        QTest::qWait(50);
        QCOMPARE(sent("conference/add").size(), 0);
        QCOMPARE(s.membersAdded.size(), 0);
    }

    // Conference id 0 means that there is none yet: one is started from the session, then each
    // member is invited by a request of its own. membersAdded comes once, for all three.
    void conferenceFromACall()
    {
        Signals s(m_provider.data());
        QVERIFY(m_provider->AddMembers(0, "sess-1", { "101", "102", "103" }, 0));
        QTRY_COMPARE(s.membersAdded.size(), 1);
        QCOMPARE(s.conferenceStarted.size(), 1);
        const auto added = s.membersAdded.first().first().value<AudioConfIdent>();
        QCOMPARE(added.members, QStringList({ "101", "102", "103" }));
        // The id comes from the service's answer to conference/start and must return as conf_id in
        // every invitation.
        QCOMPARE(added.id, 42);
        QCOMPARE(sent("conference/start").first().value("session_id"), QStringLiteral("sess-1"));
        const auto adds = sent("conference/add");
        QCOMPARE(adds.size(), 3);
        for (int i = 0; i < adds.size(); ++i) {
            // The invitations keep the order of the list: i = 0 gives "101" and i = 2 gives "103".
            QCOMPARE(adds.at(i).value("number"), QStringLiteral("10%1").arg(i + 1));
            QCOMPARE(adds.at(i).value("cmd_id"), m_session->vpbx.account().commandId);
            QCOMPARE(adds.at(i).value("conf_id"), QStringLiteral("42"));
            QCOMPARE(adds.at(i).value("session_id"), QStringLiteral("sess-1"));
        }
    }

    // Invitations go out one after another. The second is refused, so "103" is never sent, and
    // membersAdded is not emitted although "101" was accepted.
    void invitationStopsAtTheFirstFailure()
    {
        Signals s(m_provider.data());
        m_session->vpbx.answer(Client("conference/add"),
            { VpbxService::envelope(1000), VpbxService::envelope(4404, {}, "too many") });
        QVERIFY(m_provider->AddMembers(0, "sess-1", { "101", "102", "103" }, 0));
        QTRY_COMPARE(s.membersAddFailed.size(), 1);
        QCOMPARE(s.conferenceStarted.size(), 1);
        QCOMPARE(s.membersAddFailed.first().at(0).toInt(), 4404);
        QTest::qWait(50);
        QCOMPARE(s.membersAdded.size(), 0);
        const auto adds = sent("conference/add");
        QCOMPARE(adds.size(), 2);
        QCOMPARE(adds.at(1).value("number"), QStringLiteral("102"));
    }

    // A conference the service started without naming it cannot take members: nobody is
    // invited into conference 0, and the failure is told.
    void conferenceWithoutIdInvitesNobody()
    {
        Signals s(m_provider.data());
        // The answer reports success and names a command, but holds no conference id.
        m_session->vpbx.answer(Client("conference/start"),
            VpbxService::envelope(1000, { { QStringLiteral("cmd_id"), QStringLiteral("c-1") } }));
        QVERIFY(m_provider->AddMembers(0, "sess-1", { "101" }, 0));
        QTRY_COMPARE(s.conferenceFailed.size(), 1);
        QCOMPARE(s.conferenceStarted.size(), 0);
        QCOMPARE(sent("conference/add").size(), 0);
    }

    // With an id other than 0 no conference is started, so there is also no command id to pass on
    // and cmd_id stays empty.
    void invitingIntoARunningConference()
    {
        Signals s(m_provider.data());
        QVERIFY(m_provider->AddMembers(7, "sess-2", { "201" }, 0)); // fetches a key first
        QTRY_COMPARE(s.membersAdded.size(), 1);
        QVERIFY(m_provider->InviteMembers(7, "sess-2", { "202" }));
        QTRY_COMPARE(s.membersAdded.size(), 2);
        QCOMPARE(sent("conference/start").size(), 0);
        QCOMPARE(s.conferenceStarted.size(), 0);
        for (const auto &add : sent("conference/add")) {
            QCOMPARE(add.value("conf_id"), QStringLiteral("7"));
            QVERIFY(add.value("cmd_id").isEmpty());
            QCOMPARE(add.value("api_key"), m_session->vpbx.account().apiKey);
        }
        // InviteMembers() used the key that AddMembers() had fetched.
        QCOMPARE(sent("api_key/generate").size(), 1);
        // An empty member list is turned down at once by returning false.
        QVERIFY(!m_provider->InviteMembers(7, "sess-2", {}));
    }

    // A command refused with 1103 is sent again with a new token and also a new key. Putting just
    // the token in place would repeat key-1.
    void resentCommandCarriesTheNewKey()
    {
        Signals s(m_provider.data());
        m_session->vpbx.answer(Client("api_key/generate"), { Key("key-1"), Key("key-2") });
        m_session->vpbx.failOnce(Client("call/hold"), 1103, QStringLiteral("token expired"));
        QVERIFY(m_provider->Hold("s", 3));
        QTRY_COMPARE(s.holdSucceeded.size(), 1);
        // The refusal in between is not reported; the caller sees only the final success.
        QCOMPARE(s.holdFailed.size(), 0);
        const auto holds = sent("call/hold");
        QCOMPARE(holds.size(), 2);
        QCOMPARE(holds.at(0).value("api_key"), QStringLiteral("key-1"));
        QCOMPARE(holds.at(1).value("api_key"), QStringLiteral("key-2"));
        QCOMPARE(holds.at(1).value("auth_token"), m_session->vpbx.account().renewedAuthToken);
        QCOMPARE(m_session->state(), QStringLiteral("SUCCESSED"));
    }

    // Deletes the provider while its command is unanswered. The late reply must then be dropped
    // without touching the deleted object.
    void providerGoneBeforeTheReply()
    {
        m_session->vpbx.answer(
            Client("call/hangup"), VpbxService::slow(VpbxService::envelope(1000), 200));
        QVERIFY(m_provider->Hangup("s", 1)); // key first
        // Seeing the command at the server means that the key exchange is over and only the
        // delayed reply is outstanding.
        QTRY_COMPARE(m_session->server.requests(Client("call/hangup")).size(), 1);
        QPointer<QObject> provider(m_provider.data());
        m_provider.reset();
        // The provider is deleted with the last shared pointer, so this also shows that nothing
        // else keeps it alive while a request is open.
        QVERIFY(provider.isNull());
        // Longer than the 200 ms delay, so the reply arrives within the case and before cleanup().
        QTest::qWait(400); // the reply comes and finds nobody
    }
};

QTEST_MAIN(TestCallControl)
#include "tst_callcontrol.moc"
