/*
 * Drives a CTI call with hand-made switch messages and watches three outlets: its state, the
 * signals collected by SignalLog and the requests recorded by the phone's call control. A
 * CtiMessage collects numbered events and a payload state, Build turns it into what the call
 * reads, and UpdateCall applies whatever the call has not yet seen. Most tests let CtiPhone adopt
 * the call, which also brings in activation and removal by the phone. One test replaces the
 * recorded requests by a virtual-PBX session and reads what arrived at the service. Sequence
 * numbers must grow from message to message, or the call takes the events for old ones.
 */
#include <QtTest/QtTest>

#include "common/contact/icontactcontext.h"
#include "ctiphone.h"
#include "ksvpbx/vpbxtesting.h"
#include "libks/call/callcardhelpers.h"
#include "phonescripted/scriptedcall.h"
#include "signallog.h"
#include "support/capturinglogger.h"

using namespace calltest;
using ks::call::Call;
using ks::phone::ICall;
using ks::phone::scripted::ScriptedCall;

namespace {

using Events = QList<QPair<int, int>>;

} // namespace

class TestCtiCall : public QObject
{
    Q_OBJECT

private slots:
    // Each event is a pair of sequence number and event kind. The payload state travels beside the
    // events and has its own say: 2 goes with a held call and 3 with an ended one, as the rows
    // show.
    void followsTheSwitchEvents_data()
    {
        QTest::addColumn<bool>("outgoing");
        QTest::addColumn<int>("payloadState");
        QTest::addColumn<Events>("events");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("signalNames");

        QTest::newRow("incoming rings, then is answered")
            << false << 1 << Events { { 1, Create }, { 2, Answer } } << int(ICall::CONNECTED)
            << QStringList { "activated", "ringing", "connected" };
        // The direction decides the way to the connection: an outgoing call says "dialing" and
        // "alerting" before "activated", and "ringing" must not appear.
        QTest::newRow("outgoing dials and is answered, never rings")
            << true << 1 << Events { { 1, Create }, { 2, Answer } } << int(ICall::CONNECTED)
            << QStringList { "dialing", "alerting", "activated", "connected" };
        // The first event has number 4, so a gap at the start is accepted. The call still passes
        // through "ringing", and listeners see the usual order although no creation event came.
        QTest::newRow("answered elsewhere before it was seen ringing")
            << false << 1 << Events { { 4, Answer } } << int(ICall::CONNECTED)
            << QStringList { "activated", "ringing", "connected" };
        // Answer with number 2 stands before Create with number 1 in the list; the signals must be
        // the same as in the first row.
        QTest::newRow("events in any order apply by sequence")
            << false << 1 << Events { { 2, Answer }, { 1, Create } } << int(ICall::CONNECTED)
            << QStringList { "activated", "ringing", "connected" };
        // Losing the link shows as "holding" and its return as a second "connected", so listeners
        // must cope with "connected" more than once per call.
        QTest::newRow("link lost and back")
            << false << 1 << Events { { 1, Answer }, { 2, LinkDestroy }, { 3, LinkCreate } }
            << int(ICall::CONNECTED)
            << QStringList { "activated", "ringing", "connected", "holding", "connected" };
        QTest::newRow("held by the PBX")
            << false << 2 << Events { { 1, Answer }, { 2, HoldEvent } } << int(ICall::HOLD)
            << QStringList { "activated", "ringing", "connected", "holding" };
        // LinkCreate, number 4, comes after Destroy, number 3, and must not revive the call.
        // RecordStop, number 5, is still told, after "finished", so a listener that lets go at
        // "finished" misses it.
        QTest::newRow("after the end only record events count")
            << false << 1
            << Events { { 1, Answer }, { 2, RecordStart }, { 3, Destroy }, { 4, LinkCreate },
                   { 5, RecordStop } }
            << int(ICall::DISCONNECTED)
            << QStringList { "activated", "ringing", "connected", "recordStarted", "disconnected",
                   "finished", "recordStopped" };
        // A recording implies a conversation, so the call is connected first and "recordStarted"
        // comes last; "dialing" and "alerting" are left out even though the call is outgoing.
        QTest::newRow("recording starts a call that was not connected")
            << true << 1 << Events { { 1, RecordStart } } << int(ICall::CONNECTED)
            << QStringList { "activated", "connected", "recordStarted" };
        // Payload state 3 wins over the events: neither Create nor Answer leaves a signal, only
        // the end does.
        QTest::newRow("a message of an ended call ends it")
            << false << 3 << Events { { 1, Create }, { 2, Answer } } << int(ICall::DISCONNECTED)
            << QStringList { "disconnected", "finished" };
        // Kind 99 must be passed over without a signal, and the call stays in its initial state.
        QTest::newRow("unknown events change nothing")
            << false << 1 << Events { { 1, 99 } } << int(ICall::NONE) << QStringList {};
    }
    void followsTheSwitchEvents()
    {
        QFETCH(bool, outgoing);
        QFETCH(int, payloadState);
        // The alias is needed here: written out, the pair type has a comma, which the macro would
        // take for the start of another argument.
        QFETCH(Events, events);
        QFETCH(int, state);
        QFETCH(QStringList, signalNames);

        CtiPhone phone;
        CtiMessage message;
        message.outgoing = outgoing;
        message.state = payloadState;
        message.events = events;
        // Made by hand and adopted later, so that the phone's own activation stays out.
        const auto call = QSharedPointer<Call>::create(phone.phone->GetAccount(), message.Build());
        // The log has to be attached before the first UpdateCall, which already emits the signals
        // under test.
        SignalLog log(call.data());
        // Without an argument the call works through the message it was constructed with.
        call->UpdateCall();
        QCOMPARE(int(call->GetState()), state);
        QCOMPARE(log.take(), signalNames);
        QCOMPARE(call->GetDirection(), outgoing ? 2 : 1);
        // Compares states as numbers, so the expectation depends on the order of the values in
        // ICall: reordering them changes which rows count as having been connected.
        QCOMPARE(call->WasConnected(), state >= ICall::CONNECTED);
        QCOMPARE(call->IsHeld(), state == ICall::HOLD);

        // The same events again are old news.
        call->UpdateCall(message.Build());
        // The take above emptied the log, so an empty list here means that the repeated message
        // emitted nothing.
        QCOMPARE(log.take(), QStringList());
        QCOMPARE(int(call->GetState()), state);
    }

