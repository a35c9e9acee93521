/*
 * Drives calls of a registered account through placing, answering, hold, transfer, refusal and
 * ending, and compares their states, capability masks, codes and signals with what is expected.
 * The far side is played either by Sim, on cue, or, when OverNetwork() is true, by a second
 * session (m_far) that meets the first at a local registrar. init() brings up the world and the
 * sessions before a test and cleanup() stops them and checks for leftover stack objects, so a test
 * must have let go of its calls when it returns. The usual pattern is to attach a QSignalSpy,
 * trigger the far side, then wait on the spy.
 */
#include <QtCore/QDeadlineTimer>
#include <QtTest/QtTest>

#include "KavroSIP/ids.h"
#include "support/temphome.h"
#include "uanetwork.h"
#include "useragent/call/ccall.h"
#include "useragent/call/ccalltimes.h"

using namespace uatest;

// States are compared as plain numbers. As the tests use them: 5 is offered, 8 connected, 9 held
// by us, 10 held by the far end and 1 ended. Bit 2 (value 4) is set in each capability mask
// expected here for a live call, and the mask drops to 0 once the call has ended.
class TestCall : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a test function once per row of this global table, multiplied by the function's
    // own rows: two rows here would run the three rows of incoming() six times.
    void initTestCase_data() { DeliveryRows(); }
    void initTestCase()
    {
        if (!OverNetwork())
            return;
        // A QSKIP in initTestCase() skips the test functions as well. It sits behind the
        // OverNetwork() check so that a machine without kamailio can still run the scripted world.
        if (!kstest::fakes::SipRegistrar::isInstalled())
            QSKIP("kamailio is not installed");
        QVERIFY2(m_registrar.start(), qPrintable(m_registrar.errorString()));
    }
    void init()
    {
        // The world has to be up before a session starts in it. The session parameters are
        // likewise set before Start(), and the two users, 1001 and 2002, match the accounts
        // m_registrar is built with.
        StartWorld();
        if (OverNetwork()) {
            m_session.params = NetworkParams(m_registrar, QStringLiteral("1001"));
            QVERIFY(m_far.Start(m_registrar, QStringLiteral("2002")));
        }
        QVERIFY(m_session.Start());
        QVERIFY(m_session.Register());
    }
    void cleanup()
    {
        // Both sessions go down before the stack objects are counted, so what the check finds is
        // what a test left behind. m_far.Stop() also runs in the scripted world, where init() did
        // not start it.
        m_session.Stop();
        m_far.Stop();
        UA_VERIFY_NO_STACK_OBJECTS();
    }

    void outgoingThroughItsStates();
    void outgoingRefused_data();
    void outgoingRefused();
    void scriptedFarEnd();
    void incoming_data();
    void incoming();
    void incomingEndedBeforeItIsSeen();
    void holdBothWays();
    void blindTransfer_data();
    void blindTransfer();
    void attendedTransfer();
    void redirectionIsLeftToTheApplication();
    void muteAndAudio();
    void placementRefused();
    void placedThroughRequest();
    void incomingOfAnotherAccountRefused();
    void stackDetails();
    void missingExtensions();
    void registryFollowsLifetime();
    void callTimes();

private:
    // Gives a null pointer when the call cannot be placed; placementRefused() relies on that. The
    // two flags turn up in the simulation's record as flagA (false) and flagB (true).
    KUA::ICallPtr Dial(const QString &target)
    {
        return m_session.account->MakeCall(target, false, true);
    }
    /// An outgoing call answered by the far end.
    KUA::ICallPtr Connected(const QString &target, quint64 *id)
    {
        // Failures are reported as a null pointer because QVERIFY expands to a plain return and
        // cannot be used in a function with a result. Callers check the pointer with QVERIFY
        // themselves.
        KUA::ICallPtr call = Dial(target);
        if (!call)
            return {};
        *id = Sim::LastCall();
        // Attached before the far end answers, so the signal cannot slip by between the answer and
        // the wait.
        QSignalSpy connected(call.data(), &KUA::ICall::connected);
        if (OverNetwork()) {
            // The far end's own object for the same call. It is needed just long enough to answer;
            // m_far.calls is what RemoteHold() uses later.
            const KUA::ICallPtr far = m_far.WaitForCall();
            if (!far || far->Answer(false) != 0)
                return {};
        } else if (!Sim::Answer(*id)) {
            return {};
        }
        return WaitFor(connected) ? call : KUA::ICallPtr();
    }
    /// The far end holds (true) or resumes the call.
    bool RemoteHold(quint64 id, bool hold)
    {
        // Over the network the id is not used: the far end's latest call is taken, so there must
        // already be one, as after Connected().
        if (OverNetwork()) {
            // The far end takes a new re-INVITE only once the last one has ended on its side.
            QDeadlineTimer deadline(10000);
            // Tries at least once, then again every 20 ms for up to 10 seconds. qWait() keeps the
            // event loop running, which lets the far end finish its earlier re-INVITE; a plain
            // sleep would block that progress.
            do {
                if ((hold ? m_far.calls.last()->Hold() : m_far.calls.last()->UnHold()) == 0)
                    return true;
                QTest::qWait(20);
            } while (!deadline.hasExpired());
            return false;
        }
        return hold ? Sim::RemoteHold(id) : Sim::RemoteResume(id);
    }

    // Declared first, so it is built before the sessions and destroyed after them.
    kstest::TempHome m_home;
    Session m_session;
    // The network's side (over the network back end only).
    kstest::fakes::SipRegistrar m_registrar { { NetworkAccount("1001"), NetworkAccount("2002") },
        QStringLiteral("pbx.test") };
    // Started by init() over the network as user 2002. incoming() restarts it to give it a display
    // name.
    FarEnd m_far;
};

