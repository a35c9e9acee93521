#pragma once

#include "desktop/desktop_export.h"

namespace desktop {

/// Source of the time since the user last touched the keyboard or the mouse.
class KSDESKTOP_EXPORT IIdleBackend
{
public:
    virtual ~IIdleBackend() = default;
    /// Seconds since the last user input.
    virtual int getSeconds() = 0;
};

} // namespace desktop