    void laterUpdatesApplyOnlyNewEvents()
    {
        CtiPhone phone;
        kstest::CapturingLogger logger;
        CtiMessage message;
        // With changes the message in place and returns it for chaining, so the message grows
        // through the test: events 1 to 3 at the second update, 1 to 4 at the third.
        message.With(1, Create);
        const auto call = phone.Adopt(message);
        call->UpdateCall();
        QCOMPARE(call->GetState(), ICall::RINGING);
        QVERIFY(call->IsActive());

        // A second creation means the events are out of step: the rest is not applied.
        SignalLog log(call.data());
        call->UpdateCall(message.With(2, Create).With(3, Answer).Build());
        QCOMPARE(call->GetState(), ICall::RINGING);
        QCOMPARE(log.take(), QStringList());
        // The two numbers are the last sequence the call had applied, 1, and the newest one in the
        // message, 3.
        QVERIFY(logger.contains(QStringLiteral("Call::UpdateCall id=77 old seq: 1 new seq:  3")));

        // The events after the one that stopped the walk wait for the next update.
        call->UpdateCall(message.With(4, Answer).Build());
        QCOMPARE(call->GetState(), ICall::CONNECTED);
        // "ringing" is told a second time, although the call was ringing already, and then
        // "connected".
        QCOMPARE(log.take(), (QStringList { "ringing", "connected" }));

        // The end comes from the payload's state, whatever the events say.
        message.state = 3;
        call->UpdateCall(message.Build());
        // "deactivated" shows up here and not in the table above because this call was adopted and
        // activated by the phone, which also lets go of it at the end.
        QCOMPARE(log.take(), (QStringList { "disconnected", "deactivated", "finished" }));
        QVERIFY(logger.contains(QStringLiteral("Call ended  :77")));
        // One entry in the list also proves that the phone reported the removal only once.
        QCOMPARE(phone.removed, QList<ks::phone::ICallPtr> { call });
    }