// Moves one call by hand from placement to hang-up and checks the times, audio flags and
// capability mask at each stop.
void TestCall::outgoingThroughItsStates()
{
    UA_SCRIPTED_ONLY(
        "provisional answers and early media on cue, and the call record the stack was given");
    KUA::ICallPtr call = Dial(QStringLiteral(" 2002 "));
    QVERIFY(call);
    const quint64 id = Sim::LastCall();
    const Sim::CallSnapshot placed = Sim::Call(id);
    QCOMPARE(placed.target, std::string("<sip:2002@pbx.test>"));
    QVERIFY(!placed.flagA);
    QVERIFY(placed.flagB);
    QVERIFY(placed.handlerSet);
    QCOMPARE(call->GetDirection(), 2);
    QCOMPARE(call->GetAccount(), m_session.account);
    QCOMPARE(call->GetCore(), m_session.core);

    // The call is already placed, yet the six states counted at the end include "trying". Its
    // signal arrives through the event loop, so nothing between Dial() and these spies may run
    // that loop.
    QSignalSpy states(call.data(), &KUA::ICall::stateChanged);
    QSignalSpy proceeding(call.data(), &KUA::ICall::proceeding);
    QSignalSpy alerting(call.data(), &KUA::ICall::alerting);
    QSignalSpy audio(call.data(), &KUA::ICall::audioActive);
    QSignalSpy connecting(call.data(), &KUA::ICall::connecting);
    QSignalSpy connected(call.data(), &KUA::ICall::connected);
    QSignalSpy disconnected(call.data(), &KUA::ICall::disconnected);

    QVERIFY(Sim::Proceed(id));
    QVERIFY(WaitFor(proceeding));
    QCOMPARE(call->GetStateName(), QStringLiteral("Proceeding"));
    QCOMPARE(call->GetCapabilities(), 4u);
    QVERIFY(call->GetStartTime().isValid());
    QVERIFY(!call->GetConnectTime().isValid());

    QVERIFY(Sim::Alert(id, true));
    QVERIFY(WaitFor(alerting));
    QVERIFY(WaitFor(audio));
    // The arguments are receive, then transmit, as the two getters below confirm: the far end can
    // be heard before it answers, but nothing is sent yet.
    QCOMPARE(audio.first(), (QList<QVariant> { true, false })); // early media
    QVERIFY(call->IsAudioRxActive());
    QVERIFY(!call->IsAudioTxActive());

    QVERIFY(Sim::Answer(id));
    QVERIFY(WaitFor(connected));
    // Needs no wait of its own, because connecting is emitted before connected, which has just
    // been seen.
    QCOMPARE(connecting.count(), 1);
    // Waits for a count of two because the spy still holds the early media signal; waiting for one
    // would return at once with the old values.
    QVERIFY(WaitFor(audio, 2));
    QCOMPARE(audio.last(), (QList<QVariant> { true, true }));
    QCOMPARE(call->GetState(), 8);
    // 2028 is 1024+512+256+128+64+32+8+4, that is bits 2, 3 and 5 to 10. Bit 3 is the one the next
    // check reaches through 35, since 35 - 32 = 3.
    QCOMPARE(call->GetCapabilities(), 2028u);
    QVERIFY(call->IsCapable(35)); // bit 3, modulo 32
    QVERIFY(call->GetConnectTime().isValid());
    QCOMPARE(call->GetCodecName(), QStringLiteral("PCMA/8000/1"));

    QVERIFY(Sim::Hangup(id, 200));
    QVERIFY(WaitFor(disconnected));
    QCOMPARE(call->GetDisconnectCode(), 200);
    QCOMPARE(call->GetStateName(), QStringLiteral("Disconnected"));
    QVERIFY(call->GetEndTime().isValid());
    QCOMPARE(call->GetCapabilities(), 0u);
    QVERIFY(WaitFor(states, 6)); // trying, proceeding, alerting, connecting, connected, ended
}

void TestCall::outgoingRefused_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("busy") << 486;
    QTest::newRow("unavailable") << 503;
    QTest::newRow("not found") << 404;
}

// The far end's final code must come back unchanged as the disconnect code. As the call was not
// connected, it has no connect time and a duration of 0.
void TestCall::outgoingRefused()
{
    UA_SCRIPTED_ONLY("final answers on cue");
    QFETCH(int, code);
    KUA::ICallPtr call = Dial(QStringLiteral("2002"));
    QVERIFY(call);
    const quint64 id = Sim::LastCall();
    QSignalSpy disconnected(call.data(), &KUA::ICall::disconnected);
    QVERIFY(Sim::Proceed(id));
    QVERIFY(Sim::Refuse(id, code));
    QVERIFY(WaitFor(disconnected));
    QCOMPARE(call->GetDisconnectCode(), code);
    QCOMPARE(call->GetConnectedDuration(), 0u);
    QVERIFY(!call->GetConnectTime().isValid());
    QCOMPARE(call->Drop(0), KavroSIP::Result::InvalidState); // nothing left to end
}

