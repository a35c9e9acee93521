#pragma once

#include "libks/libks_export.h"

// For tests only: the client never calls these.
namespace ks::webpreview::testing {

/// Lets fetches reach loopback addresses (a test's local server). Off by default.
LIBKS_EXPORT void SetLoopbackAllowed(bool allowed);
LIBKS_EXPORT bool IsLoopbackAllowed();
/// Seconds without progress before a fetch gives up; 10 by default.
LIBKS_EXPORT void SetFetchTimeout(int seconds);
LIBKS_EXPORT int FetchTimeout();
/// Milliseconds a whole preview (page, redirects and picture) may take; 30000 by default.
LIBKS_EXPORT void SetFetchDeadline(int milliseconds);
LIBKS_EXPORT int FetchDeadline();

} // namespace ks::webpreview::testing
