/*
 * Keeps a flat list of the session's conversations that IsTreatment accepts, one item object per
 * chat, and answers views through roles read live from item and conversation. setEnvironment
 * empties the list and, once the chat is registered, Initialize fills it from the session. After
 * that the session's created and removed signals change the rows, while each item's own signals
 * refresh its row. Nothing here sorts or hides rows: ComesBefore offers the order, and the filter
 * text only feeds the name match.
 */
#include "models/conversations/kcclistmodel.h"

#include <QtCore/QCoreApplication>

#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/isession.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/base/controllers/baseconversationsmanager.h"
#include "libks/gui/history/base/controllers/treatmentcontrollers.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "libks/gui/history/base/utils/previews.h"
#include "models/conversations/messagesearchmodel.h"

namespace Models {

using namespace ks::gui::history;

KCCListModel::KCCListModel(QObject *parent)
    : AbstractDataModel(parent)
    , m_environment(QSharedPointer<ChatListEnvironment>::create())
{
    // Initialize loads every chat in one go, so there is never a further page for a view to ask
    // for.
    setCanFetchMore(false);
}

KCCListModel::~KCCListModel() = default;

void KCCListModel::setEnvironment(ChatListEnvironmentPtr environment)
{
    // Emptying comes before the swap: clear() finds the manager to disconnect through
    // m_environment, and afterwards it would get the new environment's manager instead of the old
    // one.
    reset();
    // Null becomes an empty environment, so the other methods can use m_environment without a
    // check. With no chatRegistered function set, the list stays empty until Initialize is called.
    m_environment = environment ? environment : QSharedPointer<ChatListEnvironment>::create();
    if (m_environment->chatRegistered && m_environment->chatRegistered())
        Initialize();
}

int KCCListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QHash<int, QByteArray> KCCListModel::roleNames() const
{
    // Built on the first call and shared by all instances. QML delegates bind to these names as
    // text, so renaming one breaks them without a compile error.
    static const QHash<int, QByteArray> names { { TopicRole, "topic" },
        { IdentifierRole, "identifier" }, { LastMessageRole, "lastMessage" }, { FromRole, "from" },
        { LastMessageIsDraftRole, "lastMessageIsDraft" },
        { LastMessageStatusRole, "lastMessageStatus" }, { DateRole, "date" },
        { DescriptionRole, "description" }, { UnreadCountRole, "unreadCount" },
        { IsMutedRole, "isMuted" }, { InitialsRole, "initials" }, { ChatSourceRole, "chatSource" },
        { SectionRole, "section" }, { NameFilterRole, "nameFilter" },
        { DescriptionFilterRole, "descriptionFilter" },
        { OldMessagesRangeRole, "oldMessagesRange" } };
    return names;
}

QString KCCListModel::TreatmentDescription(const QString &source)
{
    // The context string is the key under which translations are looked up, and a translated text
    // must keep %1 for the source's caption.
    return QCoreApplication::translate("KCCListModel", "Обращение через %1")
        .arg(ks::addressbook::GetContactSourceCaption(source));
}

// Pinned chats come first, then the rest from newest to oldest: of two unpinned chats with times
// 2000 and 1000, the one with 2000 leads.
bool KCCListModel::ComesBefore(const ConversationListItem &a, const ConversationListItem &b)
{
    const auto &first = a.GetConversation();
    const auto &second = b.GetConversation();
    // Items without a conversation go last. Two of them are equal, false both ways round, as a
    // strict weak order demands.
    if (!first || !second)
        return bool(first) && !second;
    const bool firstPinned = a.IsPinnedForSort();
    if (firstPinned != b.IsPinnedForSort())
        return firstPinned;
    // The shared comparison tells which ranks below: asked the other way round it is "comes
    // before". Its negation would not be a strict weak order (equal rows each before the
    // other).
    if (firstPinned)
        return CompareConversationsByDate(second, first);
    const qint64 firstTime = a.GetSortTimeMs();
    const qint64 secondTime = b.GetSortTimeMs();
    if (firstTime != secondTime)
        return firstTime > secondTime;
    // Equal times fall back to the account, so such chats don't swap places from one sort to the
    // next.
    return first->GetAccount() < second->GetAccount();
}

QVariant KCCListModel::data(const QModelIndex &index, int role) const
{
    // An index of another model, such as a proxy, counts rows differently and would read the wrong
    // chat; the row check stops an index kept from a longer list.
    if (!index.isValid() || index.model() != this || index.row() >= m_items.size())
        return QVariant();
    const ConversationListItem &item = *m_items.at(index.row());
    const ks::chat::IConversationPtr conversation = item.GetConversation();
    if (!conversation)
        return QVariant();
    const ks::chat::IMessagePtr last = item.GetLastMessage();
    // A chat without messages is dated by the conversation itself. DateRole and SectionRole share
    // this moment, so a row's date and section agree.
    const QDateTime when = last ? last->GetDateTime() : conversation->GetDateTime();
    switch (role) {
    case TopicRole:
        return item.GetDisplayName();
    case IdentifierRole:
        return conversation->GetAccount();
    case LastMessageRole: {
        // Events name their people, as the inquiry's own message list does.
        PreviewContext previews;
        previews.persons = [session = m_session](const QString &account) {
            return EventPerson { account, GetAccountName(session, account), QString() };
        };
        return GetLastMessagePreview(last, previews);
    }
    case FromRole:
        // A one-to-one chat gets a prefix only for a draft; otherwise the text is empty.
        return IsMultiUser(conversation) || IsDraft(last) ? GetLastMessagePrefix(last, nullptr)
                                                          : QString();
    case LastMessageIsDraftRole:
        return item.IsLastMessageDraft();
    case LastMessageStatusRole:
        return MessageSearchModel::deliveryStatus(last);
    case DateRole:
        return GetChatDateText(when);
    case DescriptionRole:
        return TreatmentDescription(GetTreatmentSource(conversation));
    case UnreadCountRole:
        return conversation->GetUnreadCount();
    case IsMutedRole:
        return IsMuted(conversation);
    case InitialsRole:
        return ks::addressbook::GetInitials(item.GetDisplayName());
    case ChatSourceRole:
        return GetTreatmentSource(conversation);
    case SectionRole:
        // Without a dateSection function every row falls into section 0.
        return m_environment->dateSection ? m_environment->dateSection(when) : 0;
    case NameFilterRole:
        // Matched on each read against the current filter text, which is why SetFilterText has to
        // announce this role.
        return item.FindNameMatch(m_filterText);
    case DescriptionFilterRole:
        return QString();
    case OldMessagesRangeRole:
        return item.GetOldMessagesRange();
    default:
        return QVariant();
    }
}

ConversationListItemPtr KCCListModel::CreateItem(const ks::chat::IConversationPtr &conversation)
{
    // Deletion is deferred because an item can be dropped while one of its own signals is still
    // being delivered.
    auto item = ConversationListItemPtr(
        new ConversationListItem(conversation, true, m_environment, this), &QObject::deleteLater);
    // The lambda takes the plain pointer: a shared one, stored in the item's own connection, would
    // keep the item alive for good.
    auto *raw = item.data();
    // The item relays every change of the chat: its state, which moves the row between the
    // sub-lists (the proxy refilters on the row's change), its unread count and last message.
    // An inquiry shows no typing.
    const auto changed = [this, raw] {
        OnItemChanged(raw);
        emit updateUnreadCounts();
    };
    // Naming this as the receiver lets clear() and OnConversationRemoved cut both connections with
    // one disconnect call.
    connect(raw, &ConversationListItem::changed, this, changed);
    connect(raw, &ConversationListItem::lastMessageChanged, this, changed);
    return item;
}

void KCCListModel::Initialize()
{
    // A held session marks the list as loaded, so repeated calls do nothing. If no session is
    // available yet, m_session stays unset and a later call tries again.
    if (m_session)
        return;
    reset();
    const auto session = m_environment->Session();
    if (!session)
        return;
    m_session = session;
    connect(session.data(), &ks::chat::ISession::conversationCreated, this,
        &KCCListModel::OnConversationCreated);
    connect(session.data(), &ks::chat::ISession::conversationRemoved, this,
        &KCCListModel::OnConversationRemoved);
    if (auto *manager = m_environment->Conversations())
        connect(this, &KCCListModel::selectConversation, manager,
            &BaseConversationsManager::selectConversation);

    // One reset covers the whole load instead of an insert notice per chat. The signals follow
    // endResetModel, so listeners count finished rows.
    beginResetModel();
    for (const auto &conversation : session->GetConversations()) {
        if (conversation && IsTreatment(conversation))
            m_items.append(CreateItem(conversation));
    }
    endResetModel();
    emit countChanged(count());
    emit updateUnreadCounts();
    emit initialized();
}

// Announces no row changes itself, so it has to run within a model reset.
void KCCListModel::clear()
{
    // The items go later (deleteLater): nothing of theirs reaches the list from now on.
    for (const auto &item : std::as_const(m_items))
        disconnect(item.data(), nullptr, this, nullptr);
    m_items.clear();
    m_currentAccount.clear();
    if (auto *manager = m_environment ? m_environment->Conversations() : nullptr) {
        disconnect(manager, nullptr, this, nullptr);
        // Undoes the connection made in Initialize; left in place, the next load would add a
        // second one and each selection would reach the manager twice.
        disconnect(this, nullptr, manager, nullptr);
    }
    if (m_session)
        disconnect(m_session.data(), nullptr, this, nullptr);
    // Letting go of the session is what allows Initialize to load again.
    m_session.reset();
}

void KCCListModel::OnConversationCreated(const ks::chat::IConversationPtr &conversation)
{
    // A chat already listed is ignored, so a repeated signal adds no second row. New chats enter
    // at row 0.
    if (!conversation || RowOf(conversation) >= 0 || !IsTreatment(conversation))
        return;
    beginInsertRows(QModelIndex(), 0, 0);
    m_items.prepend(CreateItem(conversation));
    endInsertRows();
    emit countChanged(count());
    emit updateUnreadCounts();
}

void KCCListModel::OnConversationRemoved(const ks::chat::IConversationPtr &conversation)
{
    const int row = RowOf(conversation);
    if (row < 0)
        return;
    // The removed item lives on until the event loop deletes it, and its late signals must not
    // reach the list.
    disconnect(m_items.at(row).data(), nullptr, this, nullptr);
    beginRemoveRows(QModelIndex(), row, row);
    m_items.removeAt(row);
    endRemoveRows();
    emit countChanged(count());
    emit updateUnreadCounts();
}

// Finds the row by the item's address at the time of the signal, since inserts and removals shift
// rows. Naming no roles tells views and proxies that anything in the row may have changed.
void KCCListModel::OnItemChanged(const QObject *item)
{
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).data() == item) {
            const QModelIndex at = index(int(row));
            emit dataChanged(at, at);
            return;
        }
    }
}

