// A user's day with the phone, against the network of network.h.

#include <QtTest/QtTest>

#include "phone/core/iaudioinputdevice.h"
#include "phone/core/icore.h"
#include "phone/core/idevicemanager.h"
#include "phone/sms/isms.h"
#include "phone/tonegen/itonegenerator.h"
#include "phonefixture.h"
#include "support/capturinglogger.h"

using namespace phonetest;
using ks::phone::IAccount;
using ks::phone::ILogin;
using ks::phone::ISMS;

// Each slot plays one scenario from both ends: it drives the phone through its interfaces and the
// far end through the static functions of Network, then compares the two views. Spies are set up
// before the step that makes them fire, since QSignalSpy records nothing emitted earlier. What may
// come later is waited for with WaitFor, ReachesState or the QTRY macros; a plain QCOMPARE right
// after a step asserts that the effect is already there when the call returns.
class tst_Scenarios : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test takes rows added here as global data and repeats each scenario for every such row,
    // with init and cleanup around each run, so a scenario may not rely on anything left by the
    // one before.
    void initTestCase_data() { DeliveryRows(); }
    void init() { m_fixture.reset(new PhoneFixture); }
    void cleanup()
    {
        // The fixture has to go first: only then can the count of live stack objects fall to zero.
        // The count is polled because objects may be released later through the event loop, and a
        // leftover fails the test that caused it instead of disturbing the next one.
        m_fixture.reset();
        QTRY_VERIFY2(Network::LiveStackObjects() == 0, qPrintable(Network::LiveReport()));
    }

    void registerLoseAndRecover();
    void placeCallHearRingBackTalkHoldResumeHangUp();
    void transferTheCallElsewhere();
    void takeAnIncomingCallAndRejectAnother();
    void dialDigitsDuringACall();
    void recordTheCall();
    void conferenceThroughTheProvider();
    void addingMembersWaitsForTheService();
    void sendAndReceiveMessages();
    void plugAHeadsetMidCall();

private:
    // Dials 2002, lets the far end ring and answer, and returns the call once it is CONNECTED. The
    // phone must be ready beforehand. A failed dial or a state not reached gives a null pointer,
    // which callers have to check: QVERIFY cannot be used here, as it returns without a value.
    ICallPtr Talking(Network::RemoteCall *remote = nullptr)
    {
        ICallPtr call = m_fixture->Dial(QStringLiteral("2002"));
        if (!call)
            return {};
        // Read straight after dialling, while the last call on the network is still this one. The
        // id reaches the caller even if the call then fails to connect.
        const auto id = Network::LastCall();
        if (remote)
            *remote = id;
        Network::Rings(id);
        Network::Answers(id);
        return PhoneFixture::ReachesState(call, ICall::CONNECTED) ? call : ICallPtr();
    }

    QScopedPointer<PhoneFixture> m_fixture;
};

