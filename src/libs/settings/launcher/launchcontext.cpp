#include "settings/launcher/launchcontext.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QtGlobal>

#include "settings/appsettings/appsettings.h"
#include "settings/config/config.h"
#include "settings/network/network.h"

namespace {

LaunchContext *g_current = nullptr;

} // namespace

LaunchContext::LaunchContext(Launcher *launcher)
    : m_launcher(launcher)
{
    if (!m_launcher)
        qFatal("LaunchContext: no launcher");
}

LaunchContext::~LaunchContext()
{
    clear();
}

LaunchContext *LaunchContext::current()
{
    return g_current;
}

void LaunchContext::setCurrent(LaunchContext *context)
{
    g_current = context;
}

void LaunchContext::setConfig(Config *config)
{
    m_config.reset(config);
}

void LaunchContext::setApplication(QCoreApplication *application)
{
    m_application.reset(application);
}

void LaunchContext::setAppSettings(AppSettings *settings)
{
    m_appSettings.reset(settings);
}

void LaunchContext::setNetwork(Network *network)
{
    m_network.reset(network);
}

void LaunchContext::setParser(QCommandLineParser *parser)
{
    m_parser.reset(parser);
}

void LaunchContext::clear()
{
    m_parser.reset();
    m_network.reset();
    m_appSettings.reset();
    m_application.reset();
    m_config.reset();
}
