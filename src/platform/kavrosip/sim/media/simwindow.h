#pragma once

#include <string>

#include "KavroSIP/media.h"
#include "base/object.h"

namespace KavroSIP::Sim {

/// A video window of a capture device or a call; its render side is a render object of
/// the device it shows.
class SimWindow final : public RefObject<IWindow>
{
public:
    SimWindow(std::string deviceId, std::string deviceName);

    IReference *QueryInterface(const char *iid) override;
    uintptr_t GetWindowValueA() override;
    uintptr_t GetWindowValueB() override;
    int WindowCallA() override;
    int WindowCallB() override;
    int WindowCallC() override;
    int WindowCallD() override;
    int WindowCallE() override;
    bool QueryWindowFlag() override;
    IReference *GetRenderObject() override;

private:
    std::string m_deviceId;
    std::string m_deviceName;
    int m_calls = 0;
};

} // namespace KavroSIP::Sim
