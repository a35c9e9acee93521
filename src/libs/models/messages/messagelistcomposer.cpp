/*
 * Carries what the user does in a chat to the conversation: sending, acting on a message's file,
 * opening links, pasting and keeping the draft. Pages name a message by id and row hint, and
 * FindItem checks the id, so an outdated row does not hit another message. Mention and formatting
 * ranges arrive measured on the typed text and are moved onto the trimmed text before a send.
 * Draft changes start a timer, after which OnDraftUpdateTimeout compares with the stored draft and
 * SaveDraft writes it.
 */
#include "models/messages/messagelistmodel.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QMimeDatabase>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtGui/QClipboard>
#include <QtGui/QImage>

#include "libks/addressbook/iaddressbookcontactcontext.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/addressbook/personalcontact.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/controllers/messageeditorexecutor.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "libks/gui/history/base/utils/previews.h"
#include "models/messages/executablefile.h"

namespace Models {

using namespace ks::gui::history;

namespace {

// Reads mentions from the maps QML passes. A missing key reads as an empty string or 0, so entries
// without an account or a length are dropped. Positions are not checked here; ComposerFitMentions
// brings them into range.
QList<ks::chat::MentionPayload> ComposerParseMentions(const QVariantList &list)
{
    QList<ks::chat::MentionPayload> mentions;
    for (const QVariant &value : list) {
        const QVariantMap map = value.toMap();
        ks::chat::MentionPayload mention;
        mention.account = map.value(QStringLiteral("account")).toString();
        mention.position = map.value(QStringLiteral("position")).toInt();
        mention.length = map.value(QStringLiteral("length")).toInt();
        if (!mention.account.isEmpty() && mention.length >= 1)
            mentions.append(mention);
    }
    return mentions;
}

QList<ks::chat::TextAttribute> ComposerParseAttributes(const QVariantList &list)
{
    QList<ks::chat::TextAttribute> attributes;
    for (const QVariant &value : list) {
        const QVariantMap map = value.toMap();
        ks::chat::TextAttribute attribute;
        attribute.position = map.value(QStringLiteral("position")).toInt();
        attribute.length = map.value(QStringLiteral("length")).toInt();
        if (!ks::chat::TextAttributeTypeFromString(
                map.value(QStringLiteral("type")).toString(), attribute.type) ||
            attribute.length <= 0)
            continue;
        attributes.append(attribute);
    }
    // No text is at hand here, so -1 goes in place of the size that ComposerFitAttributes passes
    // later.
    return ks::chat::NormalizeTextAttributes(attributes, -1);
}

/// Moves a range onto the trimmed text; false when nothing of it is left.
bool ComposerFitRange(const QString &text, int &position, int &length)
{
    if (length < 1)
        return false;
    // Positions count from the start of the typed text, so the leading spaces that trimming
    // removes must be subtracted. In "  hi bob " a range at 5 with length 3 has lead 2 and size 6,
    // which gives 3 to 6, still "bob".
    int lead = 0;
    while (lead < text.size() && text.at(lead).isSpace())
        ++lead;
    const int size = int(text.trimmed().size());
    // The two ends are bounded separately, so a range that begins in the removed spaces keeps its
    // rest. In the same text, 0 with length 4 becomes 0 to 2, while 0 with length 2 becomes empty
    // and is refused.
    const int start = qBound(0, position - lead, size);
    const int end = qBound(0, position - lead + length, size);
    if (end <= start)
        return false;
    position = start;
    length = end - start;
    return true;
}

QList<ks::chat::MentionPayload> ComposerFitMentions(
    const QList<ks::chat::MentionPayload> &mentions, const QString &text)
{
    QList<ks::chat::MentionPayload> fitted;
    // The loop variable is a copy, so the caller's list stays measured on the untrimmed text.
    for (auto mention : mentions) {
        if (ComposerFitRange(text, mention.position, mention.length))
            fitted.append(mention);
    }
    return fitted;
}

QList<ks::chat::TextAttribute> ComposerFitAttributes(
    const QList<ks::chat::TextAttribute> &attributes, const QString &text)
{
    QList<ks::chat::TextAttribute> fitted;
    for (auto attribute : attributes) {
        if (ComposerFitRange(text, attribute.position, attribute.length))
            fitted.append(attribute);
    }
    return ks::chat::NormalizeTextAttributes(fitted, int(text.trimmed().size()));
}

/// Mentions cut to the text; those left empty go.
QList<ks::chat::MentionPayload> ComposerClampMentions(
    const QList<ks::chat::MentionPayload> &mentions, const QString &text)
{
    QList<ks::chat::MentionPayload> clamped;
    const int size = int(text.size());
    for (auto mention : mentions) {
        if (mention.account.isEmpty() || mention.length < 1)
            continue;
        // A draft is stored untrimmed, so ranges are cut but not shifted. In a text of 5
        // characters a mention at 3 with length 10 keeps length 2, and one at 5 is dropped.
        const int start = qBound(0, mention.position, size);
        const int end = qBound(0, mention.position + mention.length, size);
        if (end <= start)
            continue;
        mention.position = start;
        mention.length = end - start;
        clamped.append(mention);
    }
    return clamped;
}

/// A program, a script or a desktop entry: opening it would run it.
bool ComposerIsExecutable(const QString &path)
{
    const QFileInfo info(path);
    // The file's own execute permission settles it at once. The suffix and the type below catch
    // files that lack it and could still be run by the program that opens them.
    if (info.isExecutable())
        return true;
    static const QStringList suffixes { QStringLiteral("exe"), QStringLiteral("bat"),
        QStringLiteral("cmd"), QStringLiteral("com"), QStringLiteral("msi"), QStringLiteral("scr"),
        QStringLiteral("ps1"), QStringLiteral("vbs"), QStringLiteral("js"), QStringLiteral("jar"),
        QStringLiteral("sh"), QStringLiteral("desktop"), QStringLiteral("appimage"),
        QStringLiteral("run"), QStringLiteral("py"), QStringLiteral("pl"), QStringLiteral("lnk") };
    // suffix() is only the part after the last dot, so "photo.jpg.EXE" is tested as "exe".
    if (suffixes.contains(info.suffix().toLower()))
        return true;
    // Last resort for a file whose name tells nothing, such as a script without a suffix: the
    // database can look at the content.
    const QString mime = QMimeDatabase().mimeTypeForFile(info).name();
    return mime.startsWith(QLatin1String("application/x-executable")) ||
        mime == QLatin1String("application/x-sharedlib") ||
        mime == QLatin1String("application/x-shellscript") ||
        mime == QLatin1String("application/x-desktop");
}

/// The link lies at or under the base address: same scheme, host and port, and a path
/// equal to the base's or below it. A text prefix would also take "host.evil" or
/// "user@host" tricks.
bool ComposerIsUnder(const QUrl &url, const QUrl &base)
{
    // port() is -1 when an address names no port, so a port written out in one address and left
    // out in the other makes them differ.
    if (!url.isValid() || !base.isValid() || url.host().isEmpty() ||
        url.scheme().compare(base.scheme(), Qt::CaseInsensitive) != 0 ||
        url.host().compare(base.host(), Qt::CaseInsensitive) != 0 || url.port() != base.port() ||
        !url.userInfo().isEmpty())
        return false;
    // Trailing slashes go so that "/join/" and "/join" are the same base. The slash added in the
    // comparison keeps "/joinery" out. A base path of "/" becomes empty and takes any path on that
    // host.
    QString basePath = base.path();
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    const QString path = url.path();
    return basePath.isEmpty() || path == basePath || path.startsWith(basePath + QLatin1Char('/'));
}

/// Copies source over target through a temporary file beside it, so that the target is
/// replaced whole or left as it was.
bool ComposerCopyFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    // Reading 1 MiB (1 << 20 bytes) at a time keeps a large file out of memory. An empty read
    // means the end or a failure, which is why the error is looked at after the loop.
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace

bool IsExecutableFile(const QString &path)
{
    return ComposerIsExecutable(path);
}

// Tries the hinted row first to spare a walk through the list. Rows shift as messages come and go,
// so the hint counts only if the id matches; otherwise the list is searched from the top. Either
// id will do, because a message may have only a local one so far. An empty id is refused, as it
// would match a message that lacks one of the two.
MessageListItemPtr MessageListModel::FindItem(const QString &id, int rowHint) const
{
    if (id.isEmpty())
        return {};
    const auto matches = [&id](const MessageListItemPtr &item) {
        const auto &message = item->Message();
        return !item->IsSeparator() && message &&
            (message->GetSid() == id || message->GetLocalId() == id);
    };
    if (rowHint >= 0 && rowHint < m_items.size() && matches(m_items.at(rowHint)))
        return m_items.at(rowHint);
    for (const auto &item : m_items) {
        if (matches(item))
            return item;
    }
    return {};
}

// Null when nothing matches, so callers must test the result before using it.
ks::chat::IMessagePtr MessageListModel::FindMessageById(const QString &id, int rowHint) const
{
    const auto item = FindItem(id, rowHint);
    return item ? item->Message() : ks::chat::IMessagePtr();
}

// Both connections end when context is destroyed. The callback is copied into the first and moved
// only into the last, because it must not be used after the move.
void MessageListModel::followDraft(QObject *context, std::function<void()> changed)
{
    connect(this, &MessageListModel::editingStarted, context, changed);
    connect(this, &MessageListModel::draftTextChanged, context, std::move(changed));
}

// m_textAttributes may still hold ranges while formatting is switched off; reading them through
// here hides them.
QList<ks::chat::TextAttribute> MessageListModel::TextAttributes() const
{
    return m_allowTextFormatting ? m_textAttributes : QList<ks::chat::TextAttribute>();
}

QList<ks::chat::TextAttribute> MessageListModel::ParseTextAttributes(const QVariantList &list)
{
    return ComposerParseAttributes(list);
}

QList<ks::chat::MentionPayload> MessageListModel::FitMentions(
    const QList<ks::chat::MentionPayload> &mentions, const QString &text)
{
    return ComposerFitMentions(mentions, text);
}

QList<ks::chat::TextAttribute> MessageListModel::FitTextAttributes(
    const QList<ks::chat::TextAttribute> &attributes, const QString &text)
{
    return ComposerFitAttributes(attributes, text);
}

// Sends plain texts and replies itself and leaves edits, forwards and replies without a target to
// SendInMode. For those sent here, true means that the conversation took the message and the draft
// was cleared; on false the mentions and the draft stay for another try.
bool MessageListModel::sendMessage(const QString &text, const QVariantList &textAttributes)
{
    if (!m_conversation)
        return false;
    // An edit may empty the text (a deletion) and a forward may go without one.
    if (m_sendMode == kSendEdit || m_sendMode == kSendForward ||
        (m_sendMode == kSendReply && !m_replyTarget))
        return SendInMode(text, textAttributes);
    if (text.trimmed().isEmpty())
        return false;
    m_textAttributes = m_allowTextFormatting ? ComposerParseAttributes(textAttributes)
                                             : QList<ks::chat::TextAttribute>();
    // A refused send keeps the text in the composer and in the draft.
    if (!ChatAvailable())
        return false;
    // The ranges are fitted against text as typed, not its trimmed form, or the leading spaces
    // would not be subtracted.
    const auto sent = m_conversation->SendMessage(text.trimmed(),
        ComposerFitMentions(m_mentions, text), ComposerFitAttributes(m_textAttributes, text),
        m_sendMode == kSendReply ? m_replyTarget : ks::chat::IMessagePtr());
    if (!sent) {
        if (m_environment.showError)
            m_environment.showError(tr("Не удалось отправить сообщение"));
        return false;
    }
    m_mentions.clear();
    m_textAttributes.clear();
    // Reply mode ends only now, because the send above still needed m_replyTarget.
    if (m_sendMode == kSendReply) {
        Track(QStringLiteral("msg"), QStringLiteral("reply"));
        cancelDisplayingMessage();
    }
    ClearDraft();
    return true;
}

void MessageListModel::OnNotStored(bool draft)
{
    if (!m_environment.showError)
        return;
    // The message stays in the chat marked as not sent, with its resend button.
    m_environment.showError(draft
            ? tr("Не удалось сохранить черновик: он пропадёт при выходе из программы. "
                 "Проверьте, есть ли место на диске.")
            : tr("Сообщение не отправлено: его не удалось сохранить на этом компьютере. "
                 "Проверьте, есть ли место на диске, и отправьте его ещё раз."));
}

// Stops at the first problem, so one call shows at most one dialog. A missing file, and a URL that
// is not a local file, counts as size 0 and is refused like an empty one. An empty list passes,
// which is why sendFiles tests for it itself.
bool MessageListModel::ValidateAttachments(const QList<QUrl> &urls)
{
    QString problem;
    if (urls.size() > kMaxFiles) {
        problem = tr("Вы можете отправить не более 10 файлов за один раз.");
    } else {
        for (const QUrl &url : urls) {
            const QFileInfo info(url.toLocalFile());
            const qint64 size = info.exists() ? info.size() : 0;
            if (size > kMaxFileSize || size == 0) {
                problem = tr("Максимальный размер файла не более 2 Гб. Пустой файл нельзя "
                             "отправить.");
                break;
            }
        }
    }
    if (problem.isEmpty())
        return true;
    emit showMessageDialog(problem);
    return false;
}

bool MessageListModel::sendFiles(const QList<QUrl> &files, const QString &commentText,
    const QVariantList &commentMentions, const QVariantList &commentAttributes)
{
    if (!m_conversation || files.isEmpty() || !ValidateAttachments(files) || !ChatAvailable())
        return false;
    ks::chat::FileMessageMetadata metadata;
    metadata.comment = commentText.trimmed();
    // The comment is sent trimmed, but its ranges were measured on commentText as typed, so the
    // fitting gets the untrimmed text.
    metadata.mentions = ComposerFitMentions(ComposerParseMentions(commentMentions), commentText);
    if (m_allowTextFormatting)
        metadata.textAttributes =
            ComposerFitAttributes(ComposerParseAttributes(commentAttributes), commentText);
    bool sent = false;
    // One message carries files and comment if m_allowAttachmentEdit is set. Without a comment
    // there is nothing to send separately, so the same call serves.
    if (m_allowAttachmentEdit || metadata.comment.isEmpty()) {
        sent = m_conversation->SendFiles(files, metadata);
    } else {
        // Without attachment comments the comment follows as a text message of its own.
        sent = m_conversation->SendFiles(files, {});
        if (sent)
            m_conversation->SendMessage(
                metadata.comment, metadata.mentions, metadata.textAttributes, {});
    }
    if (!sent)
        return false;
    // Has to happen before another paste, which deletes the picture that m_pastedImage still
    // points to.
    KeepPastedPictureWhileUploading(files);
    m_mentions.clear();
    m_textAttributes.clear();
    ClearDraft();
    return true;
}

bool MessageListModel::sendVoice(const QString &fileName, int durationMs)
{
    if (!m_conversation || fileName.isEmpty() || !ChatAvailable())
        return false;
    return bool(m_conversation->SendVoice(fileName, durationMs));
}

bool MessageListModel::sendPoll(const QString &title, const QStringList &options)
{
    if (!m_conversation || !ChatAvailable())
        return false;
    QString cleanTitle = title;
    // Keeps the title on one line. Carriage returns are removed first, so "A\r\nB" becomes "A B"
    // with a single space.
    cleanTitle.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QList<ks::chat::PollOption> pollOptions;
    for (const QString &option : options)
        pollOptions.append({ option, 0, false });
    return bool(m_conversation->SendPoll(cleanTitle, pollOptions));
}

void MessageListModel::votePoll(const QString &messageId, int rowHint, int option)
{
    const auto message = FindMessageById(messageId, rowHint);
    // The vote names the message by its server id, so a message that has none yet cannot be voted
    // on.
    if (message && !message->GetSid().isEmpty() && ChatAvailable())
        m_conversation->VotePoll(message->GetSid(), option);
}

void MessageListModel::sendReaction(const QString &messageId, int rowHint, const QString &emoji)
{
    const auto message = FindMessageById(messageId, rowHint);
    if (!message || message->GetSid().isEmpty() || emoji.isEmpty() || !ChatAvailable())
        return;
    // An emoji works as a switch: if the message already has it marked as mine it is taken back,
    // otherwise it is added.
    bool remove = false;
    for (const auto &reaction : message->GetReactions()) {
        if (reaction.emoji == emoji && reaction.mine)
            remove = true;
    }
    m_conversation->SendReaction(message->GetSid(), emoji, remove);
}

void MessageListModel::requestReactionDetails(const QString &messageId, int rowHint)
{
    if (const auto message = FindMessageById(messageId, rowHint))
        message->RequestReactionDetails();
}

void MessageListModel::resend(const QString &messageId, int rowHint)
{
    const auto message = FindMessageById(messageId, rowHint);
    // Only a failed message is sent again, so a click on one that is still on its way does not
    // double it.
    if (message && IsFailed(message) && ChatAvailable())
        message->Resend();
}

bool MessageListModel::validateDrop(const QList<QUrl> &urls) const
{
    if (!m_conversation)
        return false;
    // One local regular file among the URLs is enough here; folders and web addresses alone are
    // not.
    for (const QUrl &url : urls) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            return true;
    }
    return false;
}

void MessageListModel::drop(const QList<QUrl> &urls)
{
    // The second check looks at the whole list, so a file dropped together with a web address
    // passes the first and is refused with a dialog by the second.
    if (validateDrop(urls) && ValidateAttachments(urls))
        emit showSendFilesDialog(urls, false);
}

void MessageListModel::startTyping()
{
    // m_typing remembers what was last reported, so a run of key presses reports the start once,
    // until stopTyping. SMS conversations and channels get no typing notice.
    if (!m_conversation || m_typing || IsSmsConversation(m_conversation) ||
        IsChannel(m_conversation))
        return;
    m_typing = true;
    m_conversation->SetTyping(true);
}

void MessageListModel::stopTyping()
{
    if (!m_conversation || !m_typing)
        return;
    m_typing = false;
    m_conversation->SetTyping(false);
}

void MessageListModel::updateMessageVisibility(const QString &messageId, int rowHint, bool visible)
{
    if (const auto item = FindItem(messageId, rowHint))
        item->SetVisible(visible, m_environment.windowActive);
}

void MessageListModel::windowStateChanged()
{
    for (const MessageListItemPtr &item : qAsConst(m_items))
        item->WindowStateChanged();
}

// Tries the client's own uses before the outside: mention, join link, call, meeting link and last
// openUrl. The order matters, because join and meeting links can be ordinary web addresses that
// openUrl would otherwise take. False means that nothing took the link.
bool MessageListModel::openLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mention")) {
        emit mentionActivated(url.host().isEmpty() ? url.path() : link.mid(10));
        return true;
    }
    if (!url.isValid())
        return false;
    if (IsJoinLink(url)) {
        JoinByLink(link);
        return true;
    }
    if (scheme == QLatin1String("sip") || scheme == QLatin1String("tel")) {
        // The address without the scheme; a "tel:" link may carry parameters after ";".
        QString number = url.path(QUrl::FullyDecoded).section(QLatin1Char(';'), 0, 0).trimmed();
        // "tel:123;ext=5" leaves "123". An address written after "//" is a host and not a path, so
        // number is empty and the link is refused.
        if (number.isEmpty() || !m_environment.call)
            return false;
        m_environment.call(number);
        return true;
    }
    // Only web and mail links leave the client: anything else could start a program.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
        scheme != QLatin1String("mailto"))
        return false;
    if (IsMeetingLink(url)) {
        emit openVideoLink(link);
        return true;
    }
    return m_environment.openUrl && m_environment.openUrl(url);
}

