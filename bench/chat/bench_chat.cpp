// The chat tab's models at scale over the simulated chat service, each beside a plain Qt model
// doing the same work in the same run. Every pair reports the model's time over the plain
// model's as the counter "ratio" of the model's benchmark. The plain model's figure it is
// divided by is measured once before the first model run, except for opening a chat and
// arrivals, which measure it in every iteration beside their own (both in CPU time).

#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "chatbench.h"
#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/isession.h"
#include "kschattesting.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/fakebook.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/utils/previews.h"
#include "libks/history/historymessages.h"
#include "models/conversations/chatsearchlistsortfilterproxymodel.h"
#include "models/conversations/conversationlistsortfilterproxymodel.h"
#include "models/conversations/conversationmembersortfilterproxymodel.h"
#include "models/messages/messagelistitem.h"
#include "models/messages/messagelistmodel.h"

namespace {

using namespace chatbench;
using ks::addressbook::IContactList;
using ks::addressbook::IContactPtr;

constexpr int kChats = 5000;
constexpr int kEmployees = 50000;
constexpr int kGroupMembers = 2000;
constexpr int kLongChatMessages = 100000;
constexpr int kUnread = 10000;
constexpr int kArrivals = 1000; // 100 a second for 10 s
const QString kBob = QStringLiteral("u-bob");
const QString kAlice = QStringLiteral("u-alice");
const QString kGroup = QStringLiteral("c-members");
const QString kReadChat = QStringLiteral("c-long-read");
const QString kUnreadChat = QStringLiteral("c-long-unread");
const QString kArrivalChat = QStringLiteral("c-arrivals");
const QString kSearchText = QStringLiteral("ova 1");

QString chatAccount(int i)
{
    return QStringLiteral("c-%1").arg(i, 5, 10, QLatin1Char('0'));
}

QString employeeAccount(int i)
{
    return QStringLiteral("u-e%1").arg(i, 6, 10, QLatin1Char('0'));
}

/// A name out of 40 first and 40 last names and the number, so a search finds a share of them.
QString personName(int i)
{
    static const char *const first[] = { "Anna", "Boris", "Vera", "Gleb", "Daria", "Egor", "Zoya",
        "Ilya", "Kira", "Lev", "Maria", "Nikita", "Olga", "Pavel", "Raisa", "Semen", "Tamara",
        "Fedor", "Yulia", "Yakov", "Alla", "Bogdan", "Valentina", "Grigory", "Dina", "Evgeny",
        "Zlata", "Igor", "Klara", "Leonid", "Marta", "Nestor", "Oksana", "Petr", "Rimma", "Stepan",
        "Taisia", "Filipp", "Elina", "Yaroslav" };
    static const char *const last[] = { "Ivanova", "Petrov", "Sidorova", "Smirnov", "Kuznetsova",
        "Popov", "Vasilieva", "Sokolov", "Mikhailova", "Novikov", "Fedorova", "Morozov", "Volkova",
        "Alekseev", "Lebedeva", "Semenov", "Egorova", "Pavlov", "Kozlova", "Stepanov", "Nikolaeva",
        "Orlov", "Andreeva", "Makarov", "Nikitina", "Zakharov", "Zaitseva", "Soloviev", "Borisova",
        "Yakovlev", "Grigorieva", "Romanov", "Vorobieva", "Sergeev", "Kuzmina", "Frolov",
        "Alexandrova", "Dmitriev", "Koroleva", "Gusev" };
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(first[i % 40]), QLatin1String(last[(i / 40) % 40]))
        .arg(i);
}

/// An employee with a chat account.
class BenchColleague : public ks::addressbook::Contact
{
public:
    QString account;
    QString GetAccount() const override { return account; }
};

IContactList makeEmployees(int count)
{
    IContactList employees;
    employees.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto contact = QSharedPointer<BenchColleague>::create();
        contact->account = employeeAccount(i);
        contact->SetType(ks::addressbook::EmployeeContact);
        contact->SetId(QStringLiteral("id-") + contact->account);
        contact->SetName(personName(i));
        employees.append(contact);
    }
    return employees;
}

/// A message text with a link and a line break, so the HTML conversion has work to do.
QString messageText(int i)
{
    return QStringLiteral("message %1 <b>see</b> https://example.invalid/page/%1 &\nend").arg(i);
}