    // One call is taken through hold, transfer, recording, conference and hang-up. The steps build
    // on each other: each needs the state left by the one before, and the event numbers run on
    // from 1 to 5.
    void commandsGoToTheCallControl()
    {
        CtiPhone phone;
        kstest::CapturingLogger logger;
        CtiMessage message;
        message.With(1, Create).With(2, Answer);
        const auto call = phone.Adopt(message);
        call->UpdateCall();
        QCOMPARE(phone.phone->GetCurrentCall(), ks::phone::ICallPtr(call));

        // A hold request blocks the next until the state changes.
        call->Hold();
        call->Hold();
        call->UnHold();
        // Three commands, one request: the second Hold and the UnHold are swallowed while the
        // first is unanswered. Note the ids: holding names 78, whereas hanging up and recording
        // name 77, the call's own id.
        QCOMPARE(phone.requests(), QStringList { "Hold(sess-1, 78)" });
        message.state = 2;
        call->UpdateCall(message.With(3, HoldEvent).Build());
        QCOMPARE(call->GetState(), ICall::HOLD);
        call->Hold();
        call->UnHold();
        // The switch's answer has lifted the block. Hold on a held call sends nothing, so after
        // skipping the first request only the Connect of UnHold remains, and it names both ids.
        QCOMPARE(phone.requests().mid(1), QStringList { "Connect(sess-1, 77, 78)" });
        // The event kind is HoldEvent in both directions; the payload state tells them apart.
        // State 2 with event 3 gave a held call, state 1 with event 4 gives a connected one.
        message.state = 1;
        call->UpdateCall(message.With(4, HoldEvent).Build());
        QCOMPARE(call->GetState(), ICall::CONNECTED);

        phone.requests().clear();
        // An address without a scheme gets "sip:" in front, one that has it is left alone, and a
        // bare number goes out unchanged, as the three requests below show.
        call->BlindTransfer(QStringLiteral("alice@pbx.kavro.net"));
        call->BlindTransfer(QStringLiteral("sip:bob@pbx.kavro.net"));
        call->BlindTransfer(QStringLiteral("+74951234567"));
        call->StartRecord();
        QCOMPARE(phone.requests(),
            (QStringList { "Transfer(sess-1, blind, 78, sip:alice@pbx.kavro.net)",
                "Transfer(sess-1, blind, 78, sip:bob@pbx.kavro.net)",
                "Transfer(sess-1, blind, 78, +74951234567)", "RecordingStart(sess-1, 77)" }));
        // True as soon as the request is out; no RecordStart event has come from the switch yet.
        QVERIFY(call->IsRecordRequested());

        // Transferring to the current call, which is this one, is refused.
        phone.requests().clear();
        call->Transfer();
        QVERIFY(logger.contains(QStringLiteral("Call::Transfer(): can't transfer to self!")));
        call->TransferTo({});
        QVERIFY(logger.contains(QStringLiteral("Call::TransferTo(): call is NULL!")));
        QCOMPARE(phone.requests(), QStringList());

        // The hold that a conference causes is no hold of the user's.
        // Its outcome is the service's answer, told when it comes.
        QSignalSpy added(call.data(), &ICall::addToConferenceFinished);
        QVERIFY(call->AddToConference({ QStringLiteral("101"), QStringLiteral("102") }));
        QCOMPARE(added.size(), 0);
        QCOMPARE(phone.requests(), QStringList { "AddMembers(0, sess-1, 101 102, 0)" });
        ks::phone::AudioConfIdent invited;
        // The answer carries the session id of this call; that is how it can be told from answers
        // meant for other sessions.
        invited.sessionId = QStringLiteral("sess-1");
        emit phone.acs.provider->membersAdded(invited);
        QCOMPARE(added.size(), 1);
        QVERIFY(added.first().first().value<ks::phone::AddToConferenceResponse>().success);
        message.state = 2;
        call->UpdateCall(message.With(5, HoldEvent).Build());
        // The same state and event kind made the call held earlier in this test; after
        // AddToConference it has to stay connected.
        QCOMPARE(call->GetState(), ICall::CONNECTED);

        // Drop hangs up once and ends the call; dropping it again says `finished` no more.
        phone.requests().clear();
        SignalLog log(call.data());
        call->Drop();
        QCOMPARE(phone.requests(), QStringList { "Hangup(sess-1, 77)" });
        QCOMPARE(log.count("finished"), 1);
        call->Drop();
        call->DropSilently();
        // Still one after three drops, so listeners can clean up on "finished" without guarding
        // against a repeat.
        QCOMPARE(log.count("finished"), 1);
    }

