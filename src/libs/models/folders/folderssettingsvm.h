#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>
#include <vector>

#include "models/folders/folder.h"
#include "models/reactive/reactivelistviewmodel.h"

class QSortFilterProxyModel;

namespace ks {

class FolderComposerVM;
class IClientFacade;
class UserFolders;

/// The settings' copy of the folder list: reordered locally, and following the service's
/// additions and removals by folder, so that a local reorder never drops the wrong entry.
class UserFoldersSource : public QObject
{
    Q_OBJECT

public:
    explicit UserFoldersSource(UserFolders *folders);

    std::vector<Folder *> items;

    /// Moves the entry; false when an index lies outside the list or both are equal.
    bool Move(int from, int to);

signals:
    void Added(size_t position, ks::Folder *model);
    void Removed(size_t position);
    void Moved(size_t from, size_t new_position);

private:
    void RemoveFolder(Folder *folder);

    // The folder list in the service's order, to know which folder a position names.
    std::vector<Folder *> m_serviceOrder;
};

/// The view model of the folder settings: the folders in their order, dragged into a new one
/// that is sent once when the user leaves, and the editors of folders.
class FoldersSettingsVM : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ks::ReactiveListViewModel *folders READ folders CONSTANT)
    Q_PROPERTY(bool isFoldersLimitExceeded READ isFoldersLimitExceeded CONSTANT)

public:
    FoldersSettingsVM(IClientFacade *client, QSortFilterProxyModel *mainList, UserFolders *folders);
    ~FoldersSettingsVM() override;

    /// The editor of the folder, owned by this view model; the editor made before goes.
    Q_INVOKABLE ks::FolderComposerVM *MakeFolderEditor(ks::Folder *folder);
    Q_INVOKABLE ks::FolderComposerVM *MakeFolderCreator();
    Q_INVOKABLE void Move(int from_index, int to_index);
    Q_INVOKABLE void ReorderFolders();

    ReactiveListViewModel *folders() const;
    bool isFoldersLimitExceeded() const;
    bool reorderPending() const { return m_reorderPending; }

private:
    class FolderList;

    QPointer<IClientFacade> m_client;
    QPointer<QSortFilterProxyModel> m_mainList;
    std::unique_ptr<FolderList> m_folders;
    QPointer<FolderComposerVM> m_editor;
    bool m_reorderPending = false;
    int m_folderLimit = 10;
};

/// Hands QML a new folder settings view model for each visit of the folder settings. The
/// factory owns it: a page's typed property holds it without keeping it alive.
class FoldersSettingsFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Null before the chat session's folders exist; the view model made before goes.
    Q_INVOKABLE ks::FoldersSettingsVM *Make();

private:
    QPointer<FoldersSettingsVM> m_made;
};

} // namespace ks
