#include "settings/config/build.h"

Build::Build(QObject *parent)
    : QObject(parent)
{
}

bool Build::isDebug() const
{
    return buildType() == Debug;
}

bool Build::isRelease() const
{
    return buildType() == Release;
}

Build::BuildType Build::buildType() const
{
#ifdef QT_NO_DEBUG
    return Release;
#else
    return Debug;
#endif
}

QString Build::version() const
{
    return QStringLiteral("5.15.1");
}

QString Build::longVersion() const
{
    return QStringLiteral("5.15.1");
}

QString Build::shortVersion() const
{
    return QStringLiteral("5.15");
}

QString Build::applicationName() const
{
    return QStringLiteral("Z.EROROV");
}
