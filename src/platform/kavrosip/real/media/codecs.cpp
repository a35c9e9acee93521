/*
 * Holds the fixed table of codecs and a priority for each, and from them builds the list a call
 * offers. The priorities are shared by the process and guarded by a mutex, while the table never
 * changes once built, so pointers into it can be kept after a lookup.
 */
#include "real/media/codecs.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <strings.h>

namespace KavroSIP::Real::Codecs {

namespace {

std::mutex s_mutex;
// G.711 first as the phone asks by default; Opus offered after them.
std::array<int, 3> s_priorities { 3, 2, 1 };

// The enum's values index s_priorities, so a new codec needs a slot there too.
size_t Index(Codec codec)
{
    return static_cast<size_t>(codec);
}

} // namespace

const std::vector<CodecInfo> &All()
{
    // Opus carries our 8 kHz sound: the far end need not send more than that.
    static const std::vector<CodecInfo> codecs {
        { Codec::Pcmu, "PCMU/8000/1", "PCMU", 8000, 1, 0, nullptr, 160 },
        { Codec::Pcma, "PCMA/8000/1", "PCMA", 8000, 1, 8, nullptr, 160 },
        { Codec::Opus, "opus/48000/2", "opus", 48000, 2, -1, "maxplaybackrate=8000;useinbandfec=1",
            960 },
    };
    return codecs;
}

const CodecInfo *Find(const char *encoding, uint32_t clock)
{
    if (!encoding)
        return nullptr;
    for (const CodecInfo &info : All()) {
        if (info.clock == clock && strcasecmp(info.encoding, encoding) == 0)
            return &info;
    }
    return nullptr;
}

const CodecInfo *Named(const std::string &name)
{
    for (const CodecInfo &info : All()) {
        if (name == info.name)
            return &info;
    }
    return nullptr;
}

bool SetPriority(Codec codec, int priority)
{
    if (Index(codec) >= s_priorities.size() || priority < 0)
        return false;
    std::lock_guard<std::mutex> lock(s_mutex);
    s_priorities[Index(codec)] = priority;
    return true;
}

int Priority(Codec codec)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    // at() throws std::out_of_range for a value outside the enum, where SetPriority returns false.
    return s_priorities.at(Index(codec));
}

std::vector<const CodecInfo *> Offered()
{
    std::array<int, 3> priorities {};
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        priorities = s_priorities;
    }
    std::vector<const CodecInfo *> offered;
    for (const CodecInfo &info : All()) {
        if (priorities[Index(info.codec)] > 0)
            offered.push_back(&info);
    }
    if (offered.empty()) {
        offered = { &All()[0], &All()[1] };
        return offered;
    }
    // Priorities 2, 2, 5 give Opus, PCMU, PCMA: the stable sort leaves equal ones in table order.
    std::stable_sort(offered.begin(), offered.end(), [&](const CodecInfo *a, const CodecInfo *b) {
        return priorities[Index(a->codec)] > priorities[Index(b->codec)];
    });
    return offered;
}

int DynamicPayloadType(Codec, int eventPayloadType)
{
    // The codec is ignored, which is enough while Opus is the only entry without a static type; a
    // second one would get the same number.
    return eventPayloadType == 111 ? 110 : 111;
}

} // namespace KavroSIP::Real::Codecs
