#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace KavroSIP::Real {

/// The level of the sound that last went through each device, by the system's identifier
/// ("" the default device) and direction, for the devices' level meters. Streams of any
/// thread report each frame; a level not reported again within a few frames counts as
/// silence, so a device falls to 0 when its sound stops.
namespace SoundLevels {

/// The frame's peak as a level from 0 to 100 (percent of full scale).
int Of(const int16_t *samples, size_t count);
void Report(const std::string &device, bool input, int level);
int Get(const std::string &device, bool input);

} // namespace SoundLevels

} // namespace KavroSIP::Real
