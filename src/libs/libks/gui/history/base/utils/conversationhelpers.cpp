/*
 * Answers questions about conversations for the history views: identity, kind, title, members,
 * unread state, ordering, drafts and avatars. Apart from one cached picture the functions keep no
 * state; they read the conversation or session handed in on each call. Larger answers build on
 * smaller ones: rights come from the member list, mention and reply checks from the loaded
 * messages, and ordering from pins and last activity. Public helpers accept a null conversation,
 * typically answering with an empty, false or null value. Checks that scan messages see the loaded
 * ones only, not the whole history.
 */
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/profilehelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <algorithm>

#include "common/tools/datewatcher.h"
#include "kschat/icontactlist.h"
#include "kschat/iconversation.h"
#include "kschat/iguest.h"
#include "kschat/imessage.h"
#include "kschat/irecentcalls.h"
#include "kschat/isession.h"
#include "kschat/iuser.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/call/callmessages.h"

namespace ks::gui::history {

QString GetConversationAccount(const ks::chat::IConversationPtr &conversation)
{
    return conversation ? conversation->GetAccount() : QString();
}

// Two handles mean the same conversation when they are the same object or carry equal accounts.
// Two nulls match; a null and a conversation do not. The accounts are compared with case, unlike
// in IsFavorite() and IsSystemConversation().
bool IsSameConversation(const ks::chat::IConversationPtr &a, const ks::chat::IConversationPtr &b)
{
    if (a == b)
        return true;
    return a && b && a->GetAccount() == b->GetAccount();
}

// Identity wins over equal accounts: the whole list is searched for the handle itself before the
// first entry with the same account is taken. For a list [X, Y] whose entries share one account,
// asking for Y gives 1, where a single pass with IsSameConversation() would give 0.
qsizetype IndexOfConversation(
    const ks::chat::IConversationPtrList &list, const ks::chat::IConversationPtr &conversation)
{
    const qsizetype byPointer = list.indexOf(conversation);
    if (byPointer >= 0)
        return byPointer;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (IsSameConversation(list.at(i), conversation))
            return i;
    }
    return -1;
}

bool IsMultiUser(const ks::chat::IConversationPtr &conversation)
{
    return conversation && conversation->IsMultiUser();
}

bool IsChannel(const ks::chat::IConversationPtr &conversation)
{
    return conversation && conversation->IsChannel();
}

// The multi-user flag alone does not tell a group from a channel, so both have to be checked.
bool IsGroup(const ks::chat::IConversationPtr &conversation)
{
    return IsMultiUser(conversation) && !IsChannel(conversation);
}

bool IsPrivate(const ks::chat::IConversationPtr &conversation)
{
    return conversation && conversation->GetKind() == ks::chat::IConversation::OneToOne;
}

bool IsSmsConversation(const ks::chat::IConversationPtr &conversation)
{
    return conversation && conversation->GetKind() == ks::chat::IConversation::Sms;
}

bool IsMuted(const ks::chat::IConversationPtr &conversation)
{
    return conversation && conversation->IsMuted();
}

// Mentions and replies have mute flags of their own. A group with only the main flag set is muted
// but not fully muted, and can still count as unread in IsConversationUnread().
bool IsFullyMuted(const ks::chat::IConversationPtr &conversation)
{
    return conversation && conversation->IsMuted() && conversation->IsMentionsMuted() &&
        conversation->IsRepliesMuted();
}

// An empty result means either that the account is not a member or that the member has no read
// mark; the caller cannot tell the two apart.
QString GetLastReadSid(const ks::chat::IConversationPtr &conversation, const QString &account)
{
    if (!conversation || account.isEmpty())
        return {};
    for (const ks::chat::MemberInfo &member : conversation->GetMembers()) {
        if (member.account == account)
            return member.lastReadSid;
    }
    return {};
}

