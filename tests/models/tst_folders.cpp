/*
 * Exercises chat folders from single filter models up to the view models for tabs, settings and
 * the folder editor. Folder records reach UserFolders as updates pushed through a RecordingClient,
 * the view models follow its signals, and the requests they send are kept for inspection. Two
 * tests use the real ClientAdapter over a simulated service instead. Each test works over a new
 * main list of three chats, built by init() and dropped by cleanup().
 */
#include <QAbstractItemModelTester>
#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "chatlistfixture.h"
#include "kschat/api/objects.h"
#include "kschat/client.h"
#include "models/calllog/clientadapter.h"
#include "models/folders/chatsfoldersvm.h"
#include "models/folders/foldercomposervm.h"
#include "models/folders/folderssettingsvm.h"
#include "models/folders/systemfolders.h"
#include "models/folders/userfolders.h"

namespace {

using ks::chat::api::FolderInfo;

const QString kChannel = QStringLiteral("c-news");
// Built-in folders are recognised by their id alone; the name in the record does not count.
const std::string kUnreadId = "00000000-0000-0000-0000-000000000001";
const std::string kGroupsId = "00000000-0000-0000-0000-000000000004";

// Without `chats` the record describes a folder that lists no chats, which is not the same as a
// folder model made without a record.
FolderInfo Record(
    const std::string &id, const std::string &name, int order, std::vector<std::string> chats = {})
{
    FolderInfo record;
    record.id = id;
    record.name = name;
    record.order = order;
    record.chats = std::move(chats);
    return record;
}

// The order in `records` is kept, since the tests check the position at which each folder goes in.
std::shared_ptr<ks::chat::api::Update> Added(std::vector<FolderInfo> records)
{
    auto update = std::make_shared<ks::chat::api::FoldersAdded>();
    update->folders = std::move(records);
    return update;
}

std::shared_ptr<ks::chat::api::Update> Changed(std::vector<FolderInfo> records)
{
    auto update = std::make_shared<ks::chat::api::FoldersChanged>();
    update->folders = std::move(records);
    return update;
}

// May name ids that do not exist; the tests use this to check that they are skipped.
std::shared_ptr<ks::chat::api::Update> Deleted(std::vector<std::string> ids)
{
    auto update = std::make_shared<ks::chat::api::FoldersDeleted>();
    update->ids = std::move(ids);
    return update;
}

// `order` is the position the folder moves to.
std::shared_ptr<ks::chat::api::Update> Moved(const std::string &id, int order)
{
    auto update = std::make_shared<ks::chat::api::FolderMoved>();
    update->id = id;
    update->order = order;
    return update;
}

/// Keeps every request and answers each one with a reply of the test's choice.
class RecordingClient final : public ks::IClientFacade
{
    Q_OBJECT

public:
    // The client owns the requests for its whole life. Growing the vector moves the pointers and
    // not the requests, so what Last() returned stays valid after further sends.
    std::vector<std::unique_ptr<ks::chat::api::Function>> sent;
    std::shared_ptr<ks::chat::api::Object> reply = std::make_shared<ks::chat::api::Ok>();

    QFuture<std::shared_ptr<ks::chat::api::Object>> Send(
        std::unique_ptr<ks::chat::api::Function> request) override
    {
        sent.push_back(std::move(request));
        // The future is already finished when it is returned, so the test needs no event loop to
        // get a reply. Without finish() the promise would cancel the future on its destruction.
        QPromise<std::shared_ptr<ks::chat::api::Object>> promise;
        promise.start();
        promise.addResult(reply);
        promise.finish();
        return promise.future();
    }

    // Returns null if nothing was sent or if the latest request is of another type, so a check for
    // null also checks the kind of request.
    template<class T>
    const T *Last() const
    {
        return sent.empty() ? nullptr : dynamic_cast<const T *>(sent.back().get());
    }

