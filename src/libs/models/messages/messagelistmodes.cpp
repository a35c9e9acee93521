/*
 * Runs the edit, reply and forward modes of the message list, from picking a message to the moment
 * the typed text is handed over. m_sendMode says which mode is active, and the displaying fields
 * hold what the input panel shows for it. The start and prepare methods usually cancel the
 * previous mode first, then fill the panel; SendInMode later finishes an edit or a forward. A
 * forward takes longer: messages gather in m_forwardList, wait until the chosen chat is bound, and
 * the accompanying text is sent when that chat reports the forward finished. A change of
 * conversation ends the modes tied to the old chat and can start a waiting forward.
 */
#include "models/messages/messagelistmodel.h"

#include <QtCore/QDateTime>

#include <algorithm>

#include "kschat/messageextras.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/controllers/messageeditorexecutor.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "libks/gui/history/base/utils/previews.h"

namespace Models {

using namespace ks::gui::history;

namespace {

/// The icon the reply and forward panels show for a message of this kind.
QString ModesKindIcon(const ks::chat::IMessagePtr &message)
{
    // Kinds without a case give an empty string, which clears the icon left by a previous message
    // when the caller stores it.
    switch (GetMessageType(message)) {
    case MessageCallRecord:
        return QStringLiteral(":/common/icons/default/record-invert-24px.svg");
    case MessageContact:
        return QStringLiteral(":/common/icons/default/contact-invert-24px.svg");
    case MessageFile:
        return QStringLiteral(":/common/icons/default/doc-file-invert-24px.svg");
    case MessageGeo:
        return QStringLiteral(":/common/icons/default/geo-invert-24px.svg");
    case MessageVoice:
        return QStringLiteral(":/common/icons/default/mic-invert-24px.svg");
    case MessagePoll:
        return QStringLiteral(":/common/icons/default/poll-invert-24px.svg");
    case MessageVideoCall:
        return QStringLiteral(":/common/icons/default/video-cam-invert-24px.svg");
    default:
        return {};
    }
}

QString ModesPreviewSource(const ks::chat::IMessagePtr &message)
{
    return IsMedia(message) ? MessageListItem::MediaPreviewDataUrl(message) : QString();
}

/// An own text, or a commented attachment where attachments carry comments, written less
/// than an hour ago.
bool ModesIsEditable(const ks::chat::IMessagePtr &message, bool attachmentEdit)
{
    // The null test has to come first, as the helpers after it and the callers, such as
    // CanEditMessage, rely on it.
    if (!message || !IsOutgoing(message))
        return false;
    if (!IsTextMessage(message) && !(attachmentEdit && HasAttachment(message)))
        return false;
    // The limit is inclusive: a message whose age equals kEditPeriodSecs exactly can still be
    // edited.
    return QDateTime::currentDateTime() <=
        GetMessageDateTime(message).addSecs(MessageListModel::kEditPeriodSecs);
}

/// The chat a forward was meant for: that very chat, or the one-to-one chat with the person
/// of that account.
bool ModesIsForwardTarget(
    const ks::chat::IConversationPtr &conversation, const QString &account, const QString &own)
{
    if (!conversation || account.isEmpty())
        return false;
    if (conversation->GetAccount() == account)
        return true;
    if (!IsPrivate(conversation))
        return false;
    // The own account is left out because the user may be a member of every one-to-one chat, so it
    // would match them all. With members A and B and own account A, the account B matches and A
    // does not.
    const auto members = conversation->GetMembers();
    return std::any_of(members.cbegin(), members.cend(), [&](const ks::chat::MemberInfo &member) {
        return member.account == account && member.account != own;
    });
}

/// The chat of a forward's account: that chat, or the one-to-one chat with the person.
ks::chat::IConversationPtr ModesFindTarget(
    const ks::chat::ISessionPtr &session, const QString &account, const QString &own)
{
    if (!session)
        return {};
    // The direct lookup wins; the scan is for a person's account whose one-to-one chat is kept
    // under a different account. An empty result means that no such chat exists yet.
    if (auto conversation = session->GetConversation(account))
        return conversation;
    for (const auto &conversation : session->GetConversations()) {
        if (IsPrivate(conversation) && ModesIsForwardTarget(conversation, account, own))
            return conversation;
    }
    return {};
}

} // namespace

// Sets up the editor and the signal handlers the modes depend on. The editor is a child of the
// model and is deleted with it. Only the conversationChanged connection is returned to the caller;
// the others last as long as their objects.
QMetaObject::Connection MessageListModel::WireModes()
{
    m_editor = new MessageEditorExecutor(
        [this](const ks::chat::IMessagePtr &) { return m_conversation; }, this);
    // An emptied text message is deleted instead of edited.
    connect(m_editor, &MessageEditorExecutor::deleteMessage, this,
        [this](const ks::chat::IMessagePtr &message) { QueueDeletion({ message }, true); });
    // The signal comes before the removal, so OnRowsLeaving can still read the rows from first to
    // last.
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex &, int first, int last) { OnRowsLeaving(first, last); });
    connect(this, &QAbstractItemModel::modelReset, this, &MessageListModel::OnRowsReset);
    return connect(this, &MessageListModel::conversationChanged, this,
        &MessageListModel::OnModesConversationChanged);
}

