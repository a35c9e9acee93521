#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>
#include <utility>
#include <vector>

#include "models/folders/folder.h"

class QAbstractItemModel;

namespace ks::chat::api {
class Update;
}

namespace ks {

class IClientFacade;

/// The client's copy of the service's folder list, built-in folders included, in the
/// service's order; it follows the folder updates the adapter delivers.
class UserFolders : public QObject
{
    Q_OBJECT

public:
    UserFolders(IClientFacade *client, QAbstractItemModel *sourceModel);
    ~UserFolders() override;

    std::vector<Folder *> folders() const;
    size_t count() const { return m_entries.size(); }

    void OnUpdate(const std::shared_ptr<chat::api::Update> &update);

signals:
    void Added(size_t position, ks::Folder *model);
    /// The folder is out of the list; it is destroyed once control returns to the event loop.
    void Removed(size_t position);
    void Moved(size_t from, size_t new_position);

private:
    struct Entry
    {
        std::unique_ptr<Folder> folder;
        qint32 order = 0;
    };

    void OnFoldersAdded(const std::vector<chat::api::FolderInfo> &records);
    void OnFoldersChanged(const std::vector<chat::api::FolderInfo> &records);
    void OnFoldersDeleted(const std::vector<std::string> &ids);
    void OnFolderMoved(const std::string &id, qint32 order);
    size_t LowerBound(qint32 order) const;

    QPointer<IClientFacade> m_client;
    QPointer<QAbstractItemModel> m_sourceModel;
    std::vector<Entry> m_entries;
};

} // namespace ks
