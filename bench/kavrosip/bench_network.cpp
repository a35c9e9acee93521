// The network back end through a local kamailio: 100 accounts registered (REGISTER with
// a digest challenge each) and unregistered, and 50 calls placed at once, answered by
// the callees, connected and hung up. Each iteration starts from fresh cores.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QtCore/QCoreApplication>

#include "KavroSIP/kavrosip.h"
#include "support/fakes/sipregistrar.h"

using namespace KavroSIP;

namespace {

// The call benchmark splits these accounts into two groups that must not overlap, so twice Calls
// may not exceed Accounts: 50 callers and 50 callees use up exactly 100.
constexpr int Accounts = 100;
constexpr int Calls = 50;

// Index 0 gives "3000" and 99 gives "3099". The registrar's list, the accounts of the cores and
// the dialled addresses all take their names from here, so they agree.
std::string User(int index)
{
    return std::to_string(3000 + index);
}

/// The registrar of every iteration, started once; null when it would not start.
kstest::fakes::SipRegistrar *Registrar()
{
    // The lambda runs on the first call only. Later calls return the same pointer, and a failed
    // start stays null and is not tried again.
    static kstest::fakes::SipRegistrar *registrar = [] {
        QList<kstest::fakes::SipRegistrar::Account> accounts;
        for (int i = 0; i < Accounts; ++i)
            accounts.append(
                { QString::fromStdString(User(i)), QString::fromStdString("secret-" + User(i)) });
        auto *r = new kstest::fakes::SipRegistrar(accounts);
        return r->start() ? r : nullptr;
    }();
    return registrar;
}

/// Counts registrations and, as a callee, answers every call at once.
class Handler final : public IAccount::IEventHandler4, public ICall::IEventHandler
{
public:
    // The handler is not reference counted: it lives on the benchmark's stack. It has to be
    // declared before the core that calls it, so that it is destroyed after it.
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }
    IReference *QueryInterface(const char *) override { return nullptr; }

    // Only the two final states are counted; the states in between are ignored. The counters are
    // atomic because WaitFor polls them while callbacks may be adding to them.
    void OnRegStateChanged(IAccount *account) override
    {
        const int state = account->GetRegState();
        if (state == RegState::Registered)
            ++registered;
        else if (state == RegState::Unregistered)
            ++unregistered;
    }
    void OnIncomingCall(IAccount *, ICall *call) override
    {
        {
            // The lock covers only the list. It is released before Answer, so callbacks that
            // answering sets off never run with the mutex held.
            std::lock_guard<std::mutex> lock(mutex);
            answered.push_back(CSmartReference<ICall>(call));
        }
        // The handler is set before the call is answered, or the callee could miss the state
        // changes that follow, and the benchmark waits for the callee's disconnected count.
        call->SetEventHandler(this);
        call->Answer(false);
    }
    void OnCallNotify(IAccount *, ICallInfo *) override { }
    void OnMessageReceived(IAccount *, const char *, const char *) override { }
    void OnMessageStatus(IAccount *, void *, const char *, int, const char *) override { }
    void OnCallRecordNotify(IAccount *, ICallRecordInfo *) override { }
    void OnRegisterError(IAccount *, int, const char *) override { }
    void OnRegisterFailed(IAccount *, int, const char *) override { }
    void OnUnRegisterError(IAccount *, int, const char *) override { }
    void OnUnRegisterFailed(IAccount *, int, const char *) override { }
    void OnPresenceUpdated(IAccount *, const char *, int) override { }

    // This serves both ends of a call: the caller's handler is given to MakeCall, the callee's is
    // set in OnIncomingCall.
    void OnStateChanged(ICall *call) override
    {
        const int state = call->GetState();
        if (state == CallState::Connected)
            ++connected;
        else if (state == CallState::Disconnected)
            ++disconnected;
    }
    // OnStateChanged already reports the two transitions the benchmarks count, so the separate
    // callbacks from here on do nothing.
    void OnDisconnected(ICall *) override { }
    void OnProceeding(ICall *) override { }
    void OnAlerting(ICall *) override { }
    void OnRinging(ICall *) override { }
    void OnAnswering(ICall *) override { }
    void OnConnecting(ICall *) override { }
    void OnConnected(ICall *) override { }
    void OnReplaced(ICall *) override { }
    void OnTransferring(ICall *) override { }
    void OnTransferred(ICall *) override { }
    void OnRedirection(ICall *, const char *, int32_t *) override { }
    void OnPutOnHold(ICall *) override { }
    void OnResumed(ICall *) override { }
    void OnHolded(ICall *) override { }
    void OnUnHolded(ICall *) override { }
    void OnTransferAccepted(ICall *) override { }
    void OnTransferUnavailable(ICall *) override { }
    void OnTransferComplete(ICall *) override { }
    void OnTransferFail(ICall *) override { }
    void OnAudioActive(ICall *, bool, bool) override { }
    void OnVideoActive(ICall *, bool, bool) override { }
    void OnDtmfDigit(ICall *, int) override { }
    void OnAttribute(ICall *, int, const char *) override { }