// A missing session, contact list, user or name falls back to the account itself, so the result is
// empty only for an empty account.
QString GetAccountName(const ks::chat::ISessionPtr &session, const QString &account)
{
    if (session && !account.isEmpty()) {
        if (const ks::chat::IContactListPtr contacts = session->GetContactList()) {
            if (const ks::chat::IUserPtr user = contacts->FindUser(account)) {
                const QString name = user->GetName().trimmed();
                if (!name.isEmpty())
                    return name;
            }
        }
    }
    return account;
}

// The first non-empty of topic, partner's name, number and account wins. A topic made of spaces
// counts as empty because it is trimmed first. A private conversation that lists no partner falls
// through to the number and then the account.
QString GetConversationTitle(
    const ks::chat::IConversationPtr &conversation, const ks::chat::ISessionPtr &session)
{
    if (!conversation)
        return {};
    const QString topic = conversation->GetTopic().trimmed();
    if (!topic.isEmpty())
        return topic;
    if (IsPrivate(conversation)) {
        // The members are named by the profile's account, which the session's own
        // (sign-in) account need not be.
        QString own = GetCurrentAccount(session);
        if (own.isEmpty() && session)
            own = session->GetAccount();
        const QString partner = GetPartnerAccount(conversation, own);
        if (!partner.isEmpty())
            return GetAccountName(session, partner);
    }
    const QString number = conversation->GetNumber();
    return number.isEmpty() ? conversation->GetAccount() : number;
}

// Takes the first member whose account is set and differs from the own one. With an empty own
// account the first named member is returned, which may be the user, so resolve the own account
// before calling, as GetConversationTitle() does.
QString GetPartnerAccount(const ks::chat::IConversationPtr &conversation, const QString &own)
{
    if (!IsPrivate(conversation))
        return {};
    for (const ks::chat::MemberInfo &member : conversation->GetMembers()) {
        if (!member.account.isEmpty() && member.account != own)
            return member.account;
    }
    return {};
}

// An unmuted conversation is unread as soon as its counter is above zero. A muted one counts only
// if it is a group and an unseen incoming message mentions the user or replies to them, with that
// kind of notice not muted itself. Example: the counter is 5, the group is muted, mentions are on
// and replies are muted; one unseen mention gives true, while five unseen replies without a
// mention give false.
bool IsConversationUnread(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount)
{
    if (!conversation || conversation->GetUnreadCount() <= 0)
        return false;
    if (!conversation->IsMuted())
        return true;
    if (!IsGroup(conversation))
        return false;
    const bool mentions = !conversation->IsMentionsMuted();
    const bool replies = !conversation->IsRepliesMuted();
    if (!mentions && !replies)
        return false;
    // Stops at the first message that concerns the user: the chat counts once.
    for (const ks::chat::IMessagePtr &message : conversation->GetLoadedMessages()) {
        if (!IsIncoming(message) || IsSeen(message))
            continue;
        if ((mentions && MentionsCurrentUser(message, currentAccount)) ||
            (replies && IsReplyToCurrentUser(message, currentAccount)))
            return true;
    }
    return false;
}

// Counts conversations, not messages: three unmuted chats with counters 4, 0 and 1 give 2.
int CountUnreadConversations(
    const ks::chat::IConversationPtrList &conversations, const QString &currentAccount)
{
    int count = 0;
    for (const ks::chat::IConversationPtr &conversation : conversations) {
        if (IsConversationUnread(conversation, currentAccount))
            ++count;
    }
    return count;
}

QString FavoritesAccount()
{
    return QStringLiteral("favorites@chat.kavro");
}

QString SystemAccount()
{
    return QStringLiteral("system@chat.kavro");
}

// Case is ignored, so the reserved account is recognised in whatever case the conversation spells
// it.
bool IsFavorite(const ks::chat::IConversationPtr &conversation)
{
    return conversation &&
        conversation->GetAccount().compare(FavoritesAccount(), Qt::CaseInsensitive) == 0;
}

