/*
 * Answers the requests whose method starts with "calls." and maintains the call histories, one per
 * account in state.callHistories. StoreServiceCall puts calls in, while RemoveServiceCall and the
 * clean request take them out; listing and searching share one paging routine over the same
 * ordered list. A change follows a fixed course: count the missed calls, alter the history, push
 * the change, then push the new count if it differs. The first count therefore has to be taken
 * before anything is altered.
 */
#include "impl/callhistory.h"
#include "impl/messagejson.h"
#include "service/servicehandlers.h"

#include <QtCore/QJsonArray>

namespace ks::chat {

namespace {

constexpr int kMaxAmount = 500;

QJsonObject Update(const QString &kind)
{
    return QJsonObject { { QStringLiteral("kind"), kind } };
}

// The caller passes the count it took before its change. An equal count sends nothing, so removing
// an answered call, for example, produces no "calls.missed" push.
void PushMissed(const ServiceCallHistory &history, const QString &account, int before,
    QList<ServicePush> &pushes)
{
    const int count = MissedCallCount(history);
    if (count == before)
        return;
    QJsonObject update = Update(QStringLiteral("calls.missed"));
    update.insert(QStringLiteral("count"), count);
    pushes.append(ServicePush { account, update });
}

int IndexOfSid(const QList<QJsonObject> &calls, const QString &sid)
{
    for (int i = 0; i < calls.size(); ++i) {
        if (impl::calls::Sid(calls.at(i)) == sid)
            return i;
    }
    return -1;
}

// One page of the calls that match the filter, after the position the parameters give
// ("after": a server id, "afterTime": its time; without the time the id is looked up).
ServiceReply Page(const QList<QJsonObject> &calls, const QJsonObject &params,
    const QJsonObject &filter, bool withMissed, const ServiceCallHistory &history)
{
    const int amount = params.value(QStringLiteral("amount")).toInt();
    // A missing amount reads as 0 and is refused as well; there is no default page size, and a too
    // large amount is not cut down to the limit.
    if (amount < 1 || amount > kMaxAmount)
        return Fail(ErrorBadRequest, QStringLiteral("bad amount"));
    const QString after = params.value(QStringLiteral("after")).toString();
    qint64 afterTime = impl::json::Int64(params.value(QStringLiteral("afterTime")));
    // With a time given, paging goes on even if the call named by "after" has been removed
    // meanwhile. Only the lookup by id needs that call to be still in the history.
    if (!after.isEmpty() && afterTime <= 0) {
        const int index = IndexOfSid(calls, after);
        if (index < 0)
            return Fail(ErrorNotFound, QStringLiteral("unknown continuation"));
        afterTime = impl::calls::TimeMs(calls.at(index));
    }
    QJsonArray page;
    bool more = false;
    for (const QJsonObject &message : calls) {
        if (!after.isEmpty() && !impl::calls::IsAfter(message, afterTime, after))
            continue;
        if (!impl::calls::MatchesFilter(message, filter))
            continue;
        // Checked after the filter, so "more" is true only if another matching call exists. With
        // amount 2 and three matches, the third one sets it; with exactly two matches the loop
        // runs out and it stays false.
        if (page.size() == amount) {
            more = true;
            break;
        }
        page.append(message);
    }
    QJsonObject answer { { QStringLiteral("calls"), page }, { QStringLiteral("more"), more } };
    if (withMissed)
        answer.insert(QStringLiteral("missed"), MissedCallCount(history));
    return Ok(answer);
}

ServiceReply Remove(ServiceCall &call)
{
    const QString sid = call.params.value(QStringLiteral("sid")).toString();
    if (sid.isEmpty() || !RemoveServiceCall(call.state, call.account, sid, call.pushes))
        return Fail(ErrorNotFound, QStringLiteral("no such call"));
    return Ok();
}

// The mark seenUntil survives the cleaning, so a missed call stored later with a time up to that
// mark still counts as seen. "calls.cleaned" is pushed even for a history that was already empty.
ServiceReply Clean(ServiceCall &call)
{
    ServiceCallHistory &history = call.state.callHistories[call.account];
    const int before = MissedCallCount(history);
    history.calls.clear();
    call.pushes.append(ServicePush { call.account, Update(QStringLiteral("calls.cleaned")) });
    PushMissed(history, call.account, before, call.pushes);
    return Ok();
}

// Missed calls up to "until" count as seen; a later missed call counts again.
ServiceReply ResetMissed(ServiceCall &call)
{
    ServiceCallHistory &history = call.state.callHistories[call.account];
    const int before = MissedCallCount(history);
    const qint64 until = impl::json::Int64(call.params.value(QStringLiteral("until")));
    if (until <= 0)
        return Fail(ErrorBadRequest, QStringLiteral("bad time"));
    // The mark never moves back: with seenUntil at 2000, a request for 1500 leaves it at 2000.
    history.seenUntil = qMax(history.seenUntil, until);
    PushMissed(history, call.account, before, call.pushes);
    return Ok(QJsonObject { { QStringLiteral("missed"), MissedCallCount(history) } });
}

} // namespace

int MissedCallCount(const ServiceCallHistory &history)
{
    int count = 0;
    for (const QJsonObject &message : history.calls) {
        // The comparison is strict, so a call at exactly seenUntil counts as seen.
        if (impl::calls::IsMissed(message) && impl::calls::TimeMs(message) > history.seenUntil)
            ++count;
    }
    return count;
}

// Adds the call, or replaces the entry that has the same key or server id, and returns the message
// as stored, with "sid" and "chat" filled in.
QJsonObject StoreServiceCall(
    ServiceState &state, const QString &account, QJsonObject message, QList<ServicePush> &pushes)
{
    ServiceCallHistory &history = state.callHistories[account];
    const int before = MissedCallCount(history);
    // Ids of equal length so that their text order is their order of creation.
    if (impl::calls::Sid(message).isEmpty())
        message.insert(QStringLiteral("sid"), state.NewId().rightJustified(12, QLatin1Char('0')));
    message.insert(QStringLiteral("chat"), account);
    // Taken only now, so that the comparison below works on the completed message.
    const QString key = impl::calls::Key(message);
    const QString sid = impl::calls::Sid(message);
    bool known = false;
    for (int i = 0; i < history.calls.size(); ++i) {
        const QJsonObject &old = history.calls.at(i);
        if (impl::calls::Key(old) == key || impl::calls::Sid(old) == sid) {
            // The reference old points into the list and must not be used after this removal; the
            // break leaves the loop at once.
            history.calls.removeAt(i);
            known = true;
            break;
        }
    }
    // The binary search relies on the list being ordered by GoesBefore, which this insertion
    // preserves. A replaced call is placed by its new values and may end up at another position
    // than before.
    const auto at = std::partition_point(history.calls.begin(), history.calls.end(),
        [&](const QJsonObject &entry) { return impl::calls::GoesBefore(entry, message); });
    history.calls.insert(at, message);
    QJsonObject update =
        Update(known ? QStringLiteral("call.updated") : QStringLiteral("call.added"));
    update.insert(QStringLiteral("call"), message);
    pushes.append(ServicePush { account, update });
    PushMissed(history, account, before, pushes);
    return message;
}

bool RemoveServiceCall(
    ServiceState &state, const QString &account, const QString &sid, QList<ServicePush> &pushes)
{
    ServiceCallHistory &history = state.callHistories[account];
    const int index = IndexOfSid(history.calls, sid);
    if (index < 0)
        return false;
    const int before = MissedCallCount(history);
    // The removed message is kept because the push also names its key.
    const QJsonObject removed = history.calls.takeAt(index);
    QJsonObject update = Update(QStringLiteral("call.removed"));
    update.insert(QStringLiteral("sid"), sid);
    update.insert(QStringLiteral("key"), impl::calls::Key(removed));
    pushes.append(ServicePush { account, update });
    PushMissed(history, account, before, pushes);
    return true;
}

// Returns false for a method not handled here, unknown "calls." names included, and leaves reply
// alone then. A request that fails still returns true, with the failure in reply.
bool HandleCallRequest(const QString &method, ServiceCall &call, ServiceReply &reply)
{
    if (!method.startsWith(QLatin1String("calls.")))
        return false;
    ServiceCallHistory &history = call.state.callHistories[call.account];
    if (method == QLatin1String("calls.list"))
        reply = Page(history.calls, call.params, QJsonObject(), true, history);
    else if (method == QLatin1String("calls.search"))
        reply = Page(history.calls, call.params,
            call.params.value(QStringLiteral("filter")).toObject(), false, history);
    else if (method == QLatin1String("calls.remove"))
        reply = Remove(call);
    else if (method == QLatin1String("calls.clean"))
        reply = Clean(call);
    else if (method == QLatin1String("calls.resetMissed"))
        reply = ResetMissed(call);
    else
        return false;
    return true;
}

} // namespace ks::chat
