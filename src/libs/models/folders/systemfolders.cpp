/*
 * Decides which chats each built-in folder shows and turns service folder records into folder
 * objects. A fixed table maps five ids to creators; CreateFolderModel and IsBuiltInFolderId both
 * read it, so an id counts as built-in exactly when it has a creator. Each folder class filters
 * source rows by reading one role of the chat list model, except the unread folder, which also
 * remembers the open chat and filters again when that changes.
 */
#include "models/folders/systemfolders.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

#include <functional>

#include "kschat/api/objects.h"
#include "models/conversations/conversationlistmodel.h"

namespace ks {

namespace {

using Role = Models::ConversationListModel::Role;

QVariant RoleOf(const QAbstractItemModel *model, int sourceRow, const QModelIndex &parent, int role)
{
    return model->index(sourceRow, 0, parent).data(role);
}

// The title is a source text in the "QObject" translation context, so changing a literal here also
// changes its translation key. It is looked up once, when the folder is made.
template<class T>
std::unique_ptr<Folder> Make(const chat::api::FolderInfo &record, const char *title)
{
    auto folder = std::make_unique<T>(record);
    folder->setFolderName(QCoreApplication::translate("QObject", title));
    return folder;
}

using Creator = std::function<std::unique_ptr<Folder>(const chat::api::FolderInfo &)>;

const QHash<QString, Creator> &Creators()
{
    // Built on first use and shared by later calls. Keys are matched as exact text, so an id in
    // another notation, such as one with braces, would count as a user folder's.
    static const QHash<QString, Creator> creators {
        { QStringLiteral("00000000-0000-0000-0000-000000000001"),
            [](const auto &r) { return Make<UnreadChatsFolder>(r, "Непрочитанные"); } },
        { QStringLiteral("00000000-0000-0000-0000-000000000002"),
            [](const auto &r) { return Make<PinnedChatsFolder>(r, "Закрепленные"); } },
        { QStringLiteral("00000000-0000-0000-0000-000000000003"),
            [](const auto &r) { return Make<PrivateChatsFolder>(r, "Личные"); } },
        { QStringLiteral("00000000-0000-0000-0000-000000000004"),
            [](const auto &r) { return Make<GroupChatsFolder>(r, "Группы"); } },
        { QStringLiteral("00000000-0000-0000-0000-000000000005"),
            [](const auto &r) { return Make<ChannelChatsFolder>(r, "Каналы"); } },
    };
    return creators;
}

} // namespace

void UnreadChatsFolder::setCurrentConversation(const QString &account)
{
    // Opening the same chat again leaves the filter's result as it was, so only the base class is
    // told.
    if (account == currentConversation) {
        SystemFolder::setCurrentConversation(account);
        return;
    }
    // The new account is stored before the filter runs again, because filterAcceptsRow reads it.
    // For example, chat A is open and its unread count falls from 3 to 0: A stays listed as the
    // open chat. Opening B then drops A, whose data did not change at that moment, so only the
    // explicit invalidation removes it.
    currentConversation = account;
    SystemFolder::setCurrentConversation(account);
    invalidateFilter();
}

bool UnreadChatsFolder::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex at = sourceModel()->index(sourceRow, 0, sourceParent);
    if (at.data(Role::UnreadCountRole).toInt() != 0)
        return true;
    // Without the check for empty, a row with an empty identifier would match while no chat is
    // open.
    return !currentConversation.isEmpty() &&
        currentConversation == at.data(Role::IdentifierRole).toString();
}

bool PinnedChatsFolder::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return RoleOf(sourceModel(), sourceRow, sourceParent, Role::IsPinnedRole).toBool();
}

bool PrivateChatsFolder::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // Tests the type value itself where the folders around it read a yes/no role: type 0 passes,
    // any other number does not.
    return RoleOf(sourceModel(), sourceRow, sourceParent, Role::ChatTypeRole).toInt() == 0;
}

bool GroupChatsFolder::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return RoleOf(sourceModel(), sourceRow, sourceParent, Role::IsGroupRole).toBool();
}

bool ChannelChatsFolder::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return RoleOf(sourceModel(), sourceRow, sourceParent, Role::IsChannelRole).toBool();
}

std::unique_ptr<Folder> CreateFolderModel(const chat::api::FolderInfo &record)
{
    const auto &creators = Creators();
    const auto found = creators.constFind(QString::fromStdString(record.id));
    if (found == creators.cend())
        return std::make_unique<UserFolderModel>(record);
    // Dereferencing a QHash iterator gives the value, here the creator, which is then called with
    // the record.
    return (*found)(record);
}

bool IsBuiltInFolderId(const QString &id)
{
    return Creators().contains(id);
}

} // namespace ks
