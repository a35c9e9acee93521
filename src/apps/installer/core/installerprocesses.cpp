// The engine's stopping of running clients, updaters and watchdogs (worker thread).
#include "core/installer.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "core/instancemarkers.h"
#include "core/texts.h"

KS_LOG_CATEGORY("installer.core")

namespace ks::installer {

using texts::Tr;

namespace {
constexpr int kClientChecksBeforeAsking = 30;
constexpr int kWatchdogWaits = 40;
constexpr int kWatchdogKillAttempts = 5;
} // namespace

QString Installer::DataPathArgument() const
{
    return QStringLiteral("--datapath=\"%1\"").arg(QDir::toNativeSeparators(TargetDataPath()));
}

bool Installer::StopRunnedProcesses()
{
    SetStatus(Tr("Проверка запущенных приложений..."));
    for (int i = 0;;) {
        const ClientLock::Result lock = m_clientLock ? m_clientLock->TryLock() : ClientLock::Failed;
        if (lock == ClientLock::Failed) {
            LOG_CRIT() << "Failed to lock!";
            Q_EMIT failed(2, texts::CriticalError());
            return false;
        }
        if (lock == ClientLock::Locked) {
            if (WaitWatchdogApp())
                return true;
            Q_EMIT failed(-1, texts::RebootAndRetry());
            return false;
        }
        SetStatus(Tr("Ожидание завершения работы приложений..."));
        if (m_mode == ModeUninstall) {
            if (i == 0 || i == 10) {
                LOG_DEBUG() << "Trying to kill applications, counter=" << i;
                KillApplications();
            }
            if (i < kClientChecksBeforeAsking) {
                QThread::msleep(m_timing.clientCheckMs);
                ++i;
                continue;
            }
        }
        // Nobody can answer a question in a silent run.
        if (m_silentMode) {
            Q_EMIT failed(2, QStringLiteral("Application is runned..."));
            return false;
        }
        int answer = 0;
        Q_EMIT askForCloseApplications(&answer);
        if (answer == 0) {
            Q_EMIT abort();
            return false;
        }
        ++i;
    }
}

void Installer::OnAskForCloseApplications(int *result)
{
    *result = m_closeQuestion ? m_closeQuestion(ApplicationName()) : 0;
}

void Installer::KillApplications()
{
    LOG_DEBUG() << "Killing running processes...";
    const QStringList arguments { QStringLiteral("--kill"), DataPathArgument() };
    StartProcess(ClientExecutable(), arguments);
    StartProcess(UpdaterExecutable(), arguments);
}

bool Installer::KillWatchdogApp(const QString &path)
{
    LOG_DEBUG() << "Killing watchdog process '" << path << "'...";
    return StartProcess(path, { QStringLiteral("--kill"), DataPathArgument() });
}

bool Installer::WaitWatchdogApp()
{
    const QString path = WatchdogExecutable();
    if (!QFileInfo::exists(path)) {
        LOG_DEBUG() << "Watchdog executable '" << path << "' doesn't exists!";
        return true;
    }
    if (common::Shell::ProcessExists(path)) {
        LOG_DEBUG() << "Watchdog process '" << path << "' detected!";
        SetStatus(Tr("Ожидание завершения работы приложений..."));
        if (!KillWatchdogApp(path)) {
            LOG_CRIT() << "Failed to kill watchdog process '" << path << "'!";
            return false;
        }
        LOG_DEBUG() << "Waitnig watchdog process '" << path << "' for finish!";
        bool ended = false;
        for (int wait = 0; wait < kWatchdogWaits && !ended; ++wait) {
            ended = common::Shell::ProcessWait(path, 200) == 0;
            if (!ended)
                QThread::msleep(m_timing.watchdogCheckMs);
        }
        if (ended)
            LOG_DEBUG() << "Watchdog process '" << path << "' successfuly finished!";
        else
            LOG_ERROR() << "Waitnig watchdog process '" << path << "' failed!";
    } else {
        LOG_DEBUG() << "Process '" << path << "' is not started!";
    }
    if (!InstanceMarkers::IsWatchdogRunning()) {
        LOG_DEBUG() << "Process '" << path << "' is not started!";
        return true;
    }
    for (int attempt = 0; attempt < kWatchdogKillAttempts; ++attempt) {
        if (!KillWatchdogApp(path)) {
            LOG_CRIT() << "Failed to kill watchdog process '" << path << "' attempt='" << attempt
                       << "'!";
            continue;
        }
        LOG_DEBUG() << "Waiting watchdog process '" << path << "' for finish!";
        for (int check = 0; check < kWatchdogWaits; ++check) {
            if (!InstanceMarkers::IsWatchdogRunning()) {
                LOG_DEBUG() << "Watchdog process '" << path << "' successfuly finished!";
                LOG_DEBUG() << "Pause before exit from callback...";
                QThread::msleep(m_timing.watchdogPauseMs);
                return true;
            }
            QThread::msleep(m_timing.watchdogCheckMs);
        }
    }
    LOG_ERROR() << "Waiting watchdog process '" << path << "' failed!";
    return false;
}

} // namespace ks::installer
