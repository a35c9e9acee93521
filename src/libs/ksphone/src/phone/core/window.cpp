/*
 * Passes the phone's window calls to a user-agent window and returns the answers unchanged, except
 * for the render device, which is wrapped first. Create yields null for a null window, so the
 * methods use m_window without a check.
 */
#include "phone/core/window.h"

#include "phone/core/videorenderdevice.h"
#include "useragent/media/iwindow.h"

namespace ks::phone {

QSharedPointer<IWindow> Window::Create(QSharedPointer<KUA::IWindow> window)
{
    if (!window)
        return {};
    return QSharedPointer<IWindow>(new Window(std::move(window)));
}

Window::Window(QSharedPointer<KUA::IWindow> window)
    : m_window(std::move(window))
{
}

quintptr Window::GetWindowValueA()
{
    return m_window->GetWindowValueA();
}

quintptr Window::GetWindowValueB()
{
    return m_window->GetWindowValueB();
}

int Window::WindowCallA()
{
    return m_window->WindowCallA();
}

int Window::WindowCallB()
{
    return m_window->WindowCallB();
}

int Window::WindowCallC()
{
    return m_window->WindowCallC();
}

int Window::WindowCallD()
{
    return m_window->WindowCallD();
}

int Window::WindowCallE()
{
    return m_window->WindowCallE();
}

bool Window::QueryWindowFlag()
{
    return m_window->QueryWindowFlag();
}

QSharedPointer<IVideoRenderDevice> Window::GetRenderDevice()
{
    // A window without a render device gives null. Otherwise each call makes a new wrapper, so two
    // results for the same device are not equal as pointers.
    const auto device = m_window->GetRenderDevice();
    if (!device)
        return {};
    return QSharedPointer<IVideoRenderDevice>(new VideoRenderDevice(device));
}

} // namespace ks::phone
