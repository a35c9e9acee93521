#include "desktop/registrysettings.h"

#include "desktop/registry.h"

namespace desktop {

RegistrySettings::RegistrySettings(const QString &keyPath, QObject *parent)
    : QSettings(Registry::FilePath(), QSettings::IniFormat, parent)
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
