/*
 * Runs real sides against SIP messages built by hand and checks what comes back on the wire, in
 * the call's state and in the recorded events. A peer sends unusable bodies as an answer, in an
 * ACK or as an offer, or leaves a header out of an INVITE; two further tests let two sides call
 * each other instead. The tests share the registrar started in initTestCase, while sides, peers
 * and recorders are local to a test. State changes arrive through the event loop, so the tests
 * wait for them with a deadline of Patience.
 */
#include <QtCore/QDir>
#include <QtNetwork/QTcpServer>
#include <QtTest/QtTest>

#include "networkfixture.h"
#include "sippeer.h"

// Named, so that the file's helpers stay its own when sources share a translation unit.
namespace kavrosip_hostilepeer_test {

using namespace KavroSIP;
using namespace kstest::network;
using kstest::CallRecorder;
using kstest::fakes::SipRegistrar;

namespace {

// The session lines of a description, with no m= line. Rows append their own media line, which
// works because the last line here already ends in CRLF.
const QByteArray Head = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=-\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\n";

/// A port of 127.0.0.1 free for UDP and TCP both (a core takes the same number for each).
quint16 FreeSipPort()
{
    // The system picks a port that is free for UDP, yet TCP may hold the same number elsewhere. A
    // failed round drops both sockets and the next one draws a new number.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QUdpSocket udp;
        QTcpServer tcp;
        // The && matters: localPort() is read once bind has succeeded, so TCP tries the number UDP
        // just got. Both sockets close on return, which leaves the port for the side to bind.
        if (udp.bind(QHostAddress::Any, 0) && tcp.listen(QHostAddress::Any, udp.localPort()))
            return udp.localPort();
    }
    // Zero means that no common port was found; StartCallee turns it into a failure.
    return 0;
}

// Counts this process's descriptors through Linux's /proc. The entries are links, and a socket's
// link points at no real path, so QDir::System is needed for sockets to be listed. Use the result
// for differences, since it also holds whatever the process keeps open anyway.
int OpenDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// Calls whichever text getter is passed in. These getters fill a buffer and return 0 on success;
// any other result becomes a null string.
QString CallText(ICall *call, int (ICall::*get)(char *, uint32_t))
{
    char text[1024] = "";
    return (call->*get)(text, sizeof text) == 0 ? QString::fromUtf8(text) : QString();
}

/// Bodies that cannot carry a call's sound, and what refuses each as an offer.
void AddUnusableBodies(bool withOfferCode)
{
    // The columns are declared here, so a caller that adds a row of its own must stream its values
    // in this order.
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    // As answers, all these bodies end the call with 488, so those tests need no column for the
    // code.
    if (withOfferCode)
        QTest::addColumn<int>("refusal");
    // As offers, the code depends on how far the body gets: 415 for a type that is not SDP, 400
    // for SDP that cannot be parsed, 488 for a valid description without usable audio.
    struct
    {
        const char *name;
        QByteArray contentType, body;
        int refusal;
    } const rows[] = {
        { "not SDP", "text/plain", "hello\r\n", 415 },
        { "SDP that does not parse", "application/sdp", "this is no description\r\n", 400 },
        { "audio refused (port 0)", "application/sdp", Head + "m=audio 0 RTP/AVP 0\r\n", 488 },
        { "no audio stream", "application/sdp", Head + "m=video 4000 RTP/AVP 96\r\n", 488 },
        { "no codec in common", "application/sdp",
            Head + "m=audio 4000 RTP/AVP 18\r\na=rtpmap:18 G729/8000\r\n", 488 },
    };
    for (const auto &row : rows) {
        // QtTest wants as many values in a row as there are columns, so the same flag decides
        // both.
        if (withOfferCode)
            QTest::newRow(row.name) << row.contentType << row.body << row.refusal;
        else
            QTest::newRow(row.name) << row.contentType << row.body;
    }
}

} // namespace

class TestHostilePeer : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs a slot of this name once, before the first test.
    void initTestCase() { KS_START_SIP_WORLD(m_registrar); }

    void unusableAnswerEndsTheCall_data();
    void unusableAnswerEndsTheCall();
    void unusableAnswerInAckEndsTheCall_data();
    void unusableAnswerInAckEndsTheCall();
    void unusableOfferIsRefusedBeforeRinging_data();
    void unusableOfferIsRefusedBeforeRinging();
    void malformedInviteGetsAFinalAnswer_data();
    void malformedInviteGetsAFinalAnswer();
    void optionsTellWhatWeTake();
    void callsReportBothContacts();
    void endedCallsGiveBackTheirSockets();

