#include "desktop/registry.h"

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QStandardPaths>

namespace desktop {

namespace {

struct RegistryState
{
    QMutex mutex;
    QString filePath;
    // Predefined key name -> resolved path of the key it stands for now.
    QHash<QString, QString> redirections;
};

RegistryState &state()
{
    static RegistryState instance;
    return instance;
}

QStringList splitPath(const QString &keyPath)
{
    QString path = keyPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace

QString Registry::DefaultValueName()
{
    return QStringLiteral("Default");
}

QString Registry::FilePath()
{
    {
        RegistryState &s = state();
        QMutexLocker lock(&s.mutex);
        if (!s.filePath.isEmpty())
            return s.filePath;
    }
    const QString fromEnvironment = qEnvironmentVariable("KS_REGISTRY_FILE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // Read every time: the config folder follows XDG_CONFIG_HOME as it is now.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/kavro-solvek/registry.ini");
}

void Registry::SetFilePath(const QString &path)
{
    RegistryState &s = state();
    QMutexLocker lock(&s.mutex);
    s.filePath = path;
}

QStringList Registry::PredefinedKeys()
{
    return { QStringLiteral("HKEY_CLASSES_ROOT"), QStringLiteral("HKEY_CURRENT_USER"),
        QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("HKEY_USERS"),
        QStringLiteral("HKEY_PERFORMANCE_DATA"), QStringLiteral("HKEY_PERFORMANCE_TEXT"),
        QStringLiteral("HKEY_PERFORMANCE_NLSTEXT"), QStringLiteral("HKEY_CURRENT_CONFIG"),
        QStringLiteral("HKEY_DYN_DATA"), QStringLiteral("HKEY_CURRENT_USER_LOCAL_SETTINGS") };
}

bool Registry::IsPredefinedKey(const QString &name)
{
    return PredefinedKeys().contains(name);
}

QString Registry::NativePath(const QString &keyPath)
{
    return splitPath(keyPath).join(QLatin1Char('\\'));
}

QString Registry::ResolvedPath(const QString &keyPath)
{
    QStringList parts = splitPath(keyPath);
    if (!parts.isEmpty()) {
        RegistryState &s = state();
        QMutexLocker lock(&s.mutex);
        const auto it = s.redirections.constFind(parts.first());
        if (it != s.redirections.constEnd())
            parts.replace(0, it.value());
    }
    return parts.join(QLatin1Char('/'));
}

long Registry::OverridePredefinedKey(const QString &predefinedKey, const QString &targetPath)
{
    if (!IsPredefinedKey(predefinedKey))
        return InvalidKeyError;
    // Like an opened key handle, the target stays where it pointed when it was given.
    const QString target = ResolvedPath(targetPath);
    RegistryState &s = state();
    QMutexLocker lock(&s.mutex);
    s.redirections.insert(predefinedKey, target);
    return 0;
}

void Registry::RestorePredefinedKey(const QString &predefinedKey)
{
    RegistryState &s = state();
    QMutexLocker lock(&s.mutex);
    s.redirections.remove(predefinedKey);
}

} // namespace desktop
