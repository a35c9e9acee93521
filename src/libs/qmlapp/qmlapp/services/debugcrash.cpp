/*
 * Ends the process on request from QML, and reads the launcher's configuration anew at each
 * request.
 */
#include "qmlapp/services/debugcrash.h"

#include <cstdlib>

#include "common/logger/logger.h"
#include "settings/config/config.h"
#include "settings/config/debugconfig.h"
#include "settings/launcher/launcher.h"

KS_LOG_CATEGORY("qmlapp.app");

namespace QmlApp {

Debug::Debug(QObject *parent)
    : QObject(parent)
{
}

bool Debug::CrashAllowed()
{
    // No configuration or no debug section counts as debugging off, so the crash is refused.
    const ::Config *config = Launcher::config();
    return config && config->debug() && config->debug()->enabled();
}

void Debug::appCrash()
{
    if (!CrashAllowed()) {
        LOG_WARN() << "Forced crash refused: debugging is off in the configuration";
        return;
    }
    LOG_CRIT() << "Forced crash from the debug console";
    std::abort();
}

} // namespace QmlApp
