/*
 * Tests the manager that turns call messages of the chat history into CTI calls on the phone,
 * keeps them up to date and ends them. A message takes two steps, which Announce performs in
 * order: the live event first, then the batch that creates or updates calls. CtiClient supplies
 * the settings the manager asks for, and CtiCalls reads the outcome back from the phone's list.
 * The last test swaps the hand-driven phone for a simulated SIP stack to show how a finished SIP
 * call leads back to a CTI call.
 */
#include <QtTest/QtTest>

#include "ctiphone.h"
#include "ksphone/phonefixture.h"
#include "libks/call/cticallmanager.h"
#include "phonescripted/scriptedcall.h"
#include "signallog.h"
#include "support/capturinglogger.h"

using namespace calltest;
using ks::call::Call;
using ks::call::CtiCallManager;
using ks::phone::ICall;
using ks::phone::ICallPtr;
using ks::phone::scripted::ScriptedCall;

namespace {

/// What the manager reads of the client, as the test sets it.
struct CtiClient
{
    // Along with registered it decides whether a live message may become a call; either one being
    // false is enough to prevent that.
    bool useCti = true;
    bool registered = true;
    // Looked up when a SIP call ends; it stays empty in the tests that do not need it.
    ks::chat::IMessagePtrList history;

    // The lambdas capture this and read the fields at each request, so a test can flip a flag
    // midway. In return the client has to outlive the manager, which is why each test declares it
    // first.
    CtiCallManager::Sources Sources()
    {
        return { [this] { return useCti; }, [this] { return registered; },
            [this] { return history; } };
    }
};

// The phone's list mixes kinds of calls; the cast drops those that are not CTI calls and keeps the
// order of the rest, so at(0) is the call announced first.
QList<QSharedPointer<Call>> CtiCalls(ks::phone::IPhone *phone)
{
    QList<QSharedPointer<Call>> calls;
    for (const ICallPtr &call : phone->GetCalls())
        if (const auto cti = qSharedPointerDynamicCast<Call>(call))
            calls.append(cti);
    return calls;
}

/// Reported live by the history, then announced in a batch.
void Announce(CtiCallManager &manager, const QList<ks::chat::IMessagePtr> &messages)
{
    // The whole batch is reported live before it is announced. A message that skips this step
    // counts as old history and creates nothing, as the first test shows.
    for (const auto &message : messages)
        manager.OnCallEventReceived(0, message);
    manager.OnCallsAddedOrUpdated(messages);
}

// The smallest message that becomes a call: one creation event with number 1. Tests add to it or
// spoil it as needed.
CtiMessage Ringing(int callId)
{
    CtiMessage message;
    message.callId = callId;
    message.With(1, Create);
    return message;
}

} // namespace

// The rows of initTestCase_data are global, so Qt Test runs every test function once per delivery
// row, combined with the function's own rows; no test may rely on what an earlier run left behind.
class TestCtiCallManager : public QObject
{
    Q_OBJECT

private slots:
    // The SIP test plays calls on both deliveries of the simulated stack.
    void initTestCase_data() { phonetest::DeliveryRows(); }

