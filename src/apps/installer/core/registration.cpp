/*
 * Makes an installation known to the desktop and takes its registrations back on uninstall. The
 * constructor copies the paths and choices, the steps work from those copies, and none of them
 * returns an error to the caller. The static functions compute the keys, names and paths that
 * installing and removing share, so a changed name also changes what the removal looks for.
 * Settings go into the installation's own INI file, registry values into an emulated registry that
 * each step opens for itself.
 */
#include "core/registration.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>

#include "common/chrome/pluginutils.h"
#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "common/version/version.h"
#include "core/product.h"
#include "core/texts.h"
#include "desktop/desktopentry.h"
#include "desktop/registrysettings.h"
#include "desktop/specialfolders.h"
#include "desktop/urlhandlers.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/networksettings.h"

KS_LOG_CATEGORY("installer.core")

namespace ks::installer {

using texts::Tr;

namespace {

// Syncs after the write because QSettings buffers changes: a write error shows up in status only
// once the data has gone to the file.
void SetValue(QSettings &settings, const QString &key, const QVariant &value)
{
    settings.setValue(key, value);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        LOG_ERROR() << "Error (" << int(settings.status()) << ") while writing setting '" << key
                    << "' to '" << settings.fileName() << "'.";
}

// QSettings::remove deletes the key together with everything below it, so one call clears a whole
// group such as the uninstall entry.
void RemoveValue(QSettings &settings, const QString &key)
{
    settings.remove(key);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        LOG_ERROR() << "Error (" << int(settings.status()) << ") while removing setting '" << key
                    << "' from '" << settings.fileName() << "'.";
}

// A missing file counts as removed, so a removal can be repeated; false means that the file is
// still there.
bool RemoveFile(const QString &path)
{
    return !QFile::exists(path) || QFile::remove(path);
}

} // namespace

Registration::Registration(const InstallPaths &paths, const Choices &choices, StatusFunction status)
    : m_paths(paths)
    , m_choices(choices)
    , m_status(std::move(status))
{
}

// SaveUninstall writes under this key and RemoveRegistrations deletes it. A change to the name or
// the suffix leaves entries of earlier installations behind under the old key.
QString Registration::UninstallRegistryKey()
{
    return QStringLiteral("Software/Microsoft/Windows/CurrentVersion/Uninstall/") +
        product::ApplicationName() + QLatin1Char(' ') + product::BrandName() +
        QStringLiteral("_is1");
}

// Both names go into one arg call, which fills %1 and %2 in a single pass, so a percent sign in
// the company name can't be taken for a placeholder.
QString Registration::CompanyRegistryKey()
{
    return QStringLiteral("Software/%1/%2").arg(product::CompanyName(), product::ApplicationName());
}

QString Registration::NativeHostRegistryKey()
{
    return QStringLiteral("Software/Google/Chrome/NativeMessagingHosts/") +
        product::NativeHostName();
}

QString Registration::ShortcutName()
{
    return product::ApplicationName() + QStringLiteral(".lnk");
}

QString Registration::AutostartEntryPath()
{
    return desktop::SpecialFolders::Autostart() + QStringLiteral("/kavro-solvek.desktop");
}

// The order matters: InstallChromeNativeHost writes a manifest to both paths but enters only the
// first one, Chromium's, in the registry.
QStringList Registration::NativeHostManifestPaths()
{
    const QString name = product::NativeHostName() + QStringLiteral(".json");
    const QString config = desktop::SpecialFolders::Config();
    return { config + QStringLiteral("/chromium/NativeMessagingHosts/") + name,
        config + QStringLiteral("/google-chrome/NativeMessagingHosts/") + name };
}

// Gives each link scheme a desktop entry of its own, with an id built from
// company.application.scheme. Unregistering has to pass the same id as registering did.
QString Registration::CallLinkDesktopId(const QString &scheme)
{
    return desktop::UrlHandlers::DesktopIdFor(product::CompanyName() + QLatin1Char('.') +
        product::ApplicationName() + QLatin1Char('.') + scheme);
}

void Registration::SetStatus(const QString &text) const
{
    LOG_INFO() << text;
    // The callback is optional. Calling an empty std::function throws, so without one the text
    // goes to the log alone.
    if (m_status)
        m_status(text);
}

void Registration::CreateShortcuts()
{
    SetStatus(Tr("Создание ярлыков..."));
    const QString description =
        product::ApplicationName() + QLatin1Char(' ') + product::BrandName();
    const QString appUserModelId = QStringLiteral("com.kavrotele.ksolvek.desktop");
    // The two shortcuts differ only in their folder. The lambda captures by reference and must not
    // outlive this call.
    auto create = [&](const QString &folder) {
        return common::Shell::CreateShortcut(m_paths.ClientExecutable(), m_paths.AppPath(),
            QString(), folder + QLatin1Char('/') + ShortcutName(), description, appUserModelId);
    };
    if (m_choices.desktopShortcut) {
        SetStatus(Tr("Создание ярлыка на рабочем столе..."));
        const QString folder = common::Shell::DesktopPath();
        if (!create(folder))
            LOG_ERROR() << "Can't create desktop shortcut at '" << folder << "'.";
    }
    if (m_choices.startMenuShortcut) {
        SetStatus(Tr("Создание ярлыка в меню \"Пуск\"..."));
        // mkpath also succeeds when the folder already exists, so false means that it can't be
        // made; the shortcut is then not tried.
        if (!QDir().mkpath(m_choices.startMenuPath))
            LOG_ERROR() << "Can't create start menu folder '" << m_choices.startMenuPath << "'.";
        else if (!create(m_choices.startMenuPath))
            LOG_ERROR() << "Can't create start menu shortcut at '" << m_choices.startMenuPath
                        << "'.";
    }
    // No quick-launch bar on this desktop (Shell::IsQuickLaunchAvailable is false).
}

void Registration::RegisterCallLinks()
{
    const QString name = product::ApplicationName() + QLatin1Char(' ') + product::BrandName();
    for (const QString &scheme : product::CallLinkSchemes()) {
        if (!desktop::UrlHandlers::Register(scheme, CallLinkDesktopId(scheme), name,
                m_paths.ClientExecutable(), { QStringLiteral("--callto") }))
            LOG_ERROR() << "Can't register the handler of '" << scheme << "' links.";
    }
    // Sent once, after all schemes had their turn. A scheme that fails is logged and doesn't keep
    // the others from being registered.
    desktop::UrlHandlers::NotifyChanged();
}

void Registration::InstallChromeNativeHost()
{
    SetStatus(Tr("Настройка расширения Dovor2Uzaz для Google Chrome..."));
    QJsonArray origins;
    // The browser compares the calling extension's origin with these entries exactly, so each one
    // needs the scheme in front and the closing slash. An empty list lets no extension connect.
    for (const QString &id : m_choices.allowedExtensionIds)
        origins.append(QStringLiteral("chrome-extension://%1/").arg(id));
    // The name must equal the manifest's file name without .json, or the browser rejects the host;
    // both come from NativeHostName. Chrome's native messaging accepts no type other than stdio.
    const QJsonObject manifest { { QStringLiteral("name"), product::NativeHostName() },
        { QStringLiteral("description"),
            product::ApplicationName() + QStringLiteral(" click-to-call") },
        { QStringLiteral("path"), m_paths.BrowserHostExecutable() },
        { QStringLiteral("type"), QStringLiteral("stdio") },
        { QStringLiteral("allowed_origins"), origins } };
    const QByteArray json = QJsonDocument(manifest).toJson();
    const QStringList manifests = NativeHostManifestPaths();
    for (const QString &path : manifests) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // QSaveFile writes to a temporary file that commit renames into place, so a failed open,
        // write or commit leaves an older manifest intact. The loop goes on to the other browser
        // either way.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
            LOG_ERROR() << "Can't write the browser host manifest '" << path << "'.";
    }
    desktop::RegistrySettings registry(product::RegistryRoot());
    // The manifest files are written by now, so an unusable registry costs the registry entry
    // alone.
    if (!registry.isValid() || !registry.isWritable()) {
        LOG_ERROR() << "Can't write to registry at " << product::RegistryRoot();
        return;
    }
    // In the registry naming of QSettings, Default stands for the key's unnamed value, which is
    // where Chrome on Windows looks for the manifest's path.
    SetValue(registry, NativeHostRegistryKey() + QStringLiteral("/Default"),
        QDir::toNativeSeparators(manifests.first()));
}

