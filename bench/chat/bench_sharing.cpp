// Acting on messages at scale over the simulated chat service, each beside a plain Qt model
// doing the same work in the same run: the forwarding targets (2,000 chats and 50,000 or
// 200,000 employees) filtered once, and a chat's 10,000 shared files arriving in pages of 20.
// Each model benchmark reports its time over the plain one's as the counter "ratio".

#include <benchmark/benchmark.h>

#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QTemporaryDir>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>

#include <memory>

#include "chatbench.h"
#include "kschat/iconversation.h"
#include "kschat/isession.h"
#include "kschattesting.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/fakebook.h"
#include "models/conversations/conversationlistmodel.h"
#include "models/conversations/forwardlistsortfilterproxymodel.h"
#include "models/conversations/sharedfilesmodel.h"

namespace {

using namespace chatbench;
using ks::addressbook::IContactList;

constexpr int kChats = 2000;
constexpr int kEmployees = 50000;
constexpr int kFiles = 10000;
const QString kBob = QStringLiteral("u-bob");
const QString kAlice = QStringLiteral("u-alice");
const QString kFilesChat = QStringLiteral("c-files");
const QString kFilterText = QStringLiteral("ova");

QString personName(int i)
{
    static const char *const first[] = { "Anna", "Boris", "Vera", "Gleb", "Daria", "Egor", "Zoya",
        "Ilya", "Kira", "Lev", "Maria", "Nikita", "Olga", "Pavel", "Raisa", "Semen", "Tamara",
        "Fedor", "Yulia", "Yakov" };
    static const char *const last[] = { "Ivanova", "Petrov", "Sidorova", "Smirnov", "Kuznetsova",
        "Popov", "Vasilieva", "Sokolov", "Mikhailova", "Novikov", "Fedorova", "Morozov", "Volkova",
        "Alekseev", "Lebedeva", "Semenov", "Egorova", "Pavlov", "Kozlova", "Stepanov" };
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(first[i % 20]), QLatin1String(last[(i / 20) % 20]))
        .arg(i);
}

/// An employee one may chat with.
class BenchColleague : public ks::addressbook::Contact
{
public:
    QString account;
    QString GetAccount() const override { return account; }
    bool IsChatAvailable() const override { return true; }
};

IContactList makeEmployees(int count)
{
    IContactList employees;
    employees.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto contact = QSharedPointer<BenchColleague>::create();
        contact->account = QStringLiteral("u-e%1").arg(i, 6, 10, QLatin1Char('0'));
        contact->SetType(ks::addressbook::EmployeeContact);
        contact->SetId(QStringLiteral("id-") + contact->account);
        contact->SetName(personName(i));
        employees.append(contact);
    }
    return employees;
}

/// Bob signed in with 2,000 group chats named like people and a chat where Alice shared
/// 10,000 files; employee books of 50,000 and 200,000. Made once per program.
struct SharingBench
{
    QTemporaryDir folder;
    ks::chat::test::Controller service;
    ks::chat::ISessionPtr session;
    QSharedPointer<abtest::FakeBook> employees;
    QSharedPointer<abtest::FakeBook> moreEmployees;
    QStringList chatTitles;
    QStringList fileNames; // newest first, as the pages come
    QList<QDateTime> fileDates;

    SharingBench()
    {
        service.Reset();
        service.AddAccount(kschattest::Alice());
        service.AddAccount(kschattest::Bob());
        const qint64 start = QDateTime::currentMSecsSinceEpoch() - qint64(kChats) * 600000;
        for (int i = 0; i < kChats; ++i) {
            ks::chat::test::ConversationRecord record;
            record.account = QStringLiteral("c-%1").arg(i, 5, 10, QLatin1Char('0'));
            record.topic = personName(i * 7 + 3);
            record.roles = { { kAlice, QStringLiteral("member") },
                { kBob, QStringLiteral("member") } };
            service.AddConversation(record);
            post(record.account,
                QJsonObject { { QStringLiteral("text"), QStringLiteral("hello %1").arg(i) } },
                start + qint64((i * 7919) % kChats) * 60000);
            chatTitles.append(record.topic);
        }
        ks::chat::test::ConversationRecord files;
        files.account = kFilesChat;
        files.topic = QStringLiteral("Files");
        files.roles = { { kAlice, QStringLiteral("member") }, { kBob, QStringLiteral("member") } };
        service.AddConversation(files);
        const qint64 filesStart = QDateTime::currentMSecsSinceEpoch() - qint64(kFiles) * 60000;
        for (int i = 0; i < kFiles; ++i) {
            const QString name = QStringLiteral("report-%1.pdf").arg(i);
            const qint64 fileId = service.AddFile(kAlice, name, QString(), QByteArray(1, 'x'));
            const qint64 when = filesStart + qint64(i) * 60000;
            const QString sid = post(kFilesChat,
                QJsonObject { { QStringLiteral("type"), 4 },
                    { QStringLiteral("payload"),
                        QJsonObject { { QStringLiteral("fileId"), double(fileId) },
                            { QStringLiteral("name"), name }, { QStringLiteral("size"), 1 } } } },
                when);
            fileNames.prepend(name);
            fileDates.prepend(QDateTime::fromMSecsSinceEpoch(when));
            // The service counts Bob's unread messages on every post: read marks now and then
            // keep that count short, or the setup alone takes minutes.
            if (i % 100 == 99)
                service.ReportSeen(kFilesChat, kBob, sid);
        }
        employees = QSharedPointer<abtest::FakeBook>::create(makeEmployees(kEmployees));
        moreEmployees = QSharedPointer<abtest::FakeBook>::create(makeEmployees(kEmployees * 4));

        session = kschattest::MakeSession(folder.path() + QStringLiteral("/bob"), kBob);
        kschattest::LogIn(session, kschattest::Bob());
        if (!QTest::qWaitFor(
                [this] { return session->GetConversations().size() == kChats + 1; }, 600000))
            qFatal("Bob's chats did not arrive");
    }

