/*
 * Shows one chat's members to a page, sorted and filtered, and carries out member administration
 * on that chat. setConversation() looks the chat up in the session and hands it to the inner list
 * model, and the getters and actions then read it back from there. Sorting compares numbers from a
 * cached rank table that ranks() builds on demand, so whatever changes rows, roles or the chat has
 * to empty that table before the proxy sorts. Administrative actions check the roles held by the
 * inner model first and report a refusal through memberActionFailed. An instance made by a page
 * reads its client through a shared link that attachContext() fills later.
 */
#include "models/conversations/conversationmembersortfilterproxymodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>

#include <algorithm>
#include <numeric>
#include <vector>

#include "kschat/isession.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/contactnameorder.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "models/conversations/chatcontext.h"

namespace Models {

using ks::addressbook::IContactPtr;

ConversationMemberSortFilterProxyModel::ConversationMemberSortFilterProxyModel(QObject *parent)
    : ConversationMemberSortFilterProxyModel(std::make_shared<ChatContextLink>(), parent)
{
}

// The link comes in as an argument because the sources are built from it before m_link exists.
// Keeping the same object afterwards lets attachContext() fill exactly what the sources read.
// Instances made with ready sources leave m_link null.
ConversationMemberSortFilterProxyModel::ConversationMemberSortFilterProxyModel(
    const std::shared_ptr<ChatContextLink> &link, QObject *parent)
    : ConversationMemberSortFilterProxyModel(ChatContextLink::sourcesOf(link), parent)
{
    m_link = link;
}

void ConversationMemberSortFilterProxyModel::attachContext(ModelContext *context)
{
    // Without a link the sources were supplied by the creator and need no context; with one
    // already filled, the first context stays.
    if (!m_link || m_link->context)
        return;
    m_link->context = context;
    // A chat named before the context came is looked up again.
    const QString account = conversation();
    if (account.isEmpty())
        return;
    setConversation(QString());
    setConversation(account);
}

ConversationMemberSortFilterProxyModel::ConversationMemberSortFilterProxyModel(
    ChatModelSources sources, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_model(new ConversationMemberListModel(std::move(sources), this))
{
    // Connected before the proxy's own handlers, so these run first and a re-sort never
    // reads ranks of the rows before the change.
    const auto stale = [this] { m_ranks.clear(); };
    using M = QAbstractItemModel;
    // Ranks are dropped at both ends of a change: if something asked for them in between, ranks()
    // would store an order for a state that is about to pass.
    for (const auto signal : { &M::modelAboutToBeReset, &M::modelReset })
        connect(m_model, signal, this, stale);
    for (const auto signal :
        { &M::rowsAboutToBeInserted, &M::rowsInserted, &M::rowsAboutToBeRemoved, &M::rowsRemoved })
        connect(m_model, signal, this, stale);
    connect(m_model, &M::layoutAboutToBeChanged, this, stale);
    connect(m_model, &M::layoutChanged, this, stale);
    // A new title or account can change the order while the row count stays the same, which
    // ranks() would take for a valid cache.
    connect(m_model, &M::dataChanged, this, stale);
    setSourceModel(m_model);
    connect(m_model, &ConversationMemberListModel::conversationChanged, this,
        &ConversationMemberSortFilterProxyModel::OnConversationChanged);
    // A role change moves people between the groups, so it needs the same full sort as a changed
    // chat, and additionally the signal that isAdmin and canAddMembers are bound to.
    connect(m_model, &ConversationMemberListModel::memberRolesChanged, this, [this] {
        OnConversationChanged();
        emit memberRolesChanged();
    });
    // A sort filter proxy keeps its source's order until sort() is called once; from then on it
    // places new and changed rows by lessThan() itself.
    sort(0, Qt::AscendingOrder);
}

ks::chat::IConversationPtr ConversationMemberSortFilterProxyModel::chat() const
{
    return m_model ? m_model->conversation() : nullptr;
}

QString ConversationMemberSortFilterProxyModel::currentAccount() const
{
    const ChatModelSources &sources = m_model->sources();
    return ks::gui::history::GetCurrentAccount(sources.session ? sources.session() : nullptr);
}

QString ConversationMemberSortFilterProxyModel::conversation() const
{
    return ks::gui::history::GetConversationAccount(chat());
}

// Counts the active members less the owners and admins, so it stands beside adminCount() rather
// than including it. With 12 active members, of whom 1 is the owner and 2 are admins, the result
// is 12 - 3 = 9.
int ConversationMemberSortFilterProxyModel::memberCount() const
{
    const ks::chat::IConversationPtr current = chat();
    if (!current)
        return 0;
    int members = 0;
    const QList<ks::chat::MemberInfo> infos = current->GetMembers();
    for (const ks::chat::MemberInfo &member : infos)
        members += member.active ? 1 : 0;
    return members - int(roles().size());
}

bool ConversationMemberSortFilterProxyModel::isChannel() const
{
    return ks::gui::history::IsChannel(chat());
}

bool ConversationMemberSortFilterProxyModel::isGroup() const
{
    return ks::gui::history::IsGroup(chat());
}

bool ConversationMemberSortFilterProxyModel::isOpenChannel() const
{
    const ks::chat::IConversationPtr current = chat();
    return ks::gui::history::IsChannel(current) && current->IsOpenChannel();
}

bool ConversationMemberSortFilterProxyModel::isMuted() const
{
    return ks::gui::history::IsMuted(chat());
}

// Owners pass as well, since roles() holds both kinds of entry. While no account is known the
// answer is no.
bool ConversationMemberSortFilterProxyModel::isAdmin() const
{
    const QString account = currentAccount();
    return !account.isEmpty() && roles().contains(account);
}

bool ConversationMemberSortFilterProxyModel::canAddMembers() const
{
    return isGroup() || (isChannel() && (isOpenChannel() || isAdmin()));
}

bool ConversationMemberSortFilterProxyModel::showPreviousHistory() const
{
    const ks::chat::IConversationPtr current = chat();
    return current && current->IsShowHistoryToNewMembers();
}

// Both flags must be set: with mentions muted and replies not, this is false.
bool ConversationMemberSortFilterProxyModel::isMutedMentionsAndReplies() const
{
    const ks::chat::IConversationPtr current = chat();
    return current && current->IsMentionsMuted() && current->IsRepliesMuted();
}

void ConversationMemberSortFilterProxyModel::setShowProfile(bool on)
{
    m_showProfile = on;
    invalidateFilter();
}

// The lists are compared as sets, so { a, b } followed by { b, a, a } counts as no change: nothing
// is emitted and the list held before stays.
void ConversationMemberSortFilterProxyModel::setExcludeAccounts(const QStringList &accounts)
{
    const QSet<QString> now(accounts.cbegin(), accounts.cend());
    const QSet<QString> held(m_excludeAccounts.cbegin(), m_excludeAccounts.cend());
    if (now == held)
        return;
    m_excludeAccounts = accounts;
    // Sent before the rows are filtered again, so a directly connected slot still finds the
    // previous rows in the proxy.
    emit excludeAccountsChanged(accounts);
    invalidateFilter();
}

void ConversationMemberSortFilterProxyModel::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    emit filterChanged(filter);
    invalidateFilter();
}

void ConversationMemberSortFilterProxyModel::setConversation(const QString &account)
{
    if (account == conversation())
        return;
    const ChatModelSources &sources = m_model->sources();
    const ks::chat::ISessionPtr session = sources.session ? sources.session() : nullptr;
    const ks::chat::IConversationPtr found =
        session && !account.isEmpty() ? session->GetConversation(account) : nullptr;
    // This has to precede SetConversation(), after which chat() returns the new chat. It cuts all
    // connections from the old chat to this object, including a createVcsLink() notice still
    // waiting, so a late link of the old chat shows nothing.
    if (const ks::chat::IConversationPtr previous = chat())
        previous->disconnect(this);
    // Two chats may have equally many member rows, and ranks() could not tell the old chat's table
    // from a valid one.
    m_ranks.clear();
    m_model->SetConversation(found);
    if (found) {
        connect(found.data(), &ks::chat::IConversation::memberActionFailed, this,
            [this](int, const QString &text) { emit memberActionFailed(text); });
    }
    // Both signals are needed: isAdmin and canAddMembers are announced by memberRolesChanged, the
    // chat's other properties by conversationChanged. They are sent for a chat that was not found
    // too, so the page reads the empty state.
    emit conversationChanged();
    emit memberRolesChanged();
}

void ConversationMemberSortFilterProxyModel::OnConversationChanged()
{
    // Emptied first, because invalidate() leads to a new sort, which would read the old ranks if
    // the row count has not changed.
    m_ranks.clear();
    invalidate();
    emit conversationChanged();
}

bool ConversationMemberSortFilterProxyModel::filterAcceptsRow(
    int sourceRow, const QModelIndex &) const
{
    const IContactPtr contact = m_model->contactAt(sourceRow);
    if (!contact)
        return false;
    // The user's own row is decided by m_showProfile alone: neither the excluded accounts nor the
    // filter text can hide it.
    if (m_model->isOwn(contact))
        return m_showProfile;
    if (m_excludeAccounts.contains(contact->GetAccount()))
        return false;
    return m_filter.isEmpty() || contact->GetTitle().contains(m_filter, Qt::CaseInsensitive);
}

// The indexes are source rows, which is how ranks() is indexed. Rows outside the table compare as
// equal, and so do rows of the same rank, which then stay in source order.
bool ConversationMemberSortFilterProxyModel::lessThan(
    const QModelIndex &left, const QModelIndex &right) const
{
    const QList<int> &order = ranks();
    if (left.row() < 0 || right.row() < 0 || left.row() >= order.size() ||
        right.row() >= order.size())
        return false;
    return order.at(left.row()) < order.at(right.row());
}

const QList<int> &ConversationMemberSortFilterProxyModel::ranks() const
{
    const int rows = m_model ? m_model->rowCount() : 0;
    // The cache is judged by its size alone. Code that changes the order without changing the
    // number of rows must therefore clear m_ranks itself.
    if (m_ranks.size() == rows)
        return m_ranks;
    // The user first, then owners and admins, then the others, each by name: the name's
    // collation key is made once per row, not per comparison.
    struct Key
    {
        bool present = false;
        bool own = false;
        bool admin = false;
        ContactTitleKey name;
    };
    const ks::addressbook::ContactNameOrder &names = ks::addressbook::ContactNameOrder::Current();
    const ChatModelSources &sources = m_model->sources();
    const IContactPtr ownContact = sources.ownContact ? sources.ownContact() : IContactPtr();
    const QString ownId = ownContact ? ownContact->GetId() : QString();
    const QHash<QString, QString> &admins = roles();
    std::vector<Key> keys(static_cast<size_t>(rows));
    // Kept keys of people no longer shown are dropped once they outnumber the rows well.
    if (m_nameKeys.size() > 2 * qsizetype(rows) + 1000 || m_nameKeysAlphabet != names.Alphabet())
        m_nameKeys.clear();
    // With 50 rows the kept keys are dropped once there are more than 2 * 50 + 1000 = 1100 of
    // them. A different alphabet drops them at any number, as their collation was made for the
    // former letters.
    m_nameKeysAlphabet = names.Alphabet();
    for (int row = 0; row < rows; ++row) {
        const IContactPtr contact = m_model->contactAt(row);
        if (!contact)
            continue;
        Key &key = keys[size_t(row)];
        key.present = true;
        const QString title = contact->GetTitle();
        const QString id = contact->GetId();
        // The hash is keyed by address, and an address can be reused by another contact later.
        // Comparing title and id catches that as well as a rename; a contact seen for the first
        // time gets an empty entry that is filled next.
        ContactTitleKey &kept = m_nameKeys[contact.data()];
        if (kept.title != title || kept.id != id || !kept.collated)
            kept = ContactTitleKey::make(title, id, names.Alphabet());
        key.name = kept;
        key.own = ownContact && key.name.id == ownId;
        key.admin = admins.contains(contact->GetAccount());
    }
    // Owners and admins form one group here, without an order between the two. Rows without a
    // contact come out first, but filterAcceptsRow() hides them.
    const auto less = [](const Key &a, const Key &b) {
        if (!a.present || !b.present)
            return b.present && !a.present;
        if (a.own != b.own)
            return a.own;
        if (a.admin != b.admin)
            return a.admin;
        return a.name.compare(b.name) < 0;
    };
    // Row numbers are sorted instead of the keys, and the loop below inverts the result. If row 0
    // is an ordinary member, row 1 the user and row 2 an admin, sorted becomes { 1, 2, 0 } and the
    // ranks become { 2, 0, 1 }.
    QList<int> sorted(rows);
    std::iota(sorted.begin(), sorted.end(), 0);
    std::sort(sorted.begin(), sorted.end(),
        [&](int a, int b) { return less(keys[size_t(a)], keys[size_t(b)]); });
    m_ranks = QList<int>(rows);
    int rank = 0;
    for (int i = 0; i < rows; ++i) {
        // Equal keys share a rank, as they compared equal before.
        if (i > 0 && less(keys[size_t(sorted.at(i - 1))], keys[size_t(sorted.at(i))]))
            ++rank;
        m_ranks[sorted.at(i)] = rank;
    }
    return m_ranks;
}

// Uses the signal that also carries the service's own refusals, so a page handles both in one
// place.
void ConversationMemberSortFilterProxyModel::refuse()
{
    emit memberActionFailed(QCoreApplication::translate(
        "ConversationMemberListModel", "Недостаточно прав для управления участниками"));
}

void ConversationMemberSortFilterProxyModel::setMuted(bool on)
{
    const ks::chat::IConversationPtr current = chat();
    if (current && current->IsMuted() != on)
        current->SetMute(on);
}

void ConversationMemberSortFilterProxyModel::setMuteExtended(bool all, bool mentionsAndReplies)
{
    // The chat is used on the strength of IsGroup() alone, here and in createVcsLink(), so that
    // helper has to answer false for a null chat.
    if (const ks::chat::IConversationPtr current = chat(); ks::gui::history::IsGroup(current))
        current->SetMuteExtended(all, mentionsAndReplies);
}

void ConversationMemberSortFilterProxyModel::setShowPreviousHistory(bool show)
{
    const ks::chat::IConversationPtr current = chat();
    // Tested before the rights, so writing the value the chat already has is silent for everyone
    // and not reported as a refusal.
    if (!current || current->IsShowHistoryToNewMembers() == show)
        return;
    if (!isAdmin())
        return refuse();
    current->SetShowHistoryToNewMembers(show);
    const ChatModelSources &sources = m_model->sources();
    if (sources.track)
        sources.track(QStringLiteral("HistoryVisibility"),
            show ? QStringLiteral("enable_old_msg_visibility")
                 : QStringLiteral("disable_old_msg_visibility"));
}

// The check spares owners alone, so an admin can demote another admin or himself.
void ConversationMemberSortFilterProxyModel::delegateAdmin(const QString &account, bool admin)
{
    const ks::chat::IConversationPtr current = chat();
    if (!current)
        return;
    // Owners keep their role: only an owner's own service could change it.
    if (!isAdmin() || roles().value(account) == QLatin1String("owner"))
        return refuse();
    current->ApplyMemberAction({ account }, ks::chat::IConversation::SetRole,
        admin ? QStringLiteral("admin") : QStringLiteral("member"));
}

void ConversationMemberSortFilterProxyModel::removeMember(const QString &account)
{
    const ks::chat::IConversationPtr current = chat();
    if (!current)
        return;
    // Owners and admins cannot be removed directly. An admin first has to be made a member through
    // delegateAdmin(), and the removal passes once roles() no longer lists the account.
    if (!isAdmin() || roles().contains(account))
        return refuse();
    current->ApplyMemberAction({ account }, ks::chat::IConversation::RemoveMembers, QString());
}

void ConversationMemberSortFilterProxyModel::addMembers(const QStringList &contactIds)
{
    const ks::chat::IConversationPtr current = chat();
    if (!current)
        return;
    const ChatModelSources &sources = m_model->sources();
    const ks::addressbook::IAddressBookPtr book = sources.employees ? sources.employees() : nullptr;
    if (!book)
        return;
    QStringList accounts;
    for (const QString &id : contactIds) {
        const IContactPtr contact = book->GetContact(id);
        if (contact && !contact->GetAccount().isEmpty())
            accounts.append(contact->GetAccount());
    }
    // Ids the book does not know and contacts without an account were skipped above. If nothing is
    // left, the call ends before the rights check, so an empty choice raises no refusal.
    if (accounts.isEmpty())
        return;
    if (!canAddMembers())
        return refuse();
    current->ApplyMemberAction(accounts, ks::chat::IConversation::AddMembers, QString());
}

// Searches the list model's rows, not the proxy's, so a member hidden by the filter can still be
// called. An id that is not among the members does nothing.
void ConversationMemberSortFilterProxyModel::makeCall(const QString &contactId)
{
    const ChatModelSources &sources = m_model->sources();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const IContactPtr contact = m_model->contactAt(row);
        if (contact && contact->GetId() == contactId) {
            if (sources.makeCall)
                sources.makeCall(contact->GetAccount());
            return;
        }
    }
}

