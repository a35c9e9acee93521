#include "real/media/voiceprocessing.h"

#include <algorithm>
#include <iterator>

#include <speex/speex_echo.h>
#include <speex/speex_preprocess.h>

namespace KavroSIP::Real {

namespace {

// The echo the canceller learns: 200 ms of the far end, room for the sound device's own
// delay and a room's reverberation.
constexpr int EchoTailSamples = 1600;
// The speaker's samples kept for frames to come: a far end that sends in bursts must not
// make the reference drift ever further behind.
constexpr size_t MaxPlayedSamples = 8 * VoiceProcessing::FrameSamples;
// The level gain control aims at (of 32767) and how far it may raise a quiet microphone.
constexpr float GainTarget = 12000.0f;
constexpr int MaxGainDb = 30;
// How sure of speech the detector must be to start a talkspurt and to go on with it. The
// library's own 35 % and 20 % take any hiss above about -60 dBov (an office, a fan) for
// speech: it rates steady noise about even.
constexpr int SpeechStartPercent = 80;
constexpr int SpeechContinuePercent = 50;

void Set(SpeexPreprocessState *state, int request, int value)
{
    speex_preprocess_ctl(state, request, &value);
}

} // namespace

VoiceProcessing::VoiceProcessing(const VoiceSettings &settings)
    : m_settings(settings)
{
    if (settings.echoCancellation) {
        m_echo = speex_echo_state_init(int(FrameSamples), EchoTailSamples);
        int rate = SampleRate;
        speex_echo_ctl(m_echo, SPEEX_ECHO_SET_SAMPLING_RATE, &rate);
    }
    // The preprocessor takes out the residue the echo canceller leaves and steady noise,
    // keeps the level and tells silence. One suppression serves the residue and the noise:
    // with noise suppression off the noise's floor is 0 dB, and the residue alone goes.
    if (settings.echoCancellation || settings.gainControl || settings.silenceDetection ||
        settings.noiseSuppression) {
        m_preprocess = speex_preprocess_state_init(int(FrameSamples), SampleRate);
        Set(m_preprocess, SPEEX_PREPROCESS_SET_DENOISE,
            settings.noiseSuppression || settings.echoCancellation ? 1 : 0);
        if (!settings.noiseSuppression)
            Set(m_preprocess, SPEEX_PREPROCESS_SET_NOISE_SUPPRESS, 0);
        Set(m_preprocess, SPEEX_PREPROCESS_SET_AGC, settings.gainControl ? 1 : 0);
        if (settings.gainControl) {
            float level = GainTarget;
            speex_preprocess_ctl(m_preprocess, SPEEX_PREPROCESS_SET_AGC_LEVEL, &level);
            Set(m_preprocess, SPEEX_PREPROCESS_SET_AGC_MAX_GAIN, MaxGainDb);
        }
        // Off by default; setting it makes the library warn on the console at every call.
        if (settings.silenceDetection) {
            Set(m_preprocess, SPEEX_PREPROCESS_SET_VAD, 1);
            Set(m_preprocess, SPEEX_PREPROCESS_SET_PROB_START, SpeechStartPercent);
            Set(m_preprocess, SPEEX_PREPROCESS_SET_PROB_CONTINUE, SpeechContinuePercent);
        }
        if (m_echo)
            speex_preprocess_ctl(m_preprocess, SPEEX_PREPROCESS_SET_ECHO_STATE, m_echo);
    }
}

VoiceProcessing::~VoiceProcessing()
{
    if (m_preprocess)
        speex_preprocess_state_destroy(m_preprocess);
    if (m_echo)
        speex_echo_state_destroy(m_echo);
}

void VoiceProcessing::Played(const int16_t *samples, size_t count)
{
    if (!m_echo)
        return;
    m_played.insert(m_played.end(), samples, samples + count);
    if (m_played.size() > MaxPlayedSamples)
        m_played.erase(m_played.begin(),
            m_played.begin() + static_cast<std::ptrdiff_t>(m_played.size() - MaxPlayedSamples));
}

bool VoiceProcessing::Captured(int16_t *frame)
{
    if (m_echo) {
        // Nothing played yet (or the far end fell silent): the reference is silence.
        int16_t reference[FrameSamples] = {};
        const size_t taken = std::min(FrameSamples, m_played.size());
        std::copy_n(m_played.begin(), taken, reference);
        m_played.erase(m_played.begin(), m_played.begin() + static_cast<std::ptrdiff_t>(taken));
        int16_t cleaned[FrameSamples];
        speex_echo_cancellation(m_echo, frame, reference, cleaned);
        std::copy(std::begin(cleaned), std::end(cleaned), frame);
    }
    if (!m_preprocess)
        return true;
    const int speech = speex_preprocess_run(m_preprocess, frame);
    return !m_settings.silenceDetection || speech != 0;
}

} // namespace KavroSIP::Real
