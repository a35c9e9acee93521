#include "models/folders/folder.h"

#include <QtCore/QTimer>

#include "kschat/api/objects.h"
#include "kschat/iconversation.h"
#include "kschat/isession.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "models/conversations/conversationlistmodel.h"

namespace ks {

namespace {

const QString kSupportItem = QStringLiteral("__bpmitem__");

// The chat list model under a chain of proxies; it knows the session.
const Models::ConversationListModel *ChatListUnder(const QAbstractItemModel *model)
{
    while (model) {
        if (auto *list = qobject_cast<const Models::ConversationListModel *>(model))
            return list;
        auto *proxy = qobject_cast<const QAbstractProxyModel *>(model);
        model = proxy ? proxy->sourceModel() : nullptr;
    }
    return nullptr;
}

} // namespace

Folder::Folder(QObject *parent)
    : Models::ConversationListProxyModelBase(parent)
{
    connect(this, &QAbstractItemModel::dataChanged, this, &Folder::scheduleUnreadRecount);
    connect(this, &QAbstractItemModel::layoutChanged, this, &Folder::scheduleUnreadRecount);
    connect(this, &QAbstractItemModel::modelReset, this, &Folder::scheduleUnreadRecount);
    connect(this, &QAbstractItemModel::rowsInserted, this, &Folder::scheduleUnreadRecount);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &Folder::scheduleUnreadRecount);
    connect(this, &QAbstractItemModel::rowsMoved, this, &Folder::scheduleUnreadRecount);
}

int Folder::chatsCount() const
{
    return rowCount();
}

void Folder::setFolderName(const QString &name)
{
    if (name == m_folderName)
        return;
    m_folderName = name;
    emit FolderNameChanged(name);
}

void Folder::setFolderUuid(const QString &id)
{
    if (id != m_folderUuid)
        m_folderUuid = id;
}

void Folder::applyFolderInfo(const chat::api::FolderInfo &record)
{
    setFolderUuid(QString::fromStdString(record.id));
    setFolderName(QString::fromStdString(record.name));
    applyFolderChats(record);
}

void Folder::scheduleUnreadRecount()
{
    if (m_recountPending)
        return;
    m_recountPending = true;
    QTimer::singleShot(0, this, [this] {
        m_recountPending = false;
        recountUnread();
    });
}

void Folder::recountUnread()
{
    const Models::ConversationListModel *list = ChatListUnder(sourceModel());
    const chat::ISessionPtr session =
        list && list->environment() ? list->environment()->Session() : nullptr;
    int count = 0;
    if (sourceModel()) {
        chat::IConversationPtrList conversations;
        bool supportUnread = false;
        const int rows = rowCount();
        for (int row = 0; row < rows; ++row) {
            const QModelIndex at = index(row, 0);
            const QString id = at.data(Models::ConversationListModel::IdentifierRole).toString();
            if (id.isEmpty())
                continue;
            if (id == kSupportItem) {
                supportUnread = at.data(Models::ConversationListModel::UnreadCountRole).toInt() > 0;
                continue;
            }
            if (auto conversation = session ? session->GetConversation(id) : nullptr)
                conversations.append(conversation);
        }
        count = gui::history::CountUnreadConversations(
                    conversations, gui::history::GetCurrentAccount(session)) +
            (supportUnread ? 1 : 0);
    }
    if (count == m_unreadCount)
        return;
    m_unreadCount = count;
    emit UnreadCountChanged(count);
}

SystemFolder::SystemFolder(const chat::api::FolderInfo &record)
    : Folder(nullptr)
{
    applyFolderInfo(record);
}

UserFolderModel::UserFolderModel(QObject *parent)
    : Folder(parent)
{
}

UserFolderModel::UserFolderModel(const chat::api::FolderInfo &record, QObject *parent)
    : Folder(parent)
{
    applyFolderInfo(record);
}

bool UserFolderModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (folderUuid().isEmpty())
        return true;
    const QModelIndex at = sourceModel()->index(sourceRow, 0, sourceParent);
    return m_chatIds.contains(at.data(Models::ConversationListModel::IdentifierRole).toString());
}

void UserFolderModel::addChat(const QString &chat_uuid)
{
    if (m_chatIds.contains(chat_uuid))
        return;
    m_chatIds.insert(chat_uuid);
    invalidateFilter();
    emit ChatsCountChanged(chatsCount());
}

void UserFolderModel::removeChat(const QString &chat_uuid)
{
    if (!m_chatIds.remove(chat_uuid))
        return;
    invalidateFilter();
    emit ChatsCountChanged(chatsCount());
}

void UserFolderModel::applyFolderChats(const chat::api::FolderInfo &record)
{
    m_chatIds.clear();
    for (const std::string &chat : record.chats)
        m_chatIds.insert(QString::fromStdString(chat));
    invalidateFilter();
    emit ChatsCountChanged(chatsCount());
}

} // namespace ks
