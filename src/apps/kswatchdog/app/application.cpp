/*
 * Runs the watchdog process from its command line to its exit. run() loads the configuration, then
 * either does a one-time job, hands the request to an instance that already runs, or starts the
 * crash server and enters the event loop. Requests from later starts arrive in OnMessageReceived()
 * and lead to the same report, crash event and clearing methods that run() uses. These methods
 * share m_config, so values from the command line or from messages have to be stored there before
 * a request acts on them. The loop ends when the server reports idle or after a request to clear
 * data.
 */
#include "app/application.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>

#include "app/analytics.h"
#include "app/constants.h"
#include "app/datacleaner.h"
#include "app/instancemarker.h"
#include "app/messages.h"
#include "app/reportstarter.h"
#include "common/logger/logger.h"
#include "gui/sendreport.h"
#include "ksdiagnost/crashenvelope.h"
#include "ksdiagnost/diagnost.h"
#include "ksdiagnost/icrashgenerationserver.h"
#include "ksgui/focus/focusdrawingproxystyle.h"
#include "settings/appsettings/appsettings.h"
#include "settings/config/config.h"
#include "settings/launcher/launcher.h"

KS_LOG_CATEGORY("kswatchdog.app");

// Defined at global scope because Q_INIT_RESOURCE cannot be used inside a namespace.
static void initWatchdogResources()
{
    Q_INIT_RESOURCE(kswatchdog_resources);
}

