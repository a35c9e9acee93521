/*
 * Drives the call manager against a scripted stack with fake audio devices. Tests place or offer
 * calls, let the simulation answer or refuse them, and compare the manager's signals, call lists,
 * active call and last played tone with what is expected. A registered session, a manager that
 * knows its account, and an output device are built anew before each test and taken down in a
 * fixed order afterwards. Stack events may arrive later than the call that caused them, so spies
 * are set up first and results are waited for.
 */
#include <QtTest/QtTest>

#include "fakemedia.h"
#include "support/temphome.h"
#include "uafixture.h"
#include "useragent/callmanager/icallmanager.h"

using namespace uatest;

// The members live in one object that Qt Test uses for the whole run, so they carry over from test
// to test unless cleanup() clears them.
class TestCallManager : public QObject
{
    Q_OBJECT

private slots:
    // Global data rows make each test function run once per row. The rows include the "threaded"
    // flag, so the expectations here must hold for both ways of delivering events.
    void initTestCase_data() { DeliveryRows(); }
    void init();
    // The manager goes before the session whose core created it, and the object check comes last,
    // when nothing in the fixture should hold a stack object any more.
    void cleanup()
    {
        m_output.reset();
        m_manager.reset();
        m_session.Stop();
        UA_VERIFY_NO_STACK_OBJECTS();
    }

    void makeCallActivatesAndHoldsThePrevious();
    void incomingCallsAreAccepted();
    void failedAcceptTakesTheCallOut();
    void disconnectedCallsLeaveTheList();
    void endedCallsAreKeptUpToTheLimit();
    void maximumOfCalls();
    void tonesFollowTheActiveCall_data();
    void tonesFollowTheActiveCall();
    void toneTable();
    void deviceSetters();
    void deviceListChangeForgetsDevices();
    void makeCallFromAnotherCall();
    void removedAccountIsNoLongerHeard();

private:
    // The simulation's identifier is read straight after MakeCall(), before another call can
    // become the last one. When the call is refused, *id does not belong to it and must not be
    // used.
    KUA::ICallPtr Place(const QString &target, quint64 *id)
    {
        KUA::ICallPtr call = m_manager->MakeCall(m_session.account, target, false);
        *id = Sim::LastCall();
        return call;
    }
    // The spy exists before the simulation answers, so a signal delivered at once is counted too.
    // False means that the simulation refused or that the signal did not come in time.
    bool Answer(const KUA::ICallPtr &call, quint64 id)
    {
        QSignalSpy connected(call.data(), &KUA::ICall::connected);
        return Sim::Answer(id) && WaitFor(connected);
    }
    // Returns an empty pointer if no call is announced in time; callers check it before use. *id
    // is written in either case.
    KUA::ICallPtr Offer(quint64 *id)
    {
        QSignalSpy created(m_manager.data(), &KUA::ICallManager::callCreated);
        *id = Sim::OfferIncoming(m_session.AccountId(), Sim::IncomingOffer());
        if (!WaitFor(created))
            return {};
        return created.last().first().value<KUA::ICallPtr>();
    }

    kstest::TempHome m_home;
    Session m_session;
    KUA::ICallManagerPtr m_manager;
    QSharedPointer<FakeOutputDevice> m_output;
};

// Besides building the fixture, this covers AddAccount() refusing a duplicate and a null account.
// Tests can rely on exactly one known account, no disconnect delay and a working output.
void TestCallManager::init()
{
    UA_REQUIRE_SCRIPTED_WORLD();
    StartWorld();
    QVERIFY(m_session.Start());
    QVERIFY(m_session.Register());
    m_manager = m_session.core->CreateCallManager();
    QVERIFY(m_manager->AddAccount(m_session.account));
    QVERIFY(!m_manager->AddAccount(m_session.account));
    QVERIFY(!m_manager->AddAccount(KUA::IAccountPtr()));
    // Without a delay an ended call leaves the list as soon as its end is handled. Tests that need
    // it to stay set a delay of their own.
    m_manager->SetDisconnectDelay(0);
    m_output.reset(new FakeOutputDevice());
    QCOMPARE(m_manager->SetAudioOutputDevice(m_output), 0);
}

