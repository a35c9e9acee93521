/*
 * Checks and applies changes to the roles in a chat and the deletion of messages.
 * HandleChatRequest finds the chat, makes sure the caller is a member and passes on to a helper,
 * which compares the caller's role with what is asked before it alters anything. The helpers work
 * directly on the ServiceChat in the state: roles maps accounts to role names, senders maps
 * message ids to the accounts that sent them. Successful role requests end in a push with the
 * complete role map, while message deletion adds no push here.
 */
#include "service/servicehandlers.h"

#include <QtCore/QJsonArray>

namespace ks::chat {

namespace {

const QString kOwner = QStringLiteral("owner");
const QString kAdmin = QStringLiteral("admin");
const QString kMember = QStringLiteral("member");

ServiceReply Forbidden()
{
    return Fail(ErrorForbidden, QStringLiteral("not allowed for this member's role"));
}

// An account without an entry in roles has an empty role and so is no manager.
bool IsManager(const QString &role)
{
    return role == kOwner || role == kAdmin;
}

// Entries that are not strings come out as empty strings; AddMembers skips those.
QStringList Accounts(const QJsonObject &params)
{
    QStringList accounts;
    for (const QJsonValue &value : params.value(QStringLiteral("accounts")).toArray())
        accounts.append(value.toString());
    return accounts;
}

QJsonObject MembersUpdate(const QString &chatId, const ServiceChat &chat)
{
    QJsonObject roles;
    for (auto it = chat.roles.cbegin(); it != chat.roles.cend(); ++it)
        roles.insert(it.key(), it.value());
    return QJsonObject { { QStringLiteral("kind"), QStringLiteral("chat.members") },
        { QStringLiteral("chat"), chatId }, { QStringLiteral("roles"), roles } };
}

// Only the owner hands out roles; the owner's own role cannot be given away here.
ServiceReply SetRole(ServiceChat &chat, const QString &actor, const QJsonObject &params)
{
    const QString target = params.value(QStringLiteral("account")).toString();
    const QString role = params.value(QStringLiteral("role")).toString();
    // "owner" is refused here as a bad request, before the caller's own role is looked at.
    if (role != kAdmin && role != kMember)
        return Fail(ErrorBadRequest, QStringLiteral("unknown role"));
    if (chat.roles.value(actor) != kOwner)
        return Forbidden();
    if (!chat.roles.contains(target))
        return Fail(ErrorNotFound, QStringLiteral("not a member"));
    // Only an owner gets this far, so this keeps owners from changing their own role.
    if (chat.roles.value(target) == kOwner)
        return Forbidden();
    chat.roles.insert(target, role);
    return Ok();
}

// Owners and admins add members; new members join as ordinary members.
ServiceReply AddMembers(ServiceChat &chat, const QString &actor, const QJsonObject &params)
{
    if (!IsManager(chat.roles.value(actor)))
        return Forbidden();
    for (const QString &account : Accounts(params)) {
        // Present members are skipped so that adding them again cannot overwrite their role: an
        // admin named here stays admin.
        if (!account.isEmpty() && !chat.roles.contains(account))
            chat.roles.insert(account, kMember);
    }
    return Ok();
}

// Anybody but the owner may leave; owners remove anybody else, admins ordinary members.
ServiceReply RemoveMembers(ServiceChat &chat, const QString &actor, const QJsonObject &params)
{
    const QString actorRole = chat.roles.value(actor);
    const QStringList accounts = Accounts(params);
    // All accounts are checked before the first one is removed, so a request takes effect as a
    // whole or not at all. With one member and one stranger in the list, the stranger fails it and
    // the member stays.
    for (const QString &account : accounts) {
        const QString role = chat.roles.value(account);
        if (role.isEmpty())
            return Fail(ErrorNotFound, QStringLiteral("not a member"));
        if (role == kOwner)
            return Forbidden();
        const bool self = account == actor;
        // An admin can remove a member but not another admin, and an ordinary member only
        // themselves.
        if (!self && !(actorRole == kOwner || (actorRole == kAdmin && role == kMember)))
            return Forbidden();
    }
    for (const QString &account : accounts)
        chat.roles.remove(account);
    return Ok();
}

// A sender may delete own messages for everybody; owners and admins any message.
ServiceReply DeleteMessages(ServiceChat &chat, const QString &actor, const QJsonObject &params)
{
    const bool forEverybody = params.value(QStringLiteral("forEverybody")).toBool();
    QStringList sids;
    for (const QJsonValue &value : params.value(QStringLiteral("sids")).toArray())
        sids.append(value.toString());
    // Every id is checked before any is dropped, as in RemoveMembers. Without forEverybody this
    // check is all that happens, and senders stays as it is.
    for (const QString &sid : std::as_const(sids)) {
        if (!chat.senders.contains(sid))
            return Fail(ErrorNotFound, QStringLiteral("no such message"));
        if (forEverybody && chat.senders.value(sid) != actor && !IsManager(chat.roles.value(actor)))
            return Forbidden();
    }
    if (forEverybody) {
        for (const QString &sid : std::as_const(sids))
            chat.senders.remove(sid);
    }
    return Ok();
}

} // namespace

// Returns true once the method is one of those listed, even if the request fails; reply then holds
// the outcome.
bool HandleChatRequest(const QString &method, ServiceCall &call, ServiceReply &reply)
{
    static const QStringList methods { QStringLiteral("chats.setRole"),
        QStringLiteral("chats.addMembers"), QStringLiteral("chats.removeMembers"),
        QStringLiteral("chats.delete"), QStringLiteral("messages.delete") };
    // Full names are compared, not a prefix, because the conversation handlers answer other
    // "chats." methods.
    if (!methods.contains(method))
        return false;
    const QString chatId = call.params.value(QStringLiteral("chat")).toString();
    auto it = call.state.chats.find(chatId);
    if (it == call.state.chats.end()) {
        reply = Fail(ErrorNotFound, QStringLiteral("no such chat"));
        return true;
    }
    ServiceChat &chat = *it;
    if (!chat.roles.contains(call.account)) {
        reply = Forbidden();
        return true;
    }
    if (method == QLatin1String("chats.setRole")) {
        reply = SetRole(chat, call.account, call.params);
    } else if (method == QLatin1String("chats.addMembers")) {
        reply = AddMembers(chat, call.account, call.params);
    } else if (method == QLatin1String("chats.removeMembers")) {
        reply = RemoveMembers(chat, call.account, call.params);
    } else if (method == QLatin1String("messages.delete")) {
        reply = DeleteMessages(chat, call.account, call.params);
        // Roles are untouched here, so the members push at the end is skipped.
        return true;
    } else {
        // "chats.delete" has two meanings: with forEverybody the owner erases the chat, without it
        // the caller merely leaves. Leaving goes through RemoveMembers, which refuses an owner.
        const bool forEverybody = call.params.value(QStringLiteral("forEverybody")).toBool();
        if (forEverybody && chat.roles.value(call.account) != kOwner) {
            reply = Forbidden();
            return true;
        }
        if (forEverybody) {
            // After this, both it and chat refer to an erased entry, so the branch must return
            // before the members push below reads chat.
            call.state.chats.erase(it);
            reply = Ok();
            call.pushes.append(ServicePush { QString(),
                QJsonObject { { QStringLiteral("kind"), QStringLiteral("chat.deleted") },
                    { QStringLiteral("chat"), chatId } } });
            return true;
        }
        reply = RemoveMembers(chat, call.account,
            QJsonObject { { QStringLiteral("accounts"), QJsonArray { call.account } } });
    }
    // Success alone decides: adding somebody who is already a member also sends the unchanged
    // roles.
    if (reply.ok())
        call.pushes.append(ServicePush { QString(), MembersUpdate(chatId, chat) });
    return true;
}

} // namespace ks::chat
