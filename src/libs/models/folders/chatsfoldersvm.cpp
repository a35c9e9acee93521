#include "models/folders/chatsfoldersvm.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

#include "models/folders/userfolders.h"

namespace ks {

namespace {

template<class T>
void MoveEntry(std::vector<T> &list, size_t from, size_t to)
{
    const auto first = list.begin();
    if (to > from)
        std::rotate(first + qint64(from), first + qint64(from) + 1, first + qint64(to) + 1);
    else
        std::rotate(first + qint64(to), first + qint64(from), first + qint64(from) + 1);
}

} // namespace

ChatFoldersSource::ChatFoldersSource(QAbstractItemModel *sourceModel, UserFolders *folders)
    : m_all(std::make_unique<UserFolderModel>())
{
    m_all->setFolderName(QCoreApplication::translate("QObject", "Все"));
    m_all->setSourceModel(sourceModel);
    items.push_back(m_all.get());
    for (Folder *folder : folders->folders())
        items.push_back(folder);
    connect(folders, &UserFolders::Added, this, [this](size_t position, Folder *folder) {
        items.insert(items.begin() + qint64(position) + 1, folder);
        emit Added(position + 1, folder);
    });
    connect(folders, &UserFolders::Removed, this, [this](size_t position) {
        if (position + 1 >= items.size())
            return;
        items.erase(items.begin() + qint64(position) + 1);
        emit Removed(position + 1);
    });
    connect(folders, &UserFolders::Moved, this, [this](size_t a, size_t b) {
        const size_t from = a + 1;
        const size_t to = b + 1;
        if (from == to || from >= items.size() || to >= items.size())
            return;
        MoveEntry(items, from, to);
        emit Moved(from, to);
    });
}

ChatFoldersSource::~ChatFoldersSource() = default;

class ChatsFoldersVM::FolderList : public ReactiveListViewModel
{
public:
    explicit FolderList(std::unique_ptr<ChatFoldersSource> source)
        : m_source(std::move(source))
    {
        SetSource(m_source.get());
    }
    ~FolderList() override { m_source.reset(); }

    ChatFoldersSource *source() const { return m_source.get(); }

private:
    std::unique_ptr<ChatFoldersSource> m_source;
};

ChatsFoldersVM::ChatsFoldersVM(QAbstractItemModel *sourceModel, UserFolders *folders)
{
    Initialize(sourceModel, folders);
}

ChatsFoldersVM::~ChatsFoldersVM() = default;

void ChatsFoldersVM::Initialize(QAbstractItemModel *sourceModel, UserFolders *folders)
{
    if (!sourceModel || !folders)
        return;
    const int previous = m_currentFolderIndex;
    m_currentFolderIndex = 0;
    auto list =
        std::make_unique<FolderList>(std::make_unique<ChatFoldersSource>(sourceModel, folders));
    ChatFoldersSource *source = list->source();
    // The old list (and its All folder) goes once the new one is in place.
    std::unique_ptr<FolderList> old = std::exchange(m_folders, std::move(list));
    m_foldersInitialized = true;
    m_foldersCount = m_folders->rowCount();
    const auto recount = [this] {
        m_foldersCount = m_folders->rowCount();
        emit FoldersCountChanged();
    };
    connect(source, &ChatFoldersSource::Added, this, recount);
    connect(source, &ChatFoldersSource::Removed, this, recount);
    connect(source, &ChatFoldersSource::Removed, this, &ChatsFoldersVM::OnRemoved);
    emit FoldersCountChanged();
    emit Initialized();
    if (previous != 0)
        emit CurrentFolderIndexChanged();
    emit CurrentFolderChanged();
    if (old)
        old.release()->deleteLater();
}

ReactiveListViewModel *ChatsFoldersVM::folders() const
{
    return m_folders.get();
}

Models::ConversationListProxyModelBase *ChatsFoldersVM::mainList() const
{
    if (!m_folders || m_folders->source()->items.empty())
        return nullptr;
    Folder *all = m_folders->source()->items.front();
    if (auto *main = qobject_cast<Models::ConversationListProxyModelBase *>(all->sourceModel()))
        return main;
    return all;
}

void ChatsFoldersVM::setCurrentFolderIndex(int index)
{
    if (index == m_currentFolderIndex)
        return;
    m_currentFolderIndex = index;
    emit CurrentFolderIndexChanged();
    emit CurrentFolderChanged();
}

Models::ConversationListProxyModelBase *ChatsFoldersVM::currentFolder() const
{
    if (!m_folders)
        return nullptr;
    const auto &items = m_folders->source()->items;
    if (m_currentFolderIndex < 0 || size_t(m_currentFolderIndex) >= items.size())
        return nullptr;
    return items[size_t(m_currentFolderIndex)];
}

void ChatsFoldersVM::OnRemoved(size_t position)
{
    if (m_currentFolderIndex == 0)
        return;
    if (int(position) != m_currentFolderIndex && m_folders->rowCount() != 2)
        return;
    m_currentFolderIndex = 0;
    emit CurrentFolderIndexChanged();
    emit CurrentFolderChanged();
}

} // namespace ks