void TestCallManager::makeCallActivatesAndHoldsThePrevious()
{
    KUA::IAccountPtr stranger = m_session.core->CreateAccount(DefaultParams());
    // The account was created by the same core but not added to the manager, and that alone makes
    // MakeCall() return nothing.
    QVERIFY(!m_manager->MakeCall(stranger, QStringLiteral("2002"), false));

    QSignalSpy created(m_manager.data(), &KUA::ICallManager::callCreated);
    QSignalSpy activated(m_manager.data(), &KUA::ICallManager::callActivated);
    QSignalSpy deactivated(m_manager.data(), &KUA::ICallManager::callDeactivated);
    quint64 firstId = 0;
    const KUA::ICallPtr first = Place(QStringLiteral("2002"), &firstId);
    QVERIFY(first);
    QCOMPARE(Sim::Call(firstId).flagB, true);
    QCOMPARE(created.count(), 1);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(m_manager->GetActiveCall(), first);
    QVERIFY(Answer(first, firstId));

    quint64 secondId = 0;
    const KUA::ICallPtr second = Place(QStringLiteral("3003"), &secondId);
    QVERIFY(second);
    // The list keeps the order of creation. The extra parentheses keep the macro from splitting
    // its arguments at the comma inside the braces.
    QCOMPARE(m_manager->GetCalls(), (QList<KUA::ICallPtr> { first, second }));
    QCOMPARE(deactivated.count(), 1);
    QCOMPARE(deactivated.first().first().value<KUA::ICallPtr>(), first);
    QCOMPARE(m_manager->GetActiveCall(), second);
    QTRY_VERIFY(Sim::Call(firstId).localHold); // a talking call is held when it gives way
    // Can be checked without waiting because the line before has already seen the hold take
    // effect.
    QVERIFY(!Sim::Call(firstId).audioInput);

    // Activating the call that is already active counts as success; a null call does not.
    QVERIFY(m_manager->ActivateCall(second));
    QVERIFY(!m_manager->ActivateCall(KUA::ICallPtr()));
}

void TestCallManager::incomingCallsAreAccepted()
{
    quint64 id = 0;
    const KUA::ICallPtr incoming = Offer(&id);
    QVERIFY(incoming);
    // With no other call around, the incoming one becomes active while it is still ringing, before
    // anyone answers.
    QCOMPARE(m_manager->GetActiveCall(), incoming);
    QTRY_COMPARE(Sim::Call(id).state, 6); // accepted: ringing
    QTRY_COMPARE(m_output->generator->Last(), 11); // ringing tone of entry 1
    QCOMPARE(incoming->Answer(false), 0);
    // Created after Answer(), so the test relies on the connection being reported later, from the
    // event loop, and not from inside that call.
    QSignalSpy connected(incoming.data(), &KUA::ICall::connected);
    QVERIFY(WaitFor(connected));

    // A second call while talking rings as call waiting and stays inactive.
    quint64 waitingId = 0;
    const KUA::ICallPtr waiting = Offer(&waitingId);
    QVERIFY(waiting);
    QCOMPARE(m_manager->GetActiveCall(), incoming);
    QTRY_COMPARE(Sim::Call(waitingId).state, 6);
    // 9 is the initial tone of entry 3, the one toneTable() switches off.
    QTRY_COMPARE(m_output->generator->Last(), 9);
}

void TestCallManager::failedAcceptTakesTheCallOut()
{
    Sim::FailNext("call.accept", 480);
    QSignalSpy removed(m_manager.data(), &KUA::ICallManager::callRemoved);
    // Has to be registered before the message is logged. Qt Test also fails the test if the
    // message does not come.
    QTest::ignoreMessage(QtCriticalMsg,
        "CCallManager::OnAccountIncomingCall(): call->Accept() fails with error 480");
    quint64 id = 0;
    const KUA::ICallPtr incoming = Offer(&id);
    // The call is announced although accepting it fails, so listeners see callCreated followed by
    // callRemoved.
    QVERIFY(incoming);
    QCOMPARE(removed.count(), 1);
    QVERIFY(m_manager->GetCalls().isEmpty());
    QCOMPARE(m_manager->GetActiveCall(), incoming); // stays active until another is
}