void TestCall::scriptedFarEnd()
{
    UA_SCRIPTED_ONLY("a far end that follows a script");
    using Step = Sim::RemoteStep;
    // The script is tied to the user 3003 and has to be in place before that user is dialled. The
    // far end then plays the steps without further cues from the test.
    Sim::SetRemoteScript("3003",
        { Step(Step::Proceed), Step(Step::AlertWithEarlyMedia), Step(Step::Answer),
            Step(Step::Hangup, 200) });
    KUA::ICallPtr call = Dial(QStringLiteral("3003"));
    QVERIFY(call);
    QStringList seen;
    // One shared list records the order across different signals, which separate spies could not
    // show. The connections use this as context so that one disconnect(this) removes them
    // together.
    connect(call.data(), &KUA::ICall::proceeding, this, [&] { seen << "proceeding"; });
    connect(call.data(), &KUA::ICall::alerting, this, [&] { seen << "alerting"; });
    connect(call.data(), &KUA::ICall::connecting, this, [&] { seen << "connecting"; });
    connect(call.data(), &KUA::ICall::connected, this, [&] { seen << "connected"; });
    connect(call.data(), &KUA::ICall::disconnected, this, [&] { seen << "disconnected"; });
    QTRY_COMPARE(seen.size(), 5);
    QCOMPARE(seen,
        (QStringList { "proceeding", "alerting", "connecting", "connected", "disconnected" }));
    QCOMPARE(call->GetDisconnectCode(), 200);
    // The lambdas hold a reference to seen, which is destroyed before call because it was declared
    // later. Cutting the connections here keeps a late signal from writing to a dead list.
    call->disconnect(this);
}

void TestCall::incoming_data()
{
    QTest::addColumn<QString>("ending");
    // The disconnect code expected on our side. 487 is SIP's answer to a request cancelled before
    // it was answered; 486 is the code the test itself passes to Drop().
    QTest::addColumn<int>("code");
    QTest::newRow("answered, then hung up") << "answer" << 200;
    QTest::newRow("abandoned by the caller") << "abandon" << 487;
    QTest::newRow("declined") << "decline" << 486;
}

// Raises the same incoming call in either world, takes it from offered to ringing, then ends it in
// the way the row names.
void TestCall::incoming()
{
    QFETCH(QString, ending);
    QFETCH(int, code);

    QSignalSpy offered(m_session.account.data(), &KUA::IAccount::incomingCall);
    quint64 id = 0;
    KUA::ICallPtr caller; // over the network: the far end's side of the call
    if (OverNetwork()) {
        // Restarted to give the far end a display name. The blanks around Bob, here and in the
        // simulated offer, check that GetRemoteDisplayName() trims them.
        m_far.Stop();
        QVERIFY(m_far.Start(m_registrar, QStringLiteral("2002"), QStringLiteral("  Bob  ")));
        caller = m_far.account->MakeCall(QStringLiteral("1001"), false, true);
        QVERIFY(caller);
    } else {
        Sim::IncomingOffer offer;
        offer.user = "2002";
        offer.displayName = "  Bob  ";
        id = Sim::OfferIncoming(m_session.AccountId(), offer);
        QVERIFY(id);
    }
    QVERIFY(WaitFor(offered));
    // The call is handed over in the signal's argument. The spy keeps its own copy of that
    // pointer, so offered also holds the call until the function returns.
    const KUA::ICallPtr call = offered.first().first().value<KUA::ICallPtr>();
    QVERIFY(call);
    QSignalSpy states(call.data(), &KUA::ICall::stateChanged);
    // A spy attached at this point is still in time, because the offered state is reported after
    // incomingCall.
    QVERIFY(WaitFor(states)); // offered
    QCOMPARE(call->GetState(), 5);
    QCOMPARE(call->GetDirection(), 1);
    // 7 is bits 0, 1 and 2. Accept() below takes bit 0 away, leaving 6, while the call rings and
    // can still be answered or declined.
    QCOMPARE(call->GetCapabilities(), 7u);
    QCOMPARE(call->GetRemoteDisplayName(), QStringLiteral("Bob"));
    // The simulated offer names a user but no host, so the simulation supplies sim.invalid; over
    // the network the host is the registrar's domain.
    QCOMPARE(call->GetRemoteURI(),
        OverNetwork() ? QStringLiteral("sip:2002@pbx.test")
                      : QStringLiteral("sip:2002@sim.invalid"));

    QSignalSpy ringing(call.data(), &KUA::ICall::ringing);
    QCOMPARE(call->Accept(), 0);
    QVERIFY(WaitFor(ringing));
    QCOMPARE(call->GetCapabilities(), 6u);
    QSignalSpy disconnected(call.data(), &KUA::ICall::disconnected);

    if (ending == QLatin1String("answer")) {
        QSignalSpy answering(call.data(), &KUA::ICall::answering);
        QSignalSpy connected(call.data(), &KUA::ICall::connected);
        QCOMPARE(call->Answer(false), 0);
        QVERIFY(WaitFor(connected));
        QCOMPARE(answering.count(), 1);
        if (!OverNetwork())
            QVERIFY(!Sim::Call(id).answeredWithVideo);
        // Drop(0) names no code of its own; an answered call then ends with 200, as the row
        // expects.
        QCOMPARE(call->Drop(0), 0);
    } else if (ending == QLatin1String("abandon")) {
        QVERIFY(OverNetwork() ? caller->Drop(0) == 0 : Sim::Abandon(id));
    } else {
        QCOMPARE(call->Drop(486), 0);
    }
    QVERIFY(WaitFor(disconnected));
    QCOMPARE(call->GetDisconnectCode(), code);
    // Set over the network alone; in the scripted world there is no second call object to compare.
    if (caller) {
        // What the far end saw: the call ended, declined with our code.
        QTRY_COMPARE_WITH_TIMEOUT(caller->GetState(), call->GetState(), 10000);
        if (ending == QLatin1String("decline"))
            QCOMPARE(caller->GetDisconnectCode(), 486);
    }
}

