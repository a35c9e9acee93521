/*
 * Splits the rows of its own KCCListModel into inquiries in work and incoming ones, shows one of
 * the two sub-lists and acts on an inquiry given by its account. Attaching a context hands the
 * source model its environment and ties it to the sign-in: registration fills it, sign-out empties
 * it together with the reading positions. Taking over, muting and jumping to a period look the
 * account up among the rows shown, so they do nothing for an inquiry of the other sub-list. The
 * unread totals read the source rows instead and cover both.
 */
#include "models/conversations/kcclistsortfilterproxymodel.h"

#include "kschat/iconversation.h"
#include "libks/gui/history/base/controllers/treatmentcontrollers.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "libks/login/login.h"
#include "models/conversations/chatcontext.h"

namespace Models {

using namespace ks::gui::history;

namespace {

int CountUnreadOf(const ks::chat::IConversationPtrList &conversations)
{
    int total = 0;
    for (const auto &conversation : conversations)
        total += conversation->GetUnreadCount();
    return total;
}

} // namespace

KCCListSortFilterProxyModel::KCCListSortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_model(new KCCListModel(this))
{
    setSourceModel(m_model);
    setDynamicSortFilter(true);
    // Without a sort column the proxy would keep the source order. Ascending order over lessThan
    // puts the row that "comes before" on top.
    sort(0, Qt::AscendingOrder);
    connect(m_model, &KCCListModel::initialized, this, &KCCListSortFilterProxyModel::initialized);
    // The signal does not tell which sub-list changed, so both totals are announced.
    connect(m_model, &KCCListModel::updateUnreadCounts, this,
        &KCCListSortFilterProxyModel::unreadMyChanged);
    connect(m_model, &KCCListModel::updateUnreadCounts, this,
        &KCCListSortFilterProxyModel::unreadPendingChanged);
    // Listens to the proxy's own signals, since the count is taken after filtering. These two
    // share one signature and fit a loop; the reset and layout signals differ.
    for (const auto signal :
        { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(this, signal, this, &KCCListSortFilterProxyModel::countChanged);
    connect(
        this, &QAbstractItemModel::modelReset, this, &KCCListSortFilterProxyModel::countChanged);
    connect(
        this, &QAbstractItemModel::layoutChanged, this, &KCCListSortFilterProxyModel::countChanged);
}

KCCListSortFilterProxyModel::~KCCListSortFilterProxyModel() = default;

void KCCListSortFilterProxyModel::attachContext(ModelContext *context)
{
    auto environment = chatListEnvironmentOf(context);
    // The inquiries have their own conversation controller: selection, take-over, muting.
    if (context) {
        // The manager is replaced in a copy, leaving the environment that chatListEnvironmentOf
        // returned as it was.
        auto own = QSharedPointer<ChatListEnvironment>::create(*environment);
        // The function can be called after the context is gone; it then returns null, which
        // takeover and setMutedConversation check for.
        const QPointer<ModelContext> guard(context);
        own->conversations = [guard] { return guard ? guard->treatments() : nullptr; };
        environment = own;
    }
    setEnvironment(environment);
    ks::login::Login *login = context ? context->login() : nullptr;
    if (!login)
        return;
    // A chat registered by now was handled by setEnvironment above; this connection serves a later
    // registration.
    connect(login, &ks::login::Login::chatRegistered, m_model.data(), &KCCListModel::Initialize);
    connect(login, &ks::login::Login::unregistered, m_model.data(), &KCCListModel::Unbind);
    connect(login, &ks::login::Login::unregistered, this,
        &KCCListSortFilterProxyModel::ClearScrollPositions);
}

void KCCListSortFilterProxyModel::setEnvironment(ChatListEnvironmentPtr environment)
{
    if (m_model)
        m_model->setEnvironment(std::move(environment));
}

void KCCListSortFilterProxyModel::setShowMyChats(bool on)
{
    if (on == m_showMyChats)
        return;
    // Must be set before invalidateFilter, because filterAcceptsRow compares against it.
    m_showMyChats = on;
    invalidateFilter();
    emit showMyChatsChanged();
    // Refiltering reports only rows that come or go; this emit also covers a switch that changes
    // no row. Listeners can therefore hear countChanged more than once per switch.
    emit countChanged();
}

int KCCListSortFilterProxyModel::unreadMy() const
{
    // With unread counts of 2 and 3 in work and 4 incoming, this gives 5 and unreadPending gives
    // 4, whichever sub-list is shown.
    return CountUnreadOf(FilterTreatmentsInWork(GetConversations()));
}

int KCCListSortFilterProxyModel::unreadPending() const
{
    return CountUnreadOf(FilterIncomingTreatments(GetConversations()));
}

ks::chat::IConversationPtrList KCCListSortFilterProxyModel::GetConversations() const
{
    ks::chat::IConversationPtrList conversations;
    if (!m_model)
        return conversations;
    for (const auto &item : m_model->Items()) {
        // Items without a conversation are left out, so CountUnreadOf can use each pointer
        // unchecked.
        if (const auto conversation = item->GetConversation())
            conversations.append(conversation);
    }
    return conversations;
}

ConversationListItemPtr KCCListSortFilterProxyModel::ItemAt(int row) const
{
    // The range test also catches the -1 from getConversationIndex, which ConversationOf passes on
    // without looking at it.
    if (!m_model || row < 0 || row >= rowCount())
        return nullptr;
    return m_model->ItemAt(mapToSource(index(row, 0)).row());
}

namespace {

// The row's item without copying its shared pointer: the sort asks twice per comparison.
const ConversationListItem *ItemOfRow(const KCCListModel *model, int row)
{
    if (!model || row < 0 || row >= model->Items().size())
        return nullptr;
    return model->Items().at(row).data();
}

} // namespace

bool KCCListSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const ConversationListItem *item = ItemOfRow(m_model, sourceRow);
    if (!item || !item->GetConversation())
        return false;
    // Anything not in work counts as incoming.
    return IsTreatmentInWork(item->GetConversation()) == m_showMyChats;
}

// Both indexes belong to the source model, so their rows go to ItemOfRow unmapped. A row with an
// item precedes one without, and two rows without are equal, as a strict order requires.
bool KCCListSortFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const ConversationListItem *a = ItemOfRow(m_model, left.row());
    const ConversationListItem *b = ItemOfRow(m_model, right.row());
    if (!a || !b)
        return bool(a) && !b;
    return KCCListModel::ComesBefore(*a, *b);
}

QVariant KCCListSortFilterProxyModel::data(
    const QModelIndex &index, const QByteArray &roleName) const
{
    // The index is one of this proxy's; an invalid or foreign position ends in an empty QVariant.
    const QModelIndex source = mapToSource(index);
    if (!m_model || !source.isValid())
        return QVariant();
    const int role = m_model->roleNames().key(roleName, KCCListModel::TopicRole);
    return m_model->data(source, role);
}

void KCCListSortFilterProxyModel::setCurrentConversation(const QString &account)
{
    if (m_model)
        m_model->SetCurrentConversation(account);
}

int KCCListSortFilterProxyModel::getConversationIndex(const QString &account) const
{
    // Walks the proxy rows, so the result depends on the current sub-list and order and holds only
    // until either changes.
    for (int row = 0; row < rowCount(); ++row) {
        const auto item = ItemAt(row);
        const auto conversation = item ? item->GetConversation() : nullptr;
        if (conversation && GetConversationAccount(conversation) == account)
            return row;
    }
    return -1;
}

ks::chat::IConversationPtr KCCListSortFilterProxyModel::ConversationOf(const QString &account) const
{
    const auto item = ItemAt(getConversationIndex(account));
    return item ? item->GetConversation() : nullptr;
}

void KCCListSortFilterProxyModel::takeover(const QString &account)
{
    const auto conversation = ConversationOf(account);
    // Taking over needs a TreatmentWidgetManager; any other manager casts to null and the call
    // does nothing. Muting works through the manager type that Conversations() returns, without a
    // cast.
    auto *manager = m_model && m_model->environment()
        ? qobject_cast<TreatmentWidgetManager *>(m_model->environment()->Conversations())
        : nullptr;
    if (conversation && manager)
        manager->TakeOverTreatment(conversation);
}

void KCCListSortFilterProxyModel::setMutedConversation(const QString &account, bool on)
{
    const auto conversation = ConversationOf(account);
    auto *manager =
        m_model && m_model->environment() ? m_model->environment()->Conversations() : nullptr;
    if (conversation && manager)
        manager->SetMute(conversation, on);
}

void KCCListSortFilterProxyModel::showOldMessages(const QString &account, int period)
{
    const auto conversation = ConversationOf(account);
    if (!conversation)
        return;
    // A period with no valid start date jumps to 1 January 2000, at the start of that day in local
    // time.
    QDate first = GetPeriodStartDate(period);
    if (!first.isValid())
        first = QDate(2000, 1, 1);
    emit goToDate(GetConversationAccount(conversation), first.startOfDay());
}

void KCCListSortFilterProxyModel::setScrollPosition(
    const QString &account, const QString &id, double position)
{
    m_scrollPositions.insert(account, { id, position });
}

double KCCListSortFilterProxyModel::getScrollShift(const QString &account) const
{
    // An account without an entry reads as a default ScrollPosition: shift 0.0 here, an empty id
    // from getScrollMessageId. Reading adds no entry.
    return m_scrollPositions.value(account).shift;
}

QString KCCListSortFilterProxyModel::getScrollMessageId(const QString &account) const
{
    return m_scrollPositions.value(account).messageId;
}

} // namespace Models
