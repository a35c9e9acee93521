/*
 * Checks the wrappers around call and recording data, and the two event handlers that turn stack
 * callbacks into Qt signals. The data tests fill a plain simulation record, have MakeInfo or
 * MakeRecord turn it into a stack object, wrap that object and read it back through getters or a
 * string map. The handler tests call the raw callback interface directly, so they start no core
 * and no account. The simulation is reset before a test function or data row runs, and a check for
 * leftover stack objects follows it.
 */
#include <QtTest/QtTest>

#include "sim/simcallinfo.h"
#include "sim/simcallrecordinfo.h"
#include "uafixture.h"
#include "useragent/account/caccounteventhandler.h"
#include "useragent/call/ccalleventhandler.h"
#include "useragent/callinfo/ccallinfo.h"
#include "useragent/callinfo/ccallrecordinfo.h"

using namespace uatest;

namespace {

// Nothing here releases the created object, so the returned wrapper has to take over its
// reference. The cast picks the interface pointer that is adopted.
KavroSIPAdapter::ICallInfo MakeInfo(const Sim::CallInfoData &data)
{
    return KavroSIPAdapter::ICallInfo::Adopt(
        static_cast<KavroSIP::ICallInfo *>(KavroSIP::Sim::SimCallInfo::Create(data)));
}

KavroSIPAdapter::ICallRecordInfo MakeRecord(const Sim::CallRecordData &data)
{
    return KavroSIPAdapter::ICallRecordInfo::Adopt(
        static_cast<KavroSIP::ICallRecordInfo *>(KavroSIP::Sim::SimCallRecordInfo::Create(data)));
}

} // namespace

class TestCallInfo : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so an object or
    // setting scripted for one row cannot reach the next.
    void init()
    {
        UA_REQUIRE_SCRIPTED_WORLD();
        Sim::Reset();
    }
    // Runs after the test function has returned. Its local wrappers and handlers are gone by then,
    // so a stack object still counted here points to a reference that was kept.
    void cleanup() { UA_VERIFY_NO_STACK_OBJECTS(); }

    void callInfoMap();
    void callInfoStateNames_data();
    void callInfoStateNames();
    void emptyWrappers();
    void recordMap_data();
    void recordMap();
    void callHandlerTurnsCallbacksIntoSignals();
    void callHandlerAttributes_data();
    void callHandlerAttributes();
    void accountHandlerAnswersItsVersions();
};

// Display names go in as markup and come out as plain text: "<b>Me</b>" loses its tags and "Tom
// &amp; Jerry" gets its ampersand back. The contact must keep its angle brackets, so the same
// cleaning must not be applied to it.
void TestCallInfo::callInfoMap()
{
    Sim::CallInfoData data;
    data.callId = "c-1@pbx.test";
    data.switchId = "sw-1";
    data.state = 8;
    data.direction = 2;
    data.localUri = "sip:1001@pbx.test";
    data.localContact = "<sip:1001@127.0.0.1>";
    data.localName = "1001";
    data.localDisplay = "<b>Me</b>";
    // No remoteContact is set in this record; the last two checks depend on that gap.
    data.remoteUri = "sip:2002@pbx.test";
    data.remoteName = "2002";
    data.remoteDisplay = "Tom &amp; Jerry";
    const KUA::ICallInfoPtr info = KUA::CCallInfo::Create(MakeInfo(data));
    QCOMPARE(info->GetRemoteDisplay(), QStringLiteral("Tom & Jerry"));
    QCOMPARE(info->GetLocalDisplay(), QStringLiteral("Me"));
    const QMap<QString, QString> map = info->ToMap();
    // Pins the size of the key set. Adding or dropping a key in ToMap() changes this count and the
    // same count in emptyWrappers().
    QCOMPARE(map.size(), 14);
    // The record above sets no status, and an empty wrapper gives 200 as well.
    QCOMPARE(map.value("status-code"), QStringLiteral("200"));
    QCOMPARE(map.value("status-text"), QStringLiteral("OK"));
    QCOMPARE(map.value("call-id"), QStringLiteral("c-1@pbx.test"));
    QCOMPARE(map.value("switch-id"), QStringLiteral("sw-1"));
    QCOMPARE(map.value("state"), QStringLiteral("Connected"));
    QCOMPARE(map.value("direction"), QStringLiteral("outbound"));
    QCOMPARE(map.value("local-contact"), QStringLiteral("<sip:1001@127.0.0.1>"));
    QCOMPARE(map.value("remote-display"), QStringLiteral("Tom & Jerry"));
    // Both checks are needed: QMap::value() also returns an empty string for a missing key, so the
    // emptiness check alone would pass without the entry.
    QVERIFY(map.contains("remote-contact"));
    QVERIFY(map.value("remote-contact").isEmpty()); // a null text reads as empty
}

