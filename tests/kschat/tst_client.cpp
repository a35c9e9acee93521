/*
 * Checks Client against the in-process LocalService: folder lists and their changes, the lifetime
 * of subscriptions, record files and downloads. Connect logs in at the service, subscribes, starts
 * a client and takes the first folder list out of the inbox, so that a test counts later updates
 * from zero. Handlers run on the client's own thread and put what they get into a mutex-guarded
 * Inbox, which the test thread polls while its event loop runs. Ask turns one asynchronous request
 * into a blocking call. m_service plays the server's side and sets folders, files, delays and
 * failures.
 */
#include "kschattesting.h"

#include "support/temphome.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>

#include <algorithm>
#include <atomic>
#include <mutex>

using namespace kschattest;

namespace {

/// Collects what a client hands over on its own thread.
class Inbox
{
public:
    // Called from handlers. The thread check is made outside the lock, so its flag is atomic; once
    // set it stays set, and Take does not clear it.
    void Add(std::shared_ptr<api::Object> object)
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            m_onGuiThread = true;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_items.push_back(std::move(object));
    }

    int Count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_items.size());
    }

    // Takes and empties under one lock, so an item added meanwhile lands either in this result or
    // in the next one and is not lost between them.
    std::vector<std::shared_ptr<api::Object>> Take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_items, {});
    }

    // Filters by dynamic type and leaves the inbox as it is. The results share ownership with it,
    // so they outlive a later Take.
    template<typename T>
    std::vector<std::shared_ptr<T>> Of() const
    {
        std::vector<std::shared_ptr<T>> found;
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &item : m_items) {
            if (auto cast = std::dynamic_pointer_cast<T>(item))
                found.push_back(cast);
        }
        return found;
    }

    bool OnGuiThread() const { return m_onGuiThread; }

private:
    // mutable because Count and Of are const and still have to lock.
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<api::Object>> m_items;
    std::atomic<bool> m_onGuiThread { false };
};

/// A client of one account with one subscriber, started and with the first folder list
/// taken out of its inbox.
struct Connection
{
    std::unique_ptr<Client> client;
    Inbox updates;
    // Declared after updates and so destroyed before it: the handler holds a plain pointer to the
    // inbox, and dropping the subscription waits for a running handler. With the two swapped, a
    // late update could reach a destroyed inbox.
    Client::Subscription subscription;
    std::vector<api::FolderInfo> folders; // of the first folders-added update
};

// Logs in directly at the service and spins the event loop until the answer comes, for 5 seconds
// at most. A refused login ends the wait as well, with whatever token its reply holds, or an empty
// one.
QString Token(const test::AccountRecord &account)
{
    QString token;
    bool done = false;
    QObject context;
    LocalService::Instance()->Request(QString(), QStringLiteral("login"),
        QJsonObject { { QStringLiteral("sipId"), account.sipId },
            { QStringLiteral("password"), account.password } },
        &context, [&](const ServiceReply &reply) {
            token = reply.data.toObject().value(QStringLiteral("token")).toString();
            done = true;
        });
    // On a timeout the token is empty.
    static_cast<void>(QTest::qWaitFor([&] { return done; }, 5000));
    return token;
}

// Subscribes before Start, since the first folder list is sent on starting and would otherwise be
// missed. If nothing arrives within 5 seconds, the connection comes back with empty folders and
// the caller's own checks fail. It lives on the heap so that the address of updates, which the
// handler keeps, stays the same when the result is handed on.
std::unique_ptr<Connection> Connect(const test::AccountRecord &account, const QString &downloads)
{
    auto connection = std::make_unique<Connection>();
    connection->client = std::make_unique<Client>(LocalService::Instance());
    connection->client->SetConnection(Token(account), account.user.account);
    connection->client->SetDownloadFolder(downloads);
    Inbox *inbox = &connection->updates;
    connection->subscription = connection->client->On(
        [inbox](std::shared_ptr<api::Update> update) { inbox->Add(update); });
    connection->client->Start();
    if (!QTest::qWaitFor([&] { return inbox->Count() > 0; }, 5000))
        return connection;
    const auto added = inbox->Of<api::FoldersAdded>();
    if (!added.empty())
        connection->folders = added.front()->folders;
    inbox->Take();
    return connection;
}

/// Sends one request and waits for its reply; counts the calls of the handler.
std::shared_ptr<api::Object> Ask(
    Client &client, std::unique_ptr<api::Function> request, std::atomic<int> *calls = nullptr)
{
    // Shared with the handler, because a reply may still come after a timeout has ended this
    // function.
    auto inbox = std::make_shared<Inbox>();
    auto counter = std::make_shared<std::atomic<int>>(0);
    client.Send(std::move(request), [inbox, counter](std::shared_ptr<api::Object> reply) {
        // Counted before the reply goes into the inbox: the waiting thread watches the inbox and
        // reads the counter next, and in the other order it could still read 0.
        ++*counter;
        inbox->Add(std::move(reply));
    });
    // On a timeout the reply is null.
    static_cast<void>(QTest::qWaitFor([&] { return inbox->Count() > 0; }, 5000));
    if (calls)
        *calls = counter->load();
    auto items = inbox->Take();
    return items.empty() ? nullptr : items.front();
}

// 0 covers a missing reply as well as a reply that is no error, so a check for success has to look
// at the reply itself.
int ErrorCode(const std::shared_ptr<api::Object> &reply)
{
    auto error = std::dynamic_pointer_cast<api::Error>(reply);
    return error ? error->code : 0;
}

std::unique_ptr<api::CreateFolder> MakeCreate(
    const std::string &name, std::vector<std::string> chats)
{
    auto request = std::make_unique<api::CreateFolder>();
    request->name = name;
    request->chats = std::move(chats);
    return request;
}

QStringList FolderIds(const QList<test::FolderRecord> &folders)
{
    QStringList ids;
    for (const test::FolderRecord &folder : folders)
        ids.append(folder.id);
    return ids;
}

