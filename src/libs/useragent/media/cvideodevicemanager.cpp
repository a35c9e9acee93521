#include "useragent/media/cvideodevicemanager.h"

#include "useragent/media/cvideocapturedevice.h"
#include "useragent/media/cvideorenderdevice.h"

namespace KUA {

IDevice *CVideoDeviceManager::CreateDevice(KavroSIP::IReference *device, DeviceType type)
{
    static const char *const iids[] = { KavroSIP::Iid::VideoDeviceItem,
        KavroSIP::Iid::VideoCaptureDevice, KavroSIP::Iid::VideoRenderDevice };
    if (!device || type < 0 || type > 2)
        return nullptr;
    KavroSIP::IReference *object = device->QueryInterface(iids[type]);
    if (!object)
        return nullptr;
    IDevice *wrapper = nullptr;
    if (type == 0)
        wrapper = new CVideoDevice(object);
    else if (type == 1)
        wrapper = new CVideoCaptureDevice(object);
    else
        wrapper = new CVideoRenderDevice(object);
    object->Release();
    return wrapper;
}

IDevicePtr CVideoDeviceManager::GetSecondaryDevice(DeviceType)
{
    return {};
}

} // namespace KUA
