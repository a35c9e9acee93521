/*
 * Restarts the application through a function supplied at construction, and keeps a guarded
 * pointer to the glue given to provideToQml for QML's factory.
 */
#include "models/glue/monitorglue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#include "models/glue/qmlinstance.h"

namespace Glue {

namespace {
QPointer<MonitorGlue> g_monitorGlue;
}

MonitorGlue::MonitorGlue(Restart restart, QObject *parent)
    : QObject(parent)
    , m_restart(std::move(restart))
{
}

MonitorGlue *MonitorGlue::create(QQmlEngine *, QJSEngine *)
{
    return HandOut(g_monitorGlue, "MonitorGlue");
}

void MonitorGlue::provideToQml(MonitorGlue *glue)
{
    g_monitorGlue = glue;
}

void MonitorGlue::restart()
{
    // The argument list normally begins with the program itself, so the restart function receives
    // that along with the options.
    if (m_restart)
        m_restart(QCoreApplication::arguments());
}

} // namespace Glue
