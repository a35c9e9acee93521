#pragma once

#include <desktop/desktop_export.h>

namespace desktop {

/// Lock-key state of the desktop's keyboard.
class KSDESKTOP_EXPORT KeyboardState
{
public:
    /// True when the X keyboard's Caps Lock indicator is lit; false without a reachable
    /// X display or X library.
    static bool CapsLockOn();
};

} // namespace desktop