void TestCall::incomingEndedBeforeItIsSeen()
{
    UA_SCRIPTED_ONLY("a caller that gives up at a chosen instant");
    // The caller gives up between the offer and the moment the new call reports itself.
    QList<KUA::ICallPtr> calls;
    // Held by pointer because a spy needs an existing call, and this one first appears inside the
    // handler below.
    std::unique_ptr<QSignalSpy> disconnected, states;
    // The handler runs while incomingCall is being emitted. It attaches the spies first, then lets
    // the caller give up and waits for the simulation to go idle, so the call has ended on the
    // stack's side before the adapter goes on to report its first state.
    connect(m_session.account.data(), &KUA::IAccount::incomingCall, this,
        [&](const KUA::ICallPtr &call) {
            calls << call;
            disconnected.reset(new QSignalSpy(call.data(), &KUA::ICall::disconnected));
            states.reset(new QSignalSpy(call.data(), &KUA::ICall::stateChanged));
            Sim::Abandon(Sim::LastCall());
            Sim::WaitIdle();
        });
    QVERIFY(Sim::OfferIncoming(m_session.AccountId(), Sim::IncomingOffer()));
    QTRY_COMPARE(calls.size(), 1);
    const KUA::ICallPtr call = calls.first();
    QVERIFY(WaitFor(*disconnected));
    QVERIFY(states->count() >= 1);
    QCOMPARE(call->GetState(), 1);
    QVERIFY(!call->GetStartTime().isValid()); // it never left the offer
    QCOMPARE(call->GetTotalDuration(), 0u);
    // The handler refers to local variables, so it must be disconnected before they go out of
    // scope.
    m_session.account->disconnect(this);
}

// Checks that holding from our side (state 9) and from the far side (state 10) are kept apart,
// each returning to state 8 when resumed.
void TestCall::holdBothWays()
{
    quint64 id = 0;
    KUA::ICallPtr call = Connected(QStringLiteral("2002"), &id);
    QVERIFY(call);
    QSignalSpy putOnHold(call.data(), &KUA::ICall::putOnHold);
    QSignalSpy resumed(call.data(), &KUA::ICall::resumed);
    QSignalSpy holded(call.data(), &KUA::ICall::holded);
    QSignalSpy unHolded(call.data(), &KUA::ICall::unHolded);

    QCOMPARE(call->Hold(), 0);
    QVERIFY(WaitFor(putOnHold));
    QCOMPARE(call->GetState(), 9);
    // Compared with 2028 for a connected call, bits 3 and 5 are gone and bit 4 has appeared: 2028
    // - 8 - 32 + 16 = 2004.
    QCOMPARE(call->GetCapabilities(), 2004u);
    QVERIFY(!call->CanConnectAudio());
    QCOMPARE(call->Hold(), KavroSIP::Result::InvalidState);
    QCOMPARE(call->UnHold(), 0);
    QVERIFY(WaitFor(resumed));
    QVERIFY(call->CanConnectAudio());

    QVERIFY(RemoteHold(id, true));
    QVERIFY(WaitFor(holded));
    QCOMPARE(call->GetState(), 10);
    // A hold by the far end takes away just bit 5: 2028 - 32 = 1996. Bit 3 stays, unlike in our
    // own hold.
    QCOMPARE(call->GetCapabilities(), 1996u);
    QVERIFY(RemoteHold(id, false));
    QVERIFY(WaitFor(unHolded));
    QCOMPARE(call->GetState(), 8);

    if (OverNetwork())
        return; // a refusal on cue needs the scripted world
    // The call has to be back in state 8 first. In state 9 Hold() answers InvalidState, as seen
    // above, which would hide the injected 491.
    Sim::FailNext("call.hold", 491);
    QCOMPARE(call->Hold(), 491); // the stack's own code comes back unchanged
}

void TestCall::blindTransfer_data()
{
    QTest::addColumn<int>("outcome");
    // A completed transfer ends our call (1); after a failed or unavailable one the call is simply
    // connected again (8).
    QTest::addColumn<int>("finalState");
    QTest::newRow("completed") << int(Sim::TransferOutcome::Complete) << 1;
    QTest::newRow("failed") << int(Sim::TransferOutcome::Fail) << 8;
    QTest::newRow("unavailable") << int(Sim::TransferOutcome::Unavailable) << 8;
}

