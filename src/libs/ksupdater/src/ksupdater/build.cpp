#include "ksupdater/build.h"

#include <QtCore/QSysInfo>

#include "common/shell/shell.h"

namespace updater {

QString Build::OSName()
{
    return QStringLiteral("linux");
}

QString Build::OSVersion()
{
    return QSysInfo::productVersion();
}

QString Build::Platform()
{
    return common::Shell::Is64BitSystem() ? QStringLiteral("x64") : QStringLiteral("x86");
}

} // namespace updater
