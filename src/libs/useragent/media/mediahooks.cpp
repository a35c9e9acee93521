#include "useragent/media/mediahooks.h"

#include "useragent/media/cmediaadapter.h"
#include "useragent/media/cplayer.h"
#include "useragent/media/crecorder.h"
#include "useragent/media/ctonegenerator.h"
#include "useragent/media/cvideocapturedevice.h"
#include "useragent/media/cvideorenderdevice.h"
#include "useragent/media/cwindow.h"

namespace KUA {

namespace {

/// Hands out the capture or render interface of a device of the wanted class.
template<class Device, class Get>
bool Unwrap(const IDevicePtr &device, KavroSIP::IReference **object, Get get)
{
    auto *wrapper = dynamic_cast<Device *>(device.data());
    if (!wrapper)
        return false;
    *object = (wrapper->*get)();
    return true;
}

MediaHooks DefaultHooks()
{
    MediaHooks hooks;
    hooks.mediaAdapter = [](KavroSIP::IReference *engine) {
        return IMediaAdapterPtr(new CMediaAdapter(engine));
    };
    hooks.videoCaptureDevice = [](KavroSIP::IReference *device) {
        return IDevicePtr(new CVideoCaptureDevice(device, FromStackObject {}));
    };
    hooks.videoRenderDevice = [](KavroSIP::IReference *device) {
        return IDevicePtr(new CVideoRenderDevice(device, FromStackObject {}));
    };
    hooks.captureInterface = [](const IDevicePtr &device, KavroSIP::IReference **object) {
        return Unwrap<CVideoCaptureDevice>(
            device, object, &CVideoCaptureDevice::GetCaptureInterface);
    };
    hooks.renderInterface = [](const IDevicePtr &device, KavroSIP::IReference **object) {
        return Unwrap<CVideoRenderDevice>(device, object, &CVideoRenderDevice::GetRenderInterface);
    };
    hooks.window = [](KavroSIP::IReference *window) { return IWindowPtr(new CWindow(window)); };
    hooks.player = [](KavroSIP::IReference *player) { return IPlayerPtr(new CPlayer(player)); };
    hooks.recorder = [](KavroSIP::IReference *recorder) {
        return IRecorderPtr(new CRecorder(recorder));
    };
    hooks.toneGenerator = [](KavroSIP::IReference *generator) {
        return IToneGeneratorPtr(new CToneGenerator(generator));
    };
    return hooks;
}

MediaHooks &Hooks()
{
    static MediaHooks hooks = DefaultHooks();
    return hooks;
}

} // namespace

MediaHooks SetMediaHooks(const MediaHooks &hooks)
{
    MediaHooks previous = Hooks();
    Hooks() = hooks;
    return previous;
}

const MediaHooks &GetMediaHooks()
{
    return Hooks();
}

MediaHooks GetDefaultMediaHooks()
{
    return DefaultHooks();
}

} // namespace KUA
