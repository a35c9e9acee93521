#pragma once

// How the chat's controllers read a conversation: its kind, mute state, title and whether it
// waits for the user. Every function is safe for a null conversation and gives its neutral
// value then (false, 0, empty). GUI thread only.

#include <QtCore/QString>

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

} // namespace ks::gui::history