    // The tests look at the folders right after this call, so the receivers must handle the update
    // directly and not through the event queue.
    void Push(const std::shared_ptr<ks::chat::api::Update> &update) { emit UpdateReceived(update); }
};

QStringList Names(const std::vector<ks::Folder *> &folders)
{
    QStringList names;
    for (const ks::Folder *folder : folders)
        names << folder->folderName();
    return names;
}

// Returns ids in row order; where the order is not part of the check, the caller compares sets.
QStringList Ids(const QAbstractItemModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, 0).data(Models::ConversationListModel::IdentifierRole).toString();
    return ids;
}

// Reads the names through the model, so it shows the order that the tabs or the settings present,
// which can differ from the order in UserFolders.
QStringList Names(const ks::ReactiveListViewModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0)
                     .data(ks::ReactiveListViewModel::ItemRole)
                     .value<ks::Folder *>()
                     ->folderName();
    return names;
}

} // namespace

class TestFolders : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<chatlisttest::ChatListFixture> m_fixture;
    QAbstractItemModel *List() const { return m_fixture->list.get(); }

    /// A folder of the factory over the main list, watched by the model tester.
    std::unique_ptr<ks::Folder> Make(const FolderInfo &record)
    {
        auto folder = ks::CreateFolderModel(record);
        folder->setSourceModel(List());
        // The folder is the tester's parent, so the tester lives exactly as long as the model it
        // watches.
        new QAbstractItemModelTester(
            folder.get(), QAbstractItemModelTester::FailureReportingMode::QtTest, folder.get());
        return folder;
    }