// Moves the modes to a newly bound conversation. By now m_conversation is already the new chat, so
// the old edit or reply is dropped here directly: cancelDisplayingMessage would pass the new chat
// to the editor and write the draft against it.
void MessageListModel::OnModesConversationChanged()
{
    // The conversation's own changes come through the same signal.
    if (m_conversation.data() == m_modesConversation)
        return;
    m_modesConversation = m_conversation.data();
    disconnect(m_pinsConnection);
    disconnect(m_pinRefusedConnection);
    // A message's own flag is what it was loaded with; the pinned list follows the service.
    if (m_conversation) {
        m_pinsConnection = connect(
            m_conversation.data(), &ks::chat::IConversation::pinnedMessagesChanged, this, [this] {
                // The signal does not say which rows changed, so the pinned role is refreshed for
                // the whole list. An empty list is skipped, since its last index would be -1.
                if (!m_items.isEmpty())
                    EmitDataChanged(0, int(m_items.size()) - 1, { IsPinnedRole });
            });
        // Nothing changes on a refusal, so without a word the action looks lost.
        m_pinRefusedConnection =
            connect(m_conversation.data(), &ks::chat::IConversation::pinMessagesFailed, this,
                [this](bool pin, int, const QString &) {
                    if (m_environment.showError)
                        m_environment.showError(pin ? tr("Не удалось закрепить сообщение")
                                                    : tr("Не удалось открепить сообщение"));
                });
    }
    // Both the queued deletions and the selection refer to messages of the previous chat.
    m_messagesToDelete.clear();
    clearSelection();
    if (m_sendMode == kSendEdit || m_sendMode == kSendReply) {
        for (const auto &connection : std::as_const(m_replyConnections))
            disconnect(connection);
        m_replyConnections.clear();
        m_replyTarget.reset();
        ResetDisplaying();
    } else if (m_sendMode == kSendForward &&
        !ModesIsForwardTarget(m_conversation, m_forwardTargetAccount, CurrentAccount())) {
        // A forward goes only to the chat that was chosen for it.
        cancelForwarding();
        ResetDisplaying();
    }
    // This is where a forward begun by startForwarding continues once its chat is bound. If the
    // branch above has just cancelled a forward, the list is empty and this does nothing. When
    // forward mode is already on, the panel is left as it is.
    if (!m_forwardList.isEmpty() && m_sendMode != kSendForward &&
        ModesIsForwardTarget(m_conversation, m_forwardTargetAccount, CurrentAccount()))
        BeginForwardMode();
}

