#pragma once

#include "phone/core/deviceforwarder.h"
#include "phone/core/ivideocapturedevice.h"

namespace KUA {
class IVideoCaptureDevice;
}

namespace ks::phone {

class VideoCaptureDevice final
    : public DeviceForwarder<IVideoCaptureDevice, KUA::IVideoCaptureDevice>
{
public:
    using DeviceForwarder::DeviceForwarder;

    QSharedPointer<IWindow> GetWindow() override;
    /// The options have no effect: the user agent builds its own.
    int ConnectRenderDevice(
        QSharedPointer<IVideoRenderDevice> render, const RenderOptions *options) override;
    int DisconnectRenderDevice() override;
};

} // namespace ks::phone