void MessageListModel::showGeo(const QString &messageId, int rowHint)
{
    const auto message = FindMessageById(messageId, rowHint);
    const QString link = message ? ks::gui::history::GetGeoLink(message) : QString();
    if (!link.isEmpty() && m_environment.openUrl)
        m_environment.openUrl(QUrl(link));
}

void MessageListModel::showContact(const QString &messageId, int rowHint)
{
    const auto message = FindMessageById(messageId, rowHint);
    const auto shared = message ? GetContactPayloadContact(message) : ks::chat::IContactPtr();
    if (shared && m_environment.newContact)
        m_environment.newContact(ks::addressbook::PersonalContact::Create(shared));
}

void MessageListModel::showSender(const QString &messageId, int rowHint)
{
    const auto message = FindMessageById(messageId, rowHint);
    // The user's own messages stop here: the card is for the other side.
    if (!message || IsOutgoing(message) || !m_environment.senderContext ||
        !m_environment.showContactCard)
        return;
    const auto context = m_environment.senderContext(message);
    const auto contact = context ? context->GetContact() : ks::addressbook::IContactPtr();
    if (contact)
        m_environment.showContactCard(
            contact, ks::addressbook::FindContactNumbers(contact, context));
}

void MessageListModel::openFile(const QString &messageId, int rowHint)
{
    const auto message = FindMessageById(messageId, rowHint);
    if (!message)
        return;
    const QString path = GetFilePath(message);
    // The file may never have been fetched or may have been removed since. The click then starts a
    // download, and nothing is opened in this call.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        downloadFile(messageId, rowHint);
        return;
    }
    // A received program is never started from the chat; the file manager shows it.
    if (!IsOutgoing(message) && ComposerIsExecutable(path)) {
        if (m_environment.showFile)
            m_environment.showFile(path);
        return;
    }
    // Reached by received files that cannot be run and by the user's own files of any kind.
    if (m_environment.openFile)
        m_environment.openFile(path);
}

