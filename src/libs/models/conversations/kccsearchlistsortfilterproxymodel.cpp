/*
 * Narrows the joined rows of a KCCSearchModel to the current sub-list and the typed text, and
 * orders inquiries ahead of messages. setFilter stores the text and starts a timer; when it runs
 * out, ApplyFilter hands the text to the search model and refilters. Inquiry names are matched
 * here, while message rows are tested only for their sub-list, since the message model receives
 * the text itself. An instance made by a page starts without a context and reads the client
 * through a shared link that attachContext fills later.
 */
#include "models/conversations/kccsearchlistsortfilterproxymodel.h"

#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "libks/gui/history/base/controllers/treatmentcontrollers.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "models/conversations/chatcontext.h"

namespace Models {

using namespace ks::gui::history;

namespace {

ks::chat::IConversationPtr ConversationOfItem(const ContainerItem &item)
{
    if (item.kind == ContainerItem::Conversation) {
        const auto row = item.as<ConversationListItemPtr>();
        // Two null tests: the container item may hold no row, and the row's shared pointer may
        // itself be null.
        return row && *row ? (*row)->GetConversation() : nullptr;
    }
    if (item.kind == ContainerItem::MessageSearch) {
        const auto row = item.as<MessageSearchModel::Row>();
        return row ? row->conversation : nullptr;
    }
    return nullptr;
}

} // namespace

KCCSearchListSortFilterProxyModel::KCCSearchListSortFilterProxyModel(QObject *parent)
    : KCCSearchListSortFilterProxyModel(std::make_shared<ChatContextLink>(), parent)
{
}

// Exists to give the new link a name: the sources are built from it first, then the same link is
// kept in m_link, so filling its context later reaches those sources.
KCCSearchListSortFilterProxyModel::KCCSearchListSortFilterProxyModel(
    const std::shared_ptr<ChatContextLink> &link, QObject *parent)
    : KCCSearchListSortFilterProxyModel(ChatContextLink::sourcesOf(link), parent)
{
    m_link = link;
}

void KCCSearchListSortFilterProxyModel::attachContext(ModelContext *context)
{
    // An instance built from explicit sources has no link and ignores the context. With a link,
    // the first context stays and later ones are ignored.
    if (!m_link || m_link->context)
        return;
    // The context must be in the link before initialize(), because the message model's sources
    // read the client through it.
    m_link->context = context;
    if (m_searchModel)
        m_searchModel->messageModel()->initialize();
}

KCCSearchListSortFilterProxyModel::KCCSearchListSortFilterProxyModel(
    ChatModelSources sources, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_searchModel(new KCCSearchModel(std::move(sources), this))
    , m_debounce(new QTimer(this))
{
    setSourceModel(m_searchModel);
    m_debounce->setInterval(500);
    m_debounce->setSingleShot(true);
    connect(m_debounce, &QTimer::timeout, this, &KCCSearchListSortFilterProxyModel::ApplyFilter);
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
    for (const auto signal :
        { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(this, signal, this, &KCCSearchListSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this,
        &KCCSearchListSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this,
        &KCCSearchListSortFilterProxyModel::countChanged);
}

QAbstractItemModel *KCCSearchListSortFilterProxyModel::kccListModel() const
{
    return m_searchModel ? m_searchModel->conversationModel() : nullptr;
}

void KCCSearchListSortFilterProxyModel::setKccListModel(QAbstractItemModel *conversationModel)
{
    // Null or a model of another type gets past this test but is dropped by
    // KCCSearchModel::setConversationModel, which keeps the list it has.
    if (!m_searchModel || conversationModel == kccListModel())
        return;
    m_searchModel->setConversationModel(conversationModel);
    // Sends the model actually in use, which is not the argument when that was refused.
    emit kccListModelChanged(kccListModel());
}

void KCCSearchListSortFilterProxyModel::setShowMyChats(bool on)
{
    if (on == m_showMyChats)
        return;
    m_showMyChats = on;
    invalidateFilter();
    emit showMyChatsChanged();
    emit countChanged();
}

void KCCSearchListSortFilterProxyModel::setDebounceInterval(int milliseconds)
{
    if (m_debounce)
        m_debounce->setInterval(milliseconds);
}

void KCCSearchListSortFilterProxyModel::setFilter(const QString &filter)
{
    const QString lower = filter.toLower();
    // Compared in lower case, so typing "ABC" over "abc" neither restarts the timer nor searches
    // again.
    if (lower == m_filter)
        return;
    m_filter = lower;
    m_words = ks::gui::history::SearchWords(m_filter);
    // Starting a running timer begins its interval anew. With 500 ms, changes at 0, 200 and 400 ms
    // lead to one ApplyFilter at 900 ms.
    if (m_debounce)
        m_debounce->start();
}

void KCCSearchListSortFilterProxyModel::ApplyFilter()
{
    if (m_searchModel)
        m_searchModel->SetFilter(m_filter);
    invalidateFilter();
}

QModelIndex KCCSearchListSortFilterProxyModel::get(int i) const
{
    return mapToSource(index(i, 0));
}

QString KCCSearchListSortFilterProxyModel::getAccount(int i) const
{
    if (!m_searchModel)
        return QString();
    // A row out of range gives an invalid index, which maps to an invalid source index and ends as
    // an empty account.
    const QModelIndex source = mapToSource(index(i, 0));
    const auto conversation =
        source.isValid() ? ConversationOfItem(m_searchModel->itemAt(source.row())) : nullptr;
    return conversation ? GetConversationAccount(conversation) : QString();
}

bool KCCSearchListSortFilterProxyModel::InCurrentSubList(
    const ks::chat::IConversationPtr &conversation) const
{
    // IsTreatment is tested separately because a conversation that is no inquiry is not in work
    // either and would otherwise pass as incoming.
    return conversation && IsTreatment(conversation) &&
        IsTreatmentInWork(conversation) == m_showMyChats;
}

bool KCCSearchListSortFilterProxyModel::filterAcceptsRow(
    int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_searchModel)
        return false;
    // Inquiry rows are answered from a plain pointer, without building a ContainerItem for each
    // row tested.
    if (const ConversationListItem *row = m_searchModel->ConversationAt(sourceRow)) {
        if (!InCurrentSubList(row->GetConversation()))
            return false;
        if (m_filter.isEmpty())
            return true;
        // ConversationListItem::MatchesNameFilter with the words made once.
        const QString name = row->GetLowerDisplayName();
        // Both sides are in lower case: m_words comes from the lowered filter. A row with an empty
        // name matches no text.
        return !name.isEmpty() && m_words.containedIn(name);
    }
    const ContainerItem item = m_searchModel->itemAt(sourceRow);
    switch (item.kind) {
    case ContainerItem::None:
    // ConversationAt has already handled inquiry rows that have an item, so one arriving here has
    // nothing to show.
    case ContainerItem::Conversation:
        return false;
    case ContainerItem::MessageSearch:
        return InCurrentSubList(ConversationOfItem(item));
    default:
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    }
}

bool KCCSearchListSortFilterProxyModel::lessThan(
    const QModelIndex &left, const QModelIndex &right) const
{
    if (!m_searchModel || !left.isValid() || !right.isValid())
        return false;
    const ConversationListItem *x = m_searchModel->ConversationAt(left.row());
    const ConversationListItem *y = m_searchModel->ConversationAt(right.row());
    // The usual case when sorting inquiries, decided without building two ContainerItems.
    if (x && y)
        return KCCListModel::ComesBefore(*x, *y);
    const ContainerItem a = m_searchModel->itemAt(left.row());
    const ContainerItem b = m_searchModel->itemAt(right.row());
    if (a.kind == ContainerItem::None || b.kind == ContainerItem::None)
        return false;
    // The order of the kind values keeps the sections apart, inquiries before messages; the
    // comparisons below only see rows of one kind.
    if (a.kind != b.kind)
        return a.kind < b.kind;
    if (a.kind == ContainerItem::Conversation) {
        const auto x = a.as<ConversationListItemPtr>();
        const auto y = b.as<ConversationListItemPtr>();
        if (!x || !y || !*x || !*y)
            return x && *x && !(y && *y);
        return KCCListModel::ComesBefore(**x, **y);
    }
    if (a.kind == ContainerItem::MessageSearch) {
        // KCCSearchModel::item stores a Row for each message row, so the result of as() is used
        // without a test; only the message inside may be null. Rows with a message precede those
        // without.
        const auto x = a.as<MessageSearchModel::Row>()->message;
        const auto y = b.as<MessageSearchModel::Row>()->message;
        if (!x || !y)
            return bool(x) && !y;
        // The newer first; equal times by server id, the greater first.
        if (x->GetDateTime() != y->GetDateTime())
            return x->GetDateTime() > y->GetDateTime();
        return x->GetSid() > y->GetSid();
    }
    // Remaining kinds keep their source order.
    return left.row() < right.row();
}

} // namespace Models
