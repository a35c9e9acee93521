/*
 * Converts settings to and from the text of input fields, and reports a provisioning server that
 * the client refuses to use; the functions keep no state.
 */
#include "qmlapp/settings/settingtext.h"

#include <QtCore/QUrl>
#include <QtCore/QVariant>

#include "libks/settings/provisordownloader.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/autoprovisionsettings.h"
#include "settings/settings/settingssection.h"

namespace QmlApp {

QString refusedProvisioningServer(const AppSettings *settings)
{
    if (!settings || !settings->autoprovision())
        return {};
    // Text comes back only when the address fails the check, so an empty result means there is
    // nothing to warn about.
    const QString server = settings->autoprovision()->autoprovisionServerUrl();
    return ks::settings::ProvisorDownloader::IsSecureAddress(QUrl(server)) ? QString() : server;
}

QString settingAsString(const SettingsSection *section, const QString &key)
{
    if (!section)
        return QString();
    const QVariant value = section->propertyValue(key);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    // Converted on a copy, as convert() alters the variant itself; failure gives empty text.
    QVariant converted = value;
    return converted.convert(QMetaType::fromType<QString>()) ? converted.toString() : QString();
}

QString intSettingText(const SettingsSection *section, const QString &key)
{
    if (!section)
        return QString();
    const int value = section->propertyValue(key).toInt();
    return value == -1 ? QString() : QString::number(value);
}

int intFromSettingText(const QString &text)
{
    // Empty text is tested first, because the number parser would turn it into 0 instead of -1.
    return text.isEmpty() ? -1 : settingTextNumber(text);
}

int settingTextNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace QmlApp
