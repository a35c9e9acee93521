/*
 * Builds the wrapper for a stack video device from the plain, capture and render classes.
 */
#include "useragent/media/cvideodevicemanager.h"

#include "useragent/media/cvideocapturedevice.h"
#include "useragent/media/cvideorenderdevice.h"

namespace KUA {

IDevice *CVideoDeviceManager::CreateDevice(KavroSIP::IReference *device, DeviceType type)
{
    // The ids stand in the same order as the wrapper classes in the call below; change both
    // together.
    static const char *const iids[] = { KavroSIP::Iid::VideoDeviceItem,
        KavroSIP::Iid::VideoCaptureDevice, KavroSIP::Iid::VideoRenderDevice };
    return WrapDevice<CVideoDevice, CVideoCaptureDevice, CVideoRenderDevice>(device, type, iids);
}

IDevicePtr CVideoDeviceManager::GetSecondaryDevice(DeviceType)
{
    return {};
}

} // namespace KUA