void MessageListModel::setSendMode(int mode)
{
    if (mode == m_sendMode)
        return;
    m_sendMode = mode;
    emit sendModeChanged();
}

// Shared setter for the text fields of the panel: the field and its change signal are passed as
// member pointers, and they must belong together. The value is stored before the signal goes out,
// so a handler that reads the field sees the new text, and an equal value causes no signal.
void MessageListModel::SetDisplaying(
    QString MessageListModel::*field, const QString &value, void (MessageListModel::*signal)())
{
    if (this->*field == value)
        return;
    this->*field = value;
    emit(this->*signal)();
}

void MessageListModel::SetDisplayingFileType(int type)
{
    if (type == m_displayingFileType)
        return;
    m_displayingFileType = type;
    emit displayingFileTypeChanged();
}

// Empties the panel and leaves the mode, but does not touch the editor, the reply target or the
// forward list. That is why finished edits and accepted forwards end here, while
// cancelDisplayingMessage also undoes the work of the mode.
void MessageListModel::ResetDisplaying()
{
    SetDisplaying(
        &MessageListModel::m_displayingTitle, QString(), &MessageListModel::displayingTitleChanged);
    SetDisplaying(
        &MessageListModel::m_displayingText, QString(), &MessageListModel::displayingTextChanged);
    SetDisplaying(&MessageListModel::m_displayingInputText, QString(),
        &MessageListModel::displayingInputTextChanged);
    SetDisplaying(&MessageListModel::m_displayingPreviewSource, QString(),
        &MessageListModel::displayingPreviewSourceChanged);
    SetDisplaying(&MessageListModel::m_displayingPreviewIconSource, QString(),
        &MessageListModel::displayingPreviewIconSourceChanged);
    SetDisplaying(&MessageListModel::m_displayingPreviewId, QString(),
        &MessageListModel::displayingPreviewIdChanged);
    SetDisplayingFileType(-1);
    // The mode goes last, so handlers of sendModeChanged find the panel fields already empty.
    setSendMode(kSendNone);
}

// Gives up the active mode: first the state that belongs to it, then the panel. The switch needs
// m_sendMode as it was, so ResetDisplaying has to follow it. With no mode active, a prepared
// forward list is kept.
void MessageListModel::cancelDisplayingMessage()
{
    switch (m_sendMode) {
    case kSendEdit:
        if (m_editor)
            m_editor->CancelEditMessage(m_conversation);
        break;
    case kSendReply:
        for (const auto &connection : std::as_const(m_replyConnections))
            disconnect(connection);
        // The target is dropped before the draft is written, as the draft must no longer refer to
        // it.
        m_replyConnections.clear();
        m_replyTarget.reset();
        // The stored draft is written again, now without the reply.
        if (m_draftTimer && !m_draftTimer->isActive() && m_conversation)
            updateDraft(m_draftText);
        break;
    case kSendForward:
        cancelForwarding();
        break;
    default:
        break;
    }
    ResetDisplaying();
}

bool MessageListModel::CanWrite() const
{
    return CanModerate(m_conversation, CurrentAccount());
}

// Anything that is not a channel passes; in a channel the current user has to be an admin.
bool MessageListModel::PassesChannelRule() const
{
    return !IsChannel(m_conversation) ||
        IsCurrentUserChannelAdmin(m_conversation, CurrentAccount());
}

bool MessageListModel::CanEditMessage(const ks::chat::IMessagePtr &message) const
{
    // ModesIsEditable rejects a null message, so it must stay ahead of the calls on message.
    // Forwarded messages are refused even when the user sent them.
    return CanWrite() && ModesIsEditable(message, m_allowAttachmentEdit) &&
        message->GetForwardAccount().isEmpty() && IsSelectableMessage(message);
}

