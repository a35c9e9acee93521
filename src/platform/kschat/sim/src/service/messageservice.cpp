/*
 * Keeps the conversations of the simulated service and turns the one stored copy of a message into
 * a separate view for each member. Direction, status, reactions, poll counts and pins are worked
 * out at every call from the members' marks and the message's own maps. AddMessage and
 * CreateConversation change the state first and only then append pushes to the caller's list,
 * because the pushed JSON is built from that state. Roles sit in ServiceState::chats and messages
 * in ServiceState::messaging under the same id, so a change to one often needs its counterpart in
 * the other.
 */
#include "service/messageservice.h"

#include "impl/messagejson.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>

namespace ks::chat {

QString ServiceMessaging::FilePath(qint64 id)
{
    // The directory is made at the first request for a path. QTemporaryDir deletes it with its
    // contents once the last shared pointer to it goes, so a returned path is of use only while
    // folder is held.
    if (!folder)
        folder = std::make_shared<QTemporaryDir>();
    // Files are named by the service's own numeric id, never by a sender's name.
    return folder->filePath(QStringLiteral("file-") + QString::number(id));
}

namespace messaging {

ServiceConversation *FindConversation(ServiceState &state, const QString &chat)
{
    // The result points into the map, so writes through it change the stored conversation. It must
    // not be used after that entry is removed; null means the id is unknown.
    auto it = state.messaging.conversations.find(chat);
    return it == state.messaging.conversations.end() ? nullptr : &*it;
}

bool IsMember(const ServiceState &state, const QString &chat, const QString &account)
{
    // value() gives an empty chat for an unknown id, so the answer is false and no entry is
    // created.
    return state.chats.value(chat).roles.contains(account);
}

QString RoleOf(const ServiceState &state, const QString &chat, const QString &account)
{
    // An empty string comes back both for an unknown chat and for an account without a role in it.
    return state.chats.value(chat).roles.value(account);
}

QList<const ServiceMessage *> Visible(
    const ServiceConversation &conversation, const QString &viewer)
{
    // Membership is not tested here: an account without a state of its own gets the default one,
    // which hides nothing. The returned pointers lead into conversation.messages and may dangle
    // once that list is changed.
    const ServiceMemberState member = conversation.members.value(viewer);
    QList<const ServiceMessage *> visible;
    for (const ServiceMessage &message : conversation.messages) {
        if (!member.hidden.contains(message.sid))
            visible.append(&message);
    }
    return visible;
}

int UnreadCount(const ServiceConversation &conversation, const QString &viewer)
{
    // With lastRead 10 and sids 9, 11 (the viewer's own), 12 (type 13) and 14 (type 1), the walk
    // counts 14, passes over 12 and 11, and stops at 9, giving 1.
    const ServiceMemberState member = conversation.members.value(viewer);
    int count = 0;
    // Messages are in ascending sid: only the tail after the read mark is looked at, so a
    // long chat costs no more per message than a short one.
    for (auto it = conversation.messages.crbegin(); it != conversation.messages.crend(); ++it) {
        if (it->sid <= member.lastRead)
            break;
        // These are passed over rather than ending the walk, since older messages behind them may
        // still be unread.
        if (it->sender == viewer || member.hidden.contains(it->sid))
            continue;
        // A message without a type reads as 0 and therefore counts.
        const int type = it->json.value(QStringLiteral("type")).toInt();
        if (type != 13 && type != 14)
            ++count;
    }
    return count;
}

QJsonObject MessageJson(
    const ServiceConversation &conversation, const ServiceMessage &message, const QString &viewer)
{
    QJsonObject json = message.json;
    const bool outgoing = json.value(QStringLiteral("sender")).toString() == viewer;
    json.insert(QStringLiteral("outgoing"), outgoing);
    // The status of an outgoing message climbs from 3 to 4 when another member's device has it and
    // to 5 when another member has read it; one reader is enough. For sid 20, a member with
    // delivered 20 and read 15 gives 4, and a next one with read 25 gives 5, which qMax keeps from
    // falling back.
    int status = 3;
    if (outgoing) {
        for (auto it = conversation.members.cbegin(); it != conversation.members.cend(); ++it) {
            // AddMessage moves the sender's own read mark to the new sid, so counting it would
            // show every message as read at once.
            if (it.key() == viewer)
                continue;
            if (it->lastRead >= message.sid)
                status = 5;
            else if (it->lastDelivered >= message.sid)
                status = qMax(status, 4);
        }
    } else {
        // An incoming message is at least 4, as the viewer is being handed it.
        status = conversation.members.value(viewer).lastRead >= message.sid ? 5 : 4;
    }
    json.insert(QStringLiteral("status"), status);
    if (!outgoing)
        json.remove(QStringLiteral("localId"));
    // The quote is stored as its author sent it: whose it is depends on the viewer too.
    if (json.contains(QStringLiteral("reply"))) {
        QJsonObject reply = json.value(QStringLiteral("reply")).toObject();
        reply.insert(
            QStringLiteral("outgoing"), reply.value(QStringLiteral("sender")).toString() == viewer);
        json.insert(QStringLiteral("reply"), reply);
    }
    QJsonArray reactions;
    for (auto it = message.reactions.cbegin(); it != message.reactions.cend(); ++it) {
        // An emoji whose list of accounts has become empty would otherwise appear with a count of
        // 0.
        if (!it->isEmpty())
            reactions.append(QJsonObject { { QStringLiteral("emoji"), it.key() },
                { QStringLiteral("count"), int(it->size()) },
                { QStringLiteral("mine"), it->contains(viewer) } });
    }
    if (!reactions.isEmpty())
        json.insert(QStringLiteral("reactions"), reactions);
    if (conversation.pins.contains(message.sid))
        json.insert(QStringLiteral("pinned"), true);
    // The option's position in the payload is its key in votes. With three options and votes {0:
    // [a, b], 2: [a]}, the counts are 2, 0 and 1, and voted is 3: it adds up choices, not people.
    // Without votes the payload stays as it was stored.
    if (!message.votes.isEmpty()) {
        QJsonObject payload = json.value(QStringLiteral("payload")).toObject();
        QJsonArray options = payload.value(QStringLiteral("options")).toArray();
        int voted = 0;
        for (int i = 0; i < options.size(); ++i) {
            QJsonObject option = options.at(i).toObject();
            const QStringList voters = message.votes.value(i);
            option.insert(QStringLiteral("votes"), int(voters.size()));
            option.insert(QStringLiteral("mine"), voters.contains(viewer));
            voted += int(voters.size());
            options.replace(i, option);
        }
        payload.insert(QStringLiteral("options"), options);
        payload.insert(QStringLiteral("voted"), voted);
        json.insert(QStringLiteral("payload"), payload);
    }
    return json;
}

QJsonObject ConversationJson(
    const ServiceState &state, const ServiceConversation &conversation, const QString &viewer)
{
    const ServiceChat chat = state.chats.value(conversation.account);
    const ServiceMemberState own = conversation.members.value(viewer);
    QJsonArray members;
    for (auto it = chat.roles.cbegin(); it != chat.roles.cend(); ++it) {
        // The list follows the current roles, so an account that left is absent even though its
        // marks remain in conversation.members. Sids travel as text because a JSON number held as
        // a double is exact only up to 2^53.
        members.append(QJsonObject { { QStringLiteral("account"), it.key() },
            { QStringLiteral("role"), it.value() }, { QStringLiteral("active"), true },
            { QStringLiteral("lastRead"),
                QString::number(conversation.members.value(it.key()).lastRead) } });
    }
    QJsonArray pins;
    for (qint64 sid : conversation.pins)
        pins.append(QString::number(sid));
    QJsonObject json { { QStringLiteral("account"), conversation.account },
        { QStringLiteral("kind"), conversation.kind },
        { QStringLiteral("channel"), conversation.channel },
        { QStringLiteral("openChannel"), conversation.openChannel },
        { QStringLiteral("public"), conversation.isPublic },
        { QStringLiteral("showHistory"), conversation.showHistory },
        { QStringLiteral("topic"), conversation.topic },
        { QStringLiteral("description"), conversation.description },
        { QStringLiteral("number"), conversation.number },
        { QStringLiteral("avatarId"), conversation.avatarId },
        { QStringLiteral("vcsLink"), conversation.vcsLink },
        { QStringLiteral("created"), double(conversation.created) },
        { QStringLiteral("treatmentState"), conversation.treatmentState },
        { QStringLiteral("membershipState"), chat.roles.contains(viewer) ? 1 : 0 },
        { QStringLiteral("members"), members }, { QStringLiteral("pins"), pins },
        { QStringLiteral("muted"), own.muted },
        { QStringLiteral("mentionsMuted"), own.mentionsMuted },
        { QStringLiteral("repliesMuted"), own.repliesMuted },
        { QStringLiteral("pinned"), own.pinned }, { QStringLiteral("pinOrder"), own.pinOrder },
        { QStringLiteral("unread"), UnreadCount(conversation, viewer) } };
    // Only managers see the join link.
    const QString role = chat.roles.value(viewer);
    if (role == QLatin1String("owner") || role == QLatin1String("admin"))
        json.insert(QStringLiteral("joinLink"), conversation.joinLink);
    if (!conversation.conference.isEmpty())
        json.insert(QStringLiteral("conference"), conversation.conference);
    if (!conversation.guestAccount.isEmpty())
        json.insert(QStringLiteral("guest"),
            QJsonObject { { QStringLiteral("account"), conversation.guestAccount },
                { QStringLiteral("source"), conversation.guestSource } });
    // The newest message not hidden from this viewer is taken, so members may get different ones;
    // if there is none, the key is left out.
    for (auto it = conversation.messages.crbegin(); it != conversation.messages.crend(); ++it) {
        if (!own.hidden.contains(it->sid)) {
            json.insert(QStringLiteral("lastMessage"), MessageJson(conversation, *it, viewer));
            break;
        }
    }
    return json;
}

void PushToMembers(const ServiceState &state, const ServiceConversation &conversation,
    QList<ServicePush> &pushes, const std::function<QJsonObject(const QString &)> &make,
    const QString &skip)
{
    const QStringList accounts = state.chats.value(conversation.account).roles.keys();
    for (const QString &account : accounts) {
        // make runs right here, once per recipient, so the state must already hold the change
        // being announced.
        if (account != skip)
            pushes.append(ServicePush { account, make(account) });
    }
}

void PushMessageChanged(const ServiceState &state, const ServiceConversation &conversation,
    const ServiceMessage &message, QList<ServicePush> &pushes)
{
    PushToMembers(state, conversation, pushes, [&](const QString &viewer) {
        return QJsonObject { { QStringLiteral("kind"), QStringLiteral("message.changed") },
            { QStringLiteral("chat"), conversation.account },
            { QStringLiteral("message"), MessageJson(conversation, message, viewer) } };
    });
}

void PushReadMarks(const ServiceState &state, const ServiceConversation &conversation,
    const QString &account, QList<ServicePush> &pushes)
{
    // The marks belong to account, while the unread count below is that of each recipient.
    const ServiceMemberState member = conversation.members.value(account);
    PushToMembers(state, conversation, pushes, [&](const QString &viewer) {
        return QJsonObject { { QStringLiteral("kind"), QStringLiteral("chat.read") },
            { QStringLiteral("chat"), conversation.account },
            { QStringLiteral("account"), account },
            { QStringLiteral("read"), QString::number(member.lastRead) },
            { QStringLiteral("delivered"), QString::number(member.lastDelivered) },
            { QStringLiteral("unread"), UnreadCount(conversation, viewer) } };
    });
}

qint64 AddMessage(ServiceState &state, ServiceConversation &conversation, QJsonObject json,
    QList<ServicePush> &pushes)
{
    ServiceMessage message;
    // The new sid must exceed those already stored: the message goes to the end of the list, and
    // UnreadCount stops at the first sid not above the read mark.
    message.sid = state.NewId().toLongLong();
    json.insert(QStringLiteral("sid"), QString::number(message.sid));
    json.insert(QStringLiteral("chat"), conversation.account);
    // A positive time given by the caller is kept, so times need not follow the order of the sids.
    if (impl::json::Int64(json.value(QStringLiteral("time"))) <= 0)
        json.insert(QStringLiteral("time"), double(QDateTime::currentMSecsSinceEpoch()));
    // Direction and status depend on the viewer; MessageJson sets them anew for each one.
    json.remove(QStringLiteral("outgoing"));
    json.remove(QStringLiteral("status"));
    json.remove(QStringLiteral("local"));
    message.json = json;
    const QString sender = json.value(QStringLiteral("sender")).toString();
    message.sender = sender;
    ServiceMemberState &own = conversation.members[sender];
    own.lastRead = qMax(own.lastRead, message.sid);
    own.lastDelivered = qMax(own.lastDelivered, message.sid);
    // Members with a live connection have it on a device at once.
    const QStringList connected = state.tokens.values();
    for (const QString &account : state.chats.value(conversation.account).roles.keys()) {
        if (account != sender && connected.contains(account))
            conversation.members[account].lastDelivered = message.sid;
    }
    // The message has to be in the list before the pushes are made, or the unread counts in them
    // would miss it.
    conversation.messages.append(message);
    state.chats[conversation.account].senders.insert(QString::number(message.sid), sender);
    PushToMembers(state, conversation, pushes, [&](const QString &viewer) {
        return QJsonObject { { QStringLiteral("kind"), QStringLiteral("message.new") },
            { QStringLiteral("chat"), conversation.account },
            { QStringLiteral("message"), MessageJson(conversation, message, viewer) },
            { QStringLiteral("unread"), UnreadCount(conversation, viewer) } };
    });
    // A message without a sender moved nobody's read mark, so there is none to announce.
    if (!sender.isEmpty())
        PushReadMarks(state, conversation, sender, pushes);
    return message.sid;
}

ServiceConversation &CreateConversation(ServiceState &state, const QString &id, int kind,
    const QMap<QString, QString> &roles, QList<ServicePush> &pushes)
{
    // An existing id is reused: its messages stay, kind and created are overwritten, and the id is
    // not added to order twice.
    ServiceConversation &conversation = state.messaging.conversations[id];
    conversation.account = id;
    conversation.kind = kind;
    conversation.created = QDateTime::currentMSecsSinceEpoch();
    if (!state.messaging.order.contains(id))
        state.messaging.order.append(id);
    ServiceChat &chat = state.chats[id];
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        chat.roles.insert(it.key(), it.value());
        // operator[] is called for its side effect: it creates a default state if there is none
        // and leaves an existing one alone.
        conversation.members[it.key()];
    }
    // The announcement shows the conversation as it stands now. Whatever the caller sets later
    // through the returned reference is not in it.
    PushToMembers(state, conversation, pushes, [&](const QString &viewer) {
        return QJsonObject { { QStringLiteral("kind"), QStringLiteral("chat.created") },
            { QStringLiteral("chat"), ConversationJson(state, conversation, viewer) } };
    });
    return conversation;
}

} // namespace messaging
} // namespace ks::chat
