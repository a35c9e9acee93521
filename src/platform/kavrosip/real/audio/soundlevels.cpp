/*
 * Keeps the latest level per device and direction in one process-wide map under a mutex, and
 * judges its age only when it is read.
 */
#include "real/audio/soundlevels.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace KavroSIP::Real::SoundLevels {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Fresh = std::chrono::milliseconds(100);

struct Entry
{
    int level = 0;
    Clock::time_point when;
};

std::mutex s_mutex;
std::map<std::pair<std::string, bool>, Entry> s_levels;

} // namespace

int Of(const int16_t *samples, size_t count)
{
    int peak = 0;
    for (size_t i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    // Rounds up, so even the faintest sound shows: a peak of 1 gives 32867 / 32768 = 1, while
    // 32768 (from a sample of -32768) gives exactly 100.
    return (peak * 100 + 32767) / 32768;
}

void Report(const std::string &device, bool input, int level)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_levels[{ device, input }] = { level, Clock::now() };
}

int Get(const std::string &device, bool input)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    const auto found = s_levels.find({ device, input });
    if (found == s_levels.end() || Clock::now() - found->second.when > Fresh)
        return 0;
    return found->second.level;
}

} // namespace KavroSIP::Real::SoundLevels