    std::atomic<int> registered { 0 }, unregistered { 0 };
    std::atomic<int> connected { 0 }, disconnected { 0 };
    std::mutex mutex;
    std::vector<CSmartReference<ICall>> answered; // the callee keeps its calls
};

// Polls each millisecond for at most 60 s, so a timed wait is accurate to about a millisecond. The
// counter is read again at the end, so a target reached right at the deadline still counts.
bool WaitFor(const std::atomic<int> &counter, int target)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (counter.load() < target && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return counter.load() >= target;
}

// Returns an empty reference when the factory cannot be had. The factory's own reference is given
// up on return; only the core is handed back.
CSmartReference<ICore> StartCore()
{
    void *out = nullptr;
    if (kvsip_get_interface(Iid::Factory, &out) != 0)
        return {};
    auto factory = CSmartReference<IFactory>::Adopt(static_cast<IFactory *>(out));
    CoreSettings settings {};
    settings.size = sizeof settings;
    return CSmartReference<ICore>::Adopt(factory->CreateCore(&settings));
}

// Starts the registrations without waiting for them, so they overlap; the caller waits on the
// handler's counter. With first 50 and count 50 the users are 3050 to 3099.
std::vector<CSmartReference<IAccount>> AddAccounts(
    ICore *core, Handler *handler, int first, int count)
{
    const std::string registrar = Registrar()->address().toStdString();
    std::vector<CSmartReference<IAccount>> accounts;
    for (int i = first; i < first + count; ++i) {
        // The record holds bare pointers into these strings, so they must live until CreateAccount
        // returns. The password has to be built just as in Registrar(), or the digest is refused.
        const std::string user = User(i), password = "secret-" + user;
        AccountRecord record {};
        record.size = sizeof record;
        record.handler = handler;
        record.userName = user.c_str();
        record.password = password.c_str();
        record.registrar = registrar.c_str();
        record.domain = "demo.invalid";
        record.registrationExpires = 600;
        accounts.push_back(CSmartReference<IAccount>::Adopt(core->CreateAccount(&record)));
        accounts.back()->Register();
    }
    return accounts;
}

void BM_RegisterHundredAccounts(benchmark::State &state)
{
    for (auto _ : state) {
        Handler handler;
        // Starting the core and creating its accounts is part of the measured time; only the
        // shutdown is left out.
        auto core = StartCore();
        auto accounts = AddAccounts(core.Get(), &handler, 0, Accounts);
        const bool registered = WaitFor(handler.registered, Accounts);
        for (auto &account : accounts)
            account->UnRegister();
        const bool unregistered = WaitFor(handler.unregistered, Accounts);
        state.PauseTiming();
        core->Shutdown();
        state.ResumeTiming();
        if (!registered || !unregistered) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("the accounts did not register and unregister");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * Accounts);
}
// The benchmark's thread mostly sleeps in WaitFor, so its CPU time would say little; wall-clock
// time is used instead.
BENCHMARK(BM_RegisterHundredAccounts)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FiftyConcurrentCalls(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Handler callerSide, calleeSide;
        auto callerCore = StartCore();
        auto calleeCore = StartCore();
        auto callers = AddAccounts(callerCore.Get(), &callerSide, 0, Calls);
        // Here Calls is also the first index: the callers are 3000 to 3049, the callees 3050 to
        // 3099.
        auto callees = AddAccounts(calleeCore.Get(), &calleeSide, Calls, Calls);
        const bool ready =
            WaitFor(callerSide.registered, Calls) && WaitFor(calleeSide.registered, Calls);
        state.ResumeTiming();

        std::vector<CSmartReference<ICall>> calls;
        for (int i = 0; i < Calls; ++i) {
            // Caller i rings callee i: 3000 calls 3050, and 3049 calls 3099.
            const std::string target = "sip:" + User(Calls + i) + "@demo.invalid";
            calls.push_back(CSmartReference<ICall>::Adopt(
                callers[i]->MakeCall(&callerSide, target.c_str(), false, false)));
        }
        // No call is dropped before this wait ends, so when it succeeds all 50 have been up
        // together.
        const bool connected = WaitFor(callerSide.connected, Calls);
        for (auto &call : calls)
            call->Drop(0);
        // The callers hang up but the callees' count is awaited, so the time includes the hang-up
        // reaching the other end.
        const bool ended = WaitFor(calleeSide.disconnected, Calls);

        state.PauseTiming();
        // Both sides give up their call references before the cores are shut down.
        calls.clear();
        calleeSide.answered.clear();
        callerCore->Shutdown();
        calleeCore->Shutdown();
        state.ResumeTiming();
        if (!ready || !connected || !ended) {
            state.SkipWithError("the calls did not connect and end");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * Calls);
}
BENCHMARK(BM_FiftyConcurrentCalls)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // This first call starts the registrar, which keeps its start out of the measured times.
    if (!Registrar()) {
        fprintf(stderr, "kamailio is needed for this benchmark\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The static pointer is not cleared by this, so nothing may use Registrar() afterwards.
    delete Registrar(); // ends kamailio
    return 0;
}
