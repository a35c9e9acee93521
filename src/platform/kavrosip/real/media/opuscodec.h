#pragma once

#include <cstddef>
#include <cstdint>

struct OpusDecoder;
struct OpusEncoder;

namespace KavroSIP::Real {

/// Opus at our 8 kHz mono sound: one encoder for what we send, one decoder for what we
/// receive (libopus converts to and from the codec's 48 kHz clock).
class OpusCodec
{
public:
    OpusCodec();
    ~OpusCodec();
    OpusCodec(const OpusCodec &) = delete;
    OpusCodec &operator=(const OpusCodec &) = delete;

    bool IsValid() const { return m_encoder && m_decoder; }
    /// Encodes one frame; the packet's size, or 0 on failure.
    size_t Encode(const int16_t *samples, size_t count, uint8_t *packet, size_t capacity);
    /// Decodes one packet (null: conceal a lost one); the number of samples, or 0.
    size_t Decode(const uint8_t *packet, size_t size, int16_t *samples, size_t capacity);

    static constexpr uint32_t SampleRate = 8000;

private:
    OpusEncoder *m_encoder = nullptr;
    OpusDecoder *m_decoder = nullptr;
};

} // namespace KavroSIP::Real
