#include "libks/gui/history/base/utils/conversationhelpers.h"

#include "kschat/icontactlist.h"
#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/isession.h"
#include "kschat/iuser.h"
#include "libks/call/callmessages.h"

namespace ks::gui::history {

QString GetConversationAccount(const ks::chat::IConversationPtr &conversation)
{
    return conversation ? conversation->GetAccount() : QString();
}

bool IsSameConversation(const ks::chat::IConversationPtr &a, const ks::chat::IConversationPtr &b)
{
    if (a == b)
        return true;
    return a && b && a->GetAccount() == b->GetAccount();
}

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

bool IsFullyMuted(const ks::chat::IConversationPtr &conversation)
{
    return conversation && conversation->IsMuted() && conversation->IsMentionsMuted() &&
        conversation->IsRepliesMuted();
}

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

QString GetConversationTitle(
    const ks::chat::IConversationPtr &conversation, const ks::chat::ISessionPtr &session)
{
    if (!conversation)
        return {};
    const QString topic = conversation->GetTopic().trimmed();
    if (!topic.isEmpty())
        return topic;
    if (IsPrivate(conversation)) {
        const QString own = session ? session->GetAccount() : QString();
        for (const ks::chat::MemberInfo &member : conversation->GetMembers()) {
            if (member.account != own && !member.account.isEmpty())
                return GetAccountName(session, member.account);
        }
    }
    const QString number = conversation->GetNumber();
    return number.isEmpty() ? conversation->GetAccount() : number;
}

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

} // namespace ks::gui::history
