#include "models/folders/foldercomposervm.h"

#include <QtCore/QUuid>

#include "kschat/api/objects.h"
#include "models/calllog/clientadapter.h"
#include "models/folders/folder.h"
#include "models/folders/folderrequests.h"

namespace ks {

FolderComposerVM::FolderComposerVM(
    IClientFacade *client, QSortFilterProxyModel *mainList, Folder *folder)
    : m_client(client)
    , m_editing(folder != nullptr)
    , m_folder(std::make_unique<UserFolderModel>())
{
    if (folder) {
        chat::api::FolderInfo record;
        record.id = folder->folderUuid().toStdString();
        record.name = folder->folderName().toStdString();
        for (const QString &chat : folder->chatIds())
            record.chats.push_back(chat.toStdString());
        m_folder->applyFolderInfo(record);
    } else {
        // Never sent: it only makes the copy admit its own chats instead of all of them.
        m_folder->setFolderUuid(QUuid::createUuid().toString(QUuid::Id128));
    }
    QAbstractItemModel *chatList = mainList ? mainList->sourceModel() : nullptr;
    m_folder->setSourceModel(chatList);
    m_sorted = std::make_unique<FolderChatsSorter>();
    m_sorted->setSourceModel(m_folder.get());
    m_sorted->sort(0);
    m_search = std::make_unique<ChatsSearchModel>();
    m_search->setSourceModel(chatList);
    m_search->setExcludedFolder(m_folder.get());
    m_search->refresh();
}

FolderComposerVM::~FolderComposerVM()
{
    // The proxies go before the folder they read.
    m_search.reset();
    m_sorted.reset();
}

QSortFilterProxyModel *FolderComposerVM::sortedChats() const
{
    return m_sorted.get();
}

void FolderComposerVM::AddChat(const QString &chat_uuid) const
{
    m_folder->addChat(chat_uuid);
    m_search->refresh();
}

void FolderComposerVM::RemoveChat(const QString &chat_uuid) const
{
    m_folder->removeChat(chat_uuid);
    m_search->refresh();
}

QString FolderComposerVM::folderName() const
{
    return m_folder ? m_folder->folderName() : QString();
}

void FolderComposerVM::setFolderName(const QString &name)
{
    if (m_folder)
        m_folder->setFolderName(name);
}

void FolderComposerVM::Save() const
{
    if (!m_client || !m_folder)
        return;
    std::vector<std::string> chats;
    for (const QString &chat : m_folder->chatIds())
        chats.push_back(chat.toStdString());
    if (!m_editing) {
        auto request = std::make_unique<chat::api::CreateFolder>();
        request->name = m_folder->folderName().toStdString();
        request->chats = std::move(chats);
        SendFolderRequest(m_client, std::move(request));
        return;
    }
    auto request = std::make_unique<chat::api::ChangeFolder>();
    request->id = m_folder->folderUuid().toStdString();
    request->name = m_folder->folderName().toStdString();
    request->chats = std::move(chats);
    SendFolderRequest(m_client, std::move(request));
}

void FolderComposerVM::DeleteFolder() const
{
    if (!m_client || !m_folder || !m_editing || m_folder->folderUuid().isEmpty())
        return;
    auto request = std::make_unique<chat::api::DeleteFolders>();
    request->ids.push_back(m_folder->folderUuid().toStdString());
    SendFolderRequest(m_client, std::move(request));
}

} // namespace ks
