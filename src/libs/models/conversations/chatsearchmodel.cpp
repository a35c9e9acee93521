#include "models/conversations/chatsearchmodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSignalBlocker>

namespace Models {

namespace {

/// Own role names; a child answers under the same name unless its table below says other.
const QHash<int, QByteArray> &chatSearchRoleNames()
{
    static const QHash<int, QByteArray> names { { ChatSearchModel::AvatarIdRole, "avatarId" },
        { ChatSearchModel::ContactIdRole, "contactId" },
        { ChatSearchModel::InitialsRole, "initials" }, { ChatSearchModel::StatusRole, "status" },
        { ChatSearchModel::ChatTypeRole, "chatType" },
        { ChatSearchModel::IsFavoriteRole, "isFavorite" },
        { ChatSearchModel::AccountRole, "account" }, { ChatSearchModel::TextRole, "text" },
        { ChatSearchModel::TextFilterRole, "textFilter" },
        { ChatSearchModel::ExtendedTextRole, "extendedText" },
        { ChatSearchModel::ExtendedTextFilterRole, "extendedTextFilter" },
        { ChatSearchModel::LastMessageFromRole, "lastMessageFrom" },
        { ChatSearchModel::LastMessageStatusRole, "lastMessageStatus" },
        { ChatSearchModel::LastMessageIconTypeRole, "lastMessageIconType" },
        { ChatSearchModel::IsMutedRole, "isMuted" }, { ChatSearchModel::IsPinnedRole, "isPinned" },
        { ChatSearchModel::IsMentionedRole, "isMentioned" },
        { ChatSearchModel::UnreadCountRole, "unreadCount" }, { ChatSearchModel::DateRole, "date" },
        { ChatSearchModel::MessageIdRole, "messageId" },
        { ChatSearchModel::MessageDateRole, "messageDate" },
        { ChatSearchModel::TypingRole, "typing" }, { ChatSearchModel::TalkingRole, "talking" },
        { ChatSearchModel::IsPublicRole, "isPublic" },
        { ChatSearchModel::SectionRole, "section" } };
    return names;
}

// The chat list names these roles otherwise; "topic" is its display role.
const QHash<QByteArray, QByteArray> &chatSearchConversationNames()
{
    static const QHash<QByteArray, QByteArray> names { { "account", "identifier" },
        { "text", "topic" }, { "textFilter", "nameFilter" }, { "extendedText", "lastMessage" },
        { "extendedTextFilter", "descriptionFilter" }, { "lastMessageFrom", "from" },
        // Chat rows are never offered as public search results.
        { "isPublic", QByteArray() }, { "messageId", QByteArray() },
        { "messageDate", QByteArray() }, { "section", QByteArray() } };
    return names;
}

const QHash<QByteArray, QByteArray> &chatSearchContactNames()
{
    static const QHash<QByteArray, QByteArray> names { { "contactId", "identifier" },
        { "text", "name" }, { "textFilter", "nameFilter" }, { "extendedText", "statusDescription" },
        { "extendedTextFilter", "descriptionFilter" }, { "section", QByteArray() } };
    return names;
}

const QHash<QByteArray, QByteArray> &chatSearchPlainNames()
{
    static const QHash<QByteArray, QByteArray> names { { "section", QByteArray() } };
    return names;
}

QString chatSearchTr(const char *text)
{
    return QCoreApplication::translate("ChatSearchModel", text);
}

} // namespace

ChatSearchModel::ChatSearchModel(
    ChatModelSources sources, ConversationSearchModel::Search publicSearch, QObject *parent)
    : AbstractContainerDataModel(parent)
    , m_sources(std::move(sources))
{
    EmployeeListModel::Sources people;
    people.ownContact = m_sources.ownContact;
    m_contactModel = new ContactListModel(people, this);
    m_messageModel = new MessageSearchModel(m_sources, this);
    m_publicModel = new ConversationSearchModel(std::move(publicSearch), this);
    if (m_sources.contacts)
        m_contactModel->setAddressBook(m_sources.contacts());
    else if (m_sources.employees)
        m_contactModel->setAddressBook(m_sources.employees());
    rebuildChildren();
}

QHash<int, QByteArray> ChatSearchModel::roleNames() const
{
    return chatSearchRoleNames();
}

void ChatSearchModel::setConversationModel(QAbstractItemModel *model)
{
    if (model == m_conversationModel)
        return;
    if (m_conversationModel)
        disconnect(m_conversationModel, &QObject::destroyed, this, nullptr);
    m_conversationModel = model;
    if (model) {
        // The chat list may go first; its section goes with it.
        connect(model, &QObject::destroyed, this, [this] { rebuildChildren(); });
    }
    rebuildChildren();
}

void ChatSearchModel::rebuildChildren()
{
    m_forward.clear();
    QList<QAbstractItemModel *> children;
    if (m_conversationModel)
        children.append(m_conversationModel.data());
    children << m_publicModel << m_contactModel << m_messageModel;
    setModels(children);
}

void ChatSearchModel::setFilter(const QString &text)
{
    // One reset of the whole list rather than a reset or a change of every row per section:
    // the search proxy would filter and sort all rows again for each of them.
    beginResetModel();
    {
        const QSignalBlocker contacts(m_contactModel);
        const QSignalBlocker publicChats(m_publicModel);
        const QSignalBlocker messages(m_messageModel);
        m_contactModel->setFilter(text);
        m_publicModel->setFilter(text);
        m_messageModel->setFilter(text);
    }
    endResetModel();
}

int ChatSearchModel::conversationRole(const QByteArray &name) const
{
    if (!m_conversationModel)
        return -1;
    const QHash<int, QByteArray> names = m_conversationModel->roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return -1;
}

const QHash<int, int> &ChatSearchModel::forwardTable(const QAbstractItemModel *child) const
{
    auto found = m_forward.constFind(child);
    if (found != m_forward.cend())
        return *found;
    const QHash<QByteArray, QByteArray> &renames = child == m_conversationModel
        ? chatSearchConversationNames()
        : child == m_contactModel ? chatSearchContactNames()
                                  : chatSearchPlainNames();
    QHash<QByteArray, int> childRoles;
    const QHash<int, QByteArray> names = child->roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        childRoles.insert(it.value(), it.key());
    QHash<int, int> table;
    const QHash<int, QByteArray> &own = chatSearchRoleNames();
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        const QByteArray name = renames.value(it.value(), it.value());
        if (!name.isEmpty() && childRoles.contains(name))
            table.insert(it.key(), childRoles.value(name));
    }
    if (child == m_conversationModel && !table.contains(TextRole))
        table.insert(TextRole, Qt::DisplayRole);
    return *m_forward.insert(child, table);
}

