#pragma once

#include <vector>

#include "real/audio/deviceaudio.h"

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// Where the audio device manager's lists come from: the system's devices through Qt
/// Multimedia unless a test puts its own list in their place.
class KVSIP_API ISoundDevices
{
public:
    virtual ~ISoundDevices() = default;
    virtual std::vector<SoundDevice> Inputs() = 0;
    virtual std::vector<SoundDevice> Outputs() = 0;
};

namespace SoundDevices {

/// The source the managers list from.
ISoundDevices &Source();
/// Puts a source in the system's place (not owned; null: the system's again); answers the
/// previous one.
KVSIP_API ISoundDevices *Replace(ISoundDevices *source);
/// Watches the system's devices once a QCoreApplication exists (on its thread) and tells
/// every audio device manager when they change; more calls do nothing.
void WatchSystem();
/// Tells every audio device manager alive that the devices changed.
KVSIP_API void Changed();

} // namespace SoundDevices

} // namespace KavroSIP::Real
