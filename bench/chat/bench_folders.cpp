// The chat folders under a stream of incoming messages over the simulated chat service: 5,000
// chats, ten folders (the five built-in ones and five of the user's own) and 1,000 messages,
// 100 a second for 10 s without the waits, ten at a time. Per event-loop pass in which the folders
// worked, their filtering (their handling of the chat list's signals) and their unread recounts
// (their zero-timer turns) are timed against a plain loop reading the same roles of the same rows,
// as the counter "ratio"; "max_recounts_per_pass" is the most recounts one folder made in one pass.

#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <vector>

#include "chatbench.h"
#include "kschat/api/objects.h"
#include "kschat/iconversation.h"
#include "kschat/isession.h"
#include "kschattesting.h"
#include "models/conversations/conversationlistmodel.h"
#include "models/conversations/conversationlistsortfilterproxymodel.h"
#include "models/folders/systemfolders.h"

namespace {

using namespace chatbench;
using Role = Models::ConversationListModel::Role;

constexpr int kChats = 5000;
constexpr int kUserFolders = 5;
constexpr int kUserFolderChats = 500;
constexpr int kArrivals = 1000; // 100 a second for 10 s
// The messages of a tenth of a second at that rate, posted together: waiting for each one
// alone to reach the list made the run take minutes of the service's own latency.
constexpr int kBurst = 10;
const QString kBob = QStringLiteral("u-bob");
const QString kAlice = QStringLiteral("u-alice");

QString chatAccount(int i)
{
    return QStringLiteral("c-%1").arg(i, 5, 10, QLatin1Char('0'));
}

/// The folders' work as the application delivers it: the recounts are the folders' only
/// queued calls, so each such event to a folder is timed and counted for the pass it falls in.
class FolderBenchApplication : public QGuiApplication
{
public:
    using QGuiApplication::QGuiApplication;

    std::vector<const QObject *> folders;
    double recountSeconds = 0;
    std::vector<int> passRecounts; // per folder, in the current pass

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::MetaCall)
            return QGuiApplication::notify(receiver, event);
        const auto found = std::find(folders.cbegin(), folders.cend(), receiver);
        if (found == folders.cend())
            return QGuiApplication::notify(receiver, event);
        const auto start = Clock::now();
        const bool handled = QGuiApplication::notify(receiver, event);
        recountSeconds += secondsSince(start);
        ++passRecounts[size_t(found - folders.cbegin())];
        return handled;
    }

    static FolderBenchApplication *instance()
    {
        return static_cast<FolderBenchApplication *>(QCoreApplication::instance());
    }
};

/// Bob signed in with 5,000 chats (groups, channels and one-to-one chats, a few pinned), the
/// chat list over them and the ten folders over the list. Made once per program.
struct FoldersBench
{
    QTemporaryDir folder;
    ks::chat::test::Controller service;
    ks::chat::ISessionPtr session;
    std::unique_ptr<Models::ConversationListSortFilterProxyModel> list;
    std::vector<std::unique_ptr<ks::Folder>> folders;
    /// Each folder's rule as the role it reads; the user folders read the identifier.
    std::vector<int> ruleRoles;
    double listSeconds = 0; // the folders' handling of the list's signals
    std::vector<std::unique_ptr<QObject>> brackets;
    int posted = 0;

