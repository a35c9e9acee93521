/*
 * Offers extra reads and actions on messages as free functions, apart from the message and
 * conversation interfaces. The reads go through the message's JSON; the actions need a
 * conversation derived from ConversationBase.
 */
#include "kschat/messageextras.h"

#include "impl/conversationbase.h"
#include "kschat/imessage.h"

#include <QtCore/QJsonObject>

namespace ks::chat {

bool IsMessagePinned(const IMessagePtr &message)
{
    // A null message, a missing key and a value that is not a boolean all read as false.
    return message && message->GetJson().value(QStringLiteral("pinned")).toBool();
}

bool IsMessageUnavailable(const IMessagePtr &message)
{
    return message && message->GetJson().value(QStringLiteral("unavailable")).toBool();
}

StoredLinkPreview GetStoredLinkPreview(const IMessagePtr &message)
{
    if (!message)
        return {};
    // A missing level reads as an empty object, so a message without a preview ends up with empty
    // fields instead of an error.
    const QJsonObject preview = message->GetJson()
                                    .value(QStringLiteral("local"))
                                    .toObject()
                                    .value(QStringLiteral("linkPreview"))
                                    .toObject();
    // Previews kept before pictures were have no thumbnail; a damaged one reads as none.
    const auto thumbnail = QByteArray::fromBase64Encoding(
        preview.value(QStringLiteral("thumbnail")).toString().toLatin1(),
        QByteArray::AbortOnBase64DecodingErrors);
    return { preview.value(QStringLiteral("url")).toString(),
        preview.value(QStringLiteral("title")).toString(),
        preview.value(QStringLiteral("description")).toString(),
        thumbnail ? *thumbnail : QByteArray() };
}

bool StoreLinkPreview(const IConversationPtr &conversation, const IMessagePtr &message,
    const StoredLinkPreview &preview)
{
    // The cast gives null for a null conversation or one of another implementation, and the call
    // then returns false.
    auto *own = dynamic_cast<impl::ConversationBase *>(conversation.data());
    return own && own->StoreLinkPreview(message, preview);
}

bool LoadMessagesNewer(const IConversationPtr &conversation, const SID &sid, int count)
{
    auto *own = dynamic_cast<impl::ConversationBase *>(conversation.data());
    return own && own->LoadMessagesNewer(sid, count);
}

} // namespace ks::chat