namespace ks::watchdog {

namespace {

constexpr int kMessageTimeoutMs = 5000;

// A free function, since it is called for the base class constructor, before any member of
// Application exists. Without a configuration or its watchdog part the id is empty.
QString WatchdogAppId()
{
    const ::Config *config = Launcher::config();
    return config && config->watchdog() ? config->watchdog()->appId() : QString();
}

// Without a parser, each option counts as not given.
bool IsSet(const char *option)
{
    const QCommandLineParser *parser = Launcher::parser();
    return parser && parser->isSet(QLatin1String(option));
}

} // namespace

// m_config is declared before m_analytics and m_reports and is therefore constructed first, which
// lets ReportStarter take it here. The callback sends its dialogs through OpenSendReport(), so
// they are recorded in m_dialogs.
Application::Application(int &argc, char **argv, TrackerFactory trackerFactory)
    : common::app::Application(WatchdogAppId(), argc, argv)
    , m_analytics(std::make_unique<Analytics>(
          std::move(trackerFactory), &diagnost::Diagnost::CreateSystemInfo))
    , m_reports(new ReportStarter(
          m_config,
          [this](const QSharedPointer<diagnost::ICrashGenerationServer> &server,
              const diagnost::IClientInfoPtr &client,
              diagnost::IReporter *report) { OpenSendReport(server, client, report); },
          this))
{
    initWatchdogResources();
    m_reports->SetLocaleRefresh([this]() { SetLocale(m_config.Locale()); });
    connect(this, &QCoreApplication::aboutToQuit, this, &Application::OnQuit);
}

// Defined here, where the types held by the unique_ptr members are complete. The dialogs have no
// parent widget to delete them, so this is done before the application base goes away; a dialog
// already closed and deleted leaves a null pointer, and deleting null does nothing.
Application::~Application()
{
    for (const QPointer<QWidget> &dialog : std::as_const(m_dialogs))
        delete dialog.data();
}

QString Application::GetLangFilePrefix() const
{
    return QStringLiteral("kswatchdog_");
}

QString Application::ClientProgramPath()
{
    return QDir(applicationDirPath()).filePath(ClientProgramName());
}

// Returns 0 when a request was handed over, -1 when another instance runs and there is no request,
// -3 after clearing data, and otherwise the result of the kill step or of the event loop.
int Application::run()
{
    // Comes first because the locale, the restart values and the server limits used below are all
    // read from m_config.
    m_config.Load();
    m_analytics->Setup(
        Launcher::networkAccessManager(), AnalyticsApiKey(), Launcher::appSettings());
    LOG_DEBUG() << "application dir: '" << applicationDirPath() << "'.";
    LOG_DEBUG() << "command line arguments = '" << arguments().join(QLatin1Char(' ')) << "'";
    SetLocale(m_config.Locale());

    // Closing a report dialog, perhaps the only window, must not end the process while it still
    // serves the client.
    setQuitOnLastWindowClosed(false);
    setStyle(new common::gui::ext::FocusDrawingProxyStyle(QStyleFactory::create(style()->name())));
    InitializeStyles(GetStylesFilenames());
    InitializeIcon(QStringLiteral(":/icon/logo.ico"));

    // Both "kill" and "clearData" are handled before the isRunning() test, so this process carries
    // them out itself even when another watchdog runs.
    if (IsSet("kill"))
        return KillApplication();
    if (IsSet("clearData")) {
        HandleClearingData(
            m_config.restartAppFilePath(), m_config.restartAppDirPath(), m_config.restartAppArgs());
        return -3;
    }
    if (isRunning()) {
        if (IsSet("report"))
            return SendReport();
        if (IsSet("crashReport"))
            return SendCrashReport();
        LOG_NOTICE() << "Already running!";
        return -1;
    }

    // It reports to the client's services, so it trusts what the client trusts.
    Launcher::trustConfiguredAuthorities();
    StartServer();
    // The pointer is null only if the server could not be created; if just its start failed, the
    // object stays and is still used here and by m_reports.
    if (m_crashServer)
        m_crashServer->AsyncCleanUp();
    // Picks up dumps left in the folder from before this start, whatever options were given.
    SendCrashDumps();
    if (IsSet("designMode")) {
        setQuitOnLastWindowClosed(true);
        OpenSendReport(m_crashServer, diagnost::IClientInfoPtr(), nullptr);
    }
    if (IsSet("report"))
        MakeReport();
    if (IsSet("crashReport")) {
        SendAppCrashEvent();
        MakeReport();
    }

    m_instanceMarker =
        std::make_unique<InstanceMarker>(MarkerSemaphoreKey(), MarkerSharedMemoryKey());
    if (m_instanceMarker->Acquire())
        LOG_NOTICE() << "Watchdog is already running!";
    return common::app::Application::run();
}

int Application::SendReport()
{
    return SendRequest(Messages::Report(), "sendMessage(MSG_REPORT)");
}

int Application::SendCrashReport()
{
    return SendRequest(Messages::CrashReport(), "sendMessage(MSG_CRASH_REPORT)");
}

// The values go first and the request last: the receiver stores each value in its own
// configuration and starts the report as soon as the request arrives. In the other order the
// report would begin with the old values.
int Application::SendRequest(const QString &request, const char *logLine)
{
    LOG_DEBUG() << logLine;
    for (const QString &message : Messages::ValueMessages(m_config))
        sendMessage(message, kMessageTimeoutMs);
    sendMessage(request, kMessageTimeoutMs);
    return 0;
}

void Application::MakeReport()
{
    m_reports->MakeReport();
}

void Application::StartReport(const diagnost::IClientInfoPtr &client, const QString &archivePath)
{
    m_reports->StartReport(client, archivePath);
}

// Creates, configures and starts the crash server. A false result does not stop run(), which goes
// on to the reports and the event loop.
bool Application::StartServer()
{
    LOG_NOTICE() << "Staring crash generation server...";
    m_crashServer =
        diagnost::Diagnost::CreateCrashGenerationServer(Launcher::networkAccessManager(), id(),
            logsPath(), cachePath(), solvekSentryDatabasePath());
    if (!m_crashServer) {
        LOG_ERROR() << "Can't create crash generation server!";
        return false;
    }
    // The limits are applied before Start(), so the server never runs without them. They come from
    // Config::LoadServerSettings(), already bounded except for the retry count.
    m_crashServer->SetIdleTimeout(m_config.idleTimeout());
    m_crashServer->SetDumpsMaxCount(m_config.dumpsMax());
    m_crashServer->SetDumpsMaxSize(m_config.dumpsMaxSize());
    m_crashServer->SetArchivesMaxCount(m_config.archsMax());
    m_crashServer->SetArchivesMaxSize(m_config.archsMaxSize());
    m_crashServer->SetArchiveWildcards(m_config.archsFileMask());
    m_crashServer->SetAutoReport(m_config.autoReport());
    m_crashServer->SetAutoArchivate(true);
    m_crashServer->SetAutoSend(false);
    m_crashServer->SetDeleteFilesAfterSend(m_config.deleteAfterSend());
    m_crashServer->SetMaxSending(m_config.archsMaxSending());
    m_crashServer->SetSendingTimeout(m_config.archsTimeoutSending());
    // The configured count is signed and may be negative: -1 becomes 0 here, while a direct cast
    // to quint32 would give 4294967295.
    m_crashServer->RetryCount(quint32(qMax(0, m_config.archsRetryCount())));
    // Reports resent from the saved queue need the server and the headers of this run.
    m_crashServer->SetUrl(m_config.UploadUrl());
    m_crashServer->SetHeaders(m_reports->Headers());
    m_reports->SetCrashServer(m_crashServer);
    // Connected before Start(), so that an idle signal emitted during the start is not lost. The
    // client signals are connected only after a successful start.
    connect(m_crashServer.data(), &diagnost::ICrashGenerationServer::idle, this,
        &Application::OnCrashServerIdle);
    if (!m_crashServer->Start()) {
        LOG_ERROR() << "Can't start crash generation server!";
        return false;
    }
    LOG_NOTICE() << "Crash generation server started!";
    connect(m_crashServer.data(), &diagnost::ICrashGenerationServer::clientConnected, this,
        &Application::OnCrashServerClientConnected);
    connect(m_crashServer.data(), &diagnost::ICrashGenerationServer::clientExited, this,
        &Application::OnCrashServerClientExited);
    return true;
}

// Exact requests are compared first, then ApplyValue() both recognises and stores a value message,
// which is why its branch is empty. What nothing here recognises goes to the base class.
void Application::OnMessageReceived(const QString &msg)
{
    if (msg == Messages::CrashReport()) {
        if (m_crashServer)
            m_crashServer->AsyncCleanUp();
        SendCrashDumps();
        SendAppCrashEvent();
        MakeReport();
    } else if (msg == Messages::Report()) {
        MakeReport();
    } else if (Messages::ApplyValue(msg, m_config)) {
    } else if (Messages::IsClearData(msg)) {
        // ApplyClearData() has to run first, since it puts the restart values into m_config that
        // the next call reads.
        if (Messages::ApplyClearData(msg, m_config))
            HandleClearingData(m_config.restartAppFilePath(), m_config.restartAppDirPath(),
                m_config.restartAppArgs());
    } else {
        common::app::Application::OnMessageReceived(msg);
    }
}

void Application::HandleClearingData(const QString &restartFilePath, const QString &restartDirPath,
    const QStringList &restartArguments)
{
    DataCleaner::Clear(DataCleaner::Current(), common::logger::GetLogger());
    const QString client = ClientProgramPath();
    // The canonical path resolves links and "..", so two spellings of the same file compare equal.
    // It is empty for a file that does not exist, which is why an empty result is refused rather
    // than compared: two missing files would otherwise match.
    const QString requested = QFileInfo(restartFilePath).canonicalFilePath();
    if (restartFilePath.isEmpty()) {
        LOG_WARN() << "No program to restart after clearing data";
    } else if (requested.isEmpty() || requested != QFileInfo(client).canonicalFilePath()) {
        LOG_WARN() << "Restart of '" << restartFilePath
                   << "' refused: only the client program is started again";
    } else if (Launcher *launcher = Launcher::instance()) {
        // Starts the path worked out here, not the string from the request; only the arguments and
        // the working directory are taken over.
        launcher->runPostProcess(client, restartArguments, restartDirPath);
    }
    quit();
}

void Application::SendAppCrashEvent()
{
    m_analytics->SendAppCrashEvent();
}

void Application::OpenSendReport(const QSharedPointer<diagnost::ICrashGenerationServer> &server,
    const diagnost::IClientInfoPtr &client, diagnost::IReporter *report)
{
    // Drops the entries of dialogs deleted since the last call, so the list does not grow with
    // each report.
    m_dialogs.removeAll(nullptr);
    m_dialogs.append(
        new gui::SendReport(server, client, report, m_config, Launcher::appSettings(), nullptr));
}

void Application::OnCrashServerClientConnected(const diagnost::IClientInfoPtr &client)
{
    LOG_INFO() << "OnCrashServerClientConnected()";
    DumpClientInfo(client);
}

void Application::OnCrashServerClientExited(const diagnost::IClientInfoPtr &client)
{
    LOG_INFO() << "OnCrashServerClientExited()";
    DumpClientInfo(client);
    // A client that died of a crash left its dump before its connection closed.
    SendCrashDumps();
}

// The sender is made on first use and kept, so its `finished` signal is connected once and each
// result is logged once. A pass that found nothing to send logs nothing.
void Application::SendCrashDumps()
{
    if (!m_envelopes) {
        m_envelopes = new diagnost::CrashEnvelopeSender(
            Launcher::networkAccessManager(), solvekSentryDatabasePath(), this);
        connect(
            m_envelopes, &diagnost::CrashEnvelopeSender::finished, this, [](int sent, int failed) {
                if (sent + failed > 0)
                    LOG_NOTICE() << "Crash dumps sent: " << sent << ", kept: " << failed;
            });
    }
    m_envelopes->SendPending();
}

void Application::DumpClientInfo(const diagnost::IClientInfoPtr &client)
{
    LOG_INFO() << "Client Info:\n" << (client ? client->ToString() : QString());
}

void Application::OnCrashServerIdle()
{
    LOG_NOTICE() << "OnCrashServerIdle() - quit application!";
    // Set before quit(), because OnQuit() reads it on aboutToQuit to log whether idleness or
    // something else ended the program.
    m_quitOnIdle = true;
    quit();
}

void Application::OnQuit()
{
    LOG_NOTICE() << "OnQuit(): cause " << (m_quitOnIdle ? "IDLE." : "terminated.");
}

} // namespace ks::watchdog
