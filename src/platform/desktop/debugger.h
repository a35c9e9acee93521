#pragma once

#include "desktop/desktop_export.h"

namespace desktop {

/// Whether a debugger (any tracer) is attached to this process, read from the
/// "TracerPid" line of /proc/self/status. Reads the file on every call, so callers
/// on a hot path cache the answer.
KSDESKTOP_EXPORT bool IsDebuggerPresent();

} // namespace desktop
