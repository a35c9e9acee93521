#pragma once

// How the chat's controllers read a conversation: its kind, mute state, title and whether it
// waits for the user. Every function is safe for a null conversation and gives its neutral
// value then (false, 0, empty). GUI thread only.

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <functional>

#include "kschat/textattribute.h"
#include "kschat/types.h"
#include "libks/addressbook/icontact.h"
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
/// The other member of a one-to-one chat than the user's own account; empty for any other
/// chat, and while the members or the own account are unknown.
LIBKS_EXPORT QString GetPartnerAccount(
    const ks::chat::IConversationPtr &conversation, const QString &own);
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
/// Sends the meeting invitation of a link to the conversation; the link carries the meeting's
/// access key as its query item "accessKey".
LIBKS_EXPORT void InviteToVcsLink(
    const ks::chat::IConversationPtr &conversation, const QString &token, const QString &link);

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

// The messages of interest (last, draft, first unread, mentions and replies to the user)
// and what the user may do in a conversation; they walk the loaded messages once.
/// The last message as the chat library keeps it (it may be a draft).
LIBKS_EXPORT ks::chat::IMessagePtr GetLastMessage(const ks::chat::IConversationPtr &conversation);
LIBKS_EXPORT ks::chat::IMessagePtrList GetLoadedMessages(
    const ks::chat::IConversationPtr &conversation);
/// The first loaded draft.
LIBKS_EXPORT ks::chat::IMessagePtr GetDraftMessage(const ks::chat::IConversationPtr &conversation);
/// The last message unless it is a draft, else the newest loaded message that is not one.
LIBKS_EXPORT ks::chat::IMessagePtr GetLastNonDraftMessage(
    const ks::chat::IConversationPtr &conversation);
/// The earliest loaded incoming message not seen: where the message list starts reading.
LIBKS_EXPORT ks::chat::IMessagePtr GetFirstUnseenIncomingMessage(
    const ks::chat::IConversationPtr &conversation);
/// The last message's date-time, else the conversation's own (the library's time zone).
LIBKS_EXPORT QDateTime GetLastActivityDateTime(const ks::chat::IConversationPtr &conversation);
/// An unread count, or a loaded incoming message not seen.
LIBKS_EXPORT bool HasUnreadMessages(const ks::chat::IConversationPtr &conversation);
/// A group with unread messages where a loaded incoming one, not seen, mentions the account.
LIBKS_EXPORT bool IsMentioned(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount);
/// The same with a reply to the account's message.
LIBKS_EXPORT bool HasUnreadReplies(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount);
/// In a group with unread messages: the server ids, in load order, of the messages not seen
/// and not drafts that mention the account or reply to it.
LIBKS_EXPORT QStringList GetUnreadMentionsOrReplies(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount);

LIBKS_EXPORT bool IsOpenChannel(const ks::chat::IConversationPtr &conversation);
LIBKS_EXPORT QString GetConversationDescription(const ks::chat::IConversationPtr &conversation);
LIBKS_EXPORT QSet<QString> GetOwnerAccounts(const ks::chat::IConversationPtr &conversation);
/// The account is an owner or an admin.
LIBKS_EXPORT bool HasCurrentUserRole(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount);
/// The account is among all members, active or not.
LIBKS_EXPORT bool IsCurrentUserMember(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount);
/// Whether the user may act on the conversation: never in the system conversation or a
/// customer inquiry; in a group only as an active member.
LIBKS_EXPORT bool CanModerate(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount);
/// "Администратор" for an owner or admin, else "Подписчик" in a channel, "Участник" in a group.
LIBKS_EXPORT QString GetMemberRoleText(
    const ks::chat::IConversationPtr &conversation, const ks::addressbook::IContactPtr &member);
/// The contacts of the book (the user's own first) whose chat account is a member's, in the
/// book's order; otherMembers leaves the user's own out.
LIBKS_EXPORT ks::addressbook::IContactList GetSortedMemberContacts(
    const ks::chat::IConversationPtr &conversation, const ks::addressbook::IContactList &book,
    const ks::addressbook::IContactPtr &ownProfile, const QString &currentAccount,
    bool otherMembers = false);