// A registration lost and regained is told by the account alone: the login stays registered and
// the user's status does not flicker.
void tst_Scenarios::registerLoseAndRecover()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("the registrar answers by hand");
    IPhone *phone = m_fixture->phone.data();
    // Start and LogIn are separate steps here so that the status spy can be set between them and
    // catch the signal of the first registration.
    QVERIFY(m_fixture->Start());
    QSignalSpy status(phone, &IPhone::userStatus);
    // The host is typed partly in capitals on purpose: PBX.kavro.net must come out as
    // pbx.kavro.net in the registrar, the proxy and the user id, while the user part stays 1001.
    QVERIFY(m_fixture->LogIn(QStringLiteral("1001@PBX.kavro.net"), QStringLiteral("secret")));
    QCOMPARE(Network::RegisteredUser(), QStringLiteral("1001"));
    QCOMPARE(Network::Registrar(), QStringLiteral("pbx.kavro.net"));
    QCOMPARE(Network::OutboundProxy(), QStringLiteral("pbx.kavro.net"));
    QCOMPARE(phone->GetLogin()->UserID(), QStringLiteral("1001@pbx.kavro.net"));
    QVERIFY(phone->GetLogin()->IsRegistered());
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(1).toInt(), 1);

    // The network drops the registration; the stack registers again by itself.
    IAccount *account = phone->GetAccount().data();
    QSignalSpy lost(account, &IAccount::registerLost);
    QSignalSpy recovered(account, &IAccount::registerRecovered);
    QSignalSpy registeredAgain(phone->GetLogin().data(), &ILogin::registered);
    // With automatic answers off, the renewed registration stays open until AcceptRegistration
    // below. That leaves a stretch in which the loss can be observed before the recovery.
    Network::RegistrarAnswersItself(false);
    QVERIFY(Network::LoseRegistration(503, QStringLiteral("Service Unavailable")));
    QVERIFY(WaitFor(lost));
    // Still registered although registerLost has fired; a loss the stack is repairing does not
    // count as a logout.
    QVERIFY(phone->GetLogin()->IsRegistered());
    QVERIFY(Network::AcceptRegistration());
    QVERIFY(WaitFor(recovered));
    // Neither a second registered signal nor a second status: the count of 1 is still the one from
    // the login.
    QCOMPARE(registeredAgain.count(), 0);
    QCOMPARE(status.count(), 1);

    // Logging out ends the registration and forgets the password.
    QSignalSpy unregistered(phone->GetLogin().data(), &ILogin::unregistered);
    // Logging out also needs a reply from the registrar, so it answers by itself again; the test
    // gives none by hand from here on.
    Network::RegistrarAnswersItself(true);
    phone->GetLogin()->Logout();
    QVERIFY(WaitFor(unregistered));
    QVERIFY(!phone->GetLogin()->IsRegistered());
    QVERIFY(phone->GetLogin()->GetPassword().isEmpty());
    QCOMPARE(status.constLast().at(1).toInt(), 0);
}

// Follows one outgoing call from dialling to removal, checking at each step the state the phone
// reports and what the far end sees.
void tst_Scenarios::placeCallHearRingBackTalkHoldResumeHangUp()
{
    QVERIFY(m_fixture->Ready());
    IPhone *phone = m_fixture->phone.data();
    const ICallPtr call = m_fixture->Dial(QStringLiteral("2002@pbx.kavro.net"));
    QVERIFY(call);
    const auto remote = Network::LastCall();
    QVERIFY(Network::Target(remote).contains(QLatin1String("sip:2002@pbx.kavro.net")));
    // Direction is 2 for a call the phone places and 1 for one it receives; messages use the same
    // two values.
    QCOMPARE(call->GetDirection(), 2);
    QCOMPARE(phone->GetCurrentCall(), call);
    QVERIFY(call->IsActive());

    // Ring-back while the far end rings.
    QVERIFY(Network::Rings(remote));
    QVERIFY(PhoneFixture::ReachesState(call, ICall::ALERTING));
    QCOMPARE(call->GetTone(), int(ICall::Tones::ALERTING));
    // GetTone changes together with the call's state and is compared at once, whereas the sound
    // itself is polled for, as it may start a little later.
    QTRY_VERIFY(Network::TonesPlayed().contains(2));

    QVERIFY(Network::Answers(remote));
    QVERIFY(PhoneFixture::ReachesState(call, ICall::CONNECTED));
    QCOMPARE(call->GetTone(), int(ICall::Tones::NONE));
    QVERIFY(call->WasConnected());
    QCOMPARE(phone->GetConnectedCall(), call);

    call->Hold();
    QVERIFY(PhoneFixture::ReachesState(call, ICall::HOLD));
    // The HOLD state is only the phone's own view; this asks whether the far end was really put on
    // hold.
    QVERIFY(Network::HeldByPhone(remote));
    QVERIFY(call->IsHeld());
    call->UnHold();
    QVERIFY(PhoneFixture::ReachesState(call, ICall::CONNECTED));
    QVERIFY(!Network::HeldByPhone(remote));

    // Set before Drop, because the disconnect data may be sent before the call is removed.
    QSignalSpy reason(call.data(), &ICall::sendDisconnectData);
    call->Drop();
    QVERIFY(m_fixture->WaitRemoved(call));
    QVERIFY(Network::Disconnected(remote));
    QCOMPARE(reason.count(), 1);
    // The phone has let go of the call by now, but this pointer still gives access to its final
    // state.
    QCOMPARE(call->GetState(), ICall::DISCONNECTED);
    QCOMPARE(phone->GetCallCount(), 0);
    QVERIFY(!phone->GetCurrentCall());
}

