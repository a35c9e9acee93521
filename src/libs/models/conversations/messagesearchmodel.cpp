/*
 * Runs a text search over the chats through the chat library's query and lists the hits as flat
 * rows, each a message paired with its conversation. A new filter drops the old rows, cancels the
 * running query and starts the next search; answers come back through OnMessagesFound, in one
 * batch or several, and are appended. m_filter ties both ends together, since an answer for
 * another text is ignored. The query lasts as long as a chat login while the filter outlives it,
 * so initialize can repeat the search after the next sign-in.
 */
#include "models/conversations/messagesearchmodel.h"

#include <QtCore/QCoreApplication>

#include "kschat/iguest.h"
#include "kschat/isession.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "libks/gui/history/base/utils/previews.h"
#include "libks/gui/history/utils/searchmatching.h"
#include "models/glue/facade.h"

namespace Models {

namespace history = ks::gui::history;

namespace {

// The `Utils` enumerations the chat rows report.
enum MessageSearchChatType {
    // The values leave through ChatTypeRole as plain ints, so their order has to stay in step with
    // Utils.ChatType: private, group, channel, system.
    SearchChatPrivate = 0,
    SearchChatGroup,
    SearchChatChannel,
    SearchChatSystem
};
enum MessageSearchDelivery {
    DeliverySending = 0,
    DeliverySent,
    DeliveryDelivered,
    DeliveryRead,
    DeliveryFailed,
    DeliveryUnknown
};

// The first matching test decides, so a system conversation is reported as one even if a later
// test would match too. Whatever passes none of the tests counts as private.
int messageSearchChatType(const ks::chat::IConversationPtr &conversation)
{
    if (history::IsSystemConversation(conversation))
        return SearchChatSystem;
    if (history::IsGroup(conversation))
        return SearchChatGroup;
    if (history::IsChannel(conversation))
        return SearchChatChannel;
    return SearchChatPrivate;
}

} // namespace

MessageSearchModel::MessageSearchModel(ChatModelSources sources, QObject *parent)
    : AbstractDataModel(parent)
    , m_sources(std::move(sources))
{
    if (Glue::Facade *facade = Glue::Facade::instance()) {
        connect(facade, &Glue::Facade::chatRegistered, this, &MessageSearchModel::initialize);
        // A new sign-in gets a new query: the old one belongs to the session that ended.
        connect(facade, &Glue::Facade::unregistered, this, [this] {
            clearRows();
            // m_filter is kept, so the next sign-in searches the same text again; a query left in
            // place here would make initialize return early.
            m_query.reset();
        });
    }
    // Covers a login registered before this object existed. Without a session the call does
    // nothing, and chatRegistered brings it back later.
    initialize();
}

// Only the user's own messages have a status: incoming and deleted ones and chat events give
// DeliveryUnknown. After that the order of the tests ranks the states, so a message both seen and
// delivered is DeliveryRead, and a failure shows only when no earlier state applies.
int MessageSearchModel::deliveryStatus(const ks::chat::IMessagePtr &message)
{
    if (!message || !history::IsOutgoing(message) || history::IsDeleted(message) ||
        history::IsChatEvent(message))
        return DeliveryUnknown;
    if (history::IsSeen(message))
        return DeliveryRead;
    if (history::IsFaxSent(message))
        return DeliveryDelivered;
    if (history::IsDelivered(message))
        return DeliverySent;
    if (history::IsSending(message))
        return DeliverySending;
    if (history::IsFailed(message) || history::IsSmsFailed(message) ||
        history::IsDownloadFailed(message))
        return DeliveryFailed;
    return DeliveryUnknown;
}

// The first match decides, and 0 means that none did. The value 5 needs videoCalls to be set; data
// passes false, so the rows of this model do not report it.
int MessageSearchModel::iconType(const ks::chat::IMessagePtr &message, bool videoCalls)
{
    if (history::IsSms(message))
        return 1;
    if (history::IsVoiceMessage(message))
        return 2;
    if (history::IsPoll(message))
        return 3;
    if (history::IsCallRecord(message))
        return 4;
    if (videoCalls && message && message->GetType() == history::MessageVideoCall)
        return 5;
    return 0;
}

int MessageSearchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MessageSearchModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    const ks::chat::IConversationPtr &conversation = row.conversation;
    // OnMessagesFound can keep a message whose conversation the session did not return, as long as
    // m_treatmentsOnly is off. Such a row answers every role with an empty value.
    if (!conversation)
        return {};
    const ks::chat::ISessionPtr session = m_sources.session ? m_sources.session() : nullptr;
    const QString title = history::GetConversationTitle(conversation, session);
    switch (role) {
    case AvatarIdRole:
        return history::IsFavorite(conversation) ? QString() : conversation->GetAvatarId();
    case ContactIdRole: {
        const ks::chat::IGuestPtr guest = history::GetConversationGuest(conversation);
        return guest ? guest->GetAccount() : QString();
    }
    case InitialsRole:
        return history::IsFavorite(conversation) ? QString() : ks::addressbook::GetInitials(title);
    case StatusRole:
        return 4;
    case ChatTypeRole:
        return messageSearchChatType(conversation);
    case IsFavoriteRole:
        return history::IsFavorite(conversation);
    case AccountRole:
        return conversation->GetAccount();
    case TextRole:
        return title;
    case TextFilterRole:
        return QString();
    case ExtendedTextRole:
        return history::GetPreviewText(row.message);
    case ExtendedTextFilterRole:
        // The preview is lower-cased here while m_filter is used as stored, so setFilter expects
        // text that is lower-cased already.
        return history::GetSearchVariants(history::GetPreviewText(row.message).toLower(), m_filter)
            .first;
    case MessageIdRole:
        return row.message ? row.message->GetSid() : QString();
    case MessageDateRole:
        return row.message
            ? history::ToCurrentTimeZone(row.message->GetDateTime()).toMSecsSinceEpoch()
            : qint64(-1);
    case LastMessageFromRole:
        return row.message && !row.message->IsOutgoing()
            ? history::GetAccountName(session, row.message->GetSenderAccount())
            : QCoreApplication::translate("MessageSearchModel", "Вы");
    case LastMessageStatusRole:
        return deliveryStatus(row.message);
    case LastMessageIconTypeRole:
        return iconType(row.message, false);
    case IsMutedRole:
        return history::IsMuted(conversation);
    case IsPinnedRole:
        return conversation->IsPinned();
    case IsMentionedRole:
        return false;
    case UnreadCountRole:
        return conversation->GetUnreadCount();
    case DateRole:
        return row.message ? history::GetChatDateText(row.message->GetDateTime()) : QString();
    case ChatSourceRole: {
        const ks::chat::IGuestPtr guest =
            conversation->GetKind() == ks::chat::IConversation::Treatment ? conversation->GetGuest()
                                                                          : nullptr;
        return guest ? guest->GetSource() : QString();
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> MessageSearchModel::roleNames() const
{
    // The numbers behind these names differ from those of KCCSearchModel: InitialsRole is
    // Qt::UserRole + 2 here and Qt::UserRole there. A role therefore has to be translated when it
    // passes between the two models.
    return { { AvatarIdRole, "avatarId" }, { ContactIdRole, "contactId" },
        { InitialsRole, "initials" }, { StatusRole, "status" }, { ChatTypeRole, "chatType" },
        { IsFavoriteRole, "isFavorite" }, { AccountRole, "account" }, { TextRole, "text" },
        { TextFilterRole, "textFilter" }, { ExtendedTextRole, "extendedText" },
        { ExtendedTextFilterRole, "extendedTextFilter" }, { MessageIdRole, "messageId" },
        { MessageDateRole, "messageDate" }, { LastMessageFromRole, "lastMessageFrom" },
        { LastMessageStatusRole, "lastMessageStatus" },
        { LastMessageIconTypeRole, "lastMessageIconType" }, { IsMutedRole, "isMuted" },
        { IsPinnedRole, "isPinned" }, { IsMentionedRole, "isMentioned" },
        { UnreadCountRole, "unreadCount" }, { DateRole, "date" }, { ChatSourceRole, "chatSource" },
        { SectionRole, "section" } };
}

void MessageSearchModel::initialize()
{
    // One query serves a whole login; a repeated call must not connect a second one, or replace
    // the one in use.
    if (m_query)
        return;
    const ks::chat::ISessionPtr session = m_sources.session ? m_sources.session() : nullptr;
    if (!session)
        return;
    m_query = session->CreateSearchQuery();
    if (!m_query)
        return;
    connect(
        m_query.data(), &ks::chat::ISearchQuery::found, this, &MessageSearchModel::OnMessagesFound);
    // A text set before the login was only stored by setFilter, so its search starts now.
    search();
}

void MessageSearchModel::setFilter(const QString &text)
{
    if (text == m_filter)
        return;
    // Rows and seen ids belong to the old text and go before the new one is stored.
    reset();
    m_filter = text;
    // Runs for an empty text as well, so emptying the search field also stops the search in
    // progress.
    if (m_query)
        m_query->Cancel();
    search();
    // Only a search that could really start is tracked: there is a query and the text is not
    // empty.
    if (m_query && !text.isEmpty() && m_sources.track)
        m_sources.track(QStringLiteral("msg"), QStringLiteral("search_global"));
}

void MessageSearchModel::search()
{
    // Does nothing without a query or a text, which lets initialize and setFilter call it
    // unconditionally.
    if (m_query && !m_filter.isEmpty())
        m_query->Search(m_filter, QString(), false, QString(), -1, false, false, {}, false);
}

void MessageSearchModel::clear()
{
    // Both containers must be emptied together. If the ids stayed, a message found for "ab" would
    // be skipped as a duplicate when "abc" finds it again.
    m_seen.clear();
    m_rows.clear();
}

void MessageSearchModel::OnMessagesFound(
    const QString &text, const ks::chat::IMessagePtrList &messages)
{
    // A late answer to an earlier text may still arrive after the filter has changed; its messages
    // must not mix with the current rows.
    if (text != m_filter)
        return;
    const ks::chat::ISessionPtr session = m_sources.session ? m_sources.session() : nullptr;
    QList<Row> added;
    for (const ks::chat::IMessagePtr &message : messages) {
        if (!message || m_seen.contains(message->GetSid()))
            continue;
        const ks::chat::IConversationPtr conversation =
            session ? session->GetConversation(message->GetConversationAccount()) : nullptr;
        const bool treatment =
            conversation && conversation->GetKind() == ks::chat::IConversation::Treatment;
        // The flag splits the hits in two: set, only inquiries pass; unset, only the rest. It is
        // read as answers arrive, so changing it leaves existing rows as they are.
        if (treatment != m_treatmentsOnly)
            continue;
        // Marked inside the loop, so a message repeated within one batch is dropped just like one
        // repeated in a later batch.
        m_seen.insert(message->GetSid());
        added.append({ conversation, message });
    }
    // Without this an empty batch would announce an insertion whose last row lies before its
    // first.
    if (added.isEmpty())
        return;
    // The last row is inclusive: with 20 rows present and 5 added, the range is 20 to 24.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + added.size()) - 1);
    m_rows.append(added);
    endInsertRows();
    emit countChanged(count());
}

} // namespace Models