void TestCall::blindTransfer()
{
    UA_SCRIPTED_ONLY("transfer outcomes on cue (over the network: kavrosip.network and "
                     "ksphone.scenarios.network)");
    QFETCH(int, outcome);
    QFETCH(int, finalState);
    quint64 id = 0;
    KUA::ICallPtr call = Connected(QStringLiteral("2002"), &id);
    QVERIFY(call);
    QSignalSpy transferring(call.data(), &KUA::ICall::transferring);
    QSignalSpy accepted(call.data(), &KUA::ICall::transferAccepted);
    QSignalSpy complete(call.data(), &KUA::ICall::transferComplete);
    QSignalSpy transferred(call.data(), &KUA::ICall::transferred);
    QSignalSpy fail(call.data(), &KUA::ICall::transferFail);
    QSignalSpy unavailable(call.data(), &KUA::ICall::transferUnavailable);
    QSignalSpy disconnected(call.data(), &KUA::ICall::disconnected);

    // A target that carries a header part after "?" is refused. The transfer that follows
    // succeeds, which shows that the refusal left the call as it was.
    QCOMPARE(
        call->BlindTransfer(QStringLiteral("3003?Replaces=x")), KavroSIP::Result::InvalidObject);
    QCOMPARE(call->BlindTransfer(QStringLiteral("3003")), 0);
    QVERIFY(WaitFor(transferring));
    QCOMPARE(Sim::Call(id).transferTarget, std::string("<sip:3003@pbx.test>"));
    // While the transfer is pending the mask shrinks to 1024+512+4, bits 2, 9 and 10.
    QCOMPARE(call->GetCapabilities(), 1540u);
    // Accepted is an intermediate report that comes before each of the three outcomes; the call
    // stays in transfer until the second report.
    QVERIFY(Sim::FinishTransfer(id, Sim::TransferOutcome::Accepted));
    QVERIFY(WaitFor(accepted));
    QVERIFY(Sim::FinishTransfer(id, Sim::TransferOutcome(outcome)));
    switch (Sim::TransferOutcome(outcome)) {
    case Sim::TransferOutcome::Complete:
        QVERIFY(WaitFor(complete));
        QVERIFY(WaitFor(transferred));
        QVERIFY(WaitFor(disconnected));
        break;
    case Sim::TransferOutcome::Fail:
        QVERIFY(WaitFor(fail));
        break;
    default:
        QVERIFY(WaitFor(unavailable));
        break;
    }
    // Polled rather than compared once, since the state may settle after the outcome's signal.
    QTRY_COMPARE(call->GetState(), finalState);
}

// Holds a first call, places a second one from it, then joins the two. Success ends both calls on
// our side.
void TestCall::attendedTransfer()
{
    UA_SCRIPTED_ONLY("the call record of the consultation (over the network: kavrosip.network)");
    quint64 firstId = 0;
    KUA::ICallPtr first = Connected(QStringLiteral("2002"), &firstId);
    QVERIFY(first);
    QSignalSpy held(first.data(), &KUA::ICall::putOnHold);
    QCOMPARE(first->Hold(), 0);
    QVERIFY(WaitFor(held));

    KUA::ICallPtr second = first->MakeChildCall(QStringLiteral("4004"));
    QVERIFY(second);
    const quint64 secondId = Sim::LastCall();
    // The link must exist in both places: as the parent pointer of the new call object and as the
    // parent id in the stack's own record.
    QCOMPARE(second->GetParentCall(), first);
    QCOMPARE(Sim::Call(secondId).parent, firstId);
    QSignalSpy proceeding(second.data(), &KUA::ICall::proceeding);
    QVERIFY(Sim::Proceed(secondId));
    QVERIFY(WaitFor(proceeding));
    // 260 is 256+4: besides bit 2, which a plain outgoing call has at this stage, bit 8 is set.
    QCOMPARE(second->GetCapabilities(), 260u); // a call placed from another
    QSignalSpy connected(second.data(), &KUA::ICall::connected);
    QVERIFY(Sim::Answer(secondId));
    QVERIFY(WaitFor(connected));

    QCOMPARE(first->CompleteTransfer(KUA::ICallPtr()), KavroSIP::Result::InvalidObject);
    QSignalSpy complete(first.data(), &KUA::ICall::transferComplete);
    QSignalSpy firstEnded(first.data(), &KUA::ICall::disconnected);
    QSignalSpy secondEnded(second.data(), &KUA::ICall::disconnected);
    // The null call refused just above did no harm: the same call can still complete its transfer.
    // The stack's record then names the second call as the partner.
    QCOMPARE(first->CompleteTransfer(second), 0);
    QCOMPARE(Sim::Call(firstId).transferWith, secondId);
    QVERIFY(Sim::FinishTransfer(firstId, Sim::TransferOutcome::Complete));
    QVERIFY(WaitFor(complete));
    QTRY_VERIFY(!second->GetParentCall()); // the parent's transfer is over
    QVERIFY(WaitFor(firstEnded));
    QVERIFY(WaitFor(secondEnded));

    QVERIFY(!first->MakeChildCall(QStringLiteral("5005"))); // the stack refuses on an ended call
}

