#include "desktop/specialfolders.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace desktop {

QString SpecialFolders::AppData()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString SpecialFolders::Config()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString SpecialFolders::Desktop()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString SpecialFolders::Applications()
{
    const QString data = AppData();
    return data.isEmpty() ? QString() : data + QStringLiteral("/applications");
}

QString SpecialFolders::Autostart()
{
    const QString config = Config();
    return config.isEmpty() ? QString() : config + QStringLiteral("/autostart");
}

QString SpecialFolders::Temp()
{
    return QDir::tempPath();
}

} // namespace desktop