private:
    /// The callee 1002 registered on a port the peer can reach directly.
    bool StartCallee(Side &callee, quint16 *port)
    {
        *port = FreeSipPort();
        return *port &&
            StartSide(m_registrar, callee, "1002", QStringLiteral("null"), false, *port);
    }

    // User names and passwords. 1001 and 1002 are our own sides; 1003 is the peer, which registers
    // in just one test and otherwise merely appears in the From line.
    SipRegistrar m_registrar { { { QStringLiteral("1001"), QStringLiteral("secret-1001") },
        { QStringLiteral("1002"), QStringLiteral("secret-1002") },
        { QStringLiteral("1003"), QStringLiteral("secret-1003") } } };
};

void TestHostilePeer::unusableAnswerEndsTheCall_data()
{
    AddUnusableBodies(false);
    // This row stays out of the shared table because an INVITE without a body is a valid call
    // without an offer, as the ACK test uses it.
    QTest::newRow("no body") << QByteArray() << QByteArray();
}

void TestHostilePeer::unusableAnswerEndsTheCall()
{
    // We call the peer (1003, registered by hand); it answers 200 with what cannot carry
    // sound. The call must end at once with BYE naming 488, never connected and silent.
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    CallRecorder events;
    Side caller;
    QVERIFY(StartSide(m_registrar, caller, "1001"));
    SipPeer peer;
    // The peer has to be registered before the call is made, or the registrar would have nowhere
    // to route the INVITE for 1003.
    QVERIFY(peer.Register(m_registrar.port(), "1003", "secret-1003", "demo.invalid"));

    auto outgoing = CSmartReference<ICall>::Adopt(
        caller.account->MakeCall(&events, "sip:1003@demo.invalid", false, false));
    QVERIFY(outgoing);
    const SipText invite = peer.AwaitRequest("INVITE");
    QVERIFY2(!invite.firstLine.isEmpty(), "the INVITE did not arrive");
    // After a 200 the call is established as far as SIP goes, so the caller can neither refuse nor
    // cancel it. BYE is what remains, with the cause in its Reason header.
    peer.Reply(invite, 200, "1003", contentType, body);

    const SipText bye = peer.AwaitRequest("BYE");
    QVERIFY2(!bye.firstLine.isEmpty(), "no BYE came");
    QVERIFY2(bye.Header("reason").contains("cause=488"), bye.Header("reason").constData());
    peer.Reply(bye, 200, "1003");
    QTRY_COMPARE_WITH_TIMEOUT(outgoing->GetState(), CallState::Disconnected, Patience);
    QCOMPARE(outgoing->GetDisconnectCode(), 488);
    // Checked after the call has ended, so a "connected" event at any earlier moment would show up
    // here.
    QVERIFY2(!events.Saw(QStringLiteral("connected")), qPrintable(events.Events().join(", ")));
}

void TestHostilePeer::unusableAnswerInAckEndsTheCall_data()
{
    AddUnusableBodies(false);
    QTest::newRow("no body") << QByteArray() << QByteArray();
}

void TestHostilePeer::unusableAnswerInAckEndsTheCall()
{
    // The peer calls without an offer; we offer in our 200 and its ACK answers with what
    // cannot carry sound.
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    CallRecorder events;
    Side callee;
    quint16 port = 0;
    QVERIFY(StartCallee(callee, &port));
    SipPeer peer;
    const QByteArray uri = "sip:1002@127.0.0.1:" + QByteArray::number(port);
    // The From line with its tag and the Call-ID are kept, because the ACK must repeat those of
    // the INVITE to belong to the same call. It also repeats CSeq number 1.
    const QByteArray from = peer.FromLine("1003");
    const QByteArray callId = SipPeer::CallIdLine();
    peer.Send(peer.Request(
                  "INVITE", uri, from + callId + "CSeq: 1 INVITE\r\n" + peer.ContactLine("1003")),
        port);
    QTRY_COMPARE_WITH_TIMEOUT(int(callee.accountEvents.Calls().size()), 1, Patience);
    ICall *incoming = callee.accountEvents.Calls().back().Get();
    // The handler is set before Answer, so that no event caused by answering is missed.
    incoming->SetEventHandler(&events);
    QCOMPARE(incoming->Answer(false), Result::Ok);
    const SipText ok = peer.AwaitFinal();
    QCOMPARE(ok.Code(), 200);
    QVERIFY(ok.body.contains("m=audio"));

    const QByteArray contact = ok.Header("contact", "m");
    const QByteArray target = contact.mid(contact.indexOf('<') + 1).split('>').value(0);
    // The request's To line has no tag. It is replaced by the To of the 200, whose tag the callee
    // chose and needs to match the ACK to its call.
    peer.Send(peer.Request("ACK", target, from + callId + "CSeq: 1 ACK\r\n", contentType, body)
                  .replace("To: <" + target + ">", "To: " + ok.Header("to", "t")),
        port);

    const SipText bye = peer.AwaitRequest("BYE");
    QVERIFY2(!bye.firstLine.isEmpty(), "no BYE came");
    QVERIFY2(bye.Header("reason").contains("cause=488"), bye.Header("reason").constData());
    peer.Reply(bye, 200, "1003");
    QTRY_COMPARE_WITH_TIMEOUT(incoming->GetState(), CallState::Disconnected, Patience);
    QCOMPARE(incoming->GetDisconnectCode(), 488);
    QVERIFY2(!events.Saw(QStringLiteral("connected")), qPrintable(events.Events().join(", ")));
}