// The new target is passed on through a signal, and the call then ends with 302. An application
// that wants to follow it has to dial again itself.
void TestCall::redirectionIsLeftToTheApplication()
{
    UA_SCRIPTED_ONLY("a redirection on cue");
    KUA::ICallPtr call = Dial(QStringLiteral("2002"));
    QVERIFY(call);
    const quint64 id = Sim::LastCall();
    QSignalSpy redirection(call.data(), &KUA::ICall::redirection);
    QSignalSpy disconnected(call.data(), &KUA::ICall::disconnected);
    // Taken before the redirection, to prove at the end that the call's remote address has not
    // been replaced by the new target.
    const QString target = call->GetRemoteURI();
    QVERIFY(Sim::Redirect(id, "<sip:5005@pbx.test>"));
    QVERIFY(WaitFor(redirection));
    QCOMPARE(redirection.first().first().toString(), QStringLiteral("<sip:5005@pbx.test>"));
    QTRY_COMPARE(Sim::Call(id).redirectAnswer, KavroSIP::RedirectDontFollow);
    // The stack does not call the new target by itself.
    QVERIFY(WaitFor(disconnected));
    QCOMPARE(call->GetDisconnectCode(), 302);
    QCOMPARE(call->GetRemoteURI(), target);
}

void TestCall::muteAndAudio()
{
    UA_SCRIPTED_ONLY("the stack's record of the sound device links, and injected failures");
    KUA::ICallPtr call = Dial(QStringLiteral("2002"));
    QVERIFY(call);
    const quint64 id = Sim::LastCall();
    // Asked before the far end answers, so there is nothing to mute; the same request succeeds
    // once the call is connected.
    QCOMPARE(call->Mute(true), KavroSIP::Result::NotConnected); // no audio yet
    QSignalSpy connected(call.data(), &KUA::ICall::connected);
    QVERIFY(Sim::Answer(id));
    QVERIFY(WaitFor(connected));
    QCOMPARE(call->Mute(true), 0);
    QVERIFY(call->IsMuted());

    QCOMPARE(call->ConnectAudio(), 0);
    QVERIFY(Sim::Call(id).audioInput);
    QVERIFY(Sim::Call(id).audioOutput);
    QCOMPARE(call->DisconnectAudio(), 0);
    QVERIFY(!Sim::Call(id).audioInput);
    QVERIFY(!Sim::Call(id).audioOutput);

    // A failing device link is only logged.
    Sim::FailNext("call.audioInput", 13);
    // Has to be registered before the message is logged, and the test fails if the message does
    // not come. This makes it a check that the error is reported, not just a way to keep the
    // output quiet.
    QTest::ignoreMessage(QtCriticalMsg, "CCall::ConnectAudio(): ConnectAudioInput() error= 13");
    // The injected input failure does not stop the method: it still links the output and returns
    // 0.
    QCOMPARE(call->ConnectAudio(), 0);
    QVERIFY(Sim::Call(id).audioOutput);
}

// Covers a target with a header part, one with a line break inside, and a failure in the stack.
// Each must give a null call and leave the number of placed calls unchanged.
void TestCall::placementRefused()
{
    UA_SCRIPTED_ONLY("injected failures and the stack's record of placed calls");
    const auto before = Sim::Calls().size();
    QVERIFY(!Dial(QStringLiteral("2002?Subject=x")));
    QVERIFY(!Dial(QStringLiteral("20\r\n02")));
    Sim::FailNext("account.makeCall", 1);
    QVERIFY(!Dial(QStringLiteral("2002")));
    QCOMPARE(Sim::Calls().size(), before);
}

void TestCall::placedThroughRequest()
{
    UA_SCRIPTED_ONLY("the stack's record of placed calls, and hidden interfaces");
    KUA::ICallPtr call =
        m_session.account->MakeCallEx(QStringLiteral("2002"), QStringLiteral("x-a"), QString());
    QVERIFY(call);
    const Sim::CallSnapshot placed = Sim::Call(Sim::LastCall());
    QVERIFY(placed.placedByRequest);
    QCOMPARE(placed.target, std::string("<sip:2002@pbx.test>"));
    QCOMPARE(placed.textA, std::string("x-a"));
    QVERIFY(placed.textB.empty());
    // The first call is released and the world settles before the count is taken, so its teardown
    // does not overlap the second half of the test.
    call.reset();
    Settle();

    const auto before = Sim::Calls().size();
    Sim::HideInterface(KavroSIP::Iid::AccountCalls);
    // Without the AccountCalls interface the request gives null. The unchanged count shows that it
    // does not fall back to another way of placing the call.
    QVERIFY(!m_session.account->MakeCallEx(QStringLiteral("2002"), QString(), QString()));
    Settle();
    QCOMPARE(Sim::Calls().size(), before);
}

void TestCall::incomingOfAnotherAccountRefused()
{
    UA_SCRIPTED_ONLY("an offer scripted to another account");
    KUA::IAccountPtr other = m_session.core->CreateAccount(DefaultParams());
    QCOMPARE(other->Update(), 0);
    QSignalSpy offered(other.data(), &KUA::IAccount::incomingCall);
    // LastAccount() is the account just created, because its Update() was the latest one to reach
    // the stack.
    QVERIFY(Sim::OfferIncoming(Sim::LastAccount(), Sim::IncomingOffer()));
    QVERIFY(WaitFor(offered));
    const KUA::ICallPtr call = offered.first().first().value<KUA::ICallPtr>();
    auto *adapter = dynamic_cast<KUA::CCall *>(call.data());
    QVERIFY(adapter);
    // The same stack call is refused for one account and accepted for the other in the next line,
    // so the refusal comes from the account and not from the call.
    QVERIFY(!KUA::CCall::CreateIncoming(m_session.account, adapter->StackCall()));
    QVERIFY(KUA::CCall::CreateIncoming(other, adapter->StackCall()));
    QVERIFY(!KUA::CCall::CreateIncoming(other, nullptr));
}

