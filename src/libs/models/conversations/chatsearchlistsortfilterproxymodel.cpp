/*
 * Filters and sorts the combined chat search rows: the user's chats, people, public chats and
 * found messages. A new filter text waits for a pause in typing, then goes to the search model,
 * whose reset makes the proxy filter and order the rows again. Comparing rows is the frequent
 * work, so what it needs is cached in two stores: prepared rows, dropped at structural changes,
 * and people, kept across searches until the book's rows, the language or the person changes.
 * Source row numbers tie both stores to the search model, so they must be dropped before the proxy
 * reads changed rows.
 */
#include "models/conversations/chatsearchlistsortfilterproxymodel.h"

#include <QtCore/QLocale>

#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/utils/searchmatching.h"
#include "models/conversations/chatcontext.h"
#include "webapi/apiclient/client.h"

namespace Models {

namespace history = ks::gui::history;

// Starts with a link that has no context yet, so the sources give null until attachContext fills
// it.
ChatSearchListSortFilterProxyModel::ChatSearchListSortFilterProxyModel(QObject *parent)
    : ChatSearchListSortFilterProxyModel(std::make_shared<ChatContextLink>(), parent)
{
}

ChatSearchListSortFilterProxyModel::ChatSearchListSortFilterProxyModel(
    const std::shared_ptr<ChatContextLink> &link, QObject *parent)
    : ChatSearchListSortFilterProxyModel(ChatContextLink::sourcesOf(link), {}, parent)
{
    // Set only on this path. A proxy built from explicit sources has no link, and attachContext
    // then leaves it alone.
    m_link = link;
}

// The first live context wins: while it exists, a later call with another one does not replace it.
// A null context leaves the link empty, so a later call can still attach a real one.
void ChatSearchListSortFilterProxyModel::attachContext(ModelContext *context)
{
    if (!m_link)
        return;
    if (!m_link->context) {
        // The link is filled before the models below are set up, because their sources read the
        // context through it.
        m_link->context = context;
        ks::addressbook::AddressBookManager *books = context ? context->addressBook() : nullptr;
        m_searchModel->contactModel()->setAddressBook(
            books ? books->GetEmployeeAddressBook() : nullptr);
        m_searchModel->messageModel()->initialize();
    }
    // The public chats are asked where the client's web API clients are.
    ChatApi::Client *client = m_searchModel->publicModel()->client();
    // An environment the client already has is kept.
    if (client && !client->environment() && context)
        client->setEnvironment(context->apiEnvironment());
}

ChatSearchListSortFilterProxyModel::ChatSearchListSortFilterProxyModel(
    ChatModelSources sources, ConversationSearchModel::Search publicSearch, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_searchModel(new ChatSearchModel(std::move(sources), std::move(publicSearch), this))
    , m_debounce(new QTimer(this))
{
    // Each start() restarts the wait. With keys at 0, 200 and 400 ms, one search runs at 900 ms.
    m_debounce->setInterval(500);
    m_debounce->setSingleShot(true);
    connect(m_debounce, &QTimer::timeout, this, &ChatSearchListSortFilterProxyModel::ApplyFilter);
    // Connected before the proxy's own handling, so the proxy filters and sorts changed rows
    // with what they hold now. Every search resets the rows: people found again are read anew.
    const auto stale = [this] {
        forgetAllPreparedRows();
        // Minus one marks the people's range as unknown, so contactRowOf reads the offset and
        // count again. Both can shift when rows of another section come or go.
        m_contactFirst = -1;
    };
    // A new search number makes peopleLessThan check each person's title once more. It is raised
    // before the reset, so the sorting that follows already sees it.
    connect(m_searchModel, &QAbstractItemModel::modelAboutToBeReset, this, [this, stale] {
        stale();
        ++m_search;
    });
    connect(m_searchModel, &QAbstractItemModel::modelReset, this, stale);
    connect(m_searchModel, &QAbstractItemModel::layoutAboutToBeChanged, this, stale);
    connect(m_searchModel, &QAbstractItemModel::layoutChanged, this, stale);
    connect(m_searchModel, &QAbstractItemModel::rowsAboutToBeInserted, this, stale);
    connect(m_searchModel, &QAbstractItemModel::rowsInserted, this, stale);
    connect(m_searchModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, stale);
    connect(m_searchModel, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(m_searchModel, &QAbstractItemModel::rowsAboutToBeMoved, this, stale);
    connect(m_searchModel, &QAbstractItemModel::rowsMoved, this, stale);
    // Changed data moves no rows, so only the entries in the reported range are dropped.
    connect(m_searchModel, &QAbstractItemModel::dataChanged, this,
        &ChatSearchListSortFilterProxyModel::forgetPreparedRows);
    // People are kept across searches; only a change of the book's rows drops them. Each of
    // these comes before the rows change, so before anything filters them.
    const EmployeeListModel *people = m_searchModel->contactModel();
    const auto forget = [this] { forgetPeople(); };
    connect(people, &QAbstractItemModel::modelAboutToBeReset, this, forget);
    connect(people, &QAbstractItemModel::rowsAboutToBeInserted, this, forget);
    connect(people, &QAbstractItemModel::rowsAboutToBeRemoved, this, forget);
    connect(people, &QAbstractItemModel::rowsAboutToBeMoved, this, forget);
    connect(people, &QAbstractItemModel::layoutAboutToBeChanged, this, forget);
    setSourceModel(m_searchModel);
    // A QSortFilterProxyModel leaves rows in source order until sort() is called. From here
    // lessThan decides the order, also for later changes.
    sort(0, Qt::AscendingOrder);
}

QAbstractItemModel *ChatSearchListSortFilterProxyModel::conversationModel() const
{
    return m_searchModel ? m_searchModel->conversationModel() : nullptr;
}

void ChatSearchListSortFilterProxyModel::setConversationModel(QAbstractItemModel *model)
{
    if (!m_searchModel || model == m_searchModel->conversationModel())
        return;
    m_searchModel->setConversationModel(model);
    emit conversationModelChanged(model);
}

// Both stores are emptied first, since the base call filters and sorts at once and would otherwise
// use the old entries.
void ChatSearchListSortFilterProxyModel::invalidate()
{
    forgetAllPreparedRows();
    forgetPeople();
    QSortFilterProxyModel::invalidate();
}

// Takes a row of the proxy and returns the index in the search model; a row out of range gives an
// invalid index.
QModelIndex ChatSearchListSortFilterProxyModel::get(int i) const
{
    return mapToSource(index(i, 0));
}

// Case is ignored: going from "Iv" to "IV" changes nothing and starts no search. The words change
// at once but the search waits, so rows that change in between are already tested against the new
// text.
void ChatSearchListSortFilterProxyModel::setFilter(const QString &filter)
{
    const QString lowered = filter.toLower();
    if (lowered == m_filter)
        return;
    m_filter = lowered;
    m_filterWords = history::SearchWords(m_filter);
    emit filterChanged();
    m_debounce->start();
}

void ChatSearchListSortFilterProxyModel::ApplyFilter()
{
    if (!m_searchModel)
        return;
    // Name keys follow the interface language.
    const QSet<QChar> alphabet = ks::addressbook::GetLocalAlphabet();
    const QString language = QLocale().name();
    // Both values start out empty, so the first search normally comes through here too. People are
    // dropped because their order keys were made with the old alphabet.
    if (alphabet != m_alphabet || language != m_language) {
        forgetPeople();
        m_alphabet = alphabet;
        m_language = language;
    }
    // The search model resets: the proxy filters and sorts every row once, on that reset.
    m_searchModel->setFilter(m_filter);
}

// Gives the raw data of a public chat found by the search. A row out of range, of another kind or
// without data gives an empty object.
QJsonObject ChatSearchListSortFilterProxyModel::getJson(int i) const
{
    if (i < 0 || i >= rowCount() || !m_searchModel)
        return {};
    const ContainerItem item = m_searchModel->itemAt(mapToSource(index(i, 0)).row());
    if (item.kind != ContainerItem::PublicConversation || !item.shared)
        return {};
    return item.as<ConversationSearchModel::Item>()->data.json;
}

// Returns what lessThan needs of a row, read on first use and kept, or null for a row out of
// range. The pointer holds until the row is forgotten, so it must not be stored.
ChatSearchListSortFilterProxyModel::PreparedRow *ChatSearchListSortFilterProxyModel::prepared(
    int sourceRow) const
{
    const int rows = m_searchModel ? m_searchModel->rowCount() : 0;
    if (sourceRow < 0 || sourceRow >= rows)
        return nullptr;
    // A store of another size belongs to an older set of rows, so its entries cannot be matched to
    // rows and all are dropped. The new slots stay empty until asked for.
    if (m_prepared.size() != size_t(rows)) {
        m_prepared.clear();
        m_prepared.resize(size_t(rows));
    }
    std::unique_ptr<PreparedRow> &made = m_prepared[size_t(sourceRow)];
    if (made)
        return made.get();
    made = std::make_unique<PreparedRow>();
    PreparedRow &row = *made;
    const ContainerItem item = m_searchModel->itemAt(sourceRow);
    row.kind = item.kind;
    switch (item.kind) {
    case ContainerItem::Conversation:
        // The chat is looked up once here, so sorting does not ask the session again at each
        // comparison.
        row.chat = chatOf(item.value.toString());
        break;
    case ContainerItem::PublicConversation:
        if (const auto found = item.as<ConversationSearchModel::Item>())
            row.message = found->lastMessage;
        break;
    case ContainerItem::MessageSearch:
        if (const auto found = item.as<MessageSearchModel::Row>())
            row.message = found->message;
        break;
    case ContainerItem::Contact:
    case ContainerItem::None:
        break;
    }
    return &row;
}

// Takes search model rows and clamps them to what is stored, so an empty store is no special case.
void ChatSearchListSortFilterProxyModel::forgetPreparedRows(
    const QModelIndex &first, const QModelIndex &last)
{
    const int from = qMax(0, first.row());
    const int to = qMin(int(m_prepared.size()) - 1, last.row());
    for (int row = from; row <= to; ++row)
        m_prepared[size_t(row)].reset();
    // A changed person is read again.
    if (!m_searchModel)
        return;
    const int offset = m_searchModel->contactOffset();
    // People are stored by their own row. With the people starting at 10, a change of rows 12 to
    // 14 clears people 2 to 4, while a change of rows 3 to 5 gives an end of -5 and clears none.
    const int peopleFrom = qMax(0, first.row() - offset);
    const int peopleTo = qMin(int(m_people.size()) - 1, last.row() - offset);
    for (int row = peopleFrom; row <= peopleTo; ++row)
        m_people[size_t(row)] = Person();
}

void ChatSearchListSortFilterProxyModel::forgetAllPreparedRows()
{
    m_prepared.clear();
}

// Turns a search model row into a row of the people's model, or -1 for other rows. With 20 people
// starting at 5, row 7 gives 2 and row 25 gives -1. The range is cached because filtering and
// sorting ask for it at each row.
int ChatSearchListSortFilterProxyModel::contactRowOf(int sourceRow) const
{
    if (!m_searchModel)
        return -1;
    if (m_contactFirst < 0) {
        m_contactFirst = m_searchModel->contactOffset();
        m_contactCount = m_searchModel->contactModel()->rowCount();
    }
    const int row = sourceRow - m_contactFirst;
    return m_contactFirst >= 0 && row >= 0 && row < m_contactCount ? row : -1;
}

// Works like prepared(), but by the row of the people's model and with a life beyond one search.
// Pointers into the store end when it is emptied or resized; two calls in a row are fine, as the
// row count stays the same between them.
ChatSearchListSortFilterProxyModel::Person *ChatSearchListSortFilterProxyModel::person(
    int contactRow) const
{
    const EmployeeListModel *people = m_searchModel ? m_searchModel->contactModel() : nullptr;
    const int rows = people ? people->rowCount() : 0;
    if (contactRow < 0 || contactRow >= rows)
        return nullptr;
    if (m_people.size() != size_t(rows)) {
        m_people.clear();
        m_people.resize(size_t(rows));
    }
    Person &made = m_people[size_t(contactRow)];
    if (made.made)
        return &made;
    made = Person();
    made.made = true;
    made.contact = people->contactAt(contactRow);
    const ks::addressbook::IContactPtr &contact = made.contact;
    // Contacts of other types, and rows without a contact, are kept as made but not searchable, so
    // they are not examined again and filterAcceptsRow hides them.
    made.searchable = contact &&
        (contact->GetType() == ks::addressbook::Personal ||
            contact->GetType() == ks::addressbook::EmployeeContact);
    if (!made.searchable)
        return &made;
    const int details = ks::addressbook::GetContactDetailRowCount(contact);
    for (int row = 0; row < details; ++row) {
        const QString text = ks::addressbook::GetContactDetailText(contact, row).toLower();
        const quint64 mask = history::SearchWords::charMask(text);
        // All details share one string, and ends holds where each one stops. "ivan" and "sales"
        // become "ivansales" with ends 4 and 9, each with its own letter mask.
        made.details += text;
        made.ends.append(int(made.details.size()));
        made.masks.append(mask);
    }
    made.details.squeeze();
    return &made;
}

// This also drops the order keys, so the next sort builds them anew.
void ChatSearchListSortFilterProxyModel::forgetPeople()
{
    m_people.clear();
}

bool ChatSearchListSortFilterProxyModel::personMatches(const Person &person) const
{
    // A detail whose mask lacks a word's letters is passed over without reading its text.
    int start = 0;
    for (qsizetype i = 0; i < person.ends.size(); ++i) {
        // Each detail is cut out and tested alone: with ends 4 and 9 the ranges are 0 to 4 and 4
        // to 9. A match therefore cannot run from the end of one detail into the next.
        const QStringView text = QStringView(person.details).mid(start, person.ends[i] - start);
        if (m_filterWords.containedIn(text, person.masks[i]))
            return true;
        start = person.ends[i];
    }
    return false;
}

// Returning false both ways means equal to the sort, which is the answer for a missing person or
// for the same contact twice.
bool ChatSearchListSortFilterProxyModel::peopleLessThan(int left, int right) const
{
    Person *a = person(left);
    Person *b = person(right);
    if (!a || !b || !a->contact || !b->contact || a->contact == b->contact)
        return false;
    // Sorting can come before the first search, when ApplyFilter has not yet set the alphabet the
    // keys need.
    if (m_language.isEmpty()) {
        m_alphabet = ks::addressbook::GetLocalAlphabet();
        m_language = QLocale().name();
    }
    // The name order's key, made once per person instead of the title and collation per call,
    // and checked once per search against the name of the moment.
    for (Person *each : { a, b }) {
        if (each->checkedIn == m_search)
            continue;
        each->checkedIn = m_search;
        const QString title = each->contact->GetTitle();
        // An unchanged title keeps its key, so a new search costs one title read per person and no
        // new collation. The id goes into the key along with the title.
        if (!each->order || each->order->title != title)
            each->order = ContactTitleKey::make(title, each->contact->GetId(), m_alphabet);
    }
    return a->order->compare(*b->order) < 0;
}

ks::chat::ISessionPtr ChatSearchListSortFilterProxyModel::session() const
{
    const ChatModelSources &sources = m_searchModel->sources();
    return sources.session ? sources.session() : nullptr;
}

// Null when signed out, for an empty account, or when the session gives no such chat.
ks::chat::IConversationPtr ChatSearchListSortFilterProxyModel::chatOf(const QString &account) const
{
    const ks::chat::ISessionPtr current = session();
    return current && !account.isEmpty() ? current->GetConversation(account) : nullptr;
}

// Decides whether a chat may stand among the user's chats. The people and chat filters share this
// test, so a person is hidden only for a chat that is itself shown.
bool ChatSearchListSortFilterProxyModel::isListedChat(
    const ks::chat::IConversationPtr &conversation) const
{
    if (!conversation)
        return false;
    if (!history::IsSmsConversation(conversation) && !history::IsPrivate(conversation) &&
        !history::IsMultiUser(conversation))
        return false;
    // Only a public chat needs its membership read.
    return !conversation->IsPublic() || conversation->GetMembershipState() == 1;
}

// A chat without a title matches no filter. Callers skip this test when the filter is empty.
bool ChatSearchListSortFilterProxyModel::chatNameMatches(
    const ks::chat::IConversationPtr &conversation) const
{
    const QString name = history::GetConversationTitle(conversation, session()).toLower();
    return !name.isEmpty() && m_filterWords.containedIn(name);
}

// People are judged from the store, other rows from the item as it is now. Prepared rows are not
// used here, so a chat's membership and title are read afresh at each filtering.
bool ChatSearchListSortFilterProxyModel::filterAcceptsRow(
    int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_searchModel)
        return false;
    if (const int contactRow = contactRowOf(sourceRow); contactRow >= 0) {
        const Person *found = person(contactRow);
        if (!found || !found->searchable)
            return false;
        // The person's own details first: most people do not match, and the chat lookup
        // below costs more.
        if (!m_filter.isEmpty() && !personMatches(*found))
            return false;
        // Without a conversation model there are no chat rows to repeat, so every matching person
        // stays. With one, a filter "sales" that fits a person's detail but not the chat title
        // "Ivan" hides the chat and keeps the person.
        if (m_searchModel->conversationModel()) {
            const ks::chat::IConversationPtr chat = chatOf(found->contact->GetAccount());
            // A person whose chat is listed by name under the chats is not repeated.
            if (isListedChat(chat) && history::IsPrivate(chat) &&
                (m_filter.isEmpty() || chatNameMatches(chat)))
                return false;
        }
        return true;
    }
    const ContainerItem item = m_searchModel->itemAt(sourceRow);
    switch (item.kind) {
    case ContainerItem::None:
    // People were handled above through their row range, so a contact arriving here lies outside
    // that range and is hidden.
    case ContainerItem::Contact:
        return false;
    case ContainerItem::Conversation: {
        const ks::chat::IConversationPtr conversation = chatOf(item.value.toString());
        if (!isListedChat(conversation))
            return false;
        return m_filter.isEmpty() || chatNameMatches(conversation);
    }
    case ContainerItem::PublicConversation: {
        const auto found = item.as<ConversationSearchModel::Item>();
        // With no found item or no chat in the session, own is null and the row is shown. The
        // filter words are not tested here, nor for found messages below.
        const ks::chat::IConversationPtr own = found ? chatOf(found->data.account) : nullptr;
        // A chat the user already has is listed with the chats instead.
        return !own || (own->IsPublic() && own->GetMembershipState() != 1);
    }
    case ContainerItem::MessageSearch:
        return true;
    }
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

// Orders first by section, then within a section by the rule for its kind. Rows that cannot be
// read compare as equal, which keeps the order consistent for the sort.
bool ChatSearchListSortFilterProxyModel::lessThan(
    const QModelIndex &left, const QModelIndex &right) const
{
    if (!left.isValid() || !right.isValid())
        return false;
    const int leftPerson = contactRowOf(left.row());
    const int rightPerson = contactRowOf(right.row());
    if (leftPerson >= 0 && rightPerson >= 0)
        return peopleLessThan(leftPerson, rightPerson);
    if (leftPerson >= 0 || rightPerson >= 0) {
        // Sections keep their order: a person against any other row.
        const PreparedRow *other = prepared(leftPerson >= 0 ? right.row() : left.row());
        if (!other || other->kind == ContainerItem::None)
            return false;
        // The order of the ContainerItem kinds is the order of the sections on screen, so
        // rearranging that enum moves whole sections.
        return leftPerson >= 0 ? ContainerItem::Contact < other->kind
                               : other->kind < ContainerItem::Contact;
    }
    PreparedRow *a = prepared(left.row());
    PreparedRow *b = prepared(right.row());
    if (!a || !b || a->kind == ContainerItem::None || b->kind == ContainerItem::None)
        return false;
    if (a->kind != b->kind)
        return a->kind < b->kind;
    switch (a->kind) {
    case ContainerItem::Conversation: {
        const ks::chat::IConversationPtr &x = a->chat;
        const ks::chat::IConversationPtr &y = b->chat;
        // A chat that was found goes before one that was not, and two missing ones are equal.
        // Returning true for both missing would break the strict order that sorting requires.
        if (!x || !y)
            return bool(x) && !y;
        // Titles decide only between two pinned chats: the session is fetched only then.
        return history::CompareConversations(x, y, [this](const ks::chat::IConversationPtr &c) {
            return history::GetConversationTitle(c, session());
        });
    }
    case ContainerItem::PublicConversation:
    case ContainerItem::MessageSearch: {
        const ks::chat::IMessagePtr &x = a->message;
        const ks::chat::IMessagePtr &y = b->message;
        // Rows without a message go last, by the same rule as missing chats.
        if (!x || !y)
            return bool(x) && !y;
        // The newer first; equal times by server id, the greater first.
        if (x->GetDateTime() != y->GetDateTime())
            return x->GetDateTime() > y->GetDateTime();
        return x->GetSid() > y->GetSid();
    }
    default:
        return false;
    }
}

} // namespace Models