void TestHostilePeer::unusableOfferIsRefusedBeforeRinging_data()
{
    AddUnusableBodies(true);
}

void TestHostilePeer::unusableOfferIsRefusedBeforeRinging()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, refusal);
    Side callee;
    quint16 port = 0;
    QVERIFY(StartCallee(callee, &port));
    SipPeer peer;
    const QByteArray uri = "sip:1002@127.0.0.1:" + QByteArray::number(port);
    peer.Send(peer.Request("INVITE", uri,
                  peer.FromLine("1003") + SipPeer::CallIdLine() + "CSeq: 1 INVITE\r\n" +
                      peer.ContactLine("1003"),
                  contentType, body),
        port);
    const SipText answer = peer.AwaitFinal();
    QCOMPARE(answer.Code(), refusal);
    // A 415 has to name the types that would have been accepted.
    if (refusal == 415)
        QVERIFY(answer.Header("accept").contains("application/sdp"));
    // No call reached the account's events, so nothing could have rung.
    QVERIFY(callee.accountEvents.Calls().empty());
}

void TestHostilePeer::malformedInviteGetsAFinalAnswer_data()
{
    // Names the one piece the INVITE lacks; "tag" is a parameter of the From line, the others are
    // whole lines.
    QTest::addColumn<QByteArray>("leftOut");
    QTest::newRow("no Contact") << QByteArray("Contact");
    QTest::newRow("no From tag") << QByteArray("tag");
    QTest::newRow("no Call-ID") << QByteArray("Call-ID");
}

void TestHostilePeer::malformedInviteGetsAFinalAnswer()
{
    // Not "100 Trying" and then silence: a final answer, and no call offered.
    QFETCH(QByteArray, leftOut);
    Side callee;
    quint16 port = 0;
    QVERIFY(StartCallee(callee, &port));
    SipPeer peer;
    QByteArray from = peer.FromLine("1003");
    // Cutting at ";tag=" also cuts off the line end, so CRLF is put back to keep the next header
    // on its own line.
    if (leftOut == "tag")
        from = from.left(from.indexOf(";tag=")) + "\r\n";
    const QByteArray lines = from + (leftOut == "Call-ID" ? QByteArray() : SipPeer::CallIdLine()) +
        "CSeq: 1 INVITE\r\n" + (leftOut == "Contact" ? QByteArray() : peer.ContactLine("1003"));
    // The offer itself is usable, plain PCMU, so the 400 can be put down to the missing header.
    peer.Send(peer.Request("INVITE", "sip:1002@127.0.0.1:" + QByteArray::number(port), lines,
                  "application/sdp", Head + "m=audio 4000 RTP/AVP 0\r\n"),
        port);
    QCOMPARE(peer.AwaitFinal().Code(), 400);
    QVERIFY(callee.accountEvents.Calls().empty());
}

void TestHostilePeer::optionsTellWhatWeTake()
{
    Side callee;
    quint16 port = 0;
    QVERIFY(StartCallee(callee, &port));
    SipPeer peer;
    peer.Send(peer.Request("OPTIONS", "sip:1002@127.0.0.1:" + QByteArray::number(port),
                  peer.FromLine("1003") + SipPeer::CallIdLine() + "CSeq: 1 OPTIONS\r\n"),
        port);
    const SipText answer = peer.AwaitFinal();
    QCOMPARE(answer.Code(), 200);
    const QByteArray allow = answer.Header("allow");
    for (const char *method : { "INVITE", "ACK", "CANCEL", "BYE", "OPTIONS" })
        QVERIFY2(allow.contains(method), allow.constData());
    QVERIFY(answer.Header("accept").contains("application/sdp"));
}