int KCCListModel::RowOf(const ks::chat::IConversationPtr &conversation) const
{
    // Without this check a null argument would match an item that has no conversation.
    if (!conversation)
        return -1;
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row)->GetConversation() == conversation)
            return int(row);
    }
    return -1;
}

// An empty account just leaves the current chat, and an unknown one is remembered but selects
// nothing. Choosing the same account again never discards it, yet emits the selection once more.
void KCCListModel::SetCurrentConversation(const QString &account)
{
    const auto session = m_environment->Session();
    const auto previous = session && !m_currentAccount.isEmpty()
        ? session->GetConversation(m_currentAccount)
        : nullptr;
    // An inquiry left without messages or draft: the library's operation for such a
    // conversation, which keeps the ones the user is a member of.
    if (previous && m_currentAccount != account && !previous->GetLastMessage() &&
        !GetDraftMessage(previous))
        previous->Discard();
    m_currentAccount = account;
    const auto current =
        session && !account.isEmpty() ? session->GetConversation(account) : nullptr;
    if (current)
        emit selectConversation(current, false);
}

void KCCListModel::SetFilterText(const QString &text)
{
    m_filterText = text;
    // An empty list has no first or last row to name. With three rows the notice spans 0 to 2 and
    // makes views read the highlighted texts again.
    if (m_items.isEmpty())
        return;
    emit dataChanged(index(0), index(int(m_items.size()) - 1),
        { TopicRole, NameFilterRole, DescriptionRole, DescriptionFilterRole });
}

} // namespace Models
