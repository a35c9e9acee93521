/*
 * Carries out what the user does with chats: sending, pinning, removing, selecting, opening files.
 * A typical action asks CheckChat(), hands the work to the conversation or message, shows a
 * translated error when that fails and counts a success through Track(). Signing in gives the
 * session to the changes watcher, and signing out takes it away and drops the context manager.
 * What lies outside the chat is reached through the callbacks of m_environment, which may be
 * unset, and the windows are steered by signals, with SelectConversation() as the common way to
 * change the current chat.
 */
#include "libks/gui/history/base/controllers/baseconversationsmanager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <cmath>

#include "common/logger/logger.h"
#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/isession.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/app/iloginservice.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/controllers/conversationschangeswatcher.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "libks/gui/history/base/utils/historycontextmanager.h"
#include "libks/gui/history/base/utils/profilehelpers.h"

KS_LOG_CATEGORY("libks.history");

namespace ks::gui::history {

namespace {

// The context is spelled out because a free function has no tr(); translations are looked up under
// exactly this name together with the source text.
QString ConversationsManagerText(const char *text)
{
    return QCoreApplication::translate("ks::gui::history::BaseConversationsManager", text);
}

// The tracking category for sending, polls and reactions; pins are counted under "msg".
const QString kConversationsSending = QStringLiteral("sending");

} // namespace

BaseConversationsManager::BaseConversationsManager(
    ks::app::ILoginService *login, ConversationsEnvironment environment)
    : m_login(login)
    , m_environment(std::move(environment))
{
    // Without a login service nothing is connected, and Session() stays null.
    if (m_login) {
        // The chat tab follows the chat's own sign-in, not the whole client's.
        connect(m_login, &ks::app::ILoginService::chatRegistered, this,
            &BaseConversationsManager::OnRegistered);
        connect(m_login, &ks::app::ILoginService::chatAuthorized, this,
            &BaseConversationsManager::OnAuthorized);
        connect(m_login, &ks::app::ILoginService::chatUnauthorized, this,
            &BaseConversationsManager::OnUnregistered);
        // Signing the whole client out ends the chat as well. If both signals come,
        // OnUnregistered() runs twice, which only repeats the clearing.
        connect(m_login, &ks::app::ILoginService::unregistered, this,
            &BaseConversationsManager::OnUnregistered);
    }
}

BaseConversationsManager::~BaseConversationsManager()
{
    LOG_DEBUG() << "BaseConversationsManager::~BaseConversationsManager(void)";
}

// Asked from the login service on every call and not stored here, so that a later sign-in is seen
// without any update.
ks::chat::ISessionPtr BaseConversationsManager::Session() const
{
    return m_login ? m_login->GetChatSession() : ks::chat::ISessionPtr();
}

// An unset callback counts as an unavailable chat, so the actions behind this check then do
// nothing.
bool BaseConversationsManager::CheckChat() const
{
    return m_environment.checkChatAvailable && m_environment.checkChatAvailable();
}

// Takes the untranslated source text and translates it here. A message with a placeholder cannot
// go this way, since its value must be filled in after the translation.
void BaseConversationsManager::ShowError(const char *text) const
{
    if (m_environment.showError)
        m_environment.showError(ConversationsManagerText(text));
}

// Counting is optional: without the callback the event is dropped and the action goes on.
void BaseConversationsManager::Track(
    const QString &category, const QString &action, qint64 value) const
{
    if (m_environment.track)
        m_environment.track(category, action, value);
}

void BaseConversationsManager::Scroll()
{
    emit scrollToTopConversation();
    emit scrollToMessagesBottom();
}

// Made on first use, since the address book may not be there earlier. While it is missing the
// result is null and the next call tries again, so callers check for null. Clear() destroys the
// object, so the pointer must not be kept beyond the current action.
HistoryContextManager *BaseConversationsManager::GetContextManager()
{
    if (!m_contextManager) {
        ks::addressbook::IAddressBook *book =
            m_environment.addressBook ? m_environment.addressBook() : nullptr;
        if (book) {
            m_contextManager = std::make_unique<HistoryContextManager>(book);
            // The function asks for the session when it is called, so the account follows a change
            // of session.
            m_contextManager->SetOwnAccount([this] { return GetCurrentAccount(Session()); });
        }
    }
    return m_contextManager.get();
}

ks::chat::IConversationPtrList BaseConversationsManager::FindConversationsByContactNumbers(
    const ks::addressbook::IContactPtr &contact)
{
    ks::chat::IConversationPtrList found;
    if (!contact)
        return found;
    // Built once for the whole loop, as every call goes through all conversations again.
    const QHash<QString, ks::chat::IConversationPtr> byNumber = ConversationsByNumber();
    const ks::addressbook::IContactNumberList numbers =
        contact->GetPhoneNumbers() + contact->GetSipIds();
    for (const auto &number : numbers) {
        if (!number)
            continue;
        // A number without a conversation gives a null pointer here and is left out.
        if (const auto conversation = byNumber.value(ks::addressbook::GetNumberMatchKey(number)))
            found.append(conversation);
    }
    return found;
}

// Builds the full map for a single lookup; code with several numbers does better to take the map
// once, as the method above does.
ks::chat::IConversationPtr BaseConversationsManager::FindNumberConversation(
    const ks::addressbook::IContactNumberPtr &number)
{
    if (!number)
        return {};
    return ConversationsByNumber().value(ks::addressbook::GetNumberMatchKey(number));
}

// Maps the match key of each conversation's number to the conversation, from the watcher's current
// list. Nothing is cached. Lookups use GetNumberMatchKey() while the map is filled with
// GetContextMatchKey(), so both must give the same key for the same number. Without a watcher or
// an address book the map is empty.
QHash<QString, ks::chat::IConversationPtr> BaseConversationsManager::ConversationsByNumber()
{
    QHash<QString, ks::chat::IConversationPtr> byNumber;
    const QSharedPointer<BaseConversationsChangesWatcher> watcher = GetChangesWatcher();
    HistoryContextManager *contexts = GetContextManager();
    if (!watcher || !contexts)
        return byNumber;
    const ks::chat::IConversationPtrList conversations = watcher->GetConversations();
    byNumber.reserve(conversations.size());
    for (const auto &conversation : conversations) {
        const auto context = contexts->GetConversationContext(conversation);
        // The first conversation of a number answers for it, as the list's order has it.
        if (!context)
            continue;
        const QString key = ks::addressbook::GetContextMatchKey(context);
        // The check is needed because QHash::insert() would replace the earlier conversation with
        // the later one.
        if (!byNumber.contains(key))
            byNumber.insert(key, conversation);
    }
    return byNumber;
}

// Gives those of the contact's numbers that have a conversation, phone numbers before SIP ids. The
// cast below is there because building the map may create the context manager, which a const
// method could not do.
ks::addressbook::IContactNumberList BaseConversationsManager::GetHistoryNumbers(
    const ks::addressbook::IContactPtr &contact) const
{
    ks::addressbook::IContactNumberList numbers;
    if (!contact)
        return numbers;
    // One context per conversation, whatever the number of the contact's numbers.
    const QHash<QString, ks::chat::IConversationPtr> byNumber =
        const_cast<BaseConversationsManager *>(this)->ConversationsByNumber();
    const ks::addressbook::IContactNumberList all =
        contact->GetPhoneNumbers() + contact->GetSipIds();
    for (const auto &number : all) {
        if (number && byNumber.contains(ks::addressbook::GetNumberMatchKey(number)))
            numbers.append(number);
    }
    return numbers;
}

// Asks again until the user picks a fitting file or cancels; cancelling gives an empty path. The
// path comes back with native separators, which SendFile() undoes before it makes a URL.
QString BaseConversationsManager::SelectFilesToSend(qint64 limit)
{
    if (limit <= 0)
        limit = kDefaultFileLimit;
    if (!m_environment.chooseFile)
        return {};
    for (;;) {
        const QString path = m_environment.chooseFile();
        if (path.isEmpty())
            return {};
        const qint64 size = QFileInfo(path).size();
        // A file of exactly the limit passes.
        if (size > limit) {
            if (m_environment.showError)
                m_environment.showError(
                    ConversationsManagerText("Слишком большой файл для отправки. Файл не может "
                                             "быть больше %1. Попробуйте еще раз.")
                        .arg(FormatFileSizeLong(limit)));
            continue;
        }
        // QFileInfo gives size 0 for a file that does not exist too, so such a path is refused
        // here as well.
        if (size == 0) {
            ShowError("Файл для отправки не должен быть пустым.");
            continue;
        }
        return QDir::toNativeSeparators(path);
    }
}

void BaseConversationsManager::Init()
{
    if (const auto watcher = GetChangesWatcher())
        watcher->SetSession(Session());
}

// Undoes Init() and also drops the contexts, so that the next session starts with new ones.
// Pointers obtained from GetContextManager() are invalid from here on.
void BaseConversationsManager::Clear()
{
    if (const auto watcher = GetChangesWatcher())
        watcher->SetSession({});
    m_contextManager.reset();
}

void BaseConversationsManager::Show(ks::chat::IConversationPtr conversation)
{
    // The watcher syncs before the signal goes out, so listeners react after its update.
    if (const auto watcher = GetChangesWatcher())
        watcher->Sync();
    emit showConversation(conversation);
}

// The order matters: the application and the tab come forward first, then the conversation is
// selected, and only then the message within it.
void BaseConversationsManager::Activate(
    ks::chat::IConversationPtr conversation, ks::chat::IMessagePtr message)
{
    emit activateApp();
    emit openTab();
    SelectConversation(conversation, false);
    emit selectMessage(message);
}

void BaseConversationsManager::Activate(const ks::addressbook::IContactNumberPtr &number)
{
    const ks::chat::IConversationPtr conversation = FindNumberConversation(number);
    // Nothing is opened for a number without a conversation; even the tab stays as it was.
    if (!conversation)
        return;
    SelectConversation(conversation, false);
    emit openTab();
}

void BaseConversationsManager::RemoveHistory(const ks::addressbook::IContactPtr &contact)
{
    const QSharedPointer<BaseConversationsChangesWatcher> watcher = GetChangesWatcher();
    HistoryContextManager *contexts = GetContextManager();
    if (!contact || !watcher || !contexts)
        return;
    // Held in a local list, so the loop does not run over the watcher's own list while
    // conversations are being removed.
    const ks::chat::IConversationPtrList conversations = watcher->GetConversations();
    for (const auto &conversation : conversations) {
        const auto context = contexts->GetConversationContext(conversation);
        // Compares the contact of the conversation's context with the one given, not their
        // numbers. An equal copy of a contact would not match if the pointers differ.
        if (context && context->GetContact() == contact)
            ApplyRemoveConversation(conversation);
    }
}

void BaseConversationsManager::RemoveAndExitConversation(ks::chat::IConversationPtr conversation)
{
    if (CheckChat())
        ApplyRemoveConversation(conversation);
}

void BaseConversationsManager::LeaveConversation(ks::chat::IConversationPtr conversation)
{
    if (CheckChat())
        ApplyLeaveConversation(conversation);
}

void BaseConversationsManager::ReturnToConversation(ks::chat::IConversationPtr conversation)
{
    if (CheckChat())
        ApplyReturnToConversation(conversation);
}

// The contact context is not used: the conversation alone decides what is removed.
void BaseConversationsManager::RemoveConversation(ks::chat::IConversationPtr conversation,
    ks::addressbook::contact::IAddressBookContactContextPtr)
{
    if (CheckChat())
        ApplyRemoveConversation(conversation);
}

void BaseConversationsManager::SendChatMessage(
    ks::addressbook::contact::IAddressBookContactContextPtr contact)
{
    // A context that is not bound to a contact has no account to write to, so nothing happens.
    const ks::addressbook::IContactPtr bound = contact ? contact->GetContact() : nullptr;
    if (bound)
        SendChatMessage(bound->GetAccount());
}

void BaseConversationsManager::SendChatMessage(const QString &account)
{
    if (!CheckChat())
        return;
    if (const auto conversation = GetAccountConversation(Session(), account))
        SyncAndActivateConversation(conversation);
    // Sent with an empty contact whether or not a conversation was found.
    emit selectSmsContact({});
}

void BaseConversationsManager::ResendMessage(ks::chat::IMessagePtr message)
{
    if (!CheckChat() || !message)
        return;
    // Read before Resend(), which may change it. Only a message that had no sid yet moves the
    // views to the newest one.
    const bool unsent = GetSid(message).isEmpty();
    if (!message->Resend()) {
        ShowError("Не удалось отправить");
        return;
    }
    if (unsent)
        Scroll();
}

// Does not ask CheckChat(), so the cancel is passed on while the chat is unavailable too.
void BaseConversationsManager::CancelSendMessage(ks::chat::IMessagePtr message)
{
    if (message)
        message->CancelSend();
}

// Finds the conversation for a number in three steps: by the contact of the given account, by the
// account of the number's own contact, and last by the bare number. With an empty account and a
// number whose contact has the account "u1", the second step opens the chat of "u1"; a number
// without a contact ends in the third.
BaseConversationsManager::Target BaseConversationsManager::ResolveTarget(
    const QString &number, const QString &account)
{
    Target target;
    HistoryContextManager *contexts = GetContextManager();
    ks::addressbook::contact::HistoryContactContextPtr accountContext;
    ks::addressbook::contact::HistoryContactContextPtr numberContext;
    if (contexts) {
        if (!account.isEmpty())
            accountContext = contexts->GetNumberContext(account);
        numberContext = contexts->GetNumberContext(ks::addressbook::NormalizeNumber(number));
        // Both contexts are requested first and the mapping is updated once, before their contacts
        // are read below.
        contexts->UpdateMappingNow();
    }
    // Stays the context of the number even if the conversation is found through an account,
    // because SMS and fax go to the number. It is null without a context manager.
    target.number = numberContext;
    const ks::chat::ISessionPtr session = Session();
    const ks::addressbook::IContactPtr accountContact =
        accountContext ? accountContext->GetContact() : nullptr;
    const ks::addressbook::IContactPtr numberContact =
        numberContext ? numberContext->GetContact() : nullptr;
    if (accountContact)
        target.conversation = GetAccountConversation(session, accountContact->GetAccount());
    else if (numberContact && !numberContact->GetAccount().isEmpty())
        target.conversation = GetAccountConversation(session, numberContact->GetAccount());
    else
        target.conversation = GetNumberConversation(session,
            numberContext ? numberContext->Number() : ks::addressbook::NormalizeNumber(number));
    return target;
}

void BaseConversationsManager::SendSms(
    ks::addressbook::contact::IAddressBookContactContextPtr contact)
{
    if (!contact)
        return;
    const ks::addressbook::IContactPtr bound = contact->GetContact();
    // An unbound context passes an empty account, which leaves ResolveTarget() with the number
    // alone.
    SendSms(contact->Number(), bound ? bound->GetAccount() : QString());
}

void BaseConversationsManager::SendSms(const QString &number, const QString &account)
{
    if (!CheckChat())
        return;
    // A number that is not external is refused with an error before any conversation is looked up.
    if (!ks::addressbook::IsExternalNumber(number)) {
        ShowError("Не удалось отправить сообщение");
        return;
    }
    const Target target = ResolveTarget(number, account);
    if (!target.conversation)
        return;
    SyncAndActivateConversation(target.conversation);
    // An SMS conversation already has its number, which SendMessage() reads from it. In another
    // chat the number must be handed over as the SMS contact.
    if (IsSmsConversation(target.conversation))
        emit selectSmsContact({});
    else
        emit selectSmsContact(target.number);
}

void BaseConversationsManager::SendFax(
    ks::addressbook::contact::IAddressBookContactContextPtr contact)
{
    if (!contact)
        return;
    const ks::addressbook::IContactPtr bound = contact->GetContact();
    SendFax(contact->Number(), bound ? bound->GetAccount() : QString());
}

void BaseConversationsManager::SendFax(const QString &number, const QString &account)
{
    if (!CheckChat())
        return;
    // Availability is asked from the SMS callback; when that is unset, every number is refused.
    if (!m_environment.isSmsAvailable || !m_environment.isSmsAvailable(number)) {
        ShowError("Невозможно отправить факс на указанный номер");
        return;
    }
    const Target target = ResolveTarget(number, account);
    // The number's context is required as well, since its number goes out with the signal. The fax
    // itself is left to the signal's receiver.
    if (!target.conversation || !target.number)
        return;
    SyncAndActivateConversation(target.conversation);
    emit sendFaxRequested(target.conversation, target.number->Number());
}

// A number turns the message into an SMS, and without one it goes out as a chat message. Blank
// text is dropped without an error.
void BaseConversationsManager::SendMessage(ks::chat::IConversationPtr conversation, QString text,
    QString number, ks::chat::IMessagePtr reply, QList<ks::chat::MentionPayload> mentions,
    QList<ks::chat::TextAttribute> text_attributes)
{
    if (!CheckChat())
        return;
    text = text.trimmed();
    if (!conversation || text.isEmpty())
        return;
    number = ks::addressbook::NormalizeNumber(number);
    // In an SMS conversation its own number replaces whatever the caller passed.
    if (IsSmsConversation(conversation))
        number = GetConversationNumber(conversation);
    if (!number.isEmpty()) {
        // An SMS takes the text only: mentions, text attributes and the reply are not sent with
        // it.
        if (!conversation->SendSms(text, number)) {
            ShowError("Не удалось отправить сообщение");
            return;
        }
        Track(kConversationsSending, QStringLiteral("sendSMS"));
        Scroll();
        return;
    }
    if (!conversation->SendMessage(text, mentions, text_attributes, reply)) {
        ShowError("Не удалось отправить сообщение");
        return;
    }
    // The channel is asked about first, so a conversation that also counted as multi-user would be
    // tracked as a channel.
    if (IsChannel(conversation)) {
        Track(kConversationsSending, QStringLiteral("sendChannelMsg"));
    } else if (IsMultiUser(conversation)) {
        Track(kConversationsSending, QStringLiteral("sendGroupMsg"));
        if (!mentions.isEmpty())
            Track(kConversationsSending, QStringLiteral("sendGroupMsgMention"));
    } else if (IsPrivate(conversation)) {
        // Every fifth one-to-one message is counted.
        m_privateMessages = (m_privateMessages + 1) % 5;
        // From 0 the counter runs 1, 2, 3, 4, 0, so the event goes out with the fifth message,
        // then the tenth. Signing out does not reset it.
        if (m_privateMessages == 0)
            Track(kConversationsSending, QStringLiteral("sendPrivateMsg_5"));
    }
    Scroll();
}

void BaseConversationsManager::ForwardMessages(
    ks::chat::IConversationPtr conversation, ks::chat::IMessagePtrList messages)
{
    if (CheckChat() && conversation && !messages.isEmpty())
        conversation->ForwardMessages(messages);
}

void BaseConversationsManager::SendFile(ks::chat::IConversationPtr conversation)
{
    // Checked before the file dialog opens, so that the user does not pick a file for a
    // conversation that takes none.
    if (!CheckChat() || !conversation || IsSmsConversation(conversation))
        return;
    const QString path = SelectFilesToSend();
    if (path.isEmpty())
        return;
    ks::chat::FileMessageMetadata metadata;
    // A URL needs forward slashes: on Windows the native separators of the chosen path are turned
    // back first.
    if (!conversation->SendFiles(
            { QUrl::fromLocalFile(QDir::fromNativeSeparators(path)) }, metadata)) {
        ShowError("Не удалось отправить файл");
        return;
    }
    Track(kConversationsSending, QStringLiteral("sendFile"));
    Scroll();
}

void BaseConversationsManager::SendFiles(
    ks::chat::IConversationPtr conversation, QList<QUrl> urls, QString text)
{
    ks::chat::FileMessageMetadata metadata;
    // The text goes with the files as their comment, not as a message of its own.
    metadata.comment = text;
    SendFiles(conversation, urls, metadata);
}

// Takes the files as given: the limit and the check for empty files in SelectFilesToSend() do not
// apply on this way. One event is counted per call, however many files there are.
void BaseConversationsManager::SendFiles(ks::chat::IConversationPtr conversation, QList<QUrl> urls,
    ks::chat::FileMessageMetadata metadata)
{
    if (!CheckChat() || !conversation || IsSmsConversation(conversation))
        return;
    if (!conversation->SendFiles(urls, metadata)) {
        ShowError("Не удалось отправить файлы");
        return;
    }
    Track(kConversationsSending, QStringLiteral("sendFile"));
    Scroll();
}

void BaseConversationsManager::SendVoice(
    ks::chat::IConversationPtr conversation, QString filename, int duration)
{
    if (!CheckChat() || !conversation || IsSmsConversation(conversation) || filename.isEmpty())
        return;
    if (!conversation->SendVoice(filename, duration)) {
        ShowError("Не удалось отправить голосовое сообщение");
        return;
    }
    // The duration comes in milliseconds and is counted in rounded seconds: 2400 gives 2 and 2600
    // gives 3.
    Track(
        kConversationsSending, QStringLiteral("sendVoice"), qint64(std::lround(duration / 1000.0)));
}

void BaseConversationsManager::SendVideoCall(ks::chat::IConversationPtr conversation, QString link)
{
    if (!CheckChat())
        return;
    // A missing conversation or link shows the same error as a failed send, where the sending
    // methods above return silently.
    if (!conversation || link.isEmpty() || !conversation->SendVideoCall(link)) {
        ShowError("Не удалось отправить сообщение");
        return;
    }
    Track(kConversationsSending, QStringLiteral("sendVideoCallMessage"));
}

void BaseConversationsManager::SendPoll(
    ks::chat::IConversationPtr conversation, QString title, QList<ks::chat::PollOption> options)
{
    // Polls are for multi-user conversations only; one without options is dropped without an
    // error.
    if (!CheckChat() || !IsMultiUser(conversation) || options.isEmpty())
        return;
    if (!conversation->SendPoll(title, options)) {
        ShowError("Не удалось отправить опрос");
        return;
    }
    Track(kConversationsSending, QStringLiteral("sendPoll"));
}

void BaseConversationsManager::VotePoll(
    ks::chat::IConversationPtr conversation, ks::chat::SID sid, int option)
{
    if (!CheckChat() || !IsMultiUser(conversation))
        return;
    if (!conversation->VotePoll(sid, option)) {
        ShowError("Не удалось проголосовать в опросе");
        return;
    }
    Track(kConversationsSending, QStringLiteral("votePoll"));
}

// Sets a reaction or, with remove, takes it back; both are counted as the same event.
void BaseConversationsManager::SendReaction(
    ks::chat::IConversationPtr conversation, ks::chat::SID sid, QString emoji, bool remove)
{
    if (!CheckChat() || !conversation || IsSystemConversation(conversation))
        return;
    if (!conversation->SendReaction(sid, emoji, remove)) {
        ShowError("Не удалось отправить реакцию");
        return;
    }
    Track(kConversationsSending, QStringLiteral("sendReaction"));
}

void BaseConversationsManager::RequestReactionDetails(ks::chat::IMessagePtr message)
{
    if (!CheckChat() || !message)
        return;
    // Counted before the request is made, so failed requests are included, unlike in the sending
    // methods.
    Track(kConversationsSending, QStringLiteral("requestReactionDetails"));
    if (!message->RequestReactionDetails())
        ShowError("Не удалось получить список реакций");
}

void BaseConversationsManager::PinMessage(
    ks::chat::IConversationPtr conversation, ks::chat::SID sid, bool pin, bool notify)
{
    // Pinning and unpinning share this event, and a failure is not shown to the user.
    if (CheckChat() && conversation && conversation->PinMessage(sid, pin, notify))
        Track(QStringLiteral("msg"), QStringLiteral("pinMessage"));
}

void BaseConversationsManager::UnpinMessages(
    ks::chat::IConversationPtr conversation, QList<ks::chat::SID> sids)
{
    if (!CheckChat() || !conversation)
        return;
    bool issued = false;
    for (const auto &sid : std::as_const(sids)) {
        if (sid.isEmpty())
            continue;
        // Unpins without notifying, so clearing many pins does not announce each of them.
        conversation->PinMessage(sid, false, false);
        issued = true;
    }
    // When the list held nothing but empty sids, no call was made and no event is counted.
    if (issued)
        Track(QStringLiteral("msg"), QStringLiteral("unpinSelectedMessages"), sids.size());
}

void BaseConversationsManager::ViewAllMessages()
{
    if (CheckChat())
        MarkAllMessagesViewed(Session());
}

void BaseConversationsManager::SetSeen(ks::chat::IMessagePtr message)
{
    if (message)
        message->SetSeen();
}

// A missing message or an empty path is only logged. A file that is gone from the disk, or one
// that cannot be shown, is reported to the user too, with separate texts for the two cases.
void BaseConversationsManager::ShowFile(ks::chat::IMessagePtr message)
{
    if (!message) {
        LOG_WARN() << "Unable to show file: message is NULL.";
        return;
    }
    const QString path = GetFilePath(message);
    if (path.isEmpty()) {
        LOG_WARN() << "Unable to show file: file path is empty.";
        return;
    }
    if (!QFileInfo::exists(path)) {
        LOG_ERROR() << "Unable to show file: file path is not exists.";
        ShowError("Не удалось показать файл: указанный путь не существует");
        return;
    }
    // An unset callback is treated like a failed attempt.
    if (!m_environment.showFile || !m_environment.showFile(path)) {
        LOG_ERROR() << "Unable to show file: error in common::Shell::ShowFile.";
        ShowError("Не удалось показать файл");
    }
}

void BaseConversationsManager::SetMute(const ks::chat::IConversationPtr &conversation, bool mute)
{
    if (CheckChat() && conversation)
        conversation->SetMute(mute);
}

void BaseConversationsManager::SetMuteExtended(
    ks::chat::IConversationPtr conversation, bool all, bool mentionsAndReplies)
{
    if (CheckChat() && conversation)
        conversation->SetMuteExtended(all, mentionsAndReplies);
}

void BaseConversationsManager::CreateVcsLinkForConversation(
    const ks::chat::IConversationPtr &conversation)
{
    if (CheckChat() && conversation)
        conversation->CreateVcsLink();
}

void BaseConversationsManager::SetPinned(ks::chat::IConversationPtr conversation, bool pinned)
{
    if (CheckChat() && conversation)
        conversation->SetPinned(pinned);
}

void BaseConversationsManager::SetPinnedSortOrder(
    ks::chat::IConversationPtr conversation, QStringList sortOrder)
{
    if (!CheckChat() || !conversation)
        return;
    // Pinned first, so giving a sort order to a conversation that is not pinned also pins it.
    conversation->SetPinned(true);
    conversation->SetPinnedSortOrder(sortOrder);
}

void BaseConversationsManager::JoinPublicConversation(ks::chat::IConversationPtr conversation)
{
    // Only a public conversation that the user is not in can be joined.
    if (CheckChat() && conversation && conversation->IsPublic() &&
        !IsCurrentUserActiveMember(conversation, GetCurrentAccount(Session())))
        conversation->Join();
}

// Chooses no recipient: it brings the tab forward and passes on the sid of the call message. The
// overload with an account sends the record file itself.
void BaseConversationsManager::ForwardRecord(ks::chat::IMessagePtr callMessage)
{
    if (!CheckChat() || !callMessage)
        return;
    emit activateApp();
    emit openTab();
    if (const auto watcher = GetChangesWatcher())
        watcher->Sync();
    emit forwardRecord(GetSid(callMessage));
}

void BaseConversationsManager::ForwardRecord(ks::chat::IMessagePtr callMessage, QString account)
{
    if (!CheckChat() || !callMessage || account.isEmpty())
        return;
    // Only a record that is on the disk can be sent as a file.
    const QString path = GetFilePath(callMessage);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ShowError("Не удалось отправить файлы");
        return;
    }
    const auto conversation = GetAccountConversation(Session(), account);
    if (!conversation) {
        ShowError("Не удалось отправить файлы");
        return;
    }
    // The empty QString picks the overload that takes a comment text. SendFiles() makes its own
    // checks and shows its own error.
    SendFiles(conversation, { QUrl::fromLocalFile(path) }, QString());
}

