#include "models/conversations/baseshareddatamodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QSet>

#include <algorithm>
#include <vector>

#include "common/tools/externallink.h"
#include "libks/call/callcardmanager.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/utils/searchmatching.h"
#include "models/messages/chatdownloads.h"

namespace Models {

MessageListEnvironment BaseSharedDataModel::EnvironmentOf(const ModelContext *context)
{
    const QPointer<const ModelContext> held(context);
    MessageListEnvironment environment;
    environment.session = [held]() -> ks::chat::ISessionPtr {
        return held ? held->chatSession() : nullptr;
    };
    // Links go out only as web and mail links; the files the client saved open as files.
    environment.openUrl = [](const QUrl &url) { return tools::url::OpenExternalLink(url); };
    environment.openFile = [](const QString &path) { return tools::url::OpenLocalFile(path); };
    environment.showFile = [held](const QString &path) { return held && held->showFile(path); };
    environment.call = [held](const QString &number) {
        if (auto *cards = held ? held->callCards() : nullptr)
            cards->MakeCall(number, false);
    };
    environment.download = chatAttachmentDownload(context);
    environment.fetch = chatAutomaticFetch(context);
    return environment;
}

using namespace ks::gui::history;

/// The messages of a set of rows by IsSameMessage's rule: the same server id when both have
/// one, else the same local id.
class SharedRowIndex
{
public:
    explicit SharedRowIndex(const QList<MessageListItemPtr> &items)
    {
        m_numericSids.reserve(items.size());
        for (const auto &item : items)
            Add(item->Message());
    }

    /// Takes the message's ids in, also when a row has it already.
    void Add(const ks::chat::IMessagePtr &message)
    {
        if (!message)
            return;
        const QString sid = message->GetSid();
        if (sid.isEmpty()) {
            AddUnsent(message->GetLocalId());
            return;
        }
        InsertSid(sid);
        AddSent(sid, message->GetLocalId());
    }

    /// Takes the message in unless a row has it; false when one does.
    bool Insert(const ks::chat::IMessagePtr &message)
    {
        const QString sid = message->GetSid();
        if (sid.isEmpty()) {
            QString local = message->GetLocalId();
            if (HasLocal(local))
                return false;
            AddUnsent(std::move(local));
            return true;
        }
        if (!m_unsentLocals.isEmpty() && m_unsentLocals.contains(message->GetLocalId()))
            return false;
        if (!InsertSid(sid))
            return false;
        AddSent(sid, message->GetLocalId());
        return true;
    }

    bool Contains(const ks::chat::IMessagePtr &message)
    {
        const QString sid = message->GetSid();
        if (sid.isEmpty())
            return HasLocal(message->GetLocalId());
        if (!m_unsentLocals.isEmpty() && m_unsentLocals.contains(message->GetLocalId()))
            return true;
        const qint64 number = NumericSid(sid);
        return number >= 0 ? m_numericSids.contains(number) : m_sids.contains(sid);
    }

    QString Oldest() const { return m_oldest; }

private:
    /// A server id in its shortest decimal form as a number, else -1: most ids are, and
    /// numbers hash without reading a string.
    static qint64 NumericSid(const QString &sid)
    {
        if (sid.size() > 18 || (sid.size() > 1 && sid.front() == QLatin1Char('0')))
            return -1;
        qint64 value = 0;
        for (const QChar c : sid) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
            value = value * 10 + (c.unicode() - u'0');
        }
        return value;
    }

    /// False when the id was there.
    bool InsertSid(const QString &sid)
    {
        const qint64 number = NumericSid(sid);
        if (number >= 0) {
            const qsizetype before = m_numericSids.size();
            m_numericSids.insert(number);
            return m_numericSids.size() != before;
        }
        const qsizetype before = m_sids.size();
        m_sids.insert(sid);
        return m_sids.size() != before;
    }

    void AddSent(const QString &sid, QString local)
    {
        // Only a message without a server id is looked up by its local id: those of sent
        // messages are hashed when one is. Received messages mostly have none.
        if (local.isEmpty())
            m_emptyLocal = true;
        else
            m_pendingLocals.append(std::move(local));
        // Ids compare as numbers: "999" is older than "1005".
        if (m_oldest.isEmpty() || CompareServerIds(sid, m_oldest) < 0)
            m_oldest = sid;
    }

