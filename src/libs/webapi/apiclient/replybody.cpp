/*
 * Turns a raw reply body into a JSON object and judges whether such an object reports a failure.
 */
#include "webapi/apiclient/replybody.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace ChatApi {

std::optional<QJsonObject> parseReplyObject(const QByteArray &body)
{
    if (body.trimmed().isEmpty())
        return QJsonObject();
    // Wrapped in an array, a body that is any single JSON value parses, a scalar included.
    QJsonParseError error {};
    // A cut-off body such as {"a": fails to parse, while 1,2 parses but gives two elements, which
    // the size check rejects.
    const QJsonDocument document = QJsonDocument::fromJson('[' + body + ']', &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().at(0).toObject();
}

bool envelopeReportsFailure(const QJsonObject &envelope)
{
    const QString status = envelope.value(QLatin1String("status")).toString().toLower();
    if (status == QLatin1String("error") || status == QLatin1String("fail") ||
        status == QLatin1String("failed"))
        return true;
    // A statusCode sent as a string reads as 0 and does not count here.
    if (envelope.value(QLatin1String("statusCode")).toInt(0) >= 400)
        return true;
    // A value other than these counts as a failure, even 0 or an empty object.
    const QJsonValue error = envelope.value(QLatin1String("error"));
    return !(error.isUndefined() || error.isNull() || error == QJsonValue(false) ||
        error == QJsonValue(QString()));
}

} // namespace ChatApi