// The named codes are not contiguous. Rows 4 and 17 hold the fallback in place: a code without a
// name gives "Unknown", not an empty text.
void TestCallInfo::callInfoStateNames_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "Disconnected";
    QTest::newRow("2") << 2 << "Proceeding";
    QTest::newRow("3") << 3 << "Alerting";
    QTest::newRow("4 has no name here") << 4 << "Unknown";
    QTest::newRow("8") << 8 << "Connected";
    QTest::newRow("15") << 15 << "Idle";
    QTest::newRow("16") << 16 << "Trying";
    QTest::newRow("17") << 17 << "Unknown";
}

void TestCallInfo::callInfoStateNames()
{
    QFETCH(int, state);
    QFETCH(QString, name);
    Sim::CallInfoData data;
    data.state = state;
    // Direction 1 reads as inbound whatever the state is; callInfoMap() covers 2, outbound.
    data.direction = 1;
    const KUA::ICallInfoPtr info = KUA::CCallInfo::Create(MakeInfo(data));
    QCOMPARE(info->GetCallStateName(), name);
    QCOMPARE(info->ToMap().value("direction"), QStringLiteral("inbound"));
}

// Default-constructed adapters hold no stack object. The call map still has all its keys then,
// with neutral values, while the record map shrinks to the keys that do not depend on a recording
// state.
void TestCallInfo::emptyWrappers()
{
    const KUA::ICallInfoPtr info = KUA::CCallInfo::Create(KavroSIPAdapter::ICallInfo());
    const QMap<QString, QString> map = info->ToMap();
    QCOMPARE(map.size(), 14);
    QCOMPARE(map.value("status-code"), QStringLiteral("200"));
    QCOMPARE(map.value("state"), QStringLiteral("Unknown"));
    QCOMPARE(map.value("direction"), QStringLiteral("unknown"));
    QVERIFY(map.value("call-id").isEmpty());
    QCOMPARE(info->GetCallState(), 0);

    const KUA::ICallRecordInfoPtr record =
        KUA::CCallRecordInfo::Create(KavroSIPAdapter::ICallRecordInfo());
    // An empty record reports 504 from the getter, yet its map has three entries and "record" is
    // not among them, so the code does not make it look like a failed recording.
    QCOMPARE(record->GetErrorCode(), 504);
    QCOMPARE(record->GetTargets(), 0);
    const QMap<QString, QString> recordMap = record->ToMap();
    QVERIFY(!recordMap.contains("record"));
    QCOMPARE(recordMap.value("executor"), QStringLiteral("undefined"));
    QCOMPARE(recordMap.size(), 3);
}

