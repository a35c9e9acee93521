#pragma once

namespace KavroSIP::Real {

/// re's process-wide set-up: done by the first stack thread that starts, undone after the
/// last one ends. False when re cannot start.
bool AcquireRe();
void ReleaseRe();

} // namespace KavroSIP::Real