    FoldersBench()
    {
        service.Reset();
        service.AddAccount(kschattest::Alice());
        service.AddAccount(kschattest::Bob());
        const qint64 start = QDateTime::currentMSecsSinceEpoch() - qint64(kChats) * 600000;
        for (int i = 0; i < kChats; ++i) {
            ks::chat::test::ConversationRecord record;
            record.account = chatAccount(i);
            record.topic = QStringLiteral("Chat %1").arg(i);
            if (i % 10 == 1) {
                record.channel = true;
                record.roles = { { kAlice, QStringLiteral("owner") },
                    { kBob, QStringLiteral("member") } };
            } else if (i % 10 == 2) {
                record.kind = ks::chat::IConversation::OneToOne;
                record.topic.clear();
                record.roles = { { kAlice, QStringLiteral("member") },
                    { kBob, QStringLiteral("member") } };
            } else {
                record.roles = { { kAlice, QStringLiteral("member") },
                    { kBob, QStringLiteral("member") } };
            }
            service.AddConversation(record);
            const QString sid = service.PostMessage(record.account, kAlice,
                QJsonObject { { QStringLiteral("text"), QStringLiteral("hello %1").arg(i) },
                    { QStringLiteral("time"),
                        double(start + qint64((i * 7919) % kChats) * 60000) } });
            // Most chats read, every seventh with one unread.
            if (i % 7)
                service.ReportSeen(record.account, kBob, sid);
        }
        session = kschattest::MakeSession(folder.path() + QStringLiteral("/bob"), kBob);
        kschattest::LogIn(session, kschattest::Bob());
        if (!QTest::qWaitFor(
                [this] { return session->GetConversations().size() == kChats; }, 600000))
            qFatal("Bob's chats did not arrive");

        list = std::make_unique<Models::ConversationListSortFilterProxyModel>();
        auto environment = QSharedPointer<Models::ChatListEnvironment>::create();
        environment->session = [this] { return session; };
        environment->chatRegistered = [] { return true; };
        environment->checkChatLogin = [] { return true; };
        list->setEnvironment(environment);
        if (!QTest::qWaitFor([this] { return list->rowCount() == kChats; }, 600000))
            qFatal("the chat list did not fill");
        for (int i = 0; i < 20; ++i)
            list->setPinnedConversation(chatAccount(i * 250 + 3), true);
        QTest::qWait(200);

        // Brackets around every signal of the list: the first slot starts the clock, the
        // folders' own slots run, the last slot stops it.
        auto first = std::make_unique<QObject>();
        BracketList(first.get(), true);
        brackets.push_back(std::move(first));
        MakeFolders();
        auto last = std::make_unique<QObject>();
        BracketList(last.get(), false);
        brackets.push_back(std::move(last));
        int passes = 0;
        int most = 0;
        Pump([] { return true; }, passes, most);
    }

    void BracketList(QObject *context, bool opening)
    {
        auto *model = list.get();
        const auto mark = [this, opening] {
            static Clock::time_point started;
            if (opening)
                started = Clock::now();
            else
                listSeconds += secondsSince(started);
        };
        using M = QAbstractItemModel;
        QObject::connect(model, &M::dataChanged, context, mark);
        QObject::connect(model, &M::layoutAboutToBeChanged, context, mark);
        QObject::connect(model, &M::layoutChanged, context, mark);
        QObject::connect(model, &M::rowsAboutToBeInserted, context, mark);
        QObject::connect(model, &M::rowsInserted, context, mark);
        QObject::connect(model, &M::rowsAboutToBeRemoved, context, mark);
        QObject::connect(model, &M::rowsRemoved, context, mark);
        QObject::connect(model, &M::rowsAboutToBeMoved, context, mark);
        QObject::connect(model, &M::rowsMoved, context, mark);
        QObject::connect(model, &M::modelAboutToBeReset, context, mark);
        QObject::connect(model, &M::modelReset, context, mark);
    }

    void MakeFolders()
    {
        const std::pair<const char *, int> builtIn[] = {
            { "00000000-0000-0000-0000-000000000001", Role::UnreadCountRole },
            { "00000000-0000-0000-0000-000000000002", Role::IsPinnedRole },
            { "00000000-0000-0000-0000-000000000003", Role::ChatTypeRole },
            { "00000000-0000-0000-0000-000000000004", Role::IsGroupRole },
            { "00000000-0000-0000-0000-000000000005", Role::IsChannelRole },
        };
        int order = 0;
        for (const auto &[id, role] : builtIn) {
            ks::chat::api::FolderInfo record;
            record.id = id;
            record.order = order++;
            folders.push_back(ks::CreateFolderModel(record));
            ruleRoles.push_back(role);
        }
        for (int f = 0; f < kUserFolders; ++f) {
            ks::chat::api::FolderInfo record;
            record.id = QStringLiteral("user-folder-%1").arg(f).toStdString();
            record.name = QStringLiteral("Folder %1").arg(f).toStdString();
            record.order = order++;
            for (int i = 0; i < kUserFolderChats; ++i)
                record.chats.push_back(chatAccount((f * 997 + i * 10) % kChats).toStdString());
            folders.push_back(ks::CreateFolderModel(record));
            ruleRoles.push_back(Role::IdentifierRole);
        }
        auto *application = FolderBenchApplication::instance();
        for (const auto &made : folders) {
            made->setSourceModel(list.get());
            application->folders.push_back(made.get());
        }
        application->passRecounts.assign(folders.size(), 0);
    }

