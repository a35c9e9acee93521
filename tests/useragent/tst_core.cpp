/*
 * Tests the core object from creation to destruction against the simulated stack. Settings made
 * before Initialize() are compared with the configuration record the stack receives, and settings
 * made later with the state of the running core or of a fake media engine. Other tests cover
 * failed starts, the trace path from the stack to a logger handler and a Qt signal, and the
 * process-wide instance pointer. Each test creates its own core, which has to be gone before the
 * check for leftover stack objects.
 */
#include <QtCore/QMutex>
#include <QtTest/QtTest>

#include "fakemedia.h"
#include "support/temphome.h"
#include "uafixture.h"
#include "useragent/core/ccore.h"
#include "useragent/core/iloggerhandler.h"

using namespace uatest;

namespace {

/// Records trace lines and whether they came on the stack's own thread.
class TraceRecorder : public KUA::ILoggerHandler
{
public:
    // May run on the stack's thread while the test reads the results, hence the lock. Level and
    // text are joined with a space, so level 2 gives "2 line for the logger", the same form the
    // signal's lambda builds.
    void OnTraceMessage(int level, QString text) override
    {
        QMutexLocker locker(&mutex);
        lines.append(QString::number(level) + QLatin1Char(' ') + text);
        onStackThread.append(Sim::OnStackThread());
    }
    // Returns a copy made while the lock is held, so the caller can go through it while further
    // lines arrive.
    QStringList Lines()
    {
        QMutexLocker locker(&mutex);
        return lines;
    }
    QList<bool> Threads()
    {
        QMutexLocker locker(&mutex);
        return onStackThread;
    }

private:
    QMutex mutex;
    QStringList lines;
    // Filled together with lines under the same lock, so equal positions belong to the same
    // message.
    QList<bool> onStackThread;
};

} // namespace

class TestCore : public QObject
{
    Q_OBJECT

private slots:
    // Runs each test once per delivery row; traceBridge() reads the row's "threaded" flag.
    void initTestCase_data() { DeliveryRows(); }
    void init()
    {
        UA_REQUIRE_SCRIPTED_WORLD();
        StartWorld();
    }
    void cleanup() { UA_VERIFY_NO_STACK_OBJECTS(); }

    void initializeSendsSettingsAndShutsDown();
    void initializeFailures_data();
    void initializeFailures();
    void secondInitializeKeepsRunningCore();
    void portRanges_data();
    void portRanges();
    void liveSettings();
    void mediaSettingsWithoutEngine();
    void mediaSettingsThroughEngine();
    void traceBridge();
    void instanceRegistration();

private:
    kstest::TempHome m_home;
};

