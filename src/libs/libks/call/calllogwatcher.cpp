/*
 * Keeps a sorted copy of a call history and turns the history's signals into batched
 * announcements. A signal books its call as added, removed or updated and restarts a single-shot
 * timer; Sync, run by that timer or ahead of a comparison with the whole history, applies the
 * booked lists to m_calls and emits them. The booking methods set opposite changes off against
 * each other, so a batch tells the net result. m_callsIndex is a lookup built from m_calls, and
 * code that changes m_calls has to reset it.
 */
#include "libks/call/calllogwatcher.h"

#include "common/tools/datewatcher.h"
#include "kschat/imessage.h"
#include "kschat/irecentcalls.h"
#include "libks/call/callmessages.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTimer>

#include "common/logger/logger.h"
#include <algorithm>

KS_LOG_CATEGORY("libks.calllog");

namespace ks::gui::calllog {

using ks::chat::IMessagePtr;
using ks::chat::IMessagePtrList;
using ks::gui::history::CompareMessagesByDate;

namespace {

bool IsDroppedByPbx(const IMessagePtr &call)
{
    const QJsonArray events = call->GetJson().value(QStringLiteral("callEvents")).toArray();
    for (const QJsonValue &event : events) {
        const QJsonValue id = event.toObject().value(QStringLiteral("call_id"));
        // A missing or non-numeric call_id reads as 0 and does not match. The casts keep the low
        // 32 bits, so 4294967295 counts as -1 too.
        if (qint32(qint64(id.toDouble())) == -1)
            return true;
    }
    return false;
}

/// Places the fresh calls into the newest-first list as one InsertCallSorted after another
/// would: after every entry that goes before them, and a later fresh call before an earlier
/// one it ties with.
void MergeSorted(IMessagePtrList &list, IMessagePtrList fresh)
{
    if (fresh.isEmpty())
        return;
    // Reversing before the stable sort puts the later of two tied calls in front: the tied calls
    // first, second come out as second, first.
    std::reverse(fresh.begin(), fresh.end());
    std::stable_sort(fresh.begin(), fresh.end(), CompareMessagesByDate);
    IMessagePtrList merged;
    merged.reserve(list.size() + fresh.size());
    auto old = list.cbegin();
    auto added = fresh.cbegin();
    while (old != list.cend() && added != fresh.cend()) {
        // The old entry is taken only when it strictly precedes the fresh one, so a fresh call
        // lands in front of old entries it ties with.
        if (CompareMessagesByDate(*old, *added))
            merged.append(*old++);
        else
            merged.append(*added++);
    }
    std::copy(old, list.cend(), std::back_inserter(merged));
    std::copy(added, fresh.cend(), std::back_inserter(merged));
    list.swap(merged);
}

} // namespace

bool ContainsCall(const IMessagePtrList &list, const IMessagePtr &call)
{
    return IndexOfCall(list, call) >= 0;
}

int IndexOfCall(const IMessagePtrList &list, const IMessagePtr &call)
{
    const int same = int(list.indexOf(call));
    if (same >= 0)
        return same;
    for (int i = 0; i < list.size(); ++i) {
        if (ks::gui::history::IsSameMessage(list.at(i), call))
            return i;
    }
    return -1;
}

IMessagePtrList SubtractCalls(const IMessagePtrList &a, const IMessagePtrList &b)
{
    const IndexedCalls other(b);
    // Remembers what is already in the result, which drops duplicates within a: [1, 2, 1] minus
    // [2] gives [1].
    IndexedCalls taken;
    IMessagePtrList result;
    for (const auto &call : a) {
        if (other.Contains(call) || taken.Contains(call))
            continue;
        taken.Append(call);
        result.append(call);
    }
    return result;
}

void InsertCallSorted(const IMessagePtr &call, IMessagePtrList &list)
{
    int index = 0;
    // The scan stops at the first entry that does not precede the call, so the list has to be
    // sorted already.
    while (index < list.size() && CompareMessagesByDate(list.at(index), call))
        ++index;
    list.insert(index, call);
}

IMessagePtrList CollectCalls(const ks::chat::IRecentCallsPtr &callLog)
{
    IMessagePtrList calls;
    if (!callLog)
        return calls;
    for (int i = 0; i < callLog->GetCount(); ++i) {
        const IMessagePtr call = callLog->GetAt(i);
        if (call && !IsDroppedByPbx(call))
            calls.append(call);
    }
    return calls;
}

CallLogWatcher::CallLogWatcher(const ks::chat::IRecentCallsPtr &callLog, QObject *parent)
    : QObject(parent)
{
    // A new day or zone changes no entry: only what the history itself changed meanwhile is
    // booked, so a long history is not announced again as a whole.
    const auto dates = tools::DateWatcher::GetDateWatcher();
    connect(
        dates.data(), &tools::DateWatcher::currentDateChanged, this, &CallLogWatcher::UpdateCalls);
    connect(dates.data(), &tools::DateWatcher::currentTimeZoneChanged, this,
        &CallLogWatcher::UpdateCalls);

    m_updatingTimer = new QTimer(this);
    m_updatingTimer->setSingleShot(true);
    m_updatingTimer->setInterval(kBatchDelayMs);
    connect(m_updatingTimer, &QTimer::timeout, this, &CallLogWatcher::Sync);

    // Comes after the timer is set up, because a non-null history is booked here and has to start
    // it. A null one equals the initial m_callLog and returns at once.
    SetCallLog(callLog);
}

CallLogWatcher::~CallLogWatcher() = default;

void CallLogWatcher::SetCallLog(const ks::chat::IRecentCallsPtr &callLog)
{
    if (callLog == m_callLog)
        return;
    // Cuts the forwarded signals as well as the slots, so the old history can no longer book into
    // this list.
    if (m_callLog)
        disconnect(m_callLog.data(), nullptr, this, nullptr);
    m_callLog = callLog;
    if (m_callLog) {
        using ks::chat::IRecentCalls;
        IRecentCalls *log = m_callLog.data();
        // Forwarded first, so a listener hears of an insertion before it is booked.
        connect(log, &IRecentCalls::afterInsert, this, &CallLogWatcher::eventReceived);
        connect(log, &IRecentCalls::callUpdated, this, &CallLogWatcher::eventReceived);
        connect(log, &IRecentCalls::afterInsert, this, &CallLogWatcher::OnCallAdded);
        connect(log, &IRecentCalls::afterRemove, this, &CallLogWatcher::OnCallRemoved);
        connect(log, &IRecentCalls::callUpdated, this, &CallLogWatcher::OnCallUpdated);
        connect(log, &IRecentCalls::afterReset, this, &CallLogWatcher::ResetCalls);
        connect(log, &IRecentCalls::changed, this, &CallLogWatcher::ResetCalls);
        connect(log, &IRecentCalls::loadingFinished, this, &CallLogWatcher::loadingFinished);
        connect(log, &IRecentCalls::loadingFailed, this, &CallLogWatcher::loadingFailed);
    }
    SetCalls(m_callLog ? CollectCalls(m_callLog) : IMessagePtrList());
}

void CallLogWatcher::SetCalls(const IMessagePtrList &calls)
{
    LOG_DEBUG() << "Set calls: old calls count = '" << m_calls.size() << "', new calls count = '"
                << calls.size() << "' ";
    // Earlier bookings are applied first, so that m_calls is current when its entries are booked
    // below.
    Sync();
    // Everything listed is booked as removed before the new calls are booked as added; BookAdded
    // then turns a call found in both into an update. Old [1, 2] and new [2, 3] give removed 1,
    // updated 2, added 3.
    for (const auto &call : std::as_const(m_calls))
        BookRemoved(call);
    for (const auto &call : calls)
        BookAdded(call);
    // Nothing of this is announced yet: GetCalls returns the old list until Sync runs.
    RestartUpdatingTimer();
}

bool CallLogWatcher::IsHaveMoreCalls() const
{
    return m_callLog && m_callLog->HasMore();
}

bool CallLogWatcher::LoadMore()
{
    return m_callLog && m_callLog->LoadMore(-1);
}

void CallLogWatcher::Sync()
{
    LOG_DEBUG() << "Sync changes in calls list: removed = '" << m_removed.Size() << "', added = '"
                << m_added.Size() << "', updated = '" << m_updated.Size() << "' ";
    // Sync can also be called directly; stopping the timer spares a second run with nothing to do.
    StopUpdatingTimer();

    // Each pending list is taken before it is announced, so that a listener that books a
    // change meanwhile books it for the next batch.
    if (!m_removed.IsEmpty()) {
        const IMessagePtrList removed = m_removed.List();
        m_removed.Clear();
        // The list changes before the signal goes out, so a listener that calls GetCalls no longer
        // finds these calls.
        DropFromCalls(IndexedCalls(removed));
        emit callsRemoved(removed);
    }
    if (!m_added.IsEmpty()) {
        const IMessagePtrList added = m_added.List();
        m_added.Clear();
        // Fetched after the removals, so it reflects them. The reference points into m_callsIndex
        // and must not be used after the reset below.
        const IndexedCalls &present = CallsIndex();
        IndexedCalls fresh;
        for (const auto &call : added) {
            // Only calls not yet listed are merged, which keeps each call once in m_calls, while
            // callsAdded carries the whole booked batch.
            if (!present.Contains(call) && !fresh.Contains(call))
                fresh.Append(call);
        }
        MergeSorted(m_calls, fresh.List());
        m_callsIndex.reset();
        emit callsAdded(added);
    }
    if (!m_updated.IsEmpty()) {
        const IMessagePtrList updated = m_updated.List();
        m_updated.Clear();
        // An updated call is taken out and merged in again, because its new object may carry
        // another time and so belong elsewhere.
        DropFromCalls(IndexedCalls(updated));
        MergeSorted(m_calls, updated);
        m_callsIndex.reset();
        emit callsUpdated(updated);
    }
}

void CallLogWatcher::OnCallChanged(const IMessagePtr &call)
{
    // OnCallUpdated ignores the row, so any number will do.
    OnCallUpdated(0, call);
}

bool CallLogWatcher::ReplaceIfContains(IMessagePtrList &list, const IMessagePtr &call)
{
    const int index = IndexOfCall(list, call);
    if (index < 0)
        return false;
    // The new object goes to the end, not to the old position, so callers must not count on the
    // order.
    list.removeAt(index);
    list.append(call);
    return true;
}

bool CallLogWatcher::RemoveIfContains(IMessagePtrList &list, const IMessagePtr &call)
{
    const int index = IndexOfCall(list, call);
    if (index < 0)
        return false;
    list.removeAt(index);
    return true;
}

void CallLogWatcher::OnCallAdded(int, const IMessagePtr &call)
{
    BookAdded(call);
    RestartUpdatingTimer();
}

void CallLogWatcher::OnCallRemoved(int, const IMessagePtr &call)
{
    BookRemoved(call);
    RestartUpdatingTimer();
}

void CallLogWatcher::OnCallUpdated(int, const IMessagePtr &call)
{
    BookUpdated(call);
    RestartUpdatingTimer();
}

void CallLogWatcher::UpdateCalls()
{
    Sync();
    // SubtractCalls both ways, with one index per side: the ordered list holds each call once,
    // and booking an addition twice keeps one entry.
    const IMessagePtrList collected = CollectCalls(m_callLog);
    const IndexedCalls current(collected);
    // A call on both sides books nothing here, unlike in SetCalls, where it becomes an update.
    for (const auto &call : std::as_const(m_calls)) {
        if (!current.Contains(call))
            BookRemoved(call);
    }
    const IndexedCalls &listed = CallsIndex();
    for (const auto &call : collected) {
        if (!listed.Contains(call))
            BookAdded(call);
    }
    RestartUpdatingTimer();
}

void CallLogWatcher::ResetCalls()
{
    // No single call is named here, so the whole history is collected and booked again.
    SetCalls(m_callLog ? CollectCalls(m_callLog) : IMessagePtrList());
}

void CallLogWatcher::StopUpdatingTimer()
{
    if (m_updatingTimer && m_updatingTimer->isActive())
        m_updatingTimer->stop();
}

void CallLogWatcher::RestartUpdatingTimer()
{
    StopUpdatingTimer();
    if (m_updatingTimer)
        m_updatingTimer->start();
}

void CallLogWatcher::BookAdded(const IMessagePtr &call)
{
    // A removal still pending means that m_calls still holds the call, so removal and addition
    // together become an update with the new object.
    if (m_removed.RemoveIfContains(call))
        m_updated.ReplaceOrAppend(call);
    else
        m_added.ReplaceOrAppend(call);
}

void CallLogWatcher::BookRemoved(const IMessagePtr &call)
{
    if (m_removed.ReplaceIfContains(call))
        return;
    // An addition and a removal within one batch cancel out, and neither callsAdded nor
    // callsRemoved mentions the call.
    if (m_added.RemoveIfContains(call))
        return;
    m_removed.Append(call);
    // Sync applies updates after removals, so an update left here would merge the removed call
    // back in.
    m_updated.RemoveIfContains(call);
}

void CallLogWatcher::BookUpdated(const IMessagePtr &call)
{
    // A call pending removal stays removed: updating it must not bring it back.
    if (m_removed.ReplaceIfContains(call))
        return;
    // An update of a call that is neither listed nor pending is dropped. For a pending addition
    // only the object is exchanged, so it is announced in its latest form.
    if (CallsIndex().Contains(call))
        m_updated.ReplaceOrAppend(call);
    m_added.ReplaceIfContains(call);
}

const IndexedCalls &CallLogWatcher::CallsIndex() const
{
    // Built at the first use after a change; the returned reference is good only until the next
    // reset.
    if (!m_callsIndex)
        m_callsIndex = QSharedPointer<IndexedCalls>::create(m_calls);
    return *m_callsIndex;
}

void CallLogWatcher::DropFromCalls(const IndexedCalls &gone)
{
    // One pass into a new list keeps the remaining calls in their sorted order.
    IMessagePtrList kept;
    kept.reserve(m_calls.size());
    for (const auto &call : std::as_const(m_calls)) {
        if (!gone.Contains(call))
            kept.append(call);
    }
    m_calls.swap(kept);
    m_callsIndex.reset();
}

} // namespace ks::gui::calllog