    void AddUnsent(QString local)
    {
        m_unsentLocals.insert(local);
        m_locals.insert(std::move(local));
    }

    bool HasLocal(const QString &local)
    {
        if (local.isEmpty() && m_emptyLocal)
            return true;
        for (QString &pending : m_pendingLocals)
            m_locals.insert(std::move(pending));
        m_pendingLocals.clear();
        return m_locals.contains(local);
    }

    QSet<qint64> m_numericSids;
    QSet<QString> m_sids; // the other server ids
    QSet<QString> m_locals; // of every row, once m_pendingLocals is taken in
    QStringList m_pendingLocals;
    bool m_emptyLocal = false; // a sent row's local id is empty
    QSet<QString> m_unsentLocals; // of the rows without a server id
    QString m_oldest;
};

BaseSharedDataModel::BaseSharedDataModel(QObject *parent)
    : BaseMessageListModel(parent)
{
    setCanFetchMore(false);
    m_reloadTimer.setSingleShot(true);
    m_reloadTimer.setInterval(kReloadDelayMs);
    connect(&m_reloadTimer, &QTimer::timeout, this, &BaseSharedDataModel::onEmptySearch);
    // The interface language, which the application set as the default locale at start.
    m_language = [] { return QLocale().name(); };
}

BaseSharedDataModel::~BaseSharedDataModel()
{
    // A row's item may outlive the list; its message's changes no longer reach here.
    *m_self = nullptr;
}

void BaseSharedDataModel::setEnvironment(MessageListEnvironment environment)
{
    m_environment = std::move(environment);
}

void BaseSharedDataModel::setLanguageSource(std::function<QString()> language)
{
    m_language = std::move(language);
}

QString BaseSharedDataModel::Language() const
{
    return m_language ? m_language() : QString();
}

void BaseSharedDataModel::setMessageSearcher(MessageSearcher *searcher)
{
    if (searcher == m_searcher)
        return;
    // A replaced searcher would otherwise go on feeding this list.
    for (const auto &connection : std::as_const(m_searcherConnections))
        disconnect(connection);
    m_searcherConnections.clear();
    m_searcher = searcher;
    if (searcher) {
        ConfigureSearcher();
        m_searcherConnections = {
            connect(searcher, &MessageSearcher::messagesFound, this,
                &BaseSharedDataModel::onMessagesFound),
            connect(searcher, &MessageSearcher::messagesNotFound, this,
                &BaseSharedDataModel::onMessagesNotFound),
            connect(searcher, &MessageSearcher::searchingChanged, this,
                [this](bool searching) { setBusy(searching); }),
        };
    }
    emit messageSearcherChanged();
}

void BaseSharedDataModel::ConfigureSearcher()
{
    // A file name of one letter is worth finding; results come a page at a time.
    m_searcher->SetMinFilterLength(1);
    m_searcher->SetLimit(kPageSize);
    m_searcher->SetDebounceInterval(kReloadDelayMs);
}

int BaseSharedDataModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

bool BaseSharedDataModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_conversation && !busy();
}

void BaseSharedDataModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_conversation)
        return;
    setBusy(true);
    const QString oldest = Lookup().Oldest();
    if (oldest.isEmpty()) {
        // Only unsent messages: there is nothing to continue from.
        setBusy(false);
        return;
    }
    if (m_filter.isEmpty())
        RequestPage(oldest);
    else if (m_searcher)
        m_searcher->searchMore();
    else
        setBusy(false);
}

ks::chat::IMessagePtr BaseSharedDataModel::FindMessageByIds(
    const QString &sid, const QString &localId) const
{
    for (const auto &item : m_items) {
        const auto &message = item->Message();
        if ((!sid.isEmpty() && GetSid(message) == sid) ||
            (!localId.isEmpty() && GetLocalId(message) == localId))
            return message;
    }
    return {};
}

