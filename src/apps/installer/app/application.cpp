#include "app/application.h"

#include <QtCore/QCommandLineParser>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>

#include "app/options.h"
#include "common/logger/logger.h"
#include "core/installer.h"
#include "core/product.h"
#include "gui/closequestion.h"
#include "gui/installerwidget.h"
#include "ksdiagnost/diagnost.h"
#include "ksgui/focus/focusdrawingproxystyle.h"
#include "kstrackerhost/serviceendpoint.h"
#include "settings/config/config.h"
#include "settings/launcher/launcher.h"
#include "silent/silentassistant.h"
#include "tracker/implementer.h"
#include "tracker/observer.h"

KS_LOG_CATEGORY("installer.app")

namespace ks::installer {

namespace {

constexpr int kMessageTimeoutMs = 5000;
constexpr int kTrackerFinishMs = 2000;

QString ApplicationId()
{
    const Config *config = Launcher::config();
    return config && config->installer() ? config->installer()->appId() : QString();
}

bool IsSet(const char *option)
{
    const QCommandLineParser *parser = Launcher::parser();
    return parser && parser->isSet(QLatin1String(option));
}

} // namespace

Application::Application(int &argc, char **argv)
    : common::app::Application(ApplicationId(), argc, argv)
{
    LOG_DEBUG() << "application dir: '" << applicationDirPath() << "'.";
    // The proxy password given on the command line never reaches the log.
    LOG_DEBUG() << "command line arguments = '"
                << LoggableArguments(arguments()).join(QLatin1Char(' ')) << "'";
    setQuitOnLastWindowClosed(false);
    setStyle(new common::gui::ext::FocusDrawingProxyStyle(QStyleFactory::create(style()->name())));
    InitializeStyles(GetStylesFilenames());
    InitializeIcon(QStringLiteral(":/icon/logo.ico"));
}

Application::~Application()
{
    delete m_window.data();
    m_observer.reset();
    m_engine.reset();
}

QString Application::GetLangFilePrefix() const
{
    return QStringLiteral("installer_");
}

int Application::run()
{
    if (IsSet("kill"))
        return KillApplication();
    ActivateApplication();
    if (!WaitForClose(kMessageTimeoutMs)) {
        LOG_NOTICE() << "Already running!";
        return -1;
    }
    m_implementer = std::make_unique<tracker::Implementer>(Launcher::networkAccessManager(),
        Launcher::appSettings(), product::AnalyticsApiKey(),
        trackerhost::ServiceEndpoint::FromBuild(), diagnost::Diagnost::CreateSystemInfo());
    m_observer = std::make_unique<tracker::Observer>(m_implementer.get());
    connect(m_observer.get(), &tracker::Observer::finished, this, &Application::OnTrackerFinished);

    auto *installer = new Installer();
    installer->SetCloseQuestion(&gui::AskToCloseApplications);
    m_engine = QSharedPointer<IInstaller>(installer);
    const bool silent = IsSet("silent");
    if (m_engine) {
        if (const QCommandLineParser *parser = Launcher::parser())
            ApplyOptions(*m_engine, *parser);
        if (silent)
            ApplySilentLanguage();
    } else {
        LOG_CRIT() << "Can't create installer instance!";
    }
    m_observer->SetInstaller(m_engine);

    if (silent) {
        new SilentAssistant(
            m_engine, [this](int code) { Quit(code); }, this);
    } else {
        auto *window = new gui::InstallerWidget(m_engine, [this](int code) { Quit(code); });
        m_window = window;
        setActivationWindow(window);
        if (m_engine) {
            connect(this, &Application::quitting, m_engine.get(), &IInstaller::Finish);
            connect(m_engine.get(), &IInstaller::abort, this, &Application::OnAbort);
        }
    }
    return common::app::Application::run();
}

void Application::ApplySilentLanguage()
{
    const QCommandLineParser *parser = Launcher::parser();
    const QString language = parser ? parser->value(QStringLiteral("language")) : QString();
    if (language.isEmpty())
        return;
    SetLocale(QLocale(language));
    m_engine->SetLocale(GetLocale());
}

void Application::Quit(int exitCode)
{
    if (m_finishing)
        return;
    m_exitCode = exitCode;
    m_finishing = true;
    m_observer->Finish(kTrackerFinishMs);
}

void Application::OnAbort()
{
    if (m_finishing)
        return;
    m_exitCode = 0;
    m_finishing = true;
    m_observer->Finish(kTrackerFinishMs);
}

void Application::OnTrackerFinished()
{
    Q_EMIT quitting();
    if (m_exitCode != 0)
        QCoreApplication::exit(m_exitCode);
    else
        QCoreApplication::quit();
}

} // namespace ks::installer
