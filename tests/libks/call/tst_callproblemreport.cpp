/*
 * Builds call problem reports from hand-made inputs and checks the JSON text that comes back,
 * mostly one section at a time through Parse and Section. History supplies a fixed list of five
 * calls from which the report has to pick one, so the position and context of each call there
 * matter to the expected rows. The transport and codec tests are table-driven, with a _data slot
 * feeding the slot of the same name. The last test covers the ordering step that hands the calls
 * over newest first.
 */
#include "callhistoryfixture.h"

#include "kschat/kschattesting.h"
#include "libks/call/calllogwatcher.h"
#include "libks/call/callproblemreport.h"
#include "support/temphome.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace callhistory;
using namespace ks::gui::callcard;
using ks::chat::IMessagePtrList;

namespace {

// Text that is not a JSON object gives an empty object, so a malformed report fails in the
// comparisons that follow.
QJsonObject Parse(const QString &report)
{
    return QJsonDocument::fromJson(report.toUtf8()).object();
}

// A missing section also gives an empty object. Its values are then undefined, not null, so an
// isNull() check on the result fails for an absent key and passes only for an explicit null.
QJsonObject Section(const QString &report, const char *name)
{
    return Parse(report).value(QLatin1String(name)).toObject();
}

/// Newest first: a video meeting, a conference, then ordinary calls of contexts 11 and 22
/// and one without a context.
IMessagePtrList History()
{
    CallSpec meeting;
    meeting.sid = QStringLiteral("vcs");
    // Shares context 22 with the conference and with c22 below, so a lookup by context alone would
    // stop at this newer meeting.
    meeting.contextId = 22;
    meeting.extra.insert(QStringLiteral("vcs"), QJsonObject { { QStringLiteral("state"), 2 } });
    CallSpec conference;
    conference.sid = QStringLiteral("conf");
    conference.minutesBefore = 1;
    conference.contextId = 22;
    conference.extra.insert(QStringLiteral("conference"), true);
    CallSpec eleven;
    eleven.sid = QStringLiteral("c11");
    // The minutes grow by one from call to call, which keeps the times in step with the list
    // order. A call added in between needs both adjusted.
    eleven.minutesBefore = 2;
    eleven.contextId = 11;
    eleven.extra = QJsonObject { { QStringLiteral("switchId"), 5 },
        { QStringLiteral("leftCallId"), QStringLiteral("L11") },
        { QStringLiteral("rightCallId"), QStringLiteral("R11") } };
    CallSpec twentyTwo;
    twentyTwo.sid = QStringLiteral("c22");
    twentyTwo.minutesBefore = 3;
    twentyTwo.contextId = 22;
    // There is no rightCallId here on purpose: the report for this call has to show callIdRight as
    // null.
    twentyTwo.extra = QJsonObject { { QStringLiteral("switchId"), 7 },
        { QStringLiteral("leftCallId"), QStringLiteral("L22") } };
    CallSpec none;
    none.sid = QStringLiteral("c0");
    none.minutesBefore = 4;
    // Positions count: c11 must stay the first ordinary call, because it is the expected fallback,
    // and c0 must stay at index 4, where a test cuts it out with mid(4).
    return { MakeCall(meeting), MakeCall(conference), MakeCall(eleven), MakeCall(twentyTwo),
        MakeCall(none) };
}

} // namespace

class TestCallProblemReport : public QObject
{
    Q_OBJECT

private slots:
    void describesTheUserAndSettingsWithoutACall();
    void namesTheTransportInUse_data();
    void namesTheTransportInUse();
    void describesTheCallOfTheLastCodec_data();
    void describesTheCallOfTheLastCodec();
    void takesTheHistoryNewestFirst();
};