void tst_Scenarios::transferTheCallElsewhere()
{
    QVERIFY(m_fixture->Ready());
    Network::RemoteCall remote = 0;
    const ICallPtr call = Talking(&remote);
    QVERIFY(call);
    call->BlindTransfer(QStringLiteral("sip:2003@pbx.kavro.net"));
    // TRANSFER is entered on the request alone, before the far end has reacted. The far end then
    // accepts and completes, in that order, and the test never calls Drop.
    QVERIFY(PhoneFixture::ReachesState(call, ICall::TRANSFER));
    QVERIFY(Network::TransferTarget(remote).contains(QLatin1String("sip:2003@pbx.kavro.net")));
    QVERIFY(Network::TransferAccepted(remote));
    QVERIFY(Network::TransferCompleted(remote));
    // Once the far end has taken the transfer, the call ends by itself.
    QVERIFY(m_fixture->WaitRemoved(call));
    QCOMPARE(call->GetTone(), int(ICall::Tones::NONE));
}

void tst_Scenarios::takeAnIncomingCallAndRejectAnother()
{
    QVERIFY(m_fixture->Ready());
    IPhone *phone = m_fixture->phone.data();
    Network::RemoteCall first = 0;
    const ICallPtr call = m_fixture->IncomingFrom(QStringLiteral("2002"), &first);
    QVERIFY(call);
    QCOMPARE(call->GetDirection(), 1);
    QCOMPARE(call->GetState(), ICall::RINGING);
    QCOMPARE(phone->GetCurrentCall(), call);
    // It rings at once, with the contact's ringtone.
    QTRY_VERIFY(Network::RingtonePlaying());

    call->Answer(false);
    QVERIFY(PhoneFixture::ReachesState(call, ICall::CONNECTED));
    // Answering must silence the ringtone; otherwise it would sound over the conversation.
    QTRY_VERIFY(!Network::RingtonePlaying());

    // A second caller: announced but not made current; a call-waiting tone over the talk.
    Network::RemoteCall second = 0;
    const ICallPtr waiting = m_fixture->IncomingFrom(QStringLiteral("2003"), &second);
    QVERIFY(waiting);
    QCOMPARE(waiting->GetState(), ICall::RINGING);
    // The talk in progress keeps its place: a second caller becomes neither current nor active
    // until the user acts on it.
    QCOMPARE(phone->GetCurrentCall(), call);
    QVERIFY(!waiting->IsActive());
    QTRY_VERIFY(Network::TonesPlayed().contains(9));

    // 486 is SIP's "Busy Here". Rejecting the second caller must leave the first call connected
    // and current.
    waiting->Drop(486);
    QVERIFY(m_fixture->WaitRemoved(waiting));
    QVERIFY(Network::Disconnected(second));
    QCOMPARE(call->GetState(), ICall::CONNECTED);
    QCOMPARE(phone->GetCurrentCall(), call);

    // This time the far end ends the call, so it has to disappear without a Drop from the phone.
    Network::HangsUp(first);
    QVERIFY(m_fixture->WaitRemoved(call));
}

