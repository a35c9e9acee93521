#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <ctime>
#include <memory>

#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/isession.h"
#include "kschattesting.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/controllers/conversationschangeswatcher.h"
#include "libks/gui/history/base/controllers/messagesnotifycontroller.h"
#include "libks/gui/history/base/controllers/totalmessagescountercontroller.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "settings/profilesettings/profilesettings.h"

using namespace ks::gui::history;

namespace {

constexpr int kConversations = 5000;
constexpr int kMutedGroups = 200;
constexpr int kGroupMessages = 200;

/// Bob with 5,000 conversations, each with a message from Alice; 200 of them muted groups
/// with 200 loaded messages. Made once per program.
struct HistoryBench
{
    QTemporaryDir folder;
    ks::chat::test::Controller service;
    ks::chat::ISessionPtr session;
    ks::chat::IConversationPtrList conversations;

    HistoryBench()
    {
        service.Reset();
        service.AddAccount(kschattest::Alice());
        service.AddAccount(kschattest::Bob());
        const QString alice = kschattest::Alice().user.account;
        const QString bob = kschattest::Bob().user.account;
        for (int i = 0; i < kConversations; ++i) {
            ks::chat::test::ConversationRecord record;
            record.account = QStringLiteral("c-%1").arg(i, 5, 10, QLatin1Char('0'));
            record.kind = i < kMutedGroups || i % 2 ? 1 : 2;
            record.topic = record.kind == 1 ? QStringLiteral("Group %1").arg(i) : QString();
            record.roles = { { alice, QStringLiteral("member") },
                { bob, QStringLiteral("member") } };
            service.AddConversation(record);
            const int messages = i < kMutedGroups ? kGroupMessages : 1;
            for (int m = 0; m < messages; ++m)
                service.PostText(record.account, alice, QStringLiteral("message %1").arg(m));
        }
        session = kschattest::MakeSession(folder.path(), bob);
        kschattest::LogIn(session, kschattest::Bob());
        QTest::qWaitFor(
            [this] { return session->GetConversations().size() == kConversations; }, 600000);
        conversations = session->GetConversations();
        for (int i = 0; i < kMutedGroups; ++i) {
            const auto group =
                session->GetConversation(QStringLiteral("c-%1").arg(i, 5, 10, QLatin1Char('0')));
            group->SetMute(true);
            group->LoadMessages(kGroupMessages);
        }
        QTest::qWaitFor(
            [this] {
                const auto last = session->GetConversation(
                    QStringLiteral("c-%1").arg(kMutedGroups - 1, 5, 10, QLatin1Char('0')));
                return last->IsMuted() && last->GetLoadedCount() >= kGroupMessages;
            },
            600000);
    }