bool IsSystemConversation(const ks::chat::IConversationPtr &conversation)
{
    return conversation &&
        conversation->GetAccount().compare(SystemAccount(), Qt::CaseInsensitive) == 0;
}

QString GetConversationTopic(const ks::chat::IConversationPtr &conversation)
{
    return conversation ? conversation->GetTopic() : QString();
}

// An SMS conversation without a number uses its account as the number; other kinds without one
// pass an empty string on. Both paths go through NormalizeNumber(), so results should be compared
// with numbers normalized the same way.
QString GetConversationNumber(const ks::chat::IConversationPtr &conversation)
{
    if (!conversation)
        return {};
    const QString number = conversation->GetNumber();
    if (number.isEmpty() && IsSmsConversation(conversation))
        return ks::addressbook::NormalizeNumber(conversation->GetAccount());
    return ks::addressbook::NormalizeNumber(number);
}

ks::chat::IGuestPtr GetConversationGuest(const ks::chat::IConversationPtr &conversation)
{
    return conversation ? conversation->GetGuest() : ks::chat::IGuestPtr();
}

ks::chat::IConversationPtr GetAccountConversation(
    const ks::chat::ISessionPtr &session, const QString &account)
{
    return session && !account.isEmpty() ? session->GetAccountConversation(account)
                                         : ks::chat::IConversationPtr();
}

ks::chat::IConversationPtr GetNumberConversation(
    const ks::chat::ISessionPtr &session, const QString &number)
{
    return session && !number.isEmpty() ? session->GetNumberConversation(number)
                                        : ks::chat::IConversationPtr();
}

// Asks the session for the conversation by the message's number. FindMessageConversationIn() does
// the same job within a given list and needs no session.
ks::chat::IConversationPtr FindMessageConversation(
    const ks::chat::ISessionPtr &session, const ks::chat::IMessagePtr &message)
{
    const QString number = GetNumber(message);
    return session && !number.isEmpty() ? session->GetConversation(number)
                                        : ks::chat::IConversationPtr();
}

void MarkAllMessagesViewed(const ks::chat::ISessionPtr &session)
{
    if (session)
        session->MarkAllMessagesViewed();
}

// The query "a=1&accessKey=k7" gives the key "k7". A link without that parameter gives an empty
// key, and the invitation is sent all the same.
void InviteToVcsLink(
    const ks::chat::IConversationPtr &conversation, const QString &token, const QString &link)
{
    if (!conversation)
        return;
    // The key is read by its name, wherever the link puts it.
    const QString accessKey =
        QUrlQuery(QUrl(link).query()).queryItemValue(QStringLiteral("accessKey"));
    conversation->InviteToVcs(token, accessKey);
}

namespace {

// The role names are matched exactly, in lower case. Owners and admins are treated alike here;
// GetOwnerAccounts() is the helper that separates owners.
bool ConversationHelpersIsAdminRole(const QString &role)
{
    return role == QLatin1String("owner") || role == QLatin1String("admin");
}

// Owners and admins come first in the conversation's own order, then the current user, then the
// rest. For the members C, A (admin), me, B (owner) the result is A, B, me, C. A current user who
// is an admin is not moved forward, because the role is tested before the account.
QStringList ConversationHelpersOrderedMembers(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount, bool activeOnly)
{
    if (!conversation)
        return {};
    QStringList admins;
    QStringList others;
    const QList<ks::chat::MemberInfo> members = conversation->GetMembers();
    for (const auto &member : members) {
        if (activeOnly && !member.active)
            continue;
        if (ConversationHelpersIsAdminRole(member.role))
            admins.append(member.account);
        else if (member.account == currentAccount)
            others.prepend(member.account);
        else
            others.append(member.account);
    }
    return admins + others;
}

} // namespace

QStringList GetMemberAccounts(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount)
{
    return ConversationHelpersOrderedMembers(conversation, currentAccount, false);
}

