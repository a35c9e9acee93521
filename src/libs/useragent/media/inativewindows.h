#pragma once

#include <QtGui/qwindowdefs.h>

#include "useragent/kuaexport.h"

namespace KUA {

/// A native window's rectangle: left, top, right and bottom edges.
struct KUA_EXPORT NativeRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
};

/// The few window functions the video window needs, over native window handles. The
/// library's own set works through Qt's foreign windows; tests install a stand-in.
class KUA_EXPORT INativeWindows
{
public:
    virtual ~INativeWindows() = default;
    virtual WId Parent(WId window) = 0;
    virtual void SetParent(WId window, WId parent) = 0;
    virtual void Show(WId window, bool show) = 0;
    /// Moves and sizes the window within its parent without activating it.
    virtual void SetPosition(WId window, int x, int y, int width, int height) = 0;
    /// False when the rectangle cannot be read.
    virtual bool Rect(WId window, NativeRect *rect) = 0;
};

/// The set in use; installing null brings back the library's own. Answers the previous.
KUA_EXPORT INativeWindows *SetNativeWindows(INativeWindows *windows);
KUA_EXPORT INativeWindows &NativeWindows();

} // namespace KUA
