#pragma once

#include <memory>
#include <string>

#include "KavroSIP/audioio.h"

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// A new sound device as chosen by SetAudioDevice or KAVROSIP_AUDIO; the null device when
/// the choice names none we have.
KVSIP_API std::unique_ptr<IAudioIo> MakeAudioDevice();

/// A new sound device for sounds played on (or recorded from) one device itself, outside
/// calls: only the direction asked for, on the device of that identifier ("" the system's
/// default). With a file choice, an input reads the input file and an output writes the
/// third file of the choice; the null device without such a file.
std::unique_ptr<IAudioIo> MakeLocalAudioDevice(const std::string &device, bool input);

} // namespace KavroSIP::Real
