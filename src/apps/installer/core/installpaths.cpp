#include "core/installpaths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include "core/product.h"
#include "desktop/specialfolders.h"

namespace ks::installer {

namespace {

QString Join(const QString &folder, const QString &name)
{
    return QDir::toNativeSeparators(QDir::cleanPath(folder + QLatin1Char('/') + name));
}

} // namespace

InstallPaths::InstallPaths(const QString &installPath)
    : m_installPath(QDir::toNativeSeparators(QDir::cleanPath(installPath)))
{
}

QString InstallPaths::DefaultInstallPath()
{
    return Join(desktop::SpecialFolders::AppData(),
        product::CompanyName() + QLatin1Char('/') + product::ApplicationName());
}

QString InstallPaths::AppPath() const
{
    return Join(m_installPath, QStringLiteral("application"));
}

QString InstallPaths::DataPath() const
{
    return Join(m_installPath, QStringLiteral("data"));
}

QString InstallPaths::StagingPath() const
{
    return Join(m_installPath, QStringLiteral("application.new"));
}

QString InstallPaths::RetiredPath() const
{
    return Join(m_installPath, QStringLiteral("application.old"));
}

QString InstallPaths::ClientExecutable() const
{
    return Join(AppPath(), product::ClientFileName());
}

QString InstallPaths::WatchdogExecutable() const
{
    return Join(AppPath(), product::WatchdogFileName());
}

QString InstallPaths::UpdaterExecutable() const
{
    return Join(AppPath(), product::UpdaterFileName());
}

QString InstallPaths::BrowserHostExecutable() const
{
    return Join(AppPath(), product::BrowserHostFileName());
}

QString InstallPaths::SettingsFile() const
{
    return Join(DataPath(), QStringLiteral("settings/settings.ini"));
}

QString InstallPaths::UserConfigFile() const
{
    return Join(DataPath(), QStringLiteral("settings/config.yml"));
}

QString InstallPaths::LegacySettingsFile() const
{
    return Join(DataPath(), QStringLiteral("settings/settings.xml"));
}

QString InstallPaths::UninstallerFolder() const
{
    return Join(m_installPath, QStringLiteral("uninstaller"));
}

QString InstallPaths::CreatedMarkerFile() const
{
    return Join(m_installPath, CreatedMarkerName());
}

QString InstallPaths::CreatedMarkerName()
{
    return QStringLiteral(".created-by-installer");
}

bool InstallPaths::MarkCreated(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QSaveFile marker(Join(folder, CreatedMarkerName()));
    if (!marker.open(QIODevice::WriteOnly))
        return false;
    marker.write(product::ApplicationName().toUtf8() + '\n');
    return marker.commit();
}

bool InstallPaths::IsMarkedCreated(const QString &folder)
{
    return !folder.isEmpty() && QFile::exists(Join(folder, CreatedMarkerName()));
}

} // namespace ks::installer
