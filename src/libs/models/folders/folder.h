#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>

#include "models/conversations/conversationlistproxymodelbase.h"

namespace ks::chat::api {
class FolderInfo;
}

namespace ks {

/// A chat folder: a filtered view of the chat list that keeps its source's order, with every
/// chat action of the chat-list family. It counts its unread chats once per event-loop pass
/// after its rows change.
class Folder : public Models::ConversationListProxyModelBase
{
    Q_OBJECT
    Q_PROPERTY(QString folderUuid READ folderUuid CONSTANT)
    Q_PROPERTY(QString folderName READ folderName NOTIFY FolderNameChanged)
    Q_PROPERTY(int chatsCount READ chatsCount NOTIFY ChatsCountChanged)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY UnreadCountChanged)
    Q_PROPERTY(bool isPredeclareFolder READ isPredeclareFolder CONSTANT)
    Q_PROPERTY(bool canAddChat READ canAddChat CONSTANT)
    Q_PROPERTY(bool canRemoveChat READ canRemoveChat CONSTANT)
    Q_PROPERTY(bool canRename READ canRename CONSTANT)

public:
    explicit Folder(QObject *parent = nullptr);

    QString folderUuid() const { return m_folderUuid; }
    QString folderName() const { return m_folderName; }
    int unreadCount() const { return m_unreadCount; }

    virtual int chatsCount() const;
    virtual bool isPredeclareFolder() const { return false; }
    virtual QSet<QString> chatIds() const { return {}; }
    virtual bool canAddChat() const { return false; }
    virtual bool canRemoveChat() const { return false; }
    virtual bool canRename() const { return true; }
    Q_INVOKABLE virtual void addChat(const QString &chat_uuid) { Q_UNUSED(chat_uuid) }
    Q_INVOKABLE virtual void removeChat(const QString &chat_uuid) { Q_UNUSED(chat_uuid) }
    virtual bool containsChat(const QString &chatId) const
    {
        Q_UNUSED(chatId)
        return false;
    }
    virtual void applyFolderChats(const chat::api::FolderInfo &record) { Q_UNUSED(record) }

    void setFolderName(const QString &name);
    void setFolderUuid(const QString &id);
    void applyFolderInfo(const chat::api::FolderInfo &record);

    void scheduleUnreadRecount();
    void recountUnread();

signals:
    void FolderNameChanged(QString new_name);
    void UnreadCountChanged(int new_count);
    void ChatsCountChanged(int new_chats_count);

private:
    QString m_folderUuid;
    QString m_folderName;
    int m_unreadCount = 0;
    bool m_recountPending = false;
};

/// Base of the service's built-in folders: membership is a rule over the row's roles.
class SystemFolder : public Folder
{
    Q_OBJECT

public:
    explicit SystemFolder(const chat::api::FolderInfo &record);

    bool isPredeclareFolder() const override { return true; }
    bool canRename() const override { return false; }
};

/// A folder of the user's own: an explicit set of chat identifiers. An empty id admits every
/// chat (the "All" tab).
class UserFolderModel : public Folder
{
    Q_OBJECT

public:
    explicit UserFolderModel(QObject *parent = nullptr);
    explicit UserFolderModel(const chat::api::FolderInfo &record, QObject *parent = nullptr);

    int chatsCount() const override { return int(m_chatIds.size()); }
    QSet<QString> chatIds() const override { return m_chatIds; }
    bool canAddChat() const override { return true; }
    bool canRemoveChat() const override { return true; }
    void addChat(const QString &chat_uuid) override;
    void removeChat(const QString &chat_uuid) override;
    bool containsChat(const QString &chatId) const override { return m_chatIds.contains(chatId); }
    void applyFolderChats(const chat::api::FolderInfo &record) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QSet<QString> m_chatIds;
};

} // namespace ks