// Two refusals, first without and then with a delay. In the first case the active call is cleared
// along with the list entry.
void TestCallManager::disconnectedCallsLeaveTheList()
{
    quint64 id = 0;
    const KUA::ICallPtr call = Place(QStringLiteral("2002"), &id);
    QVERIFY(call);
    QSignalSpy removed(m_manager.data(), &KUA::ICallManager::callRemoved);
    QVERIFY(Sim::Refuse(id, 486));
    QVERIFY(WaitFor(removed));
    QVERIFY(m_manager->GetCalls().isEmpty());
    QVERIFY(!m_manager->GetActiveCall());

    // With a delay the call stays listed until the delay is over.
    QCOMPARE(m_manager->SetDisconnectDelay(30), 0);
    quint64 laterId = 0;
    const KUA::ICallPtr later = Place(QStringLiteral("3003"), &laterId);
    QSignalSpy disconnected(later.data(), &KUA::ICall::disconnected);
    QVERIFY(Sim::Refuse(laterId, 603));
    QVERIFY(WaitFor(disconnected));
    QCOMPARE(m_manager->GetCalls(), QList<KUA::ICallPtr> { later });
    // The spy has been counting since the first call, so the second removal brings it to 2.
    QVERIFY(WaitFor(removed, 2));
    QVERIFY(m_manager->GetCalls().isEmpty());
    QCOMPARE(removed.count(), 2);
}

// Three calls end under a limit of 2, so the oldest is dropped and calls 1 and 2 remain. Lowering
// the limit to 1 trims the kept list at once, again from the oldest end, and 0 empties it. The
// setter returns the limit it replaces.
void TestCallManager::endedCallsAreKeptUpToTheLimit()
{
    QCOMPARE(m_manager->SetEndedCallsLimit(2), 0);
    QSignalSpy removed(m_manager.data(), &KUA::ICallManager::callRemoved);
    QList<KUA::ICallPtr> calls;
    for (int i = 0; i < 3; ++i) {
        quint64 id = 0;
        calls << Place(QStringLiteral("200%1").arg(i), &id);
        QVERIFY(Sim::Refuse(id, 486));
        // Waiting for each removal before placing the next call fixes the order in which calls
        // enter the ended list.
        QVERIFY(WaitFor(removed, i + 1));
    }
    QCOMPARE(m_manager->GetEndedCalls(), (QList<KUA::ICallPtr> { calls[1], calls[2] }));
    QCOMPARE(m_manager->SetEndedCallsLimit(1), 2);
    QCOMPARE(m_manager->GetEndedCalls(), QList<KUA::ICallPtr> { calls[2] });
    QCOMPARE(m_manager->SetEndedCallsLimit(0), 1);
    QVERIFY(m_manager->GetEndedCalls().isEmpty());
}

void TestCallManager::maximumOfCalls()
{
    // The initial maximum is 1000. Zero means that no call is allowed at all, not that there is no
    // limit.
    QCOMPARE(m_manager->SetMaximumCalls(0), 1000);
    QTest::ignoreMessage(QtWarningMsg, "CCallManager::AppendCall(): calls count exceeds limit!");
    quint64 id = 0;
    QVERIFY(!Place(QStringLiteral("2002"), &id));
    QVERIFY(m_manager->GetCalls().isEmpty());
    QCOMPARE(m_manager->GetMaximumCalls(), 0);
}

// An event is either a word or a SIP status to refuse with. The number decides the tone: 486 gives
// 16, 503 gives 19, while 404 and 302 share 23. A tone of -1 is expected once audio from the other
// side takes over, with early media or an answer.
void TestCallManager::tonesFollowTheActiveCall_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("tone");
    QTest::newRow("busy") << "486" << 16;
    QTest::newRow("server error") << "503" << 19;
    QTest::newRow("not found") << "404" << 23;
    QTest::newRow("redirected away") << "302" << 23;
    // Ends with the same 486 as the busy row, but flag 3 is set beforehand, and that changes the
    // tone from 16 to 20.
    QTest::newRow("flagged end") << "flag3" << 20;
    QTest::newRow("proceeding") << "proceed" << 8;
    QTest::newRow("alerting") << "alert" << 4;
    QTest::newRow("early media") << "early" << -1;
    QTest::newRow("talking") << "answer" << -1;
}

