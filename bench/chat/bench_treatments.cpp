// The customer inquiries' list and its search at 2,000 inquiries over the simulated chat
// service, each beside a QSortFilterProxyModel over a plain model of the same rows doing the
// same work in the same run. Each model benchmark reports its time over the plain one's as
// the counter "ratio"; the plain figure is measured once, the median of five runs.

#include <benchmark/benchmark.h>

#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QTemporaryDir>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "chatbench.h"
#include "kschat/iconversation.h"
#include "kschat/isession.h"
#include "kschattesting.h"
#include "models/conversations/kcclistsortfilterproxymodel.h"
#include "models/conversations/kccsearchlistsortfilterproxymodel.h"

namespace {

using namespace chatbench;

constexpr int kTreatments = 2000;
const QString kBob = QStringLiteral("u-bob");
const QString kAlice = QStringLiteral("u-alice");
// Two texts the search alternates between, each matching a share of the names.
const QString kTexts[] = { QStringLiteral("ova"), QStringLiteral("petr") };

QString customerName(int i)
{
    static const char *const first[] = { "Anna", "Boris", "Vera", "Gleb", "Daria", "Egor", "Zoya",
        "Ilya", "Kira", "Lev", "Maria", "Nikita", "Olga", "Pavel", "Raisa", "Semen" };
    static const char *const last[] = { "Ivanova", "Petrov", "Sidorova", "Smirnov", "Kuznetsova",
        "Popov", "Vasilieva", "Sokolov", "Mikhailova", "Novikov" };
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(first[i % 16]), QLatin1String(last[(i / 16) % 10]))
        .arg(i);
}

struct TreatmentsBench
{
    QTemporaryDir folder;
    ks::chat::test::Controller service;
    ks::chat::ISessionPtr session;
    QStringList names;
    QList<QDateTime> dates;
    QList<int> states;

    TreatmentsBench()
    {
        service.Reset();
        service.AddAccount(kschattest::Alice());
        service.AddAccount(kschattest::Bob());
        const qint64 start = QDateTime::currentMSecsSinceEpoch() - qint64(kTreatments) * 60000;
        static const char *const sources[] = { "chat", "tg", "wa", "vk" };
        for (int i = 0; i < kTreatments; ++i) {
            ks::chat::test::ConversationRecord record;
            record.account = QStringLiteral("t-%1").arg(i, 5, 10, QLatin1Char('0'));
            record.kind = ks::chat::IConversation::Treatment;
            record.topic = customerName(i);
            record.treatmentState = i % 2;
            record.guestAccount = QStringLiteral("g-") + record.account;
            record.guestSource = QLatin1String(sources[i % 4]);
            record.roles = { { kAlice, QStringLiteral("member") },
                { kBob, QStringLiteral("member") } };
            service.AddConversation(record);
            // Dates out of order, so the sort has work to do.
            const qint64 when = start + qint64((i * 7919) % kTreatments) * 60000;
            service.PostMessage(record.account, kAlice,
                QJsonObject { { QStringLiteral("text"), QStringLiteral("question %1").arg(i) },
                    { QStringLiteral("time"), double(when) } });
            names.append(record.topic);
            dates.append(QDateTime::fromMSecsSinceEpoch(when));
            states.append(record.treatmentState);
        }
        session = kschattest::MakeSession(folder.path() + QStringLiteral("/bob"), kBob);
        kschattest::LogIn(session, kschattest::Bob());
        if (!QTest::qWaitFor(
                [this] { return session->GetConversations().size() == kTreatments; }, 600000))
            qFatal("Bob's inquiries did not arrive");
    }

    Models::ChatListEnvironmentPtr environment()
    {
        auto environment = QSharedPointer<Models::ChatListEnvironment>::create();
        environment->session = [this] { return session; };
        environment->chatRegistered = [] { return true; };
        return environment;
    }

    // Left to the end of the process: the session's storage thread cannot be stopped once
    // the application object is gone.
    static TreatmentsBench &Instance()
    {
        static auto *bench = new TreatmentsBench;
        return *bench;
    }
};