QStringList GetActiveMemberAccounts(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount)
{
    return ConversationHelpersOrderedMembers(conversation, currentAccount, true);
}

QSet<QString> GetOwnerAndAdminAccounts(const ks::chat::IConversationPtr &conversation)
{
    QSet<QString> accounts;
    if (!conversation)
        return accounts;
    const QList<ks::chat::MemberInfo> members = conversation->GetMembers();
    for (const auto &member : members) {
        if (ConversationHelpersIsAdminRole(member.role))
            accounts.insert(member.account);
    }
    return accounts;
}

// Two conditions must hold together: the conversation reports membership state 1, and its member
// list carries the user as active. A user who is listed but inactive fails the second one.
bool IsCurrentUserActiveMember(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount)
{
    return conversation && conversation->GetMembershipState() == 1 &&
        GetActiveMemberAccounts(conversation, currentAccount).contains(currentAccount);
}

bool IsCurrentUserChannelAdmin(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount)
{
    return IsChannel(conversation) &&
        GetOwnerAndAdminAccounts(conversation).contains(currentAccount);
}

namespace {

// The conversation must not be null: it is used unchecked, and CompareConversationsByDate() rules
// null out before calling. Without a last message the conversation's own time is used, so a new,
// empty chat still gets a place by date.
QDateTime ConversationHelpersLastActivity(const ks::chat::IConversationPtr &conversation)
{
    const ks::chat::IMessagePtr last = conversation->GetLastMessage();
    return last ? GetMessageDateTime(last) : conversation->GetDateTime();
}

} // namespace

// A strict less-than in which the greater conversation belongs higher in the list. Among pinned
// ones the smaller sort order ranks higher: orders 3 for a and 1 for b give true. The account
// settles ties, which keeps the order stable between sorts, and equal accounts give false both
// ways, as a sort predicate requires.
bool CompareConversationsByDate(
    const ks::chat::IConversationPtr &a, const ks::chat::IConversationPtr &b)
{
    // True when a ranks below b: unpinned below pinned, older below newer, null below all.
    if (!a || !b)
        return !a && b;
    const bool aPinned = a->IsPinned();
    const bool bPinned = b->IsPinned();
    if (aPinned != bPinned)
        return bPinned;
    // Activity is left out for pinned conversations, so a new message does not move them among
    // themselves.
    if (aPinned) {
        const int aOrder = a->GetPinnedSortOrder();
        const int bOrder = b->GetPinnedSortOrder();
        if (aOrder != bOrder)
            return aOrder > bOrder;
    } else {
        const QDateTime aTime = ConversationHelpersLastActivity(a);
        const QDateTime bTime = ConversationHelpersLastActivity(b);
        if (aTime != bTime)
            return aTime < bTime;
    }
    return a->GetAccount() > b->GetAccount();
}

// True when a goes before b, the opposite sense to CompareConversationsByDate(). Favorites lead,
// even ahead of pinned conversations.
bool CompareConversations(const ks::chat::IConversationPtr &a, const ks::chat::IConversationPtr &b,
    const std::function<QString(const ks::chat::IConversationPtr &)> &name)
{
    // A null handle goes last.
    if (!a || !b)
        return a && !b;
    const bool aFavorite = IsFavorite(a);
    if (aFavorite != IsFavorite(b))
        return aFavorite;
    // With a name function, two pinned conversations are ordered by name instead of by their sort
    // order; without one they reach the pinned branch of the date comparison below. The comparison
    // respects case, so "Zoe" comes before "anna". Equal names are split by account to keep the
    // order definite.
    if (a->IsPinned() && b->IsPinned() && name) {
        const int order = QString::compare(name(a), name(b), Qt::CaseSensitive);
        if (order != 0)
            return order < 0;
        return a->GetAccount() < b->GetAccount();
    }
    // The arguments are swapped on purpose: "b ranks below a" is the same as "a goes before b".
    return CompareConversationsByDate(b, a);
}

