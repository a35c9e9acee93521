#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonObject>
#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>

#include "callhistoryfixture.h"
#include "libks/addressbook/historycontactcontext.h"
#include "models/calllog/callloglistmodel.h"
#include "models/calllog/calllogsortproxymodel.h"

using Models::CallLogItem;
using Models::CallLogListModel;

namespace {

ks::chat::IMessagePtrList BenchCalls(int count)
{
    ks::chat::IMessagePtrList calls;
    calls.reserve(count);
    for (int i = 0; i < count; ++i) {
        callhistory::CallSpec spec;
        spec.sid = QString::number(100000 + i);
        // Shuffled times, so that the proxy has real sorting to do.
        spec.minutesBefore = (i * 7919) % count;
        spec.number = QStringLiteral("7495%1").arg(i % 500, 7, 10, QLatin1Char('0'));
        spec.extra = { { QStringLiteral("callId"), i + 1 } };
        calls.append(callhistory::MakeCall(spec));
    }
    return calls;
}

Models::CallLogEnvironmentPtr BenchEnvironment()
{
    auto environment = QSharedPointer<Models::CallLogEnvironment>::create();
    auto contexts = QSharedPointer<
        QHash<QString, ks::addressbook::contact::IAddressBookContactContextPtr>>::create();
    environment->contactContext = [contexts](const QString &number) {
        auto &context = (*contexts)[number];
        if (!context)
            context = ks::addressbook::contact::HistoryContactContext::Create(number, QString());
        return context;
    };
    return environment;
}

/// The two history sizes the refresh and its baseline compare.
/// The first pass over fresh messages also pays for their connection data and for new pages;
/// every size runs the same number of passes, so that pass weighs the same in each. The first
/// size measured in the process would run on a heap nothing has used yet, and every later one
/// on the holes of the runs before: the median of three repetitions compares the sizes in the
/// same state of the heap.
void BenchHistorySizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(20000)
        ->Arg(40000)
        ->Iterations(10)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

/// The list filled from the history, as refreshModel does.
void BM_CallLogRefresh(benchmark::State &state)
{
    const auto calls = BenchCalls(int(state.range(0)));
    const auto environment = BenchEnvironment();
    for (auto _ : state) {
        CallLogListModel model;
        model.setEnvironment(environment);
        model.setCalls(calls);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_CallLogRefresh)->Apply(BenchHistorySizes);

/// Baseline: the same rows appended to a plain list model.
void BM_PlainListAppend(benchmark::State &state)
{
    const auto calls = BenchCalls(int(state.range(0)));
    for (auto _ : state) {
        QStandardItemModel model;
        QList<QStandardItem *> items;
        items.reserve(calls.size());
        for (const auto &call : calls) {
            auto *item = new QStandardItem(call->GetSid());
            item->setData(call->GetDateTime(), Qt::UserRole);
            items.append(item);
        }
        model.invisibleRootItem()->appendRows(items);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_PlainListAppend)->Apply(BenchHistorySizes);

/// The page's proxy sorting the filled list newest first.
void BM_CallLogProxySort(benchmark::State &state)
{
    CallLogListModel model;
    model.setEnvironment(BenchEnvironment());
    model.setCalls(BenchCalls(int(state.range(0))));
    for (auto _ : state) {
        Models::CallLogSortProxyModel proxy;
        proxy.setSourceModel(&model);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_CallLogProxySort)->Arg(20000)->Unit(benchmark::kMillisecond);

/// Baseline: a plain proxy over a date role.
void BM_PlainProxySort(benchmark::State &state)
{
    const auto calls = BenchCalls(int(state.range(0)));
    QStandardItemModel model;
    for (const auto &call : calls) {
        auto *item = new QStandardItem(call->GetSid());
        item->setData(call->GetDateTime(), Qt::UserRole);
        model.appendRow(item);
    }
    for (auto _ : state) {
        QSortFilterProxyModel proxy;
        proxy.setSortRole(Qt::UserRole);
        proxy.setSourceModel(&model);
        proxy.sort(0, Qt::DescendingOrder);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_PlainProxySort)->Arg(20000)->Unit(benchmark::kMillisecond);

/// A recorded call whose record lies downloaded at the path.
ks::chat::IMessagePtr BenchRecordedCall(const QString &path)
{
    callhistory::CallSpec spec;
    spec.sid = QStringLiteral("rec-1");
    spec.extra = { { QStringLiteral("callId"), 1 }, { QStringLiteral("recorded"), true } };
    QJsonObject json = callhistory::MakeCall(spec)->GetJson();
    json.insert(QStringLiteral("local"), QJsonObject { { QStringLiteral("filePath"), path } });
    return ks::chat::CreateMessageFromJson(json);
}

void BenchWaitForWaveform(const CallLogItem &item)
{
    while (item.IsCalculatingWaveform())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

/// The first entry of a recorded call computes the record's waveform.
void BM_CallLogFirstItemWaveform(benchmark::State &state)
{
    // A short recording of the client's own sounds stands for the downloaded record.
    const QString path = QStringLiteral(KS_BENCH_RECORD);
    const auto environment = BenchEnvironment();
    for (auto _ : state) {
        // A fresh message each time: nothing computed before.
        CallLogItem first(BenchRecordedCall(path), environment);
        first.CalculateRecordWaveform();
        BenchWaitForWaveform(first);
        benchmark::DoNotOptimize(first.recordWaveform().size());
    }
}
BENCHMARK(BM_CallLogFirstItemWaveform)->Unit(benchmark::kMillisecond);

/// A second entry of the same call takes the waveform the first left on the message:
/// "computations" counts the entries that started one (0 expected).
void BM_CallLogSecondItemWaveform(benchmark::State &state)
{
    // A short recording of the client's own sounds stands for the downloaded record.
    const QString path = QStringLiteral(KS_BENCH_RECORD);
    const auto environment = BenchEnvironment();
    const auto call = BenchRecordedCall(path);
    {
        CallLogItem first(call, environment);
        first.CalculateRecordWaveform();
        BenchWaitForWaveform(first);
        // Without an audio decoder the first entry finds no waveform: one is left on the
        // message as the first entry would have left it.
        if (first.recordWaveform().isEmpty()) {
            call->setProperty(CallLogItem::kWaveformPathProperty, path);
            call->setProperty(CallLogItem::kWaveformProperty,
                QVariant::fromValue(QList<double>(CallLogItem::kWaveformSize, 0.5)));
            state.SetLabel("no decoder: waveform seeded");
        }
    }
    int computations = 0;
    for (auto _ : state) {
        CallLogItem second(call, environment);
        second.CalculateRecordWaveform();
        computations += second.IsCalculatingWaveform() ? 1 : 0;
        benchmark::DoNotOptimize(second.recordWaveform().size());
    }
    state.counters["computations"] = computations;
}
BENCHMARK(BM_CallLogSecondItemWaveform)->Unit(benchmark::kMicrosecond);

} // namespace
