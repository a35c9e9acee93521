/*
 * Keeps a weak pointer to the glue given by provideToQml, from which create answers the QML
 * engine.
 */
#include "models/glue/statusglue.h"

#include <QtCore/QPointer>

#include "models/glue/qmlinstance.h"

namespace Glue {

namespace {
QPointer<StatusGlue> g_statusGlue;
}

StatusGlue *StatusGlue::create(QQmlEngine *, QJSEngine *)
{
    return HandOut(g_statusGlue, "StatusGlue");
}

void StatusGlue::provideToQml(StatusGlue *glue)
{
    g_statusGlue = glue;
}

} // namespace Glue
