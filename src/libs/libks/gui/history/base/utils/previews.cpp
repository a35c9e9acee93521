/*
 * Turns chat messages into the short texts of a chat list, a caption or a status line, along with
 * a few helpers for map links, name captions and rounded pixmaps. PreviewText() is the centre: it
 * picks a text by message type and hands calls, places and deleted messages to the functions for
 * them. GetPreviewText() asks it for the whole text, GetLastMessagePreview() for a bounded start
 * that it then shortens. The functions keep no state between calls; the user's account and the
 * persons' names come in through the context argument.
 */
#include "libks/gui/history/base/utils/previews.h"

#include "common/contact/icontactcontext.h"
#include "kschat/imessage.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/base/utils/formatting.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtGui/QBitmap>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>

namespace ks::gui::history {

namespace {

const char kPreviewsMapHost[] = "www.google.com";
// The length at which a text preview is shortened; GetLastMessagePreview() also reads twice this
// many characters of the source text.
constexpr int kPreviewsLongText = 256;

QString PreviewsTr(const char *text)
{
    // Texts are looked up under the context "QObject", which the translation files must use too.
    return QCoreApplication::translate("QObject", text);
}

/// Rich text back to plain text: entities decoded, runs of white space single spaces.
QString PlainFromHtml(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

/// The start of a text that holds at least `visible` characters other than white space, which
/// the preview's conversion keeps: the rest is never shown, and converting a peer's whole text
/// would hold the window.
QString TextHead(const QString &text, qsizetype visible)
{
    qsizetype seen = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Cuts just before the first character over the limit. For "a b c" with visible 2, "c" is
        // the third counted character, so "a b " is returned; a text within the limit comes back
        // whole.
        if (!text.at(i).isSpace() && ++seen > visible)
            return text.left(i);
    }
    return text;
}

// Declared ahead because the public GetPreviewText() below calls it before its body.
QString PreviewText(
    const ks::chat::IMessagePtr &message, const PreviewContext &context, qsizetype visible);

// Tells which previews GetLastMessagePreview() may shorten. A draft counts whatever its type.
bool IsTextLike(const ks::chat::IMessagePtr &message)
{
    const int type = GetMessageType(message);
    return type == MessageContact || type == MessageSms || type == MessageText || IsDraft(message);
}

/// Map query values: every reserved character encoded, spaces as "+".
QString PreviewsQueryValue(const QString &value)
{
    // Replacing "%20" is unambiguous because a real plus sign is already encoded by then: "A+B C"
    // becomes "A%2BB+C".
    return QString::fromLatin1(QUrl::toPercentEncoding(value))
        .replace(QLatin1String("%20"), QLatin1String("+"));
}

} // namespace

QString GetPreviewText(const ks::chat::IMessagePtr &message, const PreviewContext &context)
{
    // A negative limit stands for the whole text, so TextHead() is not called.
    return PreviewText(message, context, -1);
}

namespace {

/// The preview; with `visible` at 0 or more, of a text's start only (see TextHead).
QString PreviewText(
    const ks::chat::IMessagePtr &message, const PreviewContext &context, qsizetype visible)
{
    if (!message)
        return {};
    const int type = message->GetType();
    if (type == MessageCall)
        return GetCallPreviewText(message, context.call);
    // Without a contact payload the preview is empty, even if the message has a text.
    if (type == MessageContact)
        return GetContactPayload(message) ? GetText(message) : QString();
    if (type == MessageSms || type == MessageText || IsDraft(message)) {
        const QString text = GetText(message);
        // Escaped before it is read as HTML, so that typed markup stays visible as characters
        // while white space is still collapsed: "a <b>", a line break and "c" give "a <b> c".
        // Unescaped, the "<b>" would vanish as a tag.
        return PlainFromHtml((visible < 0 ? text : TextHead(text, visible)).toHtmlEscaped());
    }
    // These types are settled before the attachment test below; after it, a voice message or call
    // recording with a file would show the file's name.
    switch (type) {
    case MessageGeo:
        return GetGeoPreviewText(message);
    case MessageVoice:
        return PreviewsTr("Голосовое сообщение");
    case MessagePoll:
        return PreviewsTr("Опрос");
    case MessageCallRecord:
        return PreviewsTr("Запись разговора");
    case MessageFax:
        return GetFileName(message);
    default:
        break;
    }
    // Stands before the chat event and deleted cases, so a message of either type that still has
    // an attachment is shown by its file name.
    if (message->HasAttachment())
        return GetFileName(message);
    if (type == MessageChatEvent) {
        if (IsVideoCallEvent(message))
            return PreviewsTr("Видеовстреча");
        // The event's text is read as rich text, without the escaping applied to a user's text
        // above.
        return PlainFromHtml(GetChatEventText(message, context.persons));
    }
    if (HasVideoCallPayload(message))
        return PreviewsTr("Видеовстреча");
    if (type == MessageDeleted)
        return GetDeletedMessageText(message, context.call.account);
    return {};
}

} // namespace

QString GetLastMessagePreview(const ks::chat::IMessagePtr &message, const PreviewContext &context)
{
    // Twice the characters kept: the conversion may drop some that are not white space.
    QString preview = PreviewText(message, context, 2 * kPreviewsLongText);
    // From 256 characters on, 254 are kept and an ellipsis added, 255 in all; a preview of 255 is
    // left whole. Call, place and file name previews are not shortened.
    if (IsTextLike(message) && preview.size() >= kPreviewsLongText)
        preview = preview.left(kPreviewsLongText - 2) + QChar(0x2026);
    return preview;
}

QString GetLastMessagePrefix(const ks::chat::IMessagePtr &message,
    const QSharedPointer<common::contact::IContactContext> &sender, const PreviewContext &context)
{
    if (message && !IsDraft(message)) {
        const int type = message->GetType();
        // No author is put in front of these; a deleted message's text itself tells whether the
        // user removed it.
        if (type == MessageChatEvent || type == MessageDeleted)
            return {};
        // Tested before the sender, so the user's own messages read "Вы:" even when a sender
        // context is given.
        if (IsOutgoing(message))
            return PreviewsTr("Вы:");
        if (sender)
            return sender->DisplayName() + QLatin1Char(':');
        return {};
    }
    // A chat without any message (a group just made) has no prefix at all.
    if (!message)
        return {};
    const QString draft = PreviewsTr("Черновик");
    // The colon appears only if there is a preview to follow it: an empty draft gives "Черновик",
    // any other "Черновик:".
    return GetPreviewText(message, context).isEmpty() ? draft : draft + QLatin1Char(':');
}

// Differs from the preview in several types: a place gives the message's text rather than name and
// coordinates, and SMS, calls and chat events give nothing unless deleted.
QString GetMessageCaption(const ks::chat::IMessagePtr &message, const PreviewContext &context)
{
    switch (GetMessageType(message)) {
    case MessageContact:
    case MessageGeo:
    case MessageText:
        return GetText(message);
    case MessageFile:
    case MessageImage:
    case MessageVideo: {
        // A user's comment on the file wins. Without one, a file falls back to its name, an image
        // or video to a fixed word.
        const QString comment = message->HasAttachment() ? GetText(message) : QString();
        if (!comment.isEmpty())
            return comment;
        if (message->GetType() == MessageFile)
            return GetFileName(message);
        return message->GetType() == MessageImage ? PreviewsTr("Изображение") : PreviewsTr("Видео");
    }
    case MessageVoice:
        return PreviewsTr("Голосовое сообщение");
    case MessagePoll:
        return PreviewsTr("Опрос");
    case MessageCallRecord:
        return PreviewsTr("Запись разговора");
    case MessageVideoCall:
        return PreviewsTr("Видеовстреча");
    default:
        // Asks IsDeleted() rather than the type, so it also covers deleted messages whose type is
        // not MessageDeleted, as long as no case above took them.
        if (message && message->IsDeleted())
            return GetDeletedMessageText(message, context.call.account);
        return {};
    }
}

QString GetMessagesCaption(const ks::chat::IMessagePtrList &messages, const PreviewContext &context)
{
    if (messages.size() == 1)
        return GetMessageCaption(messages.first(), context);
    // The count fills %n and selects the plural form of the translation. An empty list comes here
    // as well, with 0.
    return QCoreApplication::translate("QObject", "%n сообщений", nullptr, int(messages.size()));
}

QString GetDeletedMessageText(const ks::chat::IMessagePtr &message, const QString &currentAccount)
{
    if (!message)
        return {};
    const QDateTime deletedAt = message->GetDateTime();
    // An unknown account must not match: without the isEmpty() test, an empty sender would equal
    // an empty account and the text would claim that the user deleted the message.
    const bool mine = !currentAccount.isEmpty() && message->GetSenderAccount() == currentAccount;
    const QString text =
        mine ? PreviewsTr("Вы удалили сообщение") : PreviewsTr("Сообщение удалено");
    const QDate today = QDateTime::currentDateTime().date();
    const QString time = deletedAt.time().toString(GetTimeFormat());
    if (deletedAt.date() == today)
        return text + PreviewsTr(" в %1").arg(time);
    // Compares calendar days, not 24 hours: a time of 23:59 looked at two minutes later is already
    // "вчера". Any other day, a future one included, gets the plain date below.
    if (deletedAt.date().addDays(1) == today)
        return text + PreviewsTr(" вчера в %1").arg(time);
    return text +
        QStringLiteral(" %1").arg(deletedAt.date().toString(QStringLiteral("dd.MM.yyyy")));
}

QString GetCallPreviewText(const ks::chat::IMessagePtr &message, const CallContext &context)
{
    if (!IsCall(message))
        return {};
    QString kind;
    // The first match names the call, so a cancelled outgoing call reads as cancelled, and an
    // outgoing one is not tested for being missed.
    if (IsCancelledCall(message, context))
        kind = PreviewsTr("Отмененный вызов");
    else if (IsOutgoing(message))
        kind = PreviewsTr("Исходящий вызов");
    else if (IsMissedCall(message, context))
        kind = PreviewsTr("Пропущенный вызов");
    else
        kind = PreviewsTr("Входящий вызов");
    // The length is added only once it is final: a conference must be finished, any other call
    // both connected and finished. A running or unanswered call shows its kind alone.
    const bool showLength = IsVideoConference(message, context)
        ? IsConferenceFinished(message)
        : IsCallConnected(message) && IsCallFinished(message, context);
    if (!showLength)
        return kind;
    static const QRegularExpression spaces(QStringLiteral("[\\s\\n\\r\\t\\v]+"));
    QString length = FormatDurationWords(int(GetCallDuration(message, context)));
    // Reduces line breaks and repeated spaces in the duration to single spaces, which keeps the
    // preview on one line.
    length.replace(spaces, QStringLiteral(" "));
    return kind + QStringLiteral(", ") + length;
}

QString GetGeoCoordinatesText(const ks::chat::IMessagePtr &message)
{
    if (GetMessageType(message) != MessageGeo)
        return {};
    const auto geo = GetGeoLocationPayload(message);
    const double latitude = geo ? geo->GetLatitude() : 0;
    const double longitude = geo ? geo->GetLongitude() : 0;
    // Four decimals with a point whatever the locale: 55.75583 gives "55.7558". A missing payload
    // is shown as 0.0000 for both values.
    return PreviewsTr("Широта: %1, Долгота: %2")
        .arg(QString::number(latitude, 'f', 4), QString::number(longitude, 'f', 4));
}

QString GetGeoPreviewText(const ks::chat::IMessagePtr &message)
{
    if (GetMessageType(message) != MessageGeo)
        return {};
    const QString name = GetGeoName(message);
    const QString address = GetGeoAddress(message);
    const QString coordinates = GetGeoCoordinatesText(message);
    // The best description leads and the next best goes into brackets: name (address), name
    // (coordinates), address (coordinates), or the coordinates alone.
    if (!name.isEmpty())
        return name + QStringLiteral(" (") + (address.isEmpty() ? coordinates : address) +
            QLatin1Char(')');
    if (!address.isEmpty())
        return address + QStringLiteral(" (") + coordinates + QLatin1Char(')');
    return coordinates;
}

QString GetGeoLink(const ks::chat::IMessagePtr &message)
{
    if (GetMessageType(message) != MessageGeo)
        return {};
    const auto geo = GetGeoLocationPayload(message);
    const double latitude = geo ? geo->GetLatitude() : 0;
    const double longitude = geo ? geo->GetLongitude() : 0;
    // The place's own words are one encoded value: "&", "=", "#" and "+" in a remote name
    // cannot add query items or change the host.
    const QString name = GetGeoName(message);
    const QString address = GetGeoAddress(message);
    QString words = name;
    if (!address.isEmpty())
        words += (words.isEmpty() ? QString() : QStringLiteral(" ")) + address;
    QString query = QStringLiteral("q=");
    if (!words.isEmpty())
        query += PreviewsQueryValue(words) + QLatin1Char('&');
    // Six significant digits, so the decimals depend on the whole part: 55.755833 gives 55.7558,
    // 137.617312 gives 137.617. With the name "Cafe" and the address "A&B" the query starts
    // "q=Cafe+A%26B&loc:"; with neither it starts "q=loc:".
    query += QStringLiteral("loc:") + QString::number(latitude, 'g', 6) + QLatin1Char(',') +
        QString::number(longitude, 'g', 6);
    QUrlQuery urlQuery;
    urlQuery.setQuery(query);
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromLatin1(kPreviewsMapHost));
    url.setPath(QStringLiteral("/maps"));
    url.setQuery(urlQuery);
    return url.toString(QUrl::EncodeSpaces).replace(QLatin1String("%20"), QLatin1String("+"));
}