    void commandsReachThePbxService()
    {
        // The client's call control: the virtual-PBX session against the operator's fake.
        vpbxtesting::TrustTestServers();
        vpbxtesting::Session pbx;
        QVERIFY(pbx.signIn());
        const auto phone = ks::phone::CreateInstance(false, false);
        // The call control is set before the call exists, so every command of the call finds the
        // session to send through.
        phone->SetACSFactory(pbx.session.data());
        CtiMessage message;
        message.With(1, Answer);
        const auto call = QSharedPointer<Call>::create(phone->GetAccount(), message.Build());
        phone->OnCtiCall(call);
        call->UpdateCall();

        // Asks the fake anew at each use, so the retrying checks below see requests that arrive
        // between two tries.
        const auto sent = [&pbx](const char *endpoint) {
            return pbx.sent(vpbxtesting::VpbxService::clientPath(QLatin1String(endpoint)));
        };
        call->Hold();
        // The request travels through the event loop, hence the waiting comparison; the fields are
        // read only once it has arrived.
        QTRY_COMPARE(sent("call/hold").size(), 1);
        QCOMPARE(sent("call/hold").at(0).value("session_id"), QStringLiteral("sess-1"));
        QCOMPARE(sent("call/hold").at(0).value("call_id"), QStringLiteral("78"));
        call->Drop();
        QTRY_COMPARE(sent("call/hangup").size(), 1);
        QCOMPARE(sent("call/hangup").at(0).value("session_id"), QStringLiteral("sess-1"));
        // Hanging up names 77 while the hold named 78, the same split of ids as with the recorded
        // requests.
        QCOMPARE(sent("call/hangup").at(0).value("call_id"), QStringLiteral("77"));
        QVERIFY(!phone->GetCalls().contains(call));
    }

    // The sound of a CTI call runs on another device, so media commands must leave neither a
    // signal nor a request, and the getters give fixed neutral values.
    void mediaCommandsDoNothing()
    {
        CtiPhone phone;
        CtiMessage message;
        message.With(1, Answer);
        const auto call = phone.Adopt(message);
        call->UpdateCall();
        SignalLog log(call.data());
        call->Accept();
        call->Answer(true);
        call->Mute();
        call->StartVideo();
        call->Dial(QStringLiteral("123"));
        // The one command here with a result: it reports failure, so a caller can tell that no
        // capture began.
        QVERIFY(!call->StartScreenCapture(QStringLiteral("screen")));
        QCOMPARE(log.take(), QStringList());
        QCOMPARE(phone.requests(), QStringList());
        QVERIFY(!call->IsMuted());
        QCOMPARE(call->GetTone(), int(ICall::Tones::NONE));
        QCOMPARE(call->GetQuality(), 100);
        QCOMPARE(call->GetUserAgentNumber(), 0);
        QVERIFY(call->Hide());
        QVERIFY(call->IsHidden());
        QVERIFY(ks::gui::callcard::IsCtiCall(call.data()));
        QVERIFY(!ks::gui::callcard::IsVideoCall(call.data()));
        ScriptedCall sip;
        // The counterpart: another implementation of ICall must not pass for a CTI call.
        QVERIFY(!ks::gui::callcard::IsCtiCall(&sip));
        QVERIFY(!ks::gui::callcard::IsVideoCall(&sip));
    }