// One action whose meaning follows the file's state. Running transfers come first, so that a click
// cancels them, then a failed send, then a failed download. Only when none applies is the file
// opened, which in turn downloads it if it is missing.
void MessageListModel::fileAction(const QString &messageId, int rowHint)
{
    const auto message = FindMessageById(messageId, rowHint);
    if (!message)
        return;
    if (IsDownloading(message)) {
        message->CancelDownload();
        return;
    }
    // Once the message has a server id it is no longer cancelled here and goes on to the tests
    // below.
    if (IsSending(message) && message->GetSid().isEmpty()) {
        message->CancelSend();
        return;
    }
    if (IsFailed(message)) {
        resend(messageId, rowHint);
        return;
    }
    if (IsDownloadFailed(message)) {
        downloadFile(messageId, rowHint);
        return;
    }
    openFile(messageId, rowHint);
}

void MessageListModel::downloadFile(const QString &messageId, int rowHint)
{
    const auto message = FindMessageById(messageId, rowHint);
    // A download already running is left alone, so repeated clicks do not start a second one.
    if (!message || !HasAttachment(message) || IsDownloading(message))
        return;
    if (m_environment.download)
        m_environment.download(message);
    else
        message->Download();
}

bool MessageListModel::IsJoinLink(const QUrl &url) const
{
    const auto session = Session();
    if (!session)
        return false;
    // Brings the address to one form: with "/join/", with "/join" or without either, it ends in
    // "/join". An empty address becomes a bare "/join" without a host, which ComposerIsUnder
    // matches with no link.
    QString base = session->GetJoinByLinkUrl();
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // The session's join address may name the "/join" folder itself.
    if (!base.endsWith(QLatin1String("/join")))
        base += QStringLiteral("/join");
    // Its path also sets the length to beat. With "/join" (5 characters), "/join/" has 6 and is
    // refused, while "/join/a" has 7 and passes.
    const QUrl prefix(base, QUrl::StrictMode);
    // A join link names a chat below the folder, never the folder alone.
    return ComposerIsUnder(url, prefix) && url.path().size() > prefix.path().size() + 1;
}

