#include "kstracker/appmetrica/requests.h"

#include <QtCore/QList>
#include <QtCore/QPair>

#include "kstracker/appmetricaconfig.h"
#include "kstracker/appmetricastate.h"

namespace ks::tracker::appmetrica {

namespace {

const QString kSdkVersion = QStringLiteral("8.3.0");

using QueryItems = QList<QPair<QString, QString>>;

/// Every item is written, empty ones too, and values are percent-encoded so that "+", "&"
/// and "=" in them survive.
QUrl WithQuery(const QString &address, const QueryItems &items)
{
    QUrl url(address, QUrl::TolerantMode);
    QByteArray query;
    for (const auto &item : items) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second);
    }
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

QString Number(qint64 value)
{
    return QString::number(value);
}

} // namespace

QString FormatScaleFactor(double scaleFactor)
{
    return QString::number(scaleFactor, 'g', 6);
}

QUrl BuildStartupUrl(const AppMetricaConfig &config, const AppMetricaState &state,
    const EnvironmentInfo &environment)
{
    QString host = config.startupHost;
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    const QString one = QStringLiteral("1");
    return WithQuery(host + QLatin1String("/analytics/startup"),
        {
            { QStringLiteral("deviceid"), state.deviceId },
            { QStringLiteral("adv_id"), {} },
            { QStringLiteral("oaid"), {} },
            { QStringLiteral("yandex_adv_id"), {} },
            { QStringLiteral("app_set_id"), {} },
            { QStringLiteral("app_set_id_scope"), {} },
            { QStringLiteral("app_platform"), config.platform },
            { QStringLiteral("protocol_version"), QStringLiteral("2") },
            { QStringLiteral("analytics_sdk_version_name"), kSdkVersion },
            { QStringLiteral("model"), environment.model },
            { QStringLiteral("manufacturer"), environment.manufacturer },
            { QStringLiteral("os_version"), environment.osVersion },
            { QStringLiteral("screen_width"), Number(config.screenWidth) },
            { QStringLiteral("screen_height"), Number(config.screenHeight) },
            { QStringLiteral("screen_dpi"), Number(config.screenDpi) },
            { QStringLiteral("scalefactor"), FormatScaleFactor(config.scaleFactor) },
            { QStringLiteral("locale"), config.locale },
            { QStringLiteral("device_type"), QStringLiteral("phone") },
            { QStringLiteral("queries"), one },
            { QStringLiteral("query_hosts"), QStringLiteral("2") },
            { QStringLiteral("features"), QStringLiteral("g,h,si,fc,pc,sp") },
            { QStringLiteral("app_id"), config.appId },
            { QStringLiteral("app_debuggable"), QStringLiteral("0") },
            { QStringLiteral("app_version_name"), environment.appVersion },
            { QStringLiteral("app_build_number"), one },
            { QStringLiteral("detect_locale"), one },
            { QStringLiteral("uuid"), state.uuid },
            { QStringLiteral("time"), one },
            { QStringLiteral("stat_sending"), one },
            { QStringLiteral("rp"), one },
            { QStringLiteral("cc"), one },
            { QStringLiteral("pc"), one },
            { QStringLiteral("app_system_flag"), QStringLiteral("0") },
            { QStringLiteral("at"), one },
            { QStringLiteral("su"), one },
            { QStringLiteral("exta"), one },
        });
}

QUrl BuildReportUrl(const AppMetricaConfig &config, const AppMetricaState &state,
    const EnvironmentInfo &environment)
{
    const QString address = state.reportHost +
        (state.reportHost.endsWith(QLatin1Char('/')) ? QLatin1String("report")
                                                     : QLatin1String("/report"));
    return WithQuery(address,
        {
            { QStringLiteral("encrypted_request"), QStringLiteral("1") },
            { QStringLiteral("deviceid"), state.deviceId },
            { QStringLiteral("uuid"), state.uuid },
            { QStringLiteral("analytics_sdk_version_name"), kSdkVersion },
            { QStringLiteral("app_version_name"), environment.appVersion },
            { QStringLiteral("app_build_number"), QStringLiteral("1") },
            { QStringLiteral("os_version"), environment.osVersion },
            { QStringLiteral("os_api_level"), {} },
            { QStringLiteral("analytics_sdk_build_number"), QStringLiteral("0") },
            { QStringLiteral("app_debuggable"), QStringLiteral("0") },
            { QStringLiteral("locale"), config.locale },
            { QStringLiteral("is_rooted"), QStringLiteral("0") },
            { QStringLiteral("app_framework"), QStringLiteral("native") },
            { QStringLiteral("api_key_128"), config.apiKey },
            { QStringLiteral("app_id"), config.appId },
            { QStringLiteral("app_platform"), config.platform },
            { QStringLiteral("model"), environment.model },
            { QStringLiteral("manufacturer"), environment.manufacturer },
            { QStringLiteral("screen_width"), Number(config.screenWidth) },
            { QStringLiteral("screen_height"), Number(config.screenHeight) },
            { QStringLiteral("screen_dpi"), Number(config.screenDpi) },
            { QStringLiteral("scalefactor"), FormatScaleFactor(config.scaleFactor) },
            { QStringLiteral("device_type"), QStringLiteral("phone") },
            { QStringLiteral("app_set_id"), {} },
            { QStringLiteral("app_set_id_scope"), {} },
            { QStringLiteral("is_main"), QStringLiteral("1") },
            { QStringLiteral("request_id"), Number(state.requestId) },
            { QStringLiteral("adv_id"), {} },
            { QStringLiteral("limit_ad_tracking"), {} },
            { QStringLiteral("oaid"), {} },
            { QStringLiteral("limit_oaid_tracking"), {} },
            { QStringLiteral("yandex_adv_id"), {} },
            { QStringLiteral("limit_yandex_adv_id_tracking"), {} },
        });
}

QString UserAgent(const AppMetricaConfig &config, const EnvironmentInfo &environment)
{
    return QStringLiteral("io.appmetrica.analytics/%1.%2 (%3 %4; %5 %6)")
        .arg(kSdkVersion, QStringLiteral("0"), environment.manufacturer, environment.model,
            config.platform, environment.osVersion);
}

} // namespace ks::tracker::appmetrica
