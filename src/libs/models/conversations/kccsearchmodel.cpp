/*
 * Joins the inquiries list and the found messages into one model with a common set of roles. Two
 * tables translate these roles to and from each child's own, and extraData holds fixed values and
 * the section captions. Rebuild sets the children, the inquiries first when there is a list, and
 * ConversationAt depends on that order. SetFilter passes the text to both children inside a single
 * model reset.
 */
#include "models/conversations/kccsearchmodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSignalBlocker>

namespace Models {

namespace {

using ListRole = KCCListModel::Role;
using FoundRole = MessageSearchModel::Role;

// Common role to KCCListModel role. MessageIdRole, MessageDateRole and SectionRole are absent, as
// an inquiry row has no counterpart for them; extraData has values for those three. Each list role
// appears once, so the table can also be read backwards.
const QHash<int, int> &kccListRoles()
{
    static const QHash<int, int> table { { KCCSearchModel::InitialsRole, ListRole::InitialsRole },
        { KCCSearchModel::AccountRole, ListRole::IdentifierRole },
        { KCCSearchModel::TextRole, ListRole::TopicRole },
        { KCCSearchModel::TextFilterRole, ListRole::NameFilterRole },
        { KCCSearchModel::ExtendedTextRole, ListRole::LastMessageRole },
        { KCCSearchModel::ExtendedTextFilterRole, ListRole::DescriptionFilterRole },
        { KCCSearchModel::LastMessageFromRole, ListRole::FromRole },
        { KCCSearchModel::LastMessageStatusRole, ListRole::LastMessageStatusRole },
        { KCCSearchModel::IsMutedRole, ListRole::IsMutedRole },
        { KCCSearchModel::UnreadCountRole, ListRole::UnreadCountRole },
        { KCCSearchModel::DateRole, ListRole::DateRole },
        { KCCSearchModel::ChatSourceRole, ListRole::ChatSourceRole } };
    return table;
}

// The same for found messages. This table does have the message id and date; only SectionRole is
// left to extraData.
const QHash<int, int> &kccFoundRoles()
{
    static const QHash<int, int> table { { KCCSearchModel::InitialsRole, FoundRole::InitialsRole },
        { KCCSearchModel::AccountRole, FoundRole::AccountRole },
        { KCCSearchModel::TextRole, FoundRole::TextRole },
        { KCCSearchModel::TextFilterRole, FoundRole::TextFilterRole },
        { KCCSearchModel::ExtendedTextRole, FoundRole::ExtendedTextRole },
        { KCCSearchModel::ExtendedTextFilterRole, FoundRole::ExtendedTextFilterRole },
        { KCCSearchModel::LastMessageFromRole, FoundRole::LastMessageFromRole },
        { KCCSearchModel::LastMessageStatusRole, FoundRole::LastMessageStatusRole },
        { KCCSearchModel::IsMutedRole, FoundRole::IsMutedRole },
        { KCCSearchModel::UnreadCountRole, FoundRole::UnreadCountRole },
        { KCCSearchModel::DateRole, FoundRole::DateRole },
        { KCCSearchModel::MessageIdRole, FoundRole::MessageIdRole },
        { KCCSearchModel::MessageDateRole, FoundRole::MessageDateRole },
        { KCCSearchModel::ChatSourceRole, FoundRole::ChatSourceRole } };
    return table;
}

} // namespace

KCCSearchModel::KCCSearchModel(ChatModelSources sources, QObject *parent)
    : AbstractContainerDataModel(parent)
    , m_messageModel(new MessageSearchModel(std::move(sources), this))
{
    // Set before Rebuild adds the model as a child, so the section is limited to inquiries from
    // the start. No list is known yet, so messages are the only section at first.
    m_messageModel->setTreatmentsOnly(true);
    Rebuild();
}

QHash<int, QByteArray> KCCSearchModel::roleNames() const
{
    static const QHash<int, QByteArray> names { { InitialsRole, "initials" },
        { AccountRole, "account" }, { TextRole, "text" }, { TextFilterRole, "textFilter" },
        { ExtendedTextRole, "extendedText" }, { ExtendedTextFilterRole, "extendedTextFilter" },
        { LastMessageFromRole, "lastMessageFrom" }, { LastMessageStatusRole, "lastMessageStatus" },
        { IsMutedRole, "isMuted" }, { UnreadCountRole, "unreadCount" }, { DateRole, "date" },
        { MessageIdRole, "messageId" }, { MessageDateRole, "messageDate" },
        { ChatSourceRole, "chatSource" }, { SectionRole, "section" } };
    return names;
}

void KCCSearchModel::setConversationModel(QAbstractItemModel *conversationModel)
{
    auto *model = qobject_cast<KCCListModel *>(conversationModel);
    // Null and models of another type are ignored, so a list once set can be replaced but not
    // removed by this call.
    if (!model || model == m_conversationModel)
        return;
    // The previous list may live on after being replaced; its later destruction must not rebuild
    // the sections.
    if (m_conversationModel)
        disconnect(m_conversationModel, &QObject::destroyed, this, nullptr);
    m_conversationModel = model;
    // The list may go first; its section goes with it.
    connect(model, &QObject::destroyed, this, [this] { Rebuild(); });
    Rebuild();
}

void KCCSearchModel::Rebuild()
{
    QList<QAbstractItemModel *> children;
    if (m_conversationModel)
        children.append(m_conversationModel.data());
    // Messages go last: with the list in front, its row numbers are also the joined model's row
    // numbers and need no offset.
    children.append(m_messageModel);
    setModels(children);
}

void KCCSearchModel::SetFilter(const QString &text)
{
    // One reset rather than a change of every row per section: the proxy refilters once.
    beginResetModel();
    {
        // The children stay silent while the reset is open, so their own changes are not passed on
        // in the middle of it. Blocking silences a child for all its receivers, not just this
        // model. A null list is accepted by QSignalBlocker.
        const QSignalBlocker list(m_conversationModel.data());
        const QSignalBlocker messages(m_messageModel);
        if (m_conversationModel)
            m_conversationModel->SetFilterText(text);
        m_messageModel->setFilter(text);
    }
    // The blockers have ended with the inner scope, so the children can signal again before anyone
    // reads the model after the reset.
    endResetModel();
}

const ConversationListItem *KCCSearchModel::ConversationAt(int row) const
{
    // The section "Чаты" comes first (Rebuild).
    if (!m_conversationModel || row < 0)
        return nullptr;
    // With three inquiries, rows 0 to 2 return their items and row 3, the first message, returns
    // null. The plain pointer is owned by the list and is meant for immediate use, as in a
    // comparison.
    const auto &items = m_conversationModel->Items();
    return row < items.size() ? items.at(row).data() : nullptr;
}

int KCCSearchModel::sourceRole(int role, const QAbstractItemModel *child) const
{
    // The test of child matters when no list is set: two null pointers would compare equal and
    // pick the list's table.
    if (child && child == m_conversationModel.data())
        return kccListRoles().value(role, -1);
    if (child == m_messageModel)
        return kccFoundRoles().value(role, -1);
    return -1;
}

// The reverse of sourceRole, which turns a child's changed role into the common one. For the list,
// 256 (identifier) gives AccountRole, while 259 (draft flag) is not in the table and gives -1.
int KCCSearchModel::roleFromSource(int childRole, const QAbstractItemModel *child) const
{
    const QHash<int, int> *table = child && child == m_conversationModel.data() ? &kccListRoles()
        : child == m_messageModel                                               ? &kccFoundRoles()
                                                                                : nullptr;
    if (!table)
        return -1;
    // A linear search is enough for tables this small; the order of a QHash does not matter as
    // long as no child role occurs twice.
    for (auto it = table->cbegin(); it != table->cend(); ++it) {
        if (it.value() == childRole)
            return it.key();
    }
    return -1;
}

ContainerItem KCCSearchModel::item(const QAbstractItemModel *child, int childRow) const
{
    ContainerItem item;
    // The null test also protects the call on m_conversationModel below when no list is set.
    if (child && child == m_conversationModel.data()) {
        item.kind = ContainerItem::Conversation;
        // The item shares ownership of the row's object, so it stays valid even if the list drops
        // the row meanwhile.
        item.shared =
            std::make_shared<ConversationListItemPtr>(m_conversationModel->ItemAt(childRow));
    } else if (child == m_messageModel) {
        item.kind = ContainerItem::MessageSearch;
        // Holds its own Row, independent of later changes in the message model. A child that is
        // neither model leaves the item as constructed.
        item.shared = std::make_shared<MessageSearchModel::Row>(m_messageModel->rowAt(childRow));
    }
    return item;
}

QVariant KCCSearchModel::extraData(const QModelIndex &childIndex, int role) const
{
    // An invalid index has no model; it still gets the fixed values below but no section caption.
    const QAbstractItemModel *child = childIndex.model();
    switch (role) {
    case LastMessageStatusRole:
        return 5;
    case IsMutedRole:
        return false;
    case UnreadCountRole:
        return 0;
    case DateRole:
    case MessageIdRole:
        return QString();
    case MessageDateRole:
        // Typed as qint64 so that the QVariant holds a 64-bit integer rather than an int.
        return qint64(-1);
    case SectionRole:
        // The caption depends only on the child the row comes from, so all rows of one child fall
        // into the same section.
        if (child && child == m_conversationModel.data())
            return QCoreApplication::translate("KCCSearchModel", "Чаты");
        if (child == m_messageModel)
            return QCoreApplication::translate("KCCSearchModel", "Сообщения");
        return {};
    default:
        return {};
    }
}

} // namespace Models
