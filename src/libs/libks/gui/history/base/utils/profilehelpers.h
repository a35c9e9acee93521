#pragma once

// Who is signed in to the chat, read afresh from the session on every call so that the
// answers follow a new sign-in. Every function is safe for a null session.

#include <QtCore/QString>

#include "kschat/types.h"
#include "libks/libks_export.h"

namespace ks::gui::history {

LIBKS_EXPORT ks::chat::IProfilePtr GetProfile(const ks::chat::ISessionPtr &session);
LIBKS_EXPORT ks::chat::IPermissionsPtr GetPermissions(const ks::chat::ISessionPtr &session);
/// The user's chat account.
LIBKS_EXPORT QString GetCurrentAccount(const ks::chat::ISessionPtr &session);
/// The user's numeric id in decimal ("0" is a real id).
LIBKS_EXPORT QString GetProfileUserId(const ks::chat::ISessionPtr &session);
LIBKS_EXPORT QString GetProfileEmail(const ks::chat::ISessionPtr &session);
/// The user's own phone number.
LIBKS_EXPORT QString GetProfileNumber(const ks::chat::ISessionPtr &session);
/// The user's full name: the name parts that are not empty, joined by a blank.
LIBKS_EXPORT QString GetProfileInfoForReport(const ks::chat::ISessionPtr &session);
LIBKS_EXPORT bool IsProfileFeatureEnabled(const ks::chat::ISessionPtr &session);
/// Both "paid_services_access" and "additional_settings" are granted.
LIBKS_EXPORT bool HasAdditionalSettingsAccess(const ks::chat::ISessionPtr &session);

} // namespace ks::gui::history
