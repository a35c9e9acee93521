#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "KavroSIP/test.h"

namespace KavroSIP::Sim {

class SimDeviceManager;

/// Per-device values the stack keeps whatever object stands for the device.
struct DeviceEntry
{
    Test::Medium medium = Test::Medium::Audio;
    Test::MediaDevice info;
    double volume = 1.0;
    int level = 0;
    double inputValue = 0.0;
    int setDefaultCalls = 0;
    Test::CaptureSnapshot capture;
};

/// The simulated media world shared by every engine. Guarded by the world's mutex.
struct MediaState
{
    bool engineAvailable = true;
    /// A test set the audio devices, their defaults or the codecs: network engines keep
    /// this world's audio side then, not the system's sound devices.
    bool audioScripted = false;
    std::vector<DeviceEntry> devices; // both media, in the order they were attached
    std::string defaultInput, defaultOutput, defaultCapture, defaultRender;
    std::string secondaryInput, secondaryOutput;
    std::vector<Test::MediaCodec> codecs;
    Test::MediaSnapshot settings;
    std::vector<SimDeviceManager *> managers; // live ones, for plug-and-play notices
};

/// The state; the caller holds World::Get().Mutex().
MediaState &Media();
/// Restores the built-in devices, codecs and switches.
void ResetMedia();
/// Whether a test scripted the audio side (locks the world).
bool AudioScripted();
DeviceEntry *FindDevice(const std::string &id);
/// Takes an injected failure of "media.<operation>"; Ok when none.
int MediaFailure(const char *operation);
/// Sends the plug-and-play notice to every live device manager through the dispatcher.
void PostDeviceListChanged();

} // namespace KavroSIP::Sim
