#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

enum class Codec { Pcmu, Pcma, Opus };

/// An audio codec our calls speak, as SDP names it.
struct KVSIP_API CodecInfo
{
    Codec codec;
    const char *name; // "PCMU/8000/1": encoding, RTP clock and channels
    const char *encoding;
    uint32_t clock;
    uint8_t channels;
    int payloadType; // static type, or -1 for a dynamic one
    const char *parameters; // fmtp, or null
    uint32_t clockPerFrame; // RTP timestamp step of one 20 ms packet
};

/// The codecs of the network back end and the order the user prefers them in. Process-wide:
/// the device manager's codec objects set the priorities, every call reads them when it
/// makes its offer or answer.
namespace Codecs {

/// Every codec we have, in the order ties of priority keep.
const std::vector<CodecInfo> &All();
/// The codec an SDP format names (encoding case-insensitive), or null.
const CodecInfo *Find(const char *encoding, uint32_t clock);
/// A codec by its name ("opus/48000/2"), or null.
KVSIP_API const CodecInfo *Named(const std::string &name);
/// Sets a codec's priority: higher first, 0 leaves it out of our calls.
KVSIP_API bool SetPriority(Codec codec, int priority);
KVSIP_API int Priority(Codec codec);
/// The codecs our offers and answers list, first the preferred; G.711 when every codec
/// was left out, since a call without any would carry no sound.
KVSIP_API std::vector<const CodecInfo *> Offered();
/// The payload type of a dynamic codec that does not clash with telephone events.
int DynamicPayloadType(Codec codec, int eventPayloadType);

} // namespace Codecs

} // namespace KavroSIP::Real
