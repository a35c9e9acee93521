#pragma once

#include "common/kscommon_export.h"

namespace common {

/// Source of the time since the user last touched the keyboard or the mouse.
class KSCOMMON_EXPORT IIdleBackend
{
public:
    virtual ~IIdleBackend() = default;
    /// Seconds since the last user input.
    virtual int getSeconds() = 0;
};

} // namespace common