// Follows one core through start, stop, a second start and destruction. All setters run before
// Initialize(), so their effect shows in the record that is sent.
void TestCore::initializeSendsSettingsAndShutsDown()
{
    Sim::SetVersion(5, 6, 7, 8);
    KUA::ICorePtr core = KUA::CoreCreateInstance();
    QSignalSpy order(core.data(), &KUA::ICore::initializing);
    QSignalSpy initialized(core.data(), &KUA::ICore::initialized);
    QVERIFY(core->GetVersion().isEmpty());

    // The surrounding spaces are trimmed before the value is stored; the record holds
    // "Client/1.0".
    QVERIFY(core->SetUserAgent(QStringLiteral("  Client/1.0  ")));
    // Given in reverse and put in order: the record gets port 5000 and a count of 6000 - 5000 =
    // 1000. The count is the difference between the ends, not the number of ports including both.
    core->SetSipPortRange(6000, 5000);
    QVERIFY(core->SetRtpPortRange(20000, 20100));
    QVERIFY(core->SetStunServer(QStringLiteral("stun.pbx.test:3478")));
    core->SetLogLevel(4);
    core->SetStackParameter(6);
    core->SetCreationFlag(true);
    core->SetTransport(1);
    QVERIFY(core->EnableTelephoneEvents(false));
    QVERIFY(core->SetSecondNetworkOption(false));

    QVERIFY(core->Initialize());
    QCOMPARE(order.count(), 1);
    QCOMPARE(initialized.count(), 1);
    QCOMPARE(core->GetVersion(), QStringLiteral("5.6.7.8"));

    // Settings are sent as a single record. Several of its fields are negated, so switching
    // telephone events off has to arrive as true in telephoneEventsOff.
    const KavroSIP::CoreConfig sent = Sim::LastCoreConfig();
    QCOMPARE(sent.size, 120u);
    QVERIFY(sent.reservedZero);
    QCOMPARE(sent.userAgent, std::string("Client/1.0"));
    QCOMPARE(sent.sipPort, 5000);
    QCOMPARE(sent.sipPortCount, 1000);
    QCOMPARE(sent.rtpPort, 20000);
    QCOMPARE(sent.rtpPortCount, 100);
    QCOMPARE(sent.stunServer, std::string("stun.pbx.test:3478"));
    QCOMPARE(sent.logLevel, 4u);
    QCOMPARE(sent.stackParameter, 6u);
    QCOMPARE(sent.creationFlag, 1);
    QCOMPARE(sent.transport, 1u);
    QVERIFY(sent.telephoneEventsOff);
    QCOMPARE(sent.secondNetworkOptionOff, 1);
    // From here on the values were not set above: they are the defaults, with voice detection off,
    // echo cancellation on, jitter buffer -1 and payload type 96.
    QVERIFY(sent.vadOff);
    QVERIFY(!sent.echoCancellationOff);
    QCOMPARE(sent.jitterBuffer, -1);
    QCOMPARE(sent.dtmfPayloadType, 96);
    // True although no logger handler was set: the core registers a logger of its own, which can
    // also feed the traceMessage signal.
    QVERIFY(sent.hasLogger);
    QVERIFY(sent.spareText.empty());

    const quint64 stackCore = Sim::LastCore();
    QVERIFY(Sim::Core(stackCore).running);
    QSignalSpy shutdowning(core.data(), &KUA::ICore::shutdowning);
    QSignalSpy shutdowned(core.data(), &KUA::ICore::shutdowned);
    core->Shutdown();
    QCOMPARE(shutdowning.count(), 1);
    QCOMPARE(shutdowned.count(), 1);
    QVERIFY(core->GetVersion().isEmpty());
    core->Shutdown(); // nothing left to stop
    QCOMPARE(shutdowned.count(), 1);

    // Stored settings go into the next record again.
    QVERIFY(core->Initialize());
    QCOMPARE(Sim::LastCoreConfig().userAgent, std::string("Client/1.0"));
    core.reset(); // the destructor shuts the stack down
}

// Failures 2, 3 and 4 are the core's own codes for the step that failed; the 5 injected at the
// entry point is not passed on. A nonzero code from createCore comes through unchanged, and 0 is
// replaced by 4 so that a failure is not reported as success. The version is known once the
// factory has been obtained, even if creating the core then fails.
void TestCore::initializeFailures_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("injected");
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("versionKnown");
    QTest::newRow("entry point refuses") << "entry" << 5 << 2 << false;
    QTest::newRow("entry point gives no factory") << "entry.null" << 0 << 3 << false;
    QTest::newRow("stack reports its code") << "factory.createCore" << 200013 << 200013 << true;
    QTest::newRow("stack gives no code") << "factory.createCore" << 0 << 4 << true;
}

void TestCore::initializeFailures()
{
    QFETCH(QString, operation);
    QFETCH(int, injected);
    QFETCH(int, failure);
    QFETCH(bool, versionKnown);

    // Arms one failure for the named operation. The first Initialize() uses it up, which is why
    // the second one below can succeed on the same object.
    Sim::FailNext(operation.toStdString(), injected);
    KUA::ICorePtr core = KUA::CoreCreateInstance();
    QSignalSpy failed(core.data(), &KUA::ICore::failed);
    QSignalSpy initialized(core.data(), &KUA::ICore::initialized);
    QVERIFY(!core->Initialize());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toInt(), failure);
    QCOMPARE(initialized.count(), 0);
    QCOMPARE(core->GetVersion().isEmpty(), !versionKnown);
    QVERIFY(!core->GetMediaAdapter());

    // The next attempt works: nothing was left half made.
    QVERIFY(core->Initialize());
}