    void onlyLiveCallsBecomeCtiCalls()
    {
        CtiPhone phone;
        CtiClient client;
        kstest::CapturingLogger logger;
        CtiCallManager manager(phone.phone.data(), client.Sources());
        const auto message = Ringing(77).Build();
        // In the history loaded at sign-in only: over, or not ours.
        manager.OnCallsAddedOrUpdated({ message });
        QVERIFY(phone.phone->GetCalls().isEmpty());

        Announce(manager, { message });
        const auto calls = CtiCalls(phone.phone.data());
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0)->GetCallID(), QStringLiteral("77"));
        QCOMPARE(calls.at(0)->GetState(), ICall::RINGING);
        QVERIFY(calls.at(0)->IsActive());
        QVERIFY(logger.contains(QStringLiteral("Call added! 77")));

        // The same batch again creates no second call.
        Announce(manager, { message });
        QCOMPARE(phone.phone->GetCallCount(), 1);
    }

    // Only the first row creates a call. Each of the others differs from it in a single point, so
    // a failure names the condition that was lost.
    void whatBecomesACtiCall_data()
    {
        QTest::addColumn<bool>("useCti");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("created");
        QTest::newRow("a live call") << true << true << "" << true;
        QTest::newRow("CTI off") << false << true << "" << false;
        QTest::newRow("a login is not registered") << true << false << "" << false;
        QTest::newRow("ended") << true << true << "ended" << false;
        QTest::newRow("without switch events") << true << true << "no events" << false;
        QTest::newRow("a conference") << true << true << "conference" << false;
        QTest::newRow("a video meeting") << true << true << "video meeting" << false;
        QTest::newRow("without a PBX session") << true << true << "no session" << false;
        QTest::newRow("call id 0") << true << true << "id 0" << false;
    }
    void whatBecomesACtiCall()
    {
        QFETCH(bool, useCti);
        QFETCH(bool, registered);
        QFETCH(QString, change);
        QFETCH(bool, created);
        CtiPhone phone;
        CtiClient client;
        client.useCti = useCti;
        client.registered = registered;
        CtiCallManager manager(phone.phone.data(), client.Sources());
        CtiMessage message = Ringing(77);
        // The empty text of the first rows matches no branch and leaves the message as a plain
        // ringing call.
        if (change == QLatin1String("ended"))
            message.state = 3;
        else if (change == QLatin1String("no events"))
            message.events.clear();
        else if (change == QLatin1String("conference"))
            message.conference = true;
        else if (change == QLatin1String("video meeting"))
            message.videoMeeting = true;
        else if (change == QLatin1String("no session"))
            message.sessionId.clear();
        else if (change == QLatin1String("id 0"))
            message.callId = 0;
        Announce(manager, { message.Build() });
        QCOMPARE(phone.phone->GetCallCount(), created ? 1 : 0);
    }

    void updatesReachTheCallAndTheBatchGoesOn()
    {
        CtiPhone phone;
        CtiClient client;
        kstest::CapturingLogger logger;
        CtiCallManager manager(phone.phone.data(), client.Sources());
        CtiMessage first = Ringing(77);
        Announce(manager, { first.Build() });
        const auto call = CtiCalls(phone.phone.data()).value(0);
        QVERIFY(call);

        // An update and a new call in one batch: both are taken.
        client.registered = false;
        // With changes first itself, so from here on it carries both events. Signed out, the known
        // call 77 still takes its Answer, while 88 is turned down.
        Announce(manager, { first.With(2, Answer).Build(), Ringing(88).Build() });
        QCOMPARE(call->GetState(), ICall::CONNECTED);
        QVERIFY(logger.contains(QStringLiteral("Call updated 77")));
        // ... but while signed out no new call is made.
        QCOMPARE(CtiCalls(phone.phone.data()).size(), 1);
        client.registered = true;
        // The refusal was not final: announced again after signing in, 88 gets its call, and the
        // repeated message of 77 creates no second one.
        Announce(manager, { first.Build(), Ringing(88).Build() });
        QCOMPARE(CtiCalls(phone.phone.data()).size(), 2);

        // Without events the message is no update, only noted.
        CtiMessage bare = first;
        bare.events.clear();
        manager.OnCallsAddedOrUpdated({ bare.Build() });
        QVERIFY(logger.contains(QStringLiteral("Call to be add exists 77")));
        QCOMPARE(call->GetState(), ICall::CONNECTED);

        // An ended call's message ends the CTI call, with no request to the PBX.
        SignalLog log(call.data());
        first.state = 3;
        // No live report is needed to end a known call; the batch alone does it.
        manager.OnCallsAddedOrUpdated({ first.Build() });
        QCOMPARE(log.count("finished"), 1);
        QVERIFY(!phone.phone->GetCalls().contains(call));
        // The call is over at the PBX already, so sending it a hang-up would be wrong.
        QCOMPARE(phone.requests(), QStringList());
    }

    void theSipLegEndsTheCtiCall()
    {
        CtiPhone phone;
        CtiClient client;
        CtiCallManager manager(phone.phone.data(), client.Sources());
        Announce(manager, { Ringing(77).Build(), Ringing(88).Build() });
        const auto calls = CtiCalls(phone.phone.data());
        QCOMPARE(calls.size(), 2);

        const auto sip = QSharedPointer<ScriptedCall>::create();
        // The part after the colon is the call id, so this leg belongs to 88, the second call, and
        // must leave 77 ringing.
        sip->switchCallId = QStringLiteral("sw1:88");
        SignalLog log(calls.at(1).data());
        // Emitted by hand, since the manager listens to this signal and the leg does not have to
        // be on the phone's list.
        emit phone.phone->callCreated(sip);
        QCOMPARE(calls.at(1)->GetState(), ICall::DISCONNECTED);
        QCOMPARE(log.count("finished"), 1);
        QCOMPARE(calls.at(0)->GetState(), ICall::RINGING);
        QCOMPARE(phone.requests(), QStringList());

        // A CTI call announced by the phone is no SIP leg.
        emit phone.phone->callCreated(calls.at(0));
        // The call carries its own id, so without telling CTI calls from SIP legs the manager
        // would end it here.
        QCOMPARE(calls.at(0)->GetState(), ICall::RINGING);
    }

    void signingOutEndsEveryCtiCallQuietly()
    {
        CtiPhone phone;
        CtiClient client;
        CtiCallManager manager(phone.phone.data(), client.Sources());
        Announce(manager, { Ringing(77).Build(), Ringing(88).Build() });
        const auto calls = CtiCalls(phone.phone.data());
        const auto sip = QSharedPointer<ScriptedCall>::create();
        // Despite its name OnCtiCall takes any ICall; here it puts a SIP call on the list that
        // signing out has to spare.
        phone.phone->OnCtiCall(sip);
        SignalLog first(calls.at(0).data());
        SignalLog second(calls.at(1).data());
        manager.SilentDrop();
        // The second pass finds nothing left to end; a repeated "finished" would show in the
        // counts below.
        manager.SilentDrop();
        QCOMPARE(first.count("finished"), 1);
        QCOMPARE(second.count("finished"), 1);
        QCOMPARE(phone.phone->GetCalls(), QList<ICallPtr> { sip });
        // Only the phone's activation was recorded, so the SIP call was not dropped and then left
        // on the list.
        QCOMPARE(sip->operations, QStringList { "Activate" });
        QCOMPARE(phone.requests(), QStringList());
    }

    void anIncomingCallTakenElsewhereComesBack()
    {
        phonetest::PhoneFixture fixture;
        QVERIFY(fixture.Ready());
        CtiClient client;
        CtiCallManager manager(fixture.phone.data(), client.Sources());
        CtiMessage taken = Ringing(77);
        taken.With(2, Answer);
        CtiMessage dialled = Ringing(91);
        dialled.outgoing = true;
        // Both messages are there from the start, so a lookup by id would succeed for either call;
        // what differs is the direction.
        client.history = { dialled.Build(), taken.Build() };

        // Dialled here and ended: nothing comes back.
        const ICallPtr outgoing = fixture.Dial(QStringLiteral("102"));
        QVERIFY(outgoing);
        const auto dialledRemote = phonetest::Network::LastCall();
        QVERIFY(phonetest::Network::SetSwitchId(dialledRemote, QStringLiteral("sw1:91")));
        // The switch id arrives through the event loop and is the only link to the history.
        // Dropping before it is known would make the following check pass for the wrong reason.
        QTRY_COMPARE(outgoing->GetSwitchCallID(), QStringLiteral("sw1:91"));
        outgoing->Drop();
        QVERIFY(fixture.WaitRemoved(outgoing));
        QVERIFY(CtiCalls(fixture.phone.data()).isEmpty());

        // Rang here, was answered on the desk phone: the call stays on the card as CTI.
        phonetest::Network::RemoteCall remote = 0;
        const ICallPtr incoming = fixture.IncomingFrom(QStringLiteral("alice"), &remote);
        QVERIFY(incoming);
        QVERIFY(phonetest::Network::SetSwitchId(remote, QStringLiteral("sw1:77")));
        QTRY_COMPARE(incoming->GetSwitchCallID(), QStringLiteral("sw1:77"));
        // The caller's side withdraws the ringing call, which is what this phone sees when
        // somebody answers on another device.
        QVERIFY(phonetest::Network::GivesUp(remote));
        QVERIFY(fixture.WaitRemoved(incoming));
        const auto calls = CtiCalls(fixture.phone.data());
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0)->GetCallID(), QStringLiteral("77"));
        // Connected and not ringing, because the stored message already holds the Answer event
        // with number 2.
        QCOMPARE(calls.at(0)->GetState(), ICall::CONNECTED);
    }
};

QTEST_MAIN(TestCtiCallManager)

#include "tst_cticallmanager.moc"