void TestHostilePeer::callsReportBothContacts()
{
    CallRecorder callerEvents, calleeEvents;
    Side caller, callee;
    QVERIFY(StartSide(m_registrar, caller, "1001"));
    QVERIFY(StartSide(m_registrar, callee, "1002"));
    CSmartReference<ICall> outgoing, incoming;
    QVERIFY(ConnectCall(
        caller, callerEvents, callee, calleeEvents, "sip:1002@demo.invalid", &outgoing, &incoming));
    const QString callerContact = CallText(outgoing.Get(), &ICall::GetLocalContact);
    const QString calleeContact = CallText(incoming.Get(), &ICall::GetLocalContact);
    // These prefix checks come before the comparisons below, which two empty strings from failed
    // getters would pass.
    QVERIFY2(callerContact.startsWith("<sip:1001@127.0.0.1:"), qPrintable(callerContact));
    QVERIFY2(calleeContact.startsWith("<sip:1002@127.0.0.1:"), qPrintable(calleeContact));
    // Each side's view of the other is what the other says of itself.
    QCOMPARE(CallText(incoming.Get(), &ICall::GetRemoteContact), callerContact);
    QCOMPARE(CallText(outgoing.Get(), &ICall::GetRemoteContact), calleeContact);
    QVERIFY(HangUpAndStop(outgoing.Get(), incoming.Get(), caller, callee));
}

void TestHostilePeer::endedCallsGiveBackTheirSockets()
{
    // Many calls in a row, every one still referenced after it ended: the sockets of its
    // sound go when it ends, not when the last reference does. Declined, cancelled and
    // answered calls take each path by which a call ends.
    constexpr int Calls = 600;
    // Locals are destroyed in reverse order, so what is declared before the sides is still there
    // while they shut down.
    std::vector<std::unique_ptr<CallRecorder>> recorders; // outlive the cores
    Side caller, callee;
    QVERIFY(StartSide(m_registrar, caller, "1001"));
    QVERIFY(StartSide(m_registrar, callee, "1002"));
    // Holds the outgoing calls. The incoming ones stay in the callee's recorded list, whose
    // growing size the loop checks.
    std::vector<CSmartReference<ICall>> kept;
    int baseline = 0;
    // Runs the event loop in steps of 1 ms, which keeps 600 calls short. The final done() decides,
    // so a condition met right at the deadline still counts.
    auto waitFor = [](auto done) {
        QDeadlineTimer deadline(Patience);
        while (!done() && !deadline.hasExpired())
            QTest::qWait(1);
        return done();
    };
    for (int i = 0; i < Calls; ++i) {
        if (i == 20)
            baseline = OpenDescriptors(); // once the first calls have set up what stays
        recorders.push_back(std::make_unique<CallRecorder>());
        auto outgoing = CSmartReference<ICall>::Adopt(caller.account->MakeCall(
            recorders.back().get(), "sip:1002@demo.invalid", false, false));
        QVERIFY(outgoing);
        kept.push_back(outgoing);
        QVERIFY2(waitFor([&] { return callee.accountEvents.Calls().size() == size_t(i + 1); }),
            qPrintable(QStringLiteral("call %1 did not arrive").arg(i)));
        ICall *incoming = callee.accountEvents.Calls().back().Get();
        // 600 calls make 200 of each kind: declined by the callee, cancelled while ringing, and
        // hung up by the caller after an answer.
        switch (i % 3) {
        case 0:
            QCOMPARE(incoming->Drop(486), Result::Ok);
            break;
        case 1:
            // Cancelled once it rings, as a person cancels: a CANCEL that races the
            // callee's first answer through the proxy once left the callee offered past
            // this test's patience (1 call in tens of thousands, under load).
            QCOMPARE(incoming->Accept(), Result::Ok);
            QVERIFY(waitFor([&] { return recorders.back()->Saw("alerting"); }));
            QCOMPARE(outgoing->Drop(0), Result::Ok);
            break;
        default:
            QCOMPARE(incoming->Answer(false), Result::Ok);
            QVERIFY(waitFor([&] { return outgoing->GetState() == CallState::Connected; }));
            QCOMPARE(outgoing->Drop(0), Result::Ok);
            break;
        }
        // Both ends must be finished before the next round, since back() and the size check rely
        // on one call at a time.
        QVERIFY2(waitFor([&] {
            return outgoing->GetState() == CallState::Disconnected &&
                incoming->GetState() == CallState::Disconnected;
        }),
            qPrintable(QStringLiteral("call %1 did not end: caller in state %2, callee in %3")
                           .arg(i)
                           .arg(int(outgoing->GetState()))
                           .arg(int(incoming->GetState()))));
    }
    const int after = OpenDescriptors();
    // The 16 allows for unrelated descriptors. After the baseline come 580 calls, at least 193 of
    // each kind, so one socket kept per call of a single kind would already exceed it.
    QVERIFY2(after <= baseline + 16,
        qPrintable(QStringLiteral("%1 descriptors before, %2 after").arg(baseline).arg(after)));
}

} // namespace kavrosip_hostilepeer_test

QTEST_GUILESS_MAIN(kavrosip_hostilepeer_test::TestHostilePeer)
#include "tst_hostilepeer.moc"