// Brings the tab forward and syncs the watcher before it selects, so that the selection happens on
// an updated list. A null conversation changes nothing, not even the tab.
void BaseConversationsManager::SyncAndActivateConversation(ks::chat::IConversationPtr conversation)
{
    if (!conversation)
        return;
    emit activateApp();
    emit openTab();
    if (const auto watcher = GetChangesWatcher())
        watcher->Sync();
    SelectConversation(conversation, false);
}

// A channel is deleted, with a flag that tells whether the current user is its administrator;
// other conversations are removed.
void BaseConversationsManager::ApplyRemoveConversation(ks::chat::IConversationPtr conversation)
{
    if (!conversation)
        return;
    if (IsChannel(conversation))
        conversation->Delete(IsCurrentUserChannelAdmin(conversation, GetCurrentAccount(Session())));
    else
        conversation->Remove();
}

// Only an active member can leave. A channel is removed instead of being left.
void BaseConversationsManager::ApplyLeaveConversation(ks::chat::IConversationPtr conversation)
{
    if (!IsCurrentUserActiveMember(conversation, GetCurrentAccount(Session())))
        return;
    if (IsChannel(conversation))
        conversation->Remove();
    else
        conversation->Leave();
}

void BaseConversationsManager::ApplyReturnToConversation(ks::chat::IConversationPtr conversation)
{
    // The reverse of leaving: a user who is still an active member has nothing to return to.
    if (conversation && !IsCurrentUserActiveMember(conversation, GetCurrentAccount(Session())))
        conversation->Return();
}