void reportTreatments(benchmark::State &state, double total, double reference)
{
    reportRatio(state, total, reference);
    state.counters["reference_ms"] = reference * 1000;
    state.counters["rows"] = double(kTreatments);
}

/// The same rows as a plain model: the name, the last date and the state.
QStandardItemModel *plainRows(const TreatmentsBench &bench)
{
    auto *model = new QStandardItemModel;
    for (int i = 0; i < kTreatments; ++i) {
        auto *item = new QStandardItem(bench.names.at(i));
        item->setData(bench.dates.at(i), Qt::UserRole);
        item->setData(QString::number(bench.states.at(i)), Qt::UserRole + 1);
        model->appendRow(item);
    }
    return model;
}

/// The plain list: fill, keep the incoming ones, sort the newest first.
double plainList(const TreatmentsBench &bench)
{
    const auto start = Clock::now();
    std::unique_ptr<QStandardItemModel> model(plainRows(bench));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(model.get());
    proxy.setFilterRole(Qt::UserRole + 1);
    proxy.setFilterFixedString(QStringLiteral("0"));
    proxy.setSortRole(Qt::UserRole);
    proxy.sort(0, Qt::DescendingOrder);
    benchmark::DoNotOptimize(proxy.index(0, 0).data());
    return secondsSince(start);
}

void BM_TreatmentsList(benchmark::State &state)
{
    TreatmentsBench &bench = TreatmentsBench::Instance();
    const double reference = referenceSeconds("list", [&bench] { return plainList(bench); });
    Models::KCCListSortFilterProxyModel list;
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        list.setEnvironment(bench.environment());
        benchmark::DoNotOptimize(list.index(0, 0).data());
        const double took = secondsSince(start);
        total += took;
        state.SetIterationTime(took);
        state.PauseTiming();
        if (list.rowCount() != kTreatments / 2)
            state.SkipWithError("the incoming sub-list is not half the inquiries");
        list.setEnvironment({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    reportTreatments(state, total, reference);
}
BENCHMARK(BM_TreatmentsList)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The plain search: the incoming rows whose name holds the text, newest first.
double plainSearch(QSortFilterProxyModel &names, int round)
{
    const auto start = Clock::now();
    names.setFilterFixedString(kTexts[round % 2]);
    benchmark::DoNotOptimize(names.index(0, 0).data());
    return secondsSince(start);
}

void BM_TreatmentsSearch(benchmark::State &state)
{
    TreatmentsBench &bench = TreatmentsBench::Instance();
    std::unique_ptr<QStandardItemModel> model(plainRows(bench));
    QSortFilterProxyModel incoming;
    incoming.setSourceModel(model.get());
    incoming.setFilterRole(Qt::UserRole + 1);
    incoming.setFilterFixedString(QStringLiteral("0"));
    QSortFilterProxyModel names;
    names.setSourceModel(&incoming);
    names.setFilterCaseSensitivity(Qt::CaseInsensitive);
    names.setSortRole(Qt::UserRole);
    names.sort(0, Qt::DescendingOrder);
    int plainRound = 0;
    const double reference =
        referenceSeconds("search", [&] { return plainSearch(names, plainRound++); });

    Models::KCCListSortFilterProxyModel list;
    list.setEnvironment(bench.environment());
    // The names section alone: without a session the message section asks nothing.
    Models::KCCSearchListSortFilterProxyModel search;
    search.setKccListModel(list.model());
    search.setDebounceInterval(0);
    double total = 0;
    int round = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        search.setFilter(kTexts[round++ % 2]);
        // The pause in typing is a zero timer here: its turn applies the text.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(search.index(0, 0).data());
        const double took = secondsSince(start);
        total += took;
        state.SetIterationTime(took);
    }
    state.counters["found"] = double(search.rowCount());
    reportTreatments(state, total, reference);
}
BENCHMARK(BM_TreatmentsSearch)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
