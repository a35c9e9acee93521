/*
 * Wraps a user-agent render device; having no Q_OBJECT of its own, it is recognised by
 * dynamic_cast, as in VideoCaptureDevice::ConnectRenderDevice.
 */
#pragma once

#include "phone/core/deviceforwarder.h"
#include "phone/core/ivideorenderdevice.h"
#include "useragent/media/ivideorenderdevice.h"

namespace ks::phone {

class VideoRenderDevice final : public DeviceForwarder<IVideoRenderDevice, KUA::IVideoRenderDevice>
{
public:
    using DeviceForwarder::DeviceForwarder;
};

} // namespace ks::phone
