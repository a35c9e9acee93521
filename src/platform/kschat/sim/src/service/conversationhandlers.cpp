/*
 * Answers the "chats." requests on conversations: listing, opening, joining, personal settings and
 * administration. A chat's data lies in two places under one id: state.chats holds the roles,
 * state.messaging the conversation with its messages and per-member state, so code that changes
 * membership has to look after both. HandleConversationRequest tries the role requests first,
 * which go to the chat handlers and are then mirrored into the conversation, and after that the
 * method table. A typical handler finds the chat, checks the caller's right, makes the change,
 * queues pushes and replies with the chat as the caller sees it.
 */
#include "service/messageservice.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

namespace ks::chat::messaging {

namespace {

// These texts must equal the ones in the chat handlers, since both sides read and write the same
// role maps.
const QString kOwner = QStringLiteral("owner");
const QString kAdmin = QStringLiteral("admin");
const QString kMember = QStringLiteral("member");

using Handler = ServiceReply (*)(ServiceCall &);

ServiceReply NotFound()
{
    return Fail(ErrorNotFound, QStringLiteral("no such chat"));
}

ServiceReply Forbidden()
{
    return Fail(ErrorForbidden, QStringLiteral("not allowed for this member's role"));
}

// A missing parameter and one that is not a string both come back empty, which is why callers test
// for an empty text only.
QString Param(const ServiceCall &call, const char *key)
{
    return call.params.value(QLatin1String(key)).toString();
}

ServiceReply ConversationReply(ServiceCall &call, const ServiceConversation &conversation)
{
    return Ok(ConversationJson(call.state, conversation, call.account));
}

/// A push of the chat as the viewer sees it; kind is "chat.created" or "chat.changed".
QJsonObject ChatPush(ServiceCall &call, const char *kind, const ServiceConversation &conversation,
    const QString &viewer)
{
    return QJsonObject { { QStringLiteral("kind"), QLatin1String(kind) },
        { QStringLiteral("chat"), ConversationJson(call.state, conversation, viewer) } };
}

// The chat is rendered anew for each recipient because its JSON depends on who looks at it.
void PushToAll(ServiceCall &call, const char *kind, const ServiceConversation &conversation)
{
    PushToMembers(call.state, conversation, call.pushes,
        [&](const QString &viewer) { return ChatPush(call, kind, conversation, viewer); });
}

void PushChanged(ServiceCall &call, const ServiceConversation &conversation)
{
    PushToAll(call, "chat.changed", conversation);
}

/// The chat the call names, when the caller is a member; otherwise null and the failure.
ServiceConversation *MemberConversation(ServiceCall &call, ServiceReply &failure)
{
    const QString id = Param(call, "chat");
    ServiceConversation *conversation = FindConversation(call.state, id);
    // Existence is checked before membership, so an outsider gets "forbidden" for a chat that
    // exists and "not found" for one that does not.
    if (!conversation) {
        failure = NotFound();
        return nullptr;
    }
    if (!IsMember(call.state, id, call.account)) {
        failure = Forbidden();
        return nullptr;
    }
    return conversation;
}

ServiceReply List(ServiceCall &call)
{
    QJsonArray list;
    // The reply follows messaging.order; an id without a conversation, or one the caller is no
    // member of, is passed over.
    for (const QString &id : std::as_const(call.state.messaging.order)) {
        const ServiceConversation *conversation = FindConversation(call.state, id);
        if (conversation && IsMember(call.state, id, call.account))
            list.append(ConversationJson(call.state, *conversation, call.account));
    }
    return Ok(list);
}

ServiceReply Get(ServiceCall &call)
{
    const QString id = Param(call, "chat");
    const ServiceConversation *conversation = FindConversation(call.state, id);
    if (!conversation)
        return NotFound();
    // Public chats can be looked at before joining.
    if (!IsMember(call.state, id, call.account) && !conversation->isPublic)
        return Forbidden();
    return ConversationReply(call, *conversation);
}

ServiceReply Create(ServiceCall &call)
{
    QMap<QString, QString> roles { { call.account, kOwner } };
    for (const QJsonValue &value : call.params.value(QStringLiteral("members")).toArray()) {
        const QString account = value.toString();
        // One unknown account refuses the whole request, and nothing has been created at this
        // point.
        if (!call.state.users.contains(account) && !call.state.accounts.contains(account))
            return Fail(ErrorBadRequest, QStringLiteral("unknown member"));
        // Callers who list themselves among the members must not lose the owner role set above. An
        // account listed twice does no harm, as the map holds it once.
        if (account != call.account)
            roles.insert(account, kMember);
    }
    // The client may name the new chat so that it can show it at once.
    static const QRegularExpression form(QStringLiteral("^c-[A-Za-z0-9-]{1,64}$"));
    // A proposed id that is malformed or already in use is no error; the service replaces it with
    // its own. "c-abc-1" is kept if free, while "abc" is replaced because the prefix is missing.
    // Both maps are searched, as the id has to be new in each.
    QString id = Param(call, "id");
    if (!form.match(id).hasMatch() || call.state.chats.contains(id) ||
        call.state.messaging.conversations.contains(id))
        id = QStringLiteral("c-") + call.state.NewId();
    QList<ServicePush> early; // announced below, once the fields are set
    ServiceConversation &conversation = CreateConversation(call.state, id, 1, roles, early);
    conversation.topic = Param(call, "topic");
    conversation.description = Param(call, "description");
    conversation.isPublic = call.params.value(QStringLiteral("public")).toBool();
    conversation.channel = call.params.value(QStringLiteral("channel")).toBool();
    // A channel is open unless the request says "closed"; for a chat that is no channel this stays
    // false whatever was sent.
    conversation.openChannel =
        conversation.channel && !call.params.value(QStringLiteral("closed")).toBool();
    PushToAll(call, "chat.created", conversation);
    return ConversationReply(call, conversation);
}

ServiceReply Direct(ServiceCall &call)
{
    const QString other = Param(call, "account");
    // Callers may name themselves. The pair then holds the same account twice and the role map
    // ends up with a single entry.
    if (other.isEmpty() || (!call.state.users.contains(other) && other != call.account))
        return Fail(ErrorNotFound, QStringLiteral("no such user"));
    // One chat per pair, whoever asks first.
    QStringList pair { call.account, other };
    // Sorting makes the id independent of who asks: a request from "b" for "a" and one from "a"
    // for "b" both lead to "p-a~b".
    pair.sort();
    const QString id = QStringLiteral("p-") + pair.join(QLatin1Char('~'));
    if (ServiceConversation *existing = FindConversation(call.state, id))
        return ConversationReply(call, *existing);
    // Both sides are plain members, so a direct chat has no owner.
    QMap<QString, QString> roles { { call.account, kMember }, { other, kMember } };
    QList<ServicePush> ignored; // the other side learns of the chat with its first message
    ServiceConversation &conversation = CreateConversation(call.state, id, 2, roles, ignored);
    call.pushes.append(
        ServicePush { call.account, ChatPush(call, "chat.created", conversation, call.account) });
    return ConversationReply(call, conversation);
}

ServiceReply Sms(ServiceCall &call)
{
    QString number = Param(call, "number");
    // Reduces the number to digits and plus signs, so that different spellings lead to the same
    // chat: "12-34 5" and "(12) 345" both become "12345".
    number.remove(QRegularExpression(QStringLiteral("[^0-9+]")));
    // The length is measured after the reduction: "a1b2" leaves two characters and is refused.
    if (number.size() < 3)
        return Fail(ErrorBadRequest, QStringLiteral("bad number"));
    // The account is part of the id, so two accounts writing to the same number have separate
    // chats.
    const QString id = QStringLiteral("sms-") + call.account + QLatin1Char('~') + number;
    if (ServiceConversation *existing = FindConversation(call.state, id))
        return ConversationReply(call, *existing);
    // Pushes made during creation are dropped; the caller learns of the new chat from the reply
    // alone.
    QList<ServicePush> ignored;
    ServiceConversation &conversation =
        CreateConversation(call.state, id, 3, { { call.account, kMember } }, ignored);
    conversation.number = number;
    return ConversationReply(call, conversation);
}

ServiceReply Settings(ServiceCall &call)
{
    ServiceReply failure;
    ServiceConversation *conversation = MemberConversation(call, failure);
    if (!conversation)
        return failure;
    // These settings belong to the caller's own member state, not to the chat, which is why the
    // push below goes to the caller's account only.
    ServiceMemberState &own = conversation->members[call.account];
    const QJsonObject &p = call.params;
    // Each field is applied only if the request contains it, so that a missing one is not read as
    // false or 0. A request with just "pinned" leaves the muting as it was.
    if (p.contains(QStringLiteral("muted")))
        own.muted = p.value(QStringLiteral("muted")).toBool();
    if (p.contains(QStringLiteral("mentionsMuted")))
        own.mentionsMuted = p.value(QStringLiteral("mentionsMuted")).toBool();
    if (p.contains(QStringLiteral("repliesMuted")))
        own.repliesMuted = p.value(QStringLiteral("repliesMuted")).toBool();
    if (p.contains(QStringLiteral("pinned")))
        own.pinned = p.value(QStringLiteral("pinned")).toBool();
    if (p.contains(QStringLiteral("pinOrder")))
        own.pinOrder = p.value(QStringLiteral("pinOrder")).toInt();
    // The user's other devices follow.
    call.pushes.append(
        ServicePush { call.account, ChatPush(call, "chat.changed", *conversation, call.account) });
    return ConversationReply(call, *conversation);
}

// Shared last step of both ways to join; the callers have already decided that the account may
// enter. Joining a chat one is already in changes nothing and only returns the chat, so the read
// mark and hidden messages are preserved.
ServiceReply JoinConversation(ServiceCall &call, ServiceConversation &conversation)
{
    ServiceChat &chat = call.state.chats[conversation.account];
    if (!chat.roles.contains(call.account)) {
        // Membership needs both entries: the role in state.chats and the member state in the
        // conversation, which the next line creates.
        chat.roles.insert(call.account, kMember);
        ServiceMemberState &own = conversation.members[call.account];
        // Without earlier history, a newcomer starts at the newest message.
        if (!conversation.showHistory && !conversation.messages.isEmpty()) {
            // Hides the messages by id as they are at this moment. Of three messages present now
            // all three are hidden, and a fourth sent later is visible.
            for (const ServiceMessage &message : std::as_const(conversation.messages))
                own.hidden.insert(message.sid);
        }
        // The read mark goes to the newest message even if the earlier history is shown.
        if (!conversation.messages.isEmpty())
            own.lastRead = conversation.messages.last().sid;
        PushChanged(call, conversation);
    }
    return ConversationReply(call, conversation);
}

ServiceReply Join(ServiceCall &call)
{
    ServiceConversation *conversation = FindConversation(call.state, Param(call, "chat"));
    if (!conversation)
        return NotFound();
    if (!conversation->isPublic && !conversation->members.contains(call.account))
        return Forbidden();
    return JoinConversation(call, *conversation);
}

ServiceReply JoinByLink(ServiceCall &call)
{
    // An unknown link gives an empty chat id.
    const QString chat = call.state.messaging.joinLinks.value(Param(call, "link"));
    ServiceConversation *conversation = FindConversation(call.state, chat);
    // The map entry alone is not enough: the link must also be the one the chat currently has.
    // Unlike Join, this way in does not ask whether the chat is public.
    if (!conversation || conversation->joinLink != Param(call, "link"))
        return Fail(ErrorNotFound, QStringLiteral("the link is not valid"));
    return JoinConversation(call, *conversation);
}

/// The multi-user chat the call names, when the caller owns or administers it; otherwise
/// null and the failure.
ServiceConversation *AdministeredConversation(ServiceCall &call, ServiceReply &failure)
{
    const QString id = Param(call, "chat");
    ServiceConversation *conversation = FindConversation(call.state, id);
    if (!conversation) {
        failure = NotFound();
        return nullptr;
    }
    const QString role = RoleOf(call.state, id, call.account);
    // Direct chats are created as kind 2 and SMS chats as kind 3, so both are refused here
    // whatever the caller's role.
    if (conversation->kind != 1 || (role != kOwner && role != kAdmin)) {
        failure = Forbidden();
        return nullptr;
    }
    return conversation;
}

ServiceReply CreateJoinLink(ServiceCall &call)
{
    const QString id = Param(call, "chat");
    ServiceReply failure;
    ServiceConversation *conversation = AdministeredConversation(call, failure);
    if (!conversation)
        return failure;
    // The former link is dropped first, while joinLink still holds it as the key. A chat thus has
    // one valid link at most, and making a new one ends the old.
    call.state.messaging.joinLinks.remove(conversation->joinLink);
    conversation->joinLink = call.state.joinLinkBase + QUuid::createUuid().toString(QUuid::Id128);
    // JoinByLink needs both sides, the map from link to chat and the chat's own joinLink, so they
    // have to be set together.
    call.state.messaging.joinLinks.insert(conversation->joinLink, id);
    PushChanged(call, *conversation);
    return Ok(QJsonObject { { QStringLiteral("link"), conversation->joinLink } });
}

/// Applies an owner's or administrator's change to the chat and tells its members.
template<typename Change>
ServiceReply Administer(ServiceCall &call, Change change)
{
    ServiceReply failure;
    ServiceConversation *conversation = AdministeredConversation(call, failure);
    if (!conversation)
        return failure;
    // Runs only after the caller's right is established, and before the push, so that members
    // receive the chat as changed.
    change(*conversation);
    PushChanged(call, *conversation);
    return ConversationReply(call, *conversation);
}

ServiceReply ShowHistory(ServiceCall &call)
{
    return Administer(call, [&](ServiceConversation &conversation) {
        // Sets only the flag, which is read when somebody joins or is added. Messages already
        // hidden from a member stay hidden when it is turned on. A missing "show" counts as false.
        conversation.showHistory = call.params.value(QStringLiteral("show")).toBool();
    });
}

ServiceReply EditChat(ServiceCall &call)
{
    const QJsonObject &p = call.params;
    const QString topic = p.value(QStringLiteral("topic")).toString().trimmed();
    // A topic that is sent but blank, such as three spaces, is refused before any field is
    // changed; a topic not sent at all leaves the present one.
    if (p.contains(QStringLiteral("topic")) && topic.isEmpty())
        return Fail(ErrorBadRequest, QStringLiteral("empty title"));
    return Administer(call, [&](ServiceConversation &conversation) {
        if (!topic.isEmpty())
            conversation.topic = topic;
        // Unlike the topic, the description may be set to an empty text.
        if (p.contains(QStringLiteral("description")))
            conversation.description = p.value(QStringLiteral("description")).toString().trimmed();
        if (p.contains(QStringLiteral("public")))
            conversation.isPublic = p.value(QStringLiteral("public")).toBool();
        // Ignored unless the chat is a channel, in line with Create, where openChannel is never
        // true for other chats.
        if (p.contains(QStringLiteral("closed")) && conversation.channel)
            conversation.openChannel = !p.value(QStringLiteral("closed")).toBool();
    });
}

ServiceReply RemoveChatAvatar(ServiceCall &call)
{
    return Administer(call, [&](ServiceConversation &conversation) {
        // The picture has to go before the id is cleared, as the id is its key.
        call.state.avatars.remove(conversation.avatarId);
        conversation.avatarId.clear();
    });
}

ServiceReply TakeOver(ServiceCall &call)
{
    const QString id = Param(call, "chat");
    ServiceConversation *conversation = FindConversation(call.state, id);
    if (!conversation || conversation->kind != 4)
        return NotFound();
    // State 1 marks an inquiry as taken, and it is set below. Once taken, a second request is
    // refused even for the one who took it; a caller who is no member gets the same answer.
    if (conversation->treatmentState == 1 || !IsMember(call.state, id, call.account))
        return Fail(ErrorForbidden, QStringLiteral("already taken"));
    // The inquiry becomes the taker's alone: the other operators lose it.
    conversation->treatmentState = 1;
    QMap<QString, QString> &roles = call.state.chats[id].roles;
    // The former members are copied out first, because roles is the live map and the next line
    // replaces it. They are needed afterwards to tell each of the others that the chat is gone for
    // them.
    const QStringList others = roles.keys();
    roles = { { call.account, kOwner } };
    for (const QString &other : others) {
        if (other != call.account)
            call.pushes.append(ServicePush { other,
                QJsonObject { { QStringLiteral("kind"), QStringLiteral("chat.deleted") },
                    { QStringLiteral("chat"), id } } });
    }
    // By now the taker is the only account left in roles.
    PushChanged(call, *conversation);
    return ConversationReply(call, *conversation);
}

ServiceReply VcsLink(ServiceCall &call)
{
    ServiceReply failure;
    ServiceConversation *conversation = MemberConversation(call, failure);
    if (!conversation)
        return failure;
    // The link is made on the first request and then kept, so all members who ask receive the same
    // one.
    if (conversation->vcsLink.isEmpty())
        conversation->vcsLink = QStringLiteral("https://vcs.invalid/room/") + call.state.NewId();
    PushChanged(call, *conversation);
    return Ok(QJsonObject { { QStringLiteral("link"), conversation->vcsLink } });
}

ServiceReply VcsInvite(ServiceCall &call)
{
    ServiceReply failure;
    ServiceConversation *conversation = MemberConversation(call, failure);
    if (!conversation)
        return failure;
    if (Param(call, "token").isEmpty())
        return Forbidden();
    QJsonObject event { { QStringLiteral("sender"), call.account }, { QStringLiteral("type"), 14 },
        { QStringLiteral("payload"),
            QJsonObject { { QStringLiteral("event"), 15 },
                { QStringLiteral("actor"), call.account },
                { QStringLiteral("accessKey"), Param(call, "accessKey") } } } };
    // The invitation is an ordinary message of the chat. AddMessage receives the push list, so
    // this handler queues nothing itself, and the reply carries no data.
    AddMessage(call.state, *conversation, event, call.pushes);
    return Ok();
}

// The chat's picture is set by its owner or an admin, from an upload of their own.
ServiceReply CommitAvatar(ServiceCall &call)
{
    const auto upload = call.state.uploads.constFind(Param(call, "upload"));
    // An upload of another account gets the same answer as one that does not exist.
    if (upload == call.state.uploads.constEnd() || upload->account != call.account)
        return Fail(ErrorNotFound, QStringLiteral("no such upload"));
    const QString id = Param(call, "chat");
    ServiceConversation *conversation = FindConversation(call.state, id);
    if (!conversation)
        return NotFound();
    const QString role = RoleOf(call.state, id, call.account);
    if (role != kOwner && role != kAdmin)
        return Forbidden();
    // The bytes are taken before the upload is removed, since the removal ends the iterator. The
    // checks above leave the upload in place, so a refused request can be repeated with it; from
    // here on it is used up, even if it turns out to be empty.
    const QByteArray data = upload->data;
    call.state.uploads.remove(upload.key());
    if (data.isEmpty())
        return Fail(ErrorBadRequest, QStringLiteral("empty avatar"));
    // Every picture gets a new random id and the former picture is dropped, so a changed avatarId
    // always means a new picture and the old bytes do not pile up.
    call.state.avatars.remove(conversation->avatarId);
    conversation->avatarId = QUuid::createUuid().toString(QUuid::Id128);
    call.state.avatars.insert(conversation->avatarId, data);
    PushChanged(call, *conversation);
    return ConversationReply(call, *conversation);
}

// Maps method names to their handlers; the table is built on first use. The four role requests
// must stay out of it, because HandleAdministration claims them before it is consulted.
const QMap<QString, Handler> &Handlers()
{
    static const QMap<QString, Handler> handlers {
        { QStringLiteral("chats.list"), List },
        { QStringLiteral("chats.get"), Get },
        { QStringLiteral("chats.create"), Create },
        { QStringLiteral("chats.direct"), Direct },
        { QStringLiteral("chats.sms"), Sms },
        { QStringLiteral("chats.settings"), Settings },
        { QStringLiteral("chats.join"), Join },
        { QStringLiteral("chats.joinByLink"), JoinByLink },
        { QStringLiteral("chats.joinLink"), CreateJoinLink },
        { QStringLiteral("chats.takeOver"), TakeOver },
        { QStringLiteral("chats.showHistory"), ShowHistory },
        { QStringLiteral("chats.vcsLink"), VcsLink },
        { QStringLiteral("chats.vcsInvite"), VcsInvite },
        { QStringLiteral("chats.avatar.commit"), CommitAvatar },
        { QStringLiteral("chats.edit"), EditChat },
        { QStringLiteral("chats.avatar.remove"), RemoveChatAvatar },
    };
    return handlers;
}

// The administrative requests are checked and applied by the chat handlers; this side
// keeps the conversations in step with what they did.
bool HandleAdministration(const QString &method, ServiceCall &call, ServiceReply &reply)
{
    static const QStringList methods { QStringLiteral("chats.setRole"),
        QStringLiteral("chats.addMembers"), QStringLiteral("chats.removeMembers"),
        QStringLiteral("chats.delete") };
    if (!methods.contains(method))
        return false;
    const QString id = Param(call, "chat");
    // Taken before the request runs, since comparing with it is the only way to tell newcomers
    // afterwards. For an unknown chat, value() yields an empty entry without creating one.
    const QStringList before = call.state.chats.value(id).roles.keys();
    // The returned flag needs no check, as the chat handlers know all four of these methods; the
    // outcome is in reply.
    HandleChatRequest(method, call, reply);
    ServiceConversation *conversation = FindConversation(call.state, id);
    // After a refusal nothing was changed, and a chat without a conversation has nothing to keep
    // in step.
    if (!reply.ok() || !conversation)
        return true;
    // The chat was deleted for everybody, so its conversation and its place in the order go too.
    // The conversation pointer is invalid after that, hence the return.
    if (!call.state.chats.contains(id)) {
        call.state.messaging.order.removeAll(id);
        call.state.messaging.conversations.remove(id);
        return true;
    }
    // Only accounts absent from the earlier list are treated: with a and b before and a, b and c
    // now, just c is set up. For role changes and removals the loop finds nobody.
    for (const QString &account : call.state.chats.value(id).roles.keys()) {
        if (before.contains(account))
            continue;
        // The bare index expression creates the newcomer's member state, which is needed even if
        // the history is shown and nothing gets hidden.
        conversation->members[account];
        if (!conversation->showHistory) {
            for (const ServiceMessage &message : std::as_const(conversation->messages))
                conversation->members[account].hidden.insert(message.sid);
        }
        // Newcomers get the whole chat here. The "chat.members" push queued by the chat handlers
        // precedes it in the list.
        call.pushes.append(ServicePush { account,
            QJsonObject { { QStringLiteral("kind"), QStringLiteral("chat.created") },
                { QStringLiteral("chat"),
                    ConversationJson(call.state, *conversation, account) } } });
    }
    return true;
}

} // namespace

// Administration has to come first: it is the path that also updates the conversation after a role
// request.
bool HandleConversationRequest(const QString &method, ServiceCall &call, ServiceReply &reply)
{
    if (HandleAdministration(method, call, reply))
        return true;
    return AnswerFrom(Handlers(), method, call, reply);
}

} // namespace ks::chat::messaging
