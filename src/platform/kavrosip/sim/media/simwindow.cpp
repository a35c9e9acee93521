/*
 * Stands in for a video window: it draws nothing and only counts the calls made on it. The five
 * window calls share one counter, which GetWindowValueB returns and QueryWindowFlag tests for
 * being above zero. GetRenderObject leads from the window back to a device object.
 */
#include "sim/media/simwindow.h"

#include "KavroSIP/codes.h"
#include "sim/media/simvideodevice.h"

namespace KavroSIP::Sim {

SimWindow::SimWindow(std::string deviceId, std::string deviceName)
    : RefObject("Window")
    , m_deviceId(std::move(deviceId))
    , m_deviceName(std::move(deviceName))
{
}

IReference *SimWindow::QueryInterface(const char *)
{
    // No interface is offered here, so GetRenderObject is the way to the render side.
    return nullptr;
}

uintptr_t SimWindow::GetWindowValueA()
{
    return static_cast<uintptr_t>(Id());
}

uintptr_t SimWindow::GetWindowValueB()
{
    return static_cast<uintptr_t>(m_calls);
}

int SimWindow::WindowCallA()
{
    ++m_calls;
    return Result::Ok;
}

int SimWindow::WindowCallB()
{
    ++m_calls;
    return Result::Ok;
}

int SimWindow::WindowCallC()
{
    ++m_calls;
    return Result::Ok;
}

int SimWindow::WindowCallD()
{
    ++m_calls;
    return Result::Ok;
}

int SimWindow::WindowCallE()
{
    ++m_calls;
    return Result::Ok;
}

bool SimWindow::QueryWindowFlag()
{
    return m_calls > 0;
}

IReference *SimWindow::GetRenderObject()
{
    // The render side of a window is a renderer of the device it shows.
    Test::MediaDevice info;
    info.id = m_deviceId;
    info.name = m_deviceName;
    info.render = true;
    // The window holds only an id and a name, so the list index is passed as -1. Each call creates
    // another object.
    auto *render = new SimVideoDevice(info, -1, SimVideoDevice::Role::Render);
    return static_cast<IVideoCaptureDevice *>(render);
}

} // namespace KavroSIP::Sim
