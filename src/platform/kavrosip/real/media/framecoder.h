#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <KavroSIP/export.h>

struct mbuf;

namespace KavroSIP::Real {

struct CodecInfo;
class OpusCodec;

/// The payloads of one call's audio: 8 kHz frames to and from G.711 (PCMU, PCMA) or Opus,
/// whose encoder and decoder it keeps for the call (made when first needed).
class KVSIP_API FrameCoder
{
public:
    /// Room for the payload of one 20 ms frame in any of our codecs.
    static constexpr size_t MaxPayload = 400;

    FrameCoder();
    ~FrameCoder();
    FrameCoder(const FrameCoder &) = delete;
    FrameCoder &operator=(const FrameCoder &) = delete;

    /// Writes the payload of count samples into mb at its position; false on failure.
    bool Encode(const CodecInfo &codec, const int16_t *samples, size_t count, struct mbuf *mb);
    /// Reads a payload of the codec from mb; the number of samples, at most capacity.
    size_t Decode(const CodecInfo &codec, struct mbuf *payload, int16_t *samples, size_t capacity);

private:
    OpusCodec &Opus();

    std::unique_ptr<OpusCodec> m_opus;
};

} // namespace KavroSIP::Real
