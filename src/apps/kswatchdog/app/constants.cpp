/*
 * Hands out values fixed when the program is built: the version through Build, the rest from
 * macros.
 */
#include "app/constants.h"

#include "settings/config/build.h"

namespace ks::watchdog {

QString ProductVersion()
{
    return Build().version();
}

QString AnalyticsApiKey()
{
    return QStringLiteral(KS_WATCHDOG_ANALYTICS_API_KEY);
}

QStringList ThrottleExemptProductIds()
{
    // Empty items are dropped, so "a,,b" gives two ids.
    return QString::fromLatin1(KS_WATCHDOG_EXEMPT_PRODUCT_IDS)
        .split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString DefaultUploadUrl()
{
    return QStringLiteral(KS_WATCHDOG_REPORT_SERVER_URL);
}

} // namespace ks::watchdog