/// The client's way of following moves: take the folder out and put it in front of the
/// first folder whose order is not less than the new one.
void ApplyMove(std::vector<std::pair<std::string, int>> &list, const api::FolderMoved &move)
{
    // With A 0, B 1, C 2 and C moved to order 0, C is taken out, A is the first entry with an
    // order of at least 0, and the result is C 0, A 0, B 1. A and B keep their old orders until
    // their own moves are applied, so moves have to be applied in the order received.
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto &e) { return e.first == move.id; });
    if (it == list.end())
        return;
    // Erased before the new place is looked for: the entry must not be found as its own neighbour,
    // and erasing would invalidate a place found earlier.
    list.erase(it);
    auto at = std::find_if(
        list.begin(), list.end(), [&](const auto &e) { return e.second >= move.order; });
    list.insert(at, { move.id, move.order });
}

QByteArray Pattern(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    // i * 7 alone repeats every 256 bytes; the slowly growing i / 251 shifts each stretch a
    // little. Offsets 0 and 65536 give 0 and 5, so swapped or repeated 64 KiB parts show up when
    // the content is compared.
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + i / 251) & 0xff);
    return data;
}

const QString kRecord = QStringLiteral("rec-1");

} // namespace

class TestClient : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startDeliversTheAccountsFolders();
    void folderChangesReachEverySubscriberOfTheAccount();
    void reorderAndDeleteKeepOrdersThePlacesOfTheFolders();
    void badFolderRequestsChangeNothing_data();
    void badFolderRequestsChangeNothing();
    void refusedWithoutServiceConnectionOrStart_data();
    void refusedWithoutServiceConnectionOrStart();
    void stopAndDisconnectEndDelivery();
    void aDestroyedClientIsNeverCalled();
    void droppingASubscriptionWaitsForItsHandler();
    void handlersRunWithoutTheClientsLocks_data();
    void handlersRunWithoutTheClientsLocks();
    void theSessionsClientFollowsItsSignIn();
    void recordFileAnswers_data();
    void recordFileAnswers();
    void downloadReportsProgressAndCompletes();
    void downloadKeepsTheSendersSafeName_data();
    void downloadKeepsTheSendersSafeName();
    void cancelLeavesNoFile();
    void failedDownloadsLeaveNoFile_data();
    void failedDownloadsLeaveNoFile();
    void aiMinutesExhaustedReachesTheAccount();

private:
    QString Downloads() const { return m_home.path() + QStringLiteral("/downloads"); }

    kstest::TempHome m_home;
    test::Controller m_service;
};

void TestClient::init()
{
    m_service.Reset();
    m_service.AddAccount(Alice());
    m_service.AddAccount(Bob());
    // m_home stays the same for the whole run, and several tests count the files in this folder.
    QDir(Downloads()).removeRecursively();
}

// Start delivers the whole folder list as the first update, on the client's thread. Alice has the
// five folders of a new account, with orders 0 to 4, while Bob's are set by the test.
void TestClient::startDeliversTheAccountsFolders()
{
    auto alice = Connect(Alice(), Downloads());
    QCOMPARE(int(alice->folders.size()), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(
            alice->folders[i].id, "00000000-0000-0000-0000-00000000000" + std::to_string(i + 1));
        QCOMPARE(alice->folders[i].order, i);
    }

    // Replaces Bob's whole list, so exactly these two folders come and the built-in ones do not.
    // It has to happen before Connect, which keeps the first list it receives.
    m_service.SetFolders(QStringLiteral("u-bob"),
        { test::FolderRecord { QStringLiteral("f-work"), QStringLiteral("Работа"),
              { QStringLiteral("c1"), QStringLiteral("c2") } },
            test::FolderRecord { QStringLiteral("f-home"), QStringLiteral("Home"), {} } });
    auto bob = Connect(Bob(), Downloads());
    QCOMPARE(int(bob->folders.size()), 2);
    QCOMPARE(bob->folders[0].name, std::string("Работа"));
    QCOMPARE(bob->folders[0].chats, (std::vector<std::string> { "c1", "c2" }));
    QCOMPARE(bob->folders[1].id, std::string("f-home"));
    QCOMPARE(bob->folders[1].order, 1);
    QVERIFY(!bob->updates.OnGuiThread());

    // A restart (as after a new authorization) delivers the list again.
    bob->client->Stop();
    // The subscription made in Connect survives Stop and gets the new list without subscribing
    // again.
    bob->client->Start();
    QTRY_COMPARE(bob->updates.Count(), 1);
    QCOMPARE(int(bob->updates.Of<api::FoldersAdded>().front()->folders.size()), 2);
}

