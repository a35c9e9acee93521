/*
 * Sets video devices apart by type; it adds nothing to IDevice.
 */
#pragma once

#include "core/idevice.h"

namespace ks::phone {

class IVideoDevice : public IDevice
{
};

} // namespace ks::phone
