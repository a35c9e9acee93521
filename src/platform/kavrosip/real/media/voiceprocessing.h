#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include <KavroSIP/export.h>

struct SpeexEchoState_;
struct SpeexPreprocessState_;

namespace KavroSIP::Real {

/// How a call treats the microphone, as the engine's switches stood when the call began.
struct KVSIP_API VoiceSettings
{
    bool echoCancellation = false;
    bool gainControl = false;
    bool silenceDetection = false;
    /// Steady background noise (a fan, a road) taken down. It also takes down any steady
    /// sound the microphone should carry, a held tone among them.
    bool noiseSuppression = false;
    bool comfortNoise = false;
    /// The receiving side's jitter buffer: -1 adaptive, else its fixed depth in ms.
    int jitterBuffer = 60;
};

/// The microphone's side of one call, 20 ms frames at 8 kHz: the far end's echo taken out
/// (what went to the speaker is the reference), steady noise suppressed, the level kept
/// steady, and silence told from speech. Speex's echo canceller and preprocessor do the work; with
/// every switch off a frame passes untouched.
class KVSIP_API VoiceProcessing
{
public:
    static constexpr size_t FrameSamples = 160;
    static constexpr int SampleRate = 8000;

    explicit VoiceProcessing(const VoiceSettings &settings);
    ~VoiceProcessing();
    VoiceProcessing(const VoiceProcessing &) = delete;
    VoiceProcessing &operator=(const VoiceProcessing &) = delete;

    const VoiceSettings &Settings() const { return m_settings; }
    /// Samples that went to the speaker, in any count: the echo later frames may hold.
    void Played(const int16_t *samples, size_t count);
    /// Treats one microphone frame of FrameSamples in place; false when silence detection is
    /// on and the frame holds no speech.
    bool Captured(int16_t *frame);

private:
    VoiceSettings m_settings;
    SpeexEchoState_ *m_echo = nullptr;
    SpeexPreprocessState_ *m_preprocess = nullptr;
    // What the speaker played and no microphone frame has been matched with yet.
    std::deque<int16_t> m_played;
};

} // namespace KavroSIP::Real
