#pragma once

#include "useragent/media/ivideodevice.h"

namespace KUA {

class KUA_EXPORT IVideoCaptureDevice : public IVideoDevice
{
    Q_OBJECT

public:
    virtual IWindowPtr GetWindow() = 0;
    virtual int ConnectRenderDevice(const IVideoRenderDevicePtr &render) = 0;
    virtual int DisconnectRenderDevice() = 0;
};

} // namespace KUA