// Finds a name to show, falling back step by step: the sender's account, or the message's account
// if there is no sender, is looked up, and if that yields no name the message's account itself is
// shown. The message must not be null.
QString MessageListModel::SenderName(const ks::chat::IMessagePtr &message) const
{
    const QString sender = message->GetSenderAccount();
    const QString name = GetAccountName(Session(), sender.isEmpty() ? GetAccount(message) : sender);
    return name.isEmpty() ? GetAccount(message) : name;
}

// Fills the panel for an edit that the editor already knows about. With notify false the same
// state is set up without emitting editingStarted.
void MessageListModel::ShowEditingMessage(const ks::chat::IMessagePtr &message, bool notify)
{
    // The mentions are kept because finishEditingMessage gets only text and attributes from the
    // input and fits these mentions to the new text.
    m_mentions = message->GetMentions();
    m_textAttributes =
        m_allowTextFormatting ? message->GetTextAttributes() : QList<ks::chat::TextAttribute>();
    setSendMode(kSendEdit);
    const QString display = GetDisplayText(message);
    // The panel line may fall back to a file name or a label, while the input field gets the
    // unchanged display text. For a voice message without a comment the panel shows the label and
    // the input stays empty, so the label cannot be sent as text.
    QString shown = display;
    if (shown.isEmpty()) {
        if (IsVoiceMessage(message))
            shown = tr("Голосовое сообщение");
        else if (HasAttachment(message))
            shown = GetFileName(message);
        else
            shown = message->GetText();
    }
    SetDisplaying(&MessageListModel::m_displayingTitle, tr("Изменить сообщение"),
        &MessageListModel::displayingTitleChanged);
    SetDisplaying(
        &MessageListModel::m_displayingText, shown, &MessageListModel::displayingTextChanged);
    SetDisplaying(&MessageListModel::m_displayingInputText, display,
        &MessageListModel::displayingInputTextChanged);
    SetDisplaying(&MessageListModel::m_displayingPreviewSource, ModesPreviewSource(message),
        &MessageListModel::displayingPreviewSourceChanged);
    SetDisplaying(&MessageListModel::m_displayingPreviewIconSource, ModesKindIcon(message),
        &MessageListModel::displayingPreviewIconSourceChanged);
    // The three parts join into an id such as chat/12/34 for a message with Sid 12 and local id
    // 34. Messages that are not media have no preview id.
    SetDisplaying(&MessageListModel::m_displayingPreviewId,
        IsMedia(message) ? QStringLiteral("%1/%2/%3")
                               .arg(conversationAccount(), message->GetSid(), message->GetLocalId())
                         : QString(),
        &MessageListModel::displayingPreviewIdChanged);
    // The values are -1 for no attachment, 3 for video, 2 for audio, 4 for an image and 1 for any
    // other attachment.
    int fileType = -1;
    if (HasAttachment(message)) {
        if (IsVideo(message))
            fileType = 3;
        else if (IsAudio(message))
            fileType = 2;
        else if (IsImage(message))
            fileType = 4;
        else
            fileType = 1;
    }
    SetDisplayingFileType(fileType);
    if (notify)
        emit editingStarted();
}

void MessageListModel::startEditingMessage(const QString &messageId, int rowHint)
{
    // The lookup comes before the cancel, so an id that is not found leaves the current mode as it
    // was.
    const auto message = FindMessageById(messageId, rowHint);
    if (!message)
        return;
    // Cancelling must precede StartEditMessage: in edit mode it cancels the edit of this same
    // conversation, and in the other order it would end the new one.
    cancelDisplayingMessage();
    if (m_editor)
        m_editor->StartEditMessage(message, m_conversation);
    ShowEditingMessage(message, true);
}