// The targets value is read as bits: 1 gives database=yes and email=no, 3 gives yes for both. The
// two keys show up just for state 1, so the stopped row lacks them although its targets are 3.
// Executors 1, 2 and 3 have names, and 7 falls back to "undefined".
void TestCallInfo::recordMap_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("targets");
    QTest::addColumn<int>("executor");
    QTest::addColumn<QStringList>("expected"); // key=value, in key order
    QTest::newRow("started everywhere")
        << 1 << 3 << 1
        << QStringList { "call-id=c-9", "database=yes", "email=yes", "executor=command",
               "record=started", "switch-id=s-9" };
    QTest::newRow("started in the database")
        << 1 << 1 << 2
        << QStringList { "call-id=c-9", "database=yes", "email=no", "executor=order",
               "record=started", "switch-id=s-9" };
    QTest::newRow("stopped") << 2 << 3 << 3
                             << QStringList { "call-id=c-9", "executor=manual", "record=stopped",
                                    "switch-id=s-9" };
    QTest::newRow("failed") << 3 << 0 << 7
                            << QStringList { "call-id=c-9", "error=409",
                                   "error-text=rmrAlreadyStarted", "executor=undefined",
                                   "record=failed", "switch-id=s-9" };
    // A state outside 1 to 3 leaves out the "record" key and keeps the identifiers and the
    // executor.
    QTest::newRow("state 0") << 0 << 3 << 1
                             << QStringList { "call-id=c-9", "executor=command", "switch-id=s-9" };
    QTest::newRow("state 4") << 4 << 3 << 1
                             << QStringList { "call-id=c-9", "executor=command", "switch-id=s-9" };
}

void TestCallInfo::recordMap()
{
    QFETCH(int, state);
    QFETCH(int, targets);
    QFETCH(int, executor);
    QFETCH(QStringList, expected);
    Sim::CallRecordData data;
    data.callId = "c-9";
    data.switchId = "s-9";
    data.recordState = state;
    data.targets = targets;
    data.executor = executor;
    // The error is filled in for all rows, so the rows other than "failed" also prove that it
    // stays out of the map unless the state is 3.
    data.errorCode = 409;
    data.errorText = "rmrAlreadyStarted";
    const KUA::ICallRecordInfoPtr record = KUA::CCallRecordInfo::Create(MakeRecord(data));
    QStringList actual;
    const QMap<QString, QString> map = record->ToMap();
    // QMap iterates in ascending key order, which makes the list comparable with the sorted
    // expectation. Comparing whole lists catches surplus keys as well as missing ones.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        actual << it.key() + QLatin1Char('=') + it.value();
    QCOMPARE(actual, expected);
}

void TestCallInfo::callHandlerTurnsCallbacksIntoSignals()
{
    KavroSIPAdapter::CCallEventHandler handler;
    KavroSIP::ICall::IEventHandler *callbacks = handler.Interface();
    // The handler is a local object of this test, so Release() must not delete it. Both counting
    // calls answer 0.
    QCOMPARE(callbacks->AddRef(), 0u);
    QCOMPARE(callbacks->Release(), 0u);
    QVERIFY(!callbacks->QueryInterface(KavroSIP::Iid::Call2));

    QSignalSpy states(&handler, &KavroSIPAdapter::CCallEventHandler::stateChanged);
    callbacks->OnStateChanged(nullptr);
    QCOMPARE(states.count(), 1);
    // A null call from the stack still produces the signal, carrying an empty wrapper; slots have
    // to check IsNull().
    QVERIFY(states.first().first().value<KavroSIPAdapter::ICall>().IsNull());

    QSignalSpy redirection(&handler, &KavroSIPAdapter::CCallEventHandler::redirection);
    // Starts at a value no answer is expected to have, so the check below proves that the handler
    // wrote to it.
    int32_t answer = -7;
    callbacks->OnRedirection(nullptr, nullptr, &answer);
    QCOMPARE(answer, KavroSIP::RedirectDontFollow);
    QCOMPARE(redirection.count(), 1);
    // Argument 0 is the call and argument 1 the target; a null target arrives as an empty string.
    QVERIFY(redirection.first().at(1).toString().isEmpty());
    callbacks->OnRedirection(nullptr, "sip:3003@pbx.test", nullptr); // no answer to write
    QCOMPARE(redirection.last().at(1).toString(), QStringLiteral("sip:3003@pbx.test"));

    QSignalSpy audio(&handler, &KavroSIPAdapter::CCallEventHandler::audioActive);
    QSignalSpy dtmf(&handler, &KavroSIPAdapter::CCallEventHandler::dtmfDigit);
    callbacks->OnAudioActive(nullptr, true, false);
    callbacks->OnDtmfDigit(nullptr, '*');
    QCOMPARE(audio.first().at(1).toBool(), true);
    QCOMPARE(audio.first().at(2).toBool(), false);
    // The digit travels as its character code, so '*' arrives as 42.
    QCOMPARE(dtmf.first().at(1).toInt(), int('*'));
}

