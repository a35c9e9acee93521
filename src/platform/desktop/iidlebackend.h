#pragma once

#include <functional>

#include "desktop/desktop_export.h"

namespace desktop {

/// Source of the time since the user last touched the keyboard or the mouse.
class KSDESKTOP_EXPORT IIdleBackend
{
public:
    virtual ~IIdleBackend() = default;
    /// Seconds since the last user input.
    virtual int getSeconds() = 0;
    /// Calls `onInput` once, from the calling thread's event loop, at the next user input;
    /// false when the system cannot tell (the caller has to poll). A later call replaces an
    /// earlier one that has not fired.
    virtual bool notifyNextInput(std::function<void()> onInput)
    {
        static_cast<void>(onInput);
        return false;
    }
};

} // namespace desktop
