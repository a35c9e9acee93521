/*
 * Wraps a stack capture device, giving out its window and joining it to a render device. Each
 * operation asks the held pointer for the capture interface anew through GetCaptureInterface and
 * puts the returned reference into a local smart pointer, which gives it back at the end of the
 * call. Without that interface GetWindow returns an empty pointer and the connection calls return
 * NoMediaObject.
 */
#include "useragent/media/cvideocapturedevice.h"

#include "KavroSIP/codes.h"
#include "KavroSIP/smartreference.h"
#include "useragent/media/cvideorenderdevice.h"
#include "useragent/media/cwindow.h"

namespace KUA {

using Capture = KavroSIP::CSmartReference<KavroSIP::IVideoCaptureDevice>;
using Ref = KavroSIP::CSmartReference<KavroSIP::IReference>;

CVideoCaptureDevice::CVideoCaptureDevice(KavroSIP::IReference *device)
    : DeviceDelegate(device)
{
}

// The tag argument only selects this constructor; the null check in the body covers an object
// without a video device interface.
CVideoCaptureDevice::CVideoCaptureDevice(KavroSIP::IReference *object, FromStackObject)
    : DeviceDelegate(QueryVideoDevice(object))
{
    // The member took its own reference; drop the one the query added.
    if (KavroSIP::IDevice *device = StackDevice())
        device->Release();
}

CVideoCaptureDevice::~CVideoCaptureDevice() = default;

IDevicePtr CVideoCaptureDevice::Clone()
{
    return CloneDevice<CVideoCaptureDevice>(*this);
}

KavroSIP::IReference *CVideoCaptureDevice::GetCaptureInterface() const
{
    return QueryStack(KavroSIP::Iid::VideoCaptureDevice);
}

IWindowPtr CVideoCaptureDevice::GetWindow()
{
    const Capture capture =
        Capture::Adopt(static_cast<KavroSIP::IVideoCaptureDevice *>(GetCaptureInterface()));
    if (!capture)
        return {};
    KavroSIP::IWindow *window = capture->GetWindow();
    if (!window)
        return {};
    IWindowPtr wrapper(new CWindow(window));
    // Released only after CWindow is built, so the window stays referenced while that constructor
    // runs.
    window->Release();
    return wrapper;
}

int CVideoCaptureDevice::ConnectRenderDevice(const IVideoRenderDevicePtr &render)
{
    const Capture capture =
        Capture::Adopt(static_cast<KavroSIP::IVideoCaptureDevice *>(GetCaptureInterface()));
    if (!capture)
        return KavroSIP::Result::NoMediaObject;
    // The cast fails for a null render device as well as for another implementation of the
    // interface; both give InvalidObject.
    auto *renderDevice = dynamic_cast<CVideoRenderDevice *>(render.data());
    if (!renderDevice)
        return KavroSIP::Result::InvalidObject;
    const Ref renderInterface = Ref::Adopt(renderDevice->GetRenderInterface());
    const KavroSIP::RenderConnection record;
    return capture->ConnectRenderDevice(renderInterface.Get(), &record);
}

int CVideoCaptureDevice::DisconnectRenderDevice()
{
    const Capture capture =
        Capture::Adopt(static_cast<KavroSIP::IVideoCaptureDevice *>(GetCaptureInterface()));
    return capture ? capture->DisconnectRenderDevice() : KavroSIP::Result::NoMediaObject;
}

} // namespace KUA