namespace {

// Customer inquiries: the chat library's conversation kind.
constexpr int kConversationMessagesTreatmentKind = 4;

/// Oldest first by date-time, then server id (null messages never win).
bool ConversationMessagesEarlier(const ks::chat::IMessagePtr &a, const ks::chat::IMessagePtr &b)
{
    return CompareMessagesByDateAscending(a, b);
}

// Shared precondition of the mention and reply checks. Groups with nothing unread are dismissed by
// their counter, which spares a scan of the loaded messages.
bool ConversationMessagesUnreadGroup(const ks::chat::IConversationPtr &conversation)
{
    return conversation && conversation->GetUnreadCount() >= 1 && IsGroup(conversation);
}

} // namespace

ks::chat::IMessagePtr GetLastMessage(const ks::chat::IConversationPtr &conversation)
{
    return conversation ? conversation->GetLastMessage() : ks::chat::IMessagePtr();
}

ks::chat::IMessagePtrList GetLoadedMessages(const ks::chat::IConversationPtr &conversation)
{
    return conversation ? conversation->GetLoadedMessages() : ks::chat::IMessagePtrList();
}

ks::chat::IMessagePtr GetDraftMessage(const ks::chat::IConversationPtr &conversation)
{
    for (const ks::chat::IMessagePtr &message : GetLoadedMessages(conversation)) {
        if (IsDraft(message))
            return message;
    }
    return {};
}

// The last message is the answer unless it is a draft; only then are the loaded messages scanned
// for the newest real one. With a draft last and loaded messages from 10:00 and 10:05, the one
// from 10:05 is returned. If only drafts are loaded, the result is null.
ks::chat::IMessagePtr GetLastNonDraftMessage(const ks::chat::IConversationPtr &conversation)
{
    const ks::chat::IMessagePtr last = GetLastMessage(conversation);
    if (!last || !IsDraft(last))
        return last;
    ks::chat::IMessagePtr newest;
    for (const ks::chat::IMessagePtr &message : GetLoadedMessages(conversation)) {
        if (message && !IsDraft(message) &&
            (!newest || ConversationMessagesEarlier(newest, message)))
            newest = message;
    }
    return newest;
}

// Keeps the earliest match over the whole list, so the result does not depend on the order in
// which the messages are loaded.
ks::chat::IMessagePtr GetFirstUnseenIncomingMessage(const ks::chat::IConversationPtr &conversation)
{
    ks::chat::IMessagePtr first;
    for (const ks::chat::IMessagePtr &message : GetLoadedMessages(conversation)) {
        if (!IsIncoming(message) || IsSeen(message))
            continue;
        if (!first || ConversationMessagesEarlier(message, first))
            first = message;
    }
    return first;
}

// Reads the raw message time, whereas the list ordering uses GetMessageDateTime(). Callers that
// need the current time zone use GetLastMessageDateTime().
QDateTime GetLastActivityDateTime(const ks::chat::IConversationPtr &conversation)
{
    if (!conversation)
        return {};
    const ks::chat::IMessagePtr last = conversation->GetLastMessage();
    return last ? GetRawMessageDateTime(last) : conversation->GetDateTime();
}

// Either sign is enough: with the counter at zero, one unseen incoming message among the loaded
// ones still gives true. Mute flags play no part here, unlike in IsConversationUnread().
bool HasUnreadMessages(const ks::chat::IConversationPtr &conversation)
{
    if (!conversation)
        return false;
    return conversation->GetUnreadCount() != 0 || GetFirstUnseenIncomingMessage(conversation);
}

// Mute flags are not consulted, so a muted group reports its mentions too. The test for incoming
// messages keeps the user's own messages from counting.
bool IsMentioned(const ks::chat::IConversationPtr &conversation, const QString &currentAccount)
{
    if (!ConversationMessagesUnreadGroup(conversation))
        return false;
    for (const ks::chat::IMessagePtr &message : conversation->GetLoadedMessages()) {
        if (IsIncoming(message) && !IsSeen(message) && MentionsCurrentUser(message, currentAccount))
            return true;
    }
    return false;
}

