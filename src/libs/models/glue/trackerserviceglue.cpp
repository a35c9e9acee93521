/*
 * Stores the glue weakly for create to hand to QML, and turns the page's quit notice into
 * appAboutToQuit for whoever is connected.
 */
#include "models/glue/trackerserviceglue.h"

#include <QtCore/QPointer>

#include "models/glue/qmlinstance.h"

namespace Glue {

namespace {
QPointer<TrackerServiceGlue> g_trackerService;
}

TrackerServiceGlue *TrackerServiceGlue::create(QQmlEngine *, QJSEngine *)
{
    return HandOut(g_trackerService, "TrackerServiceGlue");
}

void TrackerServiceGlue::provideToQml(TrackerServiceGlue *glue)
{
    g_trackerService = glue;
}

void TrackerServiceGlue::notifyServiceAboutQuiting()
{
    emit appAboutToQuit();
}

} // namespace Glue
