// Loads a directory of 100,000 contacts in 500 pages of 200 from the local fake of the
// address-book service through the provider, and reports the time per page at the start and
// at the end of the load: taking in a page must not cost more as the list grows.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include "ksvpbx/vpbxtesting.h"
#include "support/fakes/addressbookdirectory.h"
#include "vpbx/addressbook/iaddressbookprovider.h"

namespace {

constexpr int Pages = 500;
constexpr int PageSize = 200;
constexpr int Window = 50; // pages averaged at each end

void BM_LoadDirectoryByPages(benchmark::State &state)
{
    vpbxtesting::TrustTestServers();
    for (auto _ : state) {
        state.PauseTiming();
        vpbxtesting::Session session;
        kstest::fakes::AddressBookDirectory directory(session.vpbx);
        directory.answerPages(Pages, PageSize);
        if (!session.signIn()) {
            state.SkipWithError("sign-in failed");
            return;
        }
        const auto provider = ks::vpbx::IAddressBookProvider::CreateInstance(session.session);
        if (!QTest::qWaitFor(
                [&] { return provider->GetContactList().size() == PageSize; }, 30000)) {
            state.SkipWithError("first page not loaded");
            return;
        }
        state.ResumeTiming();

        QList<qint64> perPage;
        QElapsedTimer timer;
        for (int page = 2; page <= Pages; ++page) {
            timer.start();
            provider->RequestNextContactsPage();
            const qsizetype expected = qsizetype(page) * PageSize;
            if (!QTest::qWaitFor(
                    [&] { return provider->GetContactList().size() == expected; }, 30000)) {
                state.SkipWithError("page not loaded");
                return;
            }
            perPage.append(timer.nsecsElapsed());
        }
        auto average = [&](qsizetype from) {
            qint64 sum = 0;
            for (qsizetype i = from; i < from + Window; ++i)
                sum += perPage[i];
            return double(sum) / Window / 1e6;
        };
        const double first = average(0);
        const double last = average(perPage.size() - Window);
        state.counters["first_pages_ms"] = first;
        state.counters["last_pages_ms"] = last;
        state.counters["last_to_first"] = last / first;
        state.counters["contacts"] = double(provider->GetContactList().size());
    }
}

BENCHMARK(BM_LoadDirectoryByPages)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
