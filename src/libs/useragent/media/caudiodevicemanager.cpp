#include "useragent/media/caudiodevicemanager.h"

#include "KavroSIP/smartreference.h"
#include "useragent/media/caudioinputdevice.h"
#include "useragent/media/caudiooutputdevice.h"

namespace KUA {

IDevice *CAudioDeviceManager::CreateDevice(KavroSIP::IReference *device, DeviceType type)
{
    static const char *const iids[] = { KavroSIP::Iid::AudioDevice, KavroSIP::Iid::AudioInputDevice,
        KavroSIP::Iid::AudioOutputDevice };
    return WrapDevice<CAudioDevice, CAudioInputDevice, CAudioOutputDevice>(device, type, iids);
}

IDevicePtr CAudioDeviceManager::GetSecondaryDevice(DeviceType type)
{
    if (!StackManager() || (type != 1 && type != 2))
        return {};
    const auto audio = KavroSIP::QueryRef<KavroSIP::IAudioDeviceManager>(StackManager());
    if (!audio)
        return {};
    const auto device = KavroSIP::CSmartReference<KavroSIP::IReference>::Adopt(
        type == 1 ? audio->GetSecondaryInputDevice() : audio->GetSecondaryOutputDevice());
    if (!device)
        return {};
    if (type == 1)
        return IDevicePtr(new CAudioInputDevice(device.Get()));
    return IDevicePtr(new CAudioOutputDevice(device.Get()));
}

} // namespace KUA
