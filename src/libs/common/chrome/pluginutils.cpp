#include "common/chrome/pluginutils.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>

#include "common/logger/logger.h"
#include "desktop/registry.h"
#include "desktop/registrysettings.h"
#include "desktop/specialfolders.h"

KS_LOG_CATEGORY("common.pluginutils");

namespace common::chrome {

namespace {

const QString kValueName = QStringLiteral("update_url");
const QString kUpdateUrl = QStringLiteral("https://clients2.google.com/service/update2/crx");
const QString kExtensionsPath = QStringLiteral("/Software/Google/Chrome/Extensions/");

// The id becomes a registry key name and a file name: nothing that could leave them.
bool isValidId(const QString &id)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return valid.match(id).hasMatch();
}

bool writeExtensionFile(const QString &id)
{
    const QString path = PluginUtils::ExtensionFilePath(id);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const QJsonObject content { { QStringLiteral("external_update_url"), kUpdateUrl } };
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(content).toJson()) < 0 ||
        !file.commit()) {
        LOG_ERROR() << "Error while writing '" << path << "': " << file.errorString();
        return false;
    }
    return true;
}

bool removeExtensionFile(const QString &id)
{
    QFile file(PluginUtils::ExtensionFilePath(id));
    if (!file.exists() || file.remove())
        return true;
    LOG_ERROR() << "Error while removing '" << file.fileName() << "': " << file.errorString();
    return false;
}

} // namespace

bool PluginUtils::IsChromeInstalled()
{
    return true;
}

QString PluginUtils::UpdateUrl()
{
    return kUpdateUrl;
}

QString PluginUtils::RegistryKey(const QString &id)
{
    return desktop::Registry::NativePath(
        QStringLiteral("HKEY_CURRENT_USER") + kExtensionsPath + id);
}

QString PluginUtils::ExtensionFilePath(const QString &id)
{
    return desktop::SpecialFolders::Config() +
        QStringLiteral("/google-chrome/External Extensions/") + id + QStringLiteral(".json");
}

bool PluginUtils::IsRegistered(const QString &id)
{
    if (!isValidId(id))
        return false;
    const desktop::RegistrySettings settings(RegistryKey(id));
    return settings.value(kValueName) == QVariant(kUpdateUrl);
}

bool PluginUtils::RegisterPlugin(const QString &id)
{
    if (!isValidId(id)) {
        LOG_ERROR() << "Invalid extension id '" << id << "'";
        return false;
    }
    desktop::RegistrySettings settings(RegistryKey(id));
    if (IsRegistered(id)) {
        LOG_WARN() << "Registry key '" << kValueName << "' with value '" << kUpdateUrl
                   << "' already exists in '" << settings.nativePath() << "'";
        return false;
    }
    if (!settings.isWritable()) {
        LOG_ERROR() << "Can't write to registry at " << settings.nativePath();
        return false;
    }
    settings.setValue(kValueName, kUpdateUrl);
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        LOG_ERROR() << "Error (" << int(settings.status()) << ") while writing setting '"
                    << kValueName << "' to '" << settings.fileName() << "'.";
        return false;
    }
    return writeExtensionFile(id);
}

bool PluginUtils::UnregisterPlugin(const QString &id)
{
    if (!IsRegistered(id))
        return true;
    const QString keyPath = kExtensionsPath + id;
    desktop::RegistrySettings settings(QStringLiteral("HKEY_CURRENT_USER"));
    settings.remove(keyPath);
    settings.sync();
    bool result = true;
    if (settings.status() != QSettings::NoError) {
        LOG_ERROR() << "Error (" << int(settings.status()) << ") while removing setting '"
                    << keyPath << "' from '" << settings.fileName() << "'.";
        result = false;
    }
    return removeExtensionFile(id) && result;
}

} // namespace common::chrome