// Starts editing the first message in list order that allows it. The early stop relies on m_items
// running from newest to oldest.
void MessageListModel::editFirstMessageIfPossible()
{
    if (!PassesChannelRule() || !CanWrite())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto &item : std::as_const(m_items)) {
        const auto &message = item->Message();
        if (item->IsSeparator() || !message)
            continue;
        if (CanEditMessage(message)) {
            cancelDisplayingMessage();
            if (m_editor)
                m_editor->StartEditMessage(message, m_conversation);
            ShowEditingMessage(message, true);
            return;
        }
        // Every later message is older still, so none can qualify. If messages aged 10, 30 and 70
        // minutes are not editable and the limit is an hour, the walk ends at the third.
        if (GetMessageDateTime(message).addSecs(kEditPeriodSecs) < now)
            return;
    }
}

// Hands the new text to the editor and closes the panel. Mentions and attributes are fitted to the
// text first, since their positions may no longer match after typing. The stored copies are
// cleared only after the editor has received them.
void MessageListModel::finishEditingMessage(const QString &text, const QVariantList &textAttributes)
{
    m_textAttributes = m_allowTextFormatting ? ParseTextAttributes(textAttributes)
                                             : QList<ks::chat::TextAttribute>();
    if (m_editor && m_conversation)
        m_editor->FinishEditMessage(m_conversation, text, FitMentions(m_mentions, text),
            FitTextAttributes(m_textAttributes, text));
    m_mentions.clear();
    m_textAttributes.clear();
    ResetDisplaying();
}

int MessageListModel::getEditableMessageIndex() const
{
    // Without an editor or a conversation there is no edited message, which gives -1 just as when
    // nothing is being edited.
    const auto message = m_editor && m_conversation ? m_editor->GetEditedMessage(m_conversation)
                                                    : ks::chat::IMessagePtr();
    return message ? IndexOfMessage(message) : -1;
}

// Also serves as the slot for changes of the answered message, so it can run many times for one
// reply. It leaves m_displayingInputText alone, so a refresh does not overwrite what the user has
// typed.
void MessageListModel::ShowReplyPanel()
{
    if (!m_replyTarget)
        return;
    SetDisplaying(&MessageListModel::m_displayingTitle, SenderName(m_replyTarget),
        &MessageListModel::displayingTitleChanged);
    SetDisplaying(&MessageListModel::m_displayingText, GetMessageCaption(m_replyTarget),
        &MessageListModel::displayingTextChanged);
    SetDisplaying(&MessageListModel::m_displayingPreviewSource, ModesPreviewSource(m_replyTarget),
        &MessageListModel::displayingPreviewSourceChanged);
    SetDisplaying(&MessageListModel::m_displayingPreviewIconSource, ModesKindIcon(m_replyTarget),
        &MessageListModel::displayingPreviewIconSourceChanged);
}

// The panel shows the message as it changes and once its preview is ready.
void MessageListModel::FollowReplyTarget()
{
    // The raw pointer serves only to connect; m_replyTarget keeps the message alive. The
    // assignment replaces the stored handles, so earlier connections have to be disconnected
    // beforehand, which cancelDisplayingMessage does in reply mode.
    auto *raw = m_replyTarget.data();
    m_replyConnections = {
        connect(raw, &ks::chat::IMessage::changed, this, &MessageListModel::ShowReplyPanel),
        connect(raw, &ks::chat::IMessage::previewReady, this, &MessageListModel::ShowReplyPanel),
    };
}

void MessageListModel::startReplyingMessage(const QString &messageId, int rowHint)
{
    const auto message = FindMessageById(messageId, rowHint);
    if (!message) {
        m_replyTarget.reset();
        return;
    }
    // A message with no Sid yet cannot be answered. These tests come before the cancel, so a
    // refused reply does not end the current mode.
    if (!CanWrite() || !IsSelectableMessage(message) || message->GetSid().isEmpty() ||
        !PassesChannelRule())
        return;
    cancelDisplayingMessage();
    if (!ks::chat::IsMessageUnavailable(message))
        m_replyTarget = message;
    clearSelection();
    setSendMode(kSendReply);
    if (m_replyTarget)
        FollowReplyTarget();
    ShowReplyPanel();
    // The draft is written again after the target is set, so that it records the reply;
    // cancelDisplayingMessage does the reverse.
    updateDraft(m_draftText);
}

