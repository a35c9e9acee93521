#pragma once

#include "useragent/media/cdevicemanager.h"

namespace KUA {

/// The audio devices: plain, input and output, and the stack's secondary devices.
class KUA_EXPORT CAudioDeviceManager : public CDeviceManager
{
    Q_OBJECT

public:
    using CDeviceManager::CDeviceManager;

    IDevicePtr GetSecondaryDevice(DeviceType type) override;
    IDevice *CreateDevice(KavroSIP::IReference *device, DeviceType type) override;
};

} // namespace KUA