    QString post(const QString &chat, QJsonObject message, qint64 timeMs)
    {
        message.insert(QStringLiteral("time"), double(timeMs));
        return service.PostMessage(chat, kAlice, message);
    }

    Models::ChatListEnvironmentPtr listEnvironment()
    {
        auto environment = QSharedPointer<Models::ChatListEnvironment>::create();
        environment->session = [this] { return session; };
        environment->chatRegistered = [] { return true; };
        environment->checkChatLogin = [] { return true; };
        return environment;
    }

    Models::ChatModelSources sources(bool more)
    {
        Models::ChatModelSources sources;
        sources.session = [this] { return session; };
        const auto book = more ? moreEmployees : employees;
        sources.employees = [book] { return book.staticCast<ks::addressbook::IAddressBook>(); };
        return sources;
    }

    // Left to the end of the process: the session's storage thread cannot be stopped once the
    // application object is gone.
    static SharingBench &Instance()
    {
        static auto *bench = new SharingBench;
        return *bench;
    }
};

// The forwarding targets: one filter applied over the chats and the employees.

double plainForwardFilter(const SharingBench &bench)
{
    QStandardItemModel model;
    for (const QString &title : bench.chatTitles)
        model.appendRow(new QStandardItem(title));
    for (const auto &contact : bench.employees->GetContacts())
        model.appendRow(new QStandardItem(contact->GetName()));
    QSortFilterProxyModel proxy;
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&model);
    const auto start = Clock::now();
    proxy.setFilterFixedString(kFilterText);
    benchmark::DoNotOptimize(proxy.rowCount());
    return secondsSince(start);
}

/// The targets over the chat list and the book: set up, then timed applying the filter; once
/// when run is null, else in a benchmark's loop.
double forwardFilter(SharingBench &bench, bool more, benchmark::State *run = nullptr)
{
    Models::ConversationListModel chats;
    chats.setEnvironment(bench.listEnvironment());
    chats.Initialize();
    if (!QTest::qWaitFor([&chats] { return chats.rowCount() == kChats + 1; }, 60000))
        qFatal("the chat list did not fill");
    Models::ForwardListSortFilterProxyModel targets(bench.sources(more));
    targets.setConversationModel(&chats);
    const auto apply = [&targets](const QString &text) {
        targets.setFilter(text);
        // The pause in typing, without the wait.
        QMetaObject::invokeMethod(&targets, "ApplyFilter");
    };
    int found = 0;
    const auto once = [&] {
        const auto start = Clock::now();
        apply(kFilterText);
        found = targets.rowCount();
        const double took = secondsSince(start);
        apply(QString());
        return took;
    };
    double total = 0;
    if (!run) {
        double runs[] = { once(), once(), once() };
        std::sort(std::begin(runs), std::end(runs));
        total = runs[1];
    } else {
        for (auto _ : *run) {
            run->PauseTiming();
            const double took = once();
            total += took;
            run->SetIterationTime(took);
            run->ResumeTiming();
        }
        // The chats (and the support row) and every employee, or nothing was measured.
        const int expected = kChats + 1 + (more ? kEmployees * 4 : kEmployees);
        if (targets.forwardModel()->rowCount() != expected || found == 0) {
            run->SkipWithError("the targets do not hold the rows they are named for");
            return total;
        }
        run->counters["found"] = found;
        run->counters["rows"] = double(targets.forwardModel()->rowCount());
    }
    return total;
}

