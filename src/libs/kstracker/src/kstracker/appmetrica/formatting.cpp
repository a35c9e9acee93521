#include "kstracker/appmetrica/formatting.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QSysInfo>

#include "kstracker/appmetricaconfig.h"

namespace ks::tracker::appmetrica {

QByteArray MakeEventValue(
    const QString &label, const QVariant &value, const QMap<QString, QVariant> &params)
{
    QJsonObject object;
    if (!label.isEmpty())
        object.insert(QStringLiteral("label"), label);
    if (value.isValid() && !value.isNull())
        object.insert(QStringLiteral("value"), QJsonValue::fromVariant(value));
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        object.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString NormalizeToken(const QString &text)
{
    const QString lowered = text.trimmed().toLower();
    QString result;
    result.reserve(lowered.size());
    bool separatorWritten = false;
    for (const QChar c : lowered) {
        if (c.isLetterOrNumber() || c == QLatin1Char('.')) {
            result.append(c);
            separatorWritten = false;
        } else if (c == QLatin1Char('_') || c == QLatin1Char('-') || c.isSpace()) {
            if (!result.isEmpty() && !separatorWritten) {
                result.append(QLatin1Char('_'));
                separatorWritten = true;
            }
        }
    }
    while (result.endsWith(QLatin1Char('_')))
        result.chop(1);
    return result.isEmpty() ? QStringLiteral("unknown") : result;
}

QString PlatformName(const QString &osType)
{
    const QString token = NormalizeToken(osType);
    if (token == QLatin1String("osx") || token == QLatin1String("darwin") ||
        token.startsWith(QLatin1String("mac")))
        return QStringLiteral("macos");
    if (token.startsWith(QLatin1String("win")))
        return QStringLiteral("windows");
    return token;
}

QString OsAttributeValue(
    const QString &osType, const QString &osVersion, const QString &cpuArchitecture)
{
    return QStringLiteral("%1_%2_%3")
        .arg(PlatformName(osType), NormalizeToken(osVersion), NormalizeToken(cpuArchitecture));
}

QString StartupStateKeyHash(const AppMetricaConfig &config)
{
    const QString key =
        config.appId + QLatin1Char(':') + config.apiKey + QLatin1Char(':') + config.platform;
    return QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString AppIdFingerprint(const QString &appId)
{
    const QByteArray digest = QCryptographicHash::hash(appId.toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(digest.toHex(':').toUpper());
}

EnvironmentInfo CompleteEnvironment(const EnvironmentInfo &stored)
{
    EnvironmentInfo info = stored;
    if (info.appVersion.isEmpty())
        info.appVersion = QStringLiteral("1.0.0");
    if (info.osVersion.isEmpty()) {
        info.osVersion = QSysInfo::productVersion();
        if (info.osVersion.isEmpty())
            info.osVersion = QSysInfo::prettyProductName();
    }
    if (info.model.isEmpty())
        info.model = QStringLiteral("Unknown");
    if (info.manufacturer.isEmpty())
        info.manufacturer = QSysInfo::kernelType();
    return info;
}

} // namespace ks::tracker::appmetrica
