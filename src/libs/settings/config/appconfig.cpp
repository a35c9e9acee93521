#include "settings/config/appconfig.h"

#include "settings/config/configfilename.h"

AppConfig::AppConfig(QObject *parent)
    : ConfigSection(parent)
{
}

QString AppConfig::appId() const
{
    return value(QStringLiteral("appId")).toString();
}

QString AppConfig::logFileName() const
{
    return value(QStringLiteral("logFileName")).toString();
}

void AppConfig::setLogFileName(const QString &name)
{
    configfilename::store(d_ptr, "logFileName", name);
}
