/*
 * Reads and writes the four provisioning keys through the section's value() and setValue(), with a
 * fallback in each getter for a key that is absent.
 */
#include "settings/appsettings/autoprovisionsettings.h"

namespace {

const QString kPowerOn = QStringLiteral("AutoprovisionPowerOn");
const QString kRepeatMinutes = QStringLiteral("AutoprovisionRepeatMinutes");
const QString kServerUrl = QStringLiteral("AutoprovisionServerUrl");
const QString kByUser = QStringLiteral("AutoprovisionByUser");

} // namespace

AutoProvisionSettings::AutoProvisionSettings(QObject *parent)
    : SettingsSection(parent)
{
}

// Serves as the fallback of autoprovisionServerUrl() too, so changing it also moves installations
// that have no address stored.
QString AutoProvisionSettings::defaultServerUrl()
{
    // The provisioning server speaks plain HTTP on its address.
    return QStringLiteral("http://192.0.2.80/config2/KSOLVEK/desktop/");
}

int AutoProvisionSettings::autoprovisionPowerOn() const
{
    return value(kPowerOn, 0).toInt();
}

int AutoProvisionSettings::autoprovisionRepeatMinutes() const
{
    // The fallback of 1 covers a missing key only; stored text that is not a number becomes 0 in
    // toInt().
    return value(kRepeatMinutes, 1).toInt();
}

QString AutoProvisionSettings::autoprovisionServerUrl() const
{
    return value(kServerUrl, defaultServerUrl()).toString();
}

int AutoProvisionSettings::autoprovisionByUser() const
{
    return value(kByUser, 0).toInt();
}

void AutoProvisionSettings::setAutoProvisionPowerOn(int on)
{
    // The number is stored as given, without being reduced to 0 or 1.
    setValue(kPowerOn, on);
}

void AutoProvisionSettings::setAutoProvisionRepeatMinutes(int minutes)
{
    setValue(kRepeatMinutes, minutes);
}

void AutoProvisionSettings::setAutoProvisionServerUrl(const QString &url)
{
    setValue(kServerUrl, url);
}

void AutoProvisionSettings::setAutoProvisionByUser(int on)
{
    setValue(kByUser, on);
}