// Two clients of one account and a second subscriber on the first client all have to hear of a
// change, the client that asked for it included. Bob's client must not.
void TestClient::folderChangesReachEverySubscriberOfTheAccount()
{
    auto first = Connect(Alice(), Downloads());
    auto second = Connect(Alice(), Downloads());
    auto bob = Connect(Bob(), Downloads());
    Inbox extra;
    Client::Subscription extraSubscription =
        first->client->On([&](std::shared_ptr<api::Update> update) { extra.Add(update); });

    std::atomic<int> calls { 0 };
    // c1 is given twice and kept once, at its first place. The built-in folders hold orders 0 to
    // 4, so the new one gets 5.
    auto reply = Ask(*first->client, MakeCreate("Проекты", { "c1", "c2", "c1" }), &calls);
    auto created = std::dynamic_pointer_cast<api::FolderInfo>(reply);
    QVERIFY(created);
    QVERIFY(!created->id.empty());
    QCOMPARE(created->name, std::string("Проекты"));
    QCOMPARE(created->order, 5);
    QCOMPARE(created->chats, (std::vector<std::string> { "c1", "c2" }));
    for (Inbox *inbox : { &first->updates, &second->updates, &extra }) {
        QTRY_COMPARE(inbox->Count(), 1);
        auto added = inbox->Of<api::FoldersAdded>();
        QCOMPARE(int(added.size()), 1);
        QCOMPARE(added.front()->folders.front().id, created->id);
        QCOMPARE(added.front()->folders.front().order, 5);
        QVERIFY(!inbox->OnGuiThread());
        inbox->Take();
    }

    // A change without chats keeps them; with chats it replaces them.
    auto change = std::make_unique<api::ChangeFolder>();
    change->id = created->id;
    change->name = "Projects";
    auto changed =
        std::dynamic_pointer_cast<api::FolderInfo>(Ask(*second->client, std::move(change)));
    QVERIFY(changed);
    QCOMPARE(changed->chats, (std::vector<std::string> { "c1", "c2" }));
    change = std::make_unique<api::ChangeFolder>();
    change->id = created->id;
    change->name = "Projects";
    // The field is optional: an empty list is a value of its own and clears the chats, whereas the
    // request above left the field unset.
    change->chats = std::vector<std::string> {};
    changed = std::dynamic_pointer_cast<api::FolderInfo>(Ask(*second->client, std::move(change)));
    QVERIFY(changed);
    QVERIFY(changed->chats.empty());
    // The first client sent neither of these changes; it learns of both from requests of the
    // second.
    QTRY_COMPARE(first->updates.Count(), 2);
    auto updates = first->updates.Of<api::FoldersChanged>();
    QCOMPARE(int(updates.size()), 2);
    QCOMPARE(updates[0]->folders.front().name, std::string("Projects"));
    // The update carries the folder's full state, so the chats are in it although only the name
    // was changed.
    QCOMPARE(updates[0]->folders.front().chats.size(), size_t(2));
    QVERIFY(updates[1]->folders.front().chats.empty());
    QCOMPARE(m_service.Folders(QStringLiteral("u-alice")).last().name, QStringLiteral("Projects"));

    // Another account hears nothing of it.
    QCOMPARE(bob->updates.Count(), 0);
    QCOMPARE(calls.load(), 1);
}

// Keeps a local copy of the folder order from updates alone, as a subscriber would, and compares
// it with what was asked for after a reorder and with plain places after a delete.
void TestClient::reorderAndDeleteKeepOrdersThePlacesOfTheFolders()
{
    auto alice = Connect(Alice(), Downloads());
    for (const char *name : { "A", "B" })
        QVERIFY(
            std::dynamic_pointer_cast<api::FolderInfo>(Ask(*alice->client, MakeCreate(name, {}))));
    // Both additions must have arrived before local is built, or the copy would start with fewer
    // than seven folders.
    QTRY_COMPARE(alice->updates.Count(), 2);
    std::vector<std::pair<std::string, int>> local;
    for (const auto &folder : alice->folders)
        local.emplace_back(folder.id, folder.order);
    for (const auto &added : alice->updates.Of<api::FoldersAdded>())
        local.emplace_back(added->folders.front().id, added->folders.front().order);
    alice->updates.Take();

    // Reverse everything, the built-in folders included.
    auto reorder = std::make_unique<api::ReorderFolders>();
    // Names all seven folders from last to first. The ids are copied to wanted below, because the
    // request itself is moved into Ask.
    for (auto it = local.rbegin(); it != local.rend(); ++it)
        reorder->ids.push_back(it->first);
    const std::vector<std::string> wanted = reorder->ids;
    QVERIFY(std::dynamic_pointer_cast<api::Ok>(Ask(*alice->client, std::move(reorder))));
    QStringList expected;
    for (const std::string &id : wanted)
        expected.append(QString::fromStdString(id));
    QCOMPARE(FolderIds(m_service.Folders(QStringLiteral("u-alice"))), expected);
    // Reversing seven folders takes at least six moves, since no two of them keep their relative
    // order and so only one can stay where it is.
    QTRY_VERIFY(alice->updates.Count() >= 6);
    for (const auto &move : alice->updates.Of<api::FolderMoved>())
        ApplyMove(local, *move);
    alice->updates.Take();
    for (size_t i = 0; i < local.size(); ++i)
        QCOMPARE(local[i].first, wanted[i]);

    // Deleting two folders moves the ones behind them up.
    auto remove = std::make_unique<api::DeleteFolders>();
    // Removing places 1 and 3 leaves the old places 0, 2, 4, 5 and 6. The first stays, and the
    // others move to 1, 2, 3 and 4, hence the four moves awaited below.
    remove->ids = { wanted[1], wanted[3] };
    QVERIFY(std::dynamic_pointer_cast<api::Ok>(Ask(*alice->client, std::move(remove))));
    // The higher index goes first; removing place 1 before it would shift place 3. The same holds
    // for the erasures from local.
    expected.removeAt(3);
    expected.removeAt(1);
    QCOMPARE(FolderIds(m_service.Folders(QStringLiteral("u-alice"))), expected);
    QTRY_VERIFY(!alice->updates.Of<api::FoldersDeleted>().empty());
    QTRY_COMPARE(int(alice->updates.Of<api::FolderMoved>().size()), 4);
    QCOMPARE(alice->updates.Of<api::FoldersDeleted>().front()->ids,
        (std::vector<std::string> { wanted[1], wanted[3] }));
    local.erase(local.begin() + 3);
    local.erase(local.begin() + 1);
    for (const auto &move : alice->updates.Of<api::FolderMoved>())
        ApplyMove(local, *move);
    alice->updates.Take();
    // The orders have to be the plain places 0 to 4 again, with no holes left by the deletion.
    for (int i = 0; i < int(local.size()); ++i)
        QCOMPARE(local[i].second, i);

    // A new folder goes behind all of them.
    auto created =
        std::dynamic_pointer_cast<api::FolderInfo>(Ask(*alice->client, MakeCreate("C", {})));
    QVERIFY(created);
    QCOMPARE(created->order, int(local.size()));
}

