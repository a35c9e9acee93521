/*
 * Reaches the user agent's capture device for its window and for connecting or disconnecting a
 * render device.
 */
#include "phone/core/videocapturedevice.h"

#include "phone/core/videorenderdevice.h"
#include "phone/core/window.h"
#include "useragent/media/ivideocapturedevice.h"

namespace ks::phone {

QSharedPointer<IWindow> VideoCaptureDevice::GetWindow()
{
    return Window::Create(m_device->GetWindow());
}

int VideoCaptureDevice::ConnectRenderDevice(
    QSharedPointer<IVideoRenderDevice> render, const RenderOptions *)
{
    // The user agent needs its own render device, which only our wrapper can give back; a null
    // render also fails this cast and gives 0.
    const auto *ours = dynamic_cast<VideoRenderDevice *>(render.data());
    if (!ours)
        return 0;
    // The back reference has the base device type, so it is cast down before use.
    const auto device = ours->GetUserAgentDevice().dynamicCast<KUA::IVideoRenderDevice>();
    if (!device)
        return 0;
    return m_device->ConnectRenderDevice(device);
}

int VideoCaptureDevice::DisconnectRenderDevice()
{
    return m_device->DisconnectRenderDevice();
}

} // namespace ks::phone
