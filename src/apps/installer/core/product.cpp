/*
 * Supplies the names, ids and file names that the installer writes into files, registry keys and
 * manifests, so that registering and removing use the same spelling. The values come from build
 * macros, from the Build object and from literals here. The functions keep no state and can be
 * called in any order.
 */
#include "core/product.h"

#include "ksidentity/identity.h"
#include "settings/config/build.h"

namespace ks::installer::product {

QString CompanyName()
{
    return QStringLiteral(KS_COMPANY_NAME);
}

QString ApplicationName()
{
    return Build().applicationName();
}

QString BrandName()
{
    return QStringLiteral(KS_BRAND_NAME);
}

QString Version()
{
    return Build().version();
}

QString ReleaseChannel()
{
    return QStringLiteral(KS_INSTALLER_RELEASE_CHANNEL);
}

QString AnalyticsApiKey()
{
    return QStringLiteral(KS_INSTALLER_ANALYTICS_API_KEY);
}

QString HomePage()
{
    return QStringLiteral(KS_INSTALLER_HOME_PAGE);
}

QString RegistryRoot()
{
    return QStringLiteral("HKEY_CURRENT_USER");
}

QString ClientFileName()
{
    return QStringLiteral("kavro-solvek");
}

QString WatchdogFileName()
{
    return QStringLiteral("kswatchdog");
}

QString UpdaterFileName()
{
    return QStringLiteral("updater");
}

QString BrowserHostFileName()
{
    return QStringLiteral("kschrome");
}

QString PackageFileName()
{
    return QStringLiteral("kavro-solvek.zip");
}

QString NativeHostName()
{
    return QStringLiteral("com.kavrotele.z.erorov");
}

QString ExtensionId()
{
    return QStringLiteral("kcmbgieolanpdjfhkcmbgieolanpdjfh");
}

QStringList AllowedExtensionIds()
{
    QStringList ids { ExtensionId() };
    // ExtensionId is already in the list; the build's comma-separated ids follow, trimmed and
    // without repeats: "a, b,a" adds a and b once each.
    for (const QString &id : QString::fromLatin1(KS_INSTALLER_EXTRA_EXTENSION_IDS)
                                 .split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!ids.contains(id.trimmed()))
            ids.append(id.trimmed());
    return ids;
}

QStringList CallLinkSchemes()
{
    return { QStringLiteral("callto"), QStringLiteral("tel"), QStringLiteral("sip") };
}

} // namespace ks::installer::product
