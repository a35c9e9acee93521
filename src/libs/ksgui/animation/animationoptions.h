#pragma once

#include "ksgui/ksgui_export.h"

namespace common::gui::ext {

/// How a widget animation runs.
struct KSGUI_EXPORT AnimationOptions
{
    AnimationOptions(bool restart = false, bool reverse = false, int duration = 0)
        : restart(restart)
        , reverse(reverse)
        , duration(duration)
    {
    }

    /// Start again when finished.
    bool restart;
    /// Reverse the direction when finished.
    bool reverse;
    /// Length of one run (of one icon for an icon animation), in milliseconds.
    int duration;
};

} // namespace common::gui::ext
