#include "phone/core/devicefactory.h"

#include "phone/core/audiodevice.h"
#include "phone/core/audioinputdevice.h"
#include "phone/core/audiooutputdevice.h"
#include "phone/core/videocapturedevice.h"
#include "phone/core/videorenderdevice.h"
#include "useragent/media/iaudioinputdevice.h"
#include "useragent/media/iaudiooutputdevice.h"
#include "useragent/media/ivideocapturedevice.h"
#include "useragent/media/ivideorenderdevice.h"

namespace ks::phone {

IDevicePtr DeviceFactory::Wrap(const QSharedPointer<KUA::IDevice> &device)
{
    if (!device)
        return {};
    if (auto input = device.dynamicCast<KUA::IAudioInputDevice>())
        return IDevicePtr(new AudioInputDevice(input));
    if (auto output = device.dynamicCast<KUA::IAudioOutputDevice>())
        return IDevicePtr(new AudioOutputDevice(output));
    if (auto capture = device.dynamicCast<KUA::IVideoCaptureDevice>())
        return IDevicePtr(new VideoCaptureDevice(capture));
    if (auto render = device.dynamicCast<KUA::IVideoRenderDevice>())
        return IDevicePtr(new VideoRenderDevice(render));
    if (auto audio = device.dynamicCast<KUA::IAudioDevice>())
        return IDevicePtr(new AudioDevice(audio));
    return {};
}

QList<IDevicePtr> DeviceFactory::WrapAll(const QList<QSharedPointer<KUA::IDevice>> &devices)
{
    QList<IDevicePtr> wrapped;
    wrapped.reserve(devices.size());
    for (const auto &device : devices)
        wrapped.append(Wrap(device));
    return wrapped;
}

} // namespace ks::phone
