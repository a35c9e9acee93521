#include "real/audio/pcmconverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace KavroSIP::Real {

namespace {

int16_t ToSample(double value)
{
    return static_cast<int16_t>(std::clamp(std::lround(value * 32768.0), -32768L, 32767L));
}

} // namespace

size_t PcmFormat::BytesPerFrame() const
{
    size_t bytes = 2;
    switch (sample) {
    case Sample::UInt8:
        bytes = 1;
        break;
    case Sample::Int16:
        bytes = 2;
        break;
    case Sample::Int32:
    case Sample::Float:
        bytes = 4;
        break;
    }
    return bytes * channels;
}

bool PcmFormat::IsValid() const
{
    return rate >= 1000 && rate <= 384000 && channels >= 1 && channels <= 32;
}

PcmConverter::PcmConverter(const PcmFormat &device)
    : m_device(device)
{
}

float PcmConverter::ReadFrame(const uint8_t *frame) const
{
    // Channels averaged into one, as -1..1.
    double sum = 0;
    for (uint16_t c = 0; c < m_device.channels; ++c) {
        switch (m_device.sample) {
        case PcmFormat::Sample::UInt8:
            sum += (frame[c] - 128) / 128.0;
            break;
        case PcmFormat::Sample::Int16: {
            int16_t v;
            std::memcpy(&v, frame + 2 * c, 2);
            sum += v / 32768.0;
            break;
        }
        case PcmFormat::Sample::Int32: {
            int32_t v;
            std::memcpy(&v, frame + 4 * c, 4);
            sum += v / 2147483648.0;
            break;
        }
        case PcmFormat::Sample::Float: {
            float v;
            std::memcpy(&v, frame + 4 * c, 4);
            sum += std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
            break;
        }
        }
    }
    return static_cast<float>(sum / m_device.channels);
}

void PcmConverter::WriteFrame(float value, std::vector<uint8_t> &out) const
{
    for (uint16_t c = 0; c < m_device.channels; ++c) {
        switch (m_device.sample) {
        case PcmFormat::Sample::UInt8:
            out.push_back(
                static_cast<uint8_t>(std::clamp(std::lround(value * 128.0) + 128, 0L, 255L)));
            break;
        case PcmFormat::Sample::Int16: {
            const int16_t v = ToSample(value);
            const auto *p = reinterpret_cast<const uint8_t *>(&v);
            out.insert(out.end(), p, p + 2);
            break;
        }
        case PcmFormat::Sample::Int32: {
            const auto v = static_cast<int32_t>(
                std::clamp(std::llround(value * 2147483648.0), -2147483648LL, 2147483647LL));
            const auto *p = reinterpret_cast<const uint8_t *>(&v);
            out.insert(out.end(), p, p + 4);
            break;
        }
        case PcmFormat::Sample::Float: {
            const auto *p = reinterpret_cast<const uint8_t *>(&value);
            out.insert(out.end(), p, p + 4);
            break;
        }
        }
    }
}

void PcmConverter::FromDevice(const uint8_t *bytes, size_t size, std::vector<int16_t> &out)
{
    const size_t frameSize = m_device.BytesPerFrame();
    const double step = double(m_device.rate) / OurRate; // input frames per output sample
    auto take = [&](float value) {
        if (m_device.rate == OurRate) {
            out.push_back(ToSample(value));
            return;
        }
        if (step < 1) { // going up: interpolate between the last frame and this one
            while (m_phase < 1) {
                out.push_back(ToSample(m_last + (value - m_last) * m_phase));
                m_phase += step;
            }
            m_phase -= 1;
            m_last = value;
            return;
        }
        // Going down: each input frame adds to the output samples its span overlaps.
        double left = 1;
        while (left > 0) {
            const double room = step - m_position;
            const double part = std::min(left, room);
            m_sum += value * part;
            m_weight += part;
            m_position += part;
            left -= part;
            if (m_position >= step - 1e-9) {
                out.push_back(ToSample(m_sum / m_weight));
                m_sum = m_weight = m_position = 0;
            }
        }
    };
    size_t at = 0;
    if (!m_partial.empty()) {
        const size_t need = std::min(frameSize - m_partial.size(), size);
        m_partial.insert(m_partial.end(), bytes, bytes + need);
        at = need;
        if (m_partial.size() < frameSize)
            return;
        take(ReadFrame(m_partial.data()));
        m_partial.clear();
    }
    for (; at + frameSize <= size; at += frameSize)
        take(ReadFrame(bytes + at));
    m_partial.assign(bytes + at, bytes + size);
}

void PcmConverter::ToDevice(const int16_t *samples, size_t count, std::vector<uint8_t> &out)
{
    const double step = double(OurRate) / m_device.rate; // our samples per device frame
    for (size_t i = 0; i < count; ++i) {
        const float value = samples[i] / 32768.0f;
        if (m_device.rate == OurRate) {
            WriteFrame(value, out);
            continue;
        }
        // Device frames between the previous sample and this one, interpolated; when the
        // device is slower, some of our samples fall between its frames and are passed over.
        while (m_outPhase < 1) {
            WriteFrame(m_outLast + (value - m_outLast) * static_cast<float>(m_outPhase), out);
            m_outPhase += step;
        }
        m_outPhase -= 1;
        m_outLast = value;
    }
}

} // namespace KavroSIP::Real
