#include "desktop/registrysettings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "desktop/registry.h"

namespace desktop {

namespace {

// The file made before the settings first write it: QSettings checks a missing file by
// creating and removing it, and a second program doing the same at that moment finds the
// file gone under it and fails its write with an access error.
QString ExistingFilePath()
{
    const QString path = Registry::FilePath();
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // ReadWrite creates a missing file and leaves one another program just made as it is.
        if (file.open(QIODevice::ReadWrite))
            file.close();
    }
    return path;
}

} // namespace

RegistrySettings::RegistrySettings(const QString &keyPath, QObject *parent)
    : QSettings(ExistingFilePath(), QSettings::IniFormat, parent)
    , m_nativePath(Registry::NativePath(keyPath))
    , m_valid(Registry::IsPredefinedKey(m_nativePath.section(QLatin1Char('\\'), 0, 0)))
{
    beginGroup(Registry::ResolvedPath(keyPath));
}

QVariant RegistrySettings::defaultValue() const
{
    return value(Registry::DefaultValueName());
}

void RegistrySettings::setDefaultValue(const QVariant &value)
{
    setValue(Registry::DefaultValueName(), value);
}

} // namespace desktop
