/*
 * Remembers the call glue given to provideToQml, without owning it, for QML's factory to hand out.
 */
#include "models/glue/callglue.h"

#include "models/glue/qmlinstance.h"

namespace Glue {

namespace {
QPointer<CallGlue> g_call;
}

CallGlue *CallGlue::create(QQmlEngine *, QJSEngine *)
{
    return HandOut(g_call, "CallGlue");
}

void CallGlue::provideToQml(CallGlue *glue)
{
    g_call = glue;
}

} // namespace Glue
