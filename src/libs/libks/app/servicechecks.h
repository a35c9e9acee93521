#pragma once

#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::app {

class ILoginService;
class NoticeManager;

/// The services an action may need signed in before it starts.
enum class CheckedService { Sip, Chat, Vpbx };

/// Whether the service is signed in. When it is not (or there is no login), the action
/// must not start; with a login, the user is told by an error notice of `notices` (none
/// when that is null).
LIBKS_EXPORT bool CheckServiceLogin(
    const ILoginService *login, CheckedService service, NoticeManager *notices);

/// The notice of a service that is not signed in.
LIBKS_EXPORT QString ServiceUnavailableText(CheckedService service);

} // namespace ks::app
