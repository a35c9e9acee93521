#include "kstracker/appmetrica/startupanswer.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace ks::tracker::appmetrica {

StartupAnswer::Outcome StartupAnswer::Parse(
    const QByteArray &plain, StartupAnswer &answer, QString &jsonError)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(plain, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        jsonError = parseError.error != QJsonParseError::NoError
            ? parseError.errorString()
            : QStringLiteral("not a JSON object");
        return Outcome::NotJson;
    }
    const QJsonObject root = document.object();

    const QJsonObject device = root.value(QLatin1String("device_id")).toObject();
    const QJsonValue value = device.value(QLatin1String("value"));
    answer.deviceId =
        value.isString() ? value.toString() : device.value(QLatin1String("hash")).toString();

    const QJsonArray urls = root.value(QLatin1String("query_hosts"))
                                .toObject()
                                .value(QLatin1String("list"))
                                .toObject()
                                .value(QLatin1String("report"))
                                .toObject()
                                .value(QLatin1String("urls"))
                                .toArray();
    answer.reportHost = urls.isEmpty() ? QString() : urls.first().toString();

    return answer.deviceId.isEmpty() || answer.reportHost.isEmpty() ? Outcome::Incomplete
                                                                    : Outcome::Complete;
}

} // namespace ks::tracker::appmetrica
