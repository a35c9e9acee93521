// The call history of 20,000 entries: what a day change costs the call-log watcher (it books
// only what changed), what a reload of the whole history costs it (every call re-announced),
// and what the calls searcher needs to find a name's numbers and filter the history.

#include <benchmark/benchmark.h>

#include "common/tools/datewatcher.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/fakebook.h"
#include "libks/call/callhistoryfixture.h" // tests/libks/call
#include "libks/call/calllogwatcher.h"
#include "libks/call/callssearcher.h"

namespace {

using namespace callhistory;
using ks::gui::calllog::CallLogWatcher;

constexpr int kHistory = 20000;
constexpr int kContacts = 2000;

QString Number(int i)
{
    return QStringLiteral("7495%1").arg(i % 5000, 7, 10, QLatin1Char('0'));
}

ks::chat::IMessagePtrList History(int size)
{
    ks::chat::IMessagePtrList calls;
    calls.reserve(size);
    for (int i = 0; i < size; ++i) {
        CallSpec spec;
        spec.sid = QStringLiteral("s%1").arg(i, 6, 10, QLatin1Char('0'));
        spec.minutesBefore = i * 7;
        spec.number = Number(i);
        spec.answered = i % 3 != 0;
        calls.append(MakeCall(spec));
    }
    return calls;
}

/// A watcher that has announced the whole history.
struct SettledWatcher
{
    explicit SettledWatcher(int size)
        : log(QSharedPointer<FakeRecentCalls>::create())
    {
        log->entries = History(size);
        watcher = QSharedPointer<CallLogWatcher>::create(log);
        watcher->Sync();
    }
    QSharedPointer<FakeRecentCalls> log;
    QSharedPointer<CallLogWatcher> watcher;
};

void BM_WatcherDayChange(benchmark::State &state)
{
    SettledWatcher history(int(state.range(0)));
    const auto dates = tools::DateWatcher::GetDateWatcher();
    for (auto _ : state) {
        // One call came in while nobody listened; the day change finds just that one.
        state.PauseTiming();
        history.log->entries.prepend(MakeCall(QStringLiteral("new"), -1));
        state.ResumeTiming();
        emit dates->currentDateChanged();
        history.watcher->Sync();
        state.PauseTiming();
        history.log->entries.removeFirst();
        emit dates->currentDateChanged();
        history.watcher->Sync();
        state.ResumeTiming();
    }
    state.counters["calls"] = double(history.watcher->GetCalls().size());
}
BENCHMARK(BM_WatcherDayChange)->Arg(kHistory)->Unit(benchmark::kMillisecond);

void BM_WatcherReload(benchmark::State &state)
{
    SettledWatcher history(int(state.range(0)));
    for (auto _ : state) {
        // The chat library replaced its list: every call is announced again as updated.
        emit history.log->afterReset();
        history.watcher->Sync();
    }
}
BENCHMARK(BM_WatcherReload)->Arg(kHistory)->Unit(benchmark::kMillisecond);

QSharedPointer<abtest::FakeBook> Book()
{
    ks::addressbook::IContactList contacts;
    for (int i = 0; i < kContacts; ++i) {
        auto contact = ks::addressbook::Contact::Create();
        contact->SetName(QStringLiteral("%1 Petrov%2")
                             .arg(i % 2 ? "Anna" : "Boris")
                             .arg(i % 10 == 1 ? "a" : ""));
        contact->SetType(ks::addressbook::NotSet);
        contact->AddPhoneNumber(
            ks::addressbook::CreateContactNumber(Number(i), ks::addressbook::NumberType::Mobile));
        contacts.append(contact);
    }
    return QSharedPointer<abtest::FakeBook>::create(contacts);
}

void BM_SearcherFindNumbers(benchmark::State &state)
{
    const auto book = Book();
    ks::gui::calllog::CallsSearcher searcher;
    searcher.SetAddressBook(book);
    for (auto _ : state)
        benchmark::DoNotOptimize(searcher.FindNumbers(QStringLiteral("anna petrova"), 1000));
}
BENCHMARK(BM_SearcherFindNumbers)->Unit(benchmark::kMillisecond);

void BM_SearcherFilterHistory(benchmark::State &state)
{
    const auto book = Book();
    const auto calls = History(int(state.range(0)));
    ks::gui::calllog::CallsSearcher searcher;
    searcher.SetAddressBook(book);
    ks::chat::CallsFilter filter;
    filter.setType(ks::chat::CallsFilter::Missed);
    filter.setSearchString(QStringLiteral("anna petrova"));
    std::size_t kept = 0;
    for (auto _ : state)
        kept = std::size_t(searcher.FilterCalls(calls, filter).size());
    state.counters["kept"] = double(kept);
}
BENCHMARK(BM_SearcherFilterHistory)->Arg(kHistory)->Unit(benchmark::kMillisecond);

} // namespace
