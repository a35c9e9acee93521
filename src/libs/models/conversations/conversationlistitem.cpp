/*
 * Derives the values of one chat-list row in stages and keeps them until a signal makes them
 * stale. The constructor takes the last message and connects three chat signals by method index.
 * Reading the title brings in the contact context through UpdateAccount(), and the first read of
 * any other built value runs Complete(), which makes the remaining connections and fills the
 * avatar id, history periods and flags. Change handlers drop the cached sort time, pin state or
 * lower-cased name before they emit, because listeners read those again at once. Avatar ids take
 * two separate paths, one for multi-user chats and one for one-to-one chats, and both write the
 * same field.
 */
#include "models/conversations/conversationlistitem.h"

#include <QtCore/QJsonObject>
#include <QtCore/QMetaMethod>
#include <QtCore/QSignalBlocker>
#include <QtCore/QUuid>

#include <limits>
#include <utility>

#include "common/tools/datewatcher.h"
#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contactcardhelpers.h"
#include "libks/addressbook/icontact.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/controllers/baseconversationsmanager.h"
#include "libks/gui/history/base/controllers/writenotifycontroller.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "libks/gui/history/base/utils/historycontextmanager.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "libks/gui/history/utils/searchmatching.h"
#include "models/conversations/chatmemberroles.h"

