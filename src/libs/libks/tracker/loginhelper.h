#pragma once

#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::tracker {

class ITrackerService;

/// The usage events of the sign-in. The tracker's common parameters "AuthType" and
/// "IsAuthSuccess" remember how the user signed in and whether its success went out, so
/// that a success is reported once per sign-in, not at every re-registration. A null
/// tracker sends nothing.
namespace helper {

/// The user signs in with a password (login|LoginSignInPass).
LIBKS_EXPORT void LoginSignInPassword(ITrackerService *tracker);
/// The virtual PBX accepted the Windows-domain sign-in (login|LoginLDAP).
LIBKS_EXPORT void LoginLdap(ITrackerService *tracker);
/// Every service signed in: a sign-in with a password not reported yet is reported
/// (login|LoginSuccessPass and the statistics record "logins" of the account); any other
/// sign-in is only marked reported.
LIBKS_EXPORT void LoginSuccess(ITrackerService *tracker, const QString &account);

} // namespace helper

} // namespace ks::tracker