void Registration::InstallChromeExtension()
{
    if (!m_choices.installChromeEx)
        return;
    SetStatus(Tr("Установка расширения Dovor2Uzaz для Google Chrome..."));
    const QString id = product::ExtensionId();
    // An extension that is already registered stays as it is, so a repeated installation ends in a
    // warning and not in a second registration.
    if (common::chrome::PluginUtils::IsRegistered(id))
        LOG_WARN() << "Chrome extension '" << id << "' is already installed.";
    else if (!common::chrome::PluginUtils::RegisterPlugin(id))
        LOG_ERROR() << "Unable to install chrome extension " << id;
}

void Registration::InstallStartOnSystemStart()
{
    SetStatus(Tr("Настройка автозапуска..."));
    const QString path = AutostartEntryPath();
    // Switching autostart off also deletes the entry of an earlier installation; it doesn't just
    // skip writing a new one.
    if (!m_choices.runOnSystemStart) {
        if (!RemoveFile(path))
            LOG_ERROR() << "Can't remove the autostart entry '" << path << "'.";
        return;
    }
    // Read once and fixed into the entry's command line: a later change of the setting doesn't
    // reach the entry until this step runs again. A missing file or key gives false, and the
    // client then starts without --autostart.
    const bool minimized = QSettings(m_paths.SettingsFile(), QSettings::IniFormat)
                               .value(QStringLiteral("MinimizeOnSystemStart"), false)
                               .toBool();
    QStringList arguments;
    if (minimized)
        arguments << QStringLiteral("--autostart");
    desktop::DesktopEntry entry;
    const QString group = desktop::DesktopEntry::MainGroup();
    entry.setValue(group, QStringLiteral("Type"), QStringLiteral("Application"));
    entry.setValue(group, QStringLiteral("Name"), QStringLiteral("Kavro Solvek"));
    // The program path is quoted, so that a folder with blanks starts the right program.
    entry.setValue(group, QStringLiteral("Exec"),
        desktop::DesktopEntry::execLine(m_paths.ClientExecutable(), arguments));
    entry.setValue(group, QStringLiteral("Path"), m_paths.AppPath());
    entry.setValue(group, QStringLiteral("Terminal"), QStringLiteral("false"));
    entry.setValue(group, QStringLiteral("X-GNOME-Autostart-enabled"), QStringLiteral("true"));
    if (!entry.save(path))
        LOG_ERROR() << "Can't write the autostart entry '" << path << "'.";
}

