#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QString>

#include <memory>

#include <settings/kssettings_export.h>

/// Times one named step of a program's start and writes a line when it opens and when it
/// closes, indented by the nesting depth. Off unless the environment variable
/// "SOLVEK_LAUNCH_PROFILER" is true or 1. A step ends when its owning pointer lets it go.
class KSSETTINGS_EXPORT LaunchProfiler
{
public:
    using Step = std::unique_ptr<LaunchProfiler>;

    ~LaunchProfiler();
    LaunchProfiler(const LaunchProfiler &) = delete;
    LaunchProfiler &operator=(const LaunchProfiler &) = delete;

    /// Reads the environment variable; called once before the first step.
    static void initialize();
    static bool isEnabled();
    /// Opens a step; an empty pointer when profiling is off.
    static Step start(const QString &name);

private:
    explicit LaunchProfiler(const QString &name);

    QString m_name;
    QElapsedTimer m_timer;
    int m_depth = 0;
};
