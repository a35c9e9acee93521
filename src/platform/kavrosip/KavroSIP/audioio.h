#pragma once

#include <cstddef>
#include <cstdint>

#include "KavroSIP/export.h"

namespace KavroSIP {

/// Sound of the network back end's calls, in frames of 20 ms of 8 kHz mono 16-bit samples.
/// Called on the stack thread of the core that owns it.
class KVSIP_API IAudioIo
{
public:
    virtual ~IAudioIo() = default;
    /// Fills a frame with what the microphone heard (silence when nothing).
    virtual void Capture(int16_t *samples, size_t count) = 0;
    /// Plays a frame of what the far end sent.
    virtual void Play(const int16_t *samples, size_t count) = 0;
};

/// Chooses the sound device of the network cores created from now on:
///   "sound"                the system's default microphone and speaker (Qt Multimedia)
///   "sound:<in>,<out>"     the system's devices of these identifiers (either may be empty:
///                          the default)
///   "null"                 silence in, nothing out (machines without sound)
///   "file:<in>,<out>[,<local>]"
///                          input looped from a WAV file, output written to one (8 kHz mono
///                          16-bit; either may be empty; the output is complete once the core
///                          has shut down); sounds played on a device itself (ringtones,
///                          tones) go to the third file, complete once the player or tone
///                          generator is released, and a device's recorder hears the input
///                          file
/// Without a choice the environment variable KAVROSIP_AUDIO decides, and without that the
/// system's devices serve (on a machine without any, or in a process without Qt's
/// application object, that is silence as from the null device). False for a text of none
/// of these forms.
KVSIP_API bool SetAudioDevice(const char *spec);

} // namespace KavroSIP
