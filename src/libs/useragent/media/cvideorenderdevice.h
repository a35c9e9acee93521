#pragma once

#include "useragent/media/cvideodevice.h"
#include "useragent/media/ivideorenderdevice.h"

namespace KUA {

/// A video render device.
class KUA_EXPORT CVideoRenderDevice : public DeviceDelegate<IVideoRenderDevice, CVideoDevice>
{
    Q_OBJECT

public:
    /// Holds the device interface given.
    explicit CVideoRenderDevice(KavroSIP::IReference *device);
    /// Holds the object's video device interface (null when it has none).
    CVideoRenderDevice(KavroSIP::IReference *object, FromStackObject);
    ~CVideoRenderDevice() override;

    IDevicePtr Clone() override;
    /// The render interface of the held pointer, referenced for the caller, or null.
    KavroSIP::IReference *GetRenderInterface() const;
};

} // namespace KUA