    /// Runs event-loop passes until `done` holds and a pass does no folder work (10 s at
    /// most); counts the passes with folder work and keeps the most recounts of one folder in
    /// one pass.
    bool Pump(const std::function<bool()> &done, int &passes, int &most)
    {
        auto *application = FolderBenchApplication::instance();
        const auto start = Clock::now();
        while (secondsSince(start) < 10) {
            std::fill(application->passRecounts.begin(), application->passRecounts.end(), 0);
            const double before = listSeconds + application->recountSeconds;
            QCoreApplication::processEvents();
            most = std::max(most,
                *std::max_element(
                    application->passRecounts.cbegin(), application->passRecounts.cend()));
            if (listSeconds + application->recountSeconds != before) {
                ++passes;
                continue;
            }
            if (done())
                return true;
            // The service answers from its own turn: give it a moment.
            QThread::usleep(100);
        }
        return false;
    }

    static FoldersBench &Instance()
    {
        // Left to the end of the process: the session's storage thread cannot be stopped
        // once the application object is gone.
        static auto *bench = new FoldersBench;
        return *bench;
    }
};

/// The plain loop of one pass: for each folder, its rule's role of every row of the list and,
/// for the rows the folder holds, the identifier and unread count its recount reads.
double plainFolderPass(FoldersBench &bench)
{
    const auto start = Clock::now();
    qint64 sum = 0;
    for (size_t f = 0; f < bench.folders.size(); ++f) {
        const int role = bench.ruleRoles[f];
        const int rows = bench.list->rowCount();
        for (int row = 0; row < rows; ++row) {
            const QModelIndex at = bench.list->index(row, 0);
            sum += role == Role::IdentifierRole ? at.data(role).toString().size()
                                                : at.data(role).toInt();
        }
        const ks::Folder &folder = *bench.folders[f];
        const int held = folder.rowCount();
        for (int row = 0; row < held; ++row) {
            const QModelIndex at = folder.mapToSource(folder.index(row, 0));
            sum += at.data(Role::IdentifierRole).toString().size() +
                at.data(Role::UnreadCountRole).toInt();
        }
    }
    benchmark::DoNotOptimize(sum);
    return secondsSince(start);
}

void BM_FolderArrivals(benchmark::State &state)
{
    FoldersBench &bench = FoldersBench::Instance();
    const double reference = referenceSeconds("pass", [&bench] { return plainFolderPass(bench); });
    auto *application = FolderBenchApplication::instance();
    double total = 0;
    int most = 0;
    int passes = 0;
    for (auto _ : state) {
        bench.listSeconds = 0;
        application->recountSeconds = 0;
        int iterationPasses = 0;
        for (int i = 0; i < kArrivals; i += kBurst) {
            QString chat;
            for (int b = 0; b < kBurst; ++b) {
                chat = chatAccount((++bench.posted * 37) % kChats);
                bench.service.PostMessage(chat, kAlice,
                    QJsonObject { { QStringLiteral("text"), QStringLiteral("news %1").arg(i + b) },
                        { QStringLiteral("time"),
                            double(QDateTime::currentMSecsSinceEpoch() + bench.posted) } });
            }
            // The burst reaches the list, which puts the chat of its last message on top.
            const bool arrived = bench.Pump(
                [&] {
                    return bench.list->data(
                               bench.list->index(0, 0), QByteArrayLiteral("identifier")) == chat;
                },
                iterationPasses, most);
            if (!arrived) {
                state.SkipWithError("a message did not reach the list");
                break;
            }
        }
        const double spent = bench.listSeconds + application->recountSeconds;
        const double perPass = spent / std::max(iterationPasses, 1);
        total += perPass;
        passes = iterationPasses;
        state.SetIterationTime(perPass);
        state.counters["list_ms"] = bench.listSeconds * 1000;
        state.counters["recount_ms"] = application->recountSeconds * 1000;
    }
    if (bench.list->rowCount() != kChats) {
        state.SkipWithError("the chat list does not hold the chats it is named for");
        return;
    }
    state.counters["rows"] = bench.list->rowCount();
    state.counters["passes"] = passes;
    state.counters["max_recounts_per_pass"] = most;
    state.counters["reference_ms"] = reference * 1000;
    reportRatio(state, total, reference);
}
BENCHMARK(BM_FolderArrivals)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlainFolderPass(benchmark::State &state)
{
    FoldersBench &bench = FoldersBench::Instance();
    for (auto _ : state)
        state.SetIterationTime(plainFolderPass(bench));
}
BENCHMARK(BM_PlainFolderPass)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    FolderBenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