// Keeps the installer in the application folder as the uninstall program, then describes the
// installation in the registry. The result is the total, not the copy's share: with 1000 bytes
// passed in and a copy of 200 bytes it returns 1200, also when the registry can't be written.
quint64 Registration::SaveUninstall(const QString &installerProgram, quint64 installedBytes)
{
    SetStatus(Tr("Сохранение информации для удаления..."));
    const QString copy = QDir::toNativeSeparators(
        m_paths.AppPath() + QLatin1Char('/') + QFileInfo(installerProgram).fileName());
    // If the installer already runs from the application folder, both canonical paths are equal
    // and the file isn't copied onto itself. A copy that doesn't exist yet has an empty canonical
    // path, which differs from the installer's, so it gets made.
    if (QFileInfo(installerProgram).canonicalFilePath() != QFileInfo(copy).canonicalFilePath()) {
        // Only a successful copy adds to the size, and a new QFileInfo reads that size from the
        // finished file.
        if (common::Shell::Copy(installerProgram, copy, true))
            installedBytes += quint64(QFileInfo(copy).size());
        else
            LOG_ERROR() << "Failed to copy uninstall to '" << copy << "'";
    }
    desktop::RegistrySettings registry(product::RegistryRoot());
    if (!registry.isValid() || !registry.isWritable()) {
        LOG_ERROR() << "Can't write uninstall information to '" << product::RegistryRoot()
                    << "'...";
        return installedBytes;
    }
    const common::Version version(product::Version());
    const QString key = UninstallRegistryKey();
    // Removes the old entry first, so that values which an earlier installation wrote and this one
    // doesn't can't linger.
    registry.remove(key);
    registry.beginGroup(key);
    registry.setValue(QStringLiteral("NoModify"), 1);
    registry.setValue(QStringLiteral("NoRepair"), 1);
    // Quoted, so that a path with blanks still reads as one program.
    registry.setValue(QStringLiteral("UninstallString"), QStringLiteral("\"%1\"").arg(copy));
    registry.setValue(QStringLiteral("VersionMajor"), version.Major());
    registry.setValue(QStringLiteral("VersionMinor"), version.Minor());
    registry.setValue(QStringLiteral("Publisher"), product::CompanyName());
    registry.setValue(QStringLiteral("DisplayName"),
        product::ApplicationName() + QLatin1Char(' ') + product::BrandName());
    registry.setValue(QStringLiteral("DisplayIcon"), m_paths.ClientExecutable());
    registry.setValue(QStringLiteral("DisplayVersion"), product::Version());
    registry.setValue(QStringLiteral("URLInfoAbout"), product::HomePage());
    registry.setValue(QStringLiteral("HelpLink"), product::HomePage());
    registry.setValue(QStringLiteral("InstallLocation"), m_paths.InstallPath());
    registry.setValue(
        QStringLiteral("InstallDate"), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    // Bytes become KiB, rounded down: 157286400 bytes give 153600, and anything below 1024 gives
    // 0.
    registry.setValue(QStringLiteral("EstimatedSize"), installedBytes >> 10);
    registry.setValue(QStringLiteral("StartFolder"), m_choices.startMenuPath);
    registry.endGroup();
    registry.sync();
    if (registry.status() != QSettings::NoError)
        LOG_ERROR() << "Can't write uninstall information to '" << product::RegistryRoot()
                    << "'...";
    return installedBytes;
}

void Registration::SaveSettings()
{
    SetStatus(Tr("Сохранение настроек звука..."));
    const QString file = m_paths.SettingsFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        QSettings settings(file, QSettings::IniFormat);
        // QSettings creates no file before it syncs, so exists still tells a first installation
        // from a later one. The test has to stay ahead of the first SetValue, which syncs and so
        // creates the file.
        if (!QFile::exists(file))
            SetValue(settings, QStringLiteral("NewAutoConnectDevice"), true);
        SetStatus(Tr("Сохранение языковых настроек..."));
        SetValue(settings, QStringLiteral("Language"), m_choices.locale.name());
        // Written once: a value from an earlier installation stays, and only a missing or empty
        // one gets the current version.
        if (settings.value(QStringLiteral("PreviousVersion")).toString().isEmpty())
            SetValue(settings, QStringLiteral("PreviousVersion"), product::Version());
    }
    // The block above has destroyed its QSettings object, so AppSettings opens the file with no
    // write of that object still pending.
    SaveProxy();
    SetStatus(Tr("Сохранение настроек рендеринга..."));
    // Only a chosen software renderer is written; otherwise a stored RenderingOption stays as it
    // is. The slash places the key in the file's Launch section.
    if (m_choices.useSoftwareRenderer) {
        QSettings settings(file, QSettings::IniFormat);
        SetValue(settings, QStringLiteral("Launch/RenderingOption"), 2);
    }
}