// ids names the folder to change for kind 1 and the whole list for kinds 2 and 3; creating ignores
// it.
void TestClient::badFolderRequestsChangeNothing_data()
{
    QTest::addColumn<int>("kind"); // 0 create, 1 change, 2 delete, 3 reorder
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("error");

    const QString builtIn = QStringLiteral("00000000-0000-0000-0000-000000000001");
    QTest::newRow("create without name") << 0 << QString() << QStringList() << 400;
    QTest::newRow("create with a blank name") << 0 << QStringLiteral("   ") << QStringList() << 400;
    QTest::newRow("change an unknown folder")
        << 1 << QStringLiteral("X") << QStringList { "nope" } << 404;
    QTest::newRow("change with an empty name") << 1 << QString() << QStringList { builtIn } << 400;
    // The test adds a folder f-work, so a 404 here shows that ids are compared with their case.
    QTest::newRow("change an id in other case")
        << 1 << QStringLiteral("X") << QStringList { "F-WORK" } << 404;
    // The first id is a real folder: one unknown id has to refuse the whole request and not just
    // its own part.
    QTest::newRow("delete with one unknown id")
        << 2 << QString() << QStringList { builtIn, "nope" } << 404;
    QTest::newRow("reorder with an unknown id")
        << 3 << QString() << QStringList { "nope", builtIn } << 404;
    // Both entries name an existing folder, so the answer is 400 for the repetition and not 404.
    QTest::newRow("reorder naming a folder twice")
        << 3 << QString() << QStringList { builtIn, builtIn } << 400;
}

void TestClient::badFolderRequestsChangeNothing()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QStringList, ids);
    QFETCH(int, error);

    m_service.SetFolders(QStringLiteral("u-alice"),
        m_service.Folders(QStringLiteral("u-alice"))
            << test::FolderRecord { QStringLiteral("f-work"), QStringLiteral("Work"), {} });
    auto alice = Connect(Alice(), Downloads());
    const QList<test::FolderRecord> before = m_service.Folders(QStringLiteral("u-alice"));
    std::vector<std::string> list;
    for (const QString &id : ids)
        list.push_back(id.toStdString());
    std::unique_ptr<api::Function> request;
    if (kind == 0) {
        request = MakeCreate(name.toStdString(), {});
    } else if (kind == 1) {
        auto change = std::make_unique<api::ChangeFolder>();
        // A row of kind 1 must give at least one id, since front needs a list that is not empty.
        change->id = list.front();
        change->name = name.toStdString();
        // Chats are sent along so that a change refused for its name but applied in part would
        // show in the comparison at the end.
        change->chats = std::vector<std::string> { "c9" };
        request = std::move(change);
    } else if (kind == 2) {
        auto remove = std::make_unique<api::DeleteFolders>();
        remove->ids = list;
        request = std::move(remove);
    } else {
        auto reorder = std::make_unique<api::ReorderFolders>();
        reorder->ids = list;
        request = std::move(reorder);
    }
    QCOMPARE(ErrorCode(Ask(*alice->client, std::move(request))), error);
    // A later request's reply comes after any update of the refused one would have.
    QVERIFY(std::dynamic_pointer_cast<api::FolderInfo>(Ask(*alice->client, MakeCreate("Z", {}))));
    // The one update is the addition of Z; an update caused by the refused request would make it
    // two.
    QTRY_COMPARE(alice->updates.Count(), 1);
    QVERIFY(!alice->updates.Of<api::FoldersAdded>().empty());
    const QList<test::FolderRecord> after = m_service.Folders(QStringLiteral("u-alice"));
    // Z stands at the end, so cutting the list to its former length leaves the folders that must
    // not have changed.
    QCOMPARE(FolderIds(after.mid(0, before.size())), FolderIds(before));
    QCOMPARE(after.first().chats, before.first().chats);
    QCOMPARE(after.first().name, before.first().name);
}

// Most rows leave out one thing that a request needs, and the code tells which: 501 for the
// service, 401 for the connection, 503 for Start. The last row passes on the code the service
// itself was told to give.
void TestClient::refusedWithoutServiceConnectionOrStart_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("error");

    QTest::newRow("no service") << "no service" << 501;
    QTest::newRow("not signed in") << "offline" << 401;
    QTest::newRow("not started") << "stopped" << 503;
    QTest::newRow("connection dropped") << "dropped" << 401;
    QTest::newRow("scripted failure") << "failure" << 502;
}

// In all five situations the handler has to be called exactly once, so a caller can rely on the
// reply to learn of a refusal.
void TestClient::refusedWithoutServiceConnectionOrStart()
{
    QFETCH(QString, situation);
    QFETCH(int, error);

    Client client(situation == QLatin1String("no service") ? nullptr : LocalService::Instance());
    // The offline client is started but has no token, and the stopped one has a token but is not
    // started. Each lacks a single condition, so the code that comes back belongs to that one.
    if (situation != QLatin1String("offline"))
        client.SetConnection(Token(Alice()), QStringLiteral("u-alice"));
    if (situation != QLatin1String("stopped"))
        client.Start();
    if (situation == QLatin1String("dropped"))
        m_service.DropConnection(QStringLiteral("u-alice"));
    if (situation == QLatin1String("failure"))
        m_service.FailNext(QStringLiteral("folders.create"), 502, QStringLiteral("bad gateway"));
    std::atomic<int> calls { 0 };
    const auto reply = Ask(client, MakeCreate("Work", {}), &calls);
    QCOMPARE(ErrorCode(reply), error);
    // The cast cannot give null here: each row expects a code other than 0, and ErrorCode returns
    // one only for an api::Error.
    QVERIFY(!std::dynamic_pointer_cast<api::Error>(reply)->message.empty());
    QCOMPARE(calls.load(), 1);
    // None of the refused requests may have created a folder, so the built-in five remain.
    QCOMPARE(m_service.Folders(QStringLiteral("u-alice")).size(), 5);
}

