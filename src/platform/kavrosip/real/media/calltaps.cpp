#include "real/media/calltaps.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace KavroSIP::Real::CallTaps {

namespace {

using Taps = std::vector<std::shared_ptr<IAudioTap>>;

std::mutex s_mutex;
std::map<uint64_t, Taps> s_taps;

// A copy, so that the taps run without our lock.
Taps Of(uint64_t call)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    const auto found = s_taps.find(call);
    return found == s_taps.end() ? Taps() : found->second;
}

} // namespace

void Attach(uint64_t call, std::shared_ptr<IAudioTap> tap)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_taps[call].push_back(std::move(tap));
}

void Detach(uint64_t call, const IAudioTap *tap)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    const auto found = s_taps.find(call);
    if (found == s_taps.end())
        return;
    Taps &taps = found->second;
    taps.erase(std::remove_if(taps.begin(), taps.end(),
                   [tap](const std::shared_ptr<IAudioTap> &t) { return t.get() == tap; }),
        taps.end());
    if (taps.empty())
        s_taps.erase(found);
}

void Sent(uint64_t call, const int16_t *samples, size_t count)
{
    for (const auto &tap : Of(call))
        tap->Sent(samples, count);
}

void Received(uint64_t call, const int16_t *samples, size_t count)
{
    for (const auto &tap : Of(call))
        tap->Received(samples, count);
}

void Ended(uint64_t call)
{
    Taps taps;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        const auto found = s_taps.find(call);
        if (found == s_taps.end())
            return;
        taps = std::move(found->second);
        s_taps.erase(found);
    }
    for (const auto &tap : taps)
        tap->Ended();
}

} // namespace KavroSIP::Real::CallTaps