bool MessageListModel::IsMeetingLink(const QUrl &url) const
{
    if (!m_environment.meetingAddresses)
        return false;
    // The addresses are asked for anew at each link, so a change in them takes effect at once.
    for (const QString &address : m_environment.meetingAddresses()) {
        if (!address.isEmpty() && ComposerIsUnder(url, QUrl(address, QUrl::StrictMode)))
            return true;
    }
    return false;
}

void MessageListModel::JoinByLink(const QString &link)
{
    const auto session = Session();
    if (!session)
        return;
    Track(QStringLiteral("ChatLink"), QStringLiteral("joining_chat"));
    // Drops the connection of an earlier request, so one answer is not reported twice. The new one
    // is made before JoinChatByLink, so an answer that comes during the call is not missed.
    disconnect(m_joinConnection);
    m_joinConnection = connect(session.data(), &ks::chat::ISession::joinToChatByLinkFinished, this,
        [this](bool success, const QString &, const QString &) {
            // One answer is enough, and the session may outlive this request. The model's signal
            // carries the opposite flag: true means that joining failed.
            disconnect(m_joinConnection);
            emit joinToChatByLinkFinished(!success);
        });
    session->JoinChatByLink(link);
}

bool MessageListModel::copyMessage(const QString &messageId, int rowHint)
{
    const auto message = FindMessageById(messageId, rowHint);
    QClipboard *clipboard = m_environment.clipboard ? m_environment.clipboard() : nullptr;
    if (!message || !clipboard)
        return false;
    const QString path = GetFilePath(message);
    // A picture is copied as such only if its file is on disk and can be decoded. Otherwise the
    // text is tried, and without a text the clipboard keeps what it had.
    if (message->IsImage() && !path.isEmpty() && QFileInfo(path).isFile()) {
        const QImage picture(path);
        if (!picture.isNull()) {
            clipboard->setImage(picture);
            return true;
        }
    }
    const QString text = message->GetText();
    if (text.isEmpty())
        return false;
    clipboard->setText(text);
    return true;
}