// Sets values in the simulation and reads them back through the call object, then checks
// attributes, actions, media objects and the release of the call.
void TestCall::stackDetails()
{
    UA_SCRIPTED_ONLY("call details the simulation reports on cue");
    quint64 id = 0;
    KUA::ICallPtr call = Connected(QStringLiteral("2002"), &id);
    QVERIFY(call);
    Sim::SetDetail(id, Sim::Detail::UserAgentInfo2, "ua-2");
    Sim::SetDetail(id, Sim::Detail::UserAgentInfo3, "ua-3");
    Sim::SetDetail(id, Sim::Detail::Text1, "text-1");
    Sim::SetDetail(id, Sim::Detail::AudioConferenceId, "conf-9");
    Sim::SetDetail(id, Sim::Detail::RemoteDisplayName, " Alice ");
    Sim::SetValue(id, Sim::Value::UserAgentNumber, 3);
    Sim::SetValue(id, Sim::Value::Value2, 42);
    Sim::SetValue(id, Sim::Value::Quality, 2);
    Sim::SetFlag(id, 5, true);
    QCOMPARE(call->GetUserAgentInfo(), QStringLiteral("SimPhone/1.0"));
    QCOMPARE(call->GetUserAgentInfo2(), QStringLiteral("ua-2"));
    QCOMPARE(call->GetUserAgentInfo3(), QStringLiteral("ua-3"));
    QCOMPARE(call->GetStackCallText1(), QStringLiteral("text-1"));
    QCOMPARE(call->GetAudioConferenceID(), QStringLiteral("conf-9"));
    QCOMPARE(call->GetRemoteDisplayName(), QStringLiteral("Alice"));
    QCOMPARE(call->GetUserAgentNumber(), 3);
    QCOMPARE(call->GetStackCallValue2(), 42);
    QCOMPARE(call->GetQuality(), 2);
    QVERIFY(call->GetStackCallFlag5());
    QCOMPARE(call->GetLocalName(), QStringLiteral("1001"));
    QCOMPARE(call->GetLocalHost(), QStringLiteral("pbx.test"));
    QCOMPARE(call->GetRemoteHost(), QStringLiteral("pbx.test"));
    QVERIFY(call->GetCallID().endsWith(QStringLiteral("@pbx.test")));

    QSignalSpy switchId(call.data(), &KUA::ICall::switchCallIdChanged);
    QSignalSpy contextId(call.data(), &KUA::ICall::contextIdChanged);
    QSignalSpy dtmf(call.data(), &KUA::ICall::dtmfDigit);
    QSignalSpy video(call.data(), &KUA::ICall::videoActive);
    // These two attributes go out first and must not raise switchCallIdChanged: the count is still
    // 1 after the later attributes have arrived.
    QVERIFY(Sim::SendAttribute(id, KavroSIP::CallAttribute::ParticipantUuid, "p-1"));
    QVERIFY(Sim::SendAttribute(id, 7, "ignored"));
    QVERIFY(Sim::SendAttribute(id, KavroSIP::CallAttribute::SwitchCallId, "sw-7"));
    QVERIFY(Sim::SendAttribute(id, KavroSIP::CallAttribute::ContextId, "ctx-3"));
    QVERIFY(Sim::ReceiveDtmf(id, '4'));
    QVERIFY(Sim::ReceiveDtmf(id, '#'));
    QVERIFY(Sim::SetVideo(id, true, false));
    QVERIFY(WaitFor(switchId));
    QVERIFY(WaitFor(contextId));
    QVERIFY(WaitFor(dtmf, 2));
    QVERIFY(WaitFor(video));
    QCOMPARE(switchId.count(), 1);
    QCOMPARE(switchId.first().first().toString(), QStringLiteral("sw-7"));
    QCOMPARE(call->GetSwitchCallID(), QStringLiteral("sw-7"));
    QCOMPARE(call->GetContextID(), QStringLiteral("ctx-3"));
    QCOMPARE(call->GetReceivedDTMF(), QStringLiteral("4#"));
    // The signal carries the character code, 52 for '4', while GetReceivedDTMF() collects the
    // digits as text in the order received.
    QCOMPARE(dtmf.first().first().toInt(), int('4'));
    QVERIFY(call->IsVideoRxActive());

    QCOMPARE(call->StackCallAction1(), 0);
    QCOMPARE(call->StackCallAction5(), 0);
    // The call is paired with itself, so its own id is what the record must show. The record
    // counts from zero: actions[0] and actions[4] belong to actions 1 and 5, pairActions[1] to
    // pair action 2.
    QCOMPARE(call->StackCallPairAction2(call), 0);
    QCOMPARE(call->StartRecord(1), 0);
    QCOMPARE(call->StackRecordingAction(), 0);
    const Sim::CallSnapshot s = Sim::Call(id);
    QCOMPARE(s.actions[0], 1);
    QCOMPARE(s.actions[4], 1);
    QCOMPARE(s.pairActions[1], std::vector<uint64_t> { id });
    QCOMPARE(s.recordings, std::vector<int> { 1 });
    QCOMPARE(s.recordingActions, 1);

    // Media objects need the media side.
    Sim::SetMediaEngineAvailable(false);
    QVERIFY(!call->CreateRecorder());
    QVERIFY(!call->CreatePlayer());
    QVERIFY(!call->StartPlaying(QStringLiteral(":/none.wav"), nullptr));
    QVERIFY(!call->CreateToneGenerator());
    QVERIFY(!call->GetVideoWindow());
    QVERIFY(!call->GetVideoCaptureDevice());
    QCOMPARE(call->SetVideoCaptureDevice(KUA::IDevicePtr()), KavroSIP::Result::InvalidObject);

    // The recording interface is told when the call lets go of it.
    KavroSIP::CSmartReference<KavroSIP::ICall> stackCall(
        dynamic_cast<KUA::CCall *>(call.data())->StackCall());
    // stackCall keeps the stack's object alive after the adapter is gone. The record can then
    // still be read, and it shows the recording closed once and the handler removed.
    call.reset();
    QCOMPARE(Sim::Call(id).recordingCloses, 1);
    QVERIFY(!Sim::Call(id).handlerSet);
}