bool MessageListModel::MayForward(const ks::chat::IMessagePtr &message) const
{
    return message && CanWrite() && IsSelectableMessage(message) && !message->GetSid().isEmpty();
}

void MessageListModel::WatchForwardMessage(const ks::chat::IMessagePtr &message)
{
    // The lookup creates an empty entry for a new message. A non-empty one means it is already
    // watched, so a message appended twice still triggers the handler once per change. The raw
    // pointer is a valid key while m_forwardList holds the message, so entries must go when the
    // message does.
    auto &watches = m_forwardWatches[message.data()];
    if (!watches.isEmpty())
        return;
    auto *raw = message.data();
    watches = {
        connect(
            raw, &ks::chat::IMessage::changed, this, &MessageListModel::OnForwardMessageChanged),
        connect(raw, &ks::chat::IMessage::previewReady, this,
            &MessageListModel::OnForwardMessageChanged),
    };
}

void MessageListModel::AppendForwardMessage(const ks::chat::IMessagePtr &message)
{
    WatchForwardMessage(message);
    m_forwardList.append(message);
}

void MessageListModel::prepareForwardMessage(const QString &messageId, int rowHint)
{
    // In forward mode this drops the batch chosen earlier. Before forward mode starts the list is
    // kept, so successive calls add to one batch.
    cancelDisplayingMessage();
    const auto message = FindMessageById(messageId, rowHint);
    if (message)
        AppendForwardMessage(message);
    else
        cancelForwarding();
}

// The message is looked up among the rows of the other model, but the list, the watches and the
// mode are those of this one.
void MessageListModel::prepareForwardMessageFromAnotherModel(
    MessageListModel *other, const QString &messageId, int rowHint)
{
    cancelDisplayingMessage();
    if (!other)
        return;
    const auto message = other->FindMessageById(messageId, rowHint);
    if (message)
        AppendForwardMessage(message);
    else
        cancelForwarding();
}

void MessageListModel::prepareForwardMessages()
{
    cancelDisplayingMessage();
    for (const auto &message : SelectedMessages()) {
        if (MayForward(message))
            AppendForwardMessage(message);
    }
}

void MessageListModel::prepareForwardMessagesFromAnotherSelection(MessageListModel *other)
{
    cancelDisplayingMessage();
    if (!other)
        return;
    for (const auto &message : other->SelectedMessages()) {
        if (MayForward(message))
            AppendForwardMessage(message);
    }
    // The other selection is cleared only after it has been read; the messages stay alive through
    // the pointers in m_forwardList.
    other->clearSelection();
}

// Sends the prepared list towards a chat in one of three ways: the chat already shown enters
// forward mode at once, another existing chat is bound first, and a chat that does not exist yet
// is requested. In the last case the list and the account simply wait until a matching
// conversation is bound.
void MessageListModel::startForwarding(const QString &account)
{
    if (m_forwardList.isEmpty() || account.isEmpty())
        return;
    // The account must be stored before SetConversation, because OnModesConversationChanged
    // compares the new chat with it.
    m_forwardTargetAccount = account;
    const auto session = Session();
    const auto find = [&] { return ModesFindTarget(session, account, CurrentAccount()); };
    const auto target = find();
    if (!target) {
        // Forward mode starts once the new chat is here and bound.
        if (m_environment.startChat)
            m_environment.startChat(account);
        // The chat may exist as soon as startChat returns, hence the second search. If it does
        // not, nothing is shown yet and the waiting state is kept.
        if (const auto started = find())
            emit showConversation(started->GetAccount(), false);
        return;
    }
    if (target != m_conversation) {
        SetConversation(target);
        return; // the rebinding starts forward mode
    }
    // No rebinding happens for the chat already shown, so the selection is cleared and the mode
    // started here.
    clearSelection();
    BeginForwardMode();
}

