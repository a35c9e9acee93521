/*
 * Answers the message requests of a chat: reading, sending, changing, pinning, voting and marking
 * as read. HandleMessageRequest is the way in; it finds the conversation and checks membership
 * once, then calls the handler that the table names for the method. Handlers work directly on the
 * stored conversation and append their updates to call.pushes, which the service sends out after
 * the reply. Messages are referred to by sid throughout, and the paging code relies on them lying
 * in ascending sid order.
 */
#include "service/messageservice.h"

#include "impl/messagejson.h"

#include <QtCore/QJsonArray>
#include <QtCore/QRegularExpression>

namespace ks::chat::messaging {

namespace {

using Handler = ServiceReply (*)(ServiceCall &, ServiceConversation &);

// Upper bound for the page size in History and Shared, whatever the client asks for.
const int kMaxPage = 200;
// The chat event's kind that announces a pinned message; its value is the message's id.
const int kEventPinned = 13;

ServiceReply Forbidden()
{
    return Fail(ErrorForbidden, QStringLiteral("not allowed for this member's role"));
}

bool IsManager(const ServiceCall &call, const ServiceConversation &conversation)
{
    // The role is looked up at each call, so a change of role takes effect with the next request.
    const QString role = RoleOf(call.state, conversation.account, call.account);
    return role == QLatin1String("owner") || role == QLatin1String("admin");
}

// Ids are read through the shared 64-bit reader and sent as strings in the updates built here,
// because a JSON number held as a double is exact only up to 2^53.
qint64 Sid(const QJsonValue &value)
{
    return impl::json::Int64(value);
}

// The pointer leads into the conversation's list, so it must not be kept across a call that adds
// messages; Send looks its new message up by sid after AddMessage. Returns null for an unknown
// sid.
ServiceMessage *FindMessage(ServiceConversation &conversation, qint64 sid)
{
    for (ServiceMessage &message : conversation.messages) {
        if (message.sid == sid)
            return &message;
    }
    return nullptr;
}

// Keeps the order of the list it is given and builds each message for the account that asks.
QJsonArray Page(const ServiceCall &call, const ServiceConversation &conversation,
    const QList<const ServiceMessage *> &messages)
{
    QJsonArray page;
    for (const ServiceMessage *message : messages)
        page.append(MessageJson(conversation, *message, call.account));
    return page;
}

// A page of history: count messages before "before" (0: the newest), after "after", or
// around "around".
ServiceReply History(ServiceCall &call, ServiceConversation &conversation)
{
    // A missing count means 30; 0 becomes 1 and 1000 becomes 200.
    const int count = qBound(1, call.params.value(QStringLiteral("count")).toInt(30), kMaxPage);
    const qint64 before = Sid(call.params.value(QStringLiteral("before")));
    const qint64 around = Sid(call.params.value(QStringLiteral("around")));
    const qint64 after = Sid(call.params.value(QStringLiteral("after")));
    const qint64 since = impl::json::Int64(call.params.value(QStringLiteral("since")));
    // The page is cut from what this account can see, so the positions and both "has" flags below
    // refer to that list and not to the stored one.
    const QList<const ServiceMessage *> visible = Visible(conversation, call.account);
    // The page is the half-open range from first to end. The blocks below overwrite it in turn, so
    // "after" wins over "around", and "around" over "before". With sids 10, 20, 30, 40, 50, count
    // 2 and "before" 40, end becomes 3 and first 1, which gives 20 and 30.
    qsizetype end = visible.size();
    if (before > 0) {
        end = 0;
        while (end < visible.size() && visible.at(end)->sid < before)
            ++end;
    }
    qsizetype first = qMax<qsizetype>(0, end - count);
    if (around > 0) {
        qsizetype at = 0;
        while (at < visible.size() && visible.at(at)->sid < around)
            ++at;
        // Half the page lies before the wanted message. With the sids above, count 3 and "around"
        // 30, at is 2, first is 1 and end is 4: 20, 30, 40. Close to the start, first stops at 0
        // and the page reaches further forward instead.
        first = qMax<qsizetype>(0, at - count / 2);
        end = qMin<qsizetype>(visible.size(), first + count);
    }
    if (after > 0) {
        first = 0;
        // Skips the named message too, so a client can pass the last sid it has: "after" 20 with
        // count 2 gives 30 and 40.
        while (first < visible.size() && visible.at(first)->sid <= after)
            ++first;
        end = qMin<qsizetype>(visible.size(), first + count);
    }
    if (since > 0) {
        // Starts again from the end chosen above and walks back while messages are recent enough,
        // so time and not count sets the length. With times 100, 200, 300 and "since" 200, first
        // stops at 1. When nothing is recent enough the page is empty.
        first = end;
        while (first > 0 &&
            impl::json::Int64(visible.at(first - 1)->json.value(QStringLiteral("time"))) >= since)
            --first;
    }
    return Ok(QJsonObject {
        { QStringLiteral("messages"), Page(call, conversation, visible.mid(first, end - first)) },
        { QStringLiteral("hasMore"), first > 0 },
        { QStringLiteral("hasNewer"), end < visible.size() } });
}

ServiceReply Get(ServiceCall &call, ServiceConversation &conversation)
{
    QList<const ServiceMessage *> found;
    const QList<const ServiceMessage *> visible = Visible(conversation, call.account);
    // The answer follows the order of the requested sids. Those that are unknown or not visible to
    // the account are left out without an error.
    for (const QJsonValue &value : call.params.value(QStringLiteral("sids")).toArray()) {
        for (const ServiceMessage *message : visible) {
            if (message->sid == Sid(value))
                found.append(message);
        }
    }
    return Ok(QJsonObject { { QStringLiteral("messages"), Page(call, conversation, found) } });
}

// Fills a file message's payload from the file the sender uploaded; the sender's own
// name, size and type are not taken on trust.
bool AttachFile(ServiceCall &call, QJsonObject &payload)
{
    const qint64 id = impl::json::Int64(payload.value(QStringLiteral("fileId")));
    const auto file = call.state.messaging.files.constFind(id);
    // Only the uploader may send a file. The check stands before any insert, so a refused payload
    // is left as it was.
    if (file == call.state.messaging.files.constEnd() || file->owner != call.account)
        return false;
    payload.insert(QStringLiteral("name"), file->name);
    payload.insert(QStringLiteral("size"), double(file->size));
    payload.insert(QStringLiteral("mime"), file->mime);
    return true;
}

// Where an SMS or a fax goes: the number the sender chose, else the chat's own (an SMS
// chat), else the outside line of the other person of a one-to-one chat.
QString OutsideNumber(
    const ServiceCall &call, const ServiceConversation &conversation, const QJsonObject &payload)
{
    // Trimmed, so a number made of blanks counts as not chosen.
    const QString chosen = payload.value(QStringLiteral("number")).toString().trimmed();
    if (!chosen.isEmpty())
        return chosen;
    // Covers two cases: a chat with its own number uses it, and a chat that is not one-to-one has
    // no single other person to fall back on. In the second case the result may be empty, which
    // Send refuses.
    if (!conversation.number.isEmpty() || conversation.kind != 2)
        return conversation.number;
    for (auto it = conversation.members.cbegin(); it != conversation.members.cend(); ++it) {
        if (it.key() != call.account)
            return call.state.accounts.value(it.key()).record.number;
    }
    return QString();
}

ServiceReply Send(ServiceCall &call, ServiceConversation &conversation)
{
    const QJsonObject &p = call.params;
    // A request without a type is a text message.
    const int type = p.value(QStringLiteral("type")).toInt(impl::json::TypeText);
    static const QList<int> sendable { impl::json::TypeContact, impl::json::TypeFax,
        impl::json::TypeFile, impl::json::TypeGeo, impl::json::TypeImage, impl::json::TypeSms,
        impl::json::TypeText, impl::json::TypeVideo, impl::json::TypeVoice, impl::json::TypePoll,
        impl::json::TypeVideoCall };
    // Deleted messages and chat events are not in the list; they come about through requests such
    // as Delete and Pin and cannot be sent by a client.
    if (!sendable.contains(type))
        return Fail(ErrorBadRequest, QStringLiteral("this kind of message cannot be sent"));
    if (conversation.channel && !IsManager(call, conversation))
        return Forbidden();
    const QString localId = p.value(QStringLiteral("localId")).toString();
    // A repeated send (its answer was lost) gives the message already made.
    for (const ServiceMessage &message : std::as_const(conversation.messages)) {
        // Both the id and the sender must match, since two people may happen to use the same local
        // id. An empty id never matches, so such messages are always new.
        if (!localId.isEmpty() &&
            message.json.value(QStringLiteral("localId")).toString() == localId &&
            message.json.value(QStringLiteral("sender")).toString() == call.account)
            return Ok(MessageJson(conversation, message, call.account));
    }
    // The sender comes from the signed-in account and not from the parameters, so nobody can write
    // in another's name.
    QJsonObject json { { QStringLiteral("localId"), localId },
        { QStringLiteral("sender"), call.account }, { QStringLiteral("type"), type },
        { QStringLiteral("text"), p.value(QStringLiteral("text")).toString() } };
    for (const char *key : { "mentions", "attributes" }) {
        if (p.contains(QLatin1String(key)))
            json.insert(QLatin1String(key), p.value(QLatin1String(key)));
    }
    QJsonObject payload = p.value(QStringLiteral("payload")).toObject();
    // For file types the payload must name an upload of the caller; its name, size and type are
    // then overwritten from the stored file.
    if (impl::json::IsFileType(type) && !AttachFile(call, payload))
        return Fail(ErrorBadRequest, QStringLiteral("no such file"));
    if (type == impl::json::TypeSms || type == impl::json::TypeFax) {
        const QString number = OutsideNumber(call, conversation, payload);
        if (number.isEmpty())
            return Fail(ErrorBadRequest, QStringLiteral("no number to send to"));
        payload.insert(QStringLiteral("number"), number);
        payload.insert(QStringLiteral("state"), 2);
        // The number is kept on the message itself as well as in the payload.
        json.insert(QStringLiteral("number"), number);
    }
    if (!payload.isEmpty())
        json.insert(QStringLiteral("payload"), payload);
    if (p.contains(QStringLiteral("reply"))) {
        ServiceMessage *quoted = FindMessage(conversation, Sid(p.value(QStringLiteral("reply"))));
        if (!quoted)
            return Fail(ErrorNotFound, QStringLiteral("no such message"));
        QJsonObject reply = quoted->json;
        // The quoted message is stored as a copy without its own quote, which keeps replies from
        // nesting: if B answers A and C answers B, then C holds B but not A.
        reply.remove(QStringLiteral("reply"));
        json.insert(QStringLiteral("reply"), reply);
    }
    // Every check that can refuse the message lies above this call, so a failed send leaves the
    // conversation and the updates untouched.
    const qint64 sid = AddMessage(call.state, conversation, json, call.pushes);
    return Ok(MessageJson(conversation, *FindMessage(conversation, sid), call.account));
}

ServiceReply Forward(ServiceCall &call, ServiceConversation &conversation)
{
    if (conversation.channel && !IsManager(call, conversation))
        return Forbidden();
    const QString fromChat = call.params.value(QStringLiteral("from")).toString();
    ServiceConversation *source = FindConversation(call.state, fromChat);
    // HandleMessageRequest has checked the target chat only, so membership of the source is
    // checked here. A public source can be read without joining, but not forwarded from.
    if (!source || !IsMember(call.state, fromChat, call.account))
        return Fail(ErrorNotFound, QStringLiteral("no such chat"));
    QJsonArray made;
    const QList<const ServiceMessage *> visible = Visible(*source, call.account);
    for (const QJsonValue &value : call.params.value(QStringLiteral("sids")).toArray()) {
        const ServiceMessage *original = nullptr;
        for (const ServiceMessage *message : visible) {
            if (message->sid == Sid(value))
                original = message;
        }
        // A deleted message has nothing left to pass on, so it is treated like an unknown one.
        if (!original ||
            original->json.value(QStringLiteral("type")).toInt() == impl::json::TypeDeleted)
            return Fail(ErrorNotFound, QStringLiteral("no such message"));
        QJsonObject json = original->json;
        // These fields belong to the original in its own chat. Without its local id, the copy also
        // cannot be taken by Send for an earlier message of the same sender.
        for (const char *key : { "sid", "localId", "reply", "edited", "chat", "time" })
            json.remove(QLatin1String(key));
        // The first author is kept through repeated forwarding: a message written by A and
        // forwarded by B still names A when C forwards it from B's copy.
        if (!json.contains(QStringLiteral("forwardFrom")))
            json.insert(
                QStringLiteral("forwardFrom"), original->json.value(QStringLiteral("sender")));
        json.insert(QStringLiteral("sender"), call.account);
        const qint64 sid = AddMessage(call.state, conversation, json, call.pushes);
        made.append(MessageJson(conversation, *FindMessage(conversation, sid), call.account));
    }
    return Ok(QJsonObject { { QStringLiteral("messages"), made } });
}

ServiceReply Edit(ServiceCall &call, ServiceConversation &conversation)
{
    ServiceMessage *message =
        FindMessage(conversation, Sid(call.params.value(QStringLiteral("sid"))));
    // FindMessage also returns messages this member has hidden, so that is checked here. value()
    // reads a copy and adds no member entry.
    if (!message || conversation.members.value(call.account).hidden.contains(message->sid))
        return Fail(ErrorNotFound, QStringLiteral("no such message"));
    // Only the author may edit, whatever role the others have, and a deleted message stays
    // deleted.
    if (message->json.value(QStringLiteral("sender")).toString() != call.account ||
        message->json.value(QStringLiteral("type")).toInt() == impl::json::TypeDeleted)
        return Forbidden();
    message->json.insert(
        QStringLiteral("text"), call.params.value(QStringLiteral("text")).toString());
    // Mentions and attributes are replaced along with the text. When the request leaves them out
    // they become empty lists, so a client must send again those it wants to keep.
    message->json.insert(
        QStringLiteral("mentions"), call.params.value(QStringLiteral("mentions")).toArray());
    message->json.insert(
        QStringLiteral("attributes"), call.params.value(QStringLiteral("attributes")).toArray());
    message->json.insert(QStringLiteral("edited"), true);
    PushMessageChanged(call.state, conversation, *message, call.pushes);
    return Ok(MessageJson(conversation, *message, call.account));
}

ServiceReply Delete(ServiceCall &call, ServiceConversation &conversation)
{
    // Roles are checked where the administrative requests are.
    ServiceReply reply;
    // The verdict is read from the reply, so the returned flag is not needed. This call must come
    // first: nothing below checks the caller's role.
    HandleChatRequest(QStringLiteral("messages.delete"), call, reply);
    if (!reply.ok())
        return reply;
    const bool forEverybody = call.params.value(QStringLiteral("forEverybody")).toBool();
    for (const QJsonValue &value : call.params.value(QStringLiteral("sids")).toArray()) {
        ServiceMessage *message = FindMessage(conversation, Sid(value));
        // Unknown sids are skipped, so one of them does not stop the rest from being deleted.
        if (!message)
            continue;
        if (forEverybody) {
            const QJsonObject old = message->json;
            // The message stays in the list with its sid, sender and time, while text, payload,
            // quote and everything else go. Its place in the history is kept, so paging by sid
            // goes on working.
            message->json =
                QJsonObject { { QStringLiteral("sid"), old.value(QStringLiteral("sid")) },
                    { QStringLiteral("localId"), old.value(QStringLiteral("localId")) },
                    { QStringLiteral("chat"), old.value(QStringLiteral("chat")) },
                    { QStringLiteral("sender"), old.value(QStringLiteral("sender")) },
                    { QStringLiteral("time"), old.value(QStringLiteral("time")) },
                    { QStringLiteral("type"), impl::json::TypeDeleted },
                    { QStringLiteral("deleted"), true } };
            message->reactions.clear();
            // Pin refuses deleted messages, so a pinned one has to leave the list when it is
            // deleted.
            conversation.pins.removeAll(message->sid);
            PushMessageChanged(call.state, conversation, *message, call.pushes);
        } else {
            // Hides the message from this member alone and leaves it unchanged for the others. The
            // update therefore goes only to the caller's account, where it reaches the person's
            // other devices.
            conversation.members[call.account].hidden.insert(message->sid);
            call.pushes.append(ServicePush { call.account,
                QJsonObject { { QStringLiteral("kind"), QStringLiteral("message.removed") },
                    { QStringLiteral("chat"), conversation.account },
                    { QStringLiteral("sid"), QString::number(message->sid) } } });
        }
    }
    return Ok();
}

ServiceReply React(ServiceCall &call, ServiceConversation &conversation)
{
    ServiceMessage *message =
        FindMessage(conversation, Sid(call.params.value(QStringLiteral("sid"))));
    const QString emoji = call.params.value(QStringLiteral("emoji")).toString();
    if (!message || message->json.value(QStringLiteral("type")).toInt() == impl::json::TypeDeleted)
        return Fail(ErrorNotFound, QStringLiteral("no such message"));
    // The size is counted in UTF-16 units, not in visible characters: a plain thumbs-up takes 2,
    // and emoji joined from several parts take more.
    if (emoji.isEmpty() || emoji.size() > 16)
        return Fail(ErrorBadRequest, QStringLiteral("bad reaction"));
    // The index creates an empty entry for a new emoji, which is why an empty list is removed
    // again below.
    QStringList &accounts = message->reactions[emoji];
    // Removed before it is added, so reacting twice with the same emoji still counts once. Other
    // emoji of the same account are not touched.
    accounts.removeAll(call.account);
    if (!call.params.value(QStringLiteral("remove")).toBool())
        accounts.append(call.account);
    // Reactions lists every entry in the map, so an empty one would show up with a count of 0. The
    // accounts reference is no longer valid after the removal.
    if (accounts.isEmpty())
        message->reactions.remove(emoji);
    PushMessageChanged(call.state, conversation, *message, call.pushes);
    return Ok(MessageJson(conversation, *message, call.account));
}

ServiceReply Reactions(ServiceCall &call, ServiceConversation &conversation)
{
    ServiceMessage *message =
        FindMessage(conversation, Sid(call.params.value(QStringLiteral("sid"))));
    if (!message)
        return Fail(ErrorNotFound, QStringLiteral("no such message"));
    QJsonArray reactions;
    // One entry per emoji, in the order of the container; "mine" tells the caller whether its own
    // account is among those listed.
    for (auto it = message->reactions.cbegin(); it != message->reactions.cend(); ++it)
        reactions.append(QJsonObject { { QStringLiteral("emoji"), it.key() },
            { QStringLiteral("count"), int(it->size()) },
            { QStringLiteral("mine"), it->contains(call.account) },
            { QStringLiteral("accounts"), QJsonArray::fromStringList(*it) } });
    return Ok(QJsonObject { { QStringLiteral("reactions"), reactions } });
}

ServiceReply Pin(ServiceCall &call, ServiceConversation &conversation)
{
    // In a group only managers pin; in a one-to-one chat both sides may.
    if (conversation.kind == 1 && !IsManager(call, conversation))
        return Forbidden();
    const bool pin = call.params.value(QStringLiteral("pin")).toBool();
    QList<qint64> sids;
    for (const QJsonValue &value : call.params.value(QStringLiteral("sids")).toArray())
        sids.append(Sid(value));
    // All sids are checked before the first change, so one bad sid refuses the request and leaves
    // the pins as they were.
    for (qint64 sid : std::as_const(sids)) {
        const ServiceMessage *message = FindMessage(conversation, sid);
        if (!message ||
            message->json.value(QStringLiteral("type")).toInt() == impl::json::TypeDeleted)
            return Fail(ErrorNotFound, QStringLiteral("no such message"));
    }
    for (qint64 sid : std::as_const(sids)) {
        // Removing first serves both directions: it unpins, and it keeps a message pinned again
        // from being listed twice. With pins 5 and 9, pinning 9 and 7 gives 5, 9, 7 and after
        // sorting 5, 7, 9.
        conversation.pins.removeAll(sid);
        if (pin)
            conversation.pins.append(sid);
    }
    // Pins are ordered by sid and not by when they were pinned.
    std::sort(conversation.pins.begin(), conversation.pins.end());
    QJsonArray pins;
    for (qint64 sid : std::as_const(conversation.pins))
        pins.append(QString::number(sid));
    // The update carries the full list, so a client replaces its pins instead of merging changes.
    PushToMembers(call.state, conversation, call.pushes, [&](const QString &) {
        return QJsonObject { { QStringLiteral("kind"), QStringLiteral("chat.pins") },
            { QStringLiteral("chat"), conversation.account }, { QStringLiteral("pins"), pins } };
    });
    // One announcement is made however many messages are pinned, and it names the last sid of the
    // request. The check for an empty list protects the last() call. Unpinning is not announced.
    if (pin && call.params.value(QStringLiteral("notify")).toBool() && !sids.isEmpty()) {
        AddMessage(call.state, conversation,
            QJsonObject { { QStringLiteral("sender"), call.account },
                { QStringLiteral("type"), impl::json::TypeChatEvent },
                { QStringLiteral("payload"),
                    QJsonObject { { QStringLiteral("event"), kEventPinned },
                        { QStringLiteral("actor"), call.account },
                        { QStringLiteral("value"), QString::number(sids.last()) } } } },
            call.pushes);
    }
    return Ok(QJsonObject { { QStringLiteral("pins"), pins } });
}

ServiceReply Read(ServiceCall &call, ServiceConversation &conversation)
{
    qint64 sid = Sid(call.params.value(QStringLiteral("sid")));
    // Without a usable sid the newest message is meant. In an empty conversation the sid stays at
    // 0 or below and nothing is marked.
    if (sid <= 0 && !conversation.messages.isEmpty())
        sid = conversation.messages.last().sid;
    ServiceMemberState &own = conversation.members[call.account];
    // The mark only moves forward: with lastRead at 50, a late request for 40 changes nothing and
    // sends no update. The reply still gives the current unread count.
    if (sid > own.lastRead) {
        own.lastRead = sid;
        // What has been read has also been delivered, so this mark must not stay behind.
        own.lastDelivered = qMax(own.lastDelivered, sid);
        PushReadMarks(call.state, conversation, call.account, call.pushes);
    }
    return Ok(
        QJsonObject { { QStringLiteral("unread"), UnreadCount(conversation, call.account) } });
}

ServiceReply Typing(ServiceCall &call, ServiceConversation &conversation)
{
    // Nothing is stored; the state lives only in the update, so a member who is not connected
    // never learns of it.
    const bool typing = call.params.value(QStringLiteral("typing")).toBool();
    PushToMembers(
        call.state, conversation, call.pushes,
        [&](const QString &) {
            return QJsonObject { { QStringLiteral("kind"), QStringLiteral("chat.typing") },
                { QStringLiteral("chat"), conversation.account },
                { QStringLiteral("account"), call.account }, { QStringLiteral("typing"), typing } };
        },
        call.account);
    return Ok();
}

ServiceReply Vote(ServiceCall &call, ServiceConversation &conversation)
{
    ServiceMessage *message =
        FindMessage(conversation, Sid(call.params.value(QStringLiteral("sid"))));
    if (!message || message->json.value(QStringLiteral("type")).toInt() != impl::json::TypePoll)
        return Fail(ErrorNotFound, QStringLiteral("no such poll"));
    // The default of -1 makes a missing option fail the range check; a default of 0 would count as
    // a vote for the first one.
    const int option = call.params.value(QStringLiteral("option")).toInt(-1);
    const int options = message->json.value(QStringLiteral("payload"))
                            .toObject()
                            .value(QStringLiteral("options"))
                            .toArray()
                            .size();
    // Options are numbered from 0, so a poll with three of them takes 0, 1 and 2.
    if (option < 0 || option >= options)
        return Fail(ErrorBadRequest, QStringLiteral("no such option"));
    // Each account has one vote. It is taken out of every option before it is added, so a second
    // vote moves the first, and voting the same way again leaves the count unchanged.
    for (QStringList &voters : message->votes)
        voters.removeAll(call.account);
    message->votes[option].append(call.account);
    PushMessageChanged(call.state, conversation, *message, call.pushes);
    return Ok(MessageJson(conversation, *message, call.account));
}

bool HasLink(const QString &text)
{
    static const QRegularExpression link(
        QStringLiteral("(https?://|www\\.)\\S+"), QRegularExpression::CaseInsensitiveOption);
    return link.match(text).hasMatch();
}

// Files (or messages with links), newest first, older than "before".
ServiceReply Shared(ServiceCall &call, ServiceConversation &conversation)
{
    const bool links = call.params.value(QStringLiteral("links")).toBool();
    const qint64 before = Sid(call.params.value(QStringLiteral("before")));
    const int count = qBound(1, call.params.value(QStringLiteral("count")).toInt(30), kMaxPage);
    QList<const ServiceMessage *> found;
    bool more = false;
    const QList<const ServiceMessage *> visible = Visible(conversation, call.account);
    // Goes backwards because the visible list is oldest first. The last sid of one page can be
    // passed as "before" to get the next.
    for (auto it = visible.crbegin(); it != visible.crend(); ++it) {
        const ServiceMessage *message = *it;
        if (before > 0 && message->sid >= before)
            continue;
        const int type = message->json.value(QStringLiteral("type")).toInt();
        // Link mode looks at the text of any type of message, so a file with a link in its caption
        // can appear in both modes.
        const bool matches = links ? HasLink(message->json.value(QStringLiteral("text")).toString())
                                   : impl::json::IsFileType(type);
        if (!matches)
            continue;
        // The search goes on past a full page until one more match turns up, so hasMore is exact:
        // with count 30, 30 matches give false and 31 give true.
        if (found.size() == count) {
            more = true;
            break;
        }
        found.append(message);
    }
    return Ok(QJsonObject { { QStringLiteral("messages"), Page(call, conversation, found) },
        { QStringLiteral("hasMore"), more } });
}

const QMap<QString, Handler> &Handlers()
{
    // Built on first use and shared afterwards. A method listed here gets the chat lookup and the
    // membership check from HandleMessageRequest. "messages.readAll" and "messages.clean" are
    // absent because they name no single chat.
    static const QMap<QString, Handler> handlers {
        { QStringLiteral("messages.history"), History },
        { QStringLiteral("messages.get"), Get },
        { QStringLiteral("messages.send"), Send },
        { QStringLiteral("messages.forward"), Forward },
        { QStringLiteral("messages.edit"), Edit },
        { QStringLiteral("messages.delete"), Delete },
        { QStringLiteral("messages.react"), React },
        { QStringLiteral("messages.reactions"), Reactions },
        { QStringLiteral("messages.pin"), Pin },
        { QStringLiteral("messages.read"), Read },
        { QStringLiteral("messages.typing"), Typing },
        { QStringLiteral("messages.vote"), Vote },
        { QStringLiteral("messages.shared"), Shared },
    };
    return handlers;
}

ServiceReply ReadAll(ServiceCall &call)
{
    for (const QString &id : std::as_const(call.state.messaging.order)) {
        ServiceConversation *conversation = FindConversation(call.state, id);
        // Chats with nothing unread are passed over, so their members get no needless read marks.
        if (conversation && IsMember(call.state, id, call.account) &&
            UnreadCount(*conversation, call.account) > 0) {
            // The empty parameters make Read take the newest message of each conversation. The
            // list of updates is the caller's own, so the read marks go out with this request.
            ServiceCall one { call.state, call.token, call.account, QJsonObject(), call.pushes };
            Read(one, *conversation);
        }
    }
    return Ok();
}

// The whole message history of the account goes, for the account only: every message of
// its conversations is hidden from it and counts as read; its devices are told.
ServiceReply CleanAll(ServiceCall &call)
{
    for (const QString &id : std::as_const(call.state.messaging.order)) {
        ServiceConversation *conversation = FindConversation(call.state, id);
        if (!conversation || !conversation->members.contains(call.account))
            continue;
        ServiceMemberState &own = conversation->members[call.account];
        // Only messages that exist now are hidden; those that arrive later show up as usual.
        for (const ServiceMessage &message : std::as_const(conversation->messages))
            own.hidden.insert(message.sid);
        // The maximum keeps the mark from moving back. The check for an empty list is needed
        // because last() requires an element.
        if (!conversation->messages.isEmpty())
            own.lastRead = qMax(own.lastRead, conversation->messages.last().sid);
    }
    // One update covers all the chats and goes to the caller's account alone; other members are
    // not told.
    call.pushes.append(ServicePush { call.account,
        QJsonObject { { QStringLiteral("kind"), QStringLiteral("messages.cleaned") } } });
    return Ok();
}

} // namespace

// Returns false when the method is not handled here, so the service asks its next handler. True
// means the reply is filled in, be it a result or an error.
bool HandleMessageRequest(const QString &method, ServiceCall &call, ServiceReply &reply)
{
    if (method == QLatin1String("messages.readAll")) {
        reply = ReadAll(call);
        return true;
    }
    if (method == QLatin1String("messages.clean")) {
        reply = CleanAll(call);
        return true;
    }
    const auto it = Handlers().constFind(method);
    if (it == Handlers().constEnd())
        return false;
    const QString id = call.params.value(QStringLiteral("chat")).toString();
    // The handlers take the conversation by reference, so it has to be found before one is called.
    ServiceConversation *conversation = FindConversation(call.state, id);
    if (!conversation) {
        if (method == QLatin1String("messages.delete"))
            return false; // a chat kept for its roles only
        reply = Fail(ErrorNotFound, QStringLiteral("no such chat"));
        return true;
    }
    // Public chats can be read before joining; everything else needs membership.
    const bool reading =
        method == QLatin1String("messages.history") || method == QLatin1String("messages.get");
    // The exception covers history and get only; someone who has not joined a public chat cannot
    // send, react or vote there.
    if (!IsMember(call.state, id, call.account) && !(reading && conversation->isPublic)) {
        reply = Forbidden();
        return true;
    }
    // Handlers can count on an existing conversation and, apart from the two reading ones, on a
    // caller who is a member. Rules that depend on the role are left to each of them.
    reply = (*it)(call, *conversation);
    return true;
}

} // namespace ks::chat::messaging