    void readsTheMessage()
    {
        CtiPhone phone;
        CtiMessage message;
        // Larger than 32 bits can hold, so a narrowing anywhere between message and getter would
        // change the text.
        message.contextId = 9007199254740000LL;
        // The call began 90 seconds ago and was answered 30 seconds later, so with no end set the
        // whole lasts at least 90 seconds and the answered part at least 60.
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-90);
        message.start = start;
        message.answer = start.addSecs(30);
        message.With(1, Answer);
        const auto call = phone.Adopt(message);
        QCOMPARE(call->GetCallID(), QStringLiteral("77"));
        QCOMPARE(call->GetSessionID(), QStringLiteral("sess-1"));
        QCOMPARE(call->GetContextID(), QString::number(message.contextId));
        // Compared as milliseconds since the epoch, so a different time zone in the returned value
        // does not matter.
        QCOMPARE(call->GetCreateTime().toMSecsSinceEpoch(), start.toMSecsSinceEpoch());
        // Still going on: counted to now.
        QVERIFY(call->GetDuration() >= 90);
        // The upper bound separates this value from GetDuration: counted from the start and not
        // from the answer it would be 90 or more.
        QVERIFY(call->GetRecordDuration() >= 60 && call->GetRecordDuration() < 90);
        QCOMPARE(call->GetSwitchCallID(), QString());
        QCOMPARE(call->GetAccountObject(), phone.phone->GetAccount().data());

        // With an end the clock no longer matters and the values are exact: 75 seconds in all, and
        // 75 - 30 = 45 since the answer.
        message.end = start.addSecs(75);
        call->UpdateCall(message.Build());
        QCOMPARE(call->GetDuration(), 75);
        QCOMPARE(call->GetRecordDuration(), 45);
    }

    // The address gives number and domain. The separate number counts only if it differs: "101"
    // beside 74951112233 becomes the extension, while a repeated 74951112233 leaves the extension
    // empty.
    void contactOfTheParty_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expectedNumber");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("extension");
        QTest::newRow("sip address, same number") << "sip:74951112233@pbx.kavro.net"
                                                  << "74951112233"
                                                  << "74951112233"
                                                  << "pbx.kavro.net"
                                                  << "";
        QTest::newRow("number differs: it is dialled after") << "sip:74951112233@pbx.kavro.net"
                                                             << "101"
                                                             << "74951112233"
                                                             << "pbx.kavro.net"
                                                             << "101";
        QTest::newRow("plain number") << "74951112233"
                                      << ""
                                      << "74951112233"
                                      << ""
                                      << "";
    }
    void contactOfTheParty()
    {
        QFETCH(QString, address);
        QFETCH(QString, number);
        QFETCH(QString, expectedNumber);
        QFETCH(QString, domain);
        QFETCH(QString, extension);
        CtiPhone phone;
        CtiMessage message;
        message.address = address;
        message.number = number;
        const auto call = phone.Adopt(message);
        const auto contact = call->GetContactContext();
        QVERIFY(contact);
        QCOMPARE(contact->Number(), expectedNumber);
        QCOMPARE(contact->Domain(), domain);
        QCOMPARE(contact->Extension(), extension);
        // Asking again must yield the same object, not a fresh equal one; the replacement with
        // itself below relies on that.
        QCOMPARE(call->GetContactContext(), contact);

        // Replacing it with nothing or itself is refused.
        kstest::CapturingLogger logger;
        QSignalSpy changed(call.data(), &ICall::stateChanged);
        call->ReplaceContact({});
        call->ReplaceContact(contact);
        QCOMPARE(changed.size(), 0);
        // One line for the null contact and one for the contact already set, and no stateChanged
        // for either.
        QCOMPARE(logger.find(QStringLiteral("ReplaceContact(): bad contact!")).size(), 2);
    }

    void theSipLegLendsItsContact()
    {
        CtiPhone phone;
        const auto leg = QSharedPointer<ScriptedCall>::create();
        // The last part of the switch id, 77, equals the call id of a default CtiMessage; this is
        // what ties the SIP leg to the CTI call.
        leg->switchCallId = QStringLiteral("sw1:leg:77");
        leg->contact = common::contact::CreateInstance(QStringLiteral("Alice <sip:101@pbx>"), {});
        phone.phone->OnCtiCall(leg);
        const auto call = phone.Adopt(CtiMessage());
        // The contact must be the leg's own object, with Alice's name, and not one made from the
        // address in the message.
        QCOMPARE(call->GetContactContext(), leg->contact);
    }
};

QTEST_MAIN(TestCtiCall)

#include "tst_cticall.moc"