/// GetSortedMemberContacts without the user's own profile contact.
LIBKS_EXPORT ks::addressbook::IContactList GetOtherMemberContacts(
    const ks::chat::IConversationPtr &conversation, const ks::addressbook::IContactList &book,
    const ks::addressbook::IContactPtr &ownProfile, const QString &currentAccount);
/// A video call needs a chat employee on the other side: the partner of a one-to-one chat (or
/// of no conversation), else one of the other members; never in the system or favourites
/// conversation or a channel. otherMembers: GetSortedMemberContacts without the user's own.
LIBKS_EXPORT bool IsVideoCallAvailable(const ks::chat::IConversationPtr &conversation,
    const ks::addressbook::IContactPtr &partner, const ks::addressbook::IContactList &otherMembers);

// Thin readers and requests the chat's pages share, so that every caller treats a null
// handle, the system conversation and a missing session alike.
/// The session's full conversation list; empty without a session.
LIBKS_EXPORT ks::chat::IConversationPtrList GetAllConversations(
    const ks::chat::ISessionPtr &session);
/// Asks the session for a new group; the values pass unchanged. Null without a session.
LIBKS_EXPORT ks::chat::IConversationPtr CreateGroupChat(const ks::chat::ISessionPtr &session,
    const QStringList &members, const QString &topic, const QString &avatarPath,
    const QString &description, bool isPublic);
/// Asks the session for a new channel; closed is the inverse of the user's "open" choice.
LIBKS_EXPORT ks::chat::IConversationPtr CreateChannel(const ks::chat::ISessionPtr &session,
    const QStringList &members, const QString &topic, const QString &avatarPath,
    const QString &description, bool closed, bool isPublic);
/// The first of the conversations whose identifier is the message's number.
LIBKS_EXPORT ks::chat::IConversationPtr FindMessageConversationIn(
    const ks::chat::IMessagePtr &message, const ks::chat::IConversationPtrList &conversations);
/// The card of a customer inquiry's guest; null without a guest.
LIBKS_EXPORT ks::chat::IContactPtr GetConversationGuestCard(
    const ks::chat::IConversationPtr &conversation);
/// A one-to-one chat with somebody of the employee book (by chat account).
LIBKS_EXPORT bool IsEmployeeConversation(
    const ks::chat::IConversationPtr &conversation, const ks::addressbook::IContactList &employees);
LIBKS_EXPORT int GetMissedCallsCount(const ks::chat::IRecentCallsPtr &recentCalls);
/// The conversation's member administration; false for a null conversation.
LIBKS_EXPORT bool ApplyMemberAction(const ks::chat::IConversationPtr &conversation,
    const QStringList &accounts, int action, const QString &value);
/// Stores the draft and returns it; nothing is stored in the system conversation.
LIBKS_EXPORT ks::chat::IMessagePtr SetDraftMessage(const ks::chat::IConversationPtr &conversation,
    const QString &text, const ks::chat::SID &replySid,
    const QList<ks::chat::MentionPayload> &mentions,
    const QList<ks::chat::TextAttribute> &attributes, const QDateTime &time,
    const ks::chat::IMessagePtr &edited);
/// GetLastActivityDateTime in the local offset the process's date watcher last saw.
LIBKS_EXPORT QDateTime GetLastMessageDateTime(const ks::chat::IConversationPtr &conversation);
/// The chat identifiers of the other members' contacts that have a chat user, in order.
LIBKS_EXPORT QStringList GetConversationMemberList(
    const ks::addressbook::IContactList &otherMembers);
/// The avatar palette's colour of the conversation's identifier; invalid for null.
LIBKS_EXPORT QColor GetConversationAvatarColor(const ks::chat::IConversationPtr &conversation);
/// A group's picture, a blank person, or (no message yet) the new-item picture.
LIBKS_EXPORT QImage GetConversationAvatarImage(const ks::chat::IConversationPtr &conversation);
LIBKS_EXPORT QImage GetChannelAvatarImage(const ks::chat::IConversationPtr &conversation);

} // namespace ks::gui::history
