#include "models/glue/utilityglue.h"

#include <QtCore/QPointer>

#include "models/glue/qmlinstance.h"

namespace Glue {

namespace {
QPointer<UtilityGlue> g_utilityGlue;
}

UtilityGlue *UtilityGlue::create(QQmlEngine *, QJSEngine *)
{
    return HandOut(g_utilityGlue, "UtilityGlue");
}

void UtilityGlue::provideToQml(UtilityGlue *glue)
{
    g_utilityGlue = glue;
}

} // namespace Glue
