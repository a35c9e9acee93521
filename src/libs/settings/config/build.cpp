#include "settings/config/build.h"
#include "ksidentity/identity.h"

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
    return QStringLiteral(KS_CLIENT_VERSION);
}

QString Build::longVersion() const
{
    return QStringLiteral(KS_CLIENT_VERSION);
}

QString Build::shortVersion() const
{
    return QStringLiteral(KS_CLIENT_SHORT_VERSION);
}

QString Build::applicationName() const
{
    return QStringLiteral(KS_PRODUCT_NAME);
}
