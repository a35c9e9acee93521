#include "sim/media/mediaworld.h"

#include "KavroSIP/codes.h"
#include "sim/dispatcher.h"
#include "sim/media/simdevicemanager.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

namespace {

using Test::MediaCodec;
using Test::MediaDevice;
using Test::Medium;

MediaState BuiltIn()
{
    MediaState state;
    auto add = [&state](Medium medium, MediaDevice info) {
        DeviceEntry entry;
        entry.medium = medium;
        entry.info = std::move(info);
        state.devices.push_back(entry);
    };
    add(Medium::Audio, { "audio.mapper", "Wave mapper", true, true, false, false });
    add(Medium::Audio, { "audio.mic", "Microphone (Sim Audio)", true, false, false, false });
    add(Medium::Audio, { "audio.speakers", "Speakers (Sim Audio)", false, true, false, false });
    add(Medium::Audio, { "audio.headset", "Headset (Sim Audio)", true, true, false, false });
    add(Medium::Video, { "video.camera", "Sim Camera", false, false, true, false });
    add(Medium::Video, { "video.renderer", "Sim Renderer", false, false, false, true });
    state.defaultInput = "audio.mapper";
    state.defaultOutput = "audio.mapper";
    state.defaultCapture = "video.camera";
    state.defaultRender = "video.renderer";
    state.secondaryOutput = "audio.speakers";
    state.codecs = {
        { "PCMU/8000/1", "G.711 u-law", 1, 0, Medium::Audio },
        { "PCMA/8000/1", "G.711 A-law", 1, 0, Medium::Audio },
        { "G729/8000/1", "G.729", 1, 0, Medium::Audio },
        { "opus/48000/2", "Opus", 1, 0, Medium::Audio },
        { "telephone-event/8000/1", "DTMF events", 0, 0, Medium::Audio },
        { "H264/90000/1", "H.264", 2, 0, Medium::Video },
    };
    Test::MediaSnapshot &s = state.settings;
    s.voiceActivityDetection = true;
    s.comfortNoise = true;
    s.jitterBuffer = 60;
    s.dtmfPayloadType = 101;
    s.gainControl = true;
    return state;
}

} // namespace

MediaState &Media()
{
    // Never destroyed, like the world.
    static MediaState *state = new MediaState(BuiltIn());
    return *state;
}

void ResetMedia()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    MediaState fresh = BuiltIn();
    fresh.managers = Media().managers;
    fresh.settings.handlers = Media().settings.handlers;
    Media() = fresh;
}

bool AudioScripted()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return Media().audioScripted;
}

DeviceEntry *FindDevice(const std::string &id)
{
    for (DeviceEntry &entry : Media().devices) {
        if (entry.info.id == id)
            return &entry;
    }
    return nullptr;
}

int MediaFailure(const char *operation)
{
    int code = Result::Ok;
    World::Get().TakeFailure(std::string("media.") + operation, &code);
    return code;
}

void PostDeviceListChanged()
{
    Dispatcher::Instance().Post([] {
        std::vector<SimDeviceManager *> managers;
        {
            std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
            for (SimDeviceManager *manager : Media().managers) {
                if (manager->TryAddRefObject())
                    managers.push_back(manager);
            }
        }
        for (SimDeviceManager *manager : managers) {
            manager->NotifyHandlers();
            manager->ReleaseObject();
        }
    });
}

} // namespace KavroSIP::Sim
