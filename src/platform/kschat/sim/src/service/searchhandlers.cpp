/*
 * Answers "messages.search" in stages that each narrow the data: the parameters become a filter,
 * the filter picks the conversations the account may look into, their visible messages are tested
 * one by one, and the matches are sorted and cut to a page. A failure in the first two stages ends
 * the request with its error before a message is read. The code reads the service state and queues
 * no pushes.
 */
#include "impl/messagejson.h"
#include "impl/searchquery.h"
#include "service/messageservice.h"

#include <QtCore/QJsonArray>

#include <algorithm>

namespace ks::chat {

namespace {

// Points into the service state instead of copying, so a hit is valid only while the conversations
// and their message lists stay unchanged.
struct Hit
{
    const ServiceConversation *conversation;
    const ServiceMessage *message;
    qint64 time;
};

// The conversations the account may search: one it belongs to (or a public one it reads
// before joining), or with no chat named every one it belongs to.
ServiceReply Scope(
    ServiceCall &call, const impl::SearchFilter &filter, QList<const ServiceConversation *> &scope)
{
    if (!filter.chat.isEmpty()) {
        const ServiceConversation *conversation =
            messaging::FindConversation(call.state, filter.chat);
        if (!conversation)
            return Fail(ErrorNotFound, QStringLiteral("no such chat"));
        if (!messaging::IsMember(call.state, filter.chat, call.account) && !conversation->isPublic)
            return Fail(ErrorForbidden, QStringLiteral("not a member of this chat"));
        scope.append(conversation);
    } else {
        for (const QString &id : std::as_const(call.state.messaging.order)) {
            const ServiceConversation *conversation = messaging::FindConversation(call.state, id);
            if (conversation && messaging::IsMember(call.state, id, call.account))
                scope.append(conversation);
        }
    }
    // Applied after the access checks, so a named chat of another kind yields an empty scope and a
    // successful reply with total 0, not an error.
    if (filter.treatmentsOnly)
        scope.erase(std::remove_if(scope.begin(), scope.end(),
                        [](const ServiceConversation *c) { return c->kind != 4; }),
            scope.end());
    return Ok();
}

// Messages matching the text, newest first, below the "before" bound, a page of them with
// the count of all matches.
ServiceReply Search(ServiceCall &call)
{
    impl::SearchFilter filter;
    const QString problem = impl::SearchFilter::FromParams(call.params, filter);
    if (!problem.isEmpty())
        return Fail(ErrorBadRequest, problem);
    QList<const ServiceConversation *> scope;
    const ServiceReply allowed = Scope(call, filter, scope);
    if (!allowed.ok())
        return allowed;

    QList<Hit> hits;
    for (const ServiceConversation *conversation : std::as_const(scope)) {
        for (const ServiceMessage *message : messaging::Visible(*conversation, call.account)) {
            if (filter.Accepts(message->json))
                hits.append(Hit { conversation, message,
                    impl::json::Int64(message->json.value(QStringLiteral("time"))) });
        }
    }
    // Equal times fall back to the higher sid, which keeps pages repeatable: times 500, 500, 400
    // with sids 7, 9, 12 come out as 9, 7, 12.
    std::sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) {
        return a.time != b.time ? a.time > b.time : a.message->sid > b.message->sid;
    });
    QJsonArray page;
    const int size = filter.PageSize();
    // Only the page is turned into JSON; with 120 hits and a page size of 50 the reply holds 50
    // messages and total 120.
    for (qsizetype i = 0; i < hits.size() && i < size; ++i)
        page.append(
            messaging::MessageJson(*hits.at(i).conversation, *hits.at(i).message, call.account));
    return Ok(QJsonObject {
        { QStringLiteral("messages"), page }, { QStringLiteral("total"), double(hits.size()) } });
}

} // namespace

bool HandleSearchRequest(const QString &method, ServiceCall &call, ServiceReply &reply)
{
    if (method != QLatin1String("messages.search"))
        return false;
    reply = Search(call);
    return true;
}

} // namespace ks::chat
