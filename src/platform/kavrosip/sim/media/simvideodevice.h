#pragma once

#include "KavroSIP/media.h"
#include "KavroSIP/test.h"
#include "sim/media/simdevicebase.h"

namespace KavroSIP::Sim {

enum class VideoDeviceRole { Plain, Capture, Render };

/// One video device as the stack hands it out: the enumerated plain object, and its
/// capture and render interfaces as separate objects of the same device.
class SimVideoDevice final : public SimDeviceBase<IVideoCaptureDevice, VideoDeviceRole>
{
public:
    using Role = VideoDeviceRole;

    SimVideoDevice(const Test::MediaDevice &info, int index, Role role);

    IReference *QueryInterface(const char *iid) override;

    bool IsDefault() override;
    int SetDefault() override;
    bool QueryDeviceFlagA() override;
    bool QueryDeviceFlagB() override;

    IWindow *GetWindow() override;
    int ConnectRenderDevice(IReference *render, const RenderConnection *record) override;
    int DisconnectRenderDevice() override;

private:
    IReference *Facet(Role role);
};

} // namespace KavroSIP::Sim