void TestCallManager::tonesFollowTheActiveCall()
{
    QFETCH(QString, event);
    QFETCH(int, tone);
    m_manager->SetDisconnectDelay(60000); // the ended call stays active while we look
    quint64 id = 0;
    const KUA::ICallPtr call = Place(QStringLiteral("2002"), &id);
    QVERIFY(call);
    QSignalSpy states(call.data(), &KUA::ICall::stateChanged);
    // Placing the call causes a state change of its own. It has to be seen before counting, or it
    // would be mistaken for the effect of the event below.
    QVERIFY(WaitFor(states));
    const int before = states.count();
    bool ok = false;
    if (event == QLatin1String("proceed"))
        ok = Sim::Proceed(id);
    else if (event == QLatin1String("alert"))
        ok = Sim::Alert(id, false);
    else if (event == QLatin1String("early"))
        ok = Sim::Alert(id, true);
    else if (event == QLatin1String("answer"))
        ok = Sim::Answer(id);
    else if (event == QLatin1String("flag3"))
        ok = Sim::SetFlag(id, 3, true) && Sim::Refuse(id, 486);
    else
        ok = Sim::Refuse(id, event.toInt());
    QVERIFY(ok);
    QVERIFY(WaitFor(states, before + 1));
    // Lets events that are still queued run, so that the generator is not read before the manager
    // has reacted.
    Settle();
    QCOMPARE(m_output->generator->Last(), tone);
}

// SetTone() returns the tone it replaces. Entries 9 and -1 lie outside the table: the setter
// answers 0 and stores nothing, which the read of entry 9 confirms.
void TestCallManager::toneTable()
{
    QCOMPARE(m_manager->GetTone(5), 16u);
    QCOMPARE(m_manager->SetTone(9, 77), 0u);
    QCOMPARE(m_manager->GetTone(9), 0u);
    QCOMPARE(m_manager->SetTone(-1, 77), 0u);
    QCOMPARE(m_manager->SetTone(5, 40), 16u);
    QCOMPARE(m_manager->GetTone(5), 40u);

    // Entry 3 set to 0 is never played: the waiting call is only shown.
    QCOMPARE(m_manager->SetTone(3, 0), 9u);
    quint64 id = 0;
    const KUA::ICallPtr talking = Place(QStringLiteral("2002"), &id);
    QVERIFY(Answer(talking, id));
    quint64 waitingId = 0;
    QVERIFY(Offer(&waitingId));
    QTRY_COMPARE(Sim::Call(waitingId).state, 6);
    Settle();
    // The zero must not reach the generator as a tone number. The last value stays at -1, as it is
    // while talking without a waiting call.
    QVERIFY(!m_output->generator->played.contains(0));
    QCOMPARE(m_output->generator->Last(), -1);
}

void TestCallManager::deviceSetters()
{
    // The output of init() is set and owns the tone generator; setting it again is free.
    QCOMPARE(m_output->setDefaultCalls, 1);
    QCOMPARE(m_manager->SetAudioOutputDevice(m_output), 0);
    QCOMPARE(m_output->setDefaultCalls, 1);
    QCOMPARE(m_manager->GetAudioOutputDevice(), m_output);

    QSharedPointer<FakePlainDevice> plain(new FakePlainDevice());
    // A plain device is refused in both directions, and the microphone below is refused as an
    // output, so the kind is checked before anything is replaced.
    QCOMPARE(m_manager->SetAudioInputDevice(plain), KavroSIP::Result::WrongDeviceKind);
    QCOMPARE(m_manager->SetAudioOutputDevice(plain), KavroSIP::Result::WrongDeviceKind);
    QSharedPointer<FakeInputDevice> microphone(new FakeInputDevice(QStringLiteral("Mic")));
    QCOMPARE(m_manager->SetAudioOutputDevice(microphone), KavroSIP::Result::WrongDeviceKind);
    QCOMPARE(m_manager->SetAudioInputDevice(microphone), 0);
    QCOMPARE(m_manager->GetAudioInputDevice(), microphone);

    QSharedPointer<FakeInputDevice> broken(new FakeInputDevice(QStringLiteral("Broken")));
    broken->setDefaultResult = 31;
    // The expected text is compared character for character, so it has to change together with the
    // logged message.
    QTest::ignoreMessage(QtCriticalMsg,
        "CCallManager::SetAudioInputDevice(): Can't set device "
        "\"Broken\" as defaul! Error= 31");
    QCOMPARE(m_manager->SetAudioInputDevice(broken), 31);
    QCOMPARE(m_manager->GetAudioInputDevice(), microphone); // the old one stays

    QSharedPointer<FakeOutputDevice> ringer(new FakeOutputDevice(QStringLiteral("Ringer")));
    // The secondary output is switched on through its own device method; the default output must
    // not be touched by it.
    QCOMPARE(m_manager->SetSecondaryAudioOutputDevice(ringer), 0);
    QCOMPARE(ringer->setSecondaryCalls, 1);
    QCOMPARE(ringer->setDefaultCalls, 0);

    // A null device is accepted and clears the input.
    QCOMPARE(m_manager->SetAudioInputDevice(KUA::IDevicePtr()), 0);
    QVERIFY(!m_manager->GetAudioInputDevice());
}