// A second Initialize() reports failure 1 but must leave the running core alone. The unchanged
// last identifier shows that no second stack core was made.
void TestCore::secondInitializeKeepsRunningCore()
{
    KUA::ICorePtr core = KUA::CoreCreateInstance();
    QVERIFY(core->Initialize());
    const quint64 first = Sim::LastCore();
    QSignalSpy failed(core.data(), &KUA::ICore::failed);
    QVERIFY(!core->Initialize());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toInt(), 1);
    QCOMPARE(Sim::LastCore(), first);
    QVERIFY(Sim::Core(first).running);
}

// Ends are limited to 65535, a zero is replaced by the other end, and the pair is then put in
// order. For 70000 and 0 that gives 65535 twice, a single port. Two zeros stay zero.
void TestCore::portRanges_data()
{
    QTest::addColumn<quint32>("first");
    QTest::addColumn<quint32>("last");
    QTest::addColumn<quint32>("port");
    QTest::addColumn<quint32>("end");
    QTest::newRow("nothing") << 0u << 0u << 0u << 0u;
    QTest::newRow("reversed") << 6000u << 5000u << 5000u << 6000u;
    QTest::newRow("above the port space") << 70000u << 0u << 65535u << 65535u;
    QTest::newRow("lower end zero") << 0u << 5060u << 5060u << 5060u;
    QTest::newRow("ordered") << 5060u << 5070u << 5060u << 5070u;
}

void TestCore::portRanges()
{
    QFETCH(quint32, first);
    QFETCH(quint32, last);
    QFETCH(quint32, port);
    QFETCH(quint32, end);

    KUA::ICorePtr core = KUA::CoreCreateInstance();
    QVERIFY(core->SetSipPortRange(first, last));
    // Start at 1 so that the row expecting 0 and 0 proves that the getter wrote both values.
    quint32 a = 1, b = 1;
    core->GetSipPortRange(&a, &b);
    QCOMPARE(a, port);
    QCOMPARE(b, end);

    QVERIFY(core->SetRtpPortRange(first, last));
    QVERIFY(core->Initialize());
    QCOMPARE(Sim::LastCoreConfig().rtpPort, port);
    // Only the first port and a distance are sent: 5060 to 5070 becomes 10, and a single port
    // becomes 0.
    QCOMPARE(quint32(Sim::LastCoreConfig().rtpPortCount), end - port);
    core->GetRtpPortRange(&a, &b);
    QCOMPARE(a, port);
    QCOMPARE(b, end);
}

// While the core runs, a setter passes its value to the stack straight away, and its return value
// tells whether the stack took it.
void TestCore::liveSettings()
{
    KUA::ICorePtr core = KUA::CoreCreateInstance();
    QVERIFY(core->Initialize());
    const quint64 id = Sim::LastCore();

    QVERIFY(core->SetUserAgent(QStringLiteral("Client/2.0")));
    QCOMPARE(Sim::Core(id).userAgent, std::string("Client/2.0"));
    // Ordering applies to live changes as well: 30010 and 30000 arrive as port 30000 with a count
    // of 10.
    QVERIFY(core->SetRtpPortRange(30010, 30000));
    QCOMPARE(Sim::Core(id).rtpPort, 30000);
    QCOMPARE(Sim::Core(id).rtpPortCount, 10);

    // A refusal keeps the value the core had.
    Sim::FailNext("network.userAgent", 200005);
    QVERIFY(!core->SetUserAgent(QStringLiteral("Other/1.0")));
    QCOMPARE(core->GetUserAgent(), QStringLiteral("Client/2.0"));
    QCOMPARE(Sim::Core(id).userAgent, std::string("Client/2.0"));

    // The stack rejects a header that would break the message.
    QVERIFY(!core->SetUserAgent(QStringLiteral("Bad\r\nX-Injected: 1")));
    QCOMPARE(core->GetUserAgent(), QStringLiteral("Client/2.0"));

    QVERIFY(core->SetNetworkOption(true));
    QVERIFY(core->GetNetworkOption());
    QVERIFY(core->SetSecondNetworkOption(false));
    QVERIFY(!core->GetSecondNetworkOption());
    QCOMPARE(Sim::Core(id).secondOption, 0);
    QVERIFY(core->EnableTelephoneEvents(false));
    QVERIFY(!core->IsTelephoneEventsEnabled());
    QVERIFY(!Sim::Core(id).telephoneEvents);

    // Without the interface nothing can be applied and the getters answer false.
    Sim::HideInterface(KavroSIP::Iid::NetworkSettings);
    QVERIFY(!core->SetStunServer(QStringLiteral("stun.pbx.test:3478")));
    QVERIFY(core->GetStunServer().isEmpty());
    QVERIFY(!core->GetNetworkOption());
    // Made visible again before the remaining step and before the core is destroyed.
    Sim::HideInterface(KavroSIP::Iid::NetworkSettings, false);

    core->SetLogLevel(7);
    QCOMPARE(Sim::Core(id).logLevel, 7u);
    QCOMPARE(core->GetLogLevel(), 7u);
}

