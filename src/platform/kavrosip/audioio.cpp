#include "KavroSIP/audioio.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "real/audio/audiochoice.h"
#include "real/audio/fileaudio.h"

namespace KavroSIP {

namespace {

std::mutex s_mutex;
bool s_chosen = false;
std::string s_spec;

} // namespace

bool SetAudioDevice(const char *spec)
{
    const std::string text = spec ? spec : "";
    if (!text.empty() && text != "null" && text.rfind("file:", 0) != 0)
        return false;
    std::lock_guard<std::mutex> lock(s_mutex);
    s_chosen = true;
    s_spec = text;
    return true;
}

namespace Real {

std::unique_ptr<IAudioIo> MakeAudioDevice()
{
    std::string spec;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        spec = s_spec;
        if (!s_chosen) {
            const char *environment = std::getenv("KAVROSIP_AUDIO");
            spec = environment ? environment : "";
        }
    }
    std::unique_ptr<IAudioIo> device = FileAudio::FromSpec(spec);
    return device ? std::move(device) : FileAudio::FromSpec("null");
}

} // namespace Real

} // namespace KavroSIP
