// The microphone's treatment per 20 ms frame of a call: every switch on (echo cancelling, gain
// control, silence detection) against every switch off, on a far end and a near end that
// both speak; and the receiving side's jitter buffer per frame, fixed and adaptive, with
// packets reordered. A frame is 20 ms of a call: its time over 20 ms is the share of a core.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "real/media/jitterbuffer.h"
#include "real/media/voiceprocessing.h"

namespace {

using KavroSIP::Real::JitterBuffer;
using KavroSIP::Real::VoiceProcessing;
using KavroSIP::Real::VoiceSettings;

constexpr size_t Frame = VoiceProcessing::FrameSamples;

std::vector<int16_t> Voice(double frequency, size_t frames)
{
    std::vector<int16_t> samples(frames * Frame);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double envelope = std::fabs(std::sin(M_PI * double(i % 2000) / 2000.0));
        samples[i] = int16_t(6000 * envelope * std::sin(2 * M_PI * frequency * double(i) / 8000));
    }
    return samples;
}

void BM_VoiceFrame(benchmark::State &state)
{
    const bool on = state.range(0) != 0;
    VoiceSettings settings;
    settings.echoCancellation = on;
    settings.gainControl = on;
    settings.silenceDetection = on;
    VoiceProcessing voice(settings);
    constexpr size_t Frames = 250; // 5 s, repeated
    const std::vector<int16_t> far = Voice(440, Frames);
    const std::vector<int16_t> near = Voice(700, Frames);
    size_t frame = 0;
    int16_t captured[Frame];
    for (auto _ : state) {
        const size_t at = (frame++ % Frames) * Frame;
        voice.Played(far.data() + at, Frame);
        std::copy_n(near.data() + at, Frame, captured);
        benchmark::DoNotOptimize(voice.Captured(captured));
    }
    state.counters["frames"] = double(frame);
    state.SetLabel(on ? "every switch on" : "every switch off");
}
BENCHMARK(BM_VoiceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One packet in and one frame out per 20 ms, every fourth pair of packets swapped.
void BM_JitterFrame(benchmark::State &state)
{
    const int depth = int(state.range(0));
    JitterBuffer buffer(depth);
    const std::vector<int16_t> far = Voice(440, 1);
    uint64_t frame = 0;
    int16_t played[Frame];
    for (auto _ : state) {
        const uint64_t sent = frame % 8 == 2 ? frame + 1 : (frame % 8 == 3 ? frame - 1 : frame);
        buffer.Put(uint32_t(sent * Frame), 8000, far.data(), Frame, frame * 20);
        benchmark::DoNotOptimize(buffer.Get(played));
        ++frame;
    }
    state.counters["frames"] = double(frame);
    state.SetLabel(depth < 0 ? "adaptive" : "fixed 60 ms");
}
BENCHMARK(BM_JitterFrame)->Arg(60)->Arg(-1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
