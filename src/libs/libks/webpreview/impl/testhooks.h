#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include "libks/libks_export.h"

class QHostAddress;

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
/// The host resolves to these addresses for the preview guard, without asking the system;
/// an empty list forgets it. GUI thread only.
LIBKS_EXPORT void SetHostAddresses(const QString &host, const QList<QHostAddress> &addresses);

} // namespace ks::webpreview::testing
