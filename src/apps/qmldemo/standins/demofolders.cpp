/*
 * Signs Dana in to the simulated chat service and builds the folder models over her session.
 * Methods that need those models call start first, which signs in and builds them once; folder and
 * takeRequests only look at what is already there. Requests pass through Client, which notes a
 * line for each and hands it to the adapter. Where a result has to show up in the models, the
 * method waits for it with a time limit and returns whether it came.
 */
#include "standins/demofolders.h"

#include <algorithm>

#include <QtCore/QSharedPointer>
#include <QtQml/QJSEngine>

#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "models/calllog/clientadapter.h"
#include "models/conversations/conversationlistsortfilterproxymodel.h"
#include "models/folders/chatsfoldersvm.h"
#include "models/folders/folderssettingsvm.h"
#include "models/folders/userfolders.h"
#include "standins/demochatprofile.h"
#include "standins/demosession.h"

namespace standins {

namespace {

const ServicePerson kDanaPerson { QStringLiteral("u-dana"), QStringLiteral("dana@sip.invalid"), 40,
    QStringLiteral("Дана"), QStringLiteral("Дёмина") };
// Copied from kDanaPerson during initialisation, so it has to stay below it.
const QString kDana = kDanaPerson.account;
const QString kArcher = QStringLiteral("u-archer");
const QString kKing = QStringLiteral("u-king");

// Made on first use rather than at program start; AddPeople and receive work through this one
// controller.
ks::chat::test::Controller &Service()
{
    static ks::chat::test::Controller service;
    return service;
}

// The wait in start counts what is made here: six chats, and one folder beside the five built-in
// ones. Another chat or folder needs new numbers there, or start waits its 10 seconds and returns
// false.
void AddPeople()
{
    ks::chat::test::Controller &service = Service();
    AddToService(kDanaPerson);
    AddUserToService(kArcher, QStringLiteral("Алиса"), QStringLiteral("Арчер"));
    AddUserToService(kKing, QStringLiteral("Кэрол"), QStringLiteral("Кинг"));
    service.SetPresence(kArcher, ks::chat::StatusOnline);
    const auto chat = [&service](const QString &account, int kind, const QString &topic,
                          const QString &peer, bool channel) {
        ks::chat::test::ConversationRecord record;
        record.account = account;
        record.kind = kind;
        record.topic = topic;
        record.channel = channel;
        record.roles = { { kDana, QStringLiteral("owner") } };
        // The news and support chats name no peer: Dana is then the only one with a role, and no
        // empty account is put in as a member.
        if (!peer.isEmpty())
            record.roles.insert(peer, QStringLiteral("member"));
        service.AddConversation(record);
    };
    chat(QStringLiteral("c-sales"), 1, QStringLiteral("Отдел продаж"), kArcher, false);
    chat(QStringLiteral("p-dana~archer"), 2, QString(), kArcher, false);
    chat(QStringLiteral("c-team"), 1, QStringLiteral("Проект"), kKing, false);
    chat(QStringLiteral("p-dana~king"), 2, QString(), kKing, false);
    chat(QStringLiteral("c-news"), 1, QStringLiteral("Новости"), QString(), true);
    chat(QStringLiteral("c-support"), 1, QStringLiteral("Поддержка"), QString(), false);
    // "Работа" first, before the built-in folders.
    QList<ks::chat::test::FolderRecord> folders = service.Folders(kDana);
    // Her folders are read, extended at the front and written back whole, so the built-in ones
    // stay. The new folder holds three of her six chats, which lets a scene show chats both inside
    // and outside it.
    folders.prepend({ QString(), QStringLiteral("Работа"),
        { QStringLiteral("c-sales"), QStringLiteral("p-dana~archer"), QStringLiteral("c-team") } });
    service.SetFolders(kDana, folders);
}

// Picks the line by the request's dynamic type. Deleting two folders gives "DeleteFolders 2", a
// reorder gives its name alone, and a request of another type falls through to "Request" with its
// type number.
QString Describe(const ks::chat::api::Function &request)
{
    if (const auto *create = dynamic_cast<const ks::chat::api::CreateFolder *>(&request))
        return QStringLiteral("CreateFolder ") + QString::fromStdString(create->name);
    if (const auto *change = dynamic_cast<const ks::chat::api::ChangeFolder *>(&request))
        return QStringLiteral("ChangeFolder ") + QString::fromStdString(change->name);
    if (const auto *drop = dynamic_cast<const ks::chat::api::DeleteFolders *>(&request))
        return QStringLiteral("DeleteFolders ") + QString::number(drop->ids.size());
    if (dynamic_cast<const ks::chat::api::ReorderFolders *>(&request))
        return QStringLiteral("ReorderFolders");
    return QStringLiteral("Request ") + QString::number(request.Type());
}

} // namespace

// The session's request client, keeping a line per folder request for the tests.
class DemoFolders::Client final : public ks::IClientFacade
{
public:
    explicit Client(ks::ClientAdapter::SessionSource session)
        : m_adapter(std::move(session))
    {
        // The models know only this client, so the adapter's updates have to be sent on as its own
        // signal.
        connect(&m_adapter, &ks::IClientFacade::UpdateReceived, this,
            &ks::IClientFacade::UpdateReceived);
    }

    void Start() override { m_adapter.Start(); }
    void Stop() override { m_adapter.Stop(); }
    QFuture<std::shared_ptr<ks::chat::api::Object>> Send(
        std::unique_ptr<ks::chat::api::Function> request) override
    {
        // Noted before the move below, which leaves the pointer empty. A null request gets no line
        // but is still passed on.
        if (request)
            requests.append(Describe(*request));
        return m_adapter.Send(std::move(request));
    }

