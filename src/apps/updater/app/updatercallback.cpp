/*
 * Stops the installation's watchdog before files are replaced, first by looking for its process
 * and then by its marker. Each step starts the watchdog program again with "--kill" and waits for
 * the running one. The marker has the last word on whether installation may go on.
 */
#include "app/updatercallback.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include "app/instancemarker.h"
#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "ksgui/app/application.h"

KS_LOG_CATEGORY("updater.app")

namespace ks::updater {

namespace {

const QString kWatchdogName = QStringLiteral("kswatchdog");
const QString kKillOption = QStringLiteral("--kill");

QString WatchdogFolder(const QString &localPackagePath)
{
    return common::app::Application::ApplicationDirPath(kWatchdogName,
        common::app::Application::NamedApplication, localPackagePath + QDir::separator(),
        common::app::Application::CallingApplication);
}

} // namespace

UpdaterCallback::UpdaterCallback(const QString &dataPath)
    : UpdaterCallback(dataPath, Timing())
{
}

UpdaterCallback::UpdaterCallback(const QString &dataPath, const Timing &timing)
    : m_dataPath(dataPath)
    , m_timing(timing)
{
}

QString UpdaterCallback::WatchdogPath(const QString &localPackagePath)
{
    return QDir::toNativeSeparators(
        QDir::cleanPath(WatchdogFolder(localPackagePath) + QDir::separator() + kWatchdogName));
}

int UpdaterCallback::BeforeInstall(const QString &, const QString &localPackagePath)
{
    LOG_DEBUG() << "Preparing for installation...";
    return WaitWatchdog(localPackagePath) ? 0 : WatchdogStillRunning;
}

bool UpdaterCallback::WaitWatchdog(const QString &localPackagePath) const
{
    const QString folder = WatchdogFolder(localPackagePath);
    const QString watchdog = WatchdogPath(localPackagePath);
    // Without the program there is nothing to ask to quit, so the installation goes on and the
    // marker is not tested.
    if (!QFileInfo::exists(watchdog)) {
        LOG_DEBUG() << "Watchdog executable '" << watchdog << "' doesn't exists!";
        return true;
    }
    if (common::Shell::ProcessExists(watchdog)) {
        LOG_DEBUG() << "Watchdog process '" << watchdog << "' is running.";
        if (!common::Shell::ProcessStartDetached(watchdog, { kKillOption }, folder)) {
            LOG_CRIT() << "Failed to kill watchdog process '" << watchdog << "'!";
            return false;
        }
        // No result comes back from this wait. Whether it ended or ran out of rounds, the marker
        // test below decides.
        StopByProcess(watchdog, folder);
    }
    if (InstanceMarker(InstanceMarker::Kind::Watchdog).IsHeld())
        return StopByMarker(watchdog, folder);
    LOG_DEBUG() << "Process '" << watchdog << "' is not started!";
    return true;
}

// With the default timing this takes at most about 40 x (200 + 50) ms, or 10 seconds, plus the
// closing pause.
void UpdaterCallback::StopByProcess(const QString &watchdog, const QString &) const
{
    LOG_DEBUG() << "Waitnig watchdog process '" << watchdog << "' for finish!";
    bool ended = false;
    for (int round = 0; round < m_timing.processRounds && !ended; ++round) {
        if (common::Shell::ProcessWait(watchdog, m_timing.processWaitMs) == 0) {
            LOG_DEBUG() << "Watchdog process '" << watchdog << "' successfuly finished!";
            ended = true;
        } else {
            QThread::msleep(m_timing.sleepMs);
        }
    }
    if (!ended)
        LOG_ERROR() << "Waitnig watchdog process '" << watchdog << "' failed!";
    Pause();
}

// Each attempt sends a new request and then tests the marker up to 40 times, 50 ms apart, so the
// defaults give 5 x 2 seconds in all. A request that cannot be started uses up its attempt without
// waiting.
bool UpdaterCallback::StopByMarker(const QString &watchdog, const QString &folder) const
{
    const QString dataArgument =
        QStringLiteral("--datapath=\"%1\"").arg(QDir::toNativeSeparators(m_dataPath));
    for (int attempt = 0; attempt < m_timing.stopAttempts; ++attempt) {
        if (!common::Shell::ProcessStartDetached(watchdog, { kKillOption, dataArgument }, folder)) {
            LOG_CRIT() << "Failed to kill watchdog process '" << watchdog << "' attempt='"
                       << attempt << "'!";
            continue;
        }
        LOG_DEBUG() << "Waiting watchdog process '" << watchdog << "' for finish!";
        for (int test = 0; test < m_timing.markerTests; ++test) {
            // A temporary marker object is used for each test and IsHeld takes nothing, so the
            // waiting itself does not keep the marker alive.
            if (!InstanceMarker(InstanceMarker::Kind::Watchdog).IsHeld()) {
                LOG_DEBUG() << "Watchdog process '" << watchdog << "' successfuly finished!";
                Pause();
                return true;
            }
            QThread::msleep(m_timing.sleepMs);
        }
    }
    LOG_ERROR() << "Waiting watchdog process '" << watchdog << "' failed!";
    return false;
}

void UpdaterCallback::Pause() const
{
    LOG_DEBUG() << "Pause before exit from callback...";
    QThread::msleep(m_timing.pauseMs);
}

} // namespace ks::updater