int ChatSearchModel::sourceRole(int role, const QAbstractItemModel *child) const
{
    return forwardTable(child).value(role, -1);
}

int ChatSearchModel::roleFromSource(int childRole, const QAbstractItemModel *child) const
{
    const QHash<int, int> &table = forwardTable(child);
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value() == childRole)
            return it.key();
    }
    return -1;
}

ContainerItem ChatSearchModel::item(const QAbstractItemModel *child, int childRow) const
{
    ContainerItem item;
    if (!child)
        return item;
    if (child == m_conversationModel) {
        item.kind = ContainerItem::Conversation;
        const int role = sourceRole(AccountRole, child);
        item.value = role >= 0 ? child->index(childRow, 0).data(role) : QVariant();
    } else if (child == m_publicModel) {
        item.kind = ContainerItem::PublicConversation;
        item.shared =
            std::make_shared<ConversationSearchModel::Item>(m_publicModel->itemAt(childRow));
    } else if (child == m_contactModel) {
        item.kind = ContainerItem::Contact;
        item.shared =
            std::make_shared<ks::addressbook::IContactPtr>(m_contactModel->contactAt(childRow));
    } else if (child == m_messageModel) {
        item.kind = ContainerItem::MessageSearch;
        item.shared = std::make_shared<MessageSearchModel::Row>(m_messageModel->rowAt(childRow));
    }
    return item;
}

QVariant ChatSearchModel::extraData(const QModelIndex &childIndex, int role) const
{
    const QAbstractItemModel *child = childIndex.model();
    switch (role) {
    case ChatTypeRole:
    case UnreadCountRole:
    case LastMessageIconTypeRole:
        return 0;
    case LastMessageStatusRole:
        return 5;
    case IsFavoriteRole:
    case IsMutedRole:
    case IsPinnedRole:
    case IsMentionedRole:
    case TypingRole:
    case TalkingRole:
    case IsPublicRole:
        return false;
    case DateRole:
    case MessageIdRole:
        return QString();
    case MessageDateRole:
        return qint64(-1);
    case SectionRole:
        if (child == m_conversationModel)
            return chatSearchTr("Чаты");
        if (child == m_publicModel)
            return chatSearchTr("Поиск по компании");
        if (child == m_contactModel)
            return chatSearchTr("Контакты");
        if (child == m_messageModel)
            return chatSearchTr("Сообщения");
        return {};
    default:
        return {};
    }
}

} // namespace Models
