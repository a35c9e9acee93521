#pragma once

#include "common/kscommon_export.h"

namespace tools {

class KSCOMMON_EXPORT Keyboard
{
public:
    /// True when Caps Lock is on; false when the keyboard state cannot be read.
    static bool IsCapsLock();
};

} // namespace tools