// An empty signal name means that none of the three signals may fire. Kinds 3 and -1 sit just
// outside the known range of 0 to 2.
void TestCallInfo::callHandlerAttributes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("signal");
    QTest::newRow("switch call id") << 0 << "switch";
    QTest::newRow("context id") << 1 << "context";
    QTest::newRow("participant id") << 2 << "participant";
    QTest::newRow("kind 3") << 3 << "";
    QTest::newRow("negative kind") << -1 << "";
}

void TestCallInfo::callHandlerAttributes()
{
    QFETCH(int, kind);
    QFETCH(QString, signal);
    KavroSIPAdapter::CCallEventHandler handler;
    QSignalSpy switchId(&handler, &KavroSIPAdapter::CCallEventHandler::switchCallIdChanged);
    QSignalSpy contextId(&handler, &KavroSIPAdapter::CCallEventHandler::contextIdChanged);
    QSignalSpy participant(&handler, &KavroSIPAdapter::CCallEventHandler::participantUuidChanged);
    handler.Interface()->OnAttribute(nullptr, kind, "value-1");
    // All three spies are compared in each row, so a value sent through the wrong signal fails as
    // clearly as one that is not sent.
    QCOMPARE(switchId.count(), signal == QLatin1String("switch") ? 1 : 0);
    QCOMPARE(contextId.count(), signal == QLatin1String("context") ? 1 : 0);
    QCOMPARE(participant.count(), signal == QLatin1String("participant") ? 1 : 0);
    for (QSignalSpy *spy : { &switchId, &contextId, &participant }) {
        // Calling first() on an empty list is not allowed, hence the guard for the spies that are
        // meant to stay silent.
        if (!spy->isEmpty())
            QCOMPARE(spy->first().at(1).toString(), QStringLiteral("value-1"));
    }
}

void TestCallInfo::accountHandlerAnswersItsVersions()
{
    KavroSIPAdapter::CAccountEventHandler handler;
    KavroSIP::IReference *base = handler.Interface();
    for (const char *iid : { KavroSIP::Iid::AccountEventHandler2,
             KavroSIP::Iid::AccountEventHandler3, KavroSIP::Iid::AccountEventHandler4 }) {
        // The same pointer has to come back for versions 2, 3 and 4, since one object serves them
        // all.
        QCOMPARE(base->QueryInterface(iid), base);
        // The identifiers are compared without regard to case.
        QCOMPARE(base->QueryInterface(QByteArray(iid).toLower().constData()), base);
    }
    QVERIFY(!base->QueryInterface(KavroSIP::Iid::Call2));
    QCOMPARE(base->AddRef(), 0u);
    QCOMPARE(base->Release(), 0u);

    QSignalSpy presence(&handler, &KavroSIPAdapter::CAccountEventHandler::presenceUpdated);
    // The null account and null text must be tolerated: the text becomes empty and the number 3
    // passes through unchanged.
    handler.Interface()->OnPresenceUpdated(nullptr, nullptr, 3);
    QCOMPARE(presence.count(), 1);
    QVERIFY(presence.first().at(1).toString().isEmpty());
    QCOMPARE(presence.first().at(2).toInt(), 3);
}

QTEST_GUILESS_MAIN(TestCallInfo)
#include "tst_callinfo.moc"
