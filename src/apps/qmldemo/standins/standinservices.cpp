#include "standins/standinservices.h"

#include "qmlapp/typeregistry.h"

namespace standins {

void Tracker::sendEvent(const QString &category, const QString &action)
{
    m_events.append(category + QLatin1Char('/') + action);
}

void registerTypes(Tracker *tracker, UiGlue *glue)
{
    QmlApp::registerSharedSingleton<Tracker>("Kavro.Utils", "Tracker", tracker);
    QmlApp::registerSharedSingleton<UiGlue>("Kavro.Glue", "UiGlue", glue);
}

} // namespace standins
