/*
 * Checks how the state of a party's calls is read from a dialog-info document and how it reaches
 * someone who subscribed to it. The table test hands written-out bodies straight to the reader;
 * the other test registers two accounts, lets one watch the other and drives calls between them.
 * Both use the same numbers: 0 for no live dialog, 1 for a confirmed one, 2 for one still being
 * set up; the reader also gives -1 for a body it cannot use. Reports are read from the watcher's
 * recorded account events, which pile up over the test, so the order of the checks matters.
 */
#include <QtTest/QtTest>

#include "KavroSIP/backend.h"
#include "networkfixture.h"
#include "real/sipreading.h"

// Named, so that the file's helpers stay its own when sources share a translation unit.
namespace kavrosip_presence_test {

using namespace KavroSIP;
using namespace kstest::network;
using kstest::CallRecorder;
using kstest::fakes::SipRegistrar;

class TestPresence : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KS_START_SIP_WORLD(m_registrar); }

    void dialogDocuments_data();
    void dialogDocuments();
    void watcherFollowsTheCallsOfTheWatched();

private:
    SipRegistrar m_registrar { { { QStringLiteral("1001"), QStringLiteral("secret-1001") },
        { QStringLiteral("1002"), QStringLiteral("secret-1002") } } };
};

void TestPresence::dialogDocuments_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("state");
    const QString head = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<dialog-info xmlns=\"urn:ietf:params:xml:ns:dialog-info\" "
        "version=\"1\" state=\"full\" entity=\"sip:1002@demo.invalid\">\n");
    // A readable document without dialogs is an answer, 0, and must stay distinct from the -1 of
    // an unreadable one.
    QTest::newRow("no dialogs") << head + "</dialog-info>" << 0;
    QTest::newRow("confirmed") << head +
            "<dialog id=\"a\" direction=\"initiator\"><state>confirmed</state></dialog>"
            "</dialog-info>" << 1;
    // Ringing is no conversation yet.
    QTest::newRow("early, with an event attribute")
        << head + "<dialog id=\"a\"><state event=\"x\"> early\r\n</state></dialog></dialog-info>"
        << 2;
    // A confirmed dialog outranks a ringing one even when it comes second, so the reader may not
    // stop at the first live dialog.
    QTest::newRow("one ringing, one answered") << head +
            "<dialog id=\"a\"><state>early</state></dialog>"
            "<dialog id=\"b\"><state>confirmed</state></dialog></dialog-info>"
                                               << 1;
    QTest::newRow("all terminated") << head +
            "<dialog id=\"a\"><state>terminated</state></dialog>"
            "<dialog id=\"b\"><state> terminated </state></dialog></dialog-info>"
                                    << 0;
    // A terminated dialog does not hide a live one after it, and "trying" counts as 2 just as
    // "early" does.
    QTest::newRow("one of two live") << head +
            "<dialog id=\"a\"><state>terminated</state></dialog>"
            "<dialog id=\"b\"><state>trying</state></dialog></dialog-info>"
                                     << 2;
    // The element name must match as a whole: "states" merely begins with "state", so this dialog
    // has no state and counts for nothing.
    QTest::newRow("other element named like it")
        << head + "<dialog id=\"a\"><states>confirmed</states></dialog></dialog-info>" << 0;
    // A document cut off inside the element gives -1, not the 1 its text so far suggests.
    QTest::newRow("state left open") << head + "<dialog id=\"a\"><state>confirmed" << -1;
    QTest::newRow("no dialog document") << "Signal=5\r\n" << -1;
    QTest::newRow("empty") << QString() << -1;
}

void TestPresence::dialogDocuments()
{
    QFETCH(QString, body);
    QTEST(Real::SipReading::DialogState(body.toStdString()), "state");
}

void TestPresence::watcherFollowsTheCallsOfTheWatched()
{
    // Declared before the sides and so destroyed after them, because the calls are given the bare
    // addresses of these recorders.
    CallRecorder callerEvents, calleeEvents;
    CallRecorder again, answered;
    Side watcher, watched;
    QVERIFY(StartSide(m_registrar, watcher, "1001"));
    QVERIFY(StartSide(m_registrar, watched, "1002"));
    auto presence = QueryRef<IPresence>(watcher.account.Get());
    QVERIFY(presence);
    QCOMPARE(presence->Subscribe("not a target"), uint8_t(0));
    const char *target = "sip:1002@demo.invalid";
    QCOMPARE(presence->Subscribe(target), uint8_t(1));
    const QString idle = QStringLiteral("presence sip:1002@demo.invalid 0");
    const QString busy = QStringLiteral("presence sip:1002@demo.invalid 1");
    const QString ringing = QStringLiteral("presence sip:1002@demo.invalid 2");
    // Told at once, then on each change: the watched calls the watcher, who answers once it
    // rang, and hangs up.
    QTRY_VERIFY_WITH_TIMEOUT(watcher.accountEvents.Events().contains(idle), Patience);
    CSmartReference<ICall> outgoing = CSmartReference<ICall>::Adopt(
        watched.account->MakeCall(&callerEvents, "sip:1001@demo.invalid", false, false));
    QVERIFY(outgoing);
    QTRY_VERIFY_WITH_TIMEOUT(!watcher.accountEvents.Calls().empty(), Patience);
    CSmartReference<ICall> incoming = watcher.accountEvents.Calls().back();
    incoming->SetEventHandler(&calleeEvents);
    QTRY_VERIFY_WITH_TIMEOUT(watcher.accountEvents.Events().contains(ringing), Patience);
    // Must come before Answer: the events are kept, so a busy report sent too early would also
    // satisfy the later wait for it.
    QVERIFY(!watcher.accountEvents.Events().contains(busy));
    QCOMPARE(incoming->Answer(false), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(outgoing->GetState(), CallState::Connected, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(watcher.accountEvents.Events().contains(busy), Patience);
    QCOMPARE(outgoing->Drop(0), Result::Ok);
    // The first idle report, from the subscription, is still in the list, so the one after the
    // hang-up shows as a count of 2; contains(idle) would pass without it.
    QTRY_VERIFY_WITH_TIMEOUT(
        watcher.accountEvents.Events().filter("presence").count(idle) == 2, Patience);

    // Once unsubscribed, a call of the watched is no longer reported.
    QCOMPARE(presence->Unsubscribe(target), Result::Ok);
    // Counts presence reports of any state, so that a ringing, busy or idle one during the second
    // call would show.
    const int reports = int(watcher.accountEvents.Events().filter("presence").size());
    QVERIFY(ConnectCall(
        watched, again, watcher, answered, "sip:1001@demo.invalid", &outgoing, &incoming));
    QCOMPARE(outgoing->Drop(0), Result::Ok);
    // The watcher's own end of the call has to be over before the counts are compared, so that the
    // comparison covers ringing, talking and hang-up.
    QTRY_COMPARE_WITH_TIMEOUT(incoming->GetState(), CallState::Disconnected, Patience);
    QCOMPARE(int(watcher.accountEvents.Events().filter("presence").size()), reports);
    for (const Side *side : { &watcher, &watched })
        QCOMPARE(side->core->Shutdown(), Result::Ok);
}

} // namespace kavrosip_presence_test

QTEST_GUILESS_MAIN(kavrosip_presence_test::TestPresence)
#include "tst_presence.moc"
