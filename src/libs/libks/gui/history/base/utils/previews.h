#pragma once

// One-line texts by which a message is shown outside its bubble: previews in the chat list
// and notices, prefixes, captions of replies, pins and forwards, deleted messages, calls,
// places, and the delivery state under a message. All plain text unless a name says rich.

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtGui/QPixmap>

#include "common/tools/url.h"
#include "kschat/types.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/utils/chatevents.h"
#include "libks/libks_export.h"

namespace common::contact {
class IContactContext;
}

namespace ks::gui::history {

/// Who the previews are written for, and how event names are found.
struct LIBKS_EXPORT PreviewContext
{
    CallContext call;
    EventPersonLookup persons;
};

/// Plain-text preview of a message.
LIBKS_EXPORT QString GetPreviewText(
    const ks::chat::IMessagePtr &message, const PreviewContext &context = {});
/// The preview, texts cut to 254 characters and "…" from 256 on.
LIBKS_EXPORT QString GetLastMessagePreview(
    const ks::chat::IMessagePtr &message, const PreviewContext &context = {});
/// "Вы:", the sender's name and ":", "Черновик" or nothing.
LIBKS_EXPORT QString GetLastMessagePrefix(const ks::chat::IMessagePtr &message,
    const QSharedPointer<common::contact::IContactContext> &sender,
    const PreviewContext &context = {});
LIBKS_EXPORT QString GetMessageCaption(
    const ks::chat::IMessagePtr &message, const PreviewContext &context = {});
/// One message's caption, or "N сообщений" with the Russian plural.
LIBKS_EXPORT QString GetMessagesCaption(
    const ks::chat::IMessagePtrList &messages, const PreviewContext &context = {});
/// "Вы удалили сообщение" or "Сообщение удалено", with when. The chat library keeps no
/// separate deletion record: the message's own time and sender stand for it.
LIBKS_EXPORT QString GetDeletedMessageText(
    const ks::chat::IMessagePtr &message, const QString &currentAccount = QString());
LIBKS_EXPORT QString GetCallPreviewText(
    const ks::chat::IMessagePtr &message, const CallContext &context = {});
LIBKS_EXPORT QString GetGeoCoordinatesText(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QString GetGeoPreviewText(const ks::chat::IMessagePtr &message);
/// A link that opens the place on a public map over https.
LIBKS_EXPORT QString GetGeoLink(const ks::chat::IMessagePtr &message);
/// The state line under a message; the message must not be null.
LIBKS_EXPORT QString GetTransferStatusText(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QString GetMessageStatusText(int status, bool outgoing);
LIBKS_EXPORT QString GetSmsStatusText(int status, int smsState, bool outgoing);
LIBKS_EXPORT QString GetFaxStatusText(int status, int faxState, const QDateTime &sendTime);
LIBKS_EXPORT QString GetInquirySourceText(const QString &source);
/// The context's name, with its number in brackets when it has further numbers.
LIBKS_EXPORT QString GetContextCaption(
    const QSharedPointer<common::contact::IContactContext> &context, int furtherCount = 0);
LIBKS_EXPORT QList<tools::url::UrlRange> GetUrlRanges(const QString &text);
LIBKS_EXPORT void RoundPixmapCorners(QPixmap &pixmap, double xRadius, double yRadius);

} // namespace ks::gui::history
