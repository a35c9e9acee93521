#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// How a sound device's bytes are laid out: interleaved channels of one sample kind.
struct KVSIP_API PcmFormat
{
    enum class Sample { UInt8, Int16, Int32, Float };
    uint32_t rate = 8000;
    uint16_t channels = 1;
    Sample sample = Sample::Int16;

    size_t BytesPerFrame() const;
    bool IsValid() const;
};

/// Turns a device's sound into our 8 kHz mono 16-bit samples, or ours into the device's:
/// channels averaged or copied, samples scaled, the rate changed (averaging over each
/// output sample's span when going down, so that what lies above 4 kHz does not fold back
/// into speech; interpolating when going up). Keeps its state between chunks, so a stream
/// cut anywhere converts as in one piece.
class KVSIP_API PcmConverter
{
public:
    static constexpr uint32_t OurRate = 8000;

    /// device: the format of the device's side.
    explicit PcmConverter(const PcmFormat &device);

    /// Device bytes (any number; a partial frame waits for the rest) to our samples.
    void FromDevice(const uint8_t *bytes, size_t size, std::vector<int16_t> &out);
    /// Our samples to device bytes.
    void ToDevice(const int16_t *samples, size_t count, std::vector<uint8_t> &out);

private:
    float ReadFrame(const uint8_t *frame) const;
    void WriteFrame(float value, std::vector<uint8_t> &out) const;

    PcmFormat m_device;
    std::vector<uint8_t> m_partial; // an incomplete device frame
    // Going down: the span of input still to average, and its sum.
    double m_position = 0;
    double m_sum = 0;
    double m_weight = 0;
    // Going up: the last sample and where the next output falls after it.
    float m_last = 0;
    double m_phase = 0;
    // Towards the device: the same for our samples.
    float m_outLast = 0;
    double m_outPhase = 0;
};

} // namespace KavroSIP::Real
