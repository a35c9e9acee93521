#include "settings/config/logconfig.h"

#include "settings/config/configfilename.h"

LogConfig::LogConfig(QObject *parent)
    : ConfigSection(parent)
{
}

QString LogConfig::level() const
{
    return value(QStringLiteral("level")).toString();
}

int LogConfig::maxSizeMb() const
{
    return qBound(1, value(QStringLiteral("maxSizeMb")).toInt(), 1024);
}

bool LogConfig::position() const
{
    return value(QStringLiteral("position"), false).toBool();
}

QString LogConfig::config() const
{
    return value(QStringLiteral("config")).toString();
}

QString LogConfig::fileName() const
{
    return value(QStringLiteral("fileName"), QStringLiteral("kavro-solvek.log")).toString();
}

QString LogConfig::format() const
{
    return value(QStringLiteral("format")).toString();
}

QString LogConfig::defaultCategory() const
{
    return value(QStringLiteral("defaultCategory"), QStringLiteral("QT")).toString();
}

void LogConfig::setFileName(const QString &name)
{
    configfilename::store(d_ptr, "fileName", name);
}
