#pragma once

#include <QtCore/QString>

#include "ksupdater/iappcallback.h"

namespace ks::updater {

/// The updater's preparation before the engine replaces the installed files: a running
/// watchdog of the installation is asked to quit and waited for. Runs on the engine's
/// callback thread; touches no GUI and no shared state.
class UpdaterCallback : public ::updater::IAppCallback
{
public:
    static constexpr int WatchdogStillRunning = 600800;

    /// Waiting rounds and pauses; the defaults are the program's.
    struct Timing
    {
        int processRounds = 40;
        int processWaitMs = 200;
        int sleepMs = 50;
        int pauseMs = 1000;
        int stopAttempts = 5;
        int markerTests = 40;
    };

    explicit UpdaterCallback(const QString &dataPath);
    UpdaterCallback(const QString &dataPath, const Timing &timing);

    /// 0 to go on, WatchdogStillRunning when the watchdog would not stop.
    int BeforeInstall(const QString &downloadPath, const QString &localPackagePath) override;

    /// The watchdog program of an installation.
    static QString WatchdogPath(const QString &localPackagePath);

private:
    bool WaitWatchdog(const QString &localPackagePath) const;
    void StopByProcess(const QString &watchdog, const QString &folder) const;
    bool StopByMarker(const QString &watchdog, const QString &folder) const;
    void Pause() const;

    QString m_dataPath;
    Timing m_timing;
};

} // namespace ks::updater