void TestCore::mediaSettingsWithoutEngine()
{
    // Set before the core exists, so it finds no engine at any point of the test.
    Sim::SetMediaEngineAvailable(false);
    KUA::ICorePtr core = KUA::CoreCreateInstance();
    QVERIFY(!core->GetMediaAdapter());
    // Defaults without an engine: echo cancellation is on, the other three switches are off.
    QVERIFY(core->GetEchoCancellation());
    QVERIFY(!core->GetVoiceActivityDetection());
    QVERIFY(!core->GetComfortNoise());
    QVERIFY(!core->GetAutomaticGainControl());
    QCOMPARE(core->GetJitterBuffer(), -1);
    QCOMPARE(core->GetDtmfPayloadType(), quint8(96));
    QVERIFY(!core->ApplyVolumeDecrease());
    QVERIFY(!core->RestoreVolume());

    // Stored for the record until there is an engine.
    QVERIFY(core->SetEchoCancellation(false));
    QVERIFY(core->SetVoiceActivityDetection(true));
    QVERIFY(core->SetComfortNoise(true));
    QVERIFY(core->SetJitterBuffer(80));
    QVERIFY(core->SetDtmfPayloadType(101));
    QVERIFY(core->SetAutomaticGainControl(true));
    // Accepted here because it is merely stored for the record. With an engine that lacks a volume
    // control the same call is refused, as mediaSettingsThroughEngine() shows.
    QVERIFY(core->SetVolumeDecreaseLevel(0.25f));
    QVERIFY(core->Initialize());
    QVERIFY(!core->GetMediaAdapter()); // the stack has no media engine
    const KavroSIP::CoreConfig sent = Sim::LastCoreConfig();
    // The first two fields are negated: echo cancellation set to false arrives as true, voice
    // detection set to true arrives as false.
    QVERIFY(sent.echoCancellationOff);
    QVERIFY(!sent.vadOff);
    QCOMPARE(sent.comfortNoise, 1);
    QCOMPARE(sent.jitterBuffer, 80);
    QCOMPARE(sent.dtmfPayloadType, 101);
    QCOMPARE(sent.automaticGainControl, 1);
    QCOMPARE(sent.volumeDecreaseLevel, 0.25f);
}

void TestCore::mediaSettingsThroughEngine()
{
    // Declared before the core, so that it is destroyed after it even when a failed check leaves
    // the test early.
    MediaScope media;
    KUA::ICorePtr core = KUA::CoreCreateInstance();
    QVERIFY(core->Initialize());
    QVERIFY(core->GetMediaAdapter());
    QVERIFY(media.lastEngine);
    QCOMPARE(media.provider.engines, 1); // one engine per running core

    QVERIFY(core->SetEchoCancellation(true));
    QVERIFY(media.adapter->echo);
    QVERIFY(core->GetEchoCancellation());
    QVERIFY(core->SetVoiceActivityDetection(false));
    QVERIFY(!core->GetVoiceActivityDetection());
    // Nobody set this value. The stored default would be -1, so 40 can come just from the engine.
    QCOMPARE(core->GetJitterBuffer(), 40); // read from the engine
    QVERIFY(core->SetDtmfPayloadType(110));
    QCOMPARE(media.adapter->payloadType, quint8(110));
    core->SetMediaOption(true);
    QVERIFY(media.adapter->mediaOption);

    // A refusing engine changes nothing.
    media.adapter->result = 7;
    QVERIFY(!core->SetComfortNoise(false));
    QVERIFY(media.adapter->comfortNoise);
    media.adapter->result = 0;

    // Volume decrease needs the engine's volume control.
    QVERIFY(!core->SetVolumeDecreaseLevel(0.5f));
    // The refused level must not be remembered either.
    QCOMPARE(core->GetVolumeDecreaseLevel(), 0.0f);
    QVERIFY(!core->ApplyVolumeDecrease());
    media.adapter->volume.reset(new FakeVolumeControl());
    QVERIFY(core->SetVolumeDecreaseLevel(0.5f));
    QCOMPARE(core->GetVolumeDecreaseLevel(), 0.5f);
    QCOMPARE(media.adapter->volume->level, 0.5f);
    QVERIFY(core->ApplyVolumeDecrease());
    QVERIFY(core->RestoreVolume());
    // One decrease was applied and restoring did not count as another. Below, a nonzero result
    // from the control makes RestoreVolume() report failure.
    QCOMPARE(media.adapter->volume->decreases, 1);
    media.adapter->volume->result = 9;
    QVERIFY(!core->RestoreVolume());

    core->Shutdown();
    QVERIFY(!core->GetMediaAdapter());
    core.reset();
    media.adapter.reset();
}