// Disconnect ends delivery to one subscriber, Stop to the whole client. A reply outstanding at
// Stop is dropped for good, yet its request still takes effect at the service, and the next Start
// brings the result in with the folder list.
void TestClient::stopAndDisconnectEndDelivery()
{
    auto alice = Connect(Alice(), Downloads());
    auto other = Connect(Alice(), Downloads());
    Inbox second;
    Client::Subscription secondSubscription =
        alice->client->On([&](std::shared_ptr<api::Update> update) { second.Add(update); });

    // A disconnected subscriber hears nothing while the other one goes on.
    secondSubscription.Disconnect();
    QVERIFY(Ask(*other->client, MakeCreate("One", {})));
    QTRY_COMPARE(alice->updates.Count(), 1);
    QCOMPARE(second.Count(), 0);
    alice->updates.Take();

    // A reply still outstanding at Stop never arrives; nor do updates while stopped.
    m_service.SetLatency(QStringLiteral("folders.create"), 100);
    // Shared with the handler, which is handed to the client and may outlast this local.
    auto late = std::make_shared<std::atomic<int>>(0);
    alice->client->Send(MakeCreate("Two", {}), [late](std::shared_ptr<api::Object>) { ++*late; });
    // The 2 counts One and Two. Stopping before the request has reached the service would test a
    // request that was not sent.
    QTRY_COMPARE(m_service.RequestCount(QStringLiteral("folders.create")), 2);
    alice->client->Stop();
    QVERIFY(!alice->client->IsStarted());
    // Waits until the service has answered into the stopped client; before that, a reply that did
    // not arrive would prove nothing.
    QTRY_COMPARE(m_service.AnswerCount(QStringLiteral("folders.create")), 2);
    m_service.SetLatency(QStringLiteral("folders.create"), 0);
    // Answered after everything the client had queued before, the late push included.
    QCOMPARE(ErrorCode(Ask(*alice->client, MakeCreate("Refused", {}))), 503);
    alice->client->Start();
    QTRY_COMPARE(alice->updates.Count(), 1); // the list sent at the new start
    QVERIFY(Ask(*alice->client, MakeCreate("Three", {})));
    QTRY_COMPARE(alice->updates.Count(), 2);
    QCOMPARE(late->load(), 0);
    // Five built-in folders plus One and Two: the request whose reply was dropped did create its
    // folder.
    QCOMPARE(int(alice->updates.Of<api::FoldersAdded>().front()->folders.size()), 7);
    QCOMPARE(
        alice->updates.Of<api::FoldersAdded>().back()->folders.front().name, std::string("Three"));
    QCOMPARE(second.Count(), 0);
}

// Destroys the client between a request and its answer. The answer must then reach no handler, and
// the subscription, which outlives its client, has to report that it is no longer connected.
void TestClient::aDestroyedClientIsNeverCalled()
{
    auto alice = Connect(Alice(), Downloads());
    auto calls = std::make_shared<std::atomic<int>>(0);
    m_service.SetLatency(QStringLiteral("folders.create"), 50);
    alice->client->Send(
        MakeCreate("Late", {}), [calls](std::shared_ptr<api::Object>) { ++*calls; });
    QTRY_COMPARE(m_service.RequestCount(QStringLiteral("folders.create")), 1);
    alice->client.reset();
    // The answer has to be given first and pending events run after it, so that a reply still on
    // its way would be counted before the check.
    QTRY_COMPARE(m_service.AnswerCount(QStringLiteral("folders.create")), 1);
    QCoreApplication::processEvents();
    QCOMPARE(calls->load(), 0);
    QVERIFY(!alice->subscription.IsConnected());
}

// Destroying a subscription has to block until a handler already running has returned. Only then
// may its owner free what the handler refers to, here the locals captured by reference.
void TestClient::droppingASubscriptionWaitsForItsHandler()
{
    auto alice = Connect(Alice(), Downloads());
    auto other = Connect(Alice(), Downloads());
    QSemaphore entered;
    std::atomic<bool> finished { false };
    auto subscription =
        std::make_unique<Client::Subscription>(alice->client->On([&](std::shared_ptr<api::Update>) {
            // Tells the test thread that the handler is running. The sleep then keeps it running
            // long enough that, without the wait, finished would still be false when it is
            // checked.
            entered.release();
            QThread::msleep(200);
            finished = true;
        }));
    // Sent through the other client, so that the sleeping handler of the first one does not hold
    // up the reply Ask waits for.
    QVERIFY(Ask(*other->client, MakeCreate("Slow", {})));
    QVERIFY(entered.tryAcquire(1, 5000));
    subscription.reset(); // what the handler uses must stay alive until it returns
    QVERIFY(finished);
}

void TestClient::handlersRunWithoutTheClientsLocks_data()
{
    QTest::addColumn<bool>("reply"); // a reply handler, else an update handler
    QTest::newRow("update") << false;
    QTest::newRow("reply") << true;
}

void TestClient::handlersRunWithoutTheClientsLocks()
{
    QFETCH(bool, reply);
    auto alice = Connect(Alice(), Downloads());
    // The handler waits for this thread, which meanwhile asks the client about its state: a
    // handler called under the client's locks would keep this thread waiting instead.
    QSemaphore entered;
    QSemaphore release;
    std::atomic<bool> released { false };
    const auto block = [&] {
        entered.release();
        // Gives up after 5 seconds and returns false. If a lock were held, the test thread could
        // not reach release in time, and the test would fail on released instead of hanging.
        released = release.tryAcquire(1, 5000);
    };
    // Stays empty in the reply row, where the Disconnect at the end has no handler to detach.
    Client::Subscription blocking;
    if (reply) {
        alice->client->Send(
            MakeCreate("Blocked", {}), [&](std::shared_ptr<api::Object>) { block(); });
    } else {
        blocking = alice->client->On([&](std::shared_ptr<api::Update>) { block(); });
        alice->client->Send(MakeCreate("Blocked", {}), [](std::shared_ptr<api::Object>) {});
    }
    // From here until release the handler is known to be running, so the calls in between are made
    // while the client is inside it.
    QTRY_VERIFY(entered.available() > 0);
    QVERIFY(alice->client->IsStarted());
    QVERIFY(alice->subscription.IsConnected());
    Client::Subscription added = alice->client->On([](std::shared_ptr<api::Update>) {});
    release.release();
    QTRY_VERIFY(released);
    blocking.Disconnect(); // waits for nothing now
    added.Disconnect();
}

