#pragma once

// The user's place in a chat as the chat list's flags read it. Null-safe.

#include <QtCore/QString>

#include "kschat/iconversation.h"
#include "kschat/records.h"

namespace Models {

inline const ks::chat::MemberInfo *ChatMemberRolesFind(
    const QList<ks::chat::MemberInfo> &members, const QString &account)
{
    for (const auto &member : members)
        if (!account.isEmpty() && member.account == account)
            return &member;
    return nullptr;
}

/// The account has a member entry, active or not (a member who left can return).
inline bool ChatMemberRolesIsMember(
    const ks::chat::IConversationPtr &conversation, const QString &account)
{
    return conversation && ChatMemberRolesFind(conversation->GetMembers(), account);
}

inline bool ChatMemberRolesIsActive(
    const ks::chat::IConversationPtr &conversation, const QString &account)
{
    if (!conversation)
        return false;
    const auto members = conversation->GetMembers();
    const auto *member = ChatMemberRolesFind(members, account);
    return member && member->active;
}

inline QString ChatMemberRolesRole(
    const ks::chat::IConversationPtr &conversation, const QString &account)
{
    if (!conversation)
        return QString();
    const auto members = conversation->GetMembers();
    const auto *member = ChatMemberRolesFind(members, account);
    return member ? member->role : QString();
}

inline bool ChatMemberRolesIsOwner(
    const ks::chat::IConversationPtr &conversation, const QString &account)
{
    return ChatMemberRolesRole(conversation, account) == QLatin1String("owner");
}

/// Owner or admin.
inline bool ChatMemberRolesIsManager(
    const ks::chat::IConversationPtr &conversation, const QString &account)
{
    const QString role = ChatMemberRolesRole(conversation, account);
    return role == QLatin1String("owner") || role == QLatin1String("admin");
}

} // namespace Models
