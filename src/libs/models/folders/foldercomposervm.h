#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>

#include "models/folders/chatssearchmodel.h"

class QSortFilterProxyModel;

namespace ks {

class Folder;
class IClientFacade;

/// The editor of one user folder: a private copy of its name and chats, the chats that may
/// still join it, and the one request that saves or deletes it. The real folder changes when
/// the service's update comes back.
class FolderComposerVM : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QSortFilterProxyModel *sortedChats READ sortedChats CONSTANT)
    Q_PROPERTY(ks::ChatsSearchModel *availableChatsForSearch READ availableChatsForSearch CONSTANT)
    Q_PROPERTY(QString folderName READ folderName WRITE setFolderName)

public:
    /// mainList: the main chat-list proxy; the copy filters the chat list model under it.
    FolderComposerVM(IClientFacade *client, QSortFilterProxyModel *mainList, Folder *folder);
    ~FolderComposerVM() override;

    Q_INVOKABLE void AddChat(const QString &chat_uuid) const;
    Q_INVOKABLE void RemoveChat(const QString &chat_uuid) const;
    Q_INVOKABLE void Save() const;
    Q_INVOKABLE void DeleteFolder() const;

    QSortFilterProxyModel *sortedChats() const;
    ChatsSearchModel *availableChatsForSearch() const { return m_search.get(); }
    QString folderName() const;
    void setFolderName(const QString &name);
    Folder *workingFolder() const { return m_folder.get(); }

private:
    QPointer<IClientFacade> m_client;
    bool m_editing = false;
    std::unique_ptr<Folder> m_folder;
    std::unique_ptr<FolderChatsSorter> m_sorted;
    std::unique_ptr<ChatsSearchModel> m_search;
};

} // namespace ks
