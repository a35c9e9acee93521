#include "apiclient/replybody.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace ChatApi {

std::optional<QJsonObject> parseReplyObject(const QByteArray &body)
{
    // Wrapped in an array, a body that is any single JSON value parses, a scalar included.
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson('[' + body + ']', &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().at(0).toObject();
}

} // namespace ChatApi