// Works in stages: a running or failed transfer first, then the failure of a message without a
// file, then the state of a fax, and finally the file's size. Each stage is reached only while the
// earlier ones gave no text.
QString GetTransferStatusText(const ks::chat::IMessagePtr &message)
{
    if (!message)
        return {};
    const int status = message->GetStatus();
    const bool fax = message->GetType() == MessageFax;
    QString text;
    if (message->HasAttachment() || fax) {
        // A message that failed as a whole skips the download texts and is reported as a sending
        // failure in the next branch.
        if ((message->IsDownloading() || message->IsDownloadFailed()) && !IsFailed(message)) {
            // A total of -1 means that the size is unknown, so a word replaces the "done / total"
            // pair; the upload below follows the same rule.
            if (message->IsDownloading())
                text = message->GetDownloadTotal() == -1
                    ? PreviewsTr("Загружается")
                    : QStringLiteral("%1 / %2").arg(FormatFileSize(message->GetDownloadProgress()),
                          FormatFileSize(message->GetDownloadTotal()));
            else
                text = PreviewsTr("Не удалось загрузить");
        } else if (status == 1 || IsSmsFailed(message) || IsFailed(message)) {
            if (status == 1)
                text = message->GetUploadTotal() == -1
                    ? PreviewsTr("Отправляется")
                    : QStringLiteral("%1 / %2").arg(FormatFileSize(message->GetUploadedBytes()),
                          FormatFileSize(message->GetUploadTotal()));
            else if (IsSmsFailed(message))
                text = PreviewsTr("Отправка отменена");
            else
                text = PreviewsTr("Не удалось отправить");
        }
    }
    if (!text.isEmpty())
        return text;
    // Without a file there is no size to show, so the text is empty unless sending failed.
    if (!message->HasAttachment() && !fax) {
        if (!IsSmsFailed(message) && !IsFailed(message))
            return {};
        if (message->GetType() == MessageSms)
            return GetSmsStatusText(status, GetSmsState(message), IsOutgoing(message));
        return GetMessageStatusText(status, IsOutgoing(message));
    }
    // A fax already sent, or one whose state yields no text, goes on to the file size like any
    // other file.
    if (fax && !IsFaxSent(message))
        text = GetFaxStatusText(status, GetFaxState(message), GetFaxSendDateTime(message));
    if (text.isEmpty()) {
        const qint64 size = GetFileSize(message);
        // A size of zero or below is not shown and leaves the result empty.
        if (size >= 1)
            text = FormatFileSize(size);
    }
    return text;
}