// The session's client is started once, before any sign-in, and then gains and loses its
// connection along with the session, with no second Start. The code 401 instead of 503 shows that
// it runs and lacks only the connection.
void TestClient::theSessionsClientFollowsItsSignIn()
{
    const ISessionPtr session = kschattest::MakeSession(m_home.path() + QStringLiteral("/profile"));
    // A plain pointer that the test does not delete; the local session is kept for as long as the
    // pointer is used.
    Client *client = session->GetClient();
    QVERIFY(client);
    client->Start();
    QCOMPARE(ErrorCode(Ask(*client, MakeCreate("Early", {}))), 401);

    QVERIFY(kschattest::LogIn(session, Alice()));
    const auto created =
        std::dynamic_pointer_cast<api::FolderInfo>(Ask(*client, MakeCreate("Work", {})));
    QVERIFY(created);
    QCOMPARE(created->name, std::string("Work"));
    // The five built-in folders and Work. Early, refused before the sign-in, is not made up for
    // afterwards.
    QCOMPARE(m_service.Folders(QStringLiteral("u-alice")).size(), 6);

    session->Logout(false);
    QCOMPARE(ErrorCode(Ask(*client, MakeCreate("Late", {}))), 401);
    QCOMPARE(m_service.Folders(QStringLiteral("u-alice")).size(), 6);
    client->Stop();
}

// type is the number that the reply itself gives in Type(). value is compared only for a
// processing state or an error, so the ready rows leave it at 0.
void TestClient::recordFileAnswers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state"); // -1: no such record
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value"); // processing state or error code

    const int ready = int(test::RecordState::Ready);
    QTest::newRow("video not requested") << 0 << int(test::RecordState::NotRequested) << 27 << 0;
    QTest::newRow("transcription processing") << 1 << int(test::RecordState::Processing) << 27 << 1;
    QTest::newRow("summary ready") << 2 << ready << 19 << 0;
    QTest::newRow("video ready") << 0 << ready << 19 << 0;
    QTest::newRow("transcription failed") << 1 << int(test::RecordState::Failed) << 6 << 500;
    QTest::newRow("video expired") << 0 << int(test::RecordState::Expired) << 6 << 410;
    QTest::newRow("unknown record") << 2 << -1 << 6 << 404;
}

// Asks for one of three materials of a recording and expects its file, its processing state or an
// error. Asking must not begin a download, so both local flags have to be off.
void TestClient::recordFileAnswers()
{
    QFETCH(int, kind);
    QFETCH(int, state);
    QFETCH(int, type);
    QFETCH(int, value);

    // The size depends on kind, 1000 to 1002 bytes against the 10 bytes of the other materials, so
    // the size in the reply tells which file was found.
    const QByteArray data = Pattern(1000 + kind);
    qint64 fileId = 0;
    if (state >= 0) {
        // The other materials of the recording are ready, so a mix-up shows.
        for (int other = 0; other < 3; ++other)
            m_service.AddRecordFile(kRecord, other, Pattern(10));
        // Comes after the loop, which has added a 10-byte file for this kind too; the id and size
        // checked below are those of this later call.
        fileId = m_service.AddRecordFile(kRecord, kind, data);
        QVERIFY(fileId != 0);
        m_service.SetRecordState(kRecord, kind, test::RecordState(state));
    }
    auto alice = Connect(Alice(), Downloads());
    // The transcription and summary requests derive from this type, so one pointer serves all
    // three and recordId is set in one place.
    std::unique_ptr<api::GetVcsRecordFile> request;
    if (kind == 0)
        request = std::make_unique<api::GetVcsRecordFile>();
    else if (kind == 1)
        request = std::make_unique<api::GetVcsTranscriptionRecordFile>();
    else
        request = std::make_unique<api::GetVcsSummaryRecordFile>();
    request->recordId = kRecord.toStdString();
    const auto reply = Ask(*alice->client, std::move(request));
    QVERIFY(reply);
    QCOMPARE(int(reply->Type()), type);
    if (auto processing = std::dynamic_pointer_cast<api::RecordProcessingState>(reply))
        QCOMPARE(processing->state, value);
    if (auto file = std::dynamic_pointer_cast<api::File>(reply)) {
        QCOMPARE(file->id, fileId);
        QCOMPARE(file->size, qint64(data.size()));
        QVERIFY(!file->local.isDownloadingActive);
        QVERIFY(!file->local.isDownloadingCompleted);
    }
    if (type == api::Error::kType)
        QCOMPARE(ErrorCode(reply), value);
}

