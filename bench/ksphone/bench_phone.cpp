// The phone's handling of a burst of 1,000 stack trace lines (formatted, credentials and
// bodies redacted, handed to the logger) and of 100 calls placed, answered and hung up.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>

#include "KavroSIP/test.h"
#include "common/logger/logger.h"
#include "phone/call/icall.h"
#include "phone/iphone.h"
#include "phone/login/ilogin.h"
#include "phone/timings.h"
#include "simphone.h" // bench/support

namespace Sim = KavroSIP::Test;

namespace {

/// Takes every record and keeps only a count: the phone's cost, not a file's.
class CountingLogger final : public common::logger::ILogger
{
public:
    void Log(const common::logger::IMessage *message) override
    {
        m_chars += message->Text()->size();
        ++m_records;
    }
    int Level() const override { return common::logger::Info; }
    void SetLevel(int) override { }
    bool SourceLocation() const override { return false; }
    void SetSourceLocation(bool) override { }
    bool Configure(int, int, int, const QString &, const QString &, const QString &,
        const QString &, const QString &, quint64, int) override
    {
        return true;
    }
    bool ConfigureFromFile(const QString &) override { return false; }
    // Must not delete anything: the logger is a local variable of the benchmark.
    void Release() override { }
    void EnableFileAppenders(bool) override { }

    qint64 m_records = 0;
    qint64 m_chars = 0;
};

using benchsupport::ReadyPhone;
using benchsupport::Spin;

void BM_TraceBurst(benchmark::State &state)
{
    CountingLogger logger;
    // Installed before the phone is made, so what the phone logs while it gets ready is counted
    // too. The previous logger has to be put back before this function returns, or the global one
    // would point at a dead local.
    common::logger::ILogger *previous = common::logger::SetLogger(&logger);
    const auto phone = ReadyPhone();
    const uint64_t core = Sim::LastCore();
    // What a stack says during a call: full SIP messages with credentials and bodies, and
    // one-line notes.
    const std::string message = "INVITE sip:2002@pbx.kavro.net SIP/2.0\r\n"
                                "Via: SIP/2.0/UDP 10.0.0.5:5060;branch=z9hG4bK776asdhds\r\n"
                                "From: <sip:1001@pbx.kavro.net>;tag=1928301774\r\n"
                                "To: <sip:2002@pbx.kavro.net>\r\n"
                                "Call-ID: a84b4c76e66710@pc33.kavro.net\r\n"
                                "CSeq: 314159 INVITE\r\n"
                                "Authorization: Digest username=\"1001\", realm=\"kavro\", "
                                "nonce=\"84a4cc6f3082121f32b42a2187831a9e\", "
                                "response=\"7587245234b3434cc3412213e5f113a5\"\r\n"
                                "Content-Type: application/sdp\r\n"
                                "Content-Length: 142\r\n"
                                "\r\n"
                                "v=0\r\no=1001 2890844526 2890844526 IN IP4 10.0.0.5\r\n"
                                "s=-\r\nc=IN IP4 10.0.0.5\r\nt=0 0\r\n"
                                "m=audio 49170 RTP/AVP 8 0\r\na=rtpmap:8 PCMA/8000\r\n";
    const std::string note = "transaction 314159 INVITE: 100 Trying received";
    for (auto _ : state) {
        // One line in four is the full message: i = 0 sends it, 1 to 3 send the note, which makes
        // 250 messages and 750 notes an iteration.
        for (int i = 0; i < 1000; ++i)
            Sim::Trace(core, 4, i % 4 == 0 ? message : note);
        // Waiting inside the timed loop charges work still pending after the last Trace to the
        // iteration that caused it.
        Sim::WaitIdle();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    // A running total over all iterations, including anything logged while the phone was made
    // ready; it is not a figure per iteration.
    state.counters["records"] = double(logger.m_records);
    common::logger::SetLogger(previous);
}
BENCHMARK(BM_TraceBurst)->Unit(benchmark::kMillisecond);

void BM_HundredCalls(benchmark::State &state)
{
    CountingLogger logger;
    common::logger::ILogger *previous = common::logger::SetLogger(&logger);
    const auto phone = ReadyPhone();
    // Set once, before the loop, for the calls of all iterations. The Answer step is what lets
    // them reach CONNECTED.
    Sim::SetRemoteScript("",
        { Sim::RemoteStep(Sim::RemoteStep::Proceed), Sim::RemoteStep(Sim::RemoteStep::Alert),
            Sim::RemoteStep(Sim::RemoteStep::Answer) });
    int removed = 0;
    QObject::connect(phone.data(), &ks::phone::IPhone::callRemoved, [&removed] { ++removed; });
    for (auto _ : state) {
        // Reset for each iteration, because the check below expects exactly 100 removals from this
        // round.
        removed = 0;
        // The numbers dialled run from 2100 (i = 0) to 2199 (i = 99), so no two calls of a round
        // share one.
        for (int i = 0; i < 100; ++i)
            phone->MakeCall(QStringLiteral("2%1").arg(100 + i));
        // States are compared by order, so a call already past CONNECTED passes as well. An empty
        // list passes at once; if no call had been placed, the removed count of 0 would still fail
        // the iteration.
        const bool connected = Spin([&] {
            for (const auto &call : phone->GetCalls()) {
                if (call->GetState() < ks::phone::ICall::CONNECTED)
                    return false;
            }
            return true;
        });
        for (const auto &call : phone->GetCalls())
            call->Drop();
        // Ending is measured too: the timed part runs until the phone holds no call, not just
        // until Drop has been called on each.
        const bool ended = Spin([&] { return phone->GetCallCount() == 0; });
        if (!connected || !ended || removed != 100) {
            state.SkipWithError("calls did not connect and end");
            // Leaves by break and not by return, so that the previous logger is still restored
            // below.
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
    common::logger::SetLogger(previous);
}
BENCHMARK(BM_HundredCalls)->Unit(benchmark::kMillisecond);

} // namespace