void TestCall::missingExtensions()
{
    UA_SCRIPTED_ONLY("hidden interfaces");
    // Hidden before the call is placed, so the call object has to work without them from the
    // start.
    for (const char *iid : { KavroSIP::Iid::Call2, KavroSIP::Iid::Call3, KavroSIP::Iid::Call4,
             KavroSIP::Iid::Call5, KavroSIP::Iid::Call6, KavroSIP::Iid::CallRecording })
        Sim::HideInterface(iid);
    quint64 id = 0;
    KUA::ICallPtr call = Connected(QStringLiteral("2002"), &id);
    QVERIFY(call);
    // Each getter has a neutral answer when its interface is absent: -1, an empty string, 0 or
    // false. Actions return NoStackObject instead.
    QCOMPARE(call->GetUserAgentNumber(), -1);
    QVERIFY(call->GetContextID().isEmpty());
    QVERIFY(call->GetLocalHost().isEmpty());
    QVERIFY(call->GetCodecName().isEmpty());
    QCOMPARE(call->GetQuality(), 0);
    QCOMPARE(call->StackCallAction5(), KavroSIP::Result::NoStackObject);
    QCOMPARE(call->StartRecord(1), KavroSIP::Result::NoStackObject);
    QVERIFY(!call->GetStackCallFlag5());
    QVERIFY(!call->GetCallID().isEmpty()); // the base interface still answers
}

void TestCall::registryFollowsLifetime()
{
    KUA::ICallPtr call = Dial(QStringLiteral("2002"));
    QVERIFY(call);
    const QUuid uuid = call->GetUuid();
    QVERIFY(!uuid.isNull());
    QCOMPARE(m_session.core->GetCall(uuid), call);
    QCOMPARE(call->GetSelf(), call);
    KUA::ICallPtr other = Dial(QStringLiteral("3003"));
    QVERIFY(other->GetUuid() != uuid);
    // Drops the test's reference. The lookup must then give null, so the core's registry finds
    // calls by id without keeping them alive; the other call is still found.
    call.reset();
    QVERIFY(!m_session.core->GetCall(uuid));
    QCOMPARE(m_session.core->GetCall(other->GetUuid()), other);
}

void TestCall::callTimes()
{
    // A clock in milliseconds that the test moves by hand. It is captured by reference and
    // declared first, so it outlives the objects that read it.
    qint64 now = 1000;
    KUA::CCallTimes times([&now] { return now; });
    QVERIFY(times.CreateTime().isValid());
    QCOMPARE(times.TotalSeconds(), 0u);
    times.Stamp(5); // offered stamps nothing
    QVERIFY(!times.StartTime().isValid());
    // Starts the total at 1000. The connect stamp follows 4 seconds later, so a connected time of
    // 3725 seconds makes a total of 3729. As a clock time, 3725 is 1 h 2 min 5 s.
    times.Stamp(2);
    now += 4000;
    times.Stamp(8);
    const QDateTime connectedAt = times.ConnectTime();
    now += 3725 * 1000;
    QCOMPARE(times.ConnectedSeconds(), 3725u);
    QCOMPARE(KUA::CCallTimes::AsTime(times.ConnectedSeconds()), QTime(1, 2, 5));
    QCOMPARE(times.TotalSeconds(), 3729u);
    times.Stamp(8); // a second connect keeps the first stamp
    QCOMPARE(times.ConnectTime(), connectedAt);
    times.Stamp(1);
    now += 60000; // frozen at the end
    QCOMPARE(times.ConnectedSeconds(), 3725u);
    QCOMPARE(times.TotalSeconds(), 3729u);

    // A call that goes straight from offered to ended has an end but no start, and its total must
    // be 0 rather than being counted from its creation.
    KUA::CCallTimes unanswered([&now] { return now; });
    unanswered.Stamp(5);
    unanswered.Stamp(1);
    QVERIFY(!unanswered.StartTime().isValid());
    QVERIFY(unanswered.EndTime().isValid());
    QCOMPARE(unanswered.TotalSeconds(), 0u);
}

// Runs the tests with a QCoreApplication: there is an event loop for signals and timers, but no
// display is needed. The moc include below is required because the Q_OBJECT class is defined in
// this source file.
QTEST_GUILESS_MAIN(TestCall)
#include "tst_call.moc"
