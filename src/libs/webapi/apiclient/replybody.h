#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>

#include <optional>

namespace ChatApi {

/// The reply body as the JSON object the readers take: any JSON value that is not an object
/// reads as the empty object; a body that is not JSON at all (empty, a proxy's page, a reply cut
/// short) gives nothing, and the request counts as failed.
std::optional<QJsonObject> parseReplyObject(const QByteArray &body);

} // namespace ChatApi
