#include "kschat/imessage.h"

#include "logging.h"
#include "impl/message.h"

namespace ks::chat {

IMessagePtr CreateMessageFromJson(const QJsonObject &json)
{
    if (!impl::Message::IsValid(json)) {
        qCDebug(lcChatMessages) << "not a message; type"
                    << json.value(QStringLiteral("type")).toVariant().toString();
        return {};
    }
    return IMessagePtr(new impl::Message(json));
}

} // namespace ks::chat