void MessageListModel::copyLink(const QString &link)
{
    if (QClipboard *clipboard = m_environment.clipboard ? m_environment.clipboard() : nullptr)
        clipboard->setText(link);
}

bool MessageListModel::saveFileAs(const QString &messageId, int rowHint, const QString &fileUrl)
{
    const auto message = FindMessageById(messageId, rowHint);
    if (!message)
        return false;
    const QString source = GetFilePath(message);
    // Accepts a full path as well as a file URL. An address that is not local leaves target empty
    // and is refused.
    const QUrl url = QUrl::fromUserInput(fileUrl);
    const QString target = url.isLocalFile() ? url.toLocalFile() : QString();
    if (source.isEmpty() || target.isEmpty() || !QFileInfo(source).isFile())
        return false;
    // Saving a file over itself would empty it.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return true;
    // Canonical paths resolve links, so another name for the source has been caught above. A
    // target that does not exist yet has an empty canonical path and therefore gets here.
    return ComposerCopyFile(source, target);
}

void MessageListModel::showInFolder(const QString &messageId, int rowHint)
{
    const auto message = FindMessageById(messageId, rowHint);
    const QString path = message ? GetFilePath(message) : QString();
    if (path.isEmpty() || !m_environment.showFile)
        return;
    // Whether the path exists is asked only after the failure, to choose the message that explains
    // it.
    if (!m_environment.showFile(path) && m_environment.showError)
        m_environment.showError(QFileInfo::exists(path)
                ? tr("Не удалось показать файл")
                : tr("Не удалось показать файл: указанный путь не существует"));
}