QString messageHtml(const QString &text)
{
    return Models::MessageListItem::MessageTextToHtml(text, {}, {}, QColor(Qt::blue));
}

/// Bob signed in with 5,000 group chats named like people, the 2,000-member group, two chats
/// of 100,000 messages (all read, the last 10,000 unread) and a chat for arrivals, and an
/// employee book of 50,000 (and one of 200,000). Made once per program.
struct ChatBench
{
    QTemporaryDir folder;
    ks::chat::test::Controller service;
    ks::chat::ISessionPtr session;
    IContactList employees;
    IContactList moreEmployees;
    QSharedPointer<abtest::FakeBook> book;
    IContactPtr own;
    QStringList chatTitles;
    QList<QDateTime> chatDates;
    QStringList longChatTexts;

    ChatBench()
    {
        service.Reset();
        service.AddAccount(kschattest::Alice());
        service.AddAccount(kschattest::Bob());
        const qint64 start = QDateTime::currentMSecsSinceEpoch() - qint64(kChats) * 60000 * 10;
        for (int i = 0; i < kChats; ++i) {
            ks::chat::test::ConversationRecord record;
            record.account = chatAccount(i);
            record.topic = personName(i * 7 + 3);
            record.roles = { { kAlice, QStringLiteral("member") },
                { kBob, QStringLiteral("member") } };
            service.AddConversation(record);
            // Dates out of order, so the sort has work to do.
            const qint64 when = start + qint64((i * 7919) % kChats) * 60000;
            post(record.account, QStringLiteral("hello %1").arg(i), when);
            chatTitles.append(record.topic);
            chatDates.append(QDateTime::fromMSecsSinceEpoch(when));
        }
        ks::chat::test::ConversationRecord group;
        group.account = kGroup;
        group.topic = QStringLiteral("Members");
        group.roles.insert(kBob, QStringLiteral("owner"));
        for (int i = 0; i < kGroupMembers - 1; ++i)
            group.roles.insert(employeeAccount(i * 25), QStringLiteral("member"));
        service.AddConversation(group);

        const qint64 longStart =
            QDateTime::currentMSecsSinceEpoch() - qint64(kLongChatMessages) * 60000 - 3600000;
        for (const QString &account : { kReadChat, kUnreadChat }) {
            ks::chat::test::ConversationRecord chat;
            chat.account = account;
            chat.topic = account;
            chat.roles = { { kAlice, QStringLiteral("member") },
                { kBob, QStringLiteral("member") } };
            service.AddConversation(chat);
            const int read = kLongChatMessages - (account == kUnreadChat ? kUnread : 0);
            for (int i = 0; i < kLongChatMessages; ++i) {
                const QString sid = post(account, messageText(i), longStart + qint64(i) * 60000);
                // Bob reads as they come, so the service's unread count stays short.
                if (i < read && (i % 500 == 499 || i == read - 1))
                    service.ReportSeen(account, kBob, sid);
            }
        }
        for (int i = kLongChatMessages - Models::MessageListModel::kPageSize - 1;
             i < kLongChatMessages; ++i)
            longChatTexts.append(messageText(i));
        ks::chat::test::ConversationRecord arrivals;
        arrivals.account = kArrivalChat;
        arrivals.topic = kArrivalChat;
        arrivals.roles = { { kAlice, QStringLiteral("member") },
            { kBob, QStringLiteral("member") } };
        service.AddConversation(arrivals);
        for (int i = 0; i < Models::MessageListModel::kPageSize; ++i)
            post(kArrivalChat, messageText(i), 0);

        employees = makeEmployees(kEmployees);
        moreEmployees = makeEmployees(kEmployees * 4);
        book = QSharedPointer<abtest::FakeBook>::create(employees);
        auto me = QSharedPointer<BenchColleague>::create();
        me->account = kBob;
        me->SetType(ks::addressbook::EmployeeContact);
        me->SetId(QStringLiteral("id-u-bob"));
        me->SetName(QStringLiteral("Bob Baker"));
        own = me;

        session = kschattest::MakeSession(folder.path() + QStringLiteral("/bob"), kBob);
        kschattest::LogIn(session, kschattest::Bob());
        if (!QTest::qWaitFor(
                [this] { return session->GetConversations().size() == kChats + 4; }, 600000))
            qFatal("Bob's chats did not arrive");
    }

