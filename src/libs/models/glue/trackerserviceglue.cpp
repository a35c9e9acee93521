#include "models/glue/trackerserviceglue.h"

#include <QtCore/QPointer>

#include "models/glue/qmlinstance.h"

namespace Glue {

namespace {
QPointer<TrackerServiceGlue> g_qml;
}

TrackerServiceGlue *TrackerServiceGlue::create(QQmlEngine *, QJSEngine *)
{
    return HandOut(g_qml, "TrackerServiceGlue");
}

void TrackerServiceGlue::provideToQml(TrackerServiceGlue *glue)
{
    g_qml = glue;
}

void TrackerServiceGlue::notifyServiceAboutQuiting()
{
    emit appAboutToQuit();
}

} // namespace Glue
