/*
 * Offers chats and employees in one list for choosing where to forward a message. ForwardModel
 * joins the two child lists and translates their roles, and the proxy above it filters by the
 * typed words and sorts chats before employees. The proxy reads a source row once into m_prepared
 * and sorts employees by ranks computed from it, while the chats are read live through their row
 * in the chat list. That cache must match the model row for row, which slots connected ahead of
 * the proxy's own handlers ensure. Typed text waits for a timer, then one model reset applies it.
 */
#include "models/conversations/forwardlistsortfilterproxymodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSignalBlocker>

#include <algorithm>

#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "libks/gui/history/utils/searchmatching.h"
#include "models/conversations/chatcontext.h"
#include "models/conversations/conversationlistitem.h"
#include "models/conversations/conversationlistmodel.h"

namespace Models {

namespace history = ks::gui::history;

namespace {

using ChatRole = ConversationListModel::Role;
using PersonRole = EmployeeListModel::Role;

/// Own role to the chat list's and to the employee list's; -1 where a child has none.
struct ForwardRoleMap
{
    int role;
    int chat;
    int person;
};

// Read in both directions, by sourceRole() and roleFromSource(). NameRole, for example, is the
// chat list's TopicRole but the employee list's NameRole. Roles marked -1 or not listed, such as
// SectionNameRole, are the ones extraData() has answers for.
const QList<ForwardRoleMap> &ForwardRoleTable()
{
    static const QList<ForwardRoleMap> table {
        { ForwardModel::IdentifierRole, ChatRole::IdentifierRole, PersonRole::IdentifierRole },
        { ForwardModel::AvatarIdRole, ChatRole::AvatarIdRole, PersonRole::AvatarIdRole },
        { ForwardModel::InitialsRole, ChatRole::InitialsRole, PersonRole::InitialsRole },
        { ForwardModel::StatusRole, ChatRole::StatusRole, PersonRole::StatusRole },
        { ForwardModel::NameRole, ChatRole::TopicRole, PersonRole::NameRole },
        { ForwardModel::StatusDescriptionRole, ChatRole::StatusDescriptionRole,
            PersonRole::StatusDescriptionRole },
        { ForwardModel::NameFilterRole, ChatRole::NameFilterRole, PersonRole::NameFilterRole },
        { ForwardModel::DescriptionFilterRole, ChatRole::DescriptionFilterRole,
            PersonRole::DescriptionFilterRole },
        { ForwardModel::IsFavoriteRole, ChatRole::IsFavoriteRole, -1 },
        { ForwardModel::ChatTypeRole, ChatRole::ChatTypeRole, -1 },
    };
    return table;
}

QString ForwardTr(const char *text)
{
    return QCoreApplication::translate("ForwardModel", text);
}

} // namespace

ForwardModel::ForwardModel(ChatModelSources sources, QObject *parent)
    : AbstractContainerDataModel(parent)
    , m_sources(std::move(sources))
{
    EmployeeListModel::Sources people;
    people.ownContact = m_sources.ownContact;
    m_employeeModel = new EmployeeListModel(people, this);
    // In a proxy made by a page the context is still to come at this point, and attachContext()
    // sets the book later.
    if (m_sources.employees)
        m_employeeModel->setAddressBook(m_sources.employees());
    setModels({ m_employeeModel });
}

QHash<int, QByteArray> ForwardModel::roleNames() const
{
    return { { IdentifierRole, "identifier" }, { AvatarIdRole, "avatarId" },
        { InitialsRole, "initials" }, { StatusRole, "status" }, { NameRole, "name" },
        { StatusDescriptionRole, "statusDescription" }, { SectionNameRole, "sectionName" },
        { NameFilterRole, "nameFilter" }, { DescriptionFilterRole, "descriptionFilter" },
        { IsFavoriteRole, "isFavorite" }, { ChatTypeRole, "chatType" } };
}

void ForwardModel::setConversationModel(QAbstractListModel *model)
{
    if (model == m_conversationModel)
        return;
    // Set before the models are joined: item() and sourceRole() recognise the chat child by this
    // pointer, and rows can be read as soon as setModels() announces them.
    m_conversationModel = model;
    if (model)
        setModels({ model, m_employeeModel });
}

// Null when no chat model is set or when it is of another class, so callers test the result.
ConversationListModel *ForwardModel::chatList() const
{
    return qobject_cast<ConversationListModel *>(m_conversationModel.data());
}

void ForwardModel::SetFilter(const QString &filter)
{
    // One reset rather than a change of every row of each child.
    beginResetModel();
    {
        const QSignalBlocker people(m_employeeModel);
        m_employeeModel->setFilter(filter);
        if (ConversationListModel *chats = chatList()) {
            const QSignalBlocker blocker(chats);
            chats->SetFilterText(filter);
        }
    }
    // The blockers end with the inner scope, so the children can be heard again by the time views
    // react to the finished reset.
    endResetModel();
}

int ForwardModel::sourceRole(int role, const QAbstractItemModel *child) const
{
    const bool chat = child && child == m_conversationModel;
    for (const ForwardRoleMap &map : ForwardRoleTable()) {
        if (map.role == role)
            return chat ? map.chat : map.person;
    }
    return -1;
}

// The child has to be given because the two lists number their roles independently: the same
// number may mean different things in each.
int ForwardModel::roleFromSource(int childRole, const QAbstractItemModel *child) const
{
    const bool chat = child && child == m_conversationModel;
    for (const ForwardRoleMap &map : ForwardRoleTable()) {
        if ((chat ? map.chat : map.person) == childRole)
            return map.role;
    }
    return -1;
}

// A chat is described by its row in the chat list, a contact by a pointer to the contact itself.
// The chat's number goes stale when chats are inserted, removed or moved, which is why the proxy
// has ForgetChatRows().
ContainerItem ForwardModel::item(const QAbstractItemModel *child, int childRow) const
{
    ContainerItem item;
    if (!child)
        return item;
    if (child == m_conversationModel) {
        item.kind = ContainerItem::Conversation;
        item.value = childRow;
    } else if (child == m_employeeModel) {
        item.kind = ContainerItem::Contact;
        item.shared =
            std::make_shared<ks::addressbook::IContactPtr>(m_employeeModel->contactAt(childRow));
    }
    return item;
}

QVariant ForwardModel::extraData(const QModelIndex &childIndex, int role) const
{
    const bool chat = childIndex.model() == m_conversationModel;
    switch (role) {
    case SectionNameRole:
        return chat ? ForwardTr("Чаты") : ForwardTr("Сотрудники");
    case IsFavoriteRole:
        // Chat rows get these two roles from the chat list through the role table, so an empty
        // value is enough for them here; the employee list has no such roles and gets fixed
        // values.
        return chat ? QVariant() : QVariant(false);
    case ChatTypeRole:
        return chat ? QVariant() : QVariant(0);
    default:
        return {};
    }
}

ForwardListSortFilterProxyModel::ForwardListSortFilterProxyModel(QObject *parent)
    : ForwardListSortFilterProxyModel(std::make_shared<ChatContextLink>(), parent)
{
}

ForwardListSortFilterProxyModel::ForwardListSortFilterProxyModel(
    const std::shared_ptr<ChatContextLink> &link, QObject *parent)
    : ForwardListSortFilterProxyModel(ChatContextLink::sourcesOf(link), parent)
{
    m_link = link;
}

void ForwardListSortFilterProxyModel::attachContext(ModelContext *context)
{
    if (!m_link || m_link->context)
        return;
    m_link->context = context;
    // The book was asked for once, in ForwardModel's constructor, so it has to be handed over now.
    // The session needs no such step, as Session() fetches it through the sources at each use.
    ks::addressbook::AddressBookManager *books = context ? context->addressBook() : nullptr;
    m_forwardModel->employeeModel()->setAddressBook(
        books ? books->GetEmployeeAddressBook() : nullptr);
}

ForwardListSortFilterProxyModel::ForwardListSortFilterProxyModel(
    ChatModelSources sources, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_forwardModel(new ForwardModel(std::move(sources), this))
    , m_filterTimer(new QTimer(this))
{
    // Each new text restarts the single shot. Five letters typed 100 ms apart cause one filtering,
    // 500 ms after the fifth.
    m_filterTimer->setInterval(500);
    m_filterTimer->setSingleShot(true);
    connect(m_filterTimer, &QTimer::timeout, this, &ForwardListSortFilterProxyModel::ApplyFilter);
    // Rows that arrive, leave or move take their prepared data along: only new rows are
    // read, so a book that joins in slices costs its rows, not its rows times its slices.
    connect(m_forwardModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // ApplyFilter() marks the reset it causes itself, and the prepared rows survive that one;
        // other resets drop them.
        m_partnerChatsValid = false;
        if (!m_applyingFilter)
            m_prepared.clear();
    });
    // These slots use the signals sent before a change, while rowCount() still gives the old
    // number that PreparedInStep() compares with.
    connect(m_forwardModel, &QAbstractItemModel::rowsAboutToBeInserted, this,
        &ForwardListSortFilterProxyModel::KeepPreparedOnInsert);
    connect(m_forwardModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        &ForwardListSortFilterProxyModel::KeepPreparedOnRemove);
    connect(m_forwardModel, &QAbstractItemModel::rowsAboutToBeMoved, this,
        &ForwardListSortFilterProxyModel::KeepPreparedOnMove);
    connect(m_forwardModel, &QAbstractItemModel::layoutAboutToBeChanged, this,
        &ForwardListSortFilterProxyModel::ForgetAllPrepared);
    // Connected before the proxy's own handling, so a changed row is read afresh.
    connect(m_forwardModel, &QAbstractItemModel::dataChanged, this,
        &ForwardListSortFilterProxyModel::ForgetPreparedRows);
    setSourceModel(m_forwardModel);
    sort(0, Qt::AscendingOrder);
}

QAbstractListModel *ForwardListSortFilterProxyModel::conversationModel() const
{
    return m_forwardModel ? m_forwardModel->conversationModel() : nullptr;
}

void ForwardListSortFilterProxyModel::setConversationModel(QAbstractListModel *model)
{
    if (!m_forwardModel || model == m_forwardModel->conversationModel())
        return;
    // Dropped before the new model is set, because joining it makes the proxy filter again, and
    // the filter looks employees up among the partner chats.
    m_partnerChatsValid = false;
    m_forwardModel->setConversationModel(model);
    emit conversationModelChanged(m_forwardModel->conversationModel());
}

// Takes a row of the proxy and returns an index of ForwardModel. A row out of range gives an
// invalid index.
QModelIndex ForwardListSortFilterProxyModel::get(int i) const
{
    return mapToSource(index(i, 0));
}

// Hides the base class function, which is not virtual: a call through a QSortFilterProxyModel
// pointer would sort again without emptying these caches.
void ForwardListSortFilterProxyModel::invalidate()
{
    m_partnerChatsValid = false;
    m_prepared.clear();
    // A whole sort compares ranks, read once, rather than keys.
    RankContacts();
    QSortFilterProxyModel::invalidate();
}

// A chat row yields the account of the chat, not that of the person in it. A row out of range, or
// one without a chat or contact behind it, yields an empty string.
QString ForwardListSortFilterProxyModel::getAccount(int i) const
{
    if (i < 0 || i >= rowCount() || !m_forwardModel)
        return {};
    const ContainerItem item = m_forwardModel->itemAt(mapToSource(index(i, 0)).row());
    if (item.kind == ContainerItem::Conversation) {
        const ConversationListModel *chats = m_forwardModel->chatList();
        const ConversationListItemPtr chat = chats ? chats->ItemAt(item.value.toInt()) : nullptr;
        return chat && chat->GetConversation() ? chat->GetConversation()->GetAccount() : QString();
    }
    if (item.kind == ContainerItem::Contact) {
        const auto held = item.as<ks::addressbook::IContactPtr>();
        return held && *held ? (*held)->GetAccount() : QString();
    }
    return {};
}

void ForwardListSortFilterProxyModel::setFilter(const QString &filter)
{
    const QString lowered = filter.toLower();
    if (lowered == m_filter)
        return;
    // The text and its words change at once while the visible rows wait for the timer. A row that
    // arrives in between is already tested against the new text.
    m_filter = lowered;
    m_filterWords = history::SearchWords(lowered);
    m_filterTimer->start();
}

void ForwardListSortFilterProxyModel::ApplyFilter()
{
    if (!m_forwardModel)
        return;
    // The forward model resets: the proxy filters and sorts every row once.
    if (!m_contactsRanked)
        RankContacts();
    // The flag keeps the ranks just made through the reset, so the sort that follows can use them.
    // It can be lowered directly afterwards because SetFilter() finishes its reset before
    // returning.
    m_applyingFilter = true;
    m_forwardModel->SetFilter(m_filter);
    m_applyingFilter = false;
}

// Reads a source row on first use and returns a reference into m_prepared, valid until that list
// is resized. lessThan() can hold two of them, since the first call settles the size and the
// second fills its row in place. Rows out of range share one blank entry.
const ForwardListSortFilterProxyModel::PreparedRow &ForwardListSortFilterProxyModel::Prepared(
    int sourceRow) const
{
    static const PreparedRow none;
    const int rows = m_forwardModel ? m_forwardModel->rowCount() : 0;
    if (sourceRow < 0 || sourceRow >= rows)
        return none;
    // A different size means the entries no longer belong to the model's rows, so the cache starts
    // over and the ranks go with it.
    if (m_prepared.size() != rows) {
        m_prepared = QList<PreparedRow>(rows);
        m_alphabet = ks::addressbook::GetLocalAlphabet();
        m_contactsRanked = false;
    }
    PreparedRow &row = m_prepared[sourceRow];
    if (row.made)
        return row;
    // The branch above does not run when rows were added to a cache already in step, such as an
    // empty one for an empty model. The alphabet may therefore still be unset here.
    if (m_alphabet.isEmpty())
        m_alphabet = ks::addressbook::GetLocalAlphabet();
    // A forgotten row keeps its former fields until now; starting blank prevents an old contact,
    // rank or detail from surviving in it.
    row = PreparedRow();
    row.made = true;
    const ContainerItem item = m_forwardModel->itemAt(sourceRow);
    row.kind = item.kind;
    if (item.kind == ContainerItem::Conversation) {
        // The row number is enough: the chat itself is looked up when filtering and sorting.
        row.chatRow = item.value.toInt();
    } else if (item.kind == ContainerItem::Contact) {
        const auto held = item.as<ks::addressbook::IContactPtr>();
        row.contact = held ? *held : nullptr;
        if (row.contact) {
            const int details = ks::addressbook::GetContactDetailRowCount(row.contact);
            row.details.reserve(details);
            // Lowercased once here, because setFilter() lowercases the typed text as well.
            for (int i = 0; i < details; ++i)
                row.details.append(ks::addressbook::GetContactDetailText(row.contact, i).toLower());
            row.order =
                ContactTitleKey::make(row.contact->GetTitle(), row.contact->GetId(), m_alphabet);
        }
    }
    return row;
}

// Gives employees consecutive numbers in name order, so a full sort compares integers. With chats
// in rows 0 to 2 and employees C, A, B in rows 3 to 5, contacts becomes { 4, 5, 3 } and row 3 gets
// rank 2. Chats have no key and are left out.
void ForwardListSortFilterProxyModel::RankContacts() const
{
    const int rows = m_forwardModel ? m_forwardModel->rowCount() : 0;
    QList<int> contacts;
    for (int row = 0; row < rows; ++row) {
        if (Prepared(row).order)
            contacts.append(row);
    }
    // The loop above has prepared the rows, so reading m_prepared directly cannot resize it in the
    // middle of the sort.
    std::sort(contacts.begin(), contacts.end(), [this](int a, int b) {
        return m_prepared.at(a).order->compare(*m_prepared.at(b).order) < 0;
    });
    for (int place = 0; place < contacts.size(); ++place)
        m_prepared[contacts.at(place)].rank = place;
    m_contactsRanked = true;
}

void ForwardListSortFilterProxyModel::ForgetPreparedRows(
    const QModelIndex &first, const QModelIndex &last)
{
    // The changed range is cut to what is cached. With nothing prepared yet, the upper end becomes
    // -1 and the loop does not run.
    const int from = qMax(0, first.row());
    const int to = qMin(int(m_prepared.size()) - 1, last.row());
    for (int row = from; row <= to; ++row) {
        PreparedRow &prepared = m_prepared[row];
        // A renamed employee may move among all the others; a chat's change moves none.
        if (prepared.made && prepared.kind == ContainerItem::Contact)
            m_contactsRanked = false;
        // Marked rather than removed, as the list must keep one entry per source row.
        prepared.made = false;
    }
}

// m_contactsRanked may stay set: the next Prepared() call for an existing row finds the size wrong
// and lowers it before lessThan() looks at it.
void ForwardListSortFilterProxyModel::ForgetAllPrepared()
{
    m_partnerChatsValid = false;
    m_prepared.clear();
}

// A cache that is empty because nothing has been read yet is out of step with a model that has
// rows. The slots below then drop everything instead of shifting entries.
bool ForwardListSortFilterProxyModel::PreparedInStep() const
{
    return m_forwardModel && m_prepared.size() == m_forwardModel->rowCount();
}

void ForwardListSortFilterProxyModel::ForgetChatRows(int from)
{
    // The chats from there on may stand at other rows of the chat list now; chats are few
    // and cheap to read again.
    m_partnerChatsValid = false;
    for (int row = qMax(0, from); row < m_prepared.size(); ++row) {
        // Employees keep their data, since they hold the contact itself and not a row number.
        if (m_prepared.at(row).kind == ContainerItem::Conversation)
            m_prepared[row].made = false;
    }
}

void ForwardListSortFilterProxyModel::KeepPreparedOnInsert(const QModelIndex &, int first, int last)
{
    // A first row equal to the size is an append and is accepted.
    if (!PreparedInStep() || first < 0 || first > m_prepared.size() || last < first) {
        ForgetAllPrepared();
        return;
    }
    // Blank entries go in where the rows will be, so the later ones shift along with the model.
    // Inserting rows 2 to 3 into five entries moves the old entry 2 to 4.
    m_prepared.insert(first, last - first + 1, PreparedRow());
    // The new employees have no rank yet: they are placed by their keys.
    m_contactsRanked = false;
    ForgetChatRows(first);
}

// Ranks may have gaps afterwards: 0, 1, 2, 3 without the middle two leaves 0 and 3, which still
// compare correctly.
void ForwardListSortFilterProxyModel::KeepPreparedOnRemove(const QModelIndex &, int first, int last)
{
    if (!PreparedInStep() || first < 0 || last >= m_prepared.size() || last < first) {
        ForgetAllPrepared();
        return;
    }
    // The ranks of the rows that stay keep their order.
    m_prepared.remove(first, last - first + 1);
    ForgetChatRows(first);
}

void ForwardListSortFilterProxyModel::KeepPreparedOnMove(
    const QModelIndex &, int first, int last, const QModelIndex &, int destination)
{
    const int rows = int(m_prepared.size());
    if (!PreparedInStep() || first < 0 || last >= rows || last < first || destination < 0 ||
        destination > rows) {
        ForgetAllPrepared();
        return;
    }
    // The destination is the row the block lands in front of, counted before the move. Moving rows
    // 1 to 2 of A B C D E to 5 gives A D E B C, and moving them to 0 gives B C A D E. The ranks
    // travel with their entries and stay valid.
    if (destination < first)
        std::rotate(m_prepared.begin() + destination, m_prepared.begin() + first,
            m_prepared.begin() + last + 1);
    else if (destination > last + 1)
        std::rotate(m_prepared.begin() + first, m_prepared.begin() + last + 1,
            m_prepared.begin() + destination);
    // Entries ahead of both places have not moved, so the chats there keep their row numbers.
    ForgetChatRows(qMin(first, destination));
}

ks::chat::ISessionPtr ForwardListSortFilterProxyModel::Session() const
{
    const ChatModelSources &sources = m_forwardModel->sources();
    return sources.session ? sources.session() : nullptr;
}

// Maps a person's account to the row of their chat. It is built once and kept, because the filter
// asks for it with every employee it tests and would otherwise scan the whole chat list each time.
const QHash<QString, int> &ForwardListSortFilterProxyModel::PartnerChats() const
{
    if (m_partnerChatsValid)
        return m_partnerChats;
    m_partnerChats.clear();
    // Set before the chat list is checked, so an empty result for a missing list is kept as well.
    // Setting another chat model clears the flag.
    m_partnerChatsValid = true;
    const ConversationListModel *chats = m_forwardModel ? m_forwardModel->chatList() : nullptr;
    if (!chats)
        return m_partnerChats;
    const QString own = history::GetCurrentAccount(Session());
    const auto &items = chats->Items();
    for (int row = 0; row < items.size(); ++row) {
        const ConversationListItemPtr &item = items.at(row);
        const QString partner =
            item ? history::GetPartnerAccount(item->GetConversation(), own) : QString();
        // The first chat of a person is the one the list would find.
        if (!partner.isEmpty() && !m_partnerChats.contains(partner))
            m_partnerChats.insert(partner, row);
    }
    return m_partnerChats;
}

// An empty text accepts the row without looking the chat up. Otherwise the name is lowercased to
// match the lowercased words.
bool ForwardListSortFilterProxyModel::ChatNameMatches(int chatRow) const
{
    if (m_filter.isEmpty())
        return true;
    const ConversationListModel *chats = m_forwardModel->chatList();
    const ConversationListItemPtr item = chats ? chats->ItemAt(chatRow) : nullptr;
    return item && m_filterWords.containedIn(item->GetDisplayName().toLower());
}

bool ForwardListSortFilterProxyModel::ChatAccepted(int chatRow) const
{
    const ConversationListModel *chats = m_forwardModel->chatList();
    const ConversationListItemPtr item = chats ? chats->ItemAt(chatRow) : nullptr;
    // Tested first, since the helpers below are meant for an existing chat.
    if (!item || item->IsBpmItem())
        return false;
    const ks::chat::IConversationPtr conversation = item->GetConversation();
    const QString own = history::GetCurrentAccount(Session());
    if (!conversation || history::IsSystemConversation(conversation) ||
        history::IsSmsConversation(conversation))
        return false;
    // Where the user may not write, nothing can be forwarded either.
    if (history::IsChannel(conversation))
        return history::IsCurrentUserChannelAdmin(conversation, own);
    return history::CanModerate(conversation, own);
}

bool ForwardListSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (!m_forwardModel)
        return false;
    // The reference stays valid through this function: the chat lookups below do not touch
    // m_prepared.
    const PreparedRow &item = Prepared(sourceRow);
    if (item.kind == ContainerItem::Conversation)
        return ChatAccepted(item.chatRow) && ChatNameMatches(item.chatRow);
    if (item.kind != ContainerItem::Contact)
        return false;
    const ks::addressbook::IContactPtr &contact = item.contact;
    if (!contact || contact->GetType() != ks::addressbook::EmployeeContact ||
        !contact->IsChatAvailable())
        return false;
    // A person listed as a chat row is not repeated among the employees.
    const auto chat = PartnerChats().constFind(contact->GetAccount());
    // The employee row gives way only if the chat row is itself shown. When the chat is refused or
    // its name does not match the text, the employee stays and can still be found by a detail.
    if (chat != PartnerChats().cend() && ChatAccepted(*chat) && ChatNameMatches(*chat))
        return false;
    if (m_filter.isEmpty())
        return true;
    // One matching detail is enough.
    return std::any_of(item.details.cbegin(), item.details.cend(),
        [this](const QString &text) { return m_filterWords.containedIn(text); });
}

