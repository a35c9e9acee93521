/*
 * Puts the chat rows of a ConversationListModel in display order and passes requests to open a
 * chat on to the page. Rows are compared by the model's kept sort keys first, and by the items
 * themselves only when the keys do not decide. Attaching a context hands over the environment and
 * ties the model's filling and emptying to the login's signals. An open request arrives from the
 * conversations manager, waits in m_requestedAccount, shows as m_shownRequest while its row
 * exists, and ends when the page takes it or another chat is chosen.
 */
#include "models/conversations/conversationlistsortfilterproxymodel.h"

#include "kschat/iconversation.h"
#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/icallpresencemonitor.h"
#include "libks/gui/history/base/controllers/baseconversationsmanager.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/login/login.h"
#include "models/conversations/chatcontext.h"

#include <QtCore/QScopedValueRollback>

namespace Models {

namespace {

// The list's order: pinned rows first by name, then the newest activity; the account breaks
// every tie, so the order is a strict weak order (never object addresses). Read from the
// items' kept values: a sort compares each row many times.
QString ConversationListSortAccount(const ConversationListItem &item)
{
    // A row without a conversation sorts under a fixed identifier, so the last tie-break has a
    // value for it too.
    const auto &conversation = item.GetConversation();
    return conversation ? conversation->GetAccount()
                        : QString::fromLatin1(ConversationListModel::kBpmIdentifier);
}

// Pinned "A" with time 100, pinned "B" with time 900 and unpinned rows with times 500 and 700 come
// out as A, B, 700, 500: time plays no part among pinned rows, nor names among the others.
bool ConversationListSortLess(const ConversationListItem &a, const ConversationListItem &b)
{
    const bool pinned = a.IsPinnedForSort();
    if (pinned != b.IsPinnedForSort())
        return pinned;
    if (pinned) {
        const QString nameA = a.GetDisplayName();
        const QString nameB = b.GetDisplayName();
        // Equal names fall through to the account, so two pinned chats of the same name still have
        // a fixed order.
        if (nameA != nameB)
            return nameA < nameB;
    } else if (const qint64 whenA = a.GetSortTimeMs(), whenB = b.GetSortTimeMs(); whenA != whenB) {
        // Newer first; no time (the minimum) is older than every time.
        return whenA > whenB;
    }
    return ConversationListSortAccount(a) < ConversationListSortAccount(b);
}

} // namespace

ConversationListSortFilterProxyModel::ConversationListSortFilterProxyModel(QObject *parent)
    : ConversationListProxyModelBase(parent)
    , m_model(new ConversationListModel(this))
    , m_openChat(new OpenChat(this))
{
    setSourceModel(m_model);
    m_openChat->setRows(m_model);
    // The proxy does not call lessThan until a sort column is set; this call turns the ordering on
    // for rows that arrive later.
    sort(0, Qt::AscendingOrder);
    connect(m_model, &ConversationListModel::destinationChanged, this,
        &ConversationListSortFilterProxyModel::destinationChanged);
    connect(m_model, &ConversationListModel::initialized, this,
        &ConversationListSortFilterProxyModel::initialized);
    connect(m_model, &ConversationListModel::loadingChanged, this,
        &ConversationListSortFilterProxyModel::loadingChanged);
    connect(m_model, &ConversationListModel::requestBpmData, this,
        &ConversationListSortFilterProxyModel::requestBpmData);
    connect(m_model, &ConversationListModel::createJoinLinkFailed, this,
        &ConversationListSortFilterProxyModel::createJoinLinkFailed);
    connect(m_model, &ConversationListModel::vcsLinkCreated, this,
        &ConversationListSortFilterProxyModel::onVcsLinkCreated);
    // This one runs against the relays above: a signal emitted here is handed down to the model.
    connect(this, &ConversationListSortFilterProxyModel::selectConversation, m_model,
        &ConversationListModel::selectConversation);
    // count() reads rowCount(), so the property's signal has to follow insertions, removals and
    // resets alike.
    connect(this, &QAbstractItemModel::rowsInserted, this,
        &ConversationListSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this,
        &ConversationListSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this,
        &ConversationListSortFilterProxyModel::countChanged);
    // A requested chat is announced once its row is here, and no longer once it is gone.
    for (const auto change :
        { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(this, change, this, &ConversationListSortFilterProxyModel::UpdateOpenRequest);
    connect(this, &QAbstractItemModel::modelReset, this,
        &ConversationListSortFilterProxyModel::UpdateOpenRequest);
    connect(m_model, &ConversationListModel::initialized, this,
        &ConversationListSortFilterProxyModel::FollowOpenRequests);
}

ConversationListSortFilterProxyModel::ConversationListSortFilterProxyModel(
    ModelContext *context, QObject *parent)
    : ConversationListSortFilterProxyModel(parent)
{
    attachContext(context);
}

ConversationListSortFilterProxyModel::~ConversationListSortFilterProxyModel() = default;

void ConversationListSortFilterProxyModel::attachContext(ModelContext *context)
{
    // The environment goes in before the login is looked at, so a context without a login still
    // gives the list its client; such a list is told not to wait for the chat.
    setEnvironment(chatListEnvironmentOf(context));
    ks::login::Login *login = context ? context->login() : nullptr;
    m_model->SetWaitsForChat(login != nullptr);
    if (!login)
        return;
    connect(login, &ks::login::Login::chatRegistered, m_model.data(),
        &ConversationListModel::Initialize);
    connect(login, &ks::login::Login::unregistered, m_model.data(), &ConversationListModel::Unbind);
    // Faxes follow the user's rights.
    connect(login, &ks::login::Login::userChanged, m_model.data(),
        &ConversationListModel::RecheckNumbers);
    connect(login, &ks::login::Login::unregistered, this,
        &ConversationListSortFilterProxyModel::ClearScrollPositions);
    // The presence monitor comes with the sign-in: each sign-in looks for it again.
    const QPointer<ModelContext> guard(context);
    // The lambda can run long after this call, hence the weak pointers: if the context or the
    // model is gone by then, it does nothing. The unique connection keeps a monitor that outlives
    // a sign-in from delivering its updates twice.
    const auto follow = [guard, list = m_model] {
        auto *book = guard ? guard->addressBook() : nullptr;
        const auto monitor = book ? book->GetCallPresenceMonitor() : nullptr;
        if (monitor && list)
            connect(monitor.data(), &ks::addressbook::ICallPresenceMonitor::presenceUpdated,
                list.data(), &ConversationListModel::OnCallPresenceUpdated, Qt::UniqueConnection);
    };
    connect(login, &ks::login::Login::chatRegistered, this, follow);
    // The sign-in may already have happened, and then no chatRegistered would come for it, so the
    // monitor is also looked for at once.
    follow();
}

void ConversationListSortFilterProxyModel::sendMessage(const QString &account, const QString &text)
{
    const ChatListEnvironment &environment = Environment();
    const auto session = environment.Session();
    auto *manager = environment.Conversations();
    const auto conversation = session ? session->GetConversation(account) : nullptr;
    // Trimming only decides whether to send: "  hi " goes out with its spaces, while "   " is
    // dropped.
    if (conversation && manager && !text.trimmed().isEmpty())
        manager->SendMessage(conversation, text);
}

void ConversationListSortFilterProxyModel::setEnvironment(ChatListEnvironmentPtr environment)
{
    m_model->setEnvironment(std::move(environment));
    FollowOpenRequests();
}

void ConversationListSortFilterProxyModel::FollowOpenRequests()
{
    // The manager may come after the list: looked for again at each sign-in.
    auto *manager = m_model->environment() ? Environment().Conversations() : nullptr;
    // Both setEnvironment and the model's initialized signal lead here, so the same manager is met
    // repeatedly; the unique connection keeps one request from being handled several times.
    if (manager)
        connect(manager, &ks::gui::history::BaseConversationsManager::selectConversation, this,
            &ConversationListSortFilterProxyModel::OnOpenRequested, Qt::UniqueConnection);
}

void ConversationListSortFilterProxyModel::OnOpenRequested(
    const ks::chat::IConversationPtr &conversation)
{
    const QString account =
        conversation ? ks::gui::history::GetConversationAccount(conversation) : QString();
    // While m_choosing is set, the signal is the list's own choice coming back, not a request. A
    // conversation without an account leaves an earlier request standing.
    if (m_choosing || account.isEmpty())
        return;
    m_requestedAccount = account;
    UpdateOpenRequest();
}

void ConversationListSortFilterProxyModel::UpdateOpenRequest()
{
    // For a request "b" without a row, shown stays empty and nothing is emitted. Once the row is
    // inserted, shown becomes "b" and is announced; if the row goes, shown is empty again, but
    // m_requestedAccount is kept, so a refilled list shows it anew.
    const QString shown =
        getConversationIndex(m_requestedAccount) >= 0 ? m_requestedAccount : QString();
    if (shown == m_shownRequest)
        return;
    m_shownRequest = shown;
    emit openRequestChanged();
}

QString ConversationListSortFilterProxyModel::takeOpenRequest()
{
    const QString account = m_shownRequest;
    if (account.isEmpty())
        return account;
    // Both fields are cleared before the signal, so a slot reading openRequest already finds it
    // empty. A request still waiting for its row does not get this far and keeps waiting.
    m_requestedAccount.clear();
    m_shownRequest.clear();
    emit openRequestChanged();
    return account;
}

const ChatListEnvironment &ConversationListSortFilterProxyModel::Environment() const
{
    // An environment must have been set before this call, as the pointer is dereferenced directly;
    // FollowOpenRequests tests it first for that reason.
    return *m_model->environment();
}

QVariant ConversationListSortFilterProxyModel::data(
    const QModelIndex &index, const QByteArray &roleName) const
{
    const QModelIndex source = mapToSource(index);
    if (!source.isValid())
        return QVariant();
    // A role name the model does not know falls back to TopicRole, so it yields the topic and not
    // an invalid value.
    const int role = m_model->roleNames().key(roleName, ConversationListModel::TopicRole);
    return m_model->data(source, role);
}

bool ConversationListSortFilterProxyModel::lessThan(
    const QModelIndex &left, const QModelIndex &right) const
{
    const auto &items = m_model->Items();
    // Both indexes belong to the source model, so their rows address Items() directly. Answering
    // false in both directions makes the sort treat the two rows as equal.
    if (left.row() < 0 || right.row() < 0 || left.row() >= items.size() ||
        right.row() >= items.size())
        return false;
    const ConversationListItem *a = items.at(left.row()).data();
    const ConversationListItem *b = items.at(right.row()).data();
    if (!a || !b)
        return false;
    // The kept keys decide nearly every comparison without reaching the items.
    const auto keyA = m_model->SortKeyAt(left.row());
    const auto keyB = m_model->SortKeyAt(right.row());
    if (keyA.pinned != keyB.pinned)
        return keyA.pinned;
    // Two pinned rows skip the time and go on to the names, which the code below reads from the
    // items. The order here must match ConversationListSortLess: a change to one needs the same
    // change in the other.
    if (!keyA.pinned && keyA.timeMs != keyB.timeMs)
        return keyA.timeMs > keyB.timeMs;
    return ConversationListSortLess(*a, *b);
}

ConversationListItemPtr ConversationListSortFilterProxyModel::GetItemAt(int row) const
{
    // The row is a position in the sorted list, not in the model. GetConversationByAccount relies
    // on the null answer for -1, which getConversationIndex gives for an unknown account.
    if (row < 0 || row >= rowCount())
        return nullptr;
    return m_model->ItemAt(mapToSource(index(row, 0)).row());
}

int ConversationListSortFilterProxyModel::getConversationIndex(const QString &account) const
{
    if (account.isEmpty())
        return -1;
    // Scans the rows in display order, so the result holds only until the next sort or row change.
    // A row without a conversation is passed over and cannot be found by account.
    for (int row = 0; row < rowCount(); ++row) {
        const auto item = GetItemAt(row);
        if (item && item->GetConversation() &&
            ks::gui::history::GetConversationAccount(item->GetConversation()) == account)
            return row;
    }
    return -1;
}

ks::chat::IConversationPtr ConversationListSortFilterProxyModel::GetConversationByAccount(
    const QString &account) const
{
    const auto item = GetItemAt(getConversationIndex(account));
    return item ? item->GetConversation() : nullptr;
}

void ConversationListSortFilterProxyModel::setScrollPosition(
    const QString &account, const QString &id, double position)
{
    m_scrollPositions.insert(account, { id, position });
}

double ConversationListSortFilterProxyModel::getScrollShift(const QString &account) const
{
    // An account with no stored position gives the default entry: a shift of 0.0 here and an empty
    // id in getScrollMessageId.
    return m_scrollPositions.value(account).shift;
}

QString ConversationListSortFilterProxyModel::getScrollMessageId(const QString &account) const
{
    return m_scrollPositions.value(account).messageId;
}

void ConversationListSortFilterProxyModel::selectNumber(const QString &number)
{
    m_model->SelectNumber(number);
}

// With "a" chosen and "b" requested, reporting "a" again or an empty account keeps the request,
// while "b" or a third chat "c" ends it.
void ConversationListSortFilterProxyModel::setCurrentConversation(const QString &account)
{
    // The requested chat opened, or the user chose another one: the request is over.
    if (!account.isEmpty() && !m_requestedAccount.isEmpty() &&
        (account == m_requestedAccount || account != m_chosenAccount)) {
        m_requestedAccount.clear();
        UpdateOpenRequest();
    }
    m_chosenAccount = account;
    // The flag returns to its former value on leaving the function, so OnOpenRequested ignores
    // only what arrives during the call below.
    const QScopedValueRollback choosing(m_choosing, true);
    m_model->SetCurrentConversation(account);
}

void ConversationListSortFilterProxyModel::setBpmLastUpdateDate(const QDateTime &date)
{
    for (const auto &item : m_model->Items())
        if (item->IsBpmItem()) {
            item->SetBpmLastUpdateDate(date);
            break;
        }
    // The new date can move the row, so the proxy is made to sort again.
    invalidate();
}

void ConversationListSortFilterProxyModel::setBpmUnreadCount(int count)
{
    for (const auto &item : m_model->Items())
        if (item->IsBpmItem()) {
            item->SetBpmUnreadCount(count);
            break;
        }
    invalidate();
}

} // namespace Models
