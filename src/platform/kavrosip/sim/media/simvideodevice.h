#pragma once

#include <string>

#include "KavroSIP/media.h"
#include "KavroSIP/test.h"
#include "sim/object.h"

namespace KavroSIP::Sim {

/// One video device as the stack hands it out: the enumerated plain object, and its
/// capture and render interfaces as separate objects of the same device.
class SimVideoDevice final : public RefObject<IVideoCaptureDevice>
{
public:
    enum class Role { Plain, Capture, Render };

    SimVideoDevice(const Test::MediaDevice &info, int index, Role role);

    IReference *QueryInterface(const char *iid) override;

    const char *GetId() override;
    const char *GetName() override;
    int GetIndex() override;
    bool IsDefault() override;
    int SetDefault() override;
    bool QueryDeviceFlagA() override;
    bool QueryDeviceFlagB() override;

    IWindow *GetWindow() override;
    int ConnectRenderDevice(IReference *render, const RenderConnection *record) override;
    int DisconnectRenderDevice() override;

    const Test::MediaDevice &Info() const { return m_info; }

private:
    IReference *Facet(Role role);

    Test::MediaDevice m_info; // as the device was when the object was made
    const std::string &m_id = m_info.id;
    int m_index;
    Role m_role;
};

} // namespace KavroSIP::Sim
