#pragma once

#include "KavroSIP/media.h"
#include "useragent/media/iwindow.h"

namespace KUA {

/// A video window of the stack (a capture preview or a call's video).
class KUA_EXPORT CWindow : public IWindow
{
    Q_OBJECT

public:
    /// Takes a reference of its own on the stack window (may be null).
    explicit CWindow(KavroSIP::IReference *window);
    ~CWindow() override;

    quintptr GetWindowValueA() override;
    quintptr GetWindowValueB() override;
    int WindowCallA() override;
    int WindowCallB() override;
    int WindowCallC() override;
    int WindowCallD() override;
    int WindowCallE() override;
    bool QueryWindowFlag() override;
    IVideoRenderDevicePtr GetRenderDevice() override;

private:
    KavroSIP::IWindow *m_window;
};

} // namespace KUA