namespace Models {

using namespace ks::gui::history;

// Null when there is no conversations manager; the callers here test for it and go on without a
// contact context.
ks::gui::history::HistoryContextManager *ChatListEnvironment::Contexts() const
{
    auto *manager = Conversations();
    return manager ? manager->GetContextManager() : nullptr;
}

namespace {

int ItemMethod(const char *signature)
{
    // The signature must be in Qt's normalised form (no spaces, no const reference), since the
    // lookup compares text. A mismatch gives -1, which the assertion catches only in builds that
    // keep assertions.
    const int index = ConversationListItem::staticMetaObject.indexOfMethod(signature);
    Q_ASSERT(index >= 0);
    return index;
}

template<typename Signal>
int SignalIndex(Signal signal)
{
    // This index counts the base classes' methods too, as indexOfMethod() does; the index form of
    // QMetaObject::connect() expects that numbering.
    return QMetaMethod::fromSignal(signal).methodIndex();
}

// By method index: such a connection needs no slot object and none of the signature checks of
// the other forms, and every chat of a long list makes these when the list fills.
void ConnectByIndex(const QObject *sender, int signal, const QObject *receiver, int method)
{
    QMetaObject::connect(sender, signal, receiver, method);
}

} // namespace

// Members are initialised in their declared order, and the environment and conversation are moved
// in, so the body must use the members and not the parameters.
ConversationListItem::ConversationListItem(ks::chat::IConversationPtr conversation, bool initialise,
    ChatListEnvironmentPtr environment, QObject *parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_conversation(std::move(conversation))
{
    // A bare row leaves m_incomplete false, so the Ensure methods do nothing for it and its
    // getters return the member defaults.
    if (!initialise || !m_conversation)
        return;
    // Set before anything can read the row: from here on the first getter of a built value runs
    // Complete().
    m_incomplete = true;
    // Called directly and not through OnLastMessageUpdated(), which would also emit
    // lastMessageChanged. The row number is ignored, so -1 serves.
    OnLastMessageChanged(-1, m_conversation->GetLastMessage());

    // A long list makes these for every chat when it fills.
    auto *source = m_conversation.data();
    // The indexes are static, so the lookups by name run once for the program and not once per
    // row.
    static const int conversationChanged = SignalIndex(&ks::chat::IConversation::changed);
    static const int lastMessageUpdated = SignalIndex(&ks::chat::IConversation::lastMessageUpdated);
    static const int unreadCountChanged = SignalIndex(&ks::chat::IConversation::unreadCountChanged);
    static const int onConversationChanged = ItemMethod("OnConversationChanged()");
    static const int onLastMessageUpdated =
        ItemMethod("OnLastMessageUpdated(int,ks::chat::IMessagePtr)");
    // The receiving method is itself a signal: a change of the unread count goes straight out as
    // lastMessageChanged with no slot in between.
    static const int relayUnread = SignalIndex(&ConversationListItem::lastMessageChanged);
    ConnectByIndex(source, conversationChanged, this, onConversationChanged);
    ConnectByIndex(source, lastMessageUpdated, this, onLastMessageUpdated);
    ConnectByIndex(source, unreadCountChanged, this, relayUnread);
}

void ConversationListItem::Complete()
{
    // Cleared first: a getter reached from the steps below would otherwise enter Complete() again,
    // and UpdateAccount() follows the contact's picture only once this is false.
    m_incomplete = false;
    // Reached from getters, often inside a model's data(): the values are read now, so
    // nothing is announced while they are built.
    const QSignalBlocker quiet(this);
    // If the title was read earlier, the context is already there but its picture was not
    // followed, because the row was incomplete then. Only that half is left to do.
    if (!m_contextFollowed)
        UpdateAccount();
    else
        FollowContactAvatar();

    auto *source = m_conversation.data();
    // Until now nothing the row shows from these had been read.
    connect(source, &ks::chat::IConversation::contactOnline, this, &ConversationListItem::changed);
    connect(source, &ks::chat::IConversation::contactOffline, this, &ConversationListItem::changed);
    connect(source, &ks::chat::IConversation::avatarChanged, this, [this] {
        emit changed();
        UpdateAvatarId();
    });
    connect(source, &ks::chat::IConversation::avatarUploaded, this, &ConversationListItem::changed);
    // The flags are worked out before the signal, so a listener that reads them in response gets
    // those for the new role.
    connect(source, &ks::chat::IConversation::membersRoleChanged, this, [this] {
        UpdateFlags();
        emit changed();
    });
    connect(source, &ks::chat::IConversation::joinLinkChanged, this,
        &ConversationListItem::joinLinkChanged);
    connect(source, &ks::chat::IConversation::createJoinLinkFailed, this,
        &ConversationListItem::createJoinLinkFailed);
    // A draft written, changed or taken back changes what the row shows last.
    const auto onDraft = [this](int, const ks::chat::IMessagePtr &message) {
        if (IsDraft(message))
            emit changed();
    };
    connect(source, &ks::chat::IConversation::afterInsertMessage, this, onDraft);
    connect(source, &ks::chat::IConversation::messageUpdated, this, onDraft);
    connect(source, &ks::chat::IConversation::afterRemoveMessage, this, onDraft);
    // Channels show no typing.
    if (IsGroup(m_conversation) || IsPrivate(m_conversation)) {
        // The callback holds a guarded pointer, so a call after the item is gone gets a null
        // session instead of reaching through a dangling one.
        const QPointer<ConversationListItem> self(this);
        m_typingNotifier = new BaseWriteNotifyController(
            [self](const QString &account) {
                const auto session = self ? self->m_environment->Session() : nullptr;
                return GetAccountName(session, account);
            },
            this);
        // Connected before the conversation is set, so that nothing the notifier reports from then
        // on is missed. The notifier is a child of the item and is deleted with it.
        connect(m_typingNotifier.data(), &IWriteNotifyController::typingUpdated, this,
            &ConversationListItem::OnTypingUpdated);
        m_typingNotifier->SetConversation(m_conversation);
    }
    UpdateAvatarId();
    UpdateOldMessagesRange();
    // Runs after the context has been fetched above, since the availability flags and the numbers
    // depend on its contact.
    UpdateFlags();
    // The member is emptied before the call, so the handler runs once and what it captured is
    // released afterwards. The signal blocker is still in force here: connections the handler
    // makes see only later signals.
    if (m_whenComplete)
        std::exchange(m_whenComplete, {})();
}

// There is room for one waiting handler: a second call before the row is complete replaces the
// first, and an empty handler clears it.
void ConversationListItem::WhenComplete(std::function<void()> handler)
{
    if (m_incomplete)
        m_whenComplete = std::move(handler);
    else if (handler)
        handler();
}

void ConversationListItem::OnConversationChanged()
{
    // Before the relay: the lists re-sort and refilter on it.
    m_sortTimeMs.reset();
    m_sortPinned.reset();
    m_lowerName.reset();
    emit changed();
    if (m_contextFollowed)
        UpdateAccount();
    // An incomplete row has no flags or avatar id to refresh; Complete() will read the values
    // current at that time.
    if (m_incomplete)
        return;
    UpdateFlags();
    UpdateAvatarId();
}

void ConversationListItem::OnContextChanged()
{
    // The title comes from the context first, so the cached lower-cased name may be out of date.
    m_lowerName.reset();
    if (!m_incomplete)
        UpdateFlags();
    emit changed();
    // The context may learn its contact later; the picture follows from then on.
    if (!m_incomplete && IsPrivate(m_conversation)) {
        UpdatePrivateAvatarId();
        ConnectContactToAvatarChangedIfNeeded();
    }
}

ConversationListItem::~ConversationListItem() = default;

QString ConversationListItem::GetDisplayName() const
{
    // Fetches the context alone, so filtering thousands of rows by name does not complete each of
    // them.
    EnsureContext();
    if (m_context) {
        const QString name = m_context->DisplayName();
        // A one-to-one chat that the address book does not resolve would show its own id: the
        // other member's name says more.
        const bool bareId = IsPrivate(m_conversation) && name == m_conversation->GetAccount();
        if (!name.isEmpty() && !bareId)
            return name;
    }
    return m_conversation ? GetConversationTitle(m_conversation, m_environment->Session())
                          : QString();
}

ks::chat::IMessagePtr ConversationListItem::GetLastMessage() const
{
    // The library keeps the draft as the last loaded message.
    const int count = m_conversation ? m_conversation->GetLoadedCount() : 0;
    // Only the newest loaded message can be the draft, so one look is enough. With a last message
    // at 10:00, a draft of 10:05 is returned, and so is one of exactly 10:00; with a last message
    // at 10:10 the draft is passed over. Without a last message the draft is returned whatever its
    // time.
    const auto draft = count > 0 ? m_conversation->GetLoadedMessage(count - 1) : nullptr;
    if (draft && IsDraft(draft) &&
        (!m_lastMessage || m_lastMessage->GetDateTime() <= draft->GetDateTime()))
        return draft;
    return m_lastMessage;
}

bool ConversationListItem::IsLastMessageDraft() const
{
    return IsDraft(GetLastMessage());
}

int ConversationListItem::GetMemberCount() const
{
    return m_conversation ? int(GetActiveMemberAccounts(m_conversation, QString()).size()) : 0;
}

int ConversationListItem::GetOnlineMemberCount() const
{
    // Without contexts no member's status can be looked up, and a chat that is not multi-user has
    // no such count; both give 0.
    auto *contexts = m_environment->Contexts();
    if (!contexts || !IsMultiUser(m_conversation))
        return 0;
    int online = 0;
    for (const QString &account : GetActiveMemberAccounts(m_conversation, QString())) {
        const auto context = contexts->GetNumberContext(account);
        const auto contact = context ? context->GetContact() : nullptr;
        // Members without a context or contact are not counted, and of the rest only those with a
        // status below 3.
        if (contact && contact->GetStatus() < 3)
            ++online;
    }
    // One member online gives 0, while two give 2 and not 1: the user is not subtracted from
    // larger counts.
    return online == 1 ? 0 : online;
}

QString ConversationListItem::GetLowerDisplayName() const
{
    if (!m_conversation)
        return QString();
    if (m_lowerName)
        return *m_lowerName;
    // GetDisplayName() may fetch the context, and UpdateAccount() then clears m_lowerName. The
    // cache therefore has to be filled after this call, not before.
    const QString name = GetDisplayName().toLower();
    // A one-to-one chat without a name of its own is named after its partner, whose name can
    // change without a signal to this item.
    if (!IsPrivate(m_conversation))
        m_lowerName = name;
    return name;
}

QString ConversationListItem::FindNameMatch(const QString &query) const
{
    if (!m_conversation || query.isEmpty())
        return QString();
    // Both sides are lower-cased, which makes the match independent of case.
    return GetSearchVariants(GetLowerDisplayName(), query.toLower()).first;
}

bool ConversationListItem::MatchesNameFilter(const QString &filter) const
{
    const QString name = GetLowerDisplayName();
    // A row with no name, such as one without a conversation, matches no filter, not even an empty
    // one.
    return !name.isEmpty() && MatchesSearch(name, filter);
}

void ConversationListItem::SetBpmLastUpdateDate(const QDateTime &date)
{
    // Setting the same date again does nothing, so the lists do not re-sort for it.
    if (date == m_bpmLastUpdateDate)
        return;
    m_bpmLastUpdateDate = date;
    // A valid date turns the row into a support row even if it has a conversation. That changes
    // where its time comes from and whether it can be pinned, so both cached keys go.
    m_sortTimeMs.reset();
    m_sortPinned.reset();
    emit changed();
}

void ConversationListItem::SetBpmUnreadCount(int count)
{
    if (count == m_bpmUnreadCount)
        return;
    m_bpmUnreadCount = count;
    emit changed();
}

QDateTime ConversationListItem::GetSortDateTime() const
{
    if (IsBpmItem())
        return m_bpmLastUpdateDate.isValid() ? ToCurrentTimeZone(m_bpmLastUpdateDate) : QDateTime();
    // A null conversation has already returned above as a support row, so the pointer can be used
    // here. m_lastMessage is read directly, not through GetLastMessage(), so an unsent draft does
    // not move the row.
    const QDateTime when =
        m_lastMessage ? m_lastMessage->GetDateTime() : m_conversation->GetDateTime();
    return when.isValid() ? ToCurrentTimeZone(when) : QDateTime();
}

qint64 ConversationListItem::GetSortTimeMs() const
{
    // The key is dropped wherever its source changes: a new or edited last message, a change of
    // the chat, or a new ticket date. Code that adds another source must reset it too.
    if (m_sortTimeMs)
        return *m_sortTimeMs;
    // No time-zone conversion: the order of instants is the same in every zone.
    QDateTime when;
    if (IsBpmItem()) {
        when = m_bpmLastUpdateDate;
    } else if (m_lastMessage) {
        // The message's own count: building a date per row costs more than the rest of the key.
        if (const qint64 ms = m_lastMessage->GetTimeMs(); ms != 0)
            return *(m_sortTimeMs = ms);
        when = m_lastMessage->GetDateTime();
    } else {
        when = m_conversation->GetDateTime();
    }
    // Reached for a message only when its own count is 0, which is taken as not known. A row with
    // no valid time gets the smallest value, so it compares as older than any dated row.
    m_sortTimeMs = when.isValid() ? when.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    return *m_sortTimeMs;
}

bool ConversationListItem::IsPinnedForSort() const
{
    // Cached like the time. A support row is never pinned, even if its conversation is.
    if (!m_sortPinned)
        m_sortPinned = !IsBpmItem() && m_conversation && m_conversation->IsPinned();
    return *m_sortPinned;
}

void ConversationListItem::OnLastMessageChanged(int, const ks::chat::IMessagePtr &message)
{
    // Drops every connection from the old message, so later edits to it no longer touch this row.
    // When the same message comes again, this also keeps it from being connected twice.
    if (m_lastMessage)
        disconnect(m_lastMessage.data(), nullptr, this, nullptr);
    m_lastMessage = message;
    m_sortTimeMs.reset();
    if (m_lastMessage) {
        static const int messageChanged = SignalIndex(&ks::chat::IMessage::changed);
        static const int onLastMessageEdited = ItemMethod("OnLastMessageEdited()");
        ConnectByIndex(m_lastMessage.data(), messageChanged, this, onLastMessageEdited);
    }
}

void ConversationListItem::OnLastMessageUpdated(int row, const ks::chat::IMessagePtr &message)
{
    OnLastMessageChanged(row, message);
    emit lastMessageChanged();
}

void ConversationListItem::OnLastMessageEdited()
{
    m_sortTimeMs.reset();
    emit lastMessageChanged();
}

void ConversationListItem::UpdateAvatarId()
{
    // One-to-one chats get their id from UpdatePrivateAvatarId(); without this return the chat's
    // own id would overwrite it.
    if (!IsMultiUser(m_conversation))
        return;
    const QString id = m_conversation->GetAvatarId();
    if (id == m_avatarId)
        return;
    m_avatarId = id;
    emit avatarChanged();
}

void ConversationListItem::UpdatePrivateAvatarId(bool pictureChanged)
{
    if (!IsPrivate(m_conversation))
        return;
    // No context or no contact gives an empty base and so an empty avatar id.
    const auto contact = m_context ? m_context->GetContact() : nullptr;
    const QString base = contact
        ? ks::addressbook::GetAvatarImageId(contact->GetAvatarPath(), contact->GetType())
        : QString();
    // The suffix changes only with the picture: an unchanged one stays in the image cache.
    if (!pictureChanged && base == m_privateAvatarBase)
        return;
    m_privateAvatarBase = base;
    // The id is the base, a slash and 32 random hexadecimal digits. When the picture is replaced
    // under the same path the base stays equal, so only the new suffix tells views that the image
    // differs.
    m_avatarId = base.isEmpty()
        ? QString()
        : base + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128);
    emit avatarChanged();
}

void ConversationListItem::ConnectContactToAvatarChangedIfNeeded()
{
    // While the contact is still null the flag stays unset, so the next change of the context
    // tries again.
    const auto contact = m_context ? m_context->GetContact() : nullptr;
    if (m_contactAvatarConnected || !IsPrivate(m_conversation) || !contact)
        return;
    m_contactAvatarConnected = true;
    UpdatePrivateAvatarId();
    connect(contact.data(), &ks::addressbook::IContact::contactAvatarUpdated, this, [this] {
        UpdatePrivateAvatarId(true);
        emit changed();
    });
}

void ConversationListItem::UpdateAccount()
{
    m_contextFollowed = true;
    const QString account = GetConversationAccount(m_conversation);
    // An unchanged account keeps its context and connections. A missing context is asked for again
    // on each change of the chat, even if the account is the same.
    if (account == m_account && m_context)
        return;
    m_account = account;
    m_lowerName.reset();
    // The old context is disconnected before it is replaced, or its changes would go on refreshing
    // this row.
    if (m_context)
        disconnect(m_context.data(), nullptr, this, nullptr);
    auto *contexts = m_environment->Contexts();
    m_context = contexts ? contexts->GetConversationContext(m_conversation) : nullptr;
    if (m_context) {
        connect(m_context.data(), &common::contact::IContactContext::changed, this,
            &ConversationListItem::OnContextChanged);
        if (!m_incomplete)
            FollowContactAvatar();
    }
}

void ConversationListItem::FollowContactAvatar()
{
    if (m_context && IsPrivate(m_conversation))
        ConnectContactToAvatarChangedIfNeeded();
}

void ConversationListItem::OnTypingUpdated(const QStringList &members)
{
    m_typingMembers = members;
    emit typingUpdated();
}

void ConversationListItem::UpdateFlags()
{
    const auto session = m_environment->Session();
    const QString me = GetCurrentAccount(session);
    const bool eligible = !IsSystemConversation(m_conversation) && !IsFavorite(m_conversation);
    const auto contact = m_context ? m_context->GetContact() : nullptr;
    // The member list read once: every chat of a long list runs this when the list fills.
    const QList<ks::chat::MemberInfo> members =
        m_conversation ? m_conversation->GetMembers() : QList<ks::chat::MemberInfo>();
    // Null when the list has no entry for the user. That differs from an entry that is not active,
    // and the return and delete flags below depend on the difference.
    const ks::chat::MemberInfo *mine = ChatMemberRolesFind(members, me);
    const bool active = mine && mine->active;
    // The order of these tests matters: a channel the user does not administer is ruled out first,
    // then system and favourite chats. An SMS conversation is available even if the user is not an
    // active member, and a one-to-one chat without a known contact counts as available.
    if (IsChannel(m_conversation) && !IsCurrentUserChannelAdmin(m_conversation, me))
        m_chatAvailable = false;
    else if (!eligible)
        m_chatAvailable = false;
    else if (IsMultiUser(m_conversation) || IsSmsConversation(m_conversation))
        m_chatAvailable = active || IsSmsConversation(m_conversation);
    else if (IsPrivate(m_conversation))
        m_chatAvailable = !contact || contact->IsChatAvailable();
    else
        m_chatAvailable = m_conversation && m_conversation->GetKind() == 4;
    // A null contact empties the number lists, so group, system and favourite chats offer none.
    UpdateNumbers(eligible && IsPrivate(m_conversation) ? contact : nullptr);

    // A counterpart outside the service's own chat accounts (a phone number, SIP address).
    const bool external = m_context && m_context->NumberType() != 0;
    const bool multi = IsMultiUser(m_conversation);
    const bool member = mine != nullptr;
    const bool owner = mine && mine->role == QLatin1String("owner");
    // For a multi-user chat that is not external: a non-owner with an inactive entry can return
    // and delete, an owner with an inactive entry can do neither, and a user with no entry can
    // delete unless it is a channel.
    m_returnAvailable = !external && multi && member && !owner && !active;
    if (m_returnAvailable)
        m_deleteAvailable = true;
    else if (external)
        m_deleteAvailable = false;
    else if (multi)
        m_deleteAvailable = !IsChannel(m_conversation) && !member;
    else
        m_deleteAvailable = !m_context || !m_context->HasContact() || !m_chatAvailable;
}

void ConversationListItem::RecheckNumbers()
{
    // Forces the same contact to be read again; UpdateNumbers() would otherwise return early
    // because the pointer has not changed.
    m_numbersRead = false;
    // An incomplete row reads them when it completes.
    if (m_incomplete)
        return;
    UpdateFlags();
    emit changed();
}

void ConversationListItem::UpdateNumbers(const ks::addressbook::IContactPtr &contact)
{
    // The pointer is only compared, never followed. A null contact counts as read too, so a chat
    // without one does not clear its lists on every change.
    if (m_numbersRead && m_numbersOf == contact.data())
        return;
    m_numbersRead = true;
    if (m_numbersOf != contact.data()) {
        // Only these two connections are dropped; the picture's connection to the contact must
        // stay. On the first run the handles are empty and this does nothing.
        disconnect(m_numbersFollowed);
        disconnect(m_numbersGone);
        m_numbersOf = contact.data();
        // The chat's context also says "changed" with each change of the chat: only the
        // contact itself says when its numbers may have changed.
        if (contact) {
            m_numbersFollowed =
                connect(contact.data(), &ks::addressbook::IContact::contactUpdated, this, [this] {
                    m_numbersRead = false;
                    UpdateFlags();
                    emit changed();
                });
            // Another contact may come at the same address.
            m_numbersGone = connect(contact.data(), &QObject::destroyed, this, [this] {
                m_numbersRead = false;
                m_numbersOf = nullptr;
            });
        }
    }
    m_smsNumbers.clear();
    m_smsNumberTypes.clear();
    m_faxNumbers.clear();
    m_faxNumberTypes.clear();
    if (!contact)
        return;
    // May be an empty function, in which case no fax numbers are listed.
    const auto &faxAvailable = m_environment->isFaxAvailable;
    for (const auto &numbers : { contact->GetPhoneNumbers(), contact->GetExtraNumbers() }) {
        for (const auto &number : numbers) {
            if (!number)
                continue;
            QString text = number->GetNumber();
            // Both lists hold the text without this prefix and compare it that way: "fmc:100"
            // followed by "100" gives one entry, with the caption of the first. The fax check
            // below still gets the number as stored.
            text.remove(QStringLiteral("fmc:"));
            const QString caption =
                ks::gui::addressbook::GetNumberTypeCaptionCapitalized(number->GetType());
            if (ks::addressbook::IsExternalNumber(number) && !m_smsNumbers.contains(text)) {
                // Number and caption are always added together, so the same index in both lists
                // means the same number.
                m_smsNumbers << text;
                m_smsNumberTypes << caption;
            }
            if (faxAvailable && faxAvailable(number->GetNumber()) && !m_faxNumbers.contains(text)) {
                m_faxNumbers << text;
                m_faxNumberTypes << caption;
            }
        }
    }
}

void ConversationListItem::UpdateOldMessagesRange()
{
    m_oldMessagesRange = QJsonArray();
    if (!m_conversation || IsChannel(m_conversation))
        return;
    QList<int> marked;
    // Each message's local date once, not once per period: a zone conversion is costly and
    // every row of a long list runs this when the list fills.
    QList<QDate> dates;
    // Dates are taken in the zone the date watcher reports, so a message near midnight falls on
    // the day the user sees.
    const QTimeZone zone = tools::DateWatcher::CurrentTimeZone();
    for (const auto &message : m_conversation->GetLoadedMessages()) {
        if (message)
            dates.append(message->GetDateTime().toTimeZone(zone).date());
    }
    for (int period = 1; period <= 128; period = GetNextPeriod(period)) {
        QDate from;
        QDate to;
        GetPeriodRange(period, from, to);
        for (const QDate &date : std::as_const(dates)) {
            // A null start leaves the period open towards the past; both ends are inclusive.
            // Messages without a valid date count for no period.
            if (date.isValid() && (from.isNull() || date >= from) && date <= to) {
                marked.append(period);
                // One message is enough to offer a period.
                break;
            }
        }
    }
    // Period 128 is offered whenever any other is: if only period 1 matches, the result holds 1
    // and 128. With no match the array stays empty.
    if (!marked.isEmpty() && !marked.contains(128))
        marked.append(128);
    for (int period : std::as_const(marked))
        m_oldMessagesRange.append(
            QJsonObject { { QStringLiteral("text"), GetPeriodCaption(period) },
                { QStringLiteral("period"), period } });
}

} // namespace Models
