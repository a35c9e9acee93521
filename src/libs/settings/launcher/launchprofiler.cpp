#include "settings/launcher/launchprofiler.h"

#include <QtCore/QByteArray>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("settings.launcher");

namespace {

const char *const kVariable = "SOLVEK_LAUNCH_PROFILER";

bool g_enabled = false;
int g_depth = 0;

} // namespace

void LaunchProfiler::initialize()
{
    const QByteArray value = qgetenv(kVariable).toLower();
    bool isNumber = false;
    g_enabled = value == "true" || (value.toInt(&isNumber, 10) == 1 && isNumber);
}

bool LaunchProfiler::isEnabled()
{
    return g_enabled;
}

LaunchProfiler::Step LaunchProfiler::start(const QString &name)
{
    if (!g_enabled)
        return nullptr;
    return Step(new LaunchProfiler(name));
}

LaunchProfiler::LaunchProfiler(const QString &name)
    : m_name(name)
    , m_depth(++g_depth)
{
    LOG_DEBUG() << QString(m_depth, QLatin1Char('>')) << " Launch Profiler: " << m_name;
    m_timer.start();
}

LaunchProfiler::~LaunchProfiler()
{
    if (!g_enabled)
        return;
    LOG_DEBUG() << QString(m_depth, QLatin1Char('<')) << " Launch Profiler: " << m_name << " ["
                << m_timer.elapsed() << " msecs]";
    --g_depth;
}
