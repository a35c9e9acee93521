#include "useragent/media/cvideorenderdevice.h"

namespace KUA {

CVideoRenderDevice::CVideoRenderDevice(KavroSIP::IReference *device)
    : DeviceDelegate(device)
{
}

CVideoRenderDevice::CVideoRenderDevice(KavroSIP::IReference *object, FromStackObject)
    : DeviceDelegate(QueryVideoDevice(object))
{
    // The member took its own reference; drop the one the query added.
    if (KavroSIP::IDevice *device = StackDevice())
        device->Release();
}

CVideoRenderDevice::~CVideoRenderDevice() = default;

IDevicePtr CVideoRenderDevice::Clone()
{
    return CloneDevice<CVideoRenderDevice>(*this);
}

KavroSIP::IReference *CVideoRenderDevice::GetRenderInterface() const
{
    return QueryStack(KavroSIP::Iid::VideoRenderDevice);
}

} // namespace KUA
