/*
 * Keeps the selection of the message list and carries out what can be done with it: copying,
 * deleting, pinning and the checks that allow these. m_selection maps item pointers to items, so
 * row numbers are looked up again whenever they are needed, and items that leave the list must be
 * dropped from it. Deletions go through QueueDeletion into m_deleteQueue and are sent one request
 * at a time. The answer ends in FinishDeletion, which removes messages locally, clears the
 * selection and sends the next request. Deleting a single message takes two calls,
 * prepareMessageToDelete and then deleteMessage.
 */
#include "models/messages/messagelistmodel.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtGui/QClipboard>

#include <algorithm>

#include "kschat/messageextras.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/controllers/messageeditorexecutor.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/formatting.h"

namespace Models {

using namespace ks::gui::history;

namespace {

// A list of what is allowed: a kind not named here, Event among them, can't enter m_selection
// through storeSelection.
bool SelectionKindAllowed(MessageKind::Value kind)
{
    switch (kind) {
    case MessageKind::Text:
    case MessageKind::Geoposition:
    case MessageKind::Contact:
    case MessageKind::File:
    case MessageKind::Media:
    case MessageKind::Voice:
    case MessageKind::Poll:
    case MessageKind::VideoCall:
        return true;
    default:
        return false;
    }
}

} // namespace

bool MessageListModel::IsSelectableMessage(const ks::chat::IMessagePtr &message)
{
    return IsSelectable(message) && !ks::chat::IsMessageUnavailable(message);
}

// Gives false for a null message, so prepareMessageToDelete can pass a lookup result on without a
// null test of its own.
bool MessageListModel::IsDeletableMessage(const ks::chat::IMessagePtr &message)
{
    return message && !IsSms(message) && !IsFax(message) &&
        !ks::chat::IsMessageUnavailable(message);
}

// The limit counts calendar days from the message's own time and includes the last moment: if it
// were 2 days, a message from 10:00 on the 1st would pass until 10:00 on the 3rd. The answer
// changes as time goes by, so it holds for the moment of the call only.
bool MessageListModel::IsDeletableForAll(const ks::chat::IMessagePtr &message)
{
    return IsDeletableMessage(message) && IsOutgoing(message) && !IsFailed(message) &&
        QDateTime::currentDateTime() <= GetMessageDateTime(message).addDays(kDeleteForAllDays);
}

// Message types without a fixed label reach the default branch, which gives the message's own
// text, or an empty string for null.
QString MessageListModel::MessageKindText(const ks::chat::IMessagePtr &message)
{
    switch (GetMessageType(message)) {
    case MessageCall:
        return tr("Вызов");
    case MessageCallRecord:
        return tr("Запись разговора");
    case MessageContact:
        return tr("Контакт");
    case MessageFax:
        return tr("Факс");
    case MessageFile:
        return tr("Файл");
    case MessageGeo:
        return tr("Местоположение");
    case MessageImage:
        return tr("Изображение");
    case MessageVideo:
        return tr("Видео");
    case MessageVoice:
        return tr("Голосовое сообщение");
    case MessagePoll:
        return tr("Опрос");
    case MessageVideoCall:
        return tr("Присоединяйтесь к видеоконференции: %1").arg(GetVideoCallLink(message));
    default:
        return message ? message->GetText() : QString();
    }
}

void MessageListModel::setSelectionMode(int mode)
{
    if (mode == m_selectionMode)
        return;
    m_selectionMode = mode;
    emit selectionModeChanged();
}

void MessageListModel::storeSelection(const QString &messageId, int rowHint, bool selected)
{
    // If the item already has the wanted state the call ends here, so repeated calls raise no
    // signals.
    const auto item = FindItem(messageId, rowHint);
    if (!item || m_selection.contains(item.data()) == selected)
        return;
    // The hint counts only if it still points at this very item. When rows were inserted above,
    // row 5 may hold a neighbour by now, and the real row is then searched for by message.
    const int row = rowHint >= 0 && rowHint < m_items.size() && m_items.at(rowHint) == item
        ? rowHint
        : IndexOfMessage(item->Message());
    if (row < 0)
        return;
    if (!selected)
        m_selection.remove(item.data());
    else if (SelectionKindAllowed(item->Kind()))
        m_selection.insert(item.data(), item);
    EmitDataChanged(row, row, { SelectedRole });
    emit countOfSelectedMessagesChanged();
}

void MessageListModel::activateSelection(const QString &messageId, int rowHint)
{
    cancelDisplayingMessage();
    storeSelection(messageId, rowHint, true);
    setSelectionMode(kSelectionActive);
}

void MessageListModel::clearSelection()
{
    // The mode is reset before the empty test, so selection mode can also be left with nothing
    // selected.
    setSelectionMode(kSelectionInactive);
    if (m_selection.isEmpty())
        return;
    // The rows must be read before the clear, because getSelectedIndexes works from m_selection.
    // One range covers them all: rows 3 and 7 give a signal for 3 to 7, including the unselected
    // rows between.
    const QList<int> rows = getSelectedIndexes();
    m_selection.clear();
    if (!rows.isEmpty())
        EmitDataChanged(rows.first(), rows.last(), { SelectedRole });
    emit countOfSelectedMessagesChanged();
}

// The map is keyed by pointers, so its order says nothing about rows. Sorting lets clearSelection
// take the first and last entries as the outer bounds and makes copySelection follow the order of
// the list. Items that have no row any more are left out.
QList<int> MessageListModel::getSelectedIndexes() const
{
    QList<int> rows;
    for (const auto &item : std::as_const(m_selection)) {
        const int row = IndexOfItem(item.data());
        if (row >= 0)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool MessageListModel::isSelected(const QString &messageId, int rowHint) const
{
    const auto item = FindItem(messageId, rowHint);
    return item && m_selection.contains(item.data());
}

// Follows row order. Items without a message are skipped, so the result can be shorter than
// getSelectedIndexes.
ks::chat::IMessagePtrList MessageListModel::SelectedMessages() const
{
    ks::chat::IMessagePtrList messages;
    for (int row : getSelectedIndexes()) {
        if (const auto &message = m_items.at(row)->Message())
            messages.append(message);
    }
    return messages;
}

// Must run while the rows are still in m_items, since the items are looked up there by row. A
// range that reaches outside the list is cut: -1 to 10 with four rows visits 0 to 3.
void MessageListModel::OnRowsLeaving(int first, int last)
{
    bool changed = false;
    // remove() stands to the left of || so that it runs for every row visited. The other way
    // round, the short circuit would stop removing after the first hit.
    for (int row = qMax(0, first); row <= last && row < m_items.size(); ++row)
        changed = m_selection.remove(m_items.at(row).data()) || changed;
    if (changed)
        emit countOfSelectedMessagesChanged();
}

void MessageListModel::OnRowsReset()
{
    // Rebuilt rows are new items: what was selected and is gone leaves the selection.
    bool changed = false;
    // erase returns the next valid iterator, so the loop steps forward by itself only when an
    // entry stays.
    for (auto it = m_selection.begin(); it != m_selection.end();) {
        if (IndexOfItem(it.key()) < 0) {
            it = m_selection.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    if (changed)
        emit countOfSelectedMessagesChanged();
}

void MessageListModel::copySelection()
{
    // The clipboard comes from a callback that may be unset or give null; in both cases nothing is
    // copied.
    QClipboard *clipboard = m_environment.clipboard ? m_environment.clipboard() : nullptr;
    if (!clipboard)
        return;
    QList<MessageListItemPtr> items;
    for (int row : getSelectedIndexes())
        items.append(m_items.at(row));
    QString text;
    // One message is copied bare, without date or sender. With several, each gets a header line
    // with the short date in brackets and the sender, and its text on the line below.
    if (items.size() == 1 && items.first()->Message() &&
        items.first()->Kind() != MessageKind::Event) {
        text = MessageKindText(items.first()->Message());
    } else {
        for (const auto &item : std::as_const(items)) {
            const auto &message = item->Message();
            if (!message || item->Kind() == MessageKind::Event)
                continue;
            text += QLatin1Char('[') +
                QLocale().toString(GetMessageDateTime(message).date(), QLocale::ShortFormat) +
                QStringLiteral("] ") + SenderName(message) + QLatin1Char('\n') +
                MessageKindText(message) + QLatin1Char('\n');
        }
    }
    clipboard->setText(text);
}

bool MessageListModel::checkSelectionAllowReply() const
{
    if (m_selection.size() != 1)
        return false;
    const auto message = m_selection.cbegin().value()->Message();
    // A message with an empty sid can't be replied to, even if it passes the other tests.
    return message && CanWrite() && IsSelectableMessage(message) && !message->GetSid().isEmpty() &&
        PassesChannelRule();
}

bool MessageListModel::checkSelectionAllowEdit() const
{
    if (m_selection.size() != 1)
        return false;
    const auto message = m_selection.cbegin().value()->Message();
    return message && CanEditMessage(message);
}

// One poll, or one message that may not be forwarded, refuses the whole selection. The empty test
// is needed because all_of is true for an empty range.
bool MessageListModel::checkSelectionAllowForward() const
{
    if (m_selection.isEmpty())
        return false;
    return std::all_of(m_selection.cbegin(), m_selection.cend(), [this](const auto &item) {
        const auto &message = item->Message();
        return MayForward(message) && !IsPoll(message);
    });
}

// Unlike forwarding, one suitable message is enough here: deleteSelectedMessages later skips those
// that fail IsDeletableMessage.
bool MessageListModel::checkSelectionAllowDelete() const
{
    if (m_mccMode || m_selection.isEmpty() || IsSystemConversation(m_conversation))
        return false;
    return std::any_of(m_selection.cbegin(), m_selection.cend(),
        [](const auto &item) { return IsSelectableMessage(item->Message()); });
}

// Every selected message must qualify, so a single incoming or too old one gives false. With an
// empty selection all_of is true and the channel rule alone decides.
bool MessageListModel::checkAllowDeleteForAll() const
{
    if (!PassesChannelRule())
        return false;
    return std::all_of(m_selection.cbegin(), m_selection.cend(),
        [](const auto &item) { return IsDeletableForAll(item->Message()); });
}

bool MessageListModel::checkAllowDeleteForAll(const QString &messageId, int rowHint) const
{
    return PassesChannelRule() && IsDeletableForAll(FindMessageById(messageId, rowHint));
}

// The message waits in m_messagesToDelete until deleteMessage is called. The list is emptied
// first, so a failed lookup leaves nothing behind from an earlier call.
void MessageListModel::prepareMessageToDelete(const QString &messageId, int rowHint)
{
    m_messagesToDelete.clear();
    const auto message = FindMessageById(messageId, rowHint);
    if (!IsDeletableMessage(message))
        return;
    m_messagesToDelete.append(message);
    // If the message being edited is the one to go, the edit is ended already at this step, before
    // deleteMessage is called.
    const auto edited = m_editor ? m_editor->GetEditedMessage(m_conversation) : nullptr;
    if (m_sendMode == kSendEdit && edited && IsSameMessage(edited, message))
        cancelDisplayingMessage();
}

void MessageListModel::deleteMessage(bool forAll)
{
    ks::chat::IMessagePtrList messages;
    // Tested again because the message may have changed since it was prepared, for instance become
    // unavailable. The list is emptied before queueing, so a second call sends nothing.
    for (const auto &message : std::as_const(m_messagesToDelete)) {
        if (IsDeletableMessage(message))
            messages.append(message);
    }
    m_messagesToDelete.clear();
    QueueDeletion(messages, forAll);
}

void MessageListModel::deleteSelectedMessages(bool forAll)
{
    // Drops a message prepared earlier, so that a later deleteMessage doesn't act on it.
    m_messagesToDelete.clear();
    const auto edited = m_editor ? m_editor->GetEditedMessage(m_conversation) : nullptr;
    ks::chat::IMessagePtrList messages;
    for (const auto &message : SelectedMessages()) {
        if (!IsDeletableMessage(message))
            continue;
        messages.append(message);
        if (m_sendMode == kSendEdit && edited && IsSameMessage(edited, message))
            cancelDisplayingMessage();
    }
    QueueDeletion(messages, forAll);
}

void MessageListModel::QueueDeletion(const ks::chat::IMessagePtrList &messages, bool forAll)
{
    if (messages.isEmpty() || !m_conversation)
        return;
    Track(QStringLiteral("msg"), QStringLiteral("delete"));
    // The request carries its own conversation, so a switch to another chat while it waits doesn't
    // redirect it. If another request is in flight, it is only queued and FinishDeletion gets to
    // it later.
    m_deleteQueue.append({ m_conversation, messages, forAll });
    if (!m_deleteInFlight)
        SendNextDeletion();
}

// The request stays at the head of the queue until FinishDeletion takes it off. Both paths in the
// loop return, so one pass sends one request; after a refusal the next one is reached through
// FinishDeletion, which calls back here.
void MessageListModel::SendNextDeletion()
{
    while (!m_deleteQueue.isEmpty()) {
        const DeleteRequest &request = m_deleteQueue.first();
        auto *raw = request.conversation.data();
        // The answer belongs to this request's conversation, whatever is shown by then.
        m_deleteConnections = {
            connect(raw, &ks::chat::IConversation::deleteMessagesFinished, this,
                &MessageListModel::OnDeleteMessagesFinished),
            connect(raw, &ks::chat::IConversation::deleteMessagesFailed, this,
                &MessageListModel::OnDeleteMessagesFailed),
        };
        m_deleteInFlight = true;
        if (request.conversation->DeleteMessages(request.messages, request.forAll))
            return;
        // Refused at once: no answer will come.
        OnDeleteMessagesFailed();
        return;
    }
}

void MessageListModel::OnDeleteMessagesFinished()
{
    FinishDeletion(false);
}

void MessageListModel::OnDeleteMessagesFailed()
{
    FinishDeletion(true);
}

void MessageListModel::FinishDeletion(bool failed)
{
    // The connections go first, so that a further signal from the same conversation can't be taken
    // as the answer to the next request.
    for (const auto &connection : std::as_const(m_deleteConnections))
        disconnect(connection);
    m_deleteConnections.clear();
    m_deleteInFlight = false;
    if (m_deleteQueue.isEmpty())
        return;
    // Taken by value, because the queue no longer holds the request while its conversation and
    // messages are still needed below.
    const DeleteRequest request = m_deleteQueue.takeFirst();
    // A refusal takes away only what never reached the service; the rest stays as it was.
    ks::chat::IMessagePtrList removed;
    // Of three deletable messages with one that failed to send, an accepted request removes all
    // three locally, a refused one only the failed message.
    for (const auto &message : request.messages) {
        if (IsDeletableMessage(message) && (!failed || IsFailed(message)))
            removed.append(message);
    }
    if (!removed.isEmpty())
        request.conversation->RemoveLocalMessages(removed);
    // The selection is cleared after a refusal too. Sending comes last, because it sets the flag
    // and the connections that were reset above.
    clearSelection();
    SendNextDeletion();
}

// With a conversation, its own pinned list decides; the mark on the message is used only without
// one. Matching goes by sid, so a message with an empty sid doesn't count as pinned there.
bool MessageListModel::IsPinnedHere(const ks::chat::IMessagePtr &message) const
{
    if (!message)
        return false;
    if (!m_conversation)
        return ks::chat::IsMessagePinned(message);
    const QString sid = message->GetSid();
    const auto pinned = m_conversation->GetPinnedMessages();
    return !sid.isEmpty() && std::any_of(pinned.cbegin(), pinned.cend(), [&sid](const auto &m) {
        return m && m->GetSid() == sid;
    });
}

void MessageListModel::pinMessage(const QString &messageId, int rowHint, bool notify)
{
    if (!m_conversation)
        return;
    const auto message = FindMessageById(messageId, rowHint);
    if (!message || message->GetSid().isEmpty() || !ChatAvailable())
        return;
    // The second argument is the wanted new state, so the same call pins an unpinned message and
    // unpins a pinned one.
    m_conversation->PinMessage(message->GetSid(), !IsPinnedHere(message), notify);
}

// Messages that aren't pinned here are filtered out, so callers may pass more than that. The
// selection is cleared even if the chat is unavailable and nothing was sent.
void MessageListModel::UnpinMessages(const ks::chat::IMessagePtrList &messages)
{
    if (!m_conversation)
        return;
    QList<ks::chat::SID> sids;
    for (const auto &message : messages) {
        if (message && IsPinnedHere(message) && !message->GetSid().isEmpty())
            sids.append(message->GetSid());
    }
    if (ChatAvailable())
        m_conversation->UnpinMessages(sids);
    clearSelection();
}

void MessageListModel::unpinSelectedMessages()
{
    UnpinMessages(SelectedMessages());
}

void MessageListModel::unpinAllMessages()
{
    // Collects whatever messages m_items holds and leaves the pinned test to UnpinMessages.
    ks::chat::IMessagePtrList messages;
    for (const auto &item : std::as_const(m_items)) {
        if (!item->IsSeparator() && item->Message())
            messages.append(item->Message());
    }
    UnpinMessages(messages);
}

void MessageListModel::updateContextMenuAvailability()
{
    // An empty list would give the range 0 to -1, hence the early return.
    if (!m_conversation || m_items.isEmpty())
        return;
    EmitDataChanged(0, int(m_items.size()) - 1,
        { MenuDeleteRole, MenuEditRole, MenuPinRole, MenuReplyForwardRole });
}

} // namespace Models
