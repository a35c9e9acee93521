/*
 * Gives two routes to the launch settings. The member functions go through the section's value()
 * and setValue(), while the static ones open the INI file themselves and so work before any
 * settings object exists. Each static reader has an overload without arguments that looks up the
 * global file's path and forwards to the one taking a path.
 */
#include "settings/appsettings/launchsettings.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

#include "settings/paths/applicationpath.h"

namespace {

const QString kAllowUpdate = QStringLiteral("AllowUpdate");
const QString kAutoUpdateEnabled = QStringLiteral("AutoUpdateEnabled");
const QString kMinimizeOnSystemStart = QStringLiteral("MinimizeOnSystemStart");
const QString kRenderingOption = QStringLiteral("RenderingOption");

// Shared by both readers of the rendering option, so a missing key means the same on either route.
constexpr int kDefaultRendering = int(settings::RenderingOption::Default);

QString globalSettingsFile()
{
    return ApplicationPath().globalSettingsFile();
}

} // namespace

LaunchSettings::LaunchSettings(QObject *parent)
    : SettingsSection(parent)
{
    qRegisterMetaType<settings::RenderingOption>();
}

bool LaunchSettings::allowUpdate() const
{
    return value(kAllowUpdate, true).toBool();
}

bool LaunchSettings::autoUpdateEnabled() const
{
    return value(kAutoUpdateEnabled, true).toBool();
}

bool LaunchSettings::minimizeOnSystemStart() const
{
    return value(kMinimizeOnSystemStart, false).toBool();
}

settings::RenderingOption LaunchSettings::renderingOption() const
{
    return settings::RenderingOption(value(kRenderingOption, kDefaultRendering).toInt());
}

void LaunchSettings::setAllowUpdate(bool allowUpdate)
{
    setValue(kAllowUpdate, allowUpdate);
}

void LaunchSettings::setAutoUpdateEnabled(bool on)
{
    setValue(kAutoUpdateEnabled, on);
}

void LaunchSettings::setMinimizeOnSystemStart(bool on)
{
    setValue(kMinimizeOnSystemStart, on);
}

void LaunchSettings::setRenderingOption(settings::RenderingOption option)
{
    // Stored as a number, which both renderingOption() and renderingOptionFromFile() convert back
    // to the enum.
    setValue(kRenderingOption, int(option));
}

settings::RenderingOption LaunchSettings::renderingOptionFromFile()
{
    return renderingOptionFromFile(globalSettingsFile());
}

settings::RenderingOption LaunchSettings::renderingOptionFromFile(const QString &filePath)
{
    // A missing file gives the same result as a file without the key.
    if (!QFileInfo::exists(filePath))
        return settings::RenderingOption::Default;
    const QSettings file(filePath, QSettings::IniFormat);
    // "Launch/" names the INI group and the rest repeats kRenderingOption, so renaming the key
    // there requires the same change here.
    return settings::RenderingOption(
        file.value(QStringLiteral("Launch/RenderingOption"), kDefaultRendering).toInt());
}

QString LaunchSettings::chatApiFromFile()
{
    return chatApiFromFile(globalSettingsFile());
}

QString LaunchSettings::chatApiFromFile(const QString &filePath)
{
    if (!QFileInfo::exists(filePath))
        return {};
    const QSettings file(filePath, QSettings::IniFormat);
    // An absent key yields an invalid QVariant, whose toString() is empty, just like the result
    // for a missing file.
    return file.value(QStringLiteral("Chat/api")).toString();
}
