/*
 * Writes the installed version into the current user's uninstall entry, going through the parsed
 * version so that the two numbers and the display text agree. Other values of the entry are not
 * touched.
 */
#include "app/uninstallentry.h"

#include "common/logger/logger.h"
#include "common/version/version.h"
#include "desktop/registrysettings.h"
#include "ksidentity/identity.h"

KS_LOG_CATEGORY("updater.app")

namespace ks::updater {

const QString UninstallEntry::KeyPath =
    QStringLiteral("Software/Microsoft/Windows/CurrentVersion/Uninstall/" KS_PRODUCT_NAME
                   " " KS_BRAND_NAME "_is1");

bool UninstallEntry::Save(const QString &version)
{
    LOG_INFO() << "Saving uninstall information...";
    desktop::RegistrySettings registry(QStringLiteral("HKEY_CURRENT_USER"));
    if (!registry.isValid() || !registry.isWritable()) {
        LOG_ERROR() << "Can't open HKEY_CURRENT_USER for write!";
        return false;
    }
    const common::Version parsed(version);
    registry.beginGroup(KeyPath);
    registry.setValue(QStringLiteral("VersionMajor"), parsed.Major());
    registry.setValue(QStringLiteral("VersionMinor"), parsed.Minor());
    registry.setValue(QStringLiteral("DisplayVersion"), parsed.ToString());
    registry.endGroup();
    // Settings may be held back until sync, so the status tells of a failed write only after it.
    registry.sync();
    if (registry.status() != QSettings::NoError) {
        LOG_ERROR() << "Can't open HKEY_CURRENT_USER for write!";
        return false;
    }
    return true;
}

} // namespace ks::updater
