/*
 * Keeps a list of folder objects in step with the folder updates a client delivers. OnUpdate sends
 * each update to the handler for its type, and the handlers edit one vector of entries kept in
 * ascending order value, announcing each insertion, removal and move by position. The list starts
 * empty and owns its folders; the source model they filter is handed in and not owned. Positions
 * in the signals refer to the list as it stands when the signal is emitted, so followers must
 * apply them one by one, in sequence.
 */
#include "models/folders/userfolders.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QSet>

#include <algorithm>

#include "kschat/api/objects.h"
#include "models/calllog/clientadapter.h"
#include "models/folders/systemfolders.h"

namespace ks {

UserFolders::UserFolders(IClientFacade *client, QAbstractItemModel *sourceModel)
    : m_client(client)
    , m_sourceModel(sourceModel)
{
    // A null client is accepted; the list then changes only through direct calls to OnUpdate.
    if (client)
        connect(client, &IClientFacade::UpdateReceived, this, &UserFolders::OnUpdate);
}

UserFolders::~UserFolders() = default;

// The pointers stay owned by this object; a caller must drop one when Removed reports its
// position.
std::vector<Folder *> UserFolders::folders() const
{
    std::vector<Folder *> list;
    list.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        list.push_back(entry.folder.get());
    return list;
}

void UserFolders::OnUpdate(const std::shared_ptr<chat::api::Update> &update)
{
    if (!update)
        return;
    // Each static_cast below relies on the type value having matched the class's kType, so a case
    // and its cast must be changed together.
    switch (update->Type()) {
    case chat::api::FoldersDeleted::kType:
        OnFoldersDeleted(static_cast<const chat::api::FoldersDeleted &>(*update).ids);
        break;
    case chat::api::FoldersChanged::kType:
        OnFoldersChanged(static_cast<const chat::api::FoldersChanged &>(*update).folders);
        break;
    case chat::api::FoldersAdded::kType:
        OnFoldersAdded(static_cast<const chat::api::FoldersAdded &>(*update).folders);
        break;
    case chat::api::FolderMoved::kType: {
        const auto &moved = static_cast<const chat::api::FolderMoved &>(*update);
        OnFolderMoved(moved.id, moved.order);
        break;
    }
    default:
        break;
    }
}

// Gives the first position whose order is not below the one asked for, or the list's size if there
// is none. With orders 10, 20, 30, order 20 gives 1, 25 gives 2 and 40 gives 3. A folder with an
// equal order therefore goes in front of the one already there.
size_t UserFolders::LowerBound(qint32 order) const
{
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
        [order](const Entry &entry) { return entry.order >= order; });
    return size_t(at - m_entries.begin());
}

void UserFolders::OnFoldersAdded(const std::vector<chat::api::FolderInfo> &records)
{
    QSet<QString> known;
    for (const Entry &entry : m_entries)
        known.insert(entry.folder->folderUuid());
    for (const chat::api::FolderInfo &record : records) {
        // A folder already in the list is left as it is, with no signal, when the service reports
        // it again.
        if (known.contains(QString::fromStdString(record.id)))
            continue;
        std::unique_ptr<Folder> folder = CreateFolderModel(record);
        // The source model is set before Added goes out, so receivers get a folder that already
        // has its rows to filter.
        folder->setSourceModel(m_sourceModel);
        const size_t position = LowerBound(record.order);
        // Taken before the move below, which leaves the unique_ptr empty.
        Folder *raw = folder.get();
        m_entries.insert(
            m_entries.begin() + qint64(position), Entry { std::move(folder), record.order });
        emit Added(position, raw);
    }
}

void UserFolders::OnFoldersChanged(const std::vector<chat::api::FolderInfo> &records)
{
    for (const chat::api::FolderInfo &record : records) {
        const QString id = QString::fromStdString(record.id);
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
            [&id](const Entry &entry) { return entry.folder->folderUuid() == id; });
        // Unknown ids are ignored, and built-in folders are not updated from the record, so they
        // keep the translated title given at creation.
        if (found == m_entries.end() || IsBuiltInFolderId(id))
            continue;
        found->folder->applyFolderInfo(record);
    }
}

void UserFolders::OnFoldersDeleted(const std::vector<std::string> &ids)
{
    QSet<QString> gone;
    for (const std::string &id : ids)
        gone.insert(QString::fromStdString(id));
    // The position advances only past folders that stay, since erasing shifts the next one into
    // the same place. Deleting A and B from A, B, C emits Removed(0) twice.
    for (size_t position = 0; position < m_entries.size();) {
        if (!gone.contains(m_entries[position].folder->folderUuid())) {
            ++position;
            continue;
        }
        // Views leave the folder on Removed; it is destroyed later, when none can still be
        // inside one of its signals.
        Folder *folder = m_entries[position].folder.release();
        // The entry's pointer is already empty after release, so erasing it destroys no folder,
        // and receivers of Removed find the list without it.
        m_entries.erase(m_entries.begin() + qint64(position));
        emit Removed(position);
        folder->deleteLater();
    }
}

void UserFolders::OnFolderMoved(const std::string &id, qint32 order)
{
    const QString wanted = QString::fromStdString(id);
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
        [&wanted](const Entry &entry) { return entry.folder->folderUuid() == wanted; });
    if (found == m_entries.end())
        return;
    const size_t from = size_t(found - m_entries.begin());
    Entry entry = std::move(*found);
    m_entries.erase(found);
    // The target is searched with the folder already taken out, so it is an index into the
    // shortened list and also the folder's final position. With A, B, C, D at 10, 20, 30, 40,
    // moving A to 35 searches 20, 30, 40, gives 2 and emits Moved(0, 2) for B, C, A, D.
    const size_t to = LowerBound(order);
    entry.order = order;
    m_entries.insert(m_entries.begin() + qint64(to), std::move(entry));
    emit Moved(from, to);
}

} // namespace ks
