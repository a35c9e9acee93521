/*
 * Ties the phone's render-device interface to the user agent's through DeviceForwarder, adding
 * only the inherited constructors.
 */
#pragma once

#include "core/deviceforwarder.h"
#include "core/ivideorenderdevice.h"
#include "useragent/media/ivideorenderdevice.h"

namespace ks::phone {

class VideoRenderDevice final : public DeviceForwarder<IVideoRenderDevice, KUA::IVideoRenderDevice>
{
public:
    using DeviceForwarder::DeviceForwarder;
};

} // namespace ks::phone
