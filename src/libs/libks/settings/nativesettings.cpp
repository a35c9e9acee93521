#include "libks/settings/nativesettings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include "common/logger/logger.h"
#include "common/tools/converter.h"
#include "desktop/desktopentry.h"
#include "desktop/registrysettings.h"
#include "desktop/specialfolders.h"
#include "ksidentity/identity.h"
#include "settings/appsettings/launchsettings.h"

KS_LOG_CATEGORY("libks.onboarding");

namespace ks::settings {

namespace {

const QString kRoot = QStringLiteral("HKEY_CURRENT_USER");
const QString kAutostartValue = QStringLiteral("Software/Microsoft/Windows/CurrentVersion/Run/%1")
                                    .arg(QStringLiteral("Kavro Solvek"));
const QString kHostKey =
    QStringLiteral("Software/Google/Chrome/NativeMessagingHosts/com.kavrotele.z.erorov/Default");

QString onboardKey(const QString &sipIdentity)
{
    return QStringLiteral("Software/%1/%2/Onboard")
               .arg(QStringLiteral(KS_COMPANY_NAME), QStringLiteral(KS_PRODUCT_NAME)) +
        QLatin1Char('/') +
        QStringLiteral("%2-show").arg(tools::string::converter::ToMD5(sipIdentity).toLower());
}

bool writable(desktop::RegistrySettings &registry)
{
    return registry.isValid() && registry.isWritable() && registry.status() == QSettings::NoError;
}

} // namespace

NativeSettings::Locations NativeSettings::DefaultLocations()
{
    Locations locations;
    locations.executable = QCoreApplication::applicationFilePath();
    locations.hostManifest = QDir::toNativeSeparators(
        QCoreApplication::applicationDirPath() + QStringLiteral("/kschromehost.json"));
    locations.autostartEntry =
        desktop::SpecialFolders::Autostart() + QStringLiteral("/kavro-solvek.desktop");
    return locations;
}

NativeSettings::NativeSettings(Locations locations, LaunchSettings *launch, QObject *parent)
    : QObject(parent)
    , m_locations(std::move(locations))
    , m_launch(launch)
{
    desktop::RegistrySettings registry(kRoot);
    m_launchOnSystemStart = registry.contains(kAutostartValue);
    if (writable(registry))
        registry.setValue(kHostKey, m_locations.hostManifest);
    else
        LOG_WARN() << "NativeSettings: can't write to registry at HKEY_CURRENT_USER";
    registry.sync();
    commit();
}

NativeSettings::~NativeSettings() = default;

QString NativeSettings::launchString() const
{
    QString text =
        QLatin1Char('"') + QDir::toNativeSeparators(m_locations.executable) + QLatin1Char('"');
    if (m_launch && m_launch->minimizeOnSystemStart())
        text += QStringLiteral(" --autostart");
    return text;
}

void NativeSettings::setLaunchOnSystemStart(bool on)
{
    if (on == m_launchOnSystemStart)
        return;
    m_launchOnSystemStart = on;
    m_modified = !m_modified;
}

void NativeSettings::commit()
{
    desktop::RegistrySettings registry(kRoot);
    if (!writable(registry)) {
        LOG_WARN() << Q_FUNC_INFO << " Native settings are not writable: HKEY_CURRENT_USER";
        return;
    }
    if (m_launchOnSystemStart) {
        const QString launch = launchString();
        if (registry.value(kAutostartValue).toString() != launch) {
            LOG_DEBUG()
                << "ks::settings::NativeSettings::commit Saving app launch string to registry: "
                << launch;
            registry.setValue(kAutostartValue, launch);
        }
    } else if (registry.contains(kAutostartValue)) {
        registry.remove(kAutostartValue);
    }
    registry.sync();
    writeAutostartEntry(m_launchOnSystemStart);
    emit launchOnSystemStartChanged(m_launchOnSystemStart);
    m_modified = false;
}

void NativeSettings::writeAutostartEntry(bool on) const
{
    const QString &path = m_locations.autostartEntry;
    if (path.isEmpty())
        return;
    if (!on) {
        if (QFile::exists(path) && !QFile::remove(path))
            LOG_WARN() << Q_FUNC_INFO << " can't remove the autostart entry " << path;
        return;
    }
    QStringList arguments;
    if (m_launch && m_launch->minimizeOnSystemStart())
        arguments << QStringLiteral("--autostart");
    desktop::DesktopEntry entry;
    entry.load(path);
    const QString group = desktop::DesktopEntry::MainGroup();
    entry.setValue(group, QStringLiteral("Type"), QStringLiteral("Application"));
    entry.setValue(group, QStringLiteral("Name"), QStringLiteral("Kavro Solvek"));
    entry.setValue(group, QStringLiteral("Exec"),
        desktop::DesktopEntry::execLine(m_locations.executable, arguments));
    entry.setValue(group, QStringLiteral("X-GNOME-Autostart-enabled"), QStringLiteral("true"));
    if (!entry.save(path))
        LOG_WARN() << Q_FUNC_INFO << " can't write the autostart entry " << path;
}

namespace onboard {

bool GetOnboardShow(const QString &sipIdentity)
{
    const desktop::RegistrySettings registry(kRoot);
    return registry.value(onboardKey(sipIdentity), true).toBool();
}

void SetOnboardShow(const QString &sipIdentity, bool show)
{
    desktop::RegistrySettings registry(kRoot);
    const QString key = onboardKey(sipIdentity);
    registry.setValue(key, show);
    registry.sync();
    if (registry.status() != QSettings::NoError)
        LOG_ERROR() << "Error (" << static_cast<int>(registry.status())
                    << ") while writing setting '" << key << "' to '" << registry.fileName()
                    << "'.";
}

} // namespace onboard

} // namespace ks::settings