bool HasUnreadReplies(const ks::chat::IConversationPtr &conversation, const QString &currentAccount)
{
    if (!ConversationMessagesUnreadGroup(conversation))
        return false;
    for (const ks::chat::IMessagePtr &message : conversation->GetLoadedMessages()) {
        if (IsIncoming(message) && !IsSeen(message) &&
            IsReplyToCurrentUser(message, currentAccount))
            return true;
    }
    return false;
}

// Collects the ids in the order of the loaded messages. A message that both mentions the user and
// replies to them is added once, because the two tests share one condition.
QStringList GetUnreadMentionsOrReplies(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount)
{
    QStringList sids;
    if (!ConversationMessagesUnreadGroup(conversation))
        return sids;
    for (const ks::chat::IMessagePtr &message : conversation->GetLoadedMessages()) {
        if (!message || IsSeen(message) || IsDraft(message))
            continue;
        if (MentionsCurrentUser(message, currentAccount) ||
            IsReplyToCurrentUser(message, currentAccount))
            sids.append(GetSid(message));
    }
    return sids;
}

bool IsOpenChannel(const ks::chat::IConversationPtr &conversation)
{
    return conversation && conversation->IsOpenChannel();
}

QString GetConversationDescription(const ks::chat::IConversationPtr &conversation)
{
    return conversation ? conversation->GetDescription() : QString();
}

QSet<QString> GetOwnerAccounts(const ks::chat::IConversationPtr &conversation)
{
    QSet<QString> accounts;
    if (!conversation)
        return accounts;
    for (const ks::chat::MemberInfo &member : conversation->GetMembers()) {
        if (member.role == QLatin1String("owner"))
            accounts.insert(member.account);
    }
    return accounts;
}

// The role meant is owner or admin; a plain member gets false. Unlike IsCurrentUserChannelAdmin(),
// this does not require the conversation to be a channel.
bool HasCurrentUserRole(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount)
{
    return GetOwnerAndAdminAccounts(conversation).contains(currentAccount);
}

// Inactive members count as well; IsCurrentUserActiveMember() is the stricter check.
bool IsCurrentUserMember(
    const ks::chat::IConversationPtr &conversation, const QString &currentAccount)
{
    return GetMemberAccounts(conversation, currentAccount).contains(currentAccount);
}

// System conversations and customer inquiries are refused first, and a group then needs an active
// membership. Other conversations, channels among them, are accepted without looking at the user's
// role.
bool CanModerate(const ks::chat::IConversationPtr &conversation, const QString &currentAccount)
{
    if (!conversation || IsSystemConversation(conversation) ||
        conversation->GetKind() == kConversationMessagesTreatmentKind)
        return false;
    if (IsGroup(conversation))
        return IsCurrentUserActiveMember(conversation, currentAccount);
    return true;
}

// Owners and admins share one label; for the rest the word depends on whether the conversation is
// a channel. The contact is expected to be a member, since membership itself is not checked here.
QString GetMemberRoleText(
    const ks::chat::IConversationPtr &conversation, const ks::addressbook::IContactPtr &member)
{
    if (!conversation || !member)
        return {};
    if (GetOwnerAndAdminAccounts(conversation).contains(member->GetAccount()))
        return QCoreApplication::translate("ks::gui::history", "Администратор");
    return IsChannel(conversation) ? QCoreApplication::translate("ks::gui::history", "Подписчик")
                                   : QCoreApplication::translate("ks::gui::history", "Участник");
}

