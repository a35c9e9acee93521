#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "real/media/calltaps.h"

namespace KavroSIP::Real {

/// Samples a call sends besides the microphone: once, or over and over until stopped.
class CallSound final : public IAudioSource
{
public:
    /// finished: called once when the sound is over (not when it is let go).
    CallSound(std::vector<int16_t> samples, bool loop, std::function<void()> finished);

    bool Mix(int16_t *samples, size_t count) override;
    void Finished() override;
    bool IsPlaying() const { return m_playing; }

private:
    const std::vector<int16_t> m_samples;
    const bool m_loop;
    std::function<void()> m_finished;
    size_t m_position = 0;
    std::atomic<bool> m_playing { true };
};

/// The sound patterns the tone generators play, at 8 kHz.
namespace Tones {

/// One cadence of a call-progress tone (looped while it plays); empty for a code we have no
/// pattern for.
std::vector<int16_t> Progress(int code);
/// The digits as DTMF (each 100 ms, 50 ms apart); empty when one is no key.
std::vector<int16_t> Dtmf(const std::string &digits);

} // namespace Tones

} // namespace KavroSIP::Real
