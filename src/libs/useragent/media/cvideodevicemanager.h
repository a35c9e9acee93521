#pragma once

#include "useragent/media/cdevicemanager.h"

namespace KUA {

/// The video devices: plain, capture and render.
class KUA_EXPORT CVideoDeviceManager : public CDeviceManager
{
    Q_OBJECT

public:
    using CDeviceManager::CDeviceManager;

    /// The stack has no secondary video devices: always empty.
    IDevicePtr GetSecondaryDevice(DeviceType type) override;
    IDevice *CreateDevice(KavroSIP::IReference *device, DeviceType type) override;
};

} // namespace KUA