// Forwards a single call record straight away, without the forward list or panel. The chat is
// searched for again after startChat; if it is still not there, nothing is sent and nothing is
// queued, unlike in startForwarding.
void MessageListModel::sendRecord(const QString &account, const QString &sid)
{
    cancelDisplayingMessage();
    const auto session = Session();
    if (!session || account.isEmpty())
        return;
    const auto find = [&] { return ModesFindTarget(session, account, CurrentAccount()); };
    auto target = find();
    if (!target) {
        if (m_environment.startChat)
            m_environment.startChat(account);
        target = find();
    }
    if (!target)
        return;
    if (target != m_conversation)
        SetConversation(target);
    const auto record = m_environment.callRecord ? m_environment.callRecord(sid) : nullptr;
    if (!record || sid.isEmpty())
        return;
    if (!target->ForwardMessages({ record })) {
        if (m_environment.showError)
            m_environment.showError(tr("Не удалось переслать сообщения"));
        return;
    }
    Track(QStringLiteral("msg"), QStringLiteral("forward"));
}

void MessageListModel::BeginForwardMode()
{
    setSendMode(kSendForward);
    ShowForwardPanel();
}

void MessageListModel::ShowForwardPanel()
{
    // Each sender is named once, in order of first appearance: messages from A, B and A give "A,
    // B".
    QStringList names;
    for (const auto &message : std::as_const(m_forwardList)) {
        const QString name = SenderName(message);
        if (!names.contains(name))
            names.append(name);
    }
    // A preview and an icon can stand for one message only, so a larger batch clears both.
    const bool single = m_forwardList.size() == 1;
    SetDisplaying(&MessageListModel::m_displayingTitle, names.join(QStringLiteral(", ")),
        &MessageListModel::displayingTitleChanged);
    SetDisplaying(&MessageListModel::m_displayingText, GetMessagesCaption(m_forwardList),
        &MessageListModel::displayingTextChanged);
    SetDisplaying(&MessageListModel::m_displayingPreviewSource,
        single ? ModesPreviewSource(m_forwardList.first()) : QString(),
        &MessageListModel::displayingPreviewSourceChanged);
    SetDisplaying(&MessageListModel::m_displayingPreviewIconSource,
        single ? ModesKindIcon(m_forwardList.first()) : QString(),
        &MessageListModel::displayingPreviewIconSourceChanged);
}

// Runs when any watched message changes and removes those that have become unavailable. The signal
// does not tell which one it was, so the whole list is checked.
void MessageListModel::OnForwardMessageChanged()
{
    for (auto it = m_forwardList.begin(); it != m_forwardList.end();) {
        if (ks::chat::IsMessageUnavailable(*it)) {
            // The watches are taken out before the erase, as the pointer that serves as their key
            // comes from the list entry and may be the last one holding the message.
            for (const auto &connection : m_forwardWatches.take(it->data()))
                disconnect(connection);
            it = m_forwardList.erase(it);
        } else {
            ++it;
        }
    }
    // Outside forward mode the panel is empty or belongs to another mode, so only the list is
    // pruned.
    if (m_sendMode != kSendForward)
        return;
    if (m_forwardList.isEmpty())
        cancelDisplayingMessage();
    else
        ShowForwardPanel();
}

// Drops everything a forward has gathered, including text still waiting to be sent. It does not
// change the mode or the panel; callers that need that call ResetDisplaying afterwards.
void MessageListModel::cancelForwarding()
{
    // The handles exist only in this map, so they are disconnected before it is cleared.
    for (const auto &watches : std::as_const(m_forwardWatches)) {
        for (const auto &connection : watches)
            disconnect(connection);
    }
    m_forwardWatches.clear();
    m_forwardList.clear();
    m_forwardTargetAccount.clear();
    m_pendingForwardText.clear();
    m_pendingForwardMentions.clear();
    m_pendingForwardAttributes.clear();
    // After this a late finish signal no longer reaches the model, so no accompanying text is
    // sent.
    disconnect(m_forwardFinishedConnection);
    clearSelection();
}