void tst_Scenarios::dialDigitsDuringACall()
{
    // Created before the phone gets ready, so the records checked at the end cover the whole
    // scenario.
    kstest::CapturingLogger log;
    QVERIFY(m_fixture->Ready());
    Network::RemoteCall remote = 0;
    const ICallPtr call = Talking(&remote);
    QVERIFY(call);
    QSignalSpy dialed(call.data(), &ICall::dtmfDialed);
    // Of the six characters, the space and the dash are skipped, which leaves 7, 3, 9 and #: four
    // dtmfDialed signals and "739#" at the far end.
    call->Dial(QStringLiteral("7 3-9#"));
    QVERIFY(WaitFor(dialed, 4));
    QCOMPARE(Network::DigitsHeard(remote), QStringLiteral("739#"));
    QCOMPARE(call->GetDialedDTMF(), QStringLiteral("739#"));

    QSignalSpy received(call.data(), &ICall::dtmfReceived);
    QVERIFY(Network::SendsDigit(remote, '5'));
    QVERIFY(WaitFor(received));
    QCOMPARE(received.at(0).at(0).value<QChar>(), QLatin1Char('5'));

    // A PIN typed into a voice menu never reaches the log.
    for (const auto &record : log.records()) {
        // Only the phone's own categories are checked. The three patterns cover the dialled digits
        // as a run, the first dialled digit logged singly, and the received 5.
        if (record.category.startsWith(QLatin1String("phone")))
            QVERIFY2(!record.text.contains(QLatin1String("739")) &&
                    !record.text.contains(QLatin1String("dtmf='7")) &&
                    !record.text.contains(QLatin1String("dtmf='5")),
                qPrintable(record.text));
    }
}

// Recording is requested first and runs only once the service says so: IsRecordRequested turns
// true before the notice, IsRecording after it.
void tst_Scenarios::recordTheCall()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("the recording service's notices are scripted");
    QVERIFY(m_fixture->Ready());
    Network::RemoteCall remote = 0;
    const ICallPtr call = Talking(&remote);
    QVERIFY(call);
    QSignalSpy started(call.data(), &ICall::recordStarted);
    QSignalSpy stopped(call.data(), &ICall::recordStopped);
    call->StartRecord();
    QTRY_COMPARE(Network::RecordingRequests(remote), 1);
    QVERIFY(call->IsRecordRequested());
    // In these notices a second argument of 1 starts the recording and 2 stops it; the call id
    // says which call is meant.
    QVERIFY(Network::RecordingNotice(call->GetCallID(), 1, 1));
    QVERIFY(WaitFor(started));
    QVERIFY(call->IsRecording());
    // A notice about another call changes nothing.
    QVERIFY(Network::RecordingNotice(QStringLiteral("other-call"), 2, 1));
    // An ignored notice emits nothing that could be waited for, so pending work is given time to
    // finish before the state is checked again. The foreign notice is a stop, which would end this
    // recording if the id were not compared.
    Network::Settle();
    QVERIFY(call->IsRecording());
    QVERIFY(Network::RecordingNotice(call->GetCallID(), 2, 1));
    QVERIFY(WaitFor(stopped));
    QVERIFY(!call->IsRecording());
}

void tst_Scenarios::conferenceThroughTheProvider()
{
    QVERIFY(m_fixture->Ready());
    IPhone *phone = m_fixture->phone.data();
    FakeAcsProvider *provider = m_fixture->acs.provider.data();
    const QStringList members { QStringLiteral("2002"), QStringLiteral("2003") };
    // The phone places no call itself. It asks the provider, which notes each request as text with
    // its arguments, and the test plays the service by emitting the provider's signals.
    phone->MakeAudioConference(QStringLiteral("1001"), members);
    QCOMPARE(
        provider->requests, QStringList { QStringLiteral("StartConference(1001, 2002 2003, 0)") });

    // The service starts the conference and calls the user back.
    ks::phone::AudioConfIdent conference;
    conference.members = members;
    // The id given here must return in later requests, as the 77 in AddMembers(77, ...).
    conference.id = 77;
    emit provider->conferenceStarted(conference);
    const ICallPtr callback = m_fixture->IncomingFrom(QStringLiteral("conference"));
    QVERIFY(callback);
    callback->Answer(false);
    QVERIFY(PhoneFixture::ReachesState(callback, ICall::CONNECTED));
    // The members are requested only after the callback is connected, since the request names that
    // call's session; hence the polling for a second entry.
    QTRY_COMPARE(provider->requests.size(), 2);
    QCOMPARE(provider->requests.at(1),
        QStringLiteral("AddMembers(77, %1, 2002 2003, 0)").arg(callback->GetSessionID()));

    // Members added later go to the same conference.
    QVERIFY(callback->AddToConference({ QStringLiteral("2004") }));
    // Only the new member is sent, not the whole list again.
    QCOMPARE(provider->requests.constLast(),
        QStringLiteral("AddMembers(77, %1, 2004, 0)").arg(callback->GetSessionID()));
    QCOMPARE(m_fixture->acs.created, 1);
}