    QString post(const QString &chat, const QString &text, qint64 timeMs)
    {
        QJsonObject message { { QStringLiteral("text"), text } };
        if (timeMs > 0)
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

    Models::ChatModelSources sources()
    {
        Models::ChatModelSources sources;
        sources.session = [this] { return session; };
        sources.employees = [this] { return book.staticCast<ks::addressbook::IAddressBook>(); };
        sources.ownContact = [this] { return own; };
        return sources;
    }

    ks::chat::IConversationPtr chat(const QString &account) const
    {
        return session->GetConversation(account);
    }

    // Left to the end of the process: the session's storage thread cannot be stopped once the
    // application object is gone.
    static ChatBench &Instance()
    {
        static auto *bench = new ChatBench;
        return *bench;
    }
};

// The chat list: filling and sorting 5,000 chats.

QStandardItemModel *plainChatList(const ChatBench &bench)
{
    auto *model = new QStandardItemModel;
    for (int i = 0; i < kChats; ++i) {
        auto *item = new QStandardItem(bench.chatTitles.at(i));
        item->setData(bench.chatDates.at(i), Qt::UserRole);
        model->appendRow(item);
    }
    return model;
}

double plainChatListFill(const ChatBench &bench)
{
    const double start = threadCpuSeconds();
    std::unique_ptr<QStandardItemModel> model(plainChatList(bench));
    QSortFilterProxyModel proxy;
    proxy.setSortRole(Qt::UserRole);
    proxy.setSourceModel(model.get());
    proxy.sort(0, Qt::DescendingOrder);
    benchmark::DoNotOptimize(proxy.index(0, 0).data());
    return threadCpuSeconds() - start;
}

void BM_ChatListFill(benchmark::State &state)
{
    ChatBench &bench = ChatBench::Instance();
    const double reference =
        referenceSeconds("fill", [&bench] { return plainChatListFill(bench); });
    Models::ConversationListSortFilterProxyModel list;
    list.model()->setEnvironment({});
    double total = 0;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        list.model()->setEnvironment(bench.listEnvironment());
        benchmark::DoNotOptimize(list.index(0, 0).data());
        const double took = threadCpuSeconds() - start;
        total += took;
        state.SetIterationTime(took);
        state.PauseTiming();
        list.model()->setEnvironment({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(kChats);
    state.counters["reference_ms"] = reference * 1000;
    reportRatio(state, total, reference);
}
BENCHMARK(BM_ChatListFill)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlainChatListFill(benchmark::State &state)
{
    ChatBench &bench = ChatBench::Instance();
    for (auto _ : state)
        state.SetIterationTime(plainChatListFill(bench));
}
BENCHMARK(BM_PlainChatListFill)->UseManualTime()->Unit(benchmark::kMillisecond);

// The chat list: a chat at the bottom gets a new last message and goes to the top.

double plainResort(const ChatBench &bench)
{
    std::unique_ptr<QStandardItemModel> model(plainChatList(bench));
    QSortFilterProxyModel proxy;
    proxy.setSortRole(Qt::UserRole);
    proxy.setSourceModel(model.get());
    proxy.sort(0, Qt::DescendingOrder);
    double total = 0;
    for (int i = 0; i < 50; ++i) {
        const int sourceRow = proxy.mapToSource(proxy.index(proxy.rowCount() - 1, 0)).row();
        const double start = threadCpuSeconds();
        model->item(sourceRow)->setData(QDateTime::currentDateTime().addSecs(i), Qt::UserRole);
        total += threadCpuSeconds() - start;
    }
    return total / 50;
}

void BM_ChatListResort(benchmark::State &state)
{
    ChatBench &bench = ChatBench::Instance();
    const double reference = referenceSeconds("resort", [&bench] { return plainResort(bench); });
    // Every signal of the chats the list follows is bracketed: its cost is the list's reaction.
    double spent = 0;
    using C = ks::chat::IConversation;
    std::vector<std::unique_ptr<SignalCost<C, void (C::*)()>>> plain;
    std::vector<std::unique_ptr<SignalCost<C, void (C::*)(int)>>> counts;
    std::vector<std::unique_ptr<SignalCost<C, void (C::*)(int, const ks::chat::IMessagePtr &)>>>
        lasts;
    QList<ks::chat::IConversationPtr> chats;
    for (int i = 0; i < kChats; ++i) {
        const auto chat = bench.chat(chatAccount(i));
        chats.append(chat);
        plain.push_back(
            std::make_unique<SignalCost<C, void (C::*)()>>(chat.data(), &C::changed, &spent));
        counts.push_back(std::make_unique<SignalCost<C, void (C::*)(int)>>(
            chat.data(), &C::unreadCountChanged, &spent));
        lasts.push_back(
            std::make_unique<SignalCost<C, void (C::*)(int, const ks::chat::IMessagePtr &)>>(
                chat.data(), &C::lastMessageUpdated, &spent));
        plain.back()->open();
        counts.back()->open();
        lasts.back()->open();
    }
    Models::ConversationListSortFilterProxyModel list;
    list.setEnvironment(bench.listEnvironment());
    for (size_t i = 0; i < plain.size(); ++i) {
        plain[i]->close();
        counts[i]->close();
        lasts[i]->close();
    }
    QSet<QString> writable;
    for (int i = 0; i < kChats; ++i)
        writable.insert(chatAccount(i));
    // Kept across repetitions: a repetition's messages come after the last one's.
    static int posted = 0;
    double total = 0;
    for (auto _ : state) {
        // The lowest of the 5,000 chats Alice writes in (chats without messages sort last).
        QString bottom;
        for (int row = list.rowCount() - 1; row >= 0 && bottom.isEmpty(); --row) {
            const QString account =
                list.data(list.index(row, 0), QByteArrayLiteral("identifier")).toString();
            if (writable.contains(account))
                bottom = account;
        }
        spent = 0;
        // Each message a second after the one before: its chat is always the newest.
        ++posted;
        bench.post(bottom, QStringLiteral("news %1").arg(posted),
            QDateTime::currentMSecsSinceEpoch() + qint64(posted) * 1000);
        if (!QTest::qWaitFor([&] {
                return list.data(list.index(0, 0), QByteArrayLiteral("identifier")).toString() ==
                    bottom;
            })) {
            const QString top =
                list.data(list.index(0, 0), QByteArrayLiteral("identifier")).toString();
            const QString why =
                QStringLiteral("%1 did not go to the top (row %2; top %3, %4)")
                    .arg(bottom)
                    .arg(list.getConversationIndex(bottom))
                    .arg(top, list.data(list.index(0, 0), QByteArrayLiteral("date")).toString());
            static std::string message; // the library may keep the pointer
            message = why.toStdString();
            state.SkipWithError(message.c_str());
        }
        total += spent;
        state.SetIterationTime(spent);
    }
    state.counters["reference_us"] = reference * 1e6;
    reportRatio(state, total, reference);
}
BENCHMARK(BM_ChatListResort)->UseManualTime()->Iterations(30)->Unit(benchmark::kMicrosecond);

// The members of the 2,000-member group among 50,000 employees.

double plainMembers(const IContactList &employees)
{
    const auto start = Clock::now();
    QStandardItemModel model;
    for (int i = 0; i < kGroupMembers; ++i) {
        const IContactPtr &contact = employees.at((i * 25) % employees.size());
        model.appendRow(new QStandardItem(contact->GetTitle()));
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.sort(0);
    benchmark::DoNotOptimize(proxy.index(0, 0).data());
    return secondsSince(start);
}

void BM_GroupMembers(benchmark::State &state)
{
    ChatBench &bench = ChatBench::Instance();
    const double reference =
        referenceSeconds("members", [&bench] { return plainMembers(bench.employees); });
    Models::ConversationMemberSortFilterProxyModel members(bench.sources());
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        members.setConversation(kGroup);
        benchmark::DoNotOptimize(members.index(0, 0).data());
        const double took = secondsSince(start);
        total += took;
        state.SetIterationTime(took);
        state.counters["rows"] = members.rowCount();
        state.PauseTiming();
        members.setConversation(QString());
        state.ResumeTiming();
    }
    state.counters["reference_ms"] = reference * 1000;
    reportRatio(state, total, reference);
}
BENCHMARK(BM_GroupMembers)->UseManualTime()->Unit(benchmark::kMillisecond);

// The search over the 5,000 chats and the employees (the argument: how many).

double plainSearch(const ChatBench &bench, const IContactList &employees)
{
    QStandardItemModel model;
    for (const QString &title : bench.chatTitles)
        model.appendRow(new QStandardItem(title));
    for (const IContactPtr &contact : employees)
        model.appendRow(new QStandardItem(contact->GetName()));
    QSortFilterProxyModel proxy;
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&model);
    const auto start = Clock::now();
    proxy.setFilterFixedString(kSearchText);
    benchmark::DoNotOptimize(proxy.rowCount());
    return secondsSince(start);
}

/// The chat search over the 5,000 chats and the book's employees: set up, then timed applying
/// the text; once when run is null, else in a benchmark's loop.
double modelSearch(ChatBench &bench, const IContactList &employees, benchmark::State *run = nullptr)
{
    bench.book->m_contacts = employees;
    Models::ConversationListSortFilterProxyModel list;
    list.setEnvironment(bench.listEnvironment());
    // The public search is not asked: its answer comes later and alone.
    Models::ChatSearchListSortFilterProxyModel search(bench.sources());
    search.setConversationModel(&list);
    const auto apply = [&search](const QString &text) {
        search.setFilter(text);
        QMetaObject::invokeMethod(&search, "ApplyFilter");
    };
    double total = 0;
    int found = 0;
    const auto once = [&] {
        const auto start = Clock::now();
        apply(kSearchText);
        found = search.rowCount();
        const double took = secondsSince(start);
        total += took;
        apply(QString());
        return took;
    };
    if (!run) {
        double runs[] = { once(), once(), once() };
        std::sort(std::begin(runs), std::end(runs));
        total = runs[1];
    } else {
        for (auto _ : *run) {
            run->PauseTiming();
            run->SetIterationTime(once());
            run->ResumeTiming();
        }
        run->counters["found"] = found;
    }
    bench.book->m_contacts = bench.employees;
    return total;
}

/// The argument is the number of employees; at four times 50,000 "growth" is the time over
/// that at 50,000 (measured once).
void BM_Search(benchmark::State &state)
{
    ChatBench &bench = ChatBench::Instance();
    const double reference =
        referenceSeconds("search", [&bench] { return plainSearch(bench, bench.employees); });
    const bool more = state.range(0) > kEmployees;
    const double total = modelSearch(bench, more ? bench.moreEmployees : bench.employees, &state);
    if (more) {
        const double base =
            referenceSeconds("search50k", [&bench] { return modelSearch(bench, bench.employees); });
        state.counters["growth"] =
            total / double(std::max<benchmark::IterationCount>(state.iterations(), 1)) / base;
    }
    state.counters["reference_ms"] = reference * 1000;
    reportRatio(state, total, reference);
}
BENCHMARK(BM_Search)
    ->Arg(kEmployees)
    ->Arg(kEmployees * 4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PlainSearch(benchmark::State &state)
{
    ChatBench &bench = ChatBench::Instance();
    for (auto _ : state)
        state.SetIterationTime(plainSearch(bench, bench.employees));
}
BENCHMARK(BM_PlainSearch)->UseManualTime()->Unit(benchmark::kMillisecond);

// Opening a chat of 100,000 messages until its first page is shown (the argument: 1 for
// the chat whose last 10,000 are unread).

Models::MessageListEnvironment messageEnvironment(ChatBench &bench)
{
    Models::MessageListEnvironment environment;
    environment.session = [&bench] { return bench.session; };
    environment.chatAvailable = [] { return true; };
    environment.showError = [](const QString &) {};
    environment.openUrl = [](const QUrl &) { return true; };
    return environment;
}

double plainFirstPage(const QStringList &texts)
{
    const double start = threadCpuSeconds();
    QStandardItemModel model;
    for (const QString &text : texts)
        model.insertRow(0, new QStandardItem(messageHtml(text)));
    benchmark::DoNotOptimize(model.index(0, 0).data());
    return threadCpuSeconds() - start;
}

// Both sides count the GUI thread's CPU time, and the plain model runs between the model's
// runs, so a load that comes and goes weighs on both alike.
void BM_OpenChat(benchmark::State &state)
{
    ChatBench &bench = ChatBench::Instance();
    const auto chat = bench.chat(state.range(0) ? kUnreadChat : kReadChat);
    Models::MessageListModel model;
    model.setEnvironment(messageEnvironment(bench));
    model.initialize();
    std::vector<double> ours;
    std::vector<double> references;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        model.SetConversation(chat);
        if (!QTest::qWaitFor([&model] { return !model.busy(); }, 60000))
            state.SkipWithError("the first page did not come");
        const double took = threadCpuSeconds() - start;
        ours.push_back(took);
        state.SetIterationTime(took);
        state.counters["rows"] = model.rowCount();
        state.PauseTiming();
        model.SetConversation({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        references.push_back(plainFirstPage(bench.longChatTexts));
        state.ResumeTiming();
    }
    const double median = medianOf(ours);
    const double reference = medianOf(references);
    state.counters["unread"] = chat->GetUnreadCount();
    state.counters["median_ms"] = median * 1000;
    state.counters["reference_ms"] = reference * 1000;
    state.counters["ratio"] = reference > 0 ? median / reference : 0;
    // The unread chat's goal is against the read one's: Arg(0) runs first and leaves its median.
    static double readMedian = 0;
    if (state.range(0) == 0)
        readMedian = median;
    else if (readMedian > 0)
        state.counters["vs_read"] = median / readMedian;
}
BENCHMARK(BM_OpenChat)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// 1,000 messages arriving in the open chat (100 a second for 10 s, without the waits): the
// model's cost of each, from the chat's signal to the row inserted at the top. The plain
// model's insertion with the same conversion is timed twice: on each arrival, next to the
// model's slots (the same cold caches the service's work leaves), and as a warm loop alone.
// Whichever of the two runs first on an arrival finds the message and the code cold, so the
// plain model goes first on every other arrival and last on the rest.

double plainArrival()
{
    QStandardItemModel model;
    for (int i = 0; i < Models::MessageListModel::kPageSize; ++i)
        model.insertRow(0, new QStandardItem(messageHtml(messageText(i))));
    const double start = threadCpuSeconds();
    for (int i = 0; i < kArrivals; ++i)
        model.insertRow(0, new QStandardItem(messageHtml(messageText(i))));
    return (threadCpuSeconds() - start) / kArrivals;
}

/// What one read of the thread's CPU clock costs (a system call here): each bracket below
/// pays it once, and it is taken off.
double clockReadCost()
{
    constexpr int kReads = 2000;
    const double start = threadCpuSeconds();
    double last = start;
    for (int i = 0; i < kReads; ++i)
        last = threadCpuSeconds();
    return (last - start) / kReads;
}

/// Adds to total the thread CPU time the slots connected between open() and close() spend on
/// sender's signal, and counts the emissions.
template<typename Sender, typename Signal>
struct SignalCpuCost
{
    Sender *sender;
    Signal signal;
    double *total;
    double started = 0;
    int emissions = 0;
    QObject context;

    SignalCpuCost(Sender *sender, Signal signal, double *total)
        : sender(sender)
        , signal(signal)
        , total(total)
    {
    }
    void open()
    {
        QObject::connect(sender, signal, &context, [this] { started = threadCpuSeconds(); });
    }
    void close()
    {
        QObject::connect(sender, signal, &context, [this] {
            *total += threadCpuSeconds() - started;
            ++emissions;
        });
    }
};

void BM_Arrivals(benchmark::State &state)
{
    ChatBench &bench = ChatBench::Instance();
    const auto chat = bench.chat(kArrivalChat);
    using C = ks::chat::IConversation;
    double spentInserted = 0;
    double spentLast = 0;
    double spentChanged = 0;
    SignalCpuCost<C, void (C::*)(int, const ks::chat::IMessagePtr &, bool)> inserted(
        chat.data(), &C::afterInsertMessageWithSource, &spentInserted);
    SignalCpuCost<C, void (C::*)(int, const ks::chat::IMessagePtr &)> last(
        chat.data(), &C::lastMessageUpdated, &spentLast);
    SignalCpuCost<C, void (C::*)()> changed(chat.data(), &C::changed, &spentChanged);
    QStandardItemModel plain;
    for (int i = 0; i < Models::MessageListModel::kPageSize; ++i)
        plain.insertRow(0, new QStandardItem(messageHtml(messageText(i))));
    double plainSpent = 0;
    bool measuring = false;
    int arrival = 0;
    const auto plainInsert = [&](const ks::chat::IMessagePtr &message) {
        const double start = threadCpuSeconds();
        plain.insertRow(
            0, new QStandardItem(messageHtml(ks::gui::history::GetDisplayText(message))));
        plainSpent += threadCpuSeconds() - start;
    };
    QObject::connect(chat.data(), &C::afterInsertMessageWithSource, &plain,
        [&](int, const ks::chat::IMessagePtr &message, bool) {
            if (measuring && ++arrival % 2)
                plainInsert(message);
        });
    inserted.open();
    last.open();
    changed.open();
    Models::MessageListModel model;
    model.setEnvironment(messageEnvironment(bench));
    model.initialize();
    model.SetConversation(chat);
    if (!QTest::qWaitFor([&model] { return !model.busy(); }, 60000))
        state.SkipWithError("the chat did not open");
    inserted.close();
    last.close();
    changed.close();
    QObject::connect(chat.data(), &C::afterInsertMessageWithSource, &plain,
        [&](int, const ks::chat::IMessagePtr &message, bool) {
            if (measuring && arrival % 2 == 0)
                plainInsert(message);
        });
    measuring = true;
    int posted = 0;
    std::vector<double> ours;
    std::vector<double> references;
    std::vector<double> warmReferences;
    std::vector<double> clockCosts;
    double byInserted = 0;
    double byLast = 0;
    double byChanged = 0;
    for (auto _ : state) {
        spentInserted = spentLast = spentChanged = plainSpent = 0;
        inserted.emissions = last.emissions = changed.emissions = 0;
        const int before = model.rowCount();
        for (int i = 0; i < kArrivals; ++i)
            bench.post(kArrivalChat, messageText(++posted), 0);
        if (!QTest::qWaitFor([&] { return model.rowCount() >= before + kArrivals; }, 60000))
            state.SkipWithError("the messages did not arrive");
        const double clock = clockReadCost();
        const int brackets = inserted.emissions + last.emissions + changed.emissions;
        const double spent = spentInserted + spentLast + spentChanged - brackets * clock;
        byInserted += (spentInserted - inserted.emissions * clock) / kArrivals;
        byLast += (spentLast - last.emissions * clock) / kArrivals;
        byChanged += (spentChanged - changed.emissions * clock) / kArrivals;
        clockCosts.push_back(clock);
        ours.push_back(spent / kArrivals);
        references.push_back((plainSpent - inserted.emissions * clock) / kArrivals);
        state.SetIterationTime(spent / kArrivals);
        state.counters["rows"] = model.rowCount();
        warmReferences.push_back(plainArrival());
    }
    const double median = medianOf(ours);
    const double reference = medianOf(references);
    const double warm = medianOf(warmReferences);
    const double iterations = double(std::max<size_t>(ours.size(), 1));
    state.counters["median_us"] = median * 1e6;
    state.counters["inserted_us"] = byInserted * 1e6 / iterations;
    state.counters["last_us"] = byLast * 1e6 / iterations;
    state.counters["changed_us"] = byChanged * 1e6 / iterations;
    state.counters["clock_read_us"] = medianOf(clockCosts) * 1e6;
    state.counters["reference_us"] = reference * 1e6;
    state.counters["ratio"] = reference > 0 ? median / reference : 0;
    state.counters["warm_reference_us"] = warm * 1e6;
    state.counters["ratio_warm"] = warm > 0 ? median / warm : 0;
}
BENCHMARK(BM_Arrivals)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

} // namespace

/// A peer's message of 60,000 one-letter mentions, each of another account, made into HTML;
/// beside the same text without mentions.
static void BM_ManyMentions(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString text(count, QLatin1Char('@'));
    QList<ks::chat::MentionPayload> mentions;
    if (state.range(1) != 0) {
        for (int i = 0; i < count; ++i)
            mentions.append({ QStringLiteral("u%1").arg(i), i, 1 });
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Models::MessageListItem::MessageTextToHtml(text, mentions, {}, QColor(Qt::blue)));
}
BENCHMARK(BM_ManyMentions)->Args({ 60000, 1 })->Args({ 60000, 0 })->Unit(benchmark::kMillisecond);

/// The chat list's line of a peer's last message: a text of 3 MB beside one of a line.
static void BM_LastMessagePreview(benchmark::State &state)
{
    const ks::chat::IMessagePtr message =
        historytest::Text(QString(int(state.range(0)), QLatin1Char('x')));
    for (auto _ : state)
        benchmark::DoNotOptimize(ks::gui::history::GetLastMessagePreview(message));
}
BENCHMARK(BM_LastMessagePreview)->Arg(3 << 20)->Arg(80)->Unit(benchmark::kMillisecond);
