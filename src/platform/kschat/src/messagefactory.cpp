#include "kschat/imessage.h"

#include "common/logger/logger.h"

KS_LOG_CATEGORY("chat.messages");

namespace ks::chat {

// Messages are not built yet: no JSON object makes one, which callers treat as "none".
IMessagePtr CreateMessageFromJson(const QJsonObject &json)
{
    LOG_DEBUG() << "message not built; type"
                << json.value(QStringLiteral("type")).toVariant().toString();
    return {};
}

} // namespace ks::chat
