#pragma once

#include "phone/core/deviceforwarder.h"
#include "phone/core/iaudiodevice.h"

namespace ks::phone {

/// An audio device of neither direction.
class AudioDevice final : public AudioForwarder<IAudioDevice, KUA::IAudioDevice>
{
public:
    using AudioForwarder::AudioForwarder;
};

} // namespace ks::phone