/// The argument is the number of employees; at four times 50,000 "growth" is the time over
/// that at 50,000 (measured once).
void BM_ForwardFilter(benchmark::State &state)
{
    SharingBench &bench = SharingBench::Instance();
    const double reference =
        referenceSeconds("forward", [&bench] { return plainForwardFilter(bench); });
    const bool more = state.range(0) > kEmployees;
    const double total = forwardFilter(bench, more, &state);
    if (more) {
        const double base =
            referenceSeconds("forward50k", [&bench] { return forwardFilter(bench, false); });
        state.counters["growth"] =
            total / double(std::max<benchmark::IterationCount>(state.iterations(), 1)) / base;
    }
    state.counters["reference_ms"] = reference * 1000;
    reportRatio(state, total, reference);
}
BENCHMARK(BM_ForwardFilter)
    ->Arg(kEmployees)
    ->Arg(kEmployees * 4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PlainForwardFilter(benchmark::State &state)
{
    SharingBench &bench = SharingBench::Instance();
    for (auto _ : state)
        state.SetIterationTime(plainForwardFilter(bench));
}
BENCHMARK(BM_PlainForwardFilter)->UseManualTime()->Unit(benchmark::kMillisecond);

// The shared files: 10,000 arriving in pages of 20, each page inserted below the rows there
// are (pages come newest first).

/// The mean time of inserting one page into a plain model that grows to 10,000 rows.
double plainFilePages(const SharingBench &bench)
{
    QStandardItemModel model;
    const int page = Models::BaseSharedDataModel::kPageSize;
    double total = 0;
    int pages = 0;
    for (int first = 0; first < kFiles; first += page, ++pages) {
        const auto start = Clock::now();
        QList<QStandardItem *> items;
        for (int i = first; i < std::min(first + page, kFiles); ++i) {
            auto *item = new QStandardItem(bench.fileNames.at(i));
            item->setData(bench.fileDates.at(i), Qt::UserRole);
            items.append(item);
        }
        model.invisibleRootItem()->insertRows(model.rowCount(), items);
        total += secondsSince(start);
    }
    return total / pages;
}

void BM_SharedFilePages(benchmark::State &state)
{
    SharingBench &bench = SharingBench::Instance();
    const double reference = referenceSeconds("pages", [&bench] { return plainFilePages(bench); });
    const auto chat = bench.session->GetConversation(kFilesChat);
    Models::SharedFilesModel model;
    Models::MessageListEnvironment environment;
    environment.session = [&bench] { return bench.session; };
    model.setEnvironment(environment);
    model.setLanguageSource([] { return QStringLiteral("ru_RU"); });
    double total = 0;
    double lastPages = 0;
    for (auto _ : state) {
        double spent = 0;
        int pages = 0;
        // Only the model's handling of each page counts, not the service's answer.
        using C = ks::chat::IConversation;
        SignalCost<C, void (C::*)()> received(chat.data(), &C::filesReceived, &spent);
        QObject pageCounter;
        QObject::connect(chat.data(), &C::filesReceived, &pageCounter, [&pages] { ++pages; });
        received.open();
        model.SetConversation(chat);
        received.close();
        // Each page is asked for once the one before is in, as a view scrolling down does.
        int rows = -1;
        bool failed = false;
        while (true) {
            const double before = spent;
            if (!QTest::qWaitFor([&model] { return !model.busy(); }, 60000)) {
                failed = true;
                break;
            }
            // The slowest pages are the last: their share is reported apart.
            if (model.rowCount() > kFiles - kFiles / 10)
                lastPages += spent - before;
            if (model.rowCount() >= kFiles || model.rowCount() == rows)
                break;
            rows = model.rowCount();
            model.fetchMore({});
        }
        if (failed || model.rowCount() != kFiles) {
            state.SkipWithError(failed ? "a page did not come" : "not every file was listed");
            model.SetConversation({});
            chat->ResetShared(false);
            continue;
        }
        const double perPage = spent / std::max(pages, 1);
        total += perPage;
        state.SetIterationTime(perPage);
        state.counters["pages"] = pages;
        state.PauseTiming();
        model.SetConversation({});
        chat->ResetShared(false);
        state.ResumeTiming();
    }
    state.counters["reference_us"] = reference * 1e6;
    state.counters["last_tenth_page_us"] = lastPages /
        double(std::max<benchmark::IterationCount>(state.iterations(), 1)) /
        (kFiles / 10 / Models::BaseSharedDataModel::kPageSize) * 1e6;
    reportRatio(state, total, reference);
}
BENCHMARK(BM_SharedFilePages)->UseManualTime()->Iterations(2)->Unit(benchmark::kMicrosecond);

void BM_PlainSharedFilePages(benchmark::State &state)
{
    SharingBench &bench = SharingBench::Instance();
    for (auto _ : state)
        state.SetIterationTime(plainFilePages(bench));
}
BENCHMARK(BM_PlainSharedFilePages)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
