/*
 * Answers whether updating is allowed and opens the product page, reading both settings and
 * services through a client context that arrives by constructor or from the page.
 */
#include "qmlapp/settings/aboutpagehandler.h"

#include "libks/webservices/weblinks.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/launchsettings.h"

namespace QmlApp {

AboutPageHandler::AboutPageHandler(QObject *parent)
    : QObject(parent)
{
}

void AboutPageHandler::beginWithContext(const ClientContext *context)
{
    m_context = context;
    attach();
}

AboutPageHandler::AboutPageHandler(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    attach();
}

// The context must be set first. Without application settings nothing is connected, and
// updaterAvailable answers false while they are absent.
void AboutPageHandler::attach()
{
    if (AppSettings *global = m_context->appSettings())
        connect(global->launch(), &LaunchSettings::allowUpdateChanged, this,
            &AboutPageHandler::updaterAvailableChanged);
}

bool AboutPageHandler::updaterAvailable() const
{
    AppSettings *global = m_context->appSettings();
    return global && global->launch()->allowUpdate();
}

void AboutPageHandler::infoAbout() const
{
    m_context->openUrl(QUrl(ks::links::ClientProductUrl()));
}

} // namespace QmlApp