// "Добавить участника" turns the call into a conference first; the call tells its outcome
// only once the service gave it, and a refusal reaches the person.
void tst_Scenarios::addingMembersWaitsForTheService()
{
    QVERIFY(m_fixture->Ready());
    IPhone *phone = m_fixture->phone.data();
    FakeAcsProvider *provider = m_fixture->acs.provider.data();
    const ICallPtr call = Talking();
    QVERIFY(call);
    QSignalSpy finished(call.data(), &ICall::addToConferenceFinished);
    QSignalSpy failures(phone, &IPhone::callFailed);
    // True means only that the request was taken on. The outcome comes through
    // addToConferenceFinished, which has not fired yet.
    QVERIFY(call->AddToConference({ QStringLiteral("2003") }));
    // The conference id is 0 because the call is not a conference yet; the session id tells the
    // service which call to turn into one.
    QCOMPARE(provider->requests.constLast(),
        QStringLiteral("AddMembers(0, %1, 2003, 0)").arg(call->GetSessionID()));
    QCOMPARE(finished.count(), 0);

    ks::phone::AudioConfIdent conference;
    // The session id ties the new conference to this call. That is how the next request can carry
    // 77 instead of 0.
    conference.sessionId = call->GetSessionID();
    conference.id = 77;
    emit provider->conferenceStarted(conference);
    emit provider->membersAdded(conference);
    QCOMPARE(finished.count(), 1);
    QVERIFY(finished.first().first().value<ks::phone::AddToConferenceResponse>().success);

    // The next member goes into the conference the call has become; the service refuses.
    QVERIFY(call->AddToConference({ QStringLiteral("2004") }));
    QCOMPARE(provider->requests.constLast(),
        QStringLiteral("AddMembers(77, %1, 2004, 0)").arg(call->GetSessionID()));
    // The signal carries no session or conference id, only a code and a text, so it is taken as
    // the answer to the request under way.
    emit provider->membersAddFailed(4404, QStringLiteral("too many"));
    QCOMPARE(finished.count(), 2);
    QVERIFY(!finished.last().first().value<ks::phone::AddToConferenceResponse>().success);
    QCOMPARE(failures.count(), 1);
    QCOMPARE(failures.first().first().toString(), QStringLiteral("add member"));

    // A provider that refuses at once fails the request at once.
    provider->accept = false;
    // The return value is still true; the refusal shows in the signals, both of which have fired
    // by the time the call returns.
    QVERIFY(call->AddToConference({ QStringLiteral("2005") }));
    QCOMPARE(finished.count(), 3);
    QVERIFY(!finished.last().first().value<ks::phone::AddToConferenceResponse>().success);
    QCOMPARE(failures.count(), 2);
}

