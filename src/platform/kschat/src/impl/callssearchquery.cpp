/*
 * Sends call searches to the service and reports each outcome through signals. The query remembers
 * the filter, the ids returned and the position of the last call, so a following search can
 * continue from there. Searches may overlap: a serial decides which answer may move that position,
 * while every answer is still reported.
 */
#include "impl/callssearchquery.h"

#include "impl/callhistory.h"
#include "impl/recentcalls.h"
#include "impl/sessioncore.h"
#include "logging.h"

#include <QtCore/QJsonArray>

namespace ks::chat::impl {

CallsSearchQuery::CallsSearchQuery(SessionCore *core)
    : m_core(core)
{
}

// Returns false without any signal when offline or when the amount is 0 or below -1.
bool CallsSearchQuery::Search(const CallsFilter &filter, const QString &continuation, int amount)
{
    if (!m_core || !m_core->IsOnline() || amount == 0 || amount < -1)
        return false;
    QJsonObject params { { QStringLiteral("filter"), calls::FilterToJson(filter) },
        { QStringLiteral("amount"),
            amount == -1 ? RecentCalls::kPageSize : qMin(amount, int(RecentCalls::kMaxAmount)) } };
    // Any id returned for this filter continues after the last call returned, not after the id
    // itself. After results "a", "b", "c", passing "a" goes on after "c".
    const bool goesOn = !continuation.isEmpty() && filter == m_filter &&
        m_returned.contains(continuation) && !m_lastSid.isEmpty();
    if (goesOn) {
        params.insert(QStringLiteral("after"), m_lastSid);
        params.insert(QStringLiteral("afterTime"), double(m_lastTime));
    } else {
        if (!continuation.isEmpty())
            params.insert(QStringLiteral("after"), continuation);
        // An unknown id with the same filter keeps the count and the remembered ids; a new filter
        // or an empty continuation starts over.
        if (filter != m_filter || continuation.isEmpty()) {
            m_filter = filter;
            m_returned.clear();
            m_lastSid.clear();
            m_lastTime = 0;
            m_foundCount = -1;
        }
    }
    const quint64 serial = ++m_serial;
    emit searchStarted(filter);
    m_core->Send(QStringLiteral("calls.search"), params, this,
        [this, serial, filter](const ServiceReply &reply) { OnAnswer(serial, filter, reply); });
    return true;
}

void CallsSearchQuery::OnAnswer(
    quint64 serial, const CallsFilter &filter, const ServiceReply &reply)
{
    IMessagePtrList messages;
    QJsonObject last;
    if (reply.ok()) {
        for (const QJsonValue &value :
            reply.data.toObject().value(QStringLiteral("calls")).toArray()) {
            const QJsonObject json = value.toObject();
            if (!calls::IsCallMessage(json))
                continue;
            if (IMessagePtr message = CreateMessageFromJson(json)) {
                messages.append(message);
                last = json;
            }
        }
    }
    // Only the newest search moves the query's position; older answers still reach
    // their listeners, so every start is matched by a finish.
    if (serial == m_serial && reply.ok()) {
        // The count is -1 until a search is answered, so qMax brings it to 0 before adding: a page
        // of 3 gives 3, and a next page of 2 gives 5.
        m_foundCount = qMax(0, m_foundCount) + int(messages.size());
        for (const IMessagePtr &message : std::as_const(messages))
            m_returned.insert(message->GetSid());
        // An empty page keeps the old position.
        if (!last.isEmpty()) {
            m_lastSid = calls::Sid(last);
            m_lastTime = calls::TimeMs(last);
        }
    }
    // An empty success is reported as notFound too, with kNothingFound telling it from a service
    // error.
    if (!reply.ok()) {
        qCWarning(lcChatCalls) << "call search failed:" << reply.error << reply.text;
        emit notFound(filter, reply.error, reply.text);
    } else if (messages.isEmpty()) {
        emit notFound(filter, kNothingFound, QStringLiteral("nothing found"));
    } else {
        emit found(filter, messages);
    }
    emit searchFinished(filter);
}

} // namespace ks::chat::impl