bool ForwardListSortFilterProxyModel::lessThan(
    const QModelIndex &left, const QModelIndex &right) const
{
    if (!left.isValid() || !right.isValid() || !m_forwardModel)
        return false;
    const PreparedRow &a = Prepared(left.row());
    const PreparedRow &b = Prepared(right.row());
    if (a.kind == ContainerItem::Contact && b.kind == ContainerItem::Contact && a.contact &&
        b.contact) {
        // Ranks exist after a full ranking. Once an employee has been added or changed they are
        // out of date, and the name keys give the same order at a higher cost per comparison.
        if (m_contactsRanked)
            return a.rank < b.rank;
        return a.order && b.order ? a.order->compare(*b.order) < 0 : bool(a.order);
    }
    // Such rows compare as equal to everything; filterAcceptsRow() keeps them out of the list.
    if (a.kind == ContainerItem::None || b.kind == ContainerItem::None)
        return false;
    if (a.kind != b.kind)
        return a.kind == ContainerItem::Conversation;
    // Reached when at least one of the two has no contact, as the pair with both was settled
    // above. The one that has a contact goes first.
    if (a.kind == ContainerItem::Contact) {
        if (!a.contact || !b.contact)
            return bool(a.contact) && !b.contact;
        return false;
    }
    const ConversationListModel *chats = m_forwardModel->chatList();
    const ConversationListItemPtr x = chats ? chats->ItemAt(a.chatRow) : nullptr;
    const ConversationListItemPtr y = chats ? chats->ItemAt(b.chatRow) : nullptr;
    const ks::chat::IConversationPtr cx = x ? x->GetConversation() : nullptr;
    const ks::chat::IConversationPtr cy = y ? y->GetConversation() : nullptr;
    // A row without a chat behind it goes after those that have one, and two such rows compare as
    // equal.
    if (!cx || !cy)
        return bool(cx) && !cy;
    // Fetched once and captured, so both titles in this comparison are made with the same session.
    const ks::chat::ISessionPtr session = Session();
    return history::CompareConversations(cx, cy, [session](const ks::chat::IConversationPtr &c) {
        return history::GetConversationTitle(c, session);
    });
}

} // namespace Models
