// One call's state machine: how it ends, holds before it is connected, mutes before audio,
// digits dialed early, transfers that fail, recording notices, quality and its timers.

#include <QtTest/QtTest>

#include "common/contact/icontactcontext.h"
#include "phonefixture.h"
#include "support/capturinglogger.h"

using namespace phonetest;

// Plays both ends of a call: the phone comes from a PhoneFixture built anew for each test, the far
// end is driven through Network, and the results are read from the call's state, tone and signals
// or from the stack's own record in Sim. A call starts with Dial, IncomingFrom or, when it has to
// be connected already, Talking. Steps are separated by waits such as ReachesState, WaitRemoved or
// Settle, so that a check reads the result of the step before it. Tests that need the stack or the
// far end to act on cue ask for the scripted world first. The metatype lets a disconnect reason be
// a table column and be read back from a signal spy.
Q_DECLARE_METATYPE(ks::phone::ICall::CallDisconnectReason)

class tst_Call : public QObject
{
    Q_OBJECT

private slots:
    // Data added here is global to the class: Qt Test repeats each test function for every global
    // row, multiplied by the function's own _data rows.
    void initTestCase_data() { DeliveryRows(); }
    void init()
    {
        m_fixture.reset(new PhoneFixture);
        // A failed check in init() keeps Qt Test from running the test body, so the tests can dial
        // without checking the phone again.
        QVERIFY(m_fixture->Ready());
    }
    void cleanup()
    {
        // The fixture has to go first, as its phone holds stack objects. The wait then keeps a
        // leftover of one test from leaking into the next and names it in the failure text.
        m_fixture.reset();
        QTRY_VERIFY2(Network::LiveStackObjects() == 0, qPrintable(Network::LiveReport()));
    }

    void refusedCallEndsWithItsTone_data();
    void refusedCallEndsWithItsTone();
    void callerGivesUpWhileRinging();
    void holdingARingingCallAnswersAndHoldsIt();
    void muteBeforeAudioIsKeptUntilConnected();
    void digitsDialedEarlyAreSentOnConnect();
    void failedTransferReturnsToHold();
    void unansweredTransferDropsTheCall();
    void recordingNotices_data();
    void recordingNotices();
    void recordingTheStackRefuses();
    void qualityAndSession();
    void timersStopWhenTheCallEnds();
    void replaceContact();

private:
    // Dials 2002, lets the far end ring and answer, and waits for CONNECTED. It yields a null
    // pointer if dialing fails or the state is not reached, so callers verify the result before
    // use. QVERIFY cannot be used inside, because on failure it returns without a value.
    ICallPtr Talking(Network::RemoteCall *remote = nullptr)
    {
        const ICallPtr call = m_fixture->Dial(QStringLiteral("2002"));
        if (!call)
            return {};
        // LastCall() means the newest call, so the handle is taken right after dialing, before
        // another call can change the answer.
        const auto id = Network::LastCall();
        if (remote)
            *remote = id;
        Network::Rings(id);
        Network::Answers(id);
        return PhoneFixture::ReachesState(call, ICall::CONNECTED) ? call : ICallPtr();
    }

    QScopedPointer<PhoneFixture> m_fixture;
};

// Each row pairs the code the far end sends with the tone and the reason the call must derive from
// it. Tones are coarser than reasons: 486, 603 and 499 share ENDED and differ only in the reason.
void tst_Call::refusedCallEndsWithItsTone_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("tone");
    QTest::addColumn<ICall::CallDisconnectReason>("reason");
    QTest::newRow("busy") << 486 << int(ICall::Tones::ENDED) << ICall::BusyHere;
    QTest::newRow("unavailable") << 503 << int(ICall::Tones::OVERLOAD) << ICall::ServiceUnavailable;
    QTest::newRow("not found") << 404 << int(ICall::Tones::FAILED) << ICall::NotFound;
    QTest::newRow("declined") << 603 << int(ICall::Tones::ENDED) << ICall::Decline;
    // 499 stands for codes without a reason of their own: the call falls back to Other and the
    // ENDED tone, while the raw code is still reported.
    QTest::newRow("other") << 499 << int(ICall::Tones::ENDED) << ICall::Other;
}

