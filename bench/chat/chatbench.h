#pragma once

// What the chat benchmarks share: timing, the plain models' reference figures measured once
// per program, the ratio counter and the bracketing of a signal's slots.

#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QObject>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace chatbench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The plain models' times (seconds) by name, each measured once: the median of five runs.
inline double referenceSeconds(const char *name, const std::function<double()> &measure)
{
    static QHash<QByteArray, double> measured;
    const QByteArray key(name);
    if (!measured.contains(key)) {
        std::vector<double> runs;
        for (int i = 0; i < 5; ++i)
            runs.push_back(measure());
        std::sort(runs.begin(), runs.end());
        measured.insert(key, runs[2]);
    }
    return measured.value(key);
}

/// The model's mean time per iteration over the plain model's, as the counter "ratio".
inline void reportRatio(benchmark::State &state, double total, double reference)
{
    state.counters["ratio"] =
        total / double(std::max<benchmark::IterationCount>(state.iterations(), 1)) / reference;
}

/// CPU time the calling thread has used (seconds): unlike the wall clock, it leaves out the
/// time other processes take on a loaded machine.
inline double threadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

/// Adds to total the CPU time the slots connected between open() and close() spend on sender's
/// signal in the thread that emits it: open() connects a slot that runs first, close() one that
/// runs last. The session's storage thread, on the same pinned core, is left out.
template<typename Sender, typename Signal>
struct SignalCost
{
    Sender *sender;
    Signal signal;
    double *total;
    double started = 0;
    QObject context;

    SignalCost(Sender *sender, Signal signal, double *total)
        : sender(sender)
        , signal(signal)
        , total(total)
    {
    }
    void open()
    {
        QObject::connect(sender, signal, &context, [this] { started = threadCpuSeconds(); });
    }
    void close()
    {
        QObject::connect(
            sender, signal, &context, [this] { *total += threadCpuSeconds() - started; });
    }
};

/// The median of some measurements (0 for none).
inline double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace chatbench