void Registration::SaveProxy()
{
    SetStatus(Tr("Сохранение настроек прокси-сервера..."));
    // Written into the installation's own settings, which the client reads; the section
    // keeps the user name and password encrypted.
    AppSettings settings(
        m_paths.SettingsFile(), product::ApplicationName(), product::CompanyName());
    // Loaded before the setters run, because a load after them could put stored values back over
    // the choices. The section is committed even with useProxy false, which switches off a proxy
    // set earlier.
    settings.loadValues();
    NetworkSettings *network = settings.network();
    network->setEnableProxy(m_choices.useProxy);
    network->setProxyHost(m_choices.proxyHost);
    network->setProxyPort(m_choices.proxyPort);
    network->setAuthentication(m_choices.useProxyAuth);
    network->setProxyUser(m_choices.proxyLogin);
    network->setProxyPassword(m_choices.proxyPassword);
    if (!settings.commitSection(AppSettings::Network))
        LOG_ERROR() << "Can't write the proxy settings to '" << m_paths.SettingsFile() << "'.";
}

void Registration::SetUpdaterServerURL()
{
    const QString channel = m_choices.channel;
    const QString path = m_paths.UserConfigFile();
    LOG_DEBUG() << "Set updater server channel to '" << channel << "'"
                << " in config file: " << path;
    QFile file(path);
    // The old file goes before the channel is looked at, so a return to "production" leaves no
    // overlay behind. Nothing else that the file held is kept.
    if (file.exists() && !file.remove())
        LOG_ERROR() << "Failed to remove old config file: " << path << " " << file.errorString();
    if (channel.isEmpty() || channel == QLatin1String("production"))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile overlay(path);
    // For a channel "beta" this gives the line "channels:" and below it, indented by four blanks,
    // "current: beta"; the indent makes current a member of channels, as in YAML.
    const QByteArray text = QStringLiteral("channels:\n    current: %1").arg(channel).toUtf8();
    if (!overlay.open(QIODevice::WriteOnly))
        LOG_ERROR() << "Failed to open config file: " << path << " " << overlay.errorString();
    else if (overlay.write(text) != text.size() || !overlay.commit())
        LOG_ERROR() << "Failed to write to config file: " << path << " " << overlay.errorString();
}

