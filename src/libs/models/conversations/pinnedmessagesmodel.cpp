/*
 * Shows the pinned messages of one conversation on top of the general message list, with no
 * history paging. attachContext supplies the session and services and follows the login;
 * SetConversation binds a conversation and listens to its pin signals. Each of these signals
 * rebuilds the whole list from the conversation's current pins, so no change is applied piecemeal.
 * The accessors taking an index count messages from the end of the list, unlike the row numbers
 * that data receives.
 */
#include "models/conversations/pinnedmessagesmodel.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <algorithm>

#include "libks/call/callmessages.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/previews.h"
#include "libks/login/login.h"
#include "models/messages/chatdownloads.h"

namespace Models {

using namespace ks::gui::history;

void PinnedMessagesModel::attachContext(ModelContext *context)
{
    if (!context)
        return;
    // The session callback may outlive the context, so it holds a guarded pointer and then reports
    // no session.
    const QPointer<ModelContext> held(context);
    MessageListEnvironment environment;
    environment.session = [held]() -> ks::chat::ISessionPtr {
        return held ? held->chatSession() : nullptr;
    };
    environment.clipboard = [] { return QGuiApplication::clipboard(); };
    environment.download = chatAttachmentDownload(context);
    environment.fetch = chatAutomaticFetch(context);
    // Has to come before the initialize below, which may already need the session.
    setEnvironment(std::move(environment));
    if (ks::login::Login *login = context->login()) {
        connect(login, &ks::login::Login::chatRegistered, this, &PinnedMessagesModel::initialize);
        connect(
            login, &ks::login::Login::chatUnregistered, this, &PinnedMessagesModel::onUnregistered);
    }
    // With the chat already signed in there is no chatRegistered to wait for.
    if (context->chatSession())
        initialize();
}

PinnedMessagesModel::PinnedMessagesModel(QObject *parent)
    : MessageListModel(parent)
{
    // The pins are all there is: no history pages.
    setCanFetchMore(false);
    connect(this, &MessageListModel::conversationChanged, this, [this] {
        // The profile's pinning flag may have changed with the sign-in.
        emit allowPinChanged();
    });
}

// Deleting, editing and reactions are switched off here whatever the base model would answer. For
// a row with a message the role gets an empty value of its own type, an array, an object or false;
// a separator or an invalid index gets an empty QVariant. Other roles go to the base model.
QVariant PinnedMessagesModel::data(const QModelIndex &index, int role) const
{
    switch (role) {
    case MenuDeleteRole:
    case MenuEditRole:
    case ReactionsRole:
    case AllowReactionRole:
    case ReactionDetailsRole: {
        if (!conversation() || !index.isValid() || index.row() >= Items().size() ||
            !Items().at(index.row())->Message() || Items().at(index.row())->IsSeparator())
            return {};
        if (role == ReactionsRole)
            return QJsonArray();
        if (role == ReactionDetailsRole)
            return QJsonObject();
        return false;
    }
    default:
        return MessageListModel::data(index, role);
    }
}

void PinnedMessagesModel::SetConversation(
    const ks::chat::IConversationPtr &conversation, const QString &)
{
    if (conversation == this->conversation())
        return;
    // Cut by handle, so only the four pin connections of the previous conversation go; its later
    // pin changes must not rebuild this list.
    for (const auto &connection : std::as_const(m_pinnedConnections))
        disconnect(connection);
    m_pinnedConnections.clear();
    BindWithoutHistory(conversation);
    if (!conversation) {
        // There is nothing to listen to or to load, but the count still has to be announced.
        emit pinnedCountChanged();
        return;
    }
    using C = ks::chat::IConversation;
    auto *raw = conversation.data();
    const auto rebuild = [this] { ResetModelToPinnedMessages(); };
    m_pinnedConnections = {
        connect(raw, &C::pinnedMessagesChanged, this, rebuild),
        connect(raw, &C::pinnedMessageAdded, this, rebuild),
        connect(raw, &C::pinnedMessageUpdated, this, rebuild),
        connect(raw, &C::pinnedMessageRemoved, this, rebuild),
    };
    ResetModelToPinnedMessages();
}

// Takes the pins afresh from the conversation. The count is announced on each rebuild, even an
// unchanged one, while modelWasReset follows only if the list held no messages before.
void PinnedMessagesModel::ResetModelToPinnedMessages()
{
    const int before = messageCount();
    const auto conversation = this->conversation();
    SetMessages(conversation ? conversation->GetPinnedMessages() : ks::chat::IMessagePtrList());
    // Qt::UniqueConnection keeps an item that is still present after a rebuild from being
    // connected twice and reporting each change twice.
    for (const auto &item : Items())
        connect(item.data(), &MessageListItem::changed, this,
            &PinnedMessagesModel::messageContentChanged, Qt::UniqueConnection);
    emit pinnedCountChanged();
    if (before == 0)
        emit modelWasReset();
}

// Can be smaller than the number of rows, because separators and items without a message are left
// out.
int PinnedMessagesModel::messageCount() const
{
    int count = 0;
    for (const auto &item : Items()) {
        if (!item->IsSeparator() && item->Message())
            ++count;
    }
    return count;
}

ks::chat::IMessagePtr PinnedMessagesModel::MessageAt(int index) const
{
    if (!conversation())
        return {};
    const int n = messageCount();
    // Index 0 is the last message of the list. With 3 messages, index 0 gives ordinal 2 and index
    // 2 gives ordinal 0; index 3 gives -1 and so no message.
    const int ordinal = n - 1 - index;
    if (index < 0 || ordinal < 0)
        return {};
    int seen = 0;
    for (const auto &item : Items()) {
        if (item->IsSeparator() || !item->Message())
            continue;
        // The ordinal counts messages, not rows, so separators skipped above do not shift it.
        if (seen++ == ordinal)
            return item->Message();
    }
    return {};
}

QString PinnedMessagesModel::messageText(int index) const
{
    const auto message = MessageAt(index);
    return message ? GetMessageCaption(message) : QString();
}

QString PinnedMessagesModel::messagePreviewSource(int index) const
{
    const auto message = MessageAt(index);
    return IsMedia(message) ? MessageListItem::MediaPreviewDataUrl(message) : QString();
}

// Complements messagePreviewSource: media has a preview picture, any other attachment this icon,
// so at most one of the two is set for a message.
QString PinnedMessagesModel::messagePreviewIconSource(int index) const
{
    const auto message = MessageAt(index);
    return message && !IsMedia(message) && HasAttachment(message)
        ? QStringLiteral(":/common/icons/default/doc-file-invert-24px.svg")
        : QString();
}

QString PinnedMessagesModel::messageId(int index) const
{
    return GetSid(MessageAt(index));
}

// Only asks the conversation; the rows stay until one of the pin signals connected in
// SetConversation triggers a rebuild.
void PinnedMessagesModel::unpinMessage(const QString &sid)
{
    if (const auto conversation = this->conversation(); conversation && !sid.isEmpty())
        conversation->PinMessage(sid, false, false);
}

bool PinnedMessagesModel::checkSelectionAllowPin() const
{
    // Pins change where the user may write; in a group or channel only as its manager.
    const auto chat = conversation();
    if (!pinningAllowed() || !canWrite() ||
        (IsMultiUser(chat) && !HasCurrentUserRole(chat, CurrentAccount())))
        return false;
    const auto selected = SelectedMessages();
    // The emptiness test is needed because all_of is true for an empty range, which would allow
    // pinning with nothing selected.
    return !selected.isEmpty() &&
        std::all_of(selected.cbegin(), selected.cend(),
            [](const auto &message) { return IsSelectableMessage(message); });
}

} // namespace Models
