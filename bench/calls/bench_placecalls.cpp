// Calls placed from the window: 1,000 calls placed and dropped through the interaction
// gateway (the dialer's call button) against the same calls placed by the call-card manager
// directly, with a history of 20,000 calls loaded; and the dialer's recall of the last
// number over that history against an empty one. The phone runs on the simulated SIP stack.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>

#include "KavroSIP/test.h"
#include "libks/call/callcardhelpers.h"
#include "libks/call/callcardmanager.h"
#include "libks/call/callhistoryfixture.h" // tests/libks/call
#include "libks/call/calllogwatcher.h"
#include "libks/call/calllogwidgetmanager.h"
#include "phone/call/icall.h"
#include "phone/iphone.h"
#include "phone/login/ilogin.h"
#include "phone/timings.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/services/interactions.h"
#include "simphone.h" // bench/support

namespace Sim = KavroSIP::Test;

namespace {

using namespace callhistory;
using ks::gui::callcard::CallCardManager;

constexpr int kHistory = 20000;
constexpr int kCalls = 1000;

using benchsupport::ReadyPhone;
using benchsupport::Spin;

/// A history of incoming calls with one outgoing call at the depth the recall scans.
ks::chat::IMessagePtrList History(int size)
{
    ks::chat::IMessagePtrList calls;
    calls.reserve(size);
    for (int i = 0; i < size; ++i) {
        CallSpec spec;
        spec.sid = QStringLiteral("s%1").arg(i, 6, 10, QLatin1Char('0'));
        spec.minutesBefore = i * 7;
        spec.number = QStringLiteral("7495%1").arg(i % 5000, 7, 10, QLatin1Char('0'));
        spec.outgoing = i == ks::gui::callcard::kCallHistoryDepth - 1;
        calls.append(MakeCall(spec));
    }
    return calls;
}

/// The client's context as the gateway sees it: the phone, the call cards and the call log.
class Context final : public QmlApp::ClientContext
{
public:
    Context(ks::phone::IPhone *phone, CallCardManager *cards,
        ks::gui::calllog::CallLogWidgetManager *callLog)
        : QmlApp::ClientContext(Parts())
        , m_phone(phone)
        , m_cards(cards)
        , m_callLog(callLog)
    {
    }

    ks::phone::IPhone *phone() const override { return m_phone; }
    CallCardManager *callCards() const override { return m_cards; }
    ks::gui::calllog::CallLogWidgetManager *callLog() const override { return m_callLog; }

private:
    ks::phone::IPhone *m_phone;
    CallCardManager *m_cards;
    ks::gui::calllog::CallLogWidgetManager *m_callLog;
};

/// The client around the gateway: the phone, the call cards, the call log with its history.
struct Client
{
    explicit Client(int history, bool withPhone)
        : phone(withPhone ? ReadyPhone() : nullptr)
        , cards(Services())
        , callLog({ [] { return ks::chat::ISessionPtr(); }, {}, [] { return true; }, nullptr })
        , log(QSharedPointer<FakeRecentCalls>::create())
        , context(phone.data(), &cards, &callLog)
        , gateway(&context, nullptr)
    {
        log->entries = History(history);
        const auto watcher = callLog.GetCallLogWatcher();
        watcher->SetCallLog(log);
        watcher->Sync();
        if (phone) {
            QObject::connect(phone.data(), &ks::phone::IPhone::callCreated,
                [this](const ks::phone::ICallPtr &call) { created = call; });
            QObject::connect(phone.data(), &ks::phone::IPhone::callRemoved,
                [this](const ks::phone::ICallPtr &) { ++removed; });
        }
    }

    CallCardManager::Services Services()
    {
        CallCardManager::Services services;
        services.phone = phone.data();
        services.checkSipLogin = [] { return true; };
        services.checkVpbxLogin = [] { return true; };
        services.isRegistered = [] { return true; };
        return services;
    }

    /// Places one call through `place`, waits for it, drops it and waits until it is gone.
    bool PlaceAndDrop(const std::function<void()> &place)
    {
        created.reset();
        const int before = removed;
        place();
        if (!Spin([this] { return !created.isNull(); }))
            return false;
        created->Drop();
        return Spin([this, before] { return removed > before; });
    }

    QSharedPointer<ks::phone::IPhone> phone;
    CallCardManager cards;
    ks::gui::calllog::CallLogWidgetManager callLog;
    QSharedPointer<FakeRecentCalls> log;
    Context context;
    QmlApp::QmlInteractionGateway gateway;
    ks::phone::ICallPtr created;
    int removed = 0;
};

void BM_PlaceThroughGateway(benchmark::State &state)
{
    Client client(kHistory, true);
    const QString number = QStringLiteral("102");
    for (auto _ : state)
        if (!client.PlaceAndDrop([&] { client.gateway.makeCall(number, false, false); }))
            state.SkipWithError("the call did not come and go");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaceThroughGateway)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);

void BM_PlaceThroughCallCards(benchmark::State &state)
{
    Client client(kHistory, true);
    const QString number = QStringLiteral("102");
    for (auto _ : state)
        if (!client.PlaceAndDrop([&] { client.cards.MakeCall(number, false, false); }))
            state.SkipWithError("the call did not come and go");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaceThroughCallCards)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);

void BM_LastCallNumber(benchmark::State &state)
{
    Client client(int(state.range(0)), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(client.gateway.getLastCallNumber());
}
// Empty, as deep as the look-up scans (the outgoing call last), and the whole history: the
// last two should cost the same.
BENCHMARK(BM_LastCallNumber)
    ->Arg(0)
    ->Arg(ks::gui::callcard::kCallHistoryDepth)
    ->Arg(kHistory)
    ->Unit(benchmark::kMicrosecond);

} // namespace
