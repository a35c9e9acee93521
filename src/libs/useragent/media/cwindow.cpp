#include "useragent/media/cwindow.h"

#include "KavroSIP/codes.h"
#include "useragent/media/cvideorenderdevice.h"

namespace KUA {

CWindow::CWindow(KavroSIP::IReference *window)
    : m_window(static_cast<KavroSIP::IWindow *>(window))
{
    if (m_window)
        m_window->AddRef();
}

CWindow::~CWindow()
{
    if (m_window)
        m_window->Release();
}

quintptr CWindow::GetWindowValueA()
{
    return m_window ? m_window->GetWindowValueA() : 0;
}

quintptr CWindow::GetWindowValueB()
{
    return m_window ? m_window->GetWindowValueB() : 0;
}

int CWindow::WindowCallA()
{
    return m_window ? m_window->WindowCallA() : KavroSIP::Result::NoMediaObject;
}

int CWindow::WindowCallB()
{
    return m_window ? m_window->WindowCallB() : KavroSIP::Result::NoMediaObject;
}

int CWindow::WindowCallC()
{
    return m_window ? m_window->WindowCallC() : KavroSIP::Result::NoMediaObject;
}

int CWindow::WindowCallD()
{
    return m_window ? m_window->WindowCallD() : KavroSIP::Result::NoMediaObject;
}

int CWindow::WindowCallE()
{
    return m_window ? m_window->WindowCallE() : KavroSIP::Result::NoMediaObject;
}

bool CWindow::QueryWindowFlag()
{
    return m_window && m_window->QueryWindowFlag();
}

IVideoRenderDevicePtr CWindow::GetRenderDevice()
{
    if (!m_window)
        return {};
    KavroSIP::IReference *object = m_window->GetRenderObject();
    if (!object)
        return {};
    IVideoRenderDevicePtr render(new CVideoRenderDevice(object, FromStackObject {}));
    object->Release();
    return render;
}

} // namespace KUA