// The result follows the order of the book, not the role order of GetMemberAccounts(), whose list
// serves here only as a set for quick lookup. Members without a contact in the book are left out,
// so the result can be shorter than the membership. With otherMembers set, the own profile is
// dropped by comparing handles, not accounts; otherwise it leads the list if it is a member.
ks::addressbook::IContactList GetSortedMemberContacts(
    const ks::chat::IConversationPtr &conversation, const ks::addressbook::IContactList &book,
    const ks::addressbook::IContactPtr &ownProfile, const QString &currentAccount,
    bool otherMembers)
{
    ks::addressbook::IContactList contacts;
    if (!conversation)
        return contacts;
    const QStringList accounts = GetMemberAccounts(conversation, currentAccount);
    const QSet<QString> members(accounts.cbegin(), accounts.cend());
    const auto take = [&](const ks::addressbook::IContactPtr &contact) {
        if (contact && members.contains(contact->GetAccount()))
            contacts.append(contact);
    };
    if (!otherMembers)
        take(ownProfile);
    for (const ks::addressbook::IContactPtr &contact : book) {
        if (!otherMembers || contact != ownProfile)
            take(contact);
    }
    return contacts;
}

ks::addressbook::IContactList GetOtherMemberContacts(const ks::chat::IConversationPtr &conversation,
    const ks::addressbook::IContactList &book, const ks::addressbook::IContactPtr &ownProfile,
    const QString &currentAccount)
{
    return GetSortedMemberContacts(conversation, book, ownProfile, currentAccount, true);
}

// System, favorites and channel conversations are ruled out first. A one-to-one conversation then
// depends on the partner alone, while a multi-user one needs at least one chat employee among the
// other members, so an empty list gives false there.
bool IsVideoCallAvailable(const ks::chat::IConversationPtr &conversation,
    const ks::addressbook::IContactPtr &partner, const ks::addressbook::IContactList &otherMembers)
{
    if (IsSystemConversation(conversation) || IsFavorite(conversation) || IsChannel(conversation))
        return false;
    if (!IsMultiUser(conversation))
        return ks::addressbook::IsChatEmployee(partner);
    for (const ks::addressbook::IContactPtr &contact : otherMembers) {
        if (ks::addressbook::IsChatEmployee(contact))
            return true;
    }
    return false;
}

} // namespace ks::gui::history

