#pragma once

// What the chat benchmarks share: timing, the plain models' reference figures measured once
// per program, the ratio counter and the bracketing of a signal's slots.

#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QObject>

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

/// Adds to total the time the slots connected between open() and close() spend on sender's
/// signal: open() connects a slot that runs first, close() one that runs last.
template<typename Sender, typename Signal>
struct SignalCost
{
    Sender *sender;
    Signal signal;
    double *total;
    Clock::time_point started;
    QObject context;

    SignalCost(Sender *sender, Signal signal, double *total)
        : sender(sender)
        , signal(signal)
        , total(total)
    {
    }
    void open()
    {
        QObject::connect(sender, signal, &context, [this] { started = Clock::now(); });
    }
    void close()
    {
        QObject::connect(sender, signal, &context, [this] { *total += secondsSince(started); });
    }
};

} // namespace chatbench