// Taken from the list model, so the filter text and the excluded accounts do not shorten the
// result.
QStringList ConversationMemberSortFilterProxyModel::getContactIds() const
{
    QStringList ids;
    const ks::addressbook::IContactList contacts = m_model->memberContacts();
    for (const IContactPtr &contact : contacts)
        ids.append(contact->GetId());
    return ids;
}

void ConversationMemberSortFilterProxyModel::createVcsLink()
{
    const ks::chat::IConversationPtr current = chat();
    if (!ks::gui::history::IsGroup(current))
        return;
    // The first link of a group replaces nothing: only a new one for an old one is news.
    const bool replacing = !current->GetVcsLink().isEmpty();
    // One notice for this request only, however many links arrive later.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(current.data(), &ks::chat::IConversation::vcsLinkCreated, this,
        [this, connection, replacing](const QString &) {
            // The handle is known only after connect() has returned, so the lambda reaches it
            // through the shared pointer. Disconnecting comes before the test, so a first link
            // uses up the notice too.
            disconnect(*connection);
            if (!replacing)
                return;
            const ChatModelSources &sources = m_model->sources();
            if (sources.showInfo)
                sources.showInfo(
                    QCoreApplication::translate("ConversationMemberListModel", "Ссылка обновлена"));
        });
    // Requested after connecting, so a signal sent during this very call is not missed.
    current->CreateVcsLink();
}

} // namespace Models
