/*
 * Turns one process-wide text into the audio device objects that calls or local playback and
 * capture use. SetAudioDevice stores the text, Spec reads it back or falls back to the
 * environment, and the two Make functions choose between system devices and file devices from it.
 * The text is read anew for each device made, so a change affects later devices only.
 */
#include "KavroSIP/audioio.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "real/audio/audiochoice.h"
#include "real/audio/deviceaudio.h"
#include "real/audio/fileaudio.h"
#include "real/audio/soundselection.h"

namespace KavroSIP {

namespace {

std::mutex s_mutex;
bool s_chosen = false;
std::string s_spec;

} // namespace

bool SetAudioDevice(const char *spec)
{
    const std::string text = spec ? spec : "";
    // rfind with position 0 tests for a prefix. A refused text leaves the earlier choice in place.
    if (!text.empty() && text != "null" && text != "sound" && text.rfind("file:", 0) != 0 &&
        text.rfind("sound:", 0) != 0)
        return false;
    std::lock_guard<std::mutex> lock(s_mutex);
    // Kept apart from the text so that choosing an empty or null spec still overrides the
    // environment variable.
    s_chosen = true;
    s_spec = text;
    return true;
}

namespace Real {

namespace {

std::string Spec()
{
    // The text is copied under the lock, so devices are built without holding it.
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_chosen)
        return s_spec;
    const char *environment = std::getenv("KAVROSIP_AUDIO");
    return environment ? environment : "";
}

} // namespace

std::unique_ptr<IAudioIo> MakeAudioDevice()
{
    const std::string spec = Spec();
    // The system's devices by default, the ones the user chose if any: without any device,
    // they hear silence as the null device.
    if (spec.empty() || spec == "sound") {
        const SoundSelection::Choice choice = SoundSelection::Instance().Current();
        return std::make_unique<DeviceAudio>(choice.input, choice.output);
    }
    if (spec.rfind("sound:", 0) == 0) {
        const std::string ids = spec.substr(6);
        // "sound:a,b" gives input "a" and output "b"; "sound:a" has no comma, so substr takes all
        // of it as input and the output stays empty.
        const size_t comma = ids.find(',');
        return std::make_unique<DeviceAudio>(ids.substr(0, comma),
            comma == std::string::npos ? std::string() : ids.substr(comma + 1));
    }
    std::unique_ptr<IAudioIo> device = FileAudio::FromSpec(spec);
    return device ? std::move(device) : FileAudio::FromSpec("null");
}

std::unique_ptr<IAudioIo> MakeLocalAudioDevice(const std::string &device, bool input)
{
    const std::string spec = Spec();
    // The prefix also matches "sound:a,b", but its ids are not used here: the device passed in
    // decides.
    if (spec.empty() || spec.rfind("sound", 0) == 0) {
        return input
            ? std::make_unique<DeviceAudio>(device, std::string(), DeviceAudio::Use::InputOnly)
            : std::make_unique<DeviceAudio>(std::string(), device, DeviceAudio::Use::OutputOnly);
    }
    std::unique_ptr<IAudioIo> local = FileAudio::LocalFromSpec(spec, input);
    return local ? std::move(local) : FileAudio::FromSpec("null");
}

} // namespace Real

} // namespace KavroSIP
