#pragma once

#include "useragent/media/cdevice.h"
#include "useragent/media/devicedelegate.h"
#include "useragent/media/ivideodevice.h"

#include <useragent/kuaexport.h>

namespace KUA {

/// A plain video device; also the video member of capture and render devices.
class KUA_EXPORT CVideoDevice : public DeviceDelegate<IVideoDevice, CDevice>
{
    Q_OBJECT

public:
    explicit CVideoDevice(KavroSIP::IReference *device);

    IDevicePtr Clone() override;
};

/// Chooses the constructor that asks a stack object for its video device interface.
struct KUA_EXPORT FromStackObject
{
};

/// The video device interface of a stack object of an account, a call or a window,
/// referenced, or null.
KavroSIP::IReference *QueryVideoDevice(KavroSIP::IReference *object);

} // namespace KUA
