#include "models/folders/folderssettingsvm.h"

#include <QtCore/QSortFilterProxyModel>
#include <QtQml/QQmlEngine>

#include <algorithm>

#include "kschat/api/objects.h"
#include "models/calllog/clientadapter.h"
#include "models/conversations/conversationlistsortfilterproxymodel.h"
#include "models/folders/foldercomposervm.h"
#include "models/folders/folderrequests.h"
#include "models/folders/userfolders.h"
#include "models/glue/facade.h"

namespace ks {

UserFoldersSource::UserFoldersSource(UserFolders *folders)
    : items(folders->folders())
    , m_serviceOrder(items)
{
    connect(folders, &UserFolders::Added, this, [this](size_t position, Folder *folder) {
        m_serviceOrder.insert(
            m_serviceOrder.begin() + qint64(std::min(position, m_serviceOrder.size())), folder);
        const size_t at = std::min(position, items.size());
        items.insert(items.begin() + qint64(at), folder);
        emit Added(at, folder);
    });
    connect(folders, &UserFolders::Removed, this, [this](size_t position) {
        if (position >= m_serviceOrder.size())
            return;
        Folder *folder = m_serviceOrder[position];
        m_serviceOrder.erase(m_serviceOrder.begin() + qint64(position));
        RemoveFolder(folder);
    });
    connect(folders, &UserFolders::Moved, this, [this](size_t from, size_t to) {
        if (from >= m_serviceOrder.size() || to >= m_serviceOrder.size())
            return;
        Folder *folder = m_serviceOrder[from];
        m_serviceOrder.erase(m_serviceOrder.begin() + qint64(from));
        m_serviceOrder.insert(m_serviceOrder.begin() + qint64(to), folder);
    });
    // A new authorization destroys the list with its folders: none may stay here.
    connect(folders, &QObject::destroyed, this, [this] {
        m_serviceOrder.clear();
        while (!items.empty()) {
            items.erase(items.begin());
            emit Removed(0);
        }
    });
}

void UserFoldersSource::RemoveFolder(Folder *folder)
{
    const auto found = std::find(items.begin(), items.end(), folder);
    if (found == items.end())
        return;
    const size_t position = size_t(found - items.begin());
    items.erase(found);
    emit Removed(position);
}

bool UserFoldersSource::Move(int from, int to)
{
    const int size = int(items.size());
    if (from == to || from < 0 || to < 0 || from >= size || to >= size)
        return false;
    Folder *folder = items[size_t(from)];
    items.erase(items.begin() + from);
    items.insert(items.begin() + to, folder);
    emit Moved(size_t(from), size_t(to));
    return true;
}

class FoldersSettingsVM::FolderList : public ReactiveListViewModel
{
public:
    explicit FolderList(std::unique_ptr<UserFoldersSource> source)
        : m_source(std::move(source))
    {
        SetSource(m_source.get());
    }
    ~FolderList() override { m_source.reset(); }

    UserFoldersSource *source() const { return m_source.get(); }

private:
    std::unique_ptr<UserFoldersSource> m_source;
};

FoldersSettingsVM::FoldersSettingsVM(
    IClientFacade *client, QSortFilterProxyModel *mainList, UserFolders *folders)
    : m_client(client)
    , m_mainList(mainList)
{
    if (folders)
        m_folders = std::make_unique<FolderList>(std::make_unique<UserFoldersSource>(folders));
}

FoldersSettingsVM::~FoldersSettingsVM() = default;

ReactiveListViewModel *FoldersSettingsVM::folders() const
{
    return m_folders.get();
}

bool FoldersSettingsVM::isFoldersLimitExceeded() const
{
    return m_folders && m_folders->rowCount() >= m_folderLimit;
}

FolderComposerVM *FoldersSettingsVM::MakeFolderEditor(Folder *folder)
{
    // The adapter is the glue facade's (see Make).
    if (!m_client)
        return nullptr;
    // Later: the page that showed the old editor lets go of it first.
    if (m_editor)
        m_editor->deleteLater();
    m_editor = new FolderComposerVM(m_client, m_mainList, folder);
    m_editor->setParent(this);
    QQmlEngine::setObjectOwnership(m_editor, QQmlEngine::CppOwnership);
    return m_editor;
}

FolderComposerVM *FoldersSettingsVM::MakeFolderCreator()
{
    return MakeFolderEditor(nullptr);
}

void FoldersSettingsVM::Move(int from_index, int to_index)
{
    if (!m_folders)
        return;
    m_folders->source()->Move(from_index, to_index);
    m_reorderPending = true;
}

void FoldersSettingsVM::ReorderFolders()
{
    if (!m_reorderPending || !m_folders)
        return;
    auto request = std::make_unique<chat::api::ReorderFolders>();
    for (const Folder *folder : m_folders->source()->items)
        request->ids.push_back(folder->folderUuid().toStdString());
    SendFolderRequest(m_client, std::move(request));
    m_reorderPending = false;
}

FoldersSettingsVM *FoldersSettingsFactory::Make()
{
    Glue::Facade *facade = Glue::Facade::instance();
    if (!facade || !Glue::Facade::clientAdapter() || !facade->mainChatList() ||
        !facade->userFolders())
        return nullptr;
    if (m_made)
        m_made->deleteLater();
    m_made = new FoldersSettingsVM(
        Glue::Facade::clientAdapter(), facade->mainChatList(), facade->userFolders());
    m_made->setParent(this);
    QQmlEngine::setObjectOwnership(m_made, QQmlEngine::CppOwnership);
    return m_made;
}

} // namespace ks
