/*
 * Hands the shared links model its environment, built from services set directly or taken from the
 * context.
 */
#include "services/qmlsharedlinksmodel.h"

#include "services/callservices.h"
#include "services/qmlsharedfilesmodel.h"

namespace QmlApp {

QmlSharedLinksModel::QmlSharedLinksModel(QObject *parent)
    : Models::SharedLinksModel(parent)
{
}

void QmlSharedLinksModel::attachContext(const ClientContext *context)
{
    if (!m_services)
        setServices(callsOf(context));
}

void QmlSharedLinksModel::setServices(CallServices *services)
{
    m_services = services;
    // Null services leave the environment as it was.
    if (services)
        setEnvironment(SharedListEnvironment(services));
}

} // namespace QmlApp
