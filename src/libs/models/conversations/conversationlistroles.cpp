// The chat list's role table and the value of each role, for chats and the support row.

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>

#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/isession.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/icontact.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "libks/gui/history/base/utils/previews.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "models/conversations/chatmemberroles.h"
#include "models/conversations/conversationlistmodel.h"

namespace Models {

namespace {

using namespace ks::gui::history;

// A chat event's preview names its people as the chat's own message list does, not by their
// accounts.
PreviewContext ConversationListRolesPreviews(const ks::chat::ISessionPtr &session)
{
    PreviewContext context;
    // The session is captured by value because the callback is kept in the returned context and
    // runs after this function's reference parameter has ended.
    context.persons = [session](const QString &account) {
        return EventPerson { account, GetAccountName(session, account), QString() };
    };
    return context;
}

// Day groups of the list: 0 today ... 7 long ago.
int ConversationListRolesDateSection(const QDateTime &when)
{
    // A chat without a usable date goes to the last group, not to today.
    if (!when.isValid())
        return 7;
    const QDate today = QDate::currentDate();
    // The zone is converted before the date is taken, so a message sent near midnight counts for
    // the user's own calendar day.
    const QDate day = ToCurrentTimeZone(when).date();
    const qint64 days = day.daysTo(today);
    // A date in the future, for example from a clock that runs ahead, gives a negative count and
    // is shown under today.
    if (days <= 0)
        return 0;
    if (days == 1)
        return 1;
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so this is the Monday of the current week.
    // On a Wednesday it is today.addDays(-2). The tests below run from newest to oldest, and each
    // relies on the earlier ones having returned.
    const QDate weekStart = today.addDays(1 - today.dayOfWeek());
    if (day >= weekStart)
        return 2;
    if (day >= weekStart.addDays(-7))
        return 3;
    if (day >= weekStart.addDays(-14))
        return 4;
    // Only days older than the two weeks before this one get here. On Wednesday the 31st the week
    // starts on the 29th and group 4 reaches back to the 15th, so group 5 holds the 1st to the
    // 14th. On Wednesday the 10th group 4 already reaches into the previous month and group 5
    // stays empty.
    const QDate monthStart(today.year(), today.month(), 1);
    if (day >= monthStart)
        return 5;
    // Stepping back from the first of a month lands on the first of the month before, so the
    // differing month lengths do not matter.
    if (day >= monthStart.addMonths(-1))
        return 6;
    return 7;
}

// The icon of the last message's kind (Utils.MessageIcon).
int ConversationListRolesIconType(const ks::chat::IMessagePtr &message)
{
    // A missing message is turned into -1, which no case matches, so it gets icon 0 like the kinds
    // not listed.
    switch (message ? message->GetType() : -1) {
    case 7:
        return 1;
    case 10:
        return 2;
    case 11:
        return 3;
    case 1:
        return 4;
    case 17:
        return 5;
    default:
        return 0;
    }
}

// The delivery mark of an outgoing last message (Utils.DeliveryStatus), 5 for none.
int ConversationListRolesDeliveryStatus(const ks::chat::IMessagePtr &message)
{
    // The null test must stay first, as the rest of the condition reads the message.
    if (!message || !message->IsOutgoing() || message->IsDeleted() || message->GetType() == 13 ||
        message->GetType() == 14)
        return 5;
    // A failed download wins over whatever status the message has, and shares mark 4 with status 2
    // below.
    if (message->IsDownloadFailed())
        return 4;
    // The message's status numbers differ from the mark numbers of the view, so they are
    // translated one by one: status 3 gives mark 1, status 5 gives mark 3. An unlisted status
    // shows no mark.
    switch (message->GetStatus()) {
    case 5:
        return 3;
    case 4:
        return 2;
    case 3:
        return 1;
    case 1:
        return 0;
    case 2:
        return 4;
    default:
        return 5;
    }
}

} // namespace

QHash<int, QByteArray> ConversationListModel::roleNames() const
{
    // Built on the first call and shared by all instances from then on, so the names cannot change
    // at run time.
    static const QHash<int, QByteArray> names = [] {
        // The position in this array decides the role: "identifier" gets IdentifierRole,
        // "lastMessage" the next number, "from" the one after. The order must therefore match the
        // role enum exactly. A name inserted or removed in the middle shifts all names behind it
        // to the wrong roles.
        const char *const ordered[] = { "identifier", "lastMessage", "from", "lastMessageIsDraft",
            "lastMessageIconType", "lastMessageStatus", "date", "avatarId", "available",
            "description", "unreadCount", "isMentioned", "isMentionMuted", "isPinned", "isMuted",
            "isChannel", "isOpenChannel", "isGroup", "isSystem", "chatType", "initials", "status",
            "typing", "talking", "callAvailable", "videoCallAvailable", "callbackAvailable",
            "infoClickable", "chatAvailable", "returnAvailable", "deleteAvailable", "editAvailable",
            "smsNumbers", "smsNumberTypes", "faxNumbers", "faxNumberTypes", "contactNumber",
            "contactId", "section", nullptr, "statusDescription", "nameFilter", "descriptionFilter",
            "conversationDescription", "isFavorite", "sharedFilesAndLinksAvailable", "memberCount",
            "chatJoinLink", "addContactAvailable", "showContactAvailable", "pinAvailable",
            "copyNumber", "oldMessagesRange", "leaveAvailable", "groupReturnAvailable",
            "deleteAndLeaveAvailable", "deleteHistoryAvailable", "leaveChannelAvailable",
            "deleteChannelAvailable", "deleteAndLeaveChannelAvailable",
            "addChannelSubscribersAvailable", "deleteHistoryContactName", "unreadMentionsOrReplies",
            "vcsLink", "vcsActive", "isPublic", "isJoinAvailable" };
        QHash<int, QByteArray> table { { TopicRole, "topic" } };
        int role = IdentifierRole;
        for (const char *name : ordered) {
            // The null entry uses up a role number without naming it, which keeps the later names
            // in step.
            if (name)
                table.insert(role, name);
            ++role;
        }
        return table;
    }();
    return names;
}

QVariant ConversationListModel::data(const QModelIndex &index, int role) const
{
    // An index of a proxy on top of this list is refused, as its row counts in another order. A
    // valid index has no negative row, so only the upper end is tested.
    if (!index.isValid() || index.model() != this || index.row() >= m_rows.size())
        return QVariant();
    const ConversationListItem &item = *m_rows.at(index.row());
    // Must come before the conversation test, because the support row is answered without a
    // conversation.
    if (item.IsBpmItem())
        return BpmData(item, role);
    if (!item.GetConversation())
        return QVariant();
    if (role == TopicRole)
        return item.GetDisplayName();
    if (role == IdentifierRole)
        return item.GetConversation()->GetAccount();
    // Keeps out roles outside the table's run, such as Qt's own display and decoration roles.
    // IsJoinAvailableRole is the upper bound, so a role added behind it gets no value until this
    // test is moved along.
    if (role < LastMessageRole || role > IsJoinAvailableRole)
        return QVariant();
    return ConversationData(item, role);
}

// Works in three steps: roles with a value of their own, then flags that are off, then an invalid
// value for whatever is left.
QVariant ConversationListModel::BpmData(const ConversationListItem &item, int role) const
{
    switch (role) {
    case TopicRole:
    case DescriptionRole:
        return tr("Поддержка Kavro Verora");
    case IdentifierRole:
        return QString::fromLatin1(kBpmIdentifier);
    case LastMessageRole:
        return tr("Ваши обращения в техническую поддержку");
    case FromRole:
    case InitialsRole:
    case ContactNumberRole:
    case ContactIdRole:
    case StatusDescriptionRole:
    case DescriptionFilterRole:
    case ConversationDescriptionRole:
    case ChatJoinLinkRole:
    case CopyNumberRole:
    case DeleteHistoryContactNameRole:
    case VcsLinkRole:
    case NameFilterRole:
        // These answer an empty string, not an invalid value, so the reader still gets the string
        // type.
        return QString();
    case LastMessageIconTypeRole:
    case MemberCountRole:
        return 0;
    case LastMessageStatusRole:
        // The same "no mark" number that ConversationListRolesDeliveryStatus gives.
        return 5;
    case DateRole:
        return GetChatDateText(item.GetBpmLastUpdateDate());
    case AvatarIdRole:
        return QString::fromLatin1(kBpmAvatarId);
    case UnreadCountRole:
        return item.GetBpmUnreadCount();
    case IsSystemRole:
        return true;
    case ChatTypeRole:
        // The same type number ConversationData gives system conversations, so both look alike to
        // readers of this role.
        return 3;
    case StatusRole:
        return 4;
    case SmsNumbersRole:
    case SmsNumberTypesRole:
    case FaxNumbersRole:
    case FaxNumberTypesRole:
        return QStringList();
    case SectionRole:
        // A dateSection function in the environment takes the place of the built-in grouping, here
        // and for chats alike.
        return m_environment->dateSection
            ? m_environment->dateSection(item.GetBpmLastUpdateDate())
            : ConversationListRolesDateSection(item.GetBpmLastUpdateDate());
    case ChatsCaptionRole:
        return tr("Чаты");
    case OldMessagesRangeRole:
        return item.GetOldMessagesRange();
    default:
        break;
    }
    // The flags the support row answers, all off; the rest of its roles have no value.
    const bool flag = role == AvailableRole || role == IsMentionedRole ||
        (role >= IsPinnedRole && role <= IsGroupRole) ||
        (role >= TypingRole && role <= EditAvailableRole) || role == IsFavoriteRole ||
        role == SharedFilesAndLinksAvailableRole ||
        (role >= AddContactAvailableRole && role <= PinAvailableRole) ||
        (role >= LeaveAvailableRole && role <= AddChannelSubscribersAvailableRole) ||
        (role >= VcsActiveRole && role <= IsJoinAvailableRole);
    // False and "no value" differ for the reader: IsMentionMutedRole, for one, is not in the list
    // above and comes out invalid. The list uses ranges of role numbers, so a role moved or
    // inserted within a range changes what this row answers.
    return flag ? QVariant(false) : QVariant();
}

// Expects an item with a conversation, which data() has checked, and one of the roles
// ConversationData sends here. Roles that do not need the last message are answered before it is
// fetched.
QVariant ConversationListModel::LastMessageData(const ConversationListItem &item, int role) const
{
    const auto &conversation = item.GetConversation();
    switch (role) {
    case LastMessageIsDraftRole:
        return item.IsLastMessageDraft();
    case IsMentionedRole:
    case UnreadMentionsOrRepliesRole: {
        const QString me = GetCurrentAccount(m_session);
        if (role == UnreadMentionsOrRepliesRole)
            return GetUnreadMentionsOrReplies(conversation, me);
        // A reply to the user that is still unread marks the chat just as a mention does.
        return IsMentioned(conversation, me) || HasUnreadReplies(conversation, me);
    }
    default:
        break;
    }
    const auto last = item.GetLastMessage();
    if (role == DateRole || role == SectionRole) {
        // A chat without a last message falls back on its own date, so it still gets a place among
        // the day groups.
        const QDateTime when = last ? last->GetDateTime() : conversation->GetDateTime();
        if (role == DateRole)
            return GetChatDateText(when);
        // Pinned chats form a group of their own, 8, outside the 0 to 7 of the built-in grouping.
        // DateRole has returned before this, so a pinned chat still shows its real date.
        if (conversation->IsPinned())
            return 8;
        return m_environment->dateSection ? m_environment->dateSection(when)
                                          : ConversationListRolesDateSection(when);
    }
    const bool typing = !item.GetTypingMembers().isEmpty();
    // Needs a one-to-one chat that is also the current one, so a call marks no other account's
    // row.
    const bool talking = !IsMultiUser(conversation) && m_currentContactInCall &&
        conversation->GetAccount() == m_currentAccount;
    switch (role) {
    case LastMessageRole:
        // Typing is tested first and wins when both hold. Either caption takes the place of the
        // last message, and the sender, icon and delivery mark below are cleared in the same
        // states. Otherwise the row would mix the caption with details of a message it does not
        // show.
        if (typing)
            return TypingCaption(item);
        if (talking)
            return QCoreApplication::translate("", "Разговаривает") + QStringLiteral("…");
        return GetLastMessagePreview(last, ConversationListRolesPreviews(m_session));
    case FromRole:
        if (typing || talking)
            return QString();
        // A one-to-one chat names no sender, but a draft is still marked as one.
        return IsMultiUser(conversation) || IsDraft(last) ? GetLastMessagePrefix(last, nullptr)
                                                          : QString();
    case LastMessageIconTypeRole:
        return typing || talking ? 0 : ConversationListRolesIconType(last);
    case LastMessageStatusRole:
        return typing || talking ? 5 : ConversationListRolesDeliveryStatus(last);
    default:
        return QVariant();
    }
}

// Answers in three passes, the cheapest first. A role left to the last switch pays for all the
// look-ups before it, whether it uses them or not, so a role that is read often belongs in one of
// the first two. The conversation must not be null, which data() ensures.
QVariant ConversationListModel::ConversationData(const ConversationListItem &item, int role) const
{
    const auto &conversation = item.GetConversation();
    // The folders read these of every row on every refilter: they skip the member, profile
    // and contact look-ups the other roles share below.
    switch (role) {
    case UnreadCountRole:
        return conversation->GetUnreadCount();
    case IsPinnedRole:
        return conversation->IsPinned();
    case IsChannelRole:
        return IsChannel(conversation);
    case IsGroupRole:
        return IsGroup(conversation);
    case IsSystemRole:
        return IsSystemConversation(conversation);
    case ChatTypeRole:
        // System is tested first, so a system conversation is 3 even if it also counts as a group
        // or channel. 0 is left for the rest, such as one-to-one chats.
        return IsSystemConversation(conversation) ? 3
            : IsGroup(conversation)               ? 1
            : IsChannel(conversation)             ? 2
                                                  : 0;
    default:
        break;
    }
    // Every arrival has the views read these again: they skip the look-ups below as well.
    switch (role) {
    case LastMessageRole:
    case FromRole:
    case LastMessageIsDraftRole:
    case LastMessageIconTypeRole:
    case LastMessageStatusRole:
    case DateRole:
    case SectionRole:
    case IsMentionedRole:
    case UnreadMentionsOrRepliesRole:
        return LastMessageData(item, role);
    default:
        break;
    }
    const auto context = item.GetContactContext();
    // The context can be missing, and a context can come without a contact, so the cases below
    // test each of them before use.
    const auto contact = context ? context->GetContact() : nullptr;
    const QString me = GetCurrentAccount(m_session);
    const bool typing = !item.GetTypingMembers().isEmpty();
    const bool talking = !IsMultiUser(conversation) && m_currentContactInCall &&
        conversation->GetAccount() == m_currentAccount;
    const bool notJoined = IsNotJoinedPublic(conversation);
    const bool system = IsSystemConversation(conversation);
    const bool favorite = IsFavorite(conversation);
    const bool channel = IsChannel(conversation);
    const bool group = IsGroup(conversation);
    const bool manager = ChatMemberRolesIsManager(conversation, me);
    const bool owner = ChatMemberRolesIsOwner(conversation, me);
    const bool member = ChatMemberRolesIsMember(conversation, me);
    const int memberRoles = int(GetOwnerAndAdminAccounts(conversation).size());
    const QString busy = QCoreApplication::translate("", "Разговаривает") + QStringLiteral("…");
    // Shared by DescriptionRole and StatusDescriptionRole. It captures by reference, so it must
    // not be kept beyond this call.
    const auto contactLine = [&]() -> QVariant {
        if (!context)
            return QVariant();
        // A one-to-one chat tells the partner's presence; its "number" is an account or the
        // chat's own id, which tell a person nothing.
        if (IsPrivate(conversation))
            return contact ? QVariant(ks::addressbook::GetLastSeenText(
                                 contact->GetStatus(), contact->GetLastSeen(), true))
                           : QVariant();
        // Outside private chats a number with a type other than 0 is preferred, and the contact's
        // last-seen text is only the fallback.
        if (context->NumberType() != 0)
            return context->Number();
        if (contact)
            return ks::addressbook::GetLastSeenText(
                contact->GetStatus(), contact->GetLastSeen(), true);
        return QVariant();
    };

    switch (role) {
    case AvatarIdRole:
        if (IsMultiUser(conversation) || IsPrivate(conversation))
            return item.GetAvatarId();
        return favorite ? QVariant(QString()) : QVariant();
    case AvailableRole:
        // The order matters: system chats are never available, a channel only to its admins, a
        // group only while the user is active in it. All other chats are available.
        if (system)
            return false;
        if (channel)
            return IsCurrentUserChannelAdmin(conversation, me);
        if (group)
            return ChatMemberRolesIsActive(conversation, me);
        return true;
    case DescriptionRole:
        // The first match wins: a public chat not yet joined shows nothing, not even its member
        // count, and typing or a call hides the count or the contact line.
        if (notJoined)
            return QString();
        if (typing)
            return TypingCaption(item);
        if (talking)
            return busy;
        if (channel || group) {
            const int count = item.GetMemberCount();
            QString text = channel ? tr("%n подписчиков", nullptr, count)
                                   : tr("%n участников", nullptr, count);
            // The online part is left out at zero. With 12 members and 3 online a group reads "12
            // участников, 3 в сети"; with none online it ends after the first part.
            if (const int online = item.GetOnlineMemberCount(); online > 0)
                text += tr(", %1 в сети").arg(online);
            return text;
        }
        if (system)
            return tr("Служебные уведомления");
        if (favorite)
            return QString();
        return contactLine();
    case IsMentionMutedRole:
        return IsFullyMuted(conversation);
    case IsMutedRole:
        return IsMuted(conversation);
    case IsOpenChannelRole:
        return channel && conversation->IsOpenChannel();
    case InitialsRole:
        return favorite ? QString() : ks::addressbook::GetInitials(item.GetDisplayName());
    case StatusRole: {
        const int status = contact ? contact->GetStatus() : 4;
        // Only 0 to 2 pass through. Any other status, say 3 or a negative one, becomes 4, the same
        // value as for a chat without a contact.
        return status >= 0 && status <= 2 ? status : 4;
    }
    case TypingRole:
        return typing;
    case TalkingRole:
        return talking;
    case CallAvailableRole:
        if (favorite || notJoined || system || channel)
            return false;
        // SMS chats can be called but are missing from the video test below.
        return group || IsPrivate(conversation) || IsSmsConversation(conversation);
    case VideoCallAvailableRole:
        return !notJoined && !system && !favorite && (group || IsPrivate(conversation));
    case CallbackAvailableRole:
        return !system && !favorite && !IsMultiUser(conversation) && contact &&
            !contact->GetPhoneNumbers().isEmpty();
    case InfoClickableRole:
        if (favorite || notJoined || system)
            return false;
        // Without a known contact the number type decides, and types 0 and 3 do not open anything.
        return IsMultiUser(conversation) || (context && context->HasContact()) ||
            (context && context->NumberType() != 0 && context->NumberType() != 3);
    case ChatAvailableRole:
        return item.IsChatAvailable();
    case ReturnAvailableRole:
        return item.IsReturnAvailable();
    case DeleteAvailableRole:
        return item.IsDeleteAvailable();
    case EditAvailableRole:
        return IsMultiUser(conversation) && manager;
    case SmsNumbersRole:
        return item.GetSmsNumbers();
    case SmsNumberTypesRole:
        return item.GetSmsNumberTypes();
    case FaxNumbersRole:
        return item.GetFaxNumbers();
    case FaxNumberTypesRole:
        return item.GetFaxNumberTypes();
    case ContactNumberRole:
        // Takes the first number whose type is neither 9 nor 11, trying the phone numbers before
        // the extra ones and skipping null entries. With no match the value is invalid, not an
        // empty string.
        if (contact)
            for (const auto &number : contact->GetPhoneNumbers() + contact->GetExtraNumbers())
                if (number && number->GetType() != 9 && number->GetType() != 11)
                    return number->GetNumber();
        return QVariant();
    case ContactIdRole:
        return contact ? contact->GetId() : QString();
    case ChatsCaptionRole:
        return tr("Чаты");
    // Differs from DescriptionRole in naming the kind of a group or channel instead of counting
    // its members, and in ignoring typing and calls.
    case StatusDescriptionRole:
        if (group)
            return tr("Группа");
        if (channel)
            return tr("Канал");
        if (system)
            return tr("Служебные уведомления");
        if (favorite)
            return QString();
        return contactLine();
    case NameFilterRole:
        // Depends on the model's current filter text, so the value goes stale when that text
        // changes.
        return item.FindNameMatch(m_filterText);
    case DescriptionFilterRole:
        return QString();
    case ConversationDescriptionRole:
        return conversation->GetDescription();
    case IsFavoriteRole:
        return favorite;
    case SharedFilesAndLinksAvailableRole:
        return !notJoined && !system && !IsSmsConversation(conversation);
    case MemberCountRole:
        // Counts one fewer than the members: 12 gives 11. The lower bound keeps an unknown or
        // empty chat at 0 instead of -1.
        return qint64(qMax(0, item.GetMemberCount() - 1));
    case ChatJoinLinkRole:
        return conversation->GetJoinLink();
    case AddContactAvailableRole:
        // HasContact separates this from ShowContactAvailableRole below, so the two are never on
        // together.
        return !system && !favorite && context && !context->HasContact() &&
            (context->NumberType() == 1 || context->NumberType() == 2);
    case ShowContactAvailableRole:
        return !system && !favorite && context && context->HasContact() && contact;
    case PinAvailableRole:
        return conversation->GetKind() != 4 && !notJoined;
    case CopyNumberRole:
        return IsSmsConversation(conversation) && !system && !favorite
            ? GetConversationNumber(conversation)
            : QString();
    case OldMessagesRangeRole:
        return item.GetOldMessagesRange();
    // At most one of the three group actions is on: an active member who is not the owner can
    // leave, an inactive one can return, and the owner gets DeleteAndLeaveAvailableRole instead.
    case LeaveAvailableRole:
        // The name split: the owner of a group leaves it.
        return group && member && ChatMemberRolesIsActive(conversation, me) && !owner;
    case GroupReturnAvailableRole:
        return group && member && !ChatMemberRolesIsActive(conversation, me) && !owner;
    case DeleteAndLeaveAvailableRole:
        return group && owner;
    case DeleteHistoryAvailableRole:
        return IsPrivate(conversation) || IsSmsConversation(conversation);
    case LeaveChannelAvailableRole:
        return channel && ChatMemberRolesIsActive(conversation, me) && !owner;
    case DeleteChannelAvailableRole:
        // The owner's two channel actions exclude each other by the number of owner and admin
        // accounts. An owner alone makes 1 and gets DeleteAndLeaveChannelAvailableRole; an owner
        // with one admin makes 2 and gets this one.
        return channel && owner && memberRoles >= 2;
    case DeleteAndLeaveChannelAvailableRole:
        return channel && owner && memberRoles < 2;
    case AddChannelSubscribersAvailableRole:
        return channel && manager;
    case DeleteHistoryContactNameRole:
        return context ? item.GetDisplayName() : QString();
    case VcsLinkRole:
        return conversation->GetVcsLink();
    case VcsActiveRole:
        // value() gives an empty default for an account without an entry and adds nothing to the
        // table, so a missing entry and an empty one both read as inactive.
        return !m_conferences.value(conversation->GetAccount()).isEmpty();
    case IsPublicRole:
        return conversation->IsPublic();
    case IsJoinAvailableRole:
        return notJoined;
    default:
        return QVariant();
    }
}

} // namespace Models
