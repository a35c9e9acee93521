#pragma once

#include "useragent/iunknown.h"
#include "useragent/media/mediatypes.h"

namespace KUA {

/// The devices and codecs of one medium.
class KUA_EXPORT IDeviceManager : public IUnknown
{
    Q_OBJECT

public:
    virtual IDeviceList GetDevices(DeviceType type) = 0;
    virtual QList<ICodecPtr> GetCodecs(int type) = 0;
    virtual void Refresh() = 0;
    virtual IDevicePtr GetDefaultDevice(DeviceType type) = 0;
    virtual IDeviceList CloneDevices(const IDeviceList &devices) = 0;
    virtual IDevicePtr GetSecondaryDevice(DeviceType type) = 0;

signals:
    void deviceListChanged();
    void deviceAttached(const KUA::IDevicePtr &device);
    void deviceRemoved(const KUA::IDevicePtr &device);
};

} // namespace KUA
