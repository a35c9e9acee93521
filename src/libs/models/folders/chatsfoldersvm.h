#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

#include "models/folders/folder.h"
#include "models/reactive/reactivelistviewmodel.h"

namespace ks {

class UserFolders;

/// The folder tabs' list: the "All" folder in front of the account's folders, following the
/// folder list with positions shifted by one.
class ChatFoldersSource : public QObject
{
    Q_OBJECT

public:
    ChatFoldersSource(QAbstractItemModel *sourceModel, UserFolders *folders);
    ~ChatFoldersSource() override;

    /// The All folder first; only it is owned.
    std::vector<Folder *> items;

signals:
    void Added(size_t position, ks::Folder *model);
    void Removed(size_t position);
    void Moved(size_t from, size_t new_position);

private:
    std::unique_ptr<Folder> m_all;
};

/// The view model of the folder tabs above the chat list: the folders, the selected tab and
/// the folder the list then shows.
class ChatsFoldersVM : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Models::ConversationListProxyModelBase *mainList READ mainList NOTIFY Initialized)
    Q_PROPERTY(ks::ReactiveListViewModel *folders READ folders NOTIFY Initialized)
    Q_PROPERTY(bool foldersInitialized READ foldersInitialized NOTIFY Initialized)
    Q_PROPERTY(int foldersCount READ foldersCount NOTIFY FoldersCountChanged)
    Q_PROPERTY(int currentFolderIndex READ currentFolderIndex WRITE setCurrentFolderIndex NOTIFY
            CurrentFolderIndexChanged)
    Q_PROPERTY(Models::ConversationListProxyModelBase *currentFolder READ currentFolder NOTIFY
            CurrentFolderChanged)
    // The chat page's Unread-folder rule reads it; folders are shown only when they exist.
    Q_PROPERTY(bool foldersEnabled READ foldersInitialized NOTIFY Initialized)

public:
    ChatsFoldersVM(QAbstractItemModel *sourceModel, UserFolders *folders);
    ~ChatsFoldersVM() override;

    void Initialize(QAbstractItemModel *sourceModel, UserFolders *folders);

    Models::ConversationListProxyModelBase *mainList() const;
    ReactiveListViewModel *folders() const;
    bool foldersInitialized() const { return m_foldersInitialized; }
    int foldersCount() const { return m_foldersCount; }
    int currentFolderIndex() const { return m_currentFolderIndex; }
    void setCurrentFolderIndex(int index);
    Models::ConversationListProxyModelBase *currentFolder() const;

signals:
    void CurrentFolderIndexChanged();
    void CurrentFolderChanged();
    void FoldersEnabledChanged();
    void FoldersCountChanged();
    void Initialized();

private:
    class FolderList;
    void OnRemoved(size_t position);

    int m_currentFolderIndex = 0;
    std::unique_ptr<FolderList> m_folders;
    bool m_foldersInitialized = false;
    int m_foldersCount = 0;
};

} // namespace ks
