/*
 * Keeps a watchdog process running beside the client and logs what happens when the client
 * crashes. The constructor sets up crash dumps, starts the watchdog and only then creates the
 * exception handler, which receives this object as its callback. Through the callbacks this class
 * decides whether another connection attempt is made, starts a lost watchdog again within a limit,
 * and records the exception and the dump. m_watchdogStarted links these parts: while it is false,
 * no attempt is allowed.
 */
#include "libks/app/crashhandlercallback.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>

#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "ksdiagnost/crashdump.h"
#include "ksdiagnost/diagnost.h"
#include "ksidentity/identity.h"

KS_LOG_CATEGORY("libks.crash");

namespace ks {

namespace {

constexpr qint32 MaxConnectionAttempts = 100;
// A watchdog still quitting makes the one just started leave as "already running": the
// program is started again every so many attempts.
constexpr qint32 RelaunchEveryAttempts = 30;
// A watchdog that keeps dying is not started forever.
constexpr int MaxRestarts = 5;

} // namespace

CrashHandlerCallback::CrashHandlerCallback(const Settings &settings)
    : m_settings(settings)
{
    // An empty folder means no dumps are set up here, and a failure is only logged, so the client
    // starts either way.
    if (!m_settings.dumpFolder.isEmpty() && !diagnost::CrashDump::Install(m_settings.dumpFolder))
        LOG_ERROR() << "Crash dumps cannot be written to " << m_settings.dumpFolder;
    // Must be settled before the handler exists, because ConnectingToServer turns down every
    // attempt while this is false.
    m_watchdogStarted = RunCrashGenerationServer({});
    const QMap<QString, QString> client {
        { QStringLiteral("product"), QStringLiteral(KS_PRODUCT_NAME) },
        { QStringLiteral("company"), QStringLiteral(KS_COMPANY_NAME) },
        { QStringLiteral("version"), m_settings.version },
        { QStringLiteral("binary"), QFileInfo(QCoreApplication::applicationFilePath()).fileName() },
    };
    m_exceptionHandler = diagnost::Diagnost::CreateExceptionHandler(
        m_settings.serverName, m_settings.logsFolder, client, this);
}

CrashHandlerCallback::~CrashHandlerCallback() = default;

bool CrashHandlerCallback::RunCrashGenerationServer(const QStringList &arguments)
{
    LOG_INFO() << "Starting watchdog process...";
    const QString folder = QDir::cleanPath(m_settings.programFolder);
    QStringList all = arguments;
    all << QStringLiteral("--datapath=\"%1\"").arg(QDir::toNativeSeparators(m_settings.dataFolder));
    // The program folder is also the working folder. True tells only that the start succeeded; the
    // connection is reported separately through ConnectedToServer.
    if (!common::Shell::ProcessStartDetached(folder + QStringLiteral("/kswatchdog"), all, folder)) {
        LOG_ERROR() << "Failed to start watchdog process!";
        return false;
    }
    return true;
}

void CrashHandlerCallback::SendReport(const QStringList &arguments)
{
    // Starts the watchdog program once more with an extra switch. The result does not touch
    // m_watchdogStarted, so a report that fails to start leaves the connection attempts alone.
    RunCrashGenerationServer(QStringList(arguments) << QStringLiteral("--report"));
}

void CrashHandlerCallback::SendCrashReport(const QStringList &arguments)
{
    RunCrashGenerationServer(QStringList(arguments) << QStringLiteral("--crashReport"));
}

bool CrashHandlerCallback::ConnectingToServer(qint32 attempt)
{
    // Attempts 0 to 99 may go ahead, and attempt 100 ends the series.
    if (!m_watchdogStarted || attempt >= MaxConnectionAttempts)
        return false;
    if (attempt % 10 == 0)
        LOG_INFO() << "Trying to connect to crash dump server...";
    // Starts the program again at attempts 30, 60 and 90; attempt 0 is left out because a start
    // has just been made. The result is ignored, so a failed start here does not end the series.
    if (attempt > 0 && attempt % RelaunchEveryAttempts == 0)
        RunCrashGenerationServer({});
    return true;
}

bool CrashHandlerCallback::ConnectionLost()
{
    m_connected = false;
    // The count covers the whole run, as a successful connection does not reset it. After five
    // restarts the next loss is final.
    if (m_restarts >= MaxRestarts) {
        LOG_ERROR()
            << "The watchdog went again; crashes of this run are reported at the next start";
        return false;
    }
    ++m_restarts;
    // Recovered, not a fault of this run: a watchdog of an earlier run may end (its X server
    // gone) just as this one connects to it; the new one takes this run's crashes.
    LOG_NOTICE() << "The watchdog went; starting it again";
    // A failed start returns false here and also makes ConnectingToServer refuse further attempts.
    m_watchdogStarted = RunCrashGenerationServer({});
    return m_watchdogStarted;
}

void CrashHandlerCallback::ConnectedToServer()
{
    m_connected = true;
    LOG_NOTICE() << "Connected to crash dump server!";
}

void CrashHandlerCallback::ConnectingToServerFailed()
{
    LOG_ERROR() << "Connection to crash dump server failed!";
}

bool CrashHandlerCallback::ExceptionFilter(void *exceptionInformation)
{
    // Only logs the exception; the answer is the same for every one.
    LOG_CRIT() << "ExceptionFilter()";
    Trace(exceptionInformation);
    return true;
}

bool CrashHandlerCallback::MiniDumpFinished(
    void *exceptionInformation, const QString &dumpFolder, const QString &dumpName, bool succeeded)
{
    const QString ending =
        succeeded ? QStringLiteral(" successfully.") : QStringLiteral("unsuccessfully.");
    LOG_CRIT() << QStringLiteral("Dump saved to file: '%1/%2'%3").arg(dumpFolder, dumpName, ending);
    // Has to come before the logger is removed below, or the trace would be lost.
    Trace(exceptionInformation);
    // Nothing after the dump may reach the log: the process is going down.
    common::logger::SetLogger(nullptr);
    return succeeded;
}

void CrashHandlerCallback::Trace(void *exceptionInformation)
{
    // Prints the pointer's own value in hexadecimal, 255 as "0xff", and never reads the memory
    // behind it, which may be damaged in a crashing process.
    LOG_CRIT() << "EXCEPTION >>>>>>\n"
               << QStringLiteral("0x%1").arg(quintptr(exceptionInformation), 0, 16);
    LOG_CRIT() << "<<<<<< EXCEPTION";
}

} // namespace ks
