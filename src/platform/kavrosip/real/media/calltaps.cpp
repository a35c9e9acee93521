/*
 * Keeps the taps and sources of each call in two maps under one mutex, and passes the call's
 * frames to them. The lock covers only the maps: callbacks run on copied or moved-out lists, so
 * they may attach or detach without a deadlock. The shared pointers in those lists keep an object
 * alive until its callback returns, even if it is detached meanwhile; such an object can therefore
 * still get a frame just after Detach.
 */
#include "real/media/calltaps.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace KavroSIP::Real::CallTaps {

namespace {

using Taps = std::vector<std::shared_ptr<IAudioTap>>;
using Sources = std::vector<std::shared_ptr<IAudioSource>>;

std::mutex s_mutex;
std::map<uint64_t, Taps> s_taps;
std::map<uint64_t, Sources> s_sources;

// Needs s_mutex held. Removes every entry for the item, should it be attached twice, and drops the
// call's key with its last item, so a key found in a map has at least one item.
template<class T>
void Erase(std::map<uint64_t, std::vector<std::shared_ptr<T>>> &map, uint64_t call, const T *item)
{
    const auto found = map.find(call);
    if (found == map.end())
        return;
    auto &items = found->second;
    items.erase(std::remove_if(items.begin(), items.end(),
                    [item](const std::shared_ptr<T> &t) { return t.get() == item; }),
        items.end());
    if (items.empty())
        map.erase(found);
}

template<class T>
std::vector<std::shared_ptr<T>> Take(
    std::map<uint64_t, std::vector<std::shared_ptr<T>>> &map, uint64_t call)
{
    std::vector<std::shared_ptr<T>> items;
    const auto found = map.find(call);
    if (found != map.end()) {
        items = std::move(found->second);
        map.erase(found);
    }
    return items;
}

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
    Erase(s_taps, call, tap);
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
    Sources sources;
    {
        // Both lists leave the maps under one lock, so a second Ended for the call finds nothing
        // unless something was attached since.
        std::lock_guard<std::mutex> lock(s_mutex);
        taps = Take(s_taps, call);
        sources = Take(s_sources, call);
    }
    for (const auto &tap : taps)
        tap->Ended();
    for (const auto &source : sources)
        source->Finished();
}

void Attach(uint64_t call, std::shared_ptr<IAudioSource> source)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_sources[call].push_back(std::move(source));
}

void Detach(uint64_t call, const IAudioSource *source)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    Erase(s_sources, call, source);
}

bool MixSources(uint64_t call, int16_t *samples, size_t count)
{
    Sources sources;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        const auto found = s_sources.find(call);
        if (found == s_sources.end())
            return false;
        sources = found->second;
    }
    for (const auto &source : sources) {
        if (source->Mix(samples, count))
            continue;
        {
            // The source is taken off before it is told, so its handler can attach a follow-up
            // sound, which joins from the next frame because this loop runs over the copy.
            std::lock_guard<std::mutex> lock(s_mutex);
            Erase(s_sources, call, source.get());
        }
        source->Finished();
    }
    // Also true when the last source ended during this frame, which may still hold its final
    // samples.
    return !sources.empty();
}

} // namespace KavroSIP::Real::CallTaps
