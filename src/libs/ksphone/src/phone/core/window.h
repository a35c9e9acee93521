/*
 * Declares the wrapper that shows a user-agent window as an IWindow.
 */
#pragma once

#include <QtCore/QSharedPointer>

#include "phone/core/iwindow.h"

namespace KUA {
class IWindow;
}

namespace ks::phone {

/// A user-agent video window.
class Window final : public IWindow
{
public:
    // Null for a null window; a second call for the same window makes a second wrapper.
    static QSharedPointer<IWindow> Create(QSharedPointer<KUA::IWindow> window);

    quintptr GetWindowValueA() override;
    quintptr GetWindowValueB() override;
    int WindowCallA() override;
    int WindowCallB() override;
    int WindowCallC() override;
    int WindowCallD() override;
    int WindowCallE() override;
    bool QueryWindowFlag() override;
    QSharedPointer<IVideoRenderDevice> GetRenderDevice() override;

private:
    explicit Window(QSharedPointer<KUA::IWindow> window);

    // Shared ownership: the user-agent object lives at least as long as this wrapper.
    QSharedPointer<KUA::IWindow> m_window;
};

} // namespace ks::phone
