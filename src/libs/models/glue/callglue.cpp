#include "models/glue/callglue.h"

#include "models/glue/qmlinstance.h"

namespace Glue {

namespace {
QPointer<CallGlue> g_qml;
}

CallGlue *CallGlue::create(QQmlEngine *, QJSEngine *)
{
    return HandOut(g_qml, "CallGlue");
}

void CallGlue::provideToQml(CallGlue *glue)
{
    g_qml = glue;
}

} // namespace Glue
