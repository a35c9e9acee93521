/*
 * Loads a conversation's history into the list model page by page, older or newer, around one
 * message or back to a date, and asks the view to show a target row. Rows run newest first, so row
 * 0 is the latest. A request raises the busy flag, notes its direction and anchor sid, and calls
 * the conversation; OnLoadFinished later merges what arrived, and FinishLoading clears the state.
 * A refused request goes straight to FinishLoading. Jump targets wait in m_pendingMessageId or
 * m_pendingDate until ShowPendingTarget finds their row.
 */
#include "models/messages/messagelistmodel.h"

#include "libks/call/callmessages.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"

namespace Models {

using namespace ks::gui::history;

namespace {

// With newest-first rows, "before" reaches towards newer messages and "after" towards older ones.
// The second number counts the anchor row itself, because saveCache uses it as an exclusive end.
constexpr int kMessagePagingCacheBefore = 33;
constexpr int kMessagePagingCacheAfter = 16;

} // namespace

bool MessageListModel::canFetchMore(const QModelIndex &) const
{
    if (!m_conversation)
        return false;
    if (!m_conversation->HasHistory() && !m_conversation->GetLastMessage())
        return false;
    return !busy();
}

void MessageListModel::fetchMore(const QModelIndex &)
{
    // One load at a time: a refused second request must not end the running one's busy state.
    if (!m_conversation || busy())
        return;
    setBusy(true);
    // Direction 0 marks a load without an anchor, for which OnLoadFinished skips the merge by sid.
    // It changes to 1 below only when some row has a sid to load back from.
    m_loadDirection = 0;
    m_loadAnchorSid.clear();
    QString oldest;
    for (const auto &item : std::as_const(m_items)) {
        const auto &message = item->Message();
        if (item->IsSeparator() || !message || message->GetSid().isEmpty())
            continue;
        // The oldest sid is found by comparison, not taken from the last row, which may be a date
        // item or a message that has no sid yet.
        if (oldest.isEmpty() || CompareServerIds(message->GetSid(), oldest) < 0)
            oldest = message->GetSid();
    }
    bool requested = false;
    if (oldest.isEmpty()) {
        requested = m_conversation->LoadLatestMessages();
    } else {
        m_loadDirection = 1;
        m_loadAnchorSid = oldest;
        requested = m_conversation->LoadMessages(kPageSize);
    }
    if (!requested)
        FinishLoading();
}

bool MessageListModel::canFetchPrevious() const
{
    // A pending jump to a message holds back newer pages until ShowPendingTarget has shown that
    // message.
    return HasNewerMessages() && m_pendingMessageId.isEmpty() && !busy();
}

void MessageListModel::fetchPrevious()
{
    if (!m_conversation || busy())
        return;
    QString newest;
    for (const auto &item : std::as_const(m_items)) {
        const auto &message = item->Message();
        if (!item->IsSeparator() && message && !message->GetSid().isEmpty()) {
            newest = message->GetSid();
            break;
        }
    }
    // Without a sid there is nothing to anchor a newer page on. Leaving before setBusy means there
    // is no busy state to undo.
    if (newest.isEmpty())
        return;
    setBusy(true);
    m_loadDirection = 2;
    m_loadAnchorSid = newest;
    if (!ks::chat::LoadMessagesNewer(m_conversation, newest, kPageSize))
        FinishLoading();
}

void MessageListModel::FinishLoading()
{
    // The flag is copied and cleared first, so a deferred reset is used up once. Busy must drop
    // before ReturnToNewest, which would otherwise rebuild the rows and then give up without
    // asking for the newest page.
    const bool reset = m_resetAfterLoad;
    m_resetAfterLoad = false;
    m_loadDirection = 0;
    m_loadAnchorSid.clear();
    setBusy(false);
    if (reset && m_conversation)
        ReturnToNewest();
}

void MessageListModel::ReturnToNewest()
{
    resetConversation();
    // The library itself holds only the detached window: the newest page comes from it.
    if (!m_conversation || busy())
        return;
    setBusy(true);
    if (!m_conversation->LoadLatestMessages())
        FinishLoading();
}

void MessageListModel::OnLoadFinished()
{
    // Finds the time span of the rows now shown. Date items carry no message, so their invalid
    // time leaves them out.
    QDateTime oldest;
    QDateTime newest;
    for (const auto &item : std::as_const(m_items)) {
        const auto &message = item->Message();
        const QDateTime time = message ? message->GetDateTime() : QDateTime();
        if (!time.isValid())
            continue;
        if (!oldest.isValid() || time < oldest)
            oldest = time;
        if (!newest.isValid() || time > newest)
            newest = time;
    }
    if (oldest.isValid() && m_conversation) {
        const auto loaded = m_conversation->GetLoadedMessages();
        ks::chat::IMessagePtr greatest;
        for (const auto &message : loaded) {
            if (message && !message->GetSid().isEmpty() &&
                (!greatest || CompareServerIds(message->GetSid(), greatest->GetSid()) > 0))
                greatest = message;
        }
        // If row 0 is the loaded message with the greatest sid, the window reaches the newest end,
        // so the upper bound moves ten years ahead. With rows from 10:00 to 12:00, an unsent
        // message of 12:05 is then added; in a window further back it stays out.
        if (greatest && !m_items.isEmpty() && m_items.first()->Message() == greatest)
            newest = QDateTime::currentDateTime().addYears(10);
        // The user's own unsent messages stay in the window a page brings.
        for (const auto &message : loaded) {
            if (!message || !message->IsOutgoing() || IsDraft(message) || IsSent(message))
                continue;
            const QDateTime time = message->GetDateTime();
            if (time >= oldest && time <= newest)
                OnMessageAdded(-1, message, false);
        }
    }
    // A page may bring messages the library already held (they announce no insertion).
    if (m_conversation && m_loadDirection != 0 && !m_loadAnchorSid.isEmpty()) {
        for (const auto &message : m_conversation->GetLoadedMessages()) {
            if (!IsSupportedMessage(message) || message->GetSid().isEmpty() ||
                IndexOfMessage(message) >= 0)
                continue;
            // An older page takes only sids below the anchor, a newer page those from the anchor
            // up. The anchor's own row is normally present already and is skipped by the
            // IndexOfMessage test.
            const int order = CompareServerIds(message->GetSid(), m_loadAnchorSid);
            if ((m_loadDirection == 1 && order < 0) || (m_loadDirection == 2 && order >= 0))
                OnMessageAdded(-1, message, true);
        }
    }
    // Read before FinishLoading, which clears the flag and may rebuild the rows and start another
    // load. In that case the pending target is left for the load that follows.
    const bool rebuild = m_resetAfterLoad && m_conversation;
    FinishLoading();
    if (!rebuild) {
        emit fetchPreviousCheckRequested();
        ShowPendingTarget(true);
    }
}

// Returns true once it has asked the view to show a row. A pending message id takes precedence:
// while one is set, the date is not looked at and force has no effect.
bool MessageListModel::ShowPendingTarget(bool force)
{
    if (!m_pendingMessageId.isEmpty()) {
        const int row = getIndexById(m_pendingMessageId);
        if (row < 0 || !areAllItemsLoaded())
            return false;
        // Cleared before the signal, so a slot that calls back into the model does not find the
        // same target still pending.
        m_pendingMessageId.clear();
        emit showMessage(row);
        return true;
    }
    if (!m_pendingDate.isValid())
        return false;
    // Date rows descend. With rows for 12, 10 and 7 May, a target of 10 May matches exactly; 9 May
    // stops at the 7 May row and takes the one before it, 10 May; 15 May takes 12 May, as nothing
    // newer exists. For 1 May no row is chosen, which means older history is needed.
    int result = -1;
    int previous = -1;
    int last = -1;
    for (int row = 0; row < m_items.size(); ++row) {
        const auto &item = m_items.at(row);
        if (item->Message())
            continue;
        last = row;
        if (item->Date() == m_pendingDate) {
            result = row;
            break;
        }
        if (item->Date() < m_pendingDate) {
            result = previous >= 0 ? previous : row;
            break;
        }
        previous = row;
    }
    // Once a load has ended, the caller forces a result: the oldest date row stands in for a date
    // that lies further back.
    if (result < 0 && force)
        result = last;
    if (result < 0)
        return false;
    m_pendingDate = QDate();
    emit showMessage(result);
    return true;
}

// Callers make sure that m_conversation is set and no load is running. Busy is raised before the
// model reset because views may ask canFetchMore as soon as the rows change, and it must answer
// false.
void MessageListModel::RequestAround(const QString &sid)
{
    m_loadDirection = 0;
    m_loadAnchorSid.clear();
    m_pendingMessageId = sid;
    setBusy(true);
    beginResetModel();
    m_items.clear();
    m_indexedRows = -1;
    endResetModel();
    emit countChanged(0);
    m_newestShown.reset();
    RefreshNewestKnown();
    if (!m_conversation->LoadMessagesAround(sid, kPageSize))
        FinishLoading();
}

void MessageListModel::loadSearchResult(const QString &sid)
{
    if (!m_conversation || sid.isEmpty())
        return;
    const int row = getIndexById(sid);
    if (row >= 0) {
        emit showMessage(row);
        return;
    }
    if (!busy())
        RequestAround(sid);
}

void MessageListModel::loadMessagesTillReply(const QString &sid)
{
    const int row = m_conversation ? getIndexById(sid) : -1;
    if (row < 0)
        return;
    // Message() can be used without a check here, since getIndexById skips rows that have none.
    const auto reply = m_items.at(row)->Message()->GetReply();
    if (!reply || GetMessageId(reply).isEmpty())
        return;
    m_pendingMessageId = GetMessageId(reply);
    if (ShowPendingTarget(true) || busy())
        return;
    // ShowPendingTarget fails either because the row is missing or because some row is not ready.
    // A missing row needs a load around it; an existing one is shown at once, and its id stays
    // pending.
    const int at = getIndexById(m_pendingMessageId);
    if (at < 0)
        RequestAround(m_pendingMessageId);
    else
        emit showMessage(at);
}

void MessageListModel::loadMessagesTillDate(const QDateTime &dateTime)
{
    if (!m_conversation || !dateTime.isValid())
        return;
    m_pendingDate = dateTime.date();
    // Not forced: if the date is older than every date row, history has to be loaded first.
    if (ShowPendingTarget(false) || busy())
        return;
    setBusy(true);
    resetConversation();
    if (!m_conversation->LoadMessagesTillDate(dateTime))
        FinishLoading();
}

void MessageListModel::resetConversation()
{
    if (!m_conversation)
        return;
    m_loadDirection = 0;
    m_loadAnchorSid.clear();
    // The rebuild below does what a deferred reset would do, so the flag must not trigger another
    // one after the next load.
    m_resetAfterLoad = false;
    beginResetModel();
    BuildRowsFromConversation();
    endResetModel();
    emit countChanged(rowCount());
}

void MessageListModel::saveCache(const QString &messageId)
{
    if (!m_conversation || !m_cache)
        return;
    // An empty id means that no position is to be kept, so the conversation's entry is dropped.
    if (messageId.isEmpty()) {
        m_cache->Remove(m_conversation);
        return;
    }
    const int row = getIndexById(messageId);
    if (row < 0)
        return;
    ks::chat::IMessagePtrList messages;
    // Row 100 in a long list stores rows 67 to 115, and row 10 starts at 0. Separators in the
    // range are skipped, so fewer messages may be stored.
    const int first = qMax(row - kMessagePagingCacheBefore, 0);
    const int end = qMin(row + kMessagePagingCacheAfter, rowCount());
    for (int i = first; i < end; ++i) {
        const auto &item = m_items.at(i);
        if (!item->IsSeparator() && item->Message())
            messages.append(item->Message());
    }
    m_cache->Store(m_conversation, messages);
}

bool MessageListModel::areAllItemsLoaded() const
{
    for (const auto &item : m_items) {
        if (!item->IsSeparator() && item->Message() && !item->IsReady())
            return false;
    }
    return true;
}

int MessageListModel::getIndexById(const QString &id) const
{
    // Without this check an empty id would match the first message that has no sid.
    if (id.isEmpty())
        return -1;
    for (int row = 0; row < m_items.size(); ++row) {
        const auto &item = m_items.at(row);
        const auto &message = item->Message();
        if (item->IsSeparator() || !message)
            continue;
        if (message->GetSid() == id || message->GetLocalId() == id)
            return row;
    }
    return -1;
}

int MessageListModel::getFirstUnread() const
{
    if (!m_conversation || m_conversation->GetUnreadCount() <= 0)
        return 0;
    ks::chat::IMessagePtr oldest;
    for (const auto &message : m_conversation->GetLoadedMessages()) {
        if (IsIncoming(message) && !IsSeen(message) && !IsDraft(message) &&
            (!oldest || CompareMessagesByDateAscending(message, oldest)))
            oldest = message;
    }
    const int row = IndexOfMessage(oldest);
    if (row < 0)
        return 0;
    // The "new" separator sits one row after the oldest unread message, on its older side. It is
    // preferred, so that the view shows the heading too.
    if (row + 1 < m_items.size() && m_items.at(row + 1)->IsSeparator() &&
        m_items.at(row + 1)->Message())
        return row + 1;
    return row;
}

QString MessageListModel::getMaxSid() const
{
    if (!m_conversation)
        return {};
    for (const auto &item : m_items) {
        if (!item->IsSeparator() && item->Message() && !item->Message()->GetSid().isEmpty())
            return item->Message()->GetSid();
    }
    return {};
}

// Brings the rows in line with the library's loaded messages without a model reset: rows that are
// gone are removed, known ones updated and the rest inserted.
void MessageListModel::OnResetHistory()
{
    if (!m_conversation)
        return;
    m_lastMessage = m_conversation->GetLastMessage();
    m_historyResetting = false;
    ks::chat::IMessagePtrList loaded;
    for (const auto &message : m_conversation->GetLoadedMessages()) {
        if (IsSupportedMessage(message))
            loaded.append(message);
    }
    // The index advances only when a row stays, because after a removal the next row has moved
    // into the same place.
    for (int row = 0; row < m_items.size();) {
        const auto &item = m_items.at(row);
        if (!item->IsSeparator() && item->Message() && !loaded.contains(item->Message())) {
            RemoveRow(row);
            continue;
        }
        ++row;
    }
    // Date items left without messages go too.
    for (int row = int(m_items.size()) - 1; row >= 0; --row) {
        const auto &item = m_items.at(row);
        if (item->Message())
            continue;
        const bool newerIsSeparator = row == 0 || m_items.at(row - 1)->IsSeparator();
        if (newerIsSeparator) {
            beginRemoveRows(QModelIndex(), row, row);
            m_items.removeAt(row);
            endRemoveRows();
        }
    }
    for (const auto &message : std::as_const(loaded)) {
        const int row = IndexOfMessage(message);
        if (row >= 0) {
            RaiseNewestMessages(message);
            UpdateRow(row, message);
        } else if (IsDraft(message) || message->GetSid().isEmpty()) {
            OnMessageAdded(-1, message, false);
        } else {
            // The library's new window is the rows: while they fill up, the window must not
            // pass for detached and turn its own messages away.
            InsertMessage(message, KindOf(message));
        }
    }
    emit countChanged(rowCount());
}

} // namespace Models
