// The audio of one call per 20 ms frame, every switch on (echo cancelling, gain control, noise
// suppression, silence detection, comfort noise, the adaptive jitter buffer) against every
// switch off, in one run: the whole path the call's clock drives (a far end's packet read,
// decoded, through the jitter buffer and played as the echo canceller's reference; the
// microphone's frame treated, encoded and made an RTP packet), with G.711 and with Opus.
// Then the microphone's treatment alone, and the jitter buffer alone, fixed and adaptive, with
// packets reordered. A frame is 20 ms of a call: its time over 20 ms is the share of a core,
// which the run prints with the ratio of on to off after the table.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <re.h>

#include "real/media/codecs.h"
#include "real/media/framecoder.h"
#include "real/media/jitterbuffer.h"
#include "real/media/voiceprocessing.h"

namespace {

using KavroSIP::Real::CodecInfo;
using KavroSIP::Real::FrameCoder;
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

constexpr size_t Frames = 250; // 5 s, repeated

// What the microphone hears: our own voice and the far end's from the speaker, 30 ms later at
// half its level.
std::vector<int16_t> Heard(const std::vector<int16_t> &own, const std::vector<int16_t> &far)
{
    std::vector<int16_t> heard(own.size());
    for (size_t i = 0; i < heard.size(); ++i)
        heard[i] = int16_t(own[i] / 2 + (i >= 240 ? far[i - 240] / 2 : 0));
    return heard;
}
constexpr uint8_t ComfortNoisePayloadType = 13;

// An RTP packet as the network hands it over.
using Packet = std::vector<uint8_t>;

// Encodes samples into a packet of the codec's payload type, as the call sends it.
bool Packetize(FrameCoder &coder, struct rtp_sock *rtp, const CodecInfo &codec,
    const int16_t *samples, uint32_t timestamp, Packet *packet)
{
    struct mbuf *mb = mbuf_alloc(RTP_HEADER_SIZE + FrameCoder::MaxPayload);
    if (!mb)
        return false;
    mb->pos = mb->end = RTP_HEADER_SIZE;
    bool sent = coder.Encode(codec, samples, Frame, mb);
    if (sent) {
        mb->pos = 0;
        sent = rtp_encode(rtp, false, false, uint8_t(codec.payloadType), timestamp, mb) == 0;
        mb->pos = 0;
        packet->assign(mbuf_buf(mb), mbuf_buf(mb) + mbuf_get_left(mb));
    }
    mem_deref(mb);
    return sent;
}

// 0: every switch off, 1: every switch on; and G.711 or Opus.
void BM_CallFrame(benchmark::State &state)
{
    const bool opus = state.range(0) != 0;
    const bool on = state.range(1) != 0;
    VoiceSettings settings;
    settings.echoCancellation = on;
    settings.gainControl = on;
    settings.noiseSuppression = on;
    settings.silenceDetection = on;
    settings.comfortNoise = on;
    settings.jitterBuffer = on ? -1 : 60;
    const CodecInfo *found = KavroSIP::Real::Codecs::Named(opus ? "opus/48000/2" : "PCMU/8000/1");
    if (!found) {
        state.SkipWithError("no such codec");
        return;
    }
    CodecInfo codec = *found;
    if (codec.payloadType < 0)
        codec.payloadType = 111;
    struct rtp_sock *ours = nullptr;
    struct rtp_sock *theirs = nullptr;
    if (rtp_alloc(&ours) || rtp_alloc(&theirs)) {
        state.SkipWithError("no RTP session");
        return;
    }

    // The far end's voice as its packets, and what our microphone hears.
    const std::vector<int16_t> far = Voice(440, Frames);
    const std::vector<int16_t> own = Voice(700, Frames);
    const std::vector<int16_t> heard = Heard(own, far);
    FrameCoder farCoder;
    std::vector<Packet> arriving(Frames);
    for (size_t frame = 0; frame < Frames; ++frame) {
        if (!Packetize(farCoder, theirs, codec, far.data() + frame * Frame,
                uint32_t(frame * codec.clockPerFrame), &arriving[frame])) {
            state.SkipWithError("the far end's packet could not be made");
            return;
        }
    }

    VoiceProcessing voice(settings);
    JitterBuffer jitter(settings.jitterBuffer);
    FrameCoder coder;
    Packet sent;
    uint64_t frame = 0;
    for (auto _ : state) {
        // The far end's packet, as the socket hands it to the call; its timestamps run on
        // across the repeats of the 5 s.
        const Packet &packet = arriving[frame % Frames];
        struct mbuf *mb = mbuf_alloc(packet.size());
        mbuf_write_mem(mb, packet.data(), packet.size());
        mb->pos = 0;
        struct rtp_header header;
        if (rtp_hdr_decode(&header, mb) == 0) {
            header.ts += uint32_t((frame / Frames) * Frames * codec.clockPerFrame);
            if (header.pt == ComfortNoisePayloadType) {
                jitter.PutNoise(header.ts, mbuf_read_u8(mb), frame * 20);
            } else {
                int16_t samples[Frame];
                const size_t count = coder.Decode(codec, mb, samples, Frame);
                jitter.Put(header.ts, codec.clock, samples, count, frame * 20);
            }
        }
        mem_deref(mb);
        // The call's tick: the far end's frame played, then the microphone's sent.
        int16_t played[Frame];
        if (jitter.Get(played))
            voice.Played(played, Frame);
        int16_t captured[Frame];
        std::copy_n(heard.data() + (frame % Frames) * Frame, Frame, captured);
        // Every frame is coded and sent, as for a person who talks all the time: the worst
        // case, in which silence detection saves nothing (it takes these steady synthetic
        // voices for noise after a while).
        benchmark::DoNotOptimize(voice.Captured(captured));
        Packetize(coder, ours, codec, captured, uint32_t(frame * codec.clockPerFrame), &sent);
        benchmark::DoNotOptimize(sent.data());
        ++frame;
    }
    mem_deref(ours);
    mem_deref(theirs);
    state.counters["frames"] = double(frame);
    state.SetLabel(
        std::string(opus ? "Opus, " : "G.711, ") + (on ? "every switch on" : "every switch off"));
}
BENCHMARK(BM_CallFrame)
    ->ArgNames({ "opus", "switches" })
    ->Args({ 0, 0 })
    ->Args({ 0, 1 })
    ->Args({ 1, 0 })
    ->Args({ 1, 1 })
    ->Unit(benchmark::kMicrosecond);

// Which switches are on: the echo canceller (1) and the preprocessor's parts (2 gain, 4 noise,
// 8 silence), to see where the time goes.
void BM_VoiceFrame(benchmark::State &state)
{
    const int64_t switches = state.range(0);
    VoiceSettings settings;
    settings.echoCancellation = (switches & 1) != 0;
    settings.gainControl = (switches & 2) != 0;
    settings.noiseSuppression = (switches & 4) != 0;
    settings.silenceDetection = (switches & 8) != 0;
    VoiceProcessing voice(settings);
    const std::vector<int16_t> far = Voice(440, Frames);
    const std::vector<int16_t> own = Voice(700, Frames);
    const std::vector<int16_t> heard = Heard(own, far);
    size_t frame = 0;
    int16_t captured[Frame];
    for (auto _ : state) {
        const size_t at = (frame++ % Frames) * Frame;
        voice.Played(far.data() + at, Frame);
        std::copy_n(heard.data() + at, Frame, captured);
        benchmark::DoNotOptimize(voice.Captured(captured));
    }
    state.counters["frames"] = double(frame);
    const char *labels[] = { "every switch off", "echo cancelling", "gain, noise, silence",
        "every switch on" };
    state.SetLabel(labels[switches == 0 ? 0 : switches == 1 ? 1 : switches == 14 ? 2 : 3]);
}
BENCHMARK(BM_VoiceFrame)->Arg(0)->Arg(1)->Arg(14)->Arg(15)->Unit(benchmark::kMicrosecond);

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

// The table, then per codec the whole path's time with every switch on over the time with
// every switch off, and the share of a core one call takes.
class CallShareReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const std::string name = run.benchmark_name();
            if (run.run_type != Run::RT_Iteration || run.error_occurred ||
                name.rfind("BM_CallFrame/", 0) != 0)
                continue;
            const size_t at = name.find("/switches:");
            if (at == std::string::npos)
                continue;
            // In microseconds, the unit the benchmark reports in.
            m_times[name.substr(0, at)][name.substr(at + 10) == "1"] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &[name, times] : m_times) {
            if (times.size() != 2)
                continue;
            const double off = times.at(false);
            const double on = times.at(true);
            std::printf("%s: every switch on %.2f us, off %.2f us a frame: %.1fx; "
                        "%.2f%% of a core a call with every switch on\n",
                name.c_str(), on, off, off > 0 ? on / off : 0.0, on / 20000.0 * 100.0);
        }
    }

private:
    std::map<std::string, std::map<bool, double>> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CallShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
