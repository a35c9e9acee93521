// The event catalogue at 100 received messages a second, as the GUI thread pays for it: the
// milestone checks, the events handed to a tracker service and the one settings write, against
// the same loop with analytics off (no tracker service bound).

#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>

#include <memory>

#include "libks/tracker/helper/helper.h"
#include "libks/tracker/implementer.h"
#include "settings/appsettings/appsettings.h"

namespace {

namespace helper = ks::tracker::helper;

class BenchTrackerService : public ks::tracker::ITrackerService
{
public:
    int received = 0;
    void SendEvent(const QString &, const QString &, const QString &) override { ++received; }
    void PushStat(const QString &, const QJsonObject &, bool) override { }
    void OnLogin() override { }
    void OnLogout() override { }
    void OnQuit() override { }
};

void RunOneSecondOfMessages(helper::MilestoneCounters &counters)
{
    for (int i = 0; i < 100; ++i)
        helper::ReceiveMessage(i % 2 == 0, false, helper::ReceivedKind::Text, i % 10 == 0);
    counters.Commit(); // the one write the timer makes for this second
}

void BM_CatalogueSecond(benchmark::State &state)
{
    const bool analytics = state.range(0) != 0;
    QTemporaryDir dir;
    AppSettings settings(dir.filePath(QStringLiteral("settings.ini")), QString(), QString());
    helper::MilestoneCounters counters(&settings);
    helper::SetMilestoneCounters(&counters);
    BenchTrackerService service;
    ks::tracker::Implementer::Instance().Bind(analytics ? &service : nullptr);
    for (auto _ : state) {
        RunOneSecondOfMessages(counters);
        ks::tracker::Implementer::Instance().ClearQueues();
    }
    helper::SetMilestoneCounters(nullptr);
    ks::tracker::Implementer::Instance().Bind(nullptr);
}
BENCHMARK(BM_CatalogueSecond)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