    QStringList requests;

private:
    ks::ClientAdapter m_adapter;
};

DemoFolders::DemoFolders(DemoChatProfile *profile, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
{
}

DemoFolders::~DemoFolders()
{
    // The order matters: the tabs and the settings were given raw pointers to the list and the
    // folders, and the folders to the client and the list, so each user goes before what it uses.
    // The settings are also a child of this object; left to QObject's destructor they would
    // outlive the models they point to.
    m_tabs.reset();
    delete m_settings;
    m_folders.reset();
    m_client.reset();
    m_list.reset();
    if (m_session)
        m_session->Logout(true);
}

bool DemoFolders::signIn()
{
    // alice's sign-in starts the service afresh: hers first, then Dana's records.
    if (!m_profile->signIn())
        return false;
    AddPeople();
    m_session = SignInToService(m_cache.path(), kDanaPerson);
    return m_session != nullptr;
}

bool DemoFolders::start()
{
    // Set only after a successful sign-in, so a failed one is tried again at the next call, while
    // a later call does not add Dana's records a second time.
    if (m_folders)
        return true;
    if (!signIn())
        return false;
    m_list = std::make_unique<Models::ConversationListSortFilterProxyModel>();
    auto environment = QSharedPointer<Models::ChatListEnvironment>::create();
    // A weak reference, so the list does not keep the session alive; once the session is gone the
    // source gives null.
    environment->session = [session = m_session.toWeakRef()] { return session.toStrongRef(); };
    environment->chatRegistered = [] { return true; };
    m_list->setEnvironment(environment);
    m_client = std::make_unique<Client>(
        [session = m_session.toWeakRef()] { return session.toStrongRef(); });
    m_folders = std::make_unique<ks::UserFolders>(m_client.get(), m_list.get());
    // Started only after the folders exist, so nothing the client reports on starting can come
    // before them.
    m_client->Start();
    // Her six chats and the five built-in folders with hers.
    return WaitUntil([this] { return m_list->rowCount() == 6 && m_folders->count() == 6; }, 10000);
}

ks::FoldersSettingsVM *DemoFolders::makeSettings()
{
    if (!start())
        return nullptr;
    // The object returned by the previous call dies here, so a page must not keep it across calls.
    // The guarded pointer is null if it was already deleted elsewhere, and deleting null does
    // nothing.
    delete m_settings;
    m_settings = new ks::FoldersSettingsVM(m_client.get(), m_list.get(), m_folders.get());
    m_settings->setParent(this);
    QJSEngine::setObjectOwnership(m_settings, QJSEngine::CppOwnership);
    return m_settings;
}

ks::Folder *DemoFolders::folder(const QString &name) const
{
    // Unlike the other lookups this does not sign in: before start there is simply no folder to
    // find.
    if (!m_folders)
        return nullptr;
    for (ks::Folder *folder : m_folders->folders()) {
        if (folder->folderName() == name) {
            // The list owns it: handed to QML, it would be the collector's otherwise.
            QJSEngine::setObjectOwnership(folder, QJSEngine::CppOwnership);
            return folder;
        }
    }
    return nullptr;
}

bool DemoFolders::addFolder(const QString &name)
{
    if (!start())
        return false;
    auto request = std::make_unique<ks::chat::api::CreateFolder>();
    request->name = name.toStdString();
    m_client->Send(std::move(request));
    // Takes back the line Send has just appended, so takeRequests does not report this folder as a
    // page's request. It relies on Send noting the line before it returns.
    m_client->requests.removeLast();
    return WaitUntil([this, &name] { return folder(name) != nullptr; }, 5000);
}

QStringList DemoFolders::takeRequests()
{
    // Hands over the lines and leaves the list empty in one step, so the next call reports only
    // newer requests.
    return m_client ? std::exchange(m_client->requests, {}) : QStringList();
}

ks::ReactiveListViewModel *DemoFolders::tabs()
{
    if (!start())
        return nullptr;
    // Made once and kept, so repeated calls return the same tabs.
    if (!m_tabs)
        m_tabs = std::make_unique<ks::ChatsFoldersVM>(m_list.get(), m_folders.get());
    // The view model m_tabs owns this list; without the mark QML's collector could delete it, as
    // it has no say in who else holds it.
    QJSEngine::setObjectOwnership(m_tabs->folders(), QJSEngine::CppOwnership);
    return m_tabs->folders();
}

bool DemoFolders::receive(const QStringList &chats, const QString &sender)
{
    if (!start())
        return false;
    const auto unread = [this](const QString &chat) {
        // A chat the list does not hold has a negative row and counts as not unread, so the wait
        // below goes on until it appears.
        const int row = m_list->getConversationIndex(chat);
        return row >= 0 &&
            m_list->index(row, 0).data(Models::ConversationListModel::UnreadCountRole).toInt() > 0;
    };
    // A chat unread already (a scene shown again) gets nothing more.
    for (const QString &chat : chats) {
        if (!unread(chat))
            Service().PostText(chat, sender, QStringLiteral("Есть минутка?"));
    }
    // Each folder counts its unread chats a moment after its rows change.
    const auto counted = [](ks::Folder *folder) {
        // Counts chats, not messages: rows with 3, 0 and 1 unread messages make 2, which the
        // folder's own counter must reach.
        int count = 0;
        for (int row = 0; row < folder->rowCount(); ++row)
            count +=
                folder->index(row, 0).data(Models::ConversationListModel::UnreadCountRole).toInt() >
                0;
        return folder->unreadCount() == count;
    };
    return WaitUntil(
        [&] {
            const auto folders = m_folders->folders();
            return std::all_of(chats.cbegin(), chats.cend(), unread) &&
                std::all_of(folders.cbegin(), folders.cend(), counted);
        },
        5000);
}

} // namespace standins