// Only outgoing messages have a status text. Codes outside 1 to 5 give an empty string.
QString GetMessageStatusText(int status, bool outgoing)
{
    if (!outgoing)
        return {};
    switch (status) {
    case 1:
        return PreviewsTr("Отправляется");
    case 2:
        return PreviewsTr("Не отправлено");
    case 3:
        return PreviewsTr("Отправлено");
    case 4:
        return PreviewsTr("Доставлено");
    case 5:
        return PreviewsTr("Просмотрено");
    default:
        return {};
    }
}

QString GetSmsStatusText(int status, int smsState, bool outgoing)
{
    if (!outgoing)
        return {};
    if (status == 1 || status == 2)
        return GetMessageStatusText(status, true);
    // Once the message has left, smsState decides and the exact status no longer matters: status 4
    // with state 2 reads "Доставлено", with state 4 "Не отправлено", with state 0 "Отправлено".
    if (status >= 3 && status <= 5) {
        if (smsState == 2)
            return PreviewsTr("Доставлено");
        if (smsState >= 3 && smsState <= 5)
            return PreviewsTr("Не отправлено");
        return PreviewsTr("Отправлено");
    }
    return {};
}

QString GetFaxStatusText(int status, int faxState, const QDateTime &sendTime)
{
    if (status == 1)
        return PreviewsTr("Отправляется");
    if (status == 2)
        return PreviewsTr("Не отправлено");
    // The planned time is shown only in states 1 and 2 and only when valid; otherwise they fall to
    // the next test and read like state 3. The space before the time comes from the format string.
    if ((faxState == 1 || faxState == 2) && sendTime.isValid())
        return PreviewsTr("Отправка в") + sendTime.toString(QStringLiteral(" hh:mm / dd.MM.yy"));
    if (faxState >= 1 && faxState <= 3)
        return PreviewsTr("Передано на отправку");
    if (faxState == 4)
        return PreviewsTr("Отправлено");
    if (faxState == 5)
        return PreviewsTr("Не отправлено");
    // With a faxState outside 1 to 5, status 3 alone still yields a text.
    return status == 3 ? PreviewsTr("Передано на отправку") : QString();
}

