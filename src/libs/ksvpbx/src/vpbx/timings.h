#pragma once

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx {

/// How long the session and its requests wait, and how often they try again. The defaults are
/// the production values; tests shorten them.
struct KSVPBX_EXPORT Timings
{
    /// GETSIPLIST, CHECKTOKEN and TOKENREFRESHING give up after this long.
    int stepTimeoutMs = 15000;
    /// UNREGISTERING gives up waiting for the sign-out reply after this long.
    int logoutTimeoutMs = 5000;
    /// A sign-in state waiting for the service (password, code, domain, provider list) gives up
    /// after this long.
    int signInStepTimeoutMs = 60000;
    /// A sign-in state waiting for the user (code entry, provider choice, single sign-on in the
    /// browser) gives up after this long.
    int userWaitTimeoutMs = 600000;
    /// Pause before a failed password, SIP-list, token-check or refresh request is sent again.
    int retryIntervalMs = 7000;
    /// Attempts of the password request, and consecutive retries of an upkeep request.
    int maxRetries = 3;
    /// Pause between two polls for the tokens of single sign-on.
    int ssoPollIntervalMs = 2000;

    /// Attempts of a request on a network problem, the pause between them, and the silence
    /// after which one attempt is given up.
    int requestAttempts = 3;
    int requestAttemptIntervalSec = 8;
    int requestTimeoutSec = 15;
    /// Call-control commands are retried sooner and less often.
    int commandAttempts = 2;
    int commandAttemptIntervalSec = 1;
    /// How long a request waits for the session to renew a refused token.
    int authWaitTimeoutSec = 30;
};

} // namespace ks::vpbx
