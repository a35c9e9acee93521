/*
 * Common base of the capture and render devices, adding nothing to IDevice.
 */
#pragma once

#include "phone/core/idevice.h"

#include <phone/ksphoneexport.h>

namespace ks::phone {

class KSPHONE_EXPORT IVideoDevice : public IDevice
{
};

} // namespace ks::phone