void Registration::RemoveShortcuts()
{
    SetStatus(Tr("Удаление ярлыков..."));
    // The places are tried whatever the shortcut choices say, since a shortcut that isn't there
    // counts as removed.
    for (const QString &folder : { common::Shell::QuickLaunchPath(),
             desktop::SpecialFolders::Desktop(), m_choices.startMenuPath })
        RemoveFile(common::Shell::ShortcutFilePath(folder + QLatin1Char('/') + ShortcutName()));
    // rmdir deletes only an empty folder, so one that holds other shortcuts stays.
    QDir().rmdir(m_choices.startMenuPath);
}

// Walks through the same ids, paths and keys as the installing steps. Below the company key only
// the Onboard branch goes. The autostart entry isn't touched here: InstallStartOnSystemStart
// deletes it when runOnSystemStart is false.
void Registration::RemoveRegistrations()
{
    for (const QString &scheme : product::CallLinkSchemes())
        desktop::UrlHandlers::Unregister(scheme, CallLinkDesktopId(scheme));
    for (const QString &path : NativeHostManifestPaths())
        RemoveFile(path);
    desktop::RegistrySettings registry(product::RegistryRoot());
    RemoveValue(registry, UninstallRegistryKey());
    RemoveValue(registry, NativeHostRegistryKey());
    RemoveValue(registry, CompanyRegistryKey() + QStringLiteral("/Onboard"));
    const QString id = product::ExtensionId();
    if (common::chrome::PluginUtils::IsRegistered(id))
        common::chrome::PluginUtils::UnregisterPlugin(id);
}

} // namespace ks::installer
