#pragma once

// How the chat's controllers read a conversation: its kind, mute state, title and whether it
// waits for the user. Every function is safe for a null conversation and gives its neutral
// value then (false, 0, empty). GUI thread only.

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

#include "kschat/types.h"
#include "libks/libks_export.h"

namespace ks::gui::history {

/// The chat library's identifier of the conversation.
LIBKS_EXPORT QString GetConversationAccount(const ks::chat::IConversationPtr &conversation);
/// The same object, both null, or equal identifiers.
LIBKS_EXPORT bool IsSameConversation(
    const ks::chat::IConversationPtr &a, const ks::chat::IConversationPtr &b);
/// The first entry equal to the conversation by IsSameConversation; -1 when none is.
LIBKS_EXPORT qsizetype IndexOfConversation(
    const ks::chat::IConversationPtrList &list, const ks::chat::IConversationPtr &conversation);

/// A group or a channel.
LIBKS_EXPORT bool IsMultiUser(const ks::chat::IConversationPtr &conversation);
LIBKS_EXPORT bool IsChannel(const ks::chat::IConversationPtr &conversation);
/// A multi-user conversation that is not a channel.
LIBKS_EXPORT bool IsGroup(const ks::chat::IConversationPtr &conversation);
/// One-to-one.
LIBKS_EXPORT bool IsPrivate(const ks::chat::IConversationPtr &conversation);
LIBKS_EXPORT bool IsSmsConversation(const ks::chat::IConversationPtr &conversation);
LIBKS_EXPORT bool IsMuted(const ks::chat::IConversationPtr &conversation);
/// Muted for everything: messages, mentions and replies.
LIBKS_EXPORT bool IsFullyMuted(const ks::chat::IConversationPtr &conversation);

/// The server id of the last message the account has read; empty when unknown.
LIBKS_EXPORT QString GetLastReadSid(
    const ks::chat::IConversationPtr &conversation, const QString &account);

/// The topic, else the other member's name of a one-to-one chat, else the number, else the
/// identifier. The session may be null; names are then not looked up.
LIBKS_EXPORT QString GetConversationTitle(
    const ks::chat::IConversationPtr &conversation, const ks::chat::ISessionPtr &session);
/// The name the session's users know the account by, else the account itself.
LIBKS_EXPORT QString GetAccountName(const ks::chat::ISessionPtr &session, const QString &account);

/// Unread messages and not muted; a muted group still counts when a loaded, incoming, unseen
/// message mentions the user (unless mentions are muted too) or replies to the user (unless
/// replies are muted too).
LIBKS_EXPORT bool IsConversationUnread(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount);
LIBKS_EXPORT int CountUnreadConversations(
    const ks::chat::IConversationPtrList &conversations, const QString &currentAccount);

/// The service's fixed accounts of the user's saved messages and of its own messages.
LIBKS_EXPORT QString FavoritesAccount();
LIBKS_EXPORT QString SystemAccount();
/// The identifier is the favourites account, ignoring case.
LIBKS_EXPORT bool IsFavorite(const ks::chat::IConversationPtr &conversation);
/// The identifier is the system account, ignoring case.
LIBKS_EXPORT bool IsSystemConversation(const ks::chat::IConversationPtr &conversation);
LIBKS_EXPORT QString GetConversationTopic(const ks::chat::IConversationPtr &conversation);
/// The number, normalised; an SMS conversation without one gives its identifier, normalised.
LIBKS_EXPORT QString GetConversationNumber(const ks::chat::IConversationPtr &conversation);
LIBKS_EXPORT ks::chat::IGuestPtr GetConversationGuest(
    const ks::chat::IConversationPtr &conversation);

/// The session's conversation of the chat account (a user's: the one-to-one chat).
LIBKS_EXPORT ks::chat::IConversationPtr GetAccountConversation(
    const ks::chat::ISessionPtr &session, const QString &account);
LIBKS_EXPORT ks::chat::IConversationPtr GetNumberConversation(
    const ks::chat::ISessionPtr &session, const QString &number);
/// The first of the session's conversations whose identifier is the message's number.
LIBKS_EXPORT ks::chat::IConversationPtr FindMessageConversation(
    const ks::chat::ISessionPtr &session, const ks::chat::IMessagePtr &message);
LIBKS_EXPORT void MarkAllMessagesViewed(const ks::chat::ISessionPtr &session);

/// Owners and admins in entry order, then the account (an ordinary member), then the others.
LIBKS_EXPORT QStringList GetMemberAccounts(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount);
LIBKS_EXPORT QStringList GetActiveMemberAccounts(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount);
LIBKS_EXPORT QSet<QString> GetOwnerAndAdminAccounts(const ks::chat::IConversationPtr &conversation);
/// An active member entry and the membership state 1.
LIBKS_EXPORT bool IsCurrentUserActiveMember(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount);
LIBKS_EXPORT bool IsCurrentUserChannelAdmin(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount);

/// Pinned ones first, the newer last activity first, ties by identifier: a strict weak
/// order. Arguments are not null.
LIBKS_EXPORT bool CompareConversationsByDate(
    const ks::chat::IConversationPtr &a, const ks::chat::IConversationPtr &b);
/// The chat list's order: favourites first, pinned ones by name (ties by identifier), then
/// CompareConversationsByDate. name gives a conversation's display name.
LIBKS_EXPORT bool CompareConversations(const ks::chat::IConversationPtr &a,
    const ks::chat::IConversationPtr &b,
    const std::function<QString(const ks::chat::IConversationPtr &)> &name);

} // namespace ks::gui::history
