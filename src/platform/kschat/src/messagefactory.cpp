#include "kschat/imessage.h"

#include "common/logger/logger.h"
#include "impl/message.h"

KS_LOG_CATEGORY("chat.messages");

namespace ks::chat {

IMessagePtr CreateMessageFromJson(const QJsonObject &json)
{
    if (!impl::Message::IsValid(json)) {
        LOG_DEBUG() << "not a message; type"
                    << json.value(QStringLiteral("type")).toVariant().toString();
        return {};
    }
    return IMessagePtr(new impl::Message(json));
}

} // namespace ks::chat