QUrl MessageListModel::saveTarget(const QString &fileName) const
{
    // Only the name: a remote file name must not lead the dialog elsewhere.
    const QString name = QFileInfo(fileName).fileName();
    // "../../a.txt" gives "a.txt"; a name that ends in a slash leaves nothing and becomes "file".
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) +
        QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("file") : name));
}

bool MessageListModel::isSmsConversation() const
{
    return m_conversation && IsSmsConversation(m_conversation);
}

QString MessageListModel::conversationNumber() const
{
    return m_conversation ? m_conversation->GetNumber() : QString();
}

bool MessageListModel::sendSms(const QString &text, const QString &number)
{
    // Only an SMS conversation sends SMS; a chat's composer has no number to send to.
    if (!isSmsConversation() || text.trimmed().isEmpty() || number.trimmed().isEmpty() ||
        !ChatAvailable())
        return false;
    if (!m_conversation->SendSms(text.trimmed(), number.trimmed())) {
        if (m_environment.showError)
            m_environment.showError(tr("Не удалось отправить сообщение"));
        return false;
    }
    return true;
}

void MessageListModel::sendFax(const QString &number)
{
    if (m_conversation && !number.trimmed().isEmpty() && m_environment.sendFax)
        m_environment.sendFax(number.trimmed(), conversationAccount());
}

// Handles pictures and files only. False leaves the clipboard to the caller, as with a plain text.
bool MessageListModel::paste()
{
    QClipboard *clipboard = m_environment.clipboard ? m_environment.clipboard() : nullptr;
    const QMimeData *content = clipboard ? clipboard->mimeData() : nullptr;
    if (!content || !m_conversation)
        return false;
    // Copied files can bring an image along with their URLs; the files then win and are handled
    // further down.
    if (content->hasImage() && !content->hasUrls()) {
        // A picture with a text (a copied table, a page): the user picks which goes; with
        // nobody to ask, the text is pasted.
        if (content->hasText() && !content->text().trimmed().isEmpty()) {
            if (!m_environment.offerTextOrPicture ||
                !m_environment.offerTextOrPicture(content, m_conversation))
                return false;
            emit showImageTextPasteChooser();
            return true;
        }
        const QImage picture = qvariant_cast<QImage>(content->imageData());
        if (picture.isNull())
            return false;
        // The previous picture goes unless it is being uploaded (then it is no longer ours).
        delete m_pastedImage.data();
        // The model owns the file until it is sent, so a picture that is never sent goes with the
        // next paste or with the model.
        auto *file = new TemporaryImageFile(QStringLiteral("png"), this);
        m_pastedImage = file;
        if (file->Open() && picture.save(&file->File(), "PNG")) {
            // Closed before ValidateAttachments, which takes the size from disk and refuses a file
            // of 0 bytes.
            file->close();
            const QUrl url = QUrl::fromLocalFile(file->fileName());
            if (ValidateAttachments({ url }))
                emit showSendImageDialog(url);
        }
        return true;
    }
    if (!content->hasUrls())
        return false;
    const QList<QUrl> urls = content->urls();
    if (!validateDrop(urls))
        return false;
    if (ValidateAttachments(urls))
        emit showSendFilesDialog(urls, false);
    return true;
}

void MessageListModel::KeepPastedPictureWhileUploading(const QList<QUrl> &files)
{
    // sendFiles calls this for any files, so the picture must be looked for among them. The
    // comparison works because paste builds its URL in the same way.
    TemporaryImageFile *picture = m_pastedImage.data();
    if (!picture || !m_conversation || !files.contains(QUrl::fromLocalFile(picture->fileName())))
        return;
    // The upload may read the file after this returns: the conversation keeps the file
    // until its message is through, or until the conversation itself goes.
    m_pastedImage.clear();
    picture->setParent(m_conversation.data());
    const QString path = picture->fileName();
    // With picture as the context, the connection ends when the file object does. Until then a
    // further update may call deleteLater again, which Qt allows.
    connect(m_conversation.data(), &ks::chat::IConversation::messageUpdated, picture,
        [picture, path](int, const ks::chat::IMessagePtr &message) {
            if (message && message->IsOutgoing() && GetFilePath(message) == path &&
                IsTransferComplete(message))
                picture->deleteLater();
        });
}