void TestCallProblemReport::describesTheUserAndSettingsWithoutACall()
{
    // Declared first so that it is destroyed last, after the session whose directory lies inside
    // it.
    kstest::TempHome home;
    ks::chat::test::Controller service;
    service.Reset();
    service.AddAccount(kschattest::Alice());
    const auto session = kschattest::MakeSession(home.path() + QStringLiteral("/report"));
    QVERIFY(kschattest::LogIn(session, kschattest::Alice()));
    // The profile arrives after the login, so the test runs the event loop until the product id is
    // there. A report made earlier could lack the id compared below.
    QTRY_VERIFY(session->GetProfile() && !session->GetProfile()->GetProductId().isEmpty());

    CallProblemReportInput input;
    input.session = session;
    input.deviceId = QStringLiteral("device-guid");
    input.sipId = QStringLiteral("alice@sip.invalid");
    input.coreTransport = 1;
    input.useOutboundProxy = false;
    input.outboundProxyPort = 5070; // stored, but the proxy is off
    const QString report = MakeCallProblemReport(input);

    QVERIFY(report.startsWith(QLatin1String("{\"call\":{"))); // compact, keys in sorted order
    const QJsonObject user = Section(report, "user");
    QCOMPARE(user.value("productId"), QJsonValue("P-100"));
    QCOMPARE(user.value("abonentId"), QJsonValue("4242"));
    QCOMPARE(user.value("deviceId"), QJsonValue("device-guid"));
    QCOMPARE(user.value("sipId"), QJsonValue("alice@sip.invalid"));
#ifdef Q_OS_LINUX
    QCOMPARE(user.value("osType"), QJsonValue("Linux"));
#endif
    QVERIFY(user.value("osVersion").isString());
    QVERIFY(!user.value("appVersion").toString().isEmpty());
    const QJsonObject settings = Section(report, "settings");
    QCOMPARE(settings.value("sipProtocol"), QJsonValue("TCP"));
    // With the proxy off the port is 5060 and the stored 5070 is ignored; the same 5070 is
    // reported once the proxy is on, at the end of this test. Ports are reported as text, not as
    // numbers.
    QCOMPARE(settings.value("sipServerPort"), QJsonValue("5060"));
    // The connection depends on the machine running the test, so any of the five names is
    // accepted.
    QVERIFY(QStringList({ "Ethernet", "Cellular", "Wi-Fi", "Bluetooth", "Unknown" })
                .contains(settings.value("netConnection").toString()));
    const QJsonObject call = Section(report, "call");
    // All five keys have to be present even when there is no call. This check must come before the
    // loop, which would pass without testing anything on an empty object.
    QCOMPARE(call.keys(),
        QStringList({ "callIdLeft", "callIdRight", "codec", "contextId", "switchId" }));
    for (const QJsonValue &value : call)
        QVERIFY(value.isNull());

    // Without a session or a login the user's ids are null, never empty texts.
    input = CallProblemReportInput();
    input.useOutboundProxy = true;
    input.outboundProxyPort = 5070;
    const QString bare = MakeCallProblemReport(input);
    QVERIFY(Section(bare, "user").value("productId").isNull());
    QVERIFY(Section(bare, "user").value("sipId").isNull());
    QCOMPARE(Section(bare, "settings").value("sipServerPort"), QJsonValue("5070"));
}

void TestCallProblemReport::namesTheTransportInUse_data()
{
    // The rows show the order of precedence: core values 0 and 3 mean UDP, 1 and 4 mean TCP, and 2
    // hands the choice to the account. Where the core decides and an account is given, the account
    // says the opposite, so a result taken from the wrong source fails.
    QTest::addColumn<int>("core");
    QTest::addColumn<int>("account"); // -1 no account, 0 UDP, 1 TCP
    QTest::addColumn<QString>("protocol");
    QTest::newRow("core UDP") << 0 << 1 << "UDP";
    QTest::newRow("core UDP, other mode") << 3 << 1 << "UDP";
    QTest::newRow("core TCP") << 1 << 0 << "TCP";
    QTest::newRow("core TCP, other mode") << 4 << -1 << "TCP";
    QTest::newRow("left to the account: TCP") << 2 << 1 << "TCP";
    QTest::newRow("left to the account: UDP") << 2 << 0 << "UDP";
    // With neither the core nor an account deciding, the result falls back to UDP.
    QTest::newRow("nobody says") << -1 << -1 << "UDP";
}