void tst_Call::refusedCallEndsWithItsTone()
{
    QFETCH(int, code);
    QFETCH(int, tone);
    QFETCH(ICall::CallDisconnectReason, reason);
    // RFC 3261 16.7: a proxy passes a far end's 503 on as 500.
    if (code == 503)
        PHONE_REQUIRE_SCRIPTED_WORLD("only the simulation lets a far end's 503 through");
    const ICallPtr call = m_fixture->Dial(QStringLiteral("2002"));
    QVERIFY(call);
    // The spies are attached before the refusal, since they record only what is emitted after they
    // exist.
    QSignalSpy data(call.data(), &ICall::sendDisconnectData);
    QSignalSpy answered(call.data(), &ICall::answered);
    QVERIFY(Network::Refuses(Network::LastCall(), code));
    QVERIFY(PhoneFixture::ReachesState(call, ICall::DISCONNECTED));
    QCOMPARE(call->GetTone(), tone);
    // The signal comes exactly once and carries the derived reason first, then the raw code: the
    // busy row gives BusyHere and 486.
    QCOMPARE(data.count(), 1);
    QCOMPARE(data.at(0).at(0).value<ICall::CallDisconnectReason>(), reason);
    QCOMPARE(data.at(0).at(1).toInt(), code);
    QCOMPARE(answered.count(), 0);
    QVERIFY(m_fixture->WaitRemoved(call));
    // The tone belongs to the disconnected phase only; once the call is removed nothing may be
    // left sounding.
    QCOMPARE(call->GetTone(), int(ICall::Tones::NONE));
}

void tst_Call::callerGivesUpWhileRinging()
{
    Network::RemoteCall remote = 0;
    const ICallPtr call = m_fixture->IncomingFrom(QStringLiteral("2002"), &remote);
    QVERIFY(call);
    QSignalSpy data(call.data(), &ICall::sendDisconnectData);
    QVERIFY(Network::GivesUp(remote));
    QVERIFY(PhoneFixture::ReachesState(call, ICall::DISCONNECTED));
    // A caller who gives up yields CANCELED, unlike a refusal of an outgoing call, which ends in
    // ENDED, FAILED or OVERLOAD.
    QCOMPARE(call->GetTone(), int(ICall::Tones::CANCELED));
    QCOMPARE(data.count(), 1);
    QVERIFY(!call->WasConnected());
    QVERIFY(m_fixture->WaitRemoved(call));
    QVERIFY(!Network::RingtonePlaying());
}

void tst_Call::holdingARingingCallAnswersAndHoldsIt()
{
    Network::RemoteCall remote = 0;
    const ICallPtr call = m_fixture->IncomingFrom(QStringLiteral("2002"), &remote);
    QVERIFY(call);
    // Answer() is not called first: Hold() alone has to take the ringing call to HOLD. The far end
    // must see the hold too, and WasConnected() shows that the call was really answered on the
    // way.
    call->Hold();
    QVERIFY(PhoneFixture::ReachesState(call, ICall::HOLD));
    QVERIFY(Network::HeldByPhone(remote));
    QVERIFY(call->WasConnected());
}

void tst_Call::muteBeforeAudioIsKeptUntilConnected()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("reads the stack's record of the call");
    const ICallPtr call = m_fixture->Dial(QStringLiteral("2002"));
    QVERIFY(call);
    const auto remote = Network::LastCall();
    QSignalSpy muteChanged(call.data(), &ICall::muteChanged);
    call->Mute();
    // The call takes the wish and signals it at once, while the stack's record stays unmuted until
    // the call is connected.
    QVERIFY(call->IsMuted());
    QCOMPARE(muteChanged.count(), 1);
    QVERIFY(!Sim::Call(remote).muted);
    Network::Rings(remote);
    Network::Answers(remote);
    QVERIFY(PhoneFixture::ReachesState(call, ICall::CONNECTED));
    // Waited for, because the stored mute may reach the stack a moment after the state turns to
    // CONNECTED.
    QTRY_VERIFY(Sim::Call(remote).muted);
    QVERIFY(call->IsMuted());
    call->UnMute();
    QVERIFY(!call->IsMuted());
    // On a connected call the change goes straight through, so the stack's record is read without
    // waiting.
    QVERIFY(!Sim::Call(remote).muted);
}

void tst_Call::digitsDialedEarlyAreSentOnConnect()
{
    const ICallPtr call = m_fixture->Dial(QStringLiteral("2002"));
    QVERIFY(call);
    const auto remote = Network::LastCall();
    call->Dial(QStringLiteral("42"));
    // Settle() gives a wrongly sent digit time to arrive; without it the empty result would prove
    // nothing.
    Network::Settle();
    QVERIFY(Network::DigitsHeard(remote).isEmpty());
    Network::Rings(remote);
    // Digits in the ringing states are not kept.
    QVERIFY(PhoneFixture::ReachesState(call, ICall::ALERTING));
    call->Dial(QStringLiteral("9"));
    Network::Answers(remote);
    QVERIFY(PhoneFixture::ReachesState(call, ICall::CONNECTED));
    // The exact match covers both rules: 42, dialed before ringing, is sent on connect, and a 9
    // kept from the ringing state would make it 429.
    QTRY_COMPARE_WITH_TIMEOUT(Network::DigitsHeard(remote), QStringLiteral("42"), Patience());
}

