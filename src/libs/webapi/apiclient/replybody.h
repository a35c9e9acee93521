#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>

#include <optional>

#include <webapi/kswebapi_export.h>

namespace ChatApi {

/// The reply body as the JSON object the readers take: any JSON value that is not an object,
/// and an empty body, read as the empty object (a success with nothing to add); a body that is
/// not JSON at all (a proxy's page, a reply cut short) gives nothing, and the request counts
/// as failed.
KSWEBAPI_EXPORT std::optional<QJsonObject> parseReplyObject(const QByteArray &body);

/// Whether an envelope that came with a success status still tells of a failure: its "status"
/// says so ("error", "fail", "failed"), its "statusCode" is an error code (400 and above) or it
/// carries an "error".
bool envelopeReportsFailure(const QJsonObject &envelope);

} // namespace ChatApi
