#include "settings/config/debugconfig.h"

DebugConfig::DebugConfig(QObject *parent)
    : ConfigSection(parent)
{
}

bool DebugConfig::enabled() const
{
    return value(QStringLiteral("enabled"), false).toBool();
}