int BaseSharedDataModel::IndexOfItem(const QObject *item) const
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).data() == item)
            return row;
    }
    return -1;
}

int BaseSharedDataModel::IndexOfMessage(const ks::chat::IMessagePtr &message) const
{
    if (!message)
        return -1;
    for (int row = 0; row < m_items.size(); ++row) {
        const auto &held = m_items.at(row)->Message();
        if (held == message || IsSameMessage(held, message))
            return row;
    }
    return -1;
}

MessageListItemPtr BaseSharedDataModel::GetItem(const ks::chat::IMessagePtr &message) const
{
    const int row = IndexOfMessage(message);
    return row >= 0 ? m_items.at(row) : MessageListItemPtr();
}

void BaseSharedDataModel::setConversation(const QString &account)
{
    const auto session = m_environment.session ? m_environment.session() : nullptr;
    SetConversation(session && !account.isEmpty() ? session->GetConversation(account) : nullptr);
}

void BaseSharedDataModel::SetConversation(const ks::chat::IConversationPtr &conversation)
{
    if (conversation == m_conversation)
        return;
    setBusy(true);
    reset();
    SetNothingFound(false);
    m_conversation = conversation;
    if (!conversation) {
        setBusy(false);
        return;
    }
    m_conversationConnections = ConnectConversation(conversation.data());
    RequestPage(QString());
}

void BaseSharedDataModel::clear()
{
    m_items.clear();
    ForgetLookup();
    for (const auto &connection : std::as_const(m_conversationConnections))
        disconnect(connection);
    m_conversationConnections.clear();
    m_conversation.reset();
}

void BaseSharedDataModel::handleItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    ReadItem(index);
    HandleItem(m_items.at(index));
}

MessageListItemPtr BaseSharedDataModel::CreateItem(const ks::chat::IMessagePtr &message)
{
    // The row follows what places it, its message's changes, through one connection that
    // goes with the item; the rest waits for the row's first read.
    auto item = MessageListItemPtr::create(
        message, QDate(), nullptr, m_environment.fetch, false, MessageListItem::Build::OnFirstRead);
    const MessageListItem *raw = item.data();
    connect(message.data(), &ks::chat::IMessage::changed, item.data(), [self = m_self, raw] {
        if (*self)
            (*self)->onItemChanged(raw);
    });
    return item;
}

const MessageListItem &BaseSharedDataModel::ReadItem(int row) const
{
    MessageListItem *item = m_items.at(row).data();
    if (!item->IsComplete()) {
        item->Complete();
        item->SetKind(MessageListModel::KindOf(item->Message()));
        const_cast<BaseSharedDataModel *>(this)->FollowItem(item);
    }
    return *item;
}

void BaseSharedDataModel::setFilter(const QString &filter)
{
    if (!m_conversation || filter == m_filter)
        return;
    m_filter = filter;
    beginResetModel();
    m_items.clear();
    ForgetLookup();
    endResetModel();
    if (!filter.isEmpty()) {
        m_reloadTimer.stop();
        if (!m_searcher)
            return;
        setBusy(true);
        // Found pages collect in the conversation's list from empty.
        ResetReceived();
        m_searcher->search(filter, GetConversationAccount(m_conversation), QString(), SearchTypes(),
            IsLinksSearch());
        return;
    }
    setBusy(true);
    if (m_searcher) {
        m_searcher->StopDebounce();
        m_searcher->clear();
    }
    SetNothingFound(false);
    m_reloadTimer.start();
}

void BaseSharedDataModel::onMessagesReceived()
{
    if (m_conversation)
        AppendMessages(ReceivedMessages());
    SetNothingFound(false);
}

void BaseSharedDataModel::onMessagesReceivedFailed()
{
    setBusy(false);
}

void BaseSharedDataModel::onMessagesFound(const ks::chat::IMessagePtrList &messages)
{
    if (!m_conversation || m_filter.isEmpty())
        return;
    ApplyFoundMessages(messages);
    SetNothingFound(messages.isEmpty() && m_items.isEmpty());
    // The chat library takes found messages into its list without announcing them.
    AppendMessages(ReceivedMessages());
}