namespace ks::gui::history {

ks::chat::IConversationPtrList GetAllConversations(const ks::chat::ISessionPtr &session)
{
    return session ? session->GetConversations() : ks::chat::IConversationPtrList();
}

ks::chat::IConversationPtr CreateGroupChat(const ks::chat::ISessionPtr &session,
    const QStringList &members, const QString &topic, const QString &avatarPath,
    const QString &description, bool isPublic)
{
    return session ? session->CreateGroupChat(members, topic, avatarPath, description, isPublic)
                   : ks::chat::IConversationPtr();
}

ks::chat::IConversationPtr CreateChannel(const ks::chat::ISessionPtr &session,
    const QStringList &members, const QString &topic, const QString &avatarPath,
    const QString &description, bool closed, bool isPublic)
{
    return session
        ? session->CreateChannel(members, topic, avatarPath, description, closed, isPublic)
        : ks::chat::IConversationPtr();
}

ks::chat::IConversationPtr FindMessageConversationIn(
    const ks::chat::IMessagePtr &message, const ks::chat::IConversationPtrList &conversations)
{
    const QString number = GetNumber(message);
    // Without this return, a message with no number would match a conversation whose account is
    // empty.
    if (number.isEmpty())
        return {};
    for (const ks::chat::IConversationPtr &conversation : conversations) {
        if (conversation && conversation->GetAccount() == number)
            return conversation;
    }
    return {};
}

ks::chat::IContactPtr GetConversationGuestCard(const ks::chat::IConversationPtr &conversation)
{
    const ks::chat::IGuestPtr guest = GetConversationGuest(conversation);
    return guest ? guest->GetChatContact() : ks::chat::IContactPtr();
}

// Compares the conversation's own account with those of the employees and does not consult the
// member list, so it relies on a private conversation being keyed by the partner's account.
bool IsEmployeeConversation(
    const ks::chat::IConversationPtr &conversation, const ks::addressbook::IContactList &employees)
{
    if (!IsPrivate(conversation))
        return false;
    const QString account = conversation->GetAccount();
    return std::any_of(
        employees.cbegin(), employees.cend(), [&](const ks::addressbook::IContactPtr &contact) {
            return contact && contact->GetAccount() == account;
        });
}

int GetMissedCallsCount(const ks::chat::IRecentCallsPtr &recentCalls)
{
    return recentCalls ? int(recentCalls->GetMissedCount()) : 0;
}

// The action code and value are passed on uninterpreted. A false result also stands for a null
// conversation, so it does not by itself mean that the action was refused.
bool ApplyMemberAction(const ks::chat::IConversationPtr &conversation, const QStringList &accounts,
    int action, const QString &value)
{
    return conversation && conversation->ApplyMemberAction(accounts, action, value);
}

// The system conversation takes no drafts: the result is null and nothing is passed on.
ks::chat::IMessagePtr SetDraftMessage(const ks::chat::IConversationPtr &conversation,
    const QString &text, const ks::chat::SID &replySid,
    const QList<ks::chat::MentionPayload> &mentions,
    const QList<ks::chat::TextAttribute> &attributes, const QDateTime &time,
    const ks::chat::IMessagePtr &edited)
{
    if (!conversation || IsSystemConversation(conversation))
        return {};
    return conversation->SetDraft(text, replySid, mentions, attributes, time, edited);
}

// The same instant as GetLastActivityDateTime(), expressed in the current time zone: 09:00 UTC
// reads as 12:00 in a zone three hours ahead. An invalid time is returned unconverted.
QDateTime GetLastMessageDateTime(const ks::chat::IConversationPtr &conversation)
{
    const QDateTime activity = GetLastActivityDateTime(conversation);
    return activity.isValid() ? activity.toTimeZone(tools::DateWatcher::CurrentTimeZone())
                              : activity;
}

QStringList GetConversationMemberList(const ks::addressbook::IContactList &otherMembers)
{
    QStringList accounts;
    for (const ks::addressbook::IContactPtr &contact : otherMembers) {
        // A contact with a chat user is one with a chat account.
        if (contact && !contact->GetAccount().isEmpty())
            accounts.append(contact->GetAccount());
    }
    return accounts;
}

// Only the account goes into the colour, so the topic has no influence on it. A null conversation
// gives an invalid colour.
QColor GetConversationAvatarColor(const ks::chat::IConversationPtr &conversation)
{
    return conversation ? ks::addressbook::GetAvatarColor(conversation->GetAccount()) : QColor();
}

// The order of the tests matters: a new group without messages gets the group picture, not the one
// for new conversations. A null conversation ends up in the new-conversation branch, because
// GetLastMessage() returns null for it.
QImage GetConversationAvatarImage(const ks::chat::IConversationPtr &conversation)
{
    if (IsMultiUser(conversation)) {
        return ks::addressbook::CreateImageAvatar(QStringLiteral(":/history/group_chat.png"),
            GetConversationAvatarColor(conversation), 1.0);
    }
    if (!GetLastMessage(conversation)) {
        // The same picture for every new conversation: made once.
        static const QImage newItem = ks::addressbook::CreateIconAvatar(
            QStringLiteral(":/common/new_item.svg"), QColor(), 1.0);
        return newItem;
    }
    return ks::addressbook::CreateIconAvatar(QStringLiteral(":/addressbook/empty_avatar.svg"),
        GetConversationAvatarColor(conversation), 1.0);
}

// Channels need this separate call, because GetConversationAvatarImage() does not test for them
// and draws a multi-user conversation with the group picture.
QImage GetChannelAvatarImage(const ks::chat::IConversationPtr &conversation)
{
    return ks::addressbook::CreateIconAvatar(
        QStringLiteral(":/history/channel.svg"), GetConversationAvatarColor(conversation), 1.0);
}

} // namespace ks::gui::history