void tst_Scenarios::sendAndReceiveMessages()
{
    PHONE_REQUIRE_SCRIPTED_WORLD("the message server answers by hand");
    QVERIFY(m_fixture->Ready());
    IPhone *phone = m_fixture->phone.data();
    // With answers given by hand, Sending, Accepted and Delivered can each be seen in turn instead
    // of rushing past.
    Network::MessageServerAnswersItself(false);
    phone->SendSMS(QStringLiteral("2002"), QStringLiteral("Running late, start without me"));
    QCOMPARE(m_fixture->messages.size(), 1);
    const auto sent = m_fixture->messages.at(0);
    QCOMPARE(sent->GetDirection(), 2);
    QCOMPARE(sent->GetState(), int(ISMS::Sending));
    QTRY_COMPARE(Network::MessagesSent(), 1);
    QCOMPARE(Network::MessageText(0), QStringLiteral("Running late, start without me"));

    QSignalSpy finished(sent.data(), &ISMS::finished);
    // 202 is an intermediate report that moves the message to Accepted; the 200 that follows makes
    // it Delivered and finishes it.
    QVERIFY(Network::ReportMessage(0, 202, QStringLiteral("Accepted")));
    QTRY_COMPARE(sent->GetState(), int(ISMS::Accepted));
    QVERIFY(Network::ReportMessage(0, 200, QStringLiteral("OK")));
    QVERIFY(WaitFor(finished));
    QCOMPARE(sent->GetState(), int(ISMS::Delivered));
    QCOMPARE(sent->GetCode(), 200);
    QVERIFY(sent->GetFinishTime().isValid());

    QVERIFY(
        Network::MessageArrives(QStringLiteral("sip:2003@pbx.kavro.net"), QStringLiteral("OK!")));
    QTRY_COMPARE(m_fixture->messages.size(), 2);
    const auto received = m_fixture->messages.at(1);
    QCOMPARE(received->GetDirection(), 1);
    QCOMPARE(received->GetText(), QStringLiteral("OK!"));
    QCOMPARE(received->GetState(), int(ISMS::Received));
    // The spy is attached only after the message is in the list, so finished must come later than
    // the announcement, or its listeners would miss it.
    QSignalSpy receivedDone(received.data(), &ISMS::finished);
    QVERIFY(WaitFor(receivedDone));
}

void tst_Scenarios::plugAHeadsetMidCall()
{
    QVERIFY(m_fixture->Ready());
    IPhone *phone = m_fixture->phone.data();
    const ICallPtr call = Talking();
    QVERIFY(call);
    const auto manager = phone->GetCore()->GetAudioDeviceManager();
    QVERIFY(manager);
    // The stack tells that the list changed; a refresh names what came and went.
    QSignalSpy changed(manager.data(), &ks::phone::IDeviceManager::deviceListChanged);
    QSignalSpy attached(manager.data(), &ks::phone::IDeviceManager::deviceAttached);
    QVERIFY(Network::PlugHeadsetMicrophone());
    QVERIFY(WaitFor(changed));
    manager->Refresh();
    // Refresh compares the lists before it returns, so the count needs no waiting.
    QCOMPARE(attached.count(), 1);
    const auto headset = attached.at(0).at(0).value<ks::phone::IDevicePtr>();
    QVERIFY(headset);
    QCOMPARE(headset->GetName(), QStringLiteral("Headset microphone"));

    // 0 means the device was taken, -1 that it was refused.
    QCOMPARE(phone->SetAudioInputDevice(headset), 0);
    QCOMPARE(phone->GetAudioInputDevice()->GetName(), QStringLiteral("Headset microphone"));
    // An output device is not a microphone.
    const auto speakers = manager->GetDefaultDevice(ks::phone::IDevice::Output);
    QCOMPARE(phone->SetAudioInputDevice(speakers), -1);
    QCOMPARE(call->GetState(), ICall::CONNECTED);

    QSignalSpy removedDevice(manager.data(), &ks::phone::IDeviceManager::deviceRemoved);
    QVERIFY(Network::Unplug(QStringLiteral("hs-in")));
    // The spy still holds the signal from plugging in, so unplugging has to bring the total to 2.
    QVERIFY(WaitFor(changed, 2));
    manager->Refresh();
    QCOMPARE(removedDevice.count(), 1);
    // The microphone in use has just vanished, yet the call must survive.
    QCOMPARE(call->GetState(), ICall::CONNECTED);
}

// The moc output is included below because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_Scenarios)
#include "tst_scenarios.moc"