// Follows a download to its end through its updates. The size leaves a short last part: in parts
// of 64 KiB, four full ones make 262144 bytes and 45073 remain.
void TestClient::downloadReportsProgressAndCompletes()
{
    const QByteArray data = Pattern(300 * 1024 + 17);
    const qint64 fileId = m_service.AddRecordFile(kRecord, 0, data);
    auto alice = Connect(Alice(), Downloads());
    auto other = Connect(Alice(), Downloads() + QStringLiteral("-other"));

    auto download = std::make_unique<api::DownloadFile>();
    download->fileId = fileId;
    // The reply says only that the download has begun; its progress and its end are reported by
    // updates.
    auto started = std::dynamic_pointer_cast<api::File>(Ask(*alice->client, std::move(download)));
    QVERIFY(started);
    QCOMPARE(started->id, fileId);
    QCOMPARE(started->expectedSize, qint64(data.size()));
    QVERIFY(started->local.isDownloadingActive);
    QTRY_VERIFY(!alice->updates.Of<api::UpdateFile>().empty() &&
        alice->updates.Of<api::UpdateFile>().back()->file.local.isDownloadingCompleted);

    const auto updates = alice->updates.Of<api::UpdateFile>();
    QVERIFY(updates.size() >= 4);
    qint64 last = 0;
    // All updates but the last have to be unfinished and to grow strictly, so none may repeat a
    // size already reported. Writing i + 1 < size avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < updates.size(); ++i) {
        const api::File &file = updates[i]->file;
        QCOMPARE(file.id, fileId);
        QVERIFY(file.local.isDownloadingActive);
        QVERIFY(!file.local.isDownloadingCompleted);
        QCOMPARE(file.expectedSize, qint64(data.size()));
        QVERIFY(file.local.downloadedSize > last);
        last = file.local.downloadedSize;
    }
    const api::File &done = updates.back()->file;
    QVERIFY(!done.local.isDownloadingActive);
    QCOMPARE(done.local.downloadedSize, qint64(data.size()));
    const QString path = QString::fromStdString(done.local.path);
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(Downloads()).absolutePath());
    // The service names no file here: the id does.
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("file-%1").arg(fileId));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), data);
    // Hidden files are counted too, so a partial file left beside the finished one would show.
    QCOMPARE(QDir(Downloads()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    QCOMPARE(other->updates.Count(), 0); // a download is the business of its own client

    // The availability answer now knows the local file; a second download just reports it.
    auto ask = std::make_unique<api::GetVcsRecordFile>();
    ask->recordId = kRecord.toStdString();
    auto known = std::dynamic_pointer_cast<api::File>(Ask(*alice->client, std::move(ask)));
    QVERIFY(known && known->local.isDownloadingCompleted);
    QCOMPARE(QString::fromStdString(known->local.path), path);
    alice->updates.Take();
    download = std::make_unique<api::DownloadFile>();
    download->fileId = fileId;
    auto again = std::dynamic_pointer_cast<api::File>(Ask(*alice->client, std::move(download)));
    QVERIFY(again && again->local.isDownloadingCompleted);
    // A repeated download is answered as completed and still sends one update, so a caller that
    // waits for the update gets it either way. The request count below stays at 1, as nothing is
    // fetched again.
    QTRY_COMPARE(alice->updates.Count(), 1);
    QVERIFY(alice->updates.Of<api::UpdateFile>().front()->file.local.isDownloadingCompleted);
    QCOMPARE(m_service.RequestCount(QStringLiteral("downloads.get")), 1);

    // Once the caller moved the file away, it is no longer reported as here.
    QVERIFY(QFile::rename(path, path + QStringLiteral(".mp4")));
    // Nothing told the client that the file was moved, so the answer has to depend on what is on
    // the disk now.
    ask = std::make_unique<api::GetVcsRecordFile>();
    ask->recordId = kRecord.toStdString();
    known = std::dynamic_pointer_cast<api::File>(Ask(*alice->client, std::move(ask)));
    QVERIFY(known && !known->local.isDownloadingCompleted);
}

// expected may contain %1, which the test fills with the file's id, for a name of which nothing
// usable is left.
void TestClient::downloadKeepsTheSendersSafeName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("present"); // a file the folder already holds
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Отчёт за май.pdf"
                           << ""
                           << "Отчёт за май.pdf";
    // The number goes before the suffix and starts at 2, the existing file being the first.
    QTest::newRow("clash") << "report.pdf"
                           << "report.pdf"
                           << "report (2).pdf";
    QTest::newRow("clash without suffix") << "notes"
                                          << "notes"
                                          << "notes (2)";
    // Only the last part of a path is kept, so a name cannot place the file outside the download
    // folder. The next row asks the same for backslashes.
    QTest::newRow("folders") << "../../etc/passwd"
                             << ""
                             << "passwd";
    QTest::newRow("windows folders") << "C:\\Users\\x\\a.txt"
                                     << ""
                                     << "a.txt";
    // Leading dots are dropped, as they would hide the file on Unix systems.
    QTest::newRow("hidden") << "..bashrc"
                            << ""
                            << "bashrc";
    // Takes out a control character and U+202E, the right-to-left override, which would change how
    // the rest of the name is displayed.
    QTest::newRow("controls") << QStringLiteral("a\u0001b\u202Ec.txt") << ""
                              << "abc.txt";
    QTest::newRow("nothing left") << "/.."
                                  << ""
                                  << "file-%1";
    // 304 characters are cut to 120 with the suffix kept: 116 times x and the four of .mp4.
    QTest::newRow("too long") << QString(300, QLatin1Char('x')) + ".mp4"
                              << "" << QString(116, QLatin1Char('x')) + ".mp4";
}

void TestClient::downloadKeepsTheSendersSafeName()
{
    QFETCH(QString, name);
    QFETCH(QString, present);
    QFETCH(QString, expected);
    const QByteArray data = Pattern(1000);
    const qint64 fileId = m_service.AddDownloadFile(data, name);
    // The file for the clash rows has to be in place before the download starts, and the folder
    // may not exist yet.
    QVERIFY(QDir().mkpath(Downloads()));
    if (!present.isEmpty()) {
        QFile old(QDir(Downloads()).filePath(present));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    }
    auto alice = Connect(Alice(), Downloads());
    auto download = std::make_unique<api::DownloadFile>();
    download->fileId = fileId;
    QVERIFY(std::dynamic_pointer_cast<api::File>(Ask(*alice->client, std::move(download))));
    QTRY_VERIFY(!alice->updates.Of<api::UpdateFile>().empty() &&
        alice->updates.Of<api::UpdateFile>().back()->file.local.isDownloadingCompleted);

    const QString path =
        QString::fromStdString(alice->updates.Of<api::UpdateFile>().back()->file.local.path);
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(Downloads()).absolutePath());
    // arg is applied only where %1 occurs; on a text without a placeholder it would change nothing
    // and print a warning.
    QCOMPARE(QFileInfo(path).fileName(),
        expected.contains(QLatin1String("%1")) ? expected.arg(fileId) : expected);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), data);
    if (!present.isEmpty()) { // what was there is kept
        QFile old(QDir(Downloads()).filePath(present));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }
}