void tst_Call::failedTransferReturnsToHold()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("the far end fails the transfer on cue");
    Network::RemoteCall remote = 0;
    const ICallPtr call = Talking(&remote);
    QVERIFY(call);
    // The call is held before the transfer, so HOLD is the state the failure has to bring back.
    call->Hold();
    QVERIFY(PhoneFixture::ReachesState(call, ICall::HOLD));
    call->BlindTransfer(QStringLiteral("sip:2003@pbx.kavro.net"));
    QVERIFY(PhoneFixture::ReachesState(call, ICall::TRANSFER));
    // The far end first accepts the request and only then reports failure, so the call has to stay
    // in TRANSFER between the two.
    QVERIFY(Network::TransferAccepted(remote));
    QVERIFY(Network::TransferFailed(remote));
    QVERIFY(PhoneFixture::ReachesState(call, ICall::HOLD));
    // A refused blind transfer keeps the call where it is.
    Network::FailNext(QStringLiteral("call.blindTransfer"), 200007);
    call->BlindTransfer(QStringLiteral("sip:2004@pbx.kavro.net"));
    Network::Settle();
    // Read after Settle() and not awaited: the call is in HOLD already, so waiting for HOLD would
    // succeed before the refusal had any effect.
    QCOMPARE(call->GetState(), ICall::HOLD);
}

void tst_Call::unansweredTransferDropsTheCall()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("the far end leaves the REFER unanswered");
    Network::RemoteCall remote = 0;
    const ICallPtr call = Talking(&remote);
    QVERIFY(call);
    call->BlindTransfer(QStringLiteral("sip:2003@pbx.kavro.net"));
    QVERIFY(PhoneFixture::ReachesState(call, ICall::TRANSFER));
    // Nobody answers the transfer: the call gives up and ends.
    QVERIFY(m_fixture->WaitRemoved(call));
    // The far end must be released as well, not just the phone's own call object.
    QVERIFY(Network::Disconnected(remote));
}

// By these rows event 1 leads to started, 2 to stopped and 3 to failed, but who caused it decides
// whether the user hears of it. A start by command (executor 1) counts only if this call asked for
// it, and a start by order (2) only if it did not.
void tst_Call::recordingNotices_data()
{
    QTest::addColumn<bool>("requested");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("executor");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("asked, started by command") << true << 1 << 1 << ""
                                               << "started";
    QTest::newRow("asked, started by order") << true << 1 << 2 << ""
                                             << "none";
    QTest::newRow("by order") << false << 1 << 2 << ""
                              << "started";
    QTest::newRow("by DTMF command") << false << 1 << 3 << ""
                                     << "started";
    QTest::newRow("not asked, by command") << false << 1 << 1 << ""
                                           << "none";
    QTest::newRow("asked, failed") << true << 3 << 1 << "disk full"
                                   << "failed";
    // Differs from the row above only in the error text: rmrAlreadyStarted is not treated as a
    // failure.
    QTest::newRow("already started") << true << 3 << 1 << "rmrAlreadyStarted"
                                     << "none";
    // This row and the next differ only in the executor: a failure by order is told even if nobody
    // asked here, a manual one is not.
    QTest::newRow("not asked, failed by order") << false << 3 << 2 << "x"
                                                << "failed";
    QTest::newRow("not asked, failed manually") << false << 3 << 3 << "x"
                                                << "none";
    QTest::newRow("stopped") << false << 2 << 1 << ""
                             << "stopped";
}