void BaseSharedDataModel::onMessagesNotFound()
{
    SetNothingFound(m_items.isEmpty());
    setBusy(false);
}

void BaseSharedDataModel::onEmptySearch()
{
    if (!m_conversation) {
        setBusy(false);
        return;
    }
    ResetReceived();
    RequestPage(QString());
}

int BaseSharedDataModel::UpperBound(const MessageListItemPtr &item, int skipRow) const
{
    // The first row the item comes before, with the row skipRow left out.
    int low = 0;
    int high = int(m_items.size()) - (skipRow >= 0 ? 1 : 0);
    const auto at = [&](int i) { return m_items.at(skipRow >= 0 && i >= skipRow ? i + 1 : i); };
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (MessageListModel::ItemComesBefore(item, at(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

SharedRowIndex &BaseSharedDataModel::Lookup()
{
    if (!m_lookup)
        m_lookup = std::make_unique<SharedRowIndex>(m_items);
    return *m_lookup;
}

void BaseSharedDataModel::Track(const ks::chat::IMessagePtr &message)
{
    if (m_lookup)
        m_lookup->Add(message);
}

void BaseSharedDataModel::ForgetLookup()
{
    m_lookup.reset();
    m_receivedTaken = 0;
    m_lastTaken.reset();
}

void BaseSharedDataModel::InsertItem(const ks::chat::IMessagePtr &message)
{
    const auto item = CreateItem(message);
    const int row = UpperBound(item);
    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(row, item);
    endInsertRows();
    Track(message);
}

void BaseSharedDataModel::AppendMessages(const ks::chat::IMessagePtrList &messages)
{
    // The received list holds every page so far and grows at its end: only its tail is new,
    // unless it was emptied or changed under the rows since.
    int first = 0;
    if (m_receivedTaken > 0 && m_receivedTaken <= messages.size() &&
        messages.at(m_receivedTaken - 1) == m_lastTaken)
        first = m_receivedTaken;
    SharedRowIndex &present = Lookup();
    QList<MessageListItemPtr> fresh;
    for (int i = first; i < messages.size(); ++i) {
        const auto &message = messages.at(i);
        if (message && present.Insert(message))
            fresh.append(CreateItem(message));
    }
    m_receivedTaken = int(messages.size());
    m_lastTaken = messages.isEmpty() ? ks::chat::IMessagePtr() : messages.last();
    if (!fresh.isEmpty()) {
        SortNewestFirst(fresh);
        int changedFrom = int(m_items.size());
        // The rows are in order: the page goes below them all unless it comes before the last.
        if (m_items.isEmpty() ||
            !MessageListModel::ItemComesBefore(fresh.first(), m_items.last())) {
            // A page of older files: one block below the rows.
            const int row = int(m_items.size());
            beginInsertRows(QModelIndex(), row, row + int(fresh.size()) - 1);
            m_items.append(fresh);
            endInsertRows();
        } else {
            for (const auto &item : std::as_const(fresh)) {
                const int row = UpperBound(item);
                beginInsertRows(QModelIndex(), row, row);
                m_items.insert(row, item);
                endInsertRows();
                changedFrom = std::min(changedFrom, row);
            }
        }
        // The row above the new ones may start or end a month's section now.
        emit dataChanged(index(std::max(0, changedFrom - 1)), index(int(m_items.size()) - 1));
    }
    SetNothingFound(false);
    setBusy(false);
}

void BaseSharedDataModel::SortNewestFirst(QList<MessageListItemPtr> &items)
{
    // The order of ItemComesBefore for message rows, with each message's time and id read
    // once instead of on every comparison.
    struct Keyed
    {
        qint64 time;
        QString sid;
        MessageListItemPtr item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(items.size());
    for (const auto &item : std::as_const(items)) {
        const QDateTime time = item->Message()->GetDateTime();
        // Invalid times order apart: left to the full comparison.
        if (!time.isValid()) {
            std::stable_sort(items.begin(), items.end(), &MessageListModel::ItemComesBefore);
            return;
        }
        keyed.push_back({ time.toMSecsSinceEpoch(), item->Message()->GetSid(), item });
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.time != b.time)
            return a.time > b.time;
        return CompareServerIds(a.sid, b.sid) > 0;
    });
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i] = std::move(keyed[size_t(i)].item);
}

void BaseSharedDataModel::onMessageAdded(int, const ks::chat::IMessagePtr &message)
{
    if (!message || !AcceptsMessage(message))
        return;
    if (!m_filter.isEmpty() && !MatchesFilter(message))
        return;
    if (Lookup().Contains(message))
        return;
    const auto item = CreateItem(message);
    const int row = UpperBound(item);
    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(row, item);
    endInsertRows();
    Track(message);
    EmitAround(row);
}

void BaseSharedDataModel::onMessageRemoved(int, const ks::chat::IMessagePtr &message)
{
    const int row = IndexOfMessage(message);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_items.removeAt(row);
    // The index cannot drop one message's ids: it is built again when next needed.
    m_lookup.reset();
    endRemoveRows();
}

void BaseSharedDataModel::onItemChanged(const MessageListItem *item)
{
    const int row = IndexOfItem(item);
    if (row < 0)
        return;
    // A message sent meanwhile has its server id now.
    Track(m_items.at(row)->Message());
    MoveToSortedPosition(row);
}

void BaseSharedDataModel::MoveToSortedPosition(int row)
{
    const auto item = m_items.at(row);
    const int place = UpperBound(item, row);
    if (place != row) {
        // Moving down, the destination counts the row itself.
        const int destination = place > row ? place + 1 : place;
        beginMoveRows(QModelIndex(), row, row, QModelIndex(), destination);
        m_items.move(row, place);
        endMoveRows();
    }
    EmitAround(place);
}

void BaseSharedDataModel::EmitAround(int row)
{
    const int last = int(m_items.size()) - 1;
    if (last < 0)
        return;
    const int first = std::max(0, std::min(last, row - 1));
    emit dataChanged(index(first), index(std::max(0, std::min(last, row + 1))));
}

void BaseSharedDataModel::EmitRowChanged(int row, const QList<int> &roles)
{
    emit dataChanged(index(row), index(row), roles);
}

void BaseSharedDataModel::SetNothingFound(bool nothingFound)
{
    if (nothingFound == m_nothingFound)
        return;
    m_nothingFound = nothingFound;
    emit nothingFoundChanged();
}

QString BaseSharedDataModel::FormatDate(const QDate &date, const QString &language)
{
    if (!date.isValid())
        return QString();
    return QLocale(language).toString(date, QStringLiteral("dd MMMM"));
}

QString BaseSharedDataModel::FormatSection(const QDate &date, const QString &language)
{
    if (!date.isValid())
        return QString();
    // The stand-alone form names the month in a heading ("Март", not "марта").
    QString month = QLocale(language).standaloneMonthName(date.month(), QLocale::LongFormat);
    if (!month.isEmpty())
        month[0] = month.at(0).toUpper();
    return month + QLatin1Char(' ') + QString::number(date.year());
}

QString BaseSharedDataModel::FormatSize(qint64 bytes, bool withUnit)
{
    const qint64 count = std::max<qint64>(0, bytes);
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = 1024 * 1024;
    if (count <= kKilo)
        return QString::number(count) +
            (withUnit ? QCoreApplication::translate("SharedFilesModel", " байт") : QString());
    if (count <= kMega)
        return QString::number(count / kKilo) +
            (withUnit ? QCoreApplication::translate("SharedFilesModel", " кб") : QString());
    return QString::number(count / kMega) +
        (withUnit ? QCoreApplication::translate("SharedFilesModel", " мб") : QString());
}

QString BaseSharedDataModel::FormatWeight(qint64 received, qint64 total)
{
    if (received == total)
        return FormatSize(total);
    return FormatSize(received, false) + QLatin1Char('/') + FormatSize(total);
}

bool BaseSharedDataModel::MatchesText(const QString &filter, const QString &text)
{
    if (filter.isEmpty() || text.isEmpty())
        return false;
    // Words found one by one give no form of the whole filter: no match.
    return !GetSearchVariants(text.toLower(), filter.toLower()).first.isEmpty();
}

} // namespace Models