QString GetInquirySourceText(const QString &source)
{
    const QString caption = ks::addressbook::GetContactSourceCaption(source);
    // An unknown source gives no text at all rather than a phrase that breaks off after "через".
    return caption.isEmpty() ? QString() : PreviewsTr("Обращение через %1").arg(caption);
}

QString GetContextCaption(
    const QSharedPointer<common::contact::IContactContext> &context, int furtherCount)
{
    if (!context)
        return {};
    const QString name = context->DisplayName();
    const QString number = context->Number();
    // The number is added only when furtherCount is not 0, and not when it is already the name,
    // which would read "123 (123)".
    if (name == number || furtherCount == 0)
        return name;
    return name + QStringLiteral(" (") + number + QLatin1Char(')');
}

QList<tools::url::UrlRange> GetUrlRanges(const QString &text)
{
    return tools::url::FindUrlRanges(text);
}

void RoundPixmapCorners(QPixmap &pixmap, double xRadius, double yRadius)
{
    QBitmap mask(pixmap.size());
    // In a mask color0 hides a pixel and color1 keeps it: everything starts hidden and the rounded
    // rectangle brings the inside back. The radii are in pixels, not percent of the size.
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawRoundedRect(mask.rect(), xRadius, yRadius, Qt::AbsoluteSize);
    // Painting has to be finished before the bitmap is handed to setMask().
    painter.end();
    pixmap.setMask(mask);
}

} // namespace ks::gui::history