void BaseConversationsManager::ReselectConversation(ks::chat::IConversationPtr conversation)
{
    SelectConversation(conversation, true);
}

// Announces the conversation first and its contact context second. The flag force is only passed
// on to the listeners. Without a context manager nothing is selected at all.
void BaseConversationsManager::SelectConversation(
    ks::chat::IConversationPtr conversation, bool force)
{
    HistoryContextManager *contexts = GetContextManager();
    if (!contexts)
        return;
    ks::addressbook::contact::IAddressBookContactContextPtr context;
    // A conversation without an account is announced with a null context. Otherwise the mapping is
    // updated after the context is fetched and before the signals, so that listeners see its
    // current contact.
    if (!GetConversationAccount(conversation).isEmpty()) {
        context = contexts->GetConversationContext(conversation);
        contexts->UpdateMappingNow();
    }
    emit selectConversation(conversation, force);
    emit selectContact(context);
}

void BaseConversationsManager::SelectMessage(ks::chat::IMessagePtr message, QString selText)
{
    // The conversation is found through the message's number and selected first, so that the
    // search result is shown within it.
    SelectConversation(GetAccountConversation(Session(), GetNumber(message)), false);
    emit goToSearchResult(message, selText);
}

void BaseConversationsManager::GoToDate(QDate date, ks::chat::IConversationPtr conversation)
{
    // Selected before the jump, so that the date applies to this conversation.
    SelectConversation(conversation, false);
    emit goToDate(date);
}

void BaseConversationsManager::OnRegistered()
{
    // The chat's registered and authorized signals both lead here. The flag lets only the first of
    // them run Init(), until a sign-out resets it.
    if (m_initialized)
        return;
    Init();
    m_initialized = true;
}

void BaseConversationsManager::OnAuthorized()
{
    OnRegistered();
}

void BaseConversationsManager::OnUnregistered()
{
    Clear();
    // Without this reset the next sign-in would skip Init() and leave the watcher without a
    // session.
    m_initialized = false;
}

} // namespace ks::gui::history
