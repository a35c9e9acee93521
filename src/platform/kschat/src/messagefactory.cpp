/*
 * Builds messages from JSON: the service's form is first converted by FromService, then both ways
 * share one validity check and return null for JSON that fails it.
 */
#include "kschat/imessage.h"

#include "impl/conversationbase.h"
#include "impl/message.h"
#include "logging.h"

namespace ks::chat {

IMessagePtr CreateOwnMessageFromJson(const QJsonObject &json)
{
    if (!impl::Message::IsValid(json)) {
        qCDebug(lcChatMessages) << "not a message; type"
                                << json.value(QStringLiteral("type")).toVariant().toString();
        return {};
    }
    return IMessagePtr(new impl::Message(json));
}

IMessagePtr CreateMessageFromJson(const QJsonObject &json)
{
    return CreateOwnMessageFromJson(impl::ConversationBase::FromService(json));
}

} // namespace ks::chat
