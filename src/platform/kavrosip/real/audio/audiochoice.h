#pragma once

#include <memory>

#include "KavroSIP/audioio.h"

namespace KavroSIP::Real {

/// A new sound device as chosen by SetAudioDevice or KAVROSIP_AUDIO; the null device when
/// the choice names none we have.
std::unique_ptr<IAudioIo> MakeAudioDevice();

} // namespace KavroSIP::Real
