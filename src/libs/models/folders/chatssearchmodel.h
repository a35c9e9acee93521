#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>

namespace ks {

class Folder;

/// The chats that may still join a folder, found by title or by the digits of a number.
class ChatsSearchModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ChatsSearchModel(QObject *parent = nullptr);

    void setExcludedFolder(Folder *folder) { m_excluded = folder; }
    void refresh() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

public:
    Q_INVOKABLE void SearchChat(const QString &chat_name);

private:
    QString m_searchText;
    QPointer<Folder> m_excluded;
};

/// A folder's chats by title, ignoring case.
class FolderChatsSorter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FolderChatsSorter(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

} // namespace ks
