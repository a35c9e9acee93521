#pragma once

#include "useragent/media/cvideodevice.h"
#include "useragent/media/ivideocapturedevice.h"

namespace KUA {

/// A video capture device: its preview window and its connection to a renderer.
class KUA_EXPORT CVideoCaptureDevice : public DeviceDelegate<IVideoCaptureDevice, CVideoDevice>
{
    Q_OBJECT

public:
    /// Holds the device interface given.
    explicit CVideoCaptureDevice(KavroSIP::IReference *device);
    /// Holds the object's video device interface (null when it has none).
    CVideoCaptureDevice(KavroSIP::IReference *object, FromStackObject);
    ~CVideoCaptureDevice() override;

    IDevicePtr Clone() override;
    IWindowPtr GetWindow() override;
    int ConnectRenderDevice(const IVideoRenderDevicePtr &render) override;
    int DisconnectRenderDevice() override;
    /// The capture interface of the held pointer, referenced for the caller, or null.
    KavroSIP::IReference *GetCaptureInterface() const;
};

} // namespace KUA