// Drafts

void MessageListModel::setMentions(const QList<ks::chat::MentionPayload> &mentions)
{
    // Starting a running timer begins the wait anew, so a burst of changes leads to one save after
    // the last.
    m_mentions = mentions;
    if (m_draftTimer)
        m_draftTimer->start();
}

void MessageListModel::SetTextAttributes(const QList<ks::chat::TextAttribute> &textAttributes)
{
    // With formatting off the argument is ignored and only leftover ranges are cleared. The early
    // returns keep an unchanged list from restarting the timer and putting off the save.
    if (!m_allowTextFormatting) {
        if (m_textAttributes.isEmpty())
            return;
        m_textAttributes.clear();
    } else {
        if (textAttributes == m_textAttributes)
            return;
        m_textAttributes = textAttributes;
    }
    if (m_draftTimer)
        m_draftTimer->start();
}

void MessageListModel::updateDraft(const QString &text)
{
    m_draftText = text;
    // Remembers where the text was typed, so that a save made after the user switches conversation
    // still goes to the right one.
    m_draftConversation = m_conversation;
    if (m_draftTimer)
        m_draftTimer->start();
}

// Empty without a draft and also for a draft that is not a text, so an empty result does not prove
// that none is stored.
QString MessageListModel::getDraft() const
{
    if (!m_conversation)
        return {};
    for (const auto &message : m_conversation->GetLoadedMessages()) {
        if (IsDraft(message))
            return message->GetType() == MessageText ? message->GetText() : QString();
    }
    return {};
}

// Runs a waiting save at once, with the same comparison the timer would make. With the timer idle
// it does nothing.
void MessageListModel::FlushDraft()
{
    if (m_draftTimer && m_draftTimer->isActive()) {
        m_draftTimer->stop();
        OnDraftUpdateTimeout();
    }
}

// Compares text, mentions, attributes, reply and edited message with the first stored draft and
// saves only if one of them differs. The conversation noted by updateDraft is preferred; after a
// change of mentions or formatting alone there may be none, and the open one is used.
void MessageListModel::OnDraftUpdateTimeout()
{
    const auto target = m_draftConversation ? m_draftConversation : m_conversation;
    if (!target) {
        m_draftConversation.reset();
        return;
    }
    ks::chat::IMessagePtr stored;
    for (const auto &message : target->GetLoadedMessages()) {
        if (IsDraft(message)) {
            stored = message;
            break;
        }
    }
    const QString storedText =
        stored && stored->GetType() == MessageText ? stored->GetText() : QString();
    // Stored ranges get the same cutting and normalising that SaveDraft applies, or a mere
    // difference in form would cause another save.
    const auto storedMentions = stored ? ComposerClampMentions(stored->GetMentions(), storedText)
                                       : QList<ks::chat::MentionPayload>();
    const auto storedAttributes = stored && m_allowTextFormatting
        ? ks::chat::NormalizeTextAttributes(stored->GetTextAttributes(), int(storedText.size()))
        : QList<ks::chat::TextAttribute>();
    const auto storedReply = stored ? stored->GetReply() : ks::chat::IMessagePtr();
    const auto storedEdited = stored ? stored->GetEditedMessage() : ks::chat::IMessagePtr();
    if (m_draftText == storedText && m_mentions == storedMentions &&
        TextAttributes() == storedAttributes &&
        DraftReplySid() == (storedReply ? storedReply->GetSid() : QString()) &&
        DraftEditedSid(target) == (storedEdited ? storedEdited->GetSid() : QString())) {
        // The noted conversation is let go even without a save, or a later change of mentions
        // alone would be saved to it.
        m_draftConversation.reset();
        return;
    }
    SaveDraft();
}

void MessageListModel::SaveDraft()
{
    if (m_draftTimer)
        m_draftTimer->stop();
    const auto target = m_draftConversation ? m_draftConversation : m_conversation;
    // target holds its own reference, so the member can be released before the early return and
    // does not direct a later save.
    m_draftConversation.reset();
    if (!target || IsSystemConversation(target))
        return;
    const auto attributes = m_allowTextFormatting
        ? ks::chat::NormalizeTextAttributes(m_textAttributes, int(m_draftText.size()))
        : QList<ks::chat::TextAttribute>();
    // The message answered or edited is kept with the draft; without it an empty text
    // removes the stored draft.
    const QString replySid = DraftReplySid();
    const auto edited = m_editor ? m_editor->GetEditedMessage(target) : ks::chat::IMessagePtr();
    // A blank text stays a draft while a reply or an edit is under way. Alone, "  " is passed on
    // as an empty text without ranges.
    const bool keep = !m_draftText.trimmed().isEmpty() || !replySid.isEmpty() || edited;
    target->SetDraft(keep ? m_draftText : QString(), keep ? replySid : QString(),
        keep ? ComposerClampMentions(m_mentions, m_draftText) : QList<ks::chat::MentionPayload>(),
        keep ? attributes : QList<ks::chat::TextAttribute>(),
        ToCurrentTimeZone(QDateTime::currentDateTime()), keep ? edited : ks::chat::IMessagePtr());
}

