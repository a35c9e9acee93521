#include "real/media/jitterbuffer.h"

#include <algorithm>
#include <cmath>

namespace KavroSIP::Real {

namespace {

constexpr int64_t SampleRate = 8000;
// The first packet's place: far enough from zero that reordered packets before it have one.
constexpr int64_t Origin = int64_t(1) << 24;

int64_t FloorDivide(int64_t value, int64_t divisor)
{
    const int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

int FramesOf(int milliseconds)
{
    const int frames = (milliseconds + int(JitterBuffer::FrameMilliseconds) - 1) /
        int(JitterBuffer::FrameMilliseconds);
    return std::clamp(
        frames, 1, JitterBuffer::MaxMilliseconds / int(JitterBuffer::FrameMilliseconds));
}

} // namespace

JitterBuffer::JitterBuffer(int depthMilliseconds)
    : m_adaptive(depthMilliseconds < 0)
    , m_target(FramesOf(m_adaptive ? AdaptiveStartMilliseconds : depthMilliseconds))
{
}

void JitterBuffer::Reset()
{
    for (Slot &slot : m_slots)
        slot.place = -1;
    m_started = false;
    m_newest = m_lastPlayed = -1;
    m_held = 0;
    m_missing = 0;
    m_last.fill(0);
    m_noiseLevel = NoNoise;
    m_delays.clear();
    if (m_adaptive)
        m_target = FramesOf(AdaptiveStartMilliseconds);
}

int64_t JitterBuffer::Arrived(
    uint32_t timestamp, uint32_t clock, int64_t frames, uint64_t nowMilliseconds)
{
    if (!m_started || clock != m_clock) {
        Reset();
        m_started = true;
        m_clock = clock;
        m_unwrapped = 0;
    } else {
        m_unwrapped += int32_t(timestamp - m_lastTimestamp);
    }
    m_lastTimestamp = timestamp;
    const int64_t at = FloorDivide(m_unwrapped * SampleRate, clock);
    const int64_t place = Origin + FloorDivide(at + int64_t(FrameSamples) / 2, FrameSamples);
    // A timestamp far from the ones we play is a new start of the far end's clock.
    if (m_newest >= 0 &&
        (place + frames > m_next + int64_t(Slots) || place < m_next - int64_t(Slots))) {
        m_started = false;
        return Arrived(timestamp, clock, frames, nowMilliseconds);
    }
    Learn(place, nowMilliseconds);
    // Nothing held: a start, or the far end paused; play this after the depth again.
    if (!m_held)
        m_next = std::max(m_lastPlayed + 1, place - m_target);
    return place;
}

void JitterBuffer::Put(uint32_t timestamp, uint32_t clock, const int16_t *samples, size_t count,
    uint64_t nowMilliseconds)
{
    if (!count || !clock)
        return;
    const int64_t frames = int64_t((count + FrameSamples - 1) / FrameSamples);
    const int64_t place = Arrived(timestamp, clock, frames, nowMilliseconds);
    for (int64_t frame = 0; frame < frames; ++frame) {
        const size_t from = size_t(frame) * FrameSamples;
        if (Takes(place + frame))
            Store(place + frame, samples + from, std::min(FrameSamples, count - from));
    }
}

void JitterBuffer::PutNoise(uint32_t timestamp, uint8_t level, uint64_t nowMilliseconds)
{
    // Before any voice the clock is G.711's, as comfort noise's own.
    const int64_t place =
        Arrived(timestamp, m_started ? m_clock : uint32_t(SampleRate), 1, nowMilliseconds);
    if (!Takes(place))
        return;
    Slot &slot = At(place);
    slot.place = place;
    slot.noiseLevel = std::min<int>(level, MaxNoiseLevel);
    ++m_held;
}

bool JitterBuffer::Takes(int64_t place)
{
    if (place <= m_lastPlayed || place < m_next) {
        ++m_counts.late;
        return false;
    }
    if (Holds(place)) {
        ++m_counts.duplicate;
        return false;
    }
    m_newest = std::max(m_newest, place);
    return true;
}

void JitterBuffer::Store(int64_t place, const int16_t *samples, size_t count)
{
    Slot &slot = At(place);
    slot.place = place;
    slot.noiseLevel = NoNoise;
    std::copy_n(samples, count, slot.samples.begin());
    std::fill(slot.samples.begin() + long(count), slot.samples.end(), int16_t(0));
    ++m_held;
}

void JitterBuffer::Learn(int64_t place, uint64_t nowMilliseconds)
{
    if (!m_adaptive)
        return;
    // How late each packet came against its place, over the last seconds: their spread is
    // the depth that would have caught them all.
    m_delays.push_back(int64_t(nowMilliseconds) - place * int64_t(FrameMilliseconds));
    if (m_delays.size() > DelayWindow)
        m_delays.pop_front();
    const auto [least, most] = std::minmax_element(m_delays.begin(), m_delays.end());
    const int spread = int(*most - *least);
    int target = std::clamp(
        FramesOf(spread) + 1, FramesOf(AdaptiveMinMilliseconds), FramesOf(AdaptiveMaxMilliseconds));
    // Until the window has seen enough, no shallower than the start.
    if (m_delays.size() < DelayWindow)
        target = std::max(target, FramesOf(AdaptiveStartMilliseconds));
    m_target = target;
}

int JitterBuffer::Slack() const
{
    return std::max(2, m_target / 2);
}

bool JitterBuffer::Get(int16_t *frame)
{
    if (!m_started)
        return false;
    // More ahead than the depth allows: skip the oldest to catch up.
    while (m_held && m_newest - m_next + 1 > int64_t(m_target + Slack())) {
        if (Holds(m_next)) {
            At(m_next).place = -1;
            --m_held;
            ++m_counts.skipped;
        }
        m_lastPlayed = m_next++;
    }
    if (Holds(m_next)) {
        Slot &slot = At(m_next);
        m_noiseLevel = slot.noiseLevel;
        if (m_noiseLevel != NoNoise) {
            Noise(frame);
            ++m_counts.noise;
        } else {
            std::copy(slot.samples.begin(), slot.samples.end(), frame);
            m_last = slot.samples;
            ++m_counts.played;
        }
        slot.place = -1;
        --m_held;
        m_missing = 0;
        m_lastPlayed = m_next++;
        return true;
    }
    if (m_lastPlayed < 0) {
        // The depth filling before the first frame.
        std::fill_n(frame, FrameSamples, int16_t(0));
        ++m_next;
        return true;
    }
    // Nothing for this place. With later frames held as deep as the buffer should be it was
    // lost and its place goes by; else the far end is late (or paused), and the clock waits
    // for it, which deepens the buffer.
    const bool lost = m_held > 0 && m_newest - m_next + 1 >= int64_t(m_target);
    if (m_noiseLevel != NoNoise) {
        // The far end is silent: its noise, however long, until it speaks again. Its next
        // packet, whatever it is, came at the depth: the places until then are its silence.
        Noise(frame);
        ++m_counts.noise;
        if (m_held)
            m_lastPlayed = m_next++;
        return true;
    }
    if (!lost && m_missing >= ConcealedFrames)
        return false;
    ++m_counts.concealed;
    if (m_missing < ConcealedFrames) {
        // The last frame again, fading to nothing over the concealed frames.
        const double from = 1.0 - double(m_missing) / ConcealedFrames;
        const double to = 1.0 - double(m_missing + 1) / ConcealedFrames;
        for (size_t i = 0; i < FrameSamples; ++i) {
            const double gain = from + (to - from) * double(i) / double(FrameSamples);
            frame[i] = int16_t(double(m_last[i]) * gain);
        }
    } else {
        std::fill_n(frame, FrameSamples, int16_t(0));
    }
    ++m_missing;
    if (lost)
        m_lastPlayed = m_next++;
    return true;
}

void JitterBuffer::Noise(int16_t *frame)
{
    // White noise of the level's power: uniform samples of an RMS r reach r times the root
    // of three.
    const double rms = 32768.0 * std::pow(10.0, -double(m_noiseLevel) / 20.0);
    const double amplitude = std::min(rms * std::sqrt(3.0), 32767.0);
    for (size_t i = 0; i < FrameSamples; ++i) {
        m_noiseState = m_noiseState * 1664525u + 1013904223u;
        const double unit = double(m_noiseState >> 8) / double(1u << 23) - 1.0;
        frame[i] = int16_t(unit * amplitude);
    }
}

} // namespace KavroSIP::Real
