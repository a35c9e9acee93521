#pragma once

#include <QtCore/QUrl>

#include "common/kscommon_export.h"

class QNetworkRequest;

namespace common::http {

/// Whether both URLs have the same scheme, host and port: a port left out is the scheme's
/// default, and the letter case of scheme and host does not count.
KSCOMMON_EXPORT bool IsSameOrigin(const QUrl &a, const QUrl &b);

/// The request follows redirects within its own origin only: the network layer repeats every
/// header on a redirect, credentials included, to whatever host it points at.
KSCOMMON_EXPORT void FollowSameOriginRedirectsOnly(QNetworkRequest &request);

} // namespace common::http