// Puts messages in the order they were written, whatever order they were picked in. Equal times
// are decided by server id, and full ties keep their order. Null entries go last and count as
// equal to each other, which keeps the comparison valid for the sort: 10:00, null, 9:00 becomes
// 9:00, 10:00, null.
void MessageListModel::SortForForwarding(ks::chat::IMessagePtrList &messages)
{
    std::stable_sort(messages.begin(), messages.end(),
        [](const ks::chat::IMessagePtr &a, const ks::chat::IMessagePtr &b) {
            if (!a || !b)
                return a && !b;
            const QDateTime ta = GetRawMessageDateTime(a);
            const QDateTime tb = GetRawMessageDateTime(b);
            if (ta != tb)
                return ta < tb;
            return CompareServerIds(a->GetSid(), b->GetSid()) < 0;
        });
}

// Completes the active mode with the typed text. True means the edit was handed over or the
// forward accepted, and the draft has been cleared; false means that no mode took the text.
bool MessageListModel::SendInMode(const QString &text, const QVariantList &textAttributes)
{
    if (m_sendMode == kSendEdit) {
        finishEditingMessage(text, textAttributes);
        Track(QStringLiteral("msg"), QStringLiteral("edit"));
        ClearDraft();
        return true;
    }
    if (m_sendMode == kSendReply) {
        // The answered message went away: nothing is sent without it.
        cancelDisplayingMessage();
        return false;
    }
    if (m_sendMode != kSendForward || !m_conversation || m_forwardList.isEmpty())
        return false;
    // Sorting works on a copy, so m_forwardList keeps the order in which the messages were picked.
    auto messages = m_forwardList;
    SortForForwarding(messages);
    const auto target = m_conversation;
    if (!target->ForwardMessages(messages)) {
        if (m_environment.showError)
            m_environment.showError(tr("Не удалось переслать сообщения"));
        cancelDisplayingMessage();
        return false;
    }
    Track(QStringLiteral("msg"), QStringLiteral("forward"));
    // The text, mentions and attributes are set aside before the input state is cleared below,
    // since they are needed only when the forward finishes.
    m_pendingForwardText = text;
    m_pendingForwardMentions = m_mentions;
    m_pendingForwardAttributes = m_allowTextFormatting ? ParseTextAttributes(textAttributes)
                                                       : QList<ks::chat::TextAttribute>();
    disconnect(m_forwardFinishedConnection);
    // The text follows the forward into the chat it went to, whatever is shown by then.
    m_forwardFinishedConnection = connect(
        target.data(), &ks::chat::IConversation::forwardMessagesFinished, this,
        [this, weak = target.toWeakRef()] { OnForwardMessagesFinished(weak.toStrongRef()); },
        Qt::SingleShotConnection);
    m_mentions.clear();
    m_textAttributes.clear();
    // The list stays until the forward is through; only the panel goes.
    ResetDisplaying();
    ClearDraft();
    return true;
}

// Sends the text that accompanied a forward, then clears the forward state. The target is null if
// the conversation is gone by now, and blank text sends nothing; the cleanup runs either way.
void MessageListModel::OnForwardMessagesFinished(const ks::chat::IConversationPtr &target)
{
    const QString text = m_pendingForwardText;
    if (!text.trimmed().isEmpty() && target) {
        target->SendMessage(text.trimmed(), FitMentions(m_pendingForwardMentions, text),
            FitTextAttributes(m_pendingForwardAttributes, text), {});
    }
    // This has to come after the send, because it clears the pending mentions and attributes used
    // there.
    cancelForwarding();
}

} // namespace Models
