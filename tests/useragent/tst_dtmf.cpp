/*
 * Dials digits on a connected call and checks the order, mode and result reported for each, and
 * which digits really went out. The tests run on the simulated stack or over a network with a
 * registrar and a far end that answers; Sent hides that difference. Dial returns once the digits
 * are accepted, and the outcome of each follows in a digitDialed signal, so tests place their spy
 * before dialing. Tests that need the stack to report busy on cue run on the simulated one only.
 */
#include <thread>

#include <QtTest/QtTest>

#include "support/temphome.h"
#include "uanetwork.h"
#include "useragent/call/ccall.h"

using namespace uatest;

class TestDtmf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { DeliveryRows(); }
    void initTestCase()
    {
        // The simulated stack needs no registrar; without one over the network, the skip here
        // applies to the whole class.
        if (!OverNetwork())
            return;
        if (!kstest::fakes::SipRegistrar::isInstalled())
            QSKIP("kamailio is not installed");
        QVERIFY2(m_registrar.start(), qPrintable(m_registrar.errorString()));
    }
    void init();
    void cleanup()
    {
        // The call goes before its session. The far end's digits are cleared because the same
        // object serves the next test.
        m_call.reset();
        m_session.Stop();
        m_far.Stop();
        m_farDigits.clear();
        UA_VERIFY_NO_STACK_OBJECTS();
    }

    void digitsGoOutInOrder_data();
    void digitsGoOutInOrder();
    void busyDigitIsRetried();
    void busyRetriesAreCapped();
    void failedDigitDoesNotStopTheRest();
    void stopDialDropsWaitingDigits();
    void dialFromAnotherThread();
    void dialBeforeConnected();

private:
    /// The digits that went out: over the network those the far end received (count of
    /// them, once they came), else the stack's record.
    QString Sent(int count)
    {
        if (OverNetwork()) {
            // Waits at most ten seconds while keeping the event loop running, which the arriving
            // digits need. On timeout it returns what came, so the caller's comparison fails and
            // shows it.
            QDeadlineTimer deadline(10000);
            while (m_farDigits.size() < count && !deadline.hasExpired())
                QTest::qWait(10);
            return m_farDigits;
        }
        QString digits;
        for (const auto &[digit, mode] : Sim::Call(m_id).digits)
            digits += QLatin1Char(digit);
        return digits;
    }

    kstest::TempHome m_home;
    Session m_session;
    KUA::ICallPtr m_call;
    quint64 m_id = 0;
    // The network's side (over the network back end only).
    kstest::fakes::SipRegistrar m_registrar { { NetworkAccount("1001"), NetworkAccount("2002") },
        QStringLiteral("pbx.test") };
    FarEnd m_far;
    QString m_farDigits;
};

// Leaves each test with a connected outgoing call. The far end is started before the call is made,
// so that it is there to receive it.
void TestDtmf::init()
{
    StartWorld();
    if (OverNetwork()) {
        m_session.params = NetworkParams(m_registrar, QStringLiteral("1001"));
        QVERIFY(m_far.Start(m_registrar, QStringLiteral("2002")));
    }
    QVERIFY(m_session.Start());
    QVERIFY(m_session.Register());
    m_call = m_session.account->MakeCall(QStringLiteral("2002"), false, true);
    QVERIFY(m_call);
    m_id = Sim::LastCall();
    // Created before either side answers, or the signal could come before anyone listens.
    QSignalSpy connected(m_call.data(), &KUA::ICall::connected);
    if (OverNetwork()) {
        const KUA::ICallPtr far = m_far.WaitForCall();
        QVERIFY(far);
        // Connected before the answer, so no digit can arrive unheard.
        connect(far.data(), &KUA::ICall::dtmfDigit, this,
            [this](int ascii) { m_farDigits += QLatin1Char(char(ascii)); });
        QCOMPARE(far->Answer(false), 0);
    } else {
        QVERIFY(Sim::Answer(m_id));
    }
    QVERIFY(WaitFor(connected));
}

// A comma is not sent or reported: "1,2" yields two signals and "12" at the far end. Zero and
// negative pauses are accepted.
void TestDtmf::digitsGoOutInOrder_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("pause");
    QTest::addColumn<QString>("sent");
    QTest::newRow("paced") << "12#*" << 0 << 5 << "12#*";
    QTest::newRow("default pause") << "90" << 1 << 0 << "90";
    QTest::newRow("negative pause") << "7" << 2 << -4 << "7";
    QTest::newRow("comma waits") << "1,2" << 0 << 5 << "12";
}

void TestDtmf::digitsGoOutInOrder()
{
    QFETCH(QString, digits);
    QFETCH(int, mode);
    QFETCH(int, pause);
    QFETCH(QString, sent);

    QSignalSpy dialed(m_call.data(), &KUA::ICall::digitDialed);
    QCOMPARE(m_call->Dial(digits, mode, pause), 0);
    QVERIFY(WaitFor(dialed, sent.size()));
    // Each signal carries the character code, the mode and the result, so '1' in mode 0 gives 49,
    // 0, 0.
    for (int i = 0; i < sent.size(); ++i)
        QCOMPARE(dialed.at(i), (QList<QVariant> { int(sent.at(i).toLatin1()), mode, 0 }));
    QCOMPARE(Sent(sent.size()), sent);
    if (OverNetwork())
        return;
    for (const auto &[digit, sentMode] : Sim::Call(m_id).digits)
        QCOMPARE(sentMode, mode); // passed on unchanged
}

