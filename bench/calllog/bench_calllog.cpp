#include <benchmark/benchmark.h>

#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>

#include "callhistoryfixture.h"
#include "libks/addressbook/historycontactcontext.h"
#include "models/calllog/callloglistmodel.h"
#include "models/calllog/calllogsortproxymodel.h"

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
BENCHMARK(BM_CallLogRefresh)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_PlainListAppend)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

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

} // namespace