void TestCore::traceBridge()
{
    // Declared before the core because the core gets a bare pointer to it; it has to outlive the
    // core.
    TraceRecorder recorder;
    KUA::ICorePtr core = KUA::CoreCreateInstance();
    core->SetLogLevel(4);
    core->SetLoggerHandler(&recorder);
    // Received as the engine receives it: on this thread, queued when the stack's own
    // thread emits.
    QStringList traced;
    // Passing this as context makes Qt run the lambda on the test's thread, so the list needs no
    // lock. The handler is called directly on the emitting thread and does need one.
    connect(core.data(), &KUA::ICore::traceMessage, this,
        [&traced](int level, QString text) { traced << QString::number(level) + ' ' + text; });
    QVERIFY(core->Initialize());
    const quint64 id = Sim::LastCore();

    // With the log level at 4, a line of level 2 passes and one of level 6 is filtered out before
    // it reaches either receiver.
    QVERIFY(Sim::Trace(id, 2, "line for the logger"));
    QVERIFY(Sim::Trace(id, 6, "too detailed"));
    QTRY_VERIFY(traced.contains(QStringLiteral("2 line for the logger")));
    // Queued lines may still be on their way. The comparison below needs them all, in the same
    // order as the handler saw them.
    Settle();
    const QStringList lines = recorder.Lines();
    QCOMPARE(traced, lines);
    QVERIFY(!lines.join('|').contains(QStringLiteral("too detailed")));
    // In a threaded row the handler must have been called on the stack's thread for each line,
    // otherwise for none.
    QFETCH_GLOBAL(bool, threaded);
    for (bool onStack : recorder.Threads())
        QCOMPARE(onStack, threaded);

    // Without a handler the signal still carries the line.
    core->SetLoggerHandler(nullptr);
    QVERIFY(Sim::Trace(id, 1, "second"));
    QTRY_COMPARE(traced.size(), lines.size() + 1);
    QCOMPARE(traced.last(), QStringLiteral("1 second"));
    QCOMPARE(recorder.Lines().size(), lines.size());
    // The lambda writes to a local list that is destroyed before the core, whose shutdown could
    // still produce trace lines.
    core->disconnect(this);
}

// The setter returns the instance registered before: nothing at first, then the first core, even
// when that same core is set again.
void TestCore::instanceRegistration()
{
    QVERIFY(!KUA::CoreGetInstance());
    KUA::ICorePtr first = KUA::CoreCreateInstance();
    KUA::ICorePtr second = KUA::CoreCreateInstance();
    QVERIFY(!KUA::CoreSetInstance(first));
    QCOMPARE(KUA::CoreGetInstance(), first);
    QCOMPARE(KUA::CoreSetInstance(first), first);
    QCOMPARE(KUA::CoreSetInstance(second), first);
    QCOMPARE(KUA::CoreGetInstance(), second);
    // Drops the last strong pointer to the registered core, after which the getter has to answer
    // null instead of a dangling pointer.
    second.reset();
    QVERIFY(!KUA::CoreGetInstance()); // the registration does not keep it alive
}

QTEST_GUILESS_MAIN(TestCore)
#include "tst_core.moc"
