/*
 * Gives video devices their cloning and the query by which FromStackObject constructors reach a
 * stack object's video interface.
 */
#include "useragent/media/cvideodevice.h"

namespace KUA {

CVideoDevice::CVideoDevice(KavroSIP::IReference *device)
    : DeviceDelegate(device)
{
}

IDevicePtr CVideoDevice::Clone()
{
    return CloneDevice<CVideoDevice>(*this);
}

KavroSIP::IReference *QueryVideoDevice(KavroSIP::IReference *object)
{
    return object ? object->QueryInterface(KavroSIP::Iid::VideoDevice) : nullptr;
}

} // namespace KUA