void TestCallManager::deviceListChangeForgetsDevices()
{
    // The fixture from init() is taken down first, because the fake device manager must be in
    // place before a core and call manager start.
    m_manager.reset();
    m_session.Stop();
    MediaScope media;
    media.adapter->audioManager.reset(new FakeDeviceManager());
    QVERIFY(m_session.Start());
    m_manager = m_session.core->CreateCallManager();
    QSharedPointer<FakeInputDevice> microphone(new FakeInputDevice());
    QCOMPARE(m_manager->SetAudioInputDevice(microphone), 0);
    QCOMPARE(m_manager->SetAudioOutputDevice(m_output), 0);

    // The manager keeps the device manager it listens to; nobody else holds it now.
    const QWeakPointer<FakeDeviceManager> devices = media.adapter->audioManager;
    // Drops the test's own strong reference. If the weak pointer is still valid after this, the
    // call manager is what keeps the object alive.
    media.adapter->audioManager.reset();
    QVERIFY(devices);
    devices.toStrongRef()->ListChanged();
    QVERIFY(!m_manager->GetAudioInputDevice());
    QVERIFY(!m_manager->GetAudioOutputDevice());

    // Destroying the call manager must free the device manager too, which shows that the two do
    // not hold each other.
    m_manager.reset();
    QVERIFY(!devices);
    m_session.Stop();
    media.adapter.reset();
}

// No account is passed: the new call is made from an existing one, becomes its child and takes
// over as active. The parent was talking, so it is put on hold as with an ordinary second call.
void TestCallManager::makeCallFromAnotherCall()
{
    quint64 id = 0;
    const KUA::ICallPtr first = Place(QStringLiteral("2002"), &id);
    QVERIFY(Answer(first, id));
    QVERIFY(!m_manager->MakeCallFrom(KUA::ICallPtr(), QStringLiteral("3003")));

    QSignalSpy created(m_manager.data(), &KUA::ICallManager::callCreated);
    const KUA::ICallPtr child = m_manager->MakeCallFrom(first, QStringLiteral("3003"));
    QVERIFY(child);
    QCOMPARE(child->GetParentCall(), first);
    QCOMPARE(created.count(), 1);
    QCOMPARE(m_manager->GetActiveCall(), child);
    QTRY_VERIFY(Sim::Call(id).localHold);
}

void TestCallManager::removedAccountIsNoLongerHeard()
{
    QVERIFY(m_manager->RemoveAccount(m_session.account));
    QVERIFY(!m_manager->RemoveAccount(m_session.account));
    QCOMPARE(m_manager->GetAccounts().size(), 0);
    // Watches the account itself. Seeing the offer arrive there proves that the missing
    // callCreated comes from the removal and not from an offer that got lost.
    QSignalSpy offered(m_session.account.data(), &KUA::IAccount::incomingCall);
    QSignalSpy created(m_manager.data(), &KUA::ICallManager::callCreated);
    QVERIFY(Sim::OfferIncoming(m_session.AccountId(), Sim::IncomingOffer()));
    QVERIFY(WaitFor(offered));
    // Gives a late reaction time to show up before the test claims that there was none.
    Settle();
    QCOMPARE(created.count(), 0);
    QVERIFY(m_manager->GetCalls().isEmpty());
}

QTEST_GUILESS_MAIN(TestCallManager)
#include "tst_callmanager.moc"