    // Left to the end of the process: the session's storage thread cannot be stopped once the
    // application object is gone.
    static HistoryBench &Instance()
    {
        static auto *bench = new HistoryBench;
        return *bench;
    }
};

/// The badge's recount after a change: unread conversations, the muted groups' verdicts kept
/// from the count before (a change of one conversation drops only its own).
void BM_BadgeRecount(benchmark::State &state)
{
    HistoryBench &bench = HistoryBench::Instance();
    ApplicationIconController badge([] { return true; });
    badge.SetSession(bench.session);
    for (auto _ : state)
        benchmark::DoNotOptimize(badge.CountTotal());
}
BENCHMARK(BM_BadgeRecount)->Unit(benchmark::kMicrosecond);

/// The first count after sign-in: every muted group looked into for mentions.
void BM_BadgeFirstCount(benchmark::State &state)
{
    HistoryBench &bench = HistoryBench::Instance();
    const QString bob = kschattest::Bob().user.account;
    for (auto _ : state)
        benchmark::DoNotOptimize(CountUnreadConversations(bench.conversations, bob));
}
BENCHMARK(BM_BadgeFirstCount)->Unit(benchmark::kMicrosecond);

/// Baseline: a plain loop summing the unread counts.
void BM_PlainUnreadSum(benchmark::State &state)
{
    HistoryBench &bench = HistoryBench::Instance();
    for (auto _ : state) {
        int sum = 0;
        for (const auto &conversation : std::as_const(bench.conversations))
            sum += conversation->GetUnreadCount();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainUnreadSum)->Unit(benchmark::kMicrosecond);

/// The one flush after the changes watcher took the session: every conversation of the reset
/// announced at once and kept by identifier.
void BM_WatcherResetFlush(benchmark::State &state)
{
    HistoryBench &bench = HistoryBench::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        auto watcher = std::make_unique<ConversationsChangesWatcher>(nullptr);
        watcher->SetSession(bench.session);
        state.ResumeTiming();
        watcher->Sync();
        benchmark::DoNotOptimize(watcher->GetConversations().size());
        state.PauseTiming();
        watcher.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WatcherResetFlush)->Unit(benchmark::kMillisecond);

/// The whole of taking the session: following every conversation, then the flush.
void BM_WatcherReset(benchmark::State &state)
{
    HistoryBench &bench = HistoryBench::Instance();
    for (auto _ : state) {
        ConversationsChangesWatcher watcher(nullptr);
        watcher.SetSession(bench.session);
        watcher.Sync();
        benchmark::DoNotOptimize(watcher.GetConversations().size());
    }
}
BENCHMARK(BM_WatcherReset)->Unit(benchmark::kMillisecond);

/// Baseline: the list copied into a hash by identifier.
void BM_CopyIntoHash(benchmark::State &state)
{
    HistoryBench &bench = HistoryBench::Instance();
    for (auto _ : state) {
        QHash<QString, ks::chat::IConversationPtr> byId;
        for (const auto &conversation : bench.session->GetConversations())
            byId.insert(conversation->GetAccount(), conversation);
        benchmark::DoNotOptimize(byId.size());
    }
}
BENCHMARK(BM_CopyIntoHash)->Unit(benchmark::kMillisecond);

/// The chat list's order.
void BM_SortByCompareConversations(benchmark::State &state)
{
    HistoryBench &bench = HistoryBench::Instance();
    const auto name = [](const ks::chat::IConversationPtr &c) { return c->GetTopic(); };
    for (auto _ : state) {
        ks::chat::IConversationPtrList list = bench.conversations;
        std::sort(list.begin(), list.end(),
            [&name](const auto &a, const auto &b) { return CompareConversations(a, b, name); });
        benchmark::DoNotOptimize(list.first());
    }
}
BENCHMARK(BM_SortByCompareConversations)->Unit(benchmark::kMillisecond);

/// Baseline: newest last activity first.
void BM_SortByLastActivity(benchmark::State &state)
{
    HistoryBench &bench = HistoryBench::Instance();
    const auto activity = [](const ks::chat::IConversationPtr &c) {
        const auto last = c->GetLastMessage();
        return last ? GetMessageDateTime(last) : c->GetDateTime();
    };
    for (auto _ : state) {
        ks::chat::IConversationPtrList list = bench.conversations;
        std::sort(list.begin(), list.end(),
            [&activity](const auto &a, const auto &b) { return activity(a) > activity(b); });
        benchmark::DoNotOptimize(list.first());
    }
}
BENCHMARK(BM_SortByLastActivity)->Unit(benchmark::kMillisecond);

/// alice writes 100 messages a second over 500 chats for the given seconds, while bob's
/// watcher, notices and badge follow them. A steady stream keeps restarting the 250 ms batch
/// timer, so it ends as one batch: one sound and at most the newest 200 notices. cpuShare is
/// the share of one core the whole process used, guiShare that of the GUI thread alone; both
/// include the simulated service, which runs on the GUI thread, so the client's own share is
/// below them.
void BM_MessageStream(benchmark::State &state)
{
    HistoryBench &bench = HistoryBench::Instance();
    const QString alice = kschattest::Alice().user.account;
    ProfileSettings profile(bench.folder.filePath(QStringLiteral("profile.ini")));
    profile.loadValues();
    for (auto _ : state) {
        auto watcher = QSharedPointer<ConversationsChangesWatcher>::create(nullptr);
        MessagesNotifyEnvironment environment;
        environment.session = [&bench] { return bench.session; };
        environment.chatAccessAllowed = [] { return true; };
        environment.profileSettings = [&profile] { return &profile; };
        HistoryMessagesNotifyController notices(watcher, environment);
        ApplicationIconController badge([] { return true; });
        int noticeCount = 0;
        int soundCount = 0;
        QObject::connect(&notices, &BaseMessagesNotifyController::messageNotice,
            [&noticeCount] { ++noticeCount; });
        QObject::connect(&notices, &BaseMessagesNotifyController::soundRequested,
            [&soundCount] { ++soundCount; });
        watcher->SetSession(bench.session);
        badge.SetSession(bench.session);
        watcher->Sync();

        const int seconds = int(state.range(0));
        int posted = 0;
        QTimer writer;
        writer.setInterval(10);
        QObject::connect(&writer, &QTimer::timeout, [&] {
            const int chat = kMutedGroups + posted % 500;
            bench.service.PostText(QStringLiteral("c-%1").arg(chat, 5, 10, QLatin1Char('0')), alice,
                QStringLiteral("stream %1").arg(posted));
            ++posted;
        });
        timespec cpuStart {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
        timespec guiStart {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &guiStart);
        QElapsedTimer wall;
        wall.start();
        writer.start();
        QTest::qWait(seconds * 1000);
        writer.stop();
        QTest::qWait(BaseMessagesNotifyController::kProcessMs * 2);
        timespec cpuEnd {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
        timespec guiEnd {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &guiEnd);
        const auto spent = [](const timespec &from, const timespec &to) {
            return double(to.tv_sec - from.tv_sec) + double(to.tv_nsec - from.tv_nsec) / 1e9;
        };
        const double cpu = spent(cpuStart, cpuEnd);
        state.counters["posted"] = posted;
        state.counters["notices"] = noticeCount;
        state.counters["sounds"] = soundCount;
        state.counters["cpuShare"] = cpu / (double(wall.elapsed()) / 1000.0);
        state.counters["guiShare"] = spent(guiStart, guiEnd) / (double(wall.elapsed()) / 1000.0);
        watcher->SetSession({});
        badge.SetSession({});
    }
}
BENCHMARK(BM_MessageStream)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