void TestCallProblemReport::namesTheTransportInUse()
{
    QFETCH(int, core);
    QFETCH(int, account);
    QFETCH(QString, protocol);
    // Maps the column to three states: -1 becomes no value, 0 becomes false and 1 becomes true. No
    // account thus stays distinct from an account that uses UDP.
    const std::optional<bool> tcp = account < 0 ? std::nullopt : std::optional<bool>(account == 1);
    QCOMPARE(GetSipProtocol(core, tcp), protocol);
}

void TestCallProblemReport::describesTheCallOfTheLastCodec_data()
{
    QTest::addColumn<qulonglong>("lastContext");
    QTest::addColumn<QJsonObject>("call");
    // Ids are numbers in the calls but text in the report, so 5 becomes "5". The codec is null
    // because it was noted for another context than 11.
    const QJsonObject eleven { { "switchId", "5" }, { "contextId", "11" }, { "callIdLeft", "L11" },
        { "callIdRight", "R11" }, { "codec", QJsonValue() } };
    // Context 22 matches vcs, conf and c22 in that order; the first two are passed over, c22 is
    // reported, and the codec is kept because its context is the one asked for.
    QTest::newRow("the codec's call, past a meeting and a conference of the context")
        << qulonglong(22)
        << QJsonObject { { "switchId", "7" }, { "contextId", "22" }, { "callIdLeft", "L22" },
               { "callIdRight", QJsonValue() }, { "codec", "opus" } };
    QTest::newRow("unknown context: the newest ordinary call") << qulonglong(99) << eleven;
    QTest::newRow("no codec noted: the newest ordinary call") << qulonglong(0) << eleven;
}

void TestCallProblemReport::describesTheCallOfTheLastCodec()
{
    QFETCH(qulonglong, lastContext);
    QFETCH(QJsonObject, call);
    CallProblemReportInput input;
    input.calls = History();
    input.lastCall = { lastContext, QStringLiteral("opus") };
    // Compares the whole section, so an extra key fails as well as a wrong value.
    QCOMPARE(Section(MakeCallProblemReport(input), "call"), call);

    // A call without a context id reports it as null, never as "0".
    input.calls = History().mid(4);
    input.lastCall = {};
    QVERIFY(Section(MakeCallProblemReport(input), "call").value("contextId").isNull());
    // Zero means no context, so looking it up finds nothing even though c0, which has no context,
    // is in the list.
    QVERIFY(!FindCallByContextId(0, History()));
}

void TestCallProblemReport::takesTheHistoryNewestFirst()
{
    auto log = QSharedPointer<FakeRecentCalls>::create();
    // The log holds the older call first, five minutes back against one, so the expected order a,
    // b can only come from sorting.
    log->entries = { MakeCall(QStringLiteral("b"), 5), MakeCall(QStringLiteral("a"), 1) };
    QCOMPARE(Sids(GetSortedCalls(nullptr, log)), QStringList({ "a", "b" }));
    QVERIFY(GetSortedCalls(nullptr, {}).isEmpty());

    // The watcher's pending changes are applied first.
    ks::gui::calllog::CallLogWatcher watcher(log);
    // Inserted after the watcher was created, so the call reaches it as a change still pending
    // when GetSortedCalls runs.
    log->Insert(0, MakeCall(QStringLiteral("n"), 0));
    QCOMPARE(Sids(GetSortedCalls(&watcher, log)), QStringList({ "n", "a", "b" }));
}

QTEST_MAIN(TestCallProblemReport)
#include "tst_callproblemreport.moc"