private slots:
    // Prepares a channel beside the fixture's own chats. It has to be added before Start(), and
    // the wait makes sure that the three chats are in the list before a test reads it.
    void init()
    {
        m_fixture = std::make_unique<chatlisttest::ChatListFixture>();
        ks::chat::test::ConversationRecord news;
        news.account = kChannel;
        news.topic = QStringLiteral("News");
        news.channel = true;
        news.roles = { { historytest::ChatFixture::kBob, QStringLiteral("owner") } };
        m_fixture->chat.service.AddConversation(news);
        QVERIFY(m_fixture->Start(3));
        QTRY_COMPARE(m_fixture->list->rowCount(), 3);
    }

    // Runs after a failed test too, so the next one does not inherit its chats.
    void cleanup() { m_fixture.reset(); }

    // The factory's class and title by id, and each built-in rule over the three chats.
    void builtInFolders_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("chats");
        QTest::addColumn<bool>("builtIn");
        const QString team = historytest::ChatFixture::kTeam;
        const QString pair = historytest::ChatFixture::kPrivate;
        // The title is the built-in one, not the "X" that builtInFolders() puts into the record.
        QTest::newRow("private") << "00000000-0000-0000-0000-000000000003"
                                 << "Личные" << QStringList { pair } << true;
        QTest::newRow("groups") << "00000000-0000-0000-0000-000000000004"
                                << "Группы" << QStringList { team } << true;
        QTest::newRow("channels") << "00000000-0000-0000-0000-000000000005"
                                  << "Каналы" << QStringList { kChannel } << true;
        QTest::newRow("pinned") << "00000000-0000-0000-0000-000000000002"
                                << "Закрепленные" << QStringList() << true;
        // Letter case matters: this is a user folder with the record's name and chats.
        QTest::newRow("user") << "00000000-0000-0000-0000-00000000000A"
                              << "X" << QStringList { team } << false;
    }

    void builtInFolders()
    {
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(QStringList, chats);
        QFETCH(bool, builtIn);
        // Every row gets the same name and the same chat, the team. A built-in folder must ignore
        // both: "private" shows the private chat although the record lists the team.
        auto folder = Make(
            Record(id.toStdString(), "X", 0, { historytest::ChatFixture::kTeam.toStdString() }));
        QCOMPARE(folder->folderName(), title);
        QCOMPARE(folder->isPredeclareFolder(), builtIn);
        QCOMPARE(folder->canAddChat(), !builtIn);
        QCOMPARE(folder->canRename(), !builtIn);
        const QStringList shown = Ids(*folder);
        // Compared as sets, because the order of the rows is not checked here.
        QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()),
            QSet<QString>(chats.cbegin(), chats.cend()));
        // A built-in folder counts its rows, a user folder the chats in its record, here one.
        QCOMPARE(folder->chatsCount(), builtIn ? folder->rowCount() : 1);
    }

    void pinnedAndUnreadFollowTheChats()
    {
        auto pinned = Make(Record("00000000-0000-0000-0000-000000000002", "", 0));
        auto unread = Make(Record(kUnreadId, "", 1));
        QSignalSpy pinnedCount(pinned.get(), &ks::Folder::ChatsCountChanged);
        m_fixture->list->setPinnedConversation(historytest::ChatFixture::kTeam, true);
        QTRY_COMPARE(Ids(*pinned), QStringList { historytest::ChatFixture::kTeam });
        // The pinned folder got a row, but no signal: its contents follow a rule and not a stored
        // list of chats.
        QCOMPARE(pinnedCount.count(), 0);

        QCOMPARE(unread->rowCount(), 0);
        m_fixture->chat.AliceWrites(historytest::ChatFixture::kPrivate, QStringLiteral("hi"));
        QTRY_COMPARE(Ids(*unread), QStringList { historytest::ChatFixture::kPrivate });
        QTRY_COMPARE(unread->unreadCount(), 1);

        // The open chat stays after it is read, until another one opens.
        unread->setCurrentConversation(historytest::ChatFixture::kPrivate);
        m_fixture->chat.session->MarkAllMessagesViewed();
        QTRY_COMPARE(unread->unreadCount(), 0);
        QCOMPARE(Ids(*unread), QStringList { historytest::ChatFixture::kPrivate });
        // The current chat is shown whether it has unread messages or not, so the team appears
        // although nothing was written there, and the private chat goes.
        unread->setCurrentConversation(historytest::ChatFixture::kTeam);
        QCOMPARE(Ids(*unread), QStringList { historytest::ChatFixture::kTeam });
    }

    void userFolderSet()
    {
        // Made without a record, the model lets all three chats through but counts none as its
        // own.
        ks::UserFolderModel all;
        all.setSourceModel(List());
        QCOMPARE(all.rowCount(), 3);
        QCOMPARE(all.chatsCount(), 0);

        auto folder = Make(Record(
            "f1", "Работа", 0, { historytest::ChatFixture::kTeam.toStdString(), "c-unknown" }));
        QCOMPARE(Ids(*folder), QStringList { historytest::ChatFixture::kTeam });
        // Two chats in the record, one of them unknown to the list: it counts in chatsCount() but
        // has no row.
        QCOMPARE(folder->chatsCount(), 2);
        QSignalSpy count(folder.get(), &ks::Folder::ChatsCountChanged);
        QSignalSpy name(folder.get(), &ks::Folder::FolderNameChanged);
        // Adding a chat that is already there and removing one that is not are both silent.
        folder->addChat(historytest::ChatFixture::kTeam);
        folder->removeChat(QStringLiteral("c-other"));
        QCOMPARE(count.count(), 0);
        folder->addChat(kChannel);
        QCOMPARE(folder->rowCount(), 2);
        QCOMPARE(count.count(), 1);
        // The same name: no signal; the chats are always announced.
        folder->applyFolderInfo(Record("f1", "Работа", 0, {}));
        QCOMPARE(name.count(), 0);
        QCOMPARE(count.count(), 2);
        QCOMPARE(folder->rowCount(), 0);
    }

    void recountOncePerPass()
    {
        ks::UserFolderModel folder(Record("f1", "A", 0));
        // Deleted by the folder as its child, although the folder itself is on the stack.
        new QAbstractItemModelTester(
            &folder, QAbstractItemModelTester::FailureReportingMode::QtTest, &folder);
        folder.setSourceModel(List());
        QSignalSpy unread(&folder, &ks::Folder::UnreadCountChanged);
        m_fixture->chat.AliceWrites(historytest::ChatFixture::kPrivate, QStringLiteral("1"));
        m_fixture->chat.AliceWrites(historytest::ChatFixture::kTeam, QStringLiteral("2"));
        // Lets the list take in the messages first, so that the signal counted below can come from
        // adding the chats and not from a late message.
        QTRY_VERIFY(m_fixture->Value(historytest::ChatFixture::kTeam, "unreadCount").toInt() > 0);
        for (const QString &chat :
            { historytest::ChatFixture::kPrivate, historytest::ChatFixture::kTeam, kChannel })
            folder.addChat(chat);
        QCOMPARE(unread.count(), 0); // nothing inside the model's signals
        // Three added chats give one signal, sent from the event loop. The sum is 2: one message
        // in the private chat, one in the team and none in the channel.
        QTRY_COMPARE(unread.count(), 1);
        QCOMPARE(folder.unreadCount(), 2);

        // Without a source model there is nothing to sum up, and recounting must give 0.
        ks::UserFolderModel orphan(Record("f2", "B", 0));
        orphan.recountUnread();
        QCOMPARE(orphan.unreadCount(), 0);
    }

    // The folder list's order, skipped repeats, built-in records left alone, deletions and
    // moves, as the tabs and the settings follow them.
    void folderListUpdates()
    {
        RecordingClient client;
        ks::UserFolders folders(&client, List());
        ks::ChatsFoldersVM tabs(List(), &folders);
        QAbstractItemModelTester tabsTester(
            tabs.folders(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy added(&folders, &ks::UserFolders::Added);
        client.Push(Added({ Record("a", "A", 5), Record("b", "B", 1), Record("c", "C", 3) }));
        QCOMPARE(Names(folders.folders()), (QStringList { "B", "C", "A" }));
        // The positions are those at the time of insertion: A with order 5 goes into the empty
        // list at 0, B with 1 in front of it at 0, and C with 3 between them at 1.
        QCOMPARE(added.at(0).at(0).toULongLong(), 0ULL);
        QCOMPARE(added.at(1).at(0).toULongLong(), 0ULL);
        QCOMPARE(added.at(2).at(0).toULongLong(), 1ULL);
        QCOMPARE(Names(*tabs.folders()), (QStringList { "Все", "B", "C", "A" }));
        // The tabs put "Все" in front and count it, so a folder's tab index is its position plus
        // one.
        QCOMPARE(tabs.foldersCount(), 4);

        // Equal order goes in front; a repeated id changes nothing, even its name.
        client.Push(
            Added({ Record("d", "D", 3), Record("a", "Renamed", 0), Record(kGroupsId, "G", 9) }));
        // D has order 3 like C and lands before it. The second record for "a" is ignored with its
        // name and its order 0, and the groups folder keeps its built-in title instead of "G".
        QCOMPARE(Names(folders.folders()), (QStringList { "B", "D", "C", "A", "Группы" }));
        client.Push(Changed({ Record("a", "A2", 0), Record(kGroupsId, "Other", 0) }));
        // A change renames "a" but does not move it, although the record says order 0; the
        // built-in folder keeps its title.
        QCOMPARE(Names(folders.folders()), (QStringList { "B", "D", "C", "A2", "Группы" }));

        // Created after the updates, so it has to take over the five folders that are already
        // there.
        ks::FoldersSettingsVM settings(&client, m_fixture->list.get(), &folders);
        QAbstractItemModelTester settingsTester(
            settings.folders(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Changes the order in the settings alone. The service's order, which the tabs show, stays
        // B, D, C, A2, Группы.
        settings.Move(4, 0); // locally "Группы" first
        QCOMPARE(Names(*settings.folders()), (QStringList { "Группы", "B", "D", "C", "A2" }));

        tabs.setCurrentFolderIndex(3); // "C"
        QSignalSpy index(&tabs, &ks::ChatsFoldersVM::CurrentFolderIndexChanged);
        QSignalSpy removed(&folders, &ks::UserFolders::Removed);
        // Two neighbours in one update: the same position twice; in front of the selection.
        client.Push(Deleted({ "b", "d", "nope" }));
        QCOMPARE(removed.count(), 2);
        QCOMPARE(removed.at(0).at(0).toULongLong(), 0ULL);
        QCOMPARE(removed.at(1).at(0).toULongLong(), 0ULL);
        QCOMPARE(index.count(), 0);
        // The index is kept, not the folder: with B and D gone the tabs are Все, C, A2, Группы, so
        // index 3 now means "Группы" and no index signal is sent.
        QCOMPARE(tabs.currentFolder()->property("folderName").toString(), QStringLiteral("Группы"));
        // The settings removed those folders, not the entries at the service's positions.
        QCOMPARE(Names(*settings.folders()), (QStringList { "Группы", "C", "A2" }));

        QSignalSpy moved(&folders, &ks::UserFolders::Moved);
        client.Push(Moved("a", 0));
        QCOMPARE(Names(folders.folders()), (QStringList { "A2", "C", "Группы" }));
        client.Push(Moved("a", 0));
        QCOMPARE(moved.count(), 2);
        // The second update asks for the place the folder already has. It is still announced, with
        // two equal positions, and the receivers must cope with a move that changes nothing.
        QCOMPARE(moved.at(1).at(0).toULongLong(), moved.at(1).at(1).toULongLong());
        QCOMPARE(Names(*tabs.folders()), (QStringList { "Все", "A2", "C", "Группы" }));

        // Deleting the selected folder selects All.
        tabs.setCurrentFolderIndex(2);
        client.Push(Deleted({ "c" }));
        QCOMPARE(tabs.currentFolderIndex(), 0);
        QCOMPARE(Names(*settings.folders()), (QStringList { "Группы", "A2" }));
    }

    void tabsIndexRules()
    {
        RecordingClient client;
        // Without a list and folders the getters have to return null rather than fail.
        ks::ChatsFoldersVM idle(nullptr, nullptr);
        QVERIFY(!idle.foldersInitialized());
        QVERIFY(!idle.currentFolder());
        QVERIFY(!idle.mainList());

        auto folders = std::make_unique<ks::UserFolders>(&client, List());
        // Pushed before the tabs exist, so they must pick up the folders that are already loaded.
        client.Push(Added({ Record("a", "A", 0), Record("b", "B", 1), Record("c", "C", 2) }));
        ks::ChatsFoldersVM tabs(List(), folders.get());
        QCOMPARE(tabs.mainList(), m_fixture->list.get());
        QSignalSpy index(&tabs, &ks::ChatsFoldersVM::CurrentFolderIndexChanged);
        QSignalSpy folder(&tabs, &ks::ChatsFoldersVM::CurrentFolderChanged);
        tabs.setCurrentFolderIndex(3);
        // Selecting the same tab again emits neither signal a second time.
        tabs.setCurrentFolderIndex(3);
        QCOMPARE(index.count(), 1);
        QCOMPARE(folder.count(), 1);
        // The tabs end at index 3. An index past the end gives no current folder.
        tabs.setCurrentFolderIndex(9);
        QVERIFY(!tabs.currentFolder());
        tabs.setCurrentFolderIndex(1);
        // Down to one folder besides All: All is selected.
        client.Push(Deleted({ "c", "b" }));
        QCOMPARE(tabs.currentFolderIndex(), 0);

        // A new authorization: the tabs move to the new list before the old one goes.
        tabs.setCurrentFolderIndex(1);
        // Drops the signals so far, so the count of 1 below belongs to Initialize() alone.
        index.clear();
        QSignalSpy initialized(&tabs, &ks::ChatsFoldersVM::Initialized);
        auto fresh = std::make_unique<ks::UserFolders>(&client, List());
        tabs.Initialize(List(), fresh.get());
        // From here on the tabs must hold nothing of the old list; the checks below would
        // otherwise read deleted folders.
        folders.reset();
        QCOMPARE(initialized.count(), 1);
        QCOMPARE(index.count(), 1);
        // The new UserFolders has received no updates yet, so "Все" is the one tab.
        QCOMPARE(tabs.foldersCount(), 1);
        QCOMPARE(Names(*tabs.folders()), QStringList { "Все" });
    }

    void composerOfferAndRequests()
    {
        RecordingClient client;
        // No folder is passed, which makes this a composer for a new folder; the editor below gets
        // an existing one.
        ks::FolderComposerVM creator(&client, m_fixture->list.get(), nullptr);
        QAbstractItemModelTester offerTester(creator.availableChatsForSearch(),
            QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(creator.workingFolder()->folderUuid().size(), 32);
        QCOMPARE(creator.sortedChats()->rowCount(), 0);
        QCOMPARE(creator.availableChatsForSearch()->rowCount(), 3);
        creator.AddChat(historytest::ChatFixture::kTeam);
        creator.AddChat(kChannel);
        // The offer leaves out the chats already chosen: of three, the private chat remains.
        QCOMPARE(Ids(*creator.availableChatsForSearch()),
            QStringList { historytest::ChatFixture::kPrivate });
        // News comes first although the team was added before it, so the chosen chats are not kept
        // in the order of adding.
        QCOMPARE(creator.sortedChats()->index(0, 0).data().toString(), QStringLiteral("News"));
        creator.RemoveChat(kChannel);
        QCOMPARE(creator.availableChatsForSearch()->rowCount(), 2);
        // The search ignores the spaces around the text and its letter case, so "  NEW " finds
        // News. The channel can be found because it was taken out of the folder just above.
        creator.availableChatsForSearch()->SearchChat(QStringLiteral("  NEW "));
        QCOMPARE(Ids(*creator.availableChatsForSearch()), QStringList { kChannel });
        creator.availableChatsForSearch()->SearchChat(QStringLiteral("zzz"));
        QCOMPARE(creator.availableChatsForSearch()->rowCount(), 0);

        creator.setFolderName(QStringLiteral("Работа  "));
        creator.Save();
        const auto *create = client.Last<ks::chat::api::CreateFolder>();
        QVERIFY(create);
        // The name is sent exactly as typed, with the spaces at its end.
        QCOMPARE(create->name, std::string("Работа  "));
        QCOMPARE(create->chats,
            std::vector<std::string> { historytest::ChatFixture::kTeam.toStdString() });
        creator.DeleteFolder();
        // A folder still being created is unknown to the service, so DeleteFolder() sends nothing:
        // the count is still 1, from Save().
        QCOMPARE(client.sent.size(), size_t(1));

        auto real =
            Make(Record("f1", "Дом", 0, { historytest::ChatFixture::kPrivate.toStdString() }));
        // The editor works on its own copy and takes the name and the chats from the real folder.
        ks::FolderComposerVM editor(&client, m_fixture->list.get(), real.get());
        QCOMPARE(editor.folderName(), QStringLiteral("Дом"));
        editor.AddChat(kChannel);
        QCOMPARE(real->chatsCount(), 1); // the real folder waits for the service
        editor.Save();
        const auto *change = client.Last<ks::chat::api::ChangeFolder>();
        // `chats` may be unset in a change request, so it is checked before it is read.
        QVERIFY(change && change->chats);
        QCOMPARE(change->id, std::string("f1"));
        // The private chat from the record and the added channel: the request carries the full
        // list, not just the difference.
        QCOMPARE(change->chats->size(), size_t(2));
        editor.DeleteFolder();
        const auto *drop = client.Last<ks::chat::api::DeleteFolders>();
        QVERIFY(drop);
        QCOMPARE(drop->ids, std::vector<std::string> { "f1" });
    }

    void settingsLimitAndReorder()
    {
        RecordingClient client;
        ks::UserFolders folders(&client, List());
        std::vector<FolderInfo> records;
        for (int i = 0; i < 9; ++i)
            records.push_back(Record("f" + std::to_string(i), "F", i));
        client.Push(Added(records));
        ks::FoldersSettingsVM nine(&client, m_fixture->list.get(), &folders);
        QVERIFY(!nine.isFoldersLimitExceeded());
        // A QPointer becomes null when its object is deleted, which lets the test see the creator
        // go once the editor replaces it.
        QPointer<ks::FolderComposerVM> creator = nine.MakeFolderCreator();
        QVERIFY(creator);
        // The view model owns its one editor: QML only holds it, the next one replaces it.
        QCOMPARE(creator->parent(), &nine);
        // With CppOwnership the QML engine does not garbage-collect an object that an invokable
        // method returned to it.
        QCOMPARE(QJSEngine::objectOwnership(creator), QJSEngine::CppOwnership);
        QPointer<ks::FolderComposerVM> editor = nine.MakeFolderEditor(folders.folders().front());
        QVERIFY(editor && editor != creator);
        // Waits, as the old composer does not have to be gone by the time the new one is returned.
        QTRY_VERIFY(!creator);
        QCOMPARE(editor->folderName(), QStringLiteral("F"));
        // The tenth folder is the first to exceed the limit.
        client.Push(Added({ Record("f9", "F", 9) }));
        QVERIFY(nine.isFoldersLimitExceeded());

        // Out of range moves nothing but marks the order; it is sent once.
        nine.ReorderFolders();
        // Nothing was moved yet, so there is no order to send.
        QVERIFY(client.sent.empty());
        nine.Move(-1, 2);
        // With ten folders the last position is 9, so 10 is out of range, as is -1 above.
        nine.Move(3, 10);
        nine.Move(2, 2);
        nine.ReorderFolders();
        nine.ReorderFolders();
        // The first ReorderFolders() sends the order and clears the mark; the second finds nothing
        // to send.
        QCOMPARE(client.sent.size(), size_t(1));
        const auto *reorder = client.Last<ks::chat::api::ReorderFolders>();
        QVERIFY(reorder);
        // The request lists all ten folders, not just the moved ones, and f0 is still in front
        // because none of the three moves changed the order.
        QCOMPARE(reorder->ids.size(), size_t(10));
        QCOMPARE(reorder->ids.front(), std::string("f0"));
    }

    // The adapter over the simulated service: the folders arrive after Start, a created
    // folder comes back as an update, and a refused request reaches the caller's future.
    void adapterOverTheService()
    {
        auto session = m_fixture->chat.session;
        ks::ClientAdapter adapter([session] { return session; });
        // Created before Start(), so that it is already listening when the service sends its first
        // folders.
        ks::UserFolders folders(&adapter, List());
        adapter.Start();
        // Nothing was pushed by the test: these five come from the simulated service.
        QTRY_COMPARE(folders.count(), size_t(5));
        auto create = std::make_unique<ks::chat::api::CreateFolder>();
        create->name = "Работа";
        create->chats = { historytest::ChatFixture::kTeam.toStdString() };
        adapter.Send(std::move(create));
        // The new folder enters the list through the service's update and not through the reply to
        // the request.
        QTRY_COMPARE(folders.count(), size_t(6));
        QCOMPARE(folders.folders().back()->folderName(), QStringLiteral("Работа"));
        QCOMPARE(Ids(*folders.folders().back()), QStringList { historytest::ChatFixture::kTeam });

        auto bad = std::make_unique<ks::chat::api::ChangeFolder>();
        bad->id = "no-such-folder";
        bad->name = "X";
        auto future = adapter.Send(std::move(bad));
        QTRY_VERIFY(future.isFinished());
        // A refusal is an ordinary result of type Error, so the future finishes normally and the
        // caller has to look at the type.
        QCOMPARE(future.result()->Type(), ks::chat::api::Error::kType);
    }

    void lateReplyAfterTheAdapterIsDropped()
    {
        auto session = m_fixture->chat.session;
        auto adapter = std::make_unique<ks::ClientAdapter>([session] { return session; });
        adapter->Start();
        auto request = std::make_unique<ks::chat::api::ReorderFolders>();
        auto future = adapter->Send(std::move(request));
        // Dropped while the reply is still on its way; the late reply must not touch the deleted
        // adapter.
        adapter.reset();
        QTRY_VERIFY(future.isFinished());
        // The future ends as cancelled and without a result, unlike a refusal, which brings an
        // Error. A caller has to check for this before reading a result.
        QVERIFY(future.isCanceled());
        QCOMPARE(future.resultCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