void tst_Call::recordingNotices()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("the recording service's notices are scripted");
    QFETCH(bool, requested);
    QFETCH(int, event);
    QFETCH(int, executor);
    QFETCH(QString, errorText);
    QFETCH(QString, outcome);
    const ICallPtr call = Talking();
    QVERIFY(call);
    if (requested)
        call->StartRecord();
    // Attached after StartRecord(), so the counts cover the notice alone and nothing the request
    // itself may emit.
    QSignalSpy started(call.data(), &ICall::recordStarted);
    QSignalSpy stopped(call.data(), &ICall::recordStopped);
    QSignalSpy failed(call.data(), &ICall::recordFailed);
    QVERIFY(Network::RecordingNotice(call->GetCallID(), event, executor, errorText));
    // Rows with the outcome "none" have no signal to wait for, so the test settles and then counts
    // all three signals.
    Network::Settle();
    QCOMPARE(started.count(), outcome == QLatin1String("started") ? 1 : 0);
    QCOMPARE(stopped.count(), outcome == QLatin1String("stopped") ? 1 : 0);
    QCOMPARE(failed.count(), outcome == QLatin1String("failed") ? 1 : 0);
    QCOMPARE(call->IsRecording(), outcome == QLatin1String("started"));
    // The second argument of recordFailed tells whether this call had asked: true for "disk full",
    // false for the failure by order.
    if (outcome == QLatin1String("failed"))
        QCOMPARE(failed.at(0).at(1).toBool(), requested);
}

void tst_Call::recordingTheStackRefuses()
{
    const ICallPtr call = Talking();
    QVERIFY(call);
    // The network back end has no server-side recording at all; the simulation refuses on cue.
    if (!Network::OverSip())
        Network::FailNext(QStringLiteral("call.startRecording"), 200003);
    QSignalSpy failed(call.data(), &ICall::recordFailed);
    call->StartRecord();
    QVERIFY(WaitFor(failed));
    // A request that never left gets no notice from the service: the user hears of it now.
    QCOMPARE(failed.at(0).at(1).toBool(), true);
    QVERIFY(!call->IsRecording());
    // The pending request must be cleared along with the failure, or the call would still look as
    // if it were waiting for the service.
    QVERIFY(!call->IsRecordRequested());
}

void tst_Call::qualityAndSession()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("call quality and ids are set by the script");
    Network::RemoteCall remote = 0;
    const ICallPtr call = Talking(&remote);
    QVERIFY(call);
    QSignalSpy quality(call.data(), &ICall::qualityChanged);
    QVERIFY(Sim::SetValue(remote, Sim::Value::Quality, 61));
    QVERIFY(WaitFor(quality));
    // The latest emission is read, because the quality may be signalled more than once before the
    // wait ends.
    QCOMPARE(quality.constLast().at(0).toInt(), 61);
    QCOMPARE(call->GetQuality(), 61);

    QVERIFY(Network::SetSwitchId(remote, QStringLiteral("sw1:leg:77")));
    QVERIFY(Network::SetContextId(remote, QStringLiteral("42")));
    QTRY_COMPARE(call->GetContextID(), QStringLiteral("42"));
    // The session id joins the part of the switch id before its first colon with the context id,
    // then encodes it: "sw1:leg:77" and "42" give "sw1:42", in Base64 "c3cxOjQy". The context id
    // is awaited first because it is one of the inputs.
    QCOMPARE(call->GetSessionID(), QString::fromLatin1(QByteArray("sw1:42").toBase64()));
}

void tst_Call::timersStopWhenTheCallEnds()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("call quality is set by the script");
    kstest::CapturingLogger log;
    Network::RemoteCall remote = 0;
    const ICallPtr call = Talking(&remote);
    QVERIFY(call);
    QSignalSpy quality(call.data(), &ICall::qualityChanged);
    call->Drop();
    QVERIFY(m_fixture->WaitRemoved(call));
    // The call object lives on with its holder; nothing of it may tick any more.
    QVERIFY(Sim::SetValue(remote, Sim::Value::Quality, 12));
    const int before = quality.count();
    // Twice the drop timeout, so a drop timer left running would have fired and written its
    // message by now.
    QTest::qWait(ShortTimings().callDrop * 2);
    QCOMPARE(quality.count(), before);
    QVERIFY(!log.contains(QStringLiteral("call drop timeout.")));
    QCOMPARE(call->GetTone(), int(ICall::Tones::NONE));
}

void tst_Call::replaceContact()
{
    const ICallPtr call = Talking();
    QVERIFY(call);
    QSignalSpy changed(call.data(), &ICall::stateChanged);
    // An empty contact and the contact already in place both change nothing and emit nothing.
    call->ReplaceContact({});
    call->ReplaceContact(call->GetContactContext());
    QCOMPARE(changed.count(), 0);
    call->ReplaceContact(common::contact::CreateInstance(QStringLiteral("2009"), QString()));
    // A new contact is announced through stateChanged, exactly once, though the call's state
    // itself has not moved.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(call->GetContactContext()->Number(), QStringLiteral("2009"));
}

QTEST_MAIN(tst_Call)
#include "tst_call.moc"
