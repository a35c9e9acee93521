#pragma once

#include <functional>

#include "KavroSIP/reference.h"
#include "useragent/kuaexport.h"
#include "useragent/media/mediatypes.h"

namespace KUA {

/// How the core, accounts and calls wrap the stack's media objects. The media wrappers
/// of this library serve until other hooks are installed (tests put stand-ins here);
/// while one is missing the operation that needs it finds nothing.
/// A wrapper takes a reference of its own on the object it is given.
struct KUA_EXPORT MediaHooks
{
    /// A new media adapter over the stack core's media engine.
    std::function<IMediaAdapterPtr(KavroSIP::IReference *engine)> mediaAdapter;
    /// New capture or render devices over a device object of an account or a call.
    std::function<IDevicePtr(KavroSIP::IReference *device)> videoCaptureDevice;
    std::function<IDevicePtr(KavroSIP::IReference *device)> videoRenderDevice;
    /// Whether the device is a capture (render) device of the media side; if so, *object
    /// receives its capture (render) interface with a reference for the caller, or null.
    std::function<bool(const IDevicePtr &device, KavroSIP::IReference **object)> captureInterface;
    std::function<bool(const IDevicePtr &device, KavroSIP::IReference **object)> renderInterface;
    /// New wrappers over a call's window, player, recorder and tone generator objects.
    std::function<IWindowPtr(KavroSIP::IReference *window)> window;
    std::function<IPlayerPtr(KavroSIP::IReference *player)> player;
    std::function<IRecorderPtr(KavroSIP::IReference *recorder)> recorder;
    std::function<IToneGeneratorPtr(KavroSIP::IReference *generator)> toneGenerator;
};

/// Installs the hooks and answers the ones they replace.
KUA_EXPORT MediaHooks SetMediaHooks(const MediaHooks &hooks);
KUA_EXPORT const MediaHooks &GetMediaHooks();
/// The hooks over this library's own media wrappers.
KUA_EXPORT MediaHooks GetDefaultMediaHooks();

} // namespace KUA