void TestDtmf::busyDigitIsRetried()
{
    UA_SCRIPTED_ONLY("a stack that reports busy on cue");
    // The '5' is turned down three times and goes out on the fourth attempt; '6' then finds the
    // stack free.
    QVERIFY(Sim::SetDtmfBusy(m_id, 3));
    QSignalSpy dialed(m_call.data(), &KUA::ICall::digitDialed);
    QCOMPARE(m_call->Dial(QStringLiteral("56"), 0, 2), 0);
    QVERIFY(WaitFor(dialed, 2));
    // Nothing is reported while the stack is busy; each digit is reported once.
    QCOMPARE(dialed.at(0), (QList<QVariant> { int('5'), 0, 0 }));
    QCOMPARE(dialed.at(1), (QList<QVariant> { int('6'), 0, 0 }));
    QCOMPARE(Sent(2), QStringLiteral("56"));
}

void TestDtmf::busyRetriesAreCapped()
{
    UA_SCRIPTED_ONLY("a stack that reports busy on cue");
    // Busy for the first attempt and every retry of the first digit, then free again.
    QVERIFY(Sim::SetDtmfBusy(m_id, KUA::CCall::MaxDtmfBusyRetries + 1));
    QSignalSpy dialed(m_call.data(), &KUA::ICall::digitDialed);
    QCOMPARE(m_call->Dial(QStringLiteral("58"), 0, 1), 0);
    QVERIFY(WaitFor(dialed, 2));
    QCOMPARE(dialed.at(0), (QList<QVariant> { int('5'), 0, KavroSIP::Result::Busy }));
    QCOMPARE(dialed.at(1), (QList<QVariant> { int('8'), 0, 0 }));
    QCOMPARE(Sent(1), QStringLiteral("8"));
}

void TestDtmf::failedDigitDoesNotStopTheRest()
{
    QSignalSpy dialed(m_call.data(), &KUA::ICall::digitDialed);
    // An unusable character is reported with its error, and the long pause applies only after a
    // digit that was sent.
    QCOMPARE(m_call->Dial(QStringLiteral("x4"), 0, 10000), 0);
    QVERIFY(WaitFor(dialed, 2)); // the second goes out at once, not after the pause
    QCOMPARE(dialed.at(0), (QList<QVariant> { int('x'), 0, KavroSIP::Result::InvalidArgument }));
    QCOMPARE(dialed.at(1), (QList<QVariant> { int('4'), 0, 0 }));
}

void TestDtmf::stopDialDropsWaitingDigits()
{
    QSignalSpy dialed(m_call.data(), &KUA::ICall::digitDialed);
    // The long pause keeps '2' and '3' in the queue after '1' has gone out, so StopDial has
    // something to drop.
    QCOMPARE(m_call->Dial(QStringLiteral("123"), 0, 60000), 0);
    QVERIFY(WaitFor(dialed));
    m_call->StopDial();
    // With the queue and its timer gone a new digit goes out at once.
    QCOMPARE(m_call->Dial(QStringLiteral("9"), 0, 5), 0);
    QVERIFY(WaitFor(dialed, 2));
    QCOMPARE(dialed.at(1).first().toInt(), int('9'));
    QCOMPARE(Sent(2), QStringLiteral("19"));
}

void TestDtmf::dialFromAnotherThread()
{
    QSignalSpy dialed(m_call.data(), &KUA::ICall::digitDialed);
    QThread *caller = nullptr;
    connect(
        m_call.data(), &KUA::ICall::digitDialed, this,
        [&caller] { caller = QThread::currentThread(); }, Qt::DirectConnection);
    int result = -1;
    // Joining blocks this thread, which is the call's own, so Dial has to return without waiting
    // for it. The join also makes reading the result here well defined.
    std::thread other([&] { result = m_call->Dial(QStringLiteral("3"), 0, 5); });
    other.join();
    QCOMPARE(result, 0);
    QVERIFY(WaitFor(dialed));
    QCOMPARE(caller, QThread::currentThread()); // sent on the call's own thread
    // The lambda refers to a local variable, and the call outlives this function.
    m_call->disconnect(this);
}

void TestDtmf::dialBeforeConnected()
{
    // A second call that nobody answers here. Dial still accepts the digit with 0; the refusal
    // arrives in the signal as InvalidState.
    KUA::ICallPtr early = m_session.account->MakeCall(QStringLiteral("3003"), false, true);
    QVERIFY(early);
    QSignalSpy dialed(early.data(), &KUA::ICall::digitDialed);
    QCOMPARE(early->Dial(QStringLiteral("1"), 0, 5), 0);
    QVERIFY(WaitFor(dialed));
    QCOMPARE(dialed.first(), (QList<QVariant> { int('1'), 0, KavroSIP::Result::InvalidState }));
}

QTEST_GUILESS_MAIN(TestDtmf)
#include "tst_dtmf.moc"
