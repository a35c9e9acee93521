#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QWindow>

#include "useragent/media/inativewindows.h"

namespace KUA {

/// The window functions through Qt: each native handle is taken in as a foreign window,
/// which Qt then parents, shows and places like its own.
class CQtNativeWindows final : public INativeWindows
{
public:
    WId Parent(WId window) override;
    void SetParent(WId window, WId parent) override;
    void Show(WId window, bool show) override;
    void SetPosition(WId window, int x, int y, int width, int height) override;
    bool Rect(WId window, NativeRect *rect) override;

private:
    QWindow *Foreign(WId window);

    QHash<WId, QPointer<QWindow>> m_windows;
};

} // namespace KUA
