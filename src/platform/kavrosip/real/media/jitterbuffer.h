#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// The receiving side of a call's audio, 20 ms frames at 8 kHz: packets go in as they
/// arrive, in any order, and frames come out on the call's steady clock, in the far end's
/// order and some frames behind it, so that packets the network delays or reorders are
/// still played in their place.
///
/// A frame's place is its RTP timestamp. A packet whose place was played already (too late)
/// or is held already (a duplicate) is dropped; a place nothing arrived for is filled with
/// the last frame, fading out, then silence. The depth is fixed or, adaptive, follows the
/// spread of the packets' delays over the last seconds. Past the depth and a little more
/// the oldest frames are skipped (a burst after a stall, a far end whose clock runs fast);
/// while nothing is held the clock waits, and the next packet starts the depth again (the
/// far end paused: silence it did not send, or a hold).
///
/// A comfort noise packet (RFC 3389) takes a frame's place as well: from there on, until a
/// frame of voice is played, places nothing came for are filled with noise at its level.
class KVSIP_API JitterBuffer
{
public:
    static constexpr size_t FrameSamples = 160;
    static constexpr uint32_t FrameMilliseconds = 20;
    /// The depth the adaptive buffer starts with and keeps within.
    static constexpr int AdaptiveStartMilliseconds = 60;
    static constexpr int AdaptiveMinMilliseconds = 40;
    static constexpr int AdaptiveMaxMilliseconds = 500;
    static constexpr int MaxMilliseconds = 1000;

    /// depthMilliseconds: the fixed depth (rounded up to whole frames, at least one), or -1
    /// for the adaptive one.
    explicit JitterBuffer(int depthMilliseconds);

    /// What the far end sent: samples of 8 kHz (count, in frames of FrameSamples; a partial
    /// last frame is padded with silence) from the RTP timestamp on, that clock's rate
    /// given, which arrived at nowMilliseconds of a steady clock.
    void Put(uint32_t timestamp, uint32_t clock, const int16_t *samples, size_t count,
        uint64_t nowMilliseconds);
    /// The far end fell silent at the RTP timestamp: comfort noise of the level it sent (its
    /// power in -dBov, 0 to 127), on the clock of its voice.
    void PutNoise(uint32_t timestamp, uint8_t level, uint64_t nowMilliseconds);
    /// The next frame to play into frame (FrameSamples); false when there is nothing to play:
    /// nothing came yet, or the far end paused and the fade is over.
    bool Get(int16_t *frame);
    /// Forgets everything: a new source starts.
    void Reset();

    bool Adaptive() const { return m_adaptive; }
    /// The depth in frames now.
    int TargetFrames() const { return m_target; }

    struct Counts
    {
        uint64_t played = 0; // frames that came in and were played
        uint64_t concealed = 0; // places filled for a frame that did not come
        uint64_t late = 0; // dropped: their place was played
        uint64_t duplicate = 0; // dropped: their place was held
        uint64_t skipped = 0; // dropped to keep the delay
        uint64_t noise = 0; // frames of comfort noise played
    };
    const Counts &Stats() const { return m_counts; }

private:
    static constexpr size_t Slots = 128; // 2.56 s, above the deepest buffer and its slack
    static constexpr int ConcealedFrames = 3; // the last frame fades out over these
    static constexpr size_t DelayWindow = 150; // packets whose delays the adaptive depth sees

    static constexpr int NoNoise = -1;
    static constexpr int MaxNoiseLevel = 127; // -127 dBov, as quiet as comfort noise goes

    struct Slot
    {
        int64_t place = -1;
        int noiseLevel = NoNoise; // a comfort noise packet's level, in place of samples
        std::array<int16_t, FrameSamples> samples {};
    };

    Slot &At(int64_t place) { return m_slots[size_t(place) % Slots]; }
    bool Holds(int64_t place) { return place >= 0 && At(place).place == place; }
    /// A packet of frames came: the place of its first; a new start of the far end's clock
    /// starts afresh.
    int64_t Arrived(uint32_t timestamp, uint32_t clock, int64_t frames, uint64_t nowMilliseconds);
    /// Whether a packet's frame goes into its place: neither late nor a duplicate.
    bool Takes(int64_t place);
    void Store(int64_t place, const int16_t *samples, size_t count);
    void Noise(int16_t *frame);
    void Learn(int64_t place, uint64_t nowMilliseconds);
    int Slack() const;

    const bool m_adaptive;
    int m_target;
    std::array<Slot, Slots> m_slots;
    bool m_started = false;
    uint32_t m_clock = 0;
    uint32_t m_lastTimestamp = 0;
    int64_t m_unwrapped = 0; // m_lastTimestamp counted from the first packet, without wrapping
    int64_t m_next = 0; // the place played next
    int64_t m_newest = -1; // the newest place held or played
    int64_t m_lastPlayed = -1;
    size_t m_held = 0; // frames held and not played yet
    int m_missing = 0; // places filled in a row
    std::array<int16_t, FrameSamples> m_last {};
    int m_noiseLevel = NoNoise; // the far end's silence being played, or none
    uint32_t m_noiseState = 1;
    std::deque<int64_t> m_delays; // arrival minus place, in ms, of the latest packets
    Counts m_counts;
};

} // namespace KavroSIP::Real