// Only reply mode counts, so a target still held in another mode does not get into the draft.
QString MessageListModel::DraftReplySid() const
{
    return m_sendMode == kSendReply && m_replyTarget ? m_replyTarget->GetSid() : QString();
}

QString MessageListModel::DraftEditedSid(const ks::chat::IConversationPtr &conversation) const
{
    const auto edited = m_editor && conversation ? m_editor->GetEditedMessage(conversation)
                                                 : ks::chat::IMessagePtr();
    return edited ? edited->GetSid() : QString();
}

// Puts the composer into the reply or edit that the stored draft names. A reply wins over an edit,
// and a message the conversation cannot find counts as none. With neither left, a shown reply or
// edit is closed, while other modes stay. The draft and m_conversation must not be null, which
// ApplyDraft has tested.
void MessageListModel::ApplyDraftTarget(const ks::chat::IMessagePtr &draft, bool notify)
{
    const auto reply = draft->GetReply();
    const auto edited = draft->GetEditedMessage();
    const auto replied = reply && !reply->GetSid().isEmpty()
        ? m_conversation->FindMessage(reply->GetSid())
        : ks::chat::IMessagePtr();
    const auto editing = !replied && edited && !edited->GetSid().isEmpty()
        ? m_conversation->FindMessage(edited->GetSid())
        : ks::chat::IMessagePtr();
    // The wanted target is already shown, so its panel and connections are left as they are.
    if (replied == m_replyTarget && replied && m_sendMode == kSendReply)
        return;
    if (editing && m_sendMode == kSendEdit && DraftEditedSid(m_conversation) == editing->GetSid())
        return;
    // What the composer showed goes; the stored draft says what comes instead.
    if (m_sendMode == kSendReply || m_sendMode == kSendEdit) {
        // The connections go before the target is replaced, or changes to the old message would
        // still reach the composer.
        for (const auto &connection : std::as_const(m_replyConnections))
            disconnect(connection);
        m_replyConnections.clear();
        m_replyTarget.reset();
        if (m_sendMode == kSendEdit && m_editor)
            m_editor->CancelEditMessage(m_conversation);
        ResetDisplaying();
    }
    if (replied && !ks::chat::IsMessageUnavailable(replied)) {
        m_replyTarget = replied;
        setSendMode(kSendReply);
        FollowReplyTarget();
        ShowReplyPanel();
    } else if (editing && CanEditMessage(editing)) {
        // The ranges just taken from the draft are put aside, because showing the edited message
        // may replace them.
        const auto mentions = m_mentions;
        const auto attributes = m_textAttributes;
        if (m_editor)
            m_editor->StartEditMessage(editing, m_conversation);
        ShowEditingMessage(editing, notify);
        // The composer holds the draft's text, not the message's.
        m_mentions = mentions;
        m_textAttributes = attributes;
        SetDisplaying(&MessageListModel::m_displayingInputText, m_draftText,
            &MessageListModel::displayingInputTextChanged);
    }
}

// Stops the timer and forgets the noted conversation, or a waiting save could run after the
// message has gone. The mentions are not touched; sendMessage and sendFiles clear them themselves.
void MessageListModel::ClearDraft()
{
    if (m_conversation && !getDraft().isEmpty())
        m_conversation->SetDraft(
            QString(), QString(), {}, {}, ToCurrentTimeZone(QDateTime::currentDateTime()), {});
    if (m_draftTimer)
        m_draftTimer->stop();
    m_draftText.clear();
    m_draftConversation.reset();
    m_textAttributes.clear();
}

void MessageListModel::ApplyDraft(const ks::chat::IMessagePtr &draft, bool notify)
{
    if (!draft || !m_conversation)
        return;
    // A draft that names no account is taken to belong to this conversation.
    if (!draft->GetConversationAccount().isEmpty() &&
        draft->GetConversationAccount() != conversationAccount())
        return;
    // The user is typing: what the composer holds wins over a stored draft.
    if (m_draftTimer && m_draftTimer->isActive())
        return;
    const QString text = draft->GetType() == MessageText ? draft->GetText() : QString();
    const auto mentions = ComposerClampMentions(draft->GetMentions(), text);
    const auto attributes = m_allowTextFormatting
        ? ks::chat::NormalizeTextAttributes(draft->GetTextAttributes(), int(text.size()))
        : QList<ks::chat::TextAttribute>();
    const auto reply = draft->GetReply();
    const auto edited = draft->GetEditedMessage();
    // With notify set, a draft equal to what the composer holds changes nothing and
    // draftTextChanged is not emitted. Without it the draft is applied even when equal.
    if (notify && text == m_draftText && mentions == m_mentions && attributes == TextAttributes() &&
        DraftReplySid() == (reply ? reply->GetSid() : QString()) &&
        DraftEditedSid(m_conversation) == (edited ? edited->GetSid() : QString()))
        return;
    // Text and ranges are set before ApplyDraftTarget, which shows m_draftText during an edit and
    // carries the ranges across it. The signal comes last, when text and mode agree.
    m_draftText = text;
    m_mentions = mentions;
    m_textAttributes = attributes;
    ApplyDraftTarget(draft, notify);
    if (notify)
        emit draftTextChanged();
}

} // namespace Models