// Cancels a download whose first part is outstanding, cancels it once more, fetches the file in
// full, and then ends another download with Stop.
void TestClient::cancelLeavesNoFile()
{
    const QByteArray data = Pattern(200 * 1024);
    const qint64 fileId = m_service.AddDownloadFile(data);
    auto alice = Connect(Alice(), Downloads());
    m_service.SetLatency(
        QStringLiteral("downloads.chunk"), 3600 * 1000); // the first part never comes
    auto download = std::make_unique<api::DownloadFile>();
    download->fileId = fileId;
    auto started = std::dynamic_pointer_cast<api::File>(Ask(*alice->client, std::move(download)));
    QVERIFY(started && started->local.isDownloadingActive);
    // Waiting until the part has been asked for makes sure that the cancel meets a download under
    // way.
    QTRY_COMPARE(m_service.RequestCount(QStringLiteral("downloads.chunk")), 1);

    auto cancel = std::make_unique<api::CancelDownloadFile>();
    cancel->fileId = fileId;
    QVERIFY(std::dynamic_pointer_cast<api::Ok>(Ask(*alice->client, std::move(cancel))));
    // Checked without waiting, so a partial file has to be gone by the time Ok arrives. That Ok is
    // the whole answer, and no update reports the cancel.
    QCOMPARE(QDir(Downloads()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    QCOMPARE(alice->updates.Count(), 0);

    // Cancelling what does not run is harmless, and the file can be fetched afresh.
    cancel = std::make_unique<api::CancelDownloadFile>();
    cancel->fileId = fileId;
    QVERIFY(std::dynamic_pointer_cast<api::Ok>(Ask(*alice->client, std::move(cancel))));
    // The delay is lifted first, or the new download would wait just as the cancelled one did.
    m_service.SetLatency(QStringLiteral("downloads.chunk"), 0);
    download = std::make_unique<api::DownloadFile>();
    download->fileId = fileId;
    QVERIFY(std::dynamic_pointer_cast<api::File>(Ask(*alice->client, std::move(download))));
    QTRY_VERIFY(!alice->updates.Of<api::UpdateFile>().empty() &&
        alice->updates.Of<api::UpdateFile>().back()->file.local.isDownloadingCompleted);

    // Stop ends a running download the same way.
    QFile::remove(
        QString::fromStdString(alice->updates.Of<api::UpdateFile>().back()->file.local.path));
    // The finished file was removed just before, since it would otherwise be reported as already
    // here and would also be counted at the end.
    m_service.SetLatency(QStringLiteral("downloads.chunk"), 3600 * 1000);
    // The earlier downloads have asked for parts too, so the new request is recognised by one more
    // than this count.
    const int chunks = m_service.RequestCount(QStringLiteral("downloads.chunk"));
    download = std::make_unique<api::DownloadFile>();
    download->fileId = fileId;
    QVERIFY(std::dynamic_pointer_cast<api::File>(Ask(*alice->client, std::move(download))));
    QTRY_COMPARE(m_service.RequestCount(QStringLiteral("downloads.chunk")), chunks + 1);
    alice->client->Stop();
    alice->client->Start();
    // The reply comes after the work that Stop and Start had queued in the client, so the files
    // are counted only then.
    QVERIFY(Ask(*alice->client, MakeCreate("sync", {})));
    QCOMPARE(QDir(Downloads()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

void TestClient::failedDownloadsLeaveNoFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("replyError"); // 0: the reply is the file, the failure comes later

    QTest::newRow("unknown file") << "unknown" << 404;
    QTest::newRow("first part refused") << "refused" << 0;
    QTest::newRow("broken off after two parts") << "broken" << 0;
    QTest::newRow("download folder is a file") << "folder" << 500;
}

// However a download fails, it has to end with an update that is neither active nor completed,
// even where the reply was already an error, and to leave no file behind.
void TestClient::failedDownloadsLeaveNoFile()
{
    QFETCH(QString, failure);
    QFETCH(int, replyError);

    const qint64 fileId = m_service.AddDownloadFile(Pattern(256 * 1024));
    QString folder = Downloads();
    if (failure == QLatin1String("folder")) {
        QDir().mkpath(m_home.path());
        // A plain file takes the place of the download folder, so the folder inner below it cannot
        // be created.
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        folder += QStringLiteral("/inner");
    }
    auto alice = Connect(Alice(), folder);
    if (failure == QLatin1String("refused"))
        m_service.FailNext(QStringLiteral("downloads.chunk"), 503, QStringLiteral("busy"));
    // Parts fail from byte 131072 on, that is after two of the file's four parts of 64 KiB.
    if (failure == QLatin1String("broken"))
        m_service.FailFileFrom(fileId, 2 * 64 * 1024);

    auto download = std::make_unique<api::DownloadFile>();
    // The id lies beyond the one just given out, so the service has no file for it.
    const qint64 asked = failure == QLatin1String("unknown") ? fileId + 100 : fileId;
    download->fileId = asked;
    const auto reply = Ask(*alice->client, std::move(download));
    QCOMPARE(ErrorCode(reply), replyError);
    QTRY_VERIFY(!alice->updates.Of<api::UpdateFile>().empty() &&
        !alice->updates.Of<api::UpdateFile>().back()->file.local.isDownloadingActive);
    // Refers into an object that the inbox keeps alive, as the vector returned by Of is gone after
    // this line. The inbox must not be emptied while last is in use.
    const api::File &last = alice->updates.Of<api::UpdateFile>().back()->file;
    QVERIFY(!last.local.isDownloadingCompleted);
    QCOMPARE(last.id, asked);
    if (failure == QLatin1String("broken"))
        QCOMPARE(int(alice->updates.Of<api::UpdateFile>().size()), 3); // two parts, then the end
    QCOMPARE(QDir(Downloads()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

// The service pushes this update without a request. Bob's count is compared after Alice's update
// has arrived, which gives a wrongly addressed one time to arrive as well.
void TestClient::aiMinutesExhaustedReachesTheAccount()
{
    auto alice = Connect(Alice(), Downloads());
    auto bob = Connect(Bob(), Downloads());
    const int bobsBefore = bob->updates.Count();
    m_service.PushAiMinutesExhausted(QStringLiteral("u-alice"), QStringLiteral("rec-7"));
    QTRY_VERIFY(!alice->updates.Of<api::AiMinutesExhausted>().empty());
    QCOMPARE(alice->updates.Of<api::AiMinutesExhausted>().front()->recordId, std::string("rec-7"));
    QCOMPARE(bob->updates.Count(), bobsBefore);
}

// The Q_OBJECT class is defined in this source file and not in a header, so its moc file has to be
// included below.
QTEST_GUILESS_MAIN(TestClient)
#include "tst_client.moc"
